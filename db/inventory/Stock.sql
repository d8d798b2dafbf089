-- The stock ledger: one row per movement of goods. An incoming row is a batch of its own; an
-- outgoing row names the incoming row it draws on (its parent). Quantities are counted in the row's
-- unit and compared in the product's smallest unit, where the multipliers are whole numbers.
DROP VIEW IF EXISTS View_Stock_Stock;

-- No foreign key names the parent row: a document's rewrite deletes and re-adds a parent under its
-- id inside one unit, which a key would refuse. Stock_CheckLedger keeps the ledger whole instead,
-- over the rows a unit touched, just before the unit commits.
CREATE TABLE IF NOT EXISTS CRV_INV_Stock (
  intStockId BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  intParentStockId BIGINT NULL,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szWarehouseId VARCHAR(25) NOT NULL,
  szProductId VARCHAR(25) NOT NULL,
  szLotId VARCHAR(50) NOT NULL DEFAULT '',
  szStockTypeId VARCHAR(20) NOT NULL,
  isSample TINYINT NOT NULL DEFAULT 0,
  szSampleKindId VARCHAR(20) NULL,
  dtmDate DATETIME NOT NULL,
  decQtyIn DECIMAL(28,10) NOT NULL DEFAULT 0,
  decQtyOut DECIMAL(28,10) NOT NULL DEFAULT 0,
  szUomClassId VARCHAR(25) NOT NULL,
  szUomId VARCHAR(50) NOT NULL,
  isAdjustment TINYINT NOT NULL DEFAULT 0,
  KEY IX_Stock_Parent (intParentStockId),
  KEY IX_Stock_Place (szWorkplaceId, szWarehouseId, szProductId, dtmDate),
  KEY IX_Stock_ProductLot (szProductId, szLotId),
  CONSTRAINT FK_Stock_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Stock_Warehouse FOREIGN KEY (szWorkplaceId, szWarehouseId)
    REFERENCES CRV_INV_Warehouse (szWorkplaceId, szWarehouseId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Stock_Product FOREIGN KEY (szProductId) REFERENCES CRV_INV_Product (szProductId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Stock_StockType FOREIGN KEY (szStockTypeId) REFERENCES CRV_INV_StockType (szStockTypeId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Stock_SampleKind FOREIGN KEY (szSampleKindId) REFERENCES CRV_INV_StockSampleKind (szSampleKindId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Stock_Uom FOREIGN KEY (szUomClassId, szUomId) REFERENCES CRV_GEN_Uom (szUomClassId, szUomId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The row's version: the ledger's check raises it on every row a unit touched, the parents it
-- drew on among them, so that two units drawing on one row always write a row in common. On one
-- server the later waits for the earlier and then sees its draw; on a cluster the later fails
-- certification and runs again, where a read lock would have held on its own node only.
CALL Schema_RunStep('Stock-01 a row keeps a version every unit touching it raises',
  'ALTER TABLE CRV_INV_Stock ADD COLUMN intVersion BIGINT NOT NULL DEFAULT 0');

-- The purchasing price of an incoming row, per the product's smallest unit, with the multiplier
-- into the base currency. No key names the stock row (a rewrite re-adds it under its id); a row
-- removed for good takes its price along in Stock_CheckLedger.
CREATE TABLE IF NOT EXISTS CRV_INV_StockPrice (
  intStockPriceId BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  intStockId BIGINT NOT NULL,
  szCurrencyId VARCHAR(25) NOT NULL,
  decPurchasingPrice DECIMAL(19,4) NOT NULL DEFAULT 0,
  decMultiplier DECIMAL(28,10) NOT NULL DEFAULT 0,
  dtmInsertDate DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE KEY UX_StockPrice_Stock (intStockId),
  CONSTRAINT FK_StockPrice_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP PROCEDURE IF EXISTS Stock_AddEntry;
DROP PROCEDURE IF EXISTS Stock_DeleteEntry;
DROP PROCEDURE IF EXISTS Stock_CheckLedger;
DROP PROCEDURE IF EXISTS Stock_Touch;
DROP FUNCTION IF EXISTS Stock_UnitFactor;
DROP FUNCTION IF EXISTS Stock_GetCurrentSmallest;
DROP FUNCTION IF EXISTS Stock_RoundHalfEven;
DROP FUNCTION IF EXISTS Stock_GetLastId;
DROP FUNCTION IF EXISTS Stock_GetLotId;
DROP FUNCTION IF EXISTS Stock_GetStockTypeId;
DROP FUNCTION IF EXISTS Stock_IsLotExist;
DROP FUNCTION IF EXISTS Stock_GetStockCurrentStock;
DROP FUNCTION IF EXISTS Stock_GetStockReservedStock;
DROP FUNCTION IF EXISTS Stock_GetStockAvailableStock;
DROP FUNCTION IF EXISTS Stock_GetMovedHeldRow;

DELIMITER //

-- How many of the smallest unit one unit holds (1 for the smallest unit itself). A missing
-- conversion is an error: read as 0 it would make a drawn quantity vanish from the balance.
CREATE FUNCTION Stock_UnitFactor(p_szUomClassId VARCHAR(25), p_szUomId VARCHAR(50), p_szSmallestUomId VARCHAR(50))
  RETURNS DECIMAL(38,10)
  READS SQL DATA
BEGIN
  DECLARE v_decFactor DECIMAL(28,10);
  DECLARE v_szMessage VARCHAR(255);
  IF p_szUomId = p_szSmallestUomId THEN
    RETURN 1;
  END IF;
  SET v_decFactor = Uom_GetConversion(p_szUomClassId, p_szUomId, p_szSmallestUomId);
  IF v_decFactor IS NULL OR v_decFactor <= 0 THEN
    SET v_szMessage = CONCAT('There is no conversion from the unit ', COALESCE(p_szUomId, ''), ' to the unit ',
                             COALESCE(p_szSmallestUomId, ''), ' in the unit class ', COALESCE(p_szUomClassId, ''), '.');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_szMessage;
  END IF;
  RETURN v_decFactor;
END //

-- What an incoming row still holds, in its product's smallest unit: its quantity in, less what the
-- outgoing rows drawing on it took. An incoming row that names a parent is a batch of its own and
-- takes nothing from it. 0 for a row that does not exist.
CREATE FUNCTION Stock_GetCurrentSmallest(p_intStockId BIGINT) RETURNS DECIMAL(38,10)
  READS SQL DATA
BEGIN
  DECLARE v_szUomClassId VARCHAR(25);
  DECLARE v_szSmallest VARCHAR(50);
  DECLARE v_decIn DECIMAL(38,10);
  DECLARE v_decOut DECIMAL(38,10);
  SET v_szUomClassId = (SELECT szUomClassId FROM CRV_INV_Stock WHERE intStockId = p_intStockId);
  IF v_szUomClassId IS NULL THEN
    RETURN 0;
  END IF;
  SET v_szSmallest = (SELECT p.szUomIdSmallest FROM CRV_INV_Stock s JOIN CRV_INV_Product p ON p.szProductId = s.szProductId
                       WHERE s.intStockId = p_intStockId);
  SET v_decIn = (SELECT decQtyIn * Stock_UnitFactor(szUomClassId, szUomId, v_szSmallest)
                   FROM CRV_INV_Stock WHERE intStockId = p_intStockId);
  SET v_decOut = (SELECT SUM(q.decQty * Stock_UnitFactor(v_szUomClassId, q.szUomId, v_szSmallest))
                    FROM (SELECT szUomId, SUM(decQtyOut) AS decQty FROM CRV_INV_Stock
                           WHERE intParentStockId = p_intStockId AND intStockId <> p_intStockId AND decQtyOut > 0
                           GROUP BY szUomId) q);
  RETURN v_decIn - COALESCE(v_decOut, 0);
END //

-- A money value at four decimals, ties to the even last digit.
CREATE FUNCTION Stock_RoundHalfEven(p_decValue DECIMAL(38,10)) RETURNS DECIMAL(19,4)
  DETERMINISTIC
BEGIN
  DECLARE v_decTruncated DECIMAL(38,10);
  IF p_decValue IS NULL THEN
    RETURN NULL;
  END IF;
  SET v_decTruncated = TRUNCATE(p_decValue, 4);
  IF ABS(p_decValue - v_decTruncated) = 0.00005 THEN
    IF MOD(ABS(v_decTruncated) * 10000, 2) = 0 THEN
      RETURN v_decTruncated;
    END IF;
    RETURN v_decTruncated + SIGN(p_decValue) * 0.0001;
  END IF;
  RETURN ROUND(p_decValue, 4);
END //

-- Remembers a row this connection's unit changed, for Stock_CheckLedger. The list is a temporary
-- table of the session: its rows go with a roll-back, like the unit's other changes. The check
-- drops it when it is done: InnoDB never frees the deleted rows of a temporary table, so a list
-- emptied by DELETE would grow by every row the connection ever touched, and every scan of it too.
CREATE PROCEDURE Stock_Touch(IN p_intStockId BIGINT)
BEGIN
  CREATE TEMPORARY TABLE IF NOT EXISTS Stock_Touched (intStockId BIGINT NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  INSERT IGNORE INTO Stock_Touched (intStockId) VALUES (p_intStockId);
END //

-- Writes a row. Id 0 asks for a new id; another id is kept, and refused while a row holds it (a
-- document's rewrite deletes its rows first). Parent 0 is none. Quantities come folded by the
-- client: never negative, at most one side non-zero.
CREATE PROCEDURE Stock_AddEntry(
  IN p_intParentStockId BIGINT, IN p_intStockId BIGINT, IN p_szWorkplaceId VARCHAR(25), IN p_szWarehouseId VARCHAR(25),
  IN p_szProductId VARCHAR(25), IN p_szLotId VARCHAR(50), IN p_szStockTypeId VARCHAR(20), IN p_isSample TINYINT,
  IN p_szSampleKindId VARCHAR(20), IN p_dtmDate DATETIME, IN p_decQtyIn DECIMAL(28,10), IN p_decQtyOut DECIMAL(28,10),
  IN p_szUomClassId VARCHAR(25), IN p_szUomId VARCHAR(50), IN p_isAdjustment TINYINT)
BEGIN
  DECLARE v_szMessage VARCHAR(255);
  DECLARE v_intParent BIGINT DEFAULT NULLIF(COALESCE(p_intParentStockId, 0), 0);
  IF p_intStockId IS NULL OR p_intStockId < 0 OR COALESCE(p_intParentStockId, 0) < 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A stock row id cannot be negative.';
  END IF;
  IF COALESCE(p_decQtyIn, 0) < 0 OR COALESCE(p_decQtyOut, 0) < 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A stock row cannot hold a negative quantity.';
  END IF;
  IF COALESCE(p_decQtyIn, 0) > 0 AND COALESCE(p_decQtyOut, 0) > 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A stock row holds a quantity in or a quantity out, not both.';
  END IF;
  IF p_intStockId > 0 AND EXISTS (SELECT 1 FROM CRV_INV_Stock WHERE intStockId = p_intStockId) THEN
    SET v_szMessage = CONCAT('The stock row ', p_intStockId, ' already exists.');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_szMessage;
  END IF;
  INSERT INTO CRV_INV_Stock (intStockId, intParentStockId, szWorkplaceId, szWarehouseId, szProductId, szLotId,
    szStockTypeId, isSample, szSampleKindId, dtmDate, decQtyIn, decQtyOut, szUomClassId, szUomId, isAdjustment)
  VALUES (NULLIF(p_intStockId, 0), v_intParent, p_szWorkplaceId, p_szWarehouseId, p_szProductId,
          COALESCE(p_szLotId, ''), p_szStockTypeId, COALESCE(p_isSample, 0), NULLIF(p_szSampleKindId, ''), p_dtmDate,
          COALESCE(p_decQtyIn, 0), COALESCE(p_decQtyOut, 0), p_szUomClassId, p_szUomId, COALESCE(p_isAdjustment, 0));
  -- This connection's own row, never the table's highest id: another client may have added since.
  IF p_intStockId > 0 THEN
    SET @Stock_LastId = p_intStockId;
  ELSE
    SET @Stock_LastId = LAST_INSERT_ID();
  END IF;
  CALL Stock_Touch(@Stock_LastId);
  IF v_intParent IS NOT NULL AND COALESCE(p_decQtyOut, 0) > 0 THEN
    CALL Stock_Touch(v_intParent);
  END IF;
END //

-- Removes a row. Its price, and whether others still draw on it, wait for Stock_CheckLedger: a
-- rewrite adds it again under its id before the unit ends.
CREATE PROCEDURE Stock_DeleteEntry(IN p_intStockId BIGINT)
BEGIN
  IF EXISTS (SELECT 1 FROM CRV_INV_Stock WHERE intStockId = p_intStockId) THEN
    CALL Stock_Touch(p_intStockId);
    DELETE FROM CRV_INV_Stock WHERE intStockId = p_intStockId;
  END IF;
END //

-- Run by the client just before a unit that wrote stock rows commits. Over the rows the unit
-- touched: a row others draw on (rows, or documents that name it) must still exist (rewritten under
-- its id) and keep its product, and no incoming row may hold less than nothing. Refusals are
-- machine-read by the client: "CRV-STOCK-MOVED|<id>" and
-- "CRV-STOCK-INSUFFICIENT|<id>|<available>|<unit>". Rows removed for good take their price along.
CREATE PROCEDURE Stock_CheckLedger()
-- Its reads are plain SELECTs on purpose: a read inside SET takes shared locks in InnoDB, and
-- would wait for every row another unit is still writing.
BEGIN
  DECLARE v_intId BIGINT;
  DECLARE v_decAvailable DECIMAL(38,10);
  DECLARE v_szMessage VARCHAR(255);
  CREATE TEMPORARY TABLE IF NOT EXISTS Stock_Touched (intStockId BIGINT NOT NULL PRIMARY KEY) ENGINE=InnoDB;
  -- Other units checking the same rows wait here until this one ends, in id order. Only the
  -- touched rows are written (by their key, from the list): a scan of the ledger would wait for
  -- every row another unit is still writing.
  SET v_intId = 0;
  WHILE v_intId IS NOT NULL DO
    SELECT MIN(intStockId) INTO v_intId FROM Stock_Touched WHERE intStockId > v_intId;
    IF v_intId IS NOT NULL THEN
      UPDATE CRV_INV_Stock SET intVersion = intVersion + 1 WHERE intStockId = v_intId;
    END IF;
  END WHILE;

  SELECT MIN(t.intStockId) INTO v_intId FROM Stock_Touched t
   WHERE NOT EXISTS (SELECT 1 FROM CRV_INV_Stock s WHERE s.intStockId = t.intStockId)
     AND EXISTS (SELECT 1 FROM CRV_INV_Stock c WHERE c.intParentStockId = t.intStockId);
  IF v_intId IS NULL THEN
    SELECT MIN(t.intStockId) INTO v_intId FROM Stock_Touched t JOIN CRV_INV_Stock s ON s.intStockId = t.intStockId
     WHERE EXISTS (SELECT 1 FROM CRV_INV_Stock c WHERE c.intParentStockId = s.intStockId AND c.szProductId <> s.szProductId);
  END IF;
  IF v_intId IS NULL THEN
    SELECT Stock_GetMovedHeldRow() INTO v_intId;
  END IF;
  IF v_intId IS NOT NULL THEN
    SET v_szMessage = CONCAT('CRV-STOCK-MOVED|', v_intId);
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_szMessage;
  END IF;

  SELECT MIN(t.intStockId) INTO v_intId FROM Stock_Touched t JOIN CRV_INV_Stock s ON s.intStockId = t.intStockId
   WHERE s.decQtyOut = 0 AND Stock_GetCurrentSmallest(s.intStockId) < 0;
  IF v_intId IS NOT NULL THEN
    -- What the row offered this unit: its balance with the unit's own draws on it given back.
    SELECT Stock_GetCurrentSmallest(v_intId) + COALESCE(SUM(c.decQtyOut
             * Stock_UnitFactor(c.szUomClassId, c.szUomId, p.szUomIdSmallest)), 0)
      INTO v_decAvailable
      FROM Stock_Touched t JOIN CRV_INV_Stock c ON c.intStockId = t.intStockId
      JOIN CRV_INV_Product p ON p.szProductId = c.szProductId
     WHERE c.intParentStockId = v_intId AND c.decQtyOut > 0 AND c.intStockId <> v_intId;
    SELECT CONCAT('CRV-STOCK-INSUFFICIENT|', s.intStockId, '|',
                  v_decAvailable / Stock_UnitFactor(s.szUomClassId, s.szUomId, p.szUomIdSmallest), '|', s.szUomId)
      INTO v_szMessage
      FROM CRV_INV_Stock s JOIN CRV_INV_Product p ON p.szProductId = s.szProductId WHERE s.intStockId = v_intId;
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_szMessage;
  END IF;

  -- Row by row, by key: a delete joining the list is a multi-table delete over a temporary table,
  -- a path on which a cluster node has crashed when a replicated change aborted it.
  SET v_intId = 0;
  WHILE v_intId IS NOT NULL DO
    SELECT MIN(t.intStockId) INTO v_intId FROM Stock_Touched t
     WHERE t.intStockId > v_intId AND NOT EXISTS (SELECT 1 FROM CRV_INV_Stock s WHERE s.intStockId = t.intStockId);
    IF v_intId IS NOT NULL THEN
      DELETE FROM CRV_INV_StockPrice WHERE intStockId = v_intId;
    END IF;
  END WHILE;
  DROP TEMPORARY TABLE Stock_Touched;
END //

CREATE FUNCTION Stock_GetLastId() RETURNS BIGINT
  NOT DETERMINISTIC
  NO SQL
BEGIN
  RETURN COALESCE(@Stock_LastId, 0);
END //

CREATE FUNCTION Stock_GetLotId(p_intStockId BIGINT) RETURNS VARCHAR(50)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szLotId FROM CRV_INV_Stock WHERE intStockId = p_intStockId), '');
END //

CREATE FUNCTION Stock_GetStockTypeId(p_intStockId BIGINT) RETURNS VARCHAR(20)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szStockTypeId FROM CRV_INV_Stock WHERE intStockId = p_intStockId), '');
END //

-- A lot exists for a product when it is registered or a stock row of the product carries it.
CREATE FUNCTION Stock_IsLotExist(p_szProductId VARCHAR(25), p_szLotId VARCHAR(50)) RETURNS INT
  READS SQL DATA
BEGIN
  IF COALESCE(p_szLotId, '') = '' THEN
    RETURN 0;
  END IF;
  RETURN EXISTS (SELECT 1 FROM CRV_INV_ProductLot WHERE szProductId = p_szProductId AND szLotId = p_szLotId)
      OR EXISTS (SELECT 1 FROM CRV_INV_Stock WHERE szProductId = p_szProductId AND szLotId = p_szLotId);
END //

-- The incoming row's balance in the given unit (of its product's class); 0 for no row.
CREATE FUNCTION Stock_GetStockCurrentStock(p_intStockId BIGINT, p_szUomId VARCHAR(50)) RETURNS DECIMAL(38,10)
  READS SQL DATA
BEGIN
  DECLARE v_decFactor DECIMAL(38,10);
  IF NOT EXISTS (SELECT 1 FROM CRV_INV_Stock WHERE intStockId = p_intStockId) THEN
    RETURN 0;
  END IF;
  SET v_decFactor = (SELECT Stock_UnitFactor(s.szUomClassId, p_szUomId, p.szUomIdSmallest)
                       FROM CRV_INV_Stock s JOIN CRV_INV_Product p ON p.szProductId = s.szProductId
                      WHERE s.intStockId = p_intStockId);
  RETURN Stock_GetCurrentSmallest(p_intStockId) / v_decFactor;
END //

-- What documents without ledger rows of their own hold on the row; nothing here. The selling area's
-- DeliveryOrder.sql, loaded later, redefines it to count its open delivery orders.
CREATE FUNCTION Stock_GetStockReservedStock(p_intStockId BIGINT, p_szUomId VARCHAR(50)) RETURNS DECIMAL(38,10)
  READS SQL DATA
BEGIN
  RETURN 0;
END //

-- Of the rows this unit touched, the smallest that a document without ledger rows of its own
-- names and that is gone or holds another product than the document's line; NULL for none. Such
-- documents keep their stock row id instead of a foreign key, so that a rewrite may remove and add
-- the row again under its id. None here; the selling area's DeliveryOrder.sql redefines it.
CREATE FUNCTION Stock_GetMovedHeldRow() RETURNS BIGINT
  READS SQL DATA
BEGIN
  RETURN NULL;
END //

CREATE FUNCTION Stock_GetStockAvailableStock(p_intStockId BIGINT, p_szUomId VARCHAR(50)) RETURNS DECIMAL(38,10)
  READS SQL DATA
BEGIN
  RETURN Stock_GetStockCurrentStock(p_intStockId, p_szUomId) - Stock_GetStockReservedStock(p_intStockId, p_szUomId);
END //

DELIMITER ;

-- An outgoing row carries its parent's price and multiplier, so that a sum of price x quantity over
-- a product's rows comes to the value of what remains.
CREATE VIEW View_Stock_Stock AS
  SELECT s.intStockId, s.intParentStockId, s.szWorkplaceId, w.szWpName AS szWorkplaceName, s.szWarehouseId,
         h.szWarehouseName, s.szProductId, p.szProductName, s.szLotId, l.szNote AS szLotNote, s.szStockTypeId,
         s.isSample, s.szSampleKindId, s.dtmDate, s.decQtyIn, s.decQtyOut, s.szUomClassId, s.szUomId,
         p.szUomId AS szProductUomId, p.szUomIdSmallest AS szProductUomIdSmallest, p.decQtyMin,
         pr.decPurchasingPrice AS decStockPrice, pr.decMultiplier AS decStockPriceMultiplier,
         pr.szCurrencyId AS szStockPriceCurrencyId, s.isAdjustment
  FROM CRV_INV_Stock s
  JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = s.szWorkplaceId
  JOIN CRV_INV_Warehouse h ON h.szWorkplaceId = s.szWorkplaceId AND h.szWarehouseId = s.szWarehouseId
  JOIN CRV_INV_Product p ON p.szProductId = s.szProductId
  LEFT JOIN CRV_INV_ProductLot l ON l.szProductId = s.szProductId AND l.szLotId = s.szLotId
  LEFT JOIN CRV_INV_StockPrice pr
    ON pr.intStockId = IF(s.decQtyOut > 0 AND s.intParentStockId IS NOT NULL, s.intParentStockId, s.intStockId);
