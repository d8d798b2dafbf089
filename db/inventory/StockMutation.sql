-- Stock mutations: goods moved from one warehouse of a workplace to another. A line names the
-- incoming stock row it takes from (its parent) and a quantity; its two stock rows (out of the
-- source warehouse, into the destination as a new batch) are written by the client through the
-- ledger and linked here. No key names a stock row: a rewrite removes and re-adds the rows under
-- their ids inside one unit, and the ledger's own check keeps them whole.
DROP VIEW IF EXISTS View_StockMutation_StockMutation;
DROP VIEW IF EXISTS View_StockMutation_StockMutationItem;

CREATE TABLE IF NOT EXISTS CRV_INV_StockMutation (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szMutationId VARCHAR(50) NOT NULL,
  dtmDate DATE NOT NULL,
  szReferenceId VARCHAR(50) NOT NULL DEFAULT '',
  szFromWarehouseId VARCHAR(25) NOT NULL,
  szToWarehouseId VARCHAR(25) NOT NULL,
  szRemarks TEXT NULL,
  isSample TINYINT(1) NOT NULL DEFAULT 0,
  szUomTypeId VARCHAR(25) NOT NULL DEFAULT '',
  PRIMARY KEY (szWorkplaceId, szMutationId),
  KEY IX_StockMutation_Date (szWorkplaceId, dtmDate),
  CONSTRAINT FK_StockMutation_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_StockMutation_FromWarehouse FOREIGN KEY (szWorkplaceId, szFromWarehouseId)
    REFERENCES CRV_INV_Warehouse (szWorkplaceId, szWarehouseId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_StockMutation_ToWarehouse FOREIGN KEY (szWorkplaceId, szToWarehouseId)
    REFERENCES CRV_INV_Warehouse (szWorkplaceId, szWarehouseId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_INV_StockMutationItem (
  intOrderId BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szMutationId VARCHAR(50) NOT NULL,
  intStockId BIGINT NOT NULL,
  decQty DECIMAL(28,10) NOT NULL DEFAULT 0,
  intStockReferenceIdIn BIGINT NOT NULL DEFAULT 0,
  intStockReferenceIdOut BIGINT NOT NULL DEFAULT 0,
  KEY IX_StockMutationItem_Mutation (szWorkplaceId, szMutationId),
  KEY IX_StockMutationItem_Stock (intStockId),
  CONSTRAINT FK_StockMutationItem_Mutation FOREIGN KEY (szWorkplaceId, szMutationId)
    REFERENCES CRV_INV_StockMutation (szWorkplaceId, szMutationId) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP PROCEDURE IF EXISTS StockMutation_AddEntry;
DROP PROCEDURE IF EXISTS StockMutation_UpdateEntry;
DROP PROCEDURE IF EXISTS StockMutation_AddEntryItem;
DROP PROCEDURE IF EXISTS StockMutation_UpdateStockReferenceId;
DROP PROCEDURE IF EXISTS StockMutation_DeleteEntry;
DROP PROCEDURE IF EXISTS StockMutation_DeleteEntryItems;
DROP FUNCTION IF EXISTS StockMutation_GetLastItemId;
DROP FUNCTION IF EXISTS StockMutation_GetItemQty;
DROP FUNCTION IF EXISTS StockMutation_LineUomId;

DELIMITER //

CREATE PROCEDURE StockMutation_AddEntry(
  IN p_szWorkplaceId VARCHAR(25), IN p_szMutationId VARCHAR(50), IN p_dtmDate DATE, IN p_szReferenceId VARCHAR(50),
  IN p_szFromWarehouseId VARCHAR(25), IN p_szToWarehouseId VARCHAR(25), IN p_szRemarks TEXT, IN p_isSample TINYINT,
  IN p_szUomTypeId VARCHAR(25))
BEGIN
  INSERT INTO CRV_INV_StockMutation (szWorkplaceId, szMutationId, dtmDate, szReferenceId, szFromWarehouseId,
    szToWarehouseId, szRemarks, isSample, szUomTypeId)
  VALUES (p_szWorkplaceId, p_szMutationId, p_dtmDate, COALESCE(p_szReferenceId, ''), p_szFromWarehouseId,
          p_szToWarehouseId, p_szRemarks, COALESCE(p_isSample, 0), COALESCE(p_szUomTypeId, ''));
END //

CREATE PROCEDURE StockMutation_UpdateEntry(
  IN p_szWorkplaceId VARCHAR(25), IN p_szMutationId VARCHAR(50), IN p_dtmDate DATE, IN p_szReferenceId VARCHAR(50),
  IN p_szFromWarehouseId VARCHAR(25), IN p_szToWarehouseId VARCHAR(25), IN p_szRemarks TEXT, IN p_isSample TINYINT,
  IN p_szUomTypeId VARCHAR(25))
BEGIN
  UPDATE CRV_INV_StockMutation
     SET dtmDate = p_dtmDate, szReferenceId = COALESCE(p_szReferenceId, ''), szFromWarehouseId = p_szFromWarehouseId,
         szToWarehouseId = p_szToWarehouseId, szRemarks = p_szRemarks, isSample = COALESCE(p_isSample, 0),
         szUomTypeId = COALESCE(p_szUomTypeId, '')
   WHERE szWorkplaceId = p_szWorkplaceId AND szMutationId = p_szMutationId;
END //

-- The line's two stock rows come later (StockMutation_UpdateStockReferenceId): 0 until then.
CREATE PROCEDURE StockMutation_AddEntryItem(
  IN p_szWorkplaceId VARCHAR(25), IN p_szMutationId VARCHAR(50), IN p_intStockId BIGINT, IN p_decQty DECIMAL(28,10),
  IN p_intStockReferenceIdIn BIGINT, IN p_intStockReferenceIdOut BIGINT)
BEGIN
  INSERT INTO CRV_INV_StockMutationItem (szWorkplaceId, szMutationId, intStockId, decQty, intStockReferenceIdIn,
    intStockReferenceIdOut)
  VALUES (p_szWorkplaceId, p_szMutationId, p_intStockId, COALESCE(p_decQty, 0), COALESCE(p_intStockReferenceIdIn, 0),
          COALESCE(p_intStockReferenceIdOut, 0));
  -- This connection's own line, never the table's highest id: another client may have added since.
  SET @StockMutation_LastItemId = LAST_INSERT_ID();
END //

-- intStockReferenceIdIn holds the line's outgoing row, intStockReferenceIdOut its incoming row.
CREATE PROCEDURE StockMutation_UpdateStockReferenceId(
  IN p_intOrderId BIGINT, IN p_intStockReferenceIdIn BIGINT, IN p_intStockReferenceIdOut BIGINT)
BEGIN
  UPDATE CRV_INV_StockMutationItem
     SET intStockReferenceIdIn = COALESCE(p_intStockReferenceIdIn, 0),
         intStockReferenceIdOut = COALESCE(p_intStockReferenceIdOut, 0)
   WHERE intOrderId = p_intOrderId;
END //

CREATE PROCEDURE StockMutation_DeleteEntryItems(IN p_szWorkplaceId VARCHAR(25), IN p_szMutationId VARCHAR(50))
BEGIN
  DELETE FROM CRV_INV_StockMutationItem WHERE szWorkplaceId = p_szWorkplaceId AND szMutationId = p_szMutationId;
END //

CREATE PROCEDURE StockMutation_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szMutationId VARCHAR(50))
BEGIN
  DELETE FROM CRV_INV_StockMutationItem WHERE szWorkplaceId = p_szWorkplaceId AND szMutationId = p_szMutationId;
  DELETE FROM CRV_INV_StockMutation WHERE szWorkplaceId = p_szWorkplaceId AND szMutationId = p_szMutationId;
END //

CREATE FUNCTION StockMutation_GetLastItemId() RETURNS BIGINT
  NOT DETERMINISTIC
  NO SQL
BEGIN
  RETURN COALESCE(@StockMutation_LastItemId, 0);
END //

-- The unit a line counts in: its parent product's smallest unit under the unit type "SMALLEST"
-- (any case), else the product's own unit.
CREATE FUNCTION StockMutation_LineUomId(p_szUomTypeId VARCHAR(25), p_szUomId VARCHAR(50),
                                        p_szUomIdSmallest VARCHAR(50)) RETURNS VARCHAR(50)
  DETERMINISTIC
BEGIN
  IF UPPER(COALESCE(p_szUomTypeId, '')) = 'SMALLEST' THEN
    RETURN p_szUomIdSmallest;
  END IF;
  RETURN p_szUomId;
END //

-- The stored quantity of a line, in the given unit of its parent's product; 0 for no line.
CREATE FUNCTION StockMutation_GetItemQty(p_intOrderId BIGINT, p_szUomId VARCHAR(50)) RETURNS DECIMAL(38,10)
  READS SQL DATA
BEGIN
  DECLARE v_decQty DECIMAL(38,10);
  SELECT i.decQty * Stock_UnitFactor(s.szUomClassId, StockMutation_LineUomId(h.szUomTypeId, p.szUomId,
                                     p.szUomIdSmallest), p.szUomIdSmallest)
         / Stock_UnitFactor(s.szUomClassId, p_szUomId, p.szUomIdSmallest)
    INTO v_decQty
    FROM CRV_INV_StockMutationItem i
    JOIN CRV_INV_StockMutation h ON h.szWorkplaceId = i.szWorkplaceId AND h.szMutationId = i.szMutationId
    JOIN CRV_INV_Stock s ON s.intStockId = i.intStockId
    JOIN CRV_INV_Product p ON p.szProductId = s.szProductId
   WHERE i.intOrderId = p_intOrderId;
  RETURN COALESCE(v_decQty, 0);
END //

DELIMITER ;

CREATE VIEW View_StockMutation_StockMutation AS
  SELECT m.szWorkplaceId, w.szWpName AS szWorkplaceName, m.szMutationId, m.dtmDate, m.szFromWarehouseId,
         f.szWarehouseName AS szFromWarehouseName, m.szToWarehouseId, t.szWarehouseName AS szToWarehouseName,
         m.szReferenceId, m.szRemarks, m.isSample, m.szUomTypeId
  FROM CRV_INV_StockMutation m
  JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = m.szWorkplaceId
  JOIN CRV_INV_Warehouse f ON f.szWorkplaceId = m.szWorkplaceId AND f.szWarehouseId = m.szFromWarehouseId
  JOIN CRV_INV_Warehouse t ON t.szWorkplaceId = m.szWorkplaceId AND t.szWarehouseId = m.szToWarehouseId;

-- Product, lot and unit come from the parent row (the line insert does not send them), the unit by
-- the document's unit type.
CREATE VIEW View_StockMutation_StockMutationItem AS
  SELECT i.intOrderId, i.intStockId, i.szWorkplaceId, w.szWpName AS szWorkplaceName, i.szMutationId,
         s.szProductId, p.szProductName, s.szLotId, i.decQty, s.szUomClassId,
         StockMutation_LineUomId(m.szUomTypeId, p.szUomId, p.szUomIdSmallest) AS szUomId,
         i.intStockReferenceIdIn, i.intStockReferenceIdOut
  FROM CRV_INV_StockMutationItem i
  JOIN CRV_INV_StockMutation m ON m.szWorkplaceId = i.szWorkplaceId AND m.szMutationId = i.szMutationId
  JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = i.szWorkplaceId
  LEFT JOIN CRV_INV_Stock s ON s.intStockId = i.intStockId
  LEFT JOIN CRV_INV_Product p ON p.szProductId = s.szProductId;
