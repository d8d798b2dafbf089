-- Goods deliveries: goods leaving a warehouse for a customer, usually from a delivery order
-- (szReferenceId), else free, as samples or as a return coming back. Every line names the incoming
-- stock row it draws on (intStockId, 0 for a return entered without one) and the row it wrote
-- (intStockReferenceId): the client writes that row through the ledger and links it here. No key
-- names a stock row: a rewrite removes and re-adds the rows under their ids inside one unit, and
-- the ledger's own check keeps them whole. isReturn is -1 or 0. The customers' testing results of
-- delivered samples are kept per delivery and parent row and go with their delivery.
DROP VIEW IF EXISTS View_DeliveryGood_DeliveryGood;
DROP VIEW IF EXISTS View_DeliveryGood_DeliveryGoodItem;
DROP VIEW IF EXISTS View_DeliveryGood_CustomerTestingResult;

CREATE TABLE IF NOT EXISTS CRV_INV_DeliveryGood (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szDeliveryId VARCHAR(50) NOT NULL,
  szShippingListId VARCHAR(50) NOT NULL DEFAULT '',
  isReturn TINYINT NOT NULL DEFAULT 0,
  isSample TINYINT NOT NULL DEFAULT 0,
  szStatusId VARCHAR(25) NOT NULL,
  szWarehouseId VARCHAR(25) NOT NULL,
  szReferenceId VARCHAR(50) NULL,
  dtmDate DATE NOT NULL,
  szEmployeeId VARCHAR(25) NULL,
  szCustomerId VARCHAR(25) NULL,
  szVehicleId VARCHAR(50) NOT NULL DEFAULT '',
  szCourierName VARCHAR(100) NOT NULL DEFAULT '',
  szShippingMethodId VARCHAR(25) NULL,
  szUomTypeId VARCHAR(25) NOT NULL DEFAULT '',
  PRIMARY KEY (szWorkplaceId, szDeliveryId),
  KEY IX_DeliveryGood_Date (szWorkplaceId, dtmDate),
  KEY IX_DeliveryGood_Reference (szWorkplaceId, szReferenceId),
  CONSTRAINT FK_DeliveryGood_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DeliveryGood_Warehouse FOREIGN KEY (szWorkplaceId, szWarehouseId)
    REFERENCES CRV_INV_Warehouse (szWorkplaceId, szWarehouseId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DeliveryGood_Customer FOREIGN KEY (szWorkplaceId, szCustomerId)
    REFERENCES CRV_AR_Customer (szWorkplaceId, szCustomerId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DeliveryGood_Employee FOREIGN KEY (szEmployeeId) REFERENCES CRV_EMPL_Employee (szEmployeeId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DeliveryGood_ShippingMethod FOREIGN KEY (szWorkplaceId, szShippingMethodId)
    REFERENCES CRV_GEN_ShippingMethod (szWorkplaceId, szShippingMethodId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DeliveryGood_Status FOREIGN KEY (szStatusId) REFERENCES CRV_GEN_DocumentStatus (szStatusId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  -- A reference names a delivery order: only then is the availability check skipped, and the order
  -- stays while a delivery ships it.
  CONSTRAINT FK_DeliveryGood_DeliveryOrder FOREIGN KEY (szWorkplaceId, szReferenceId)
    REFERENCES CRV_AR_DeliveryOrder (szWorkplaceId, szDOId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_INV_DeliveryGoodItem (
  intOrderId BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szDeliveryId VARCHAR(50) NOT NULL,
  intStockId BIGINT NOT NULL DEFAULT 0,
  szSampleKindId VARCHAR(20) NULL,
  szProductId VARCHAR(25) NOT NULL,
  szLotId VARCHAR(50) NOT NULL DEFAULT '',
  decQty DECIMAL(28,10) NOT NULL DEFAULT 0,
  szUomClassId VARCHAR(25) NOT NULL,
  szUomId VARCHAR(50) NOT NULL,
  intItemReferenceId BIGINT NOT NULL DEFAULT 0,
  szCategoryItemIdList TEXT NULL,
  intStockReferenceId BIGINT NOT NULL DEFAULT 0,
  KEY IX_DeliveryGoodItem_Delivery (szWorkplaceId, szDeliveryId),
  KEY IX_DeliveryGoodItem_Stock (intStockId),
  KEY IX_DeliveryGoodItem_Reference (intItemReferenceId),
  CONSTRAINT FK_DeliveryGoodItem_Delivery FOREIGN KEY (szWorkplaceId, szDeliveryId)
    REFERENCES CRV_INV_DeliveryGood (szWorkplaceId, szDeliveryId) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_DeliveryGoodItem_Product FOREIGN KEY (szProductId) REFERENCES CRV_INV_Product (szProductId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DeliveryGoodItem_Uom FOREIGN KEY (szUomClassId, szUomId) REFERENCES CRV_GEN_Uom (szUomClassId, szUomId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_INV_CustomerTestingResult (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szDeliveryId VARCHAR(50) NOT NULL,
  intStockId BIGINT NOT NULL,
  szCounterType VARCHAR(100) NOT NULL DEFAULT '',
  szNotes TEXT NULL,
  szResult VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (szWorkplaceId, szDeliveryId, intStockId),
  CONSTRAINT FK_CustomerTestingResult_Delivery FOREIGN KEY (szWorkplaceId, szDeliveryId)
    REFERENCES CRV_INV_DeliveryGood (szWorkplaceId, szDeliveryId) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_DeliveryGood_DeliveryGood AS
  SELECT h.szWorkplaceId, COALESCE(w.szWpName, '') AS szWorkplaceName, h.szDeliveryId, h.szShippingListId, h.isReturn,
         h.isSample, h.szWarehouseId, COALESCE(wh.szWarehouseName, '') AS szWarehouseName,
         COALESCE(h.szReferenceId, '') AS szReferenceId, h.dtmDate, COALESCE(h.szEmployeeId, '') AS szEmployeeId,
         COALESCE(e.szEmployeeName, '') AS szEmployeeName, COALESCE(h.szCustomerId, '') AS szCustomerId,
         COALESCE(c.szCustomerName, '') AS szCustomerName, h.szCourierName,
         COALESCE(h.szShippingMethodId, '') AS szShippingMethodId, h.szStatusId, h.szVehicleId, h.szUomTypeId
  FROM CRV_INV_DeliveryGood h
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = h.szWorkplaceId
  LEFT JOIN CRV_INV_Warehouse wh ON wh.szWorkplaceId = h.szWorkplaceId AND wh.szWarehouseId = h.szWarehouseId
  LEFT JOIN CRV_EMPL_Employee e ON e.szEmployeeId = h.szEmployeeId
  LEFT JOIN CRV_AR_Customer c ON c.szWorkplaceId = h.szWorkplaceId AND c.szCustomerId = h.szCustomerId;

-- The lines in the order they were entered. Product, lot and name of the parent row (empty without
-- one), the line's own in the ...DGItem columns; the units of the line and of its product, with the
-- factor from the line's unit to the product's own; decQtyReference is the delivery order line's.
CREATE VIEW View_DeliveryGood_DeliveryGoodItem AS
  SELECT i.intOrderId, i.szWorkplaceId, i.szDeliveryId, NULLIF(i.intStockId, 0) AS intStockId,
         COALESCE(s.szProductId, '') AS szProductId, COALESCE(s.szLotId, '') AS szLotId,
         COALESCE(ps.szProductName, '') AS szProductName, i.szProductId AS szProductIdDGItem,
         i.szLotId AS szLotIdDGItem, COALESCE(p.szProductName, '') AS szProductNameDGItem, i.decQty,
         COALESCE(o.decQty, 0) AS decQtyReference, i.szUomClassId, i.szUomId,
         COALESCE(u.szUomNickname, '') AS szUomNickname, COALESCE(p.szUomId, '') AS szProductUomId,
         COALESCE(pu.szUomNickname, '') AS szProductUomNickname, COALESCE(p.szUomIdSmallest, '') AS szProductUomIdSmallest,
         COALESCE(pm.szUomNickname, '') AS szProductUomNicknameSmallest,
         COALESCE(cv.decMultiplier, CASE WHEN i.szUomId = p.szUomId THEN 1 ELSE 0 END) AS decConversion,
         NULLIF(i.intItemReferenceId, 0) AS intItemReferenceId, NULLIF(i.intStockReferenceId, 0) AS intStockReferenceId,
         COALESCE(i.szSampleKindId, '') AS szSampleKindId
  FROM CRV_INV_DeliveryGoodItem i
  LEFT JOIN CRV_INV_Stock s ON s.intStockId = i.intStockId AND i.intStockId <> 0
  LEFT JOIN CRV_INV_Product ps ON ps.szProductId = s.szProductId
  LEFT JOIN CRV_INV_Product p ON p.szProductId = i.szProductId
  LEFT JOIN CRV_AR_DeliveryOrderItem o ON o.intOrderId = i.intItemReferenceId AND i.intItemReferenceId <> 0
  LEFT JOIN CRV_GEN_Uom u ON u.szUomClassId = i.szUomClassId AND u.szUomId = i.szUomId
  LEFT JOIN CRV_GEN_Uom pu ON pu.szUomClassId = p.szUomClassId AND pu.szUomId = p.szUomId
  LEFT JOIN CRV_GEN_Uom pm ON pm.szUomClassId = p.szUomClassId AND pm.szUomId = p.szUomIdSmallest
  LEFT JOIN CRV_GEN_UomConversion cv ON cv.szUomClassId = i.szUomClassId AND cv.szFromUomId = i.szUomId
    AND cv.szToUomId = p.szUomId;

-- One row per delivered line with what describes the sample; the stored results are joined by the
-- client on workplace, delivery and parent row.
CREATE VIEW View_DeliveryGood_CustomerTestingResult AS
  SELECT i.szWorkplaceId, COALESCE(w.szWpName, '') AS szWorkplaceName, i.szDeliveryId, i.intStockId, i.intOrderId,
         h.isSample, COALESCE(i.szSampleKindId, '') AS szSampleKindId, COALESCE(h.szCustomerId, '') AS szCustomerId,
         COALESCE(c.szCustomerName, '') AS szCustomerName, i.szProductId, COALESCE(p.szProductName, '') AS szProductName,
         i.szLotId
  FROM CRV_INV_DeliveryGoodItem i
  JOIN CRV_INV_DeliveryGood h ON h.szWorkplaceId = i.szWorkplaceId AND h.szDeliveryId = i.szDeliveryId
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = i.szWorkplaceId
  LEFT JOIN CRV_AR_Customer c ON c.szWorkplaceId = h.szWorkplaceId AND c.szCustomerId = h.szCustomerId
  LEFT JOIN CRV_INV_Product p ON p.szProductId = i.szProductId;

DROP PROCEDURE IF EXISTS DeliveryGood_AddEntry;
DROP PROCEDURE IF EXISTS DeliveryGood_AddEntryItem;
DROP PROCEDURE IF EXISTS DeliveryGood_UpdateEntry;
DROP PROCEDURE IF EXISTS DeliveryGood_UpdateStockReferenceId;
DROP PROCEDURE IF EXISTS DeliveryGood_AddEntryItemWithStock;
DROP PROCEDURE IF EXISTS DeliveryGood_DeleteEntry;
DROP PROCEDURE IF EXISTS DeliveryGood_DeleteEntriesItem;
DROP PROCEDURE IF EXISTS DeliveryGood_SetStatus;
DROP PROCEDURE IF EXISTS DeliveryGood_UpdateEntryTestingResult;
DROP PROCEDURE IF EXISTS DeliveryGood_DeleteEntryTestingResult;
DROP FUNCTION IF EXISTS DeliveryGood_IsEntryExist;
DROP FUNCTION IF EXISTS DeliveryGood_GetLastItemId;
DROP FUNCTION IF EXISTS DeliveryGood_GetItemQty;
DROP FUNCTION IF EXISTS DeliveryGood_GetItemStockId;
DROP FUNCTION IF EXISTS DeliveryGood_GetShippingListIdByDoId;
DROP FUNCTION IF EXISTS Stock_GetStockReservedStock;

DELIMITER //

CREATE PROCEDURE DeliveryGood_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szDeliveryId VARCHAR(50),
  IN p_szShippingListId VARCHAR(50), IN p_isReturn INT, IN p_isSample TINYINT, IN p_szStatusId VARCHAR(25),
  IN p_szWarehouseId VARCHAR(25), IN p_szReferenceId VARCHAR(50), IN p_dtmDate DATE, IN p_szEmployeeId VARCHAR(25),
  IN p_szCustomerId VARCHAR(25), IN p_szVehicleId VARCHAR(50), IN p_szCourierName VARCHAR(100),
  IN p_szShippingMethodId VARCHAR(25), IN p_szUomTypeId VARCHAR(25))
BEGIN
  INSERT INTO CRV_INV_DeliveryGood (szWorkplaceId, szDeliveryId, szShippingListId, isReturn, isSample, szStatusId,
    szWarehouseId, szReferenceId, dtmDate, szEmployeeId, szCustomerId, szVehicleId, szCourierName, szShippingMethodId,
    szUomTypeId)
  VALUES (p_szWorkplaceId, p_szDeliveryId, COALESCE(p_szShippingListId, ''), IF(COALESCE(p_isReturn, 0) <> 0, -1, 0),
    IF(COALESCE(p_isSample, 0) <> 0, 1, 0), p_szStatusId, p_szWarehouseId, NULLIF(p_szReferenceId, ''), p_dtmDate,
    NULLIF(p_szEmployeeId, ''), NULLIF(p_szCustomerId, ''), COALESCE(p_szVehicleId, ''), COALESCE(p_szCourierName, ''),
    NULLIF(p_szShippingMethodId, ''), COALESCE(p_szUomTypeId, ''));
END //

-- Adds a line; DeliveryGood_GetLastItemId gives its id to this connection only.
CREATE PROCEDURE DeliveryGood_AddEntryItem(IN p_szWorkplaceId VARCHAR(25), IN p_szDeliveryId VARCHAR(50),
  IN p_intStockId BIGINT, IN p_szSampleKindId VARCHAR(20), IN p_szProductId VARCHAR(25), IN p_szLotId VARCHAR(50),
  IN p_decQty DECIMAL(28,10), IN p_szUomClassId VARCHAR(25), IN p_szUomId VARCHAR(50), IN p_intItemReferenceId BIGINT,
  IN p_szCategoryItemIdList TEXT)
BEGIN
  INSERT INTO CRV_INV_DeliveryGoodItem (szWorkplaceId, szDeliveryId, intStockId, szSampleKindId, szProductId, szLotId,
    decQty, szUomClassId, szUomId, intItemReferenceId, szCategoryItemIdList)
  VALUES (p_szWorkplaceId, p_szDeliveryId, COALESCE(p_intStockId, 0), NULLIF(p_szSampleKindId, ''), p_szProductId,
    COALESCE(p_szLotId, ''), p_decQty, p_szUomClassId, p_szUomId, COALESCE(p_intItemReferenceId, 0),
    p_szCategoryItemIdList);
  SET @DeliveryGood_LastItemId = LAST_INSERT_ID();
END //

-- A line and its stock row in one: the line as DeliveryGood_AddEntryItem adds it, the row as
-- Stock_AddEntry writes it (its arguments as the ledger's client gives them), and the line named
-- the row's reference. One statement a line; the ids are read back once for the whole delivery.
CREATE PROCEDURE DeliveryGood_AddEntryItemWithStock(IN p_szWorkplaceId VARCHAR(25), IN p_szDeliveryId VARCHAR(50),
  IN p_intStockId BIGINT, IN p_szSampleKindId VARCHAR(20), IN p_szProductId VARCHAR(25), IN p_szLotId VARCHAR(50),
  IN p_decQty DECIMAL(28,10), IN p_szUomClassId VARCHAR(25), IN p_szUomId VARCHAR(50), IN p_intItemReferenceId BIGINT,
  IN p_szCategoryItemIdList TEXT,
  IN s_intParentStockId BIGINT, IN s_intStockId BIGINT, IN s_szWorkplaceId VARCHAR(25), IN s_szWarehouseId VARCHAR(25),
  IN s_szProductId VARCHAR(25), IN s_szLotId VARCHAR(50), IN s_szStockTypeId VARCHAR(20), IN s_isSample TINYINT,
  IN s_szSampleKindId VARCHAR(20), IN s_dtmDate DATETIME, IN s_decQtyIn DECIMAL(28,10), IN s_decQtyOut DECIMAL(28,10),
  IN s_szUomClassId VARCHAR(25), IN s_szUomId VARCHAR(50), IN s_isAdjustment TINYINT)
BEGIN
  CALL DeliveryGood_AddEntryItem(p_szWorkplaceId, p_szDeliveryId, p_intStockId, p_szSampleKindId, p_szProductId,
    p_szLotId, p_decQty, p_szUomClassId, p_szUomId, p_intItemReferenceId, p_szCategoryItemIdList);
  CALL Stock_AddEntry(s_intParentStockId, s_intStockId, s_szWorkplaceId, s_szWarehouseId, s_szProductId, s_szLotId,
    s_szStockTypeId, s_isSample, s_szSampleKindId, s_dtmDate, s_decQtyIn, s_decQtyOut, s_szUomClassId, s_szUomId,
    s_isAdjustment);
  CALL DeliveryGood_UpdateStockReferenceId(@DeliveryGood_LastItemId, @Stock_LastId);
END //

-- Neither the status nor the two flags: they are fixed at creation (the status has its own call).
CREATE PROCEDURE DeliveryGood_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szDeliveryId VARCHAR(50),
  IN p_szShippingListId VARCHAR(50), IN p_szWarehouseId VARCHAR(25), IN p_szReferenceId VARCHAR(50),
  IN p_dtmDate DATE, IN p_szEmployeeId VARCHAR(25), IN p_szCustomerId VARCHAR(25), IN p_szVehicleId VARCHAR(50),
  IN p_szCourierName VARCHAR(100), IN p_szShippingMethodId VARCHAR(25), IN p_szUomTypeId VARCHAR(25))
BEGIN
  UPDATE CRV_INV_DeliveryGood
     SET szShippingListId = COALESCE(p_szShippingListId, ''), szWarehouseId = p_szWarehouseId,
         szReferenceId = NULLIF(p_szReferenceId, ''), dtmDate = p_dtmDate, szEmployeeId = NULLIF(p_szEmployeeId, ''),
         szCustomerId = NULLIF(p_szCustomerId, ''), szVehicleId = COALESCE(p_szVehicleId, ''),
         szCourierName = COALESCE(p_szCourierName, ''), szShippingMethodId = NULLIF(p_szShippingMethodId, ''),
         szUomTypeId = COALESCE(p_szUomTypeId, '')
   WHERE szWorkplaceId = p_szWorkplaceId AND szDeliveryId = p_szDeliveryId;
END //

CREATE PROCEDURE DeliveryGood_UpdateStockReferenceId(IN p_intOrderId BIGINT, IN p_intStockReferenceId BIGINT)
BEGIN
  UPDATE CRV_INV_DeliveryGoodItem SET intStockReferenceId = COALESCE(p_intStockReferenceId, 0)
   WHERE intOrderId = p_intOrderId;
END //

-- The lines and the testing results go with the header (their keys cascade).
CREATE PROCEDURE DeliveryGood_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szDeliveryId VARCHAR(50))
BEGIN
  DELETE FROM CRV_INV_DeliveryGood WHERE szWorkplaceId = p_szWorkplaceId AND szDeliveryId = p_szDeliveryId;
END //

CREATE PROCEDURE DeliveryGood_DeleteEntriesItem(IN p_szWorkplaceId VARCHAR(25), IN p_szDeliveryId VARCHAR(50))
BEGIN
  DELETE FROM CRV_INV_DeliveryGoodItem WHERE szWorkplaceId = p_szWorkplaceId AND szDeliveryId = p_szDeliveryId;
END //

CREATE PROCEDURE DeliveryGood_SetStatus(IN p_szWorkplaceId VARCHAR(25), IN p_szDeliveryId VARCHAR(50),
  IN p_szStatusId VARCHAR(25))
BEGIN
  UPDATE CRV_INV_DeliveryGood SET szStatusId = p_szStatusId
   WHERE szWorkplaceId = p_szWorkplaceId AND szDeliveryId = p_szDeliveryId;
END //

-- Inserts the result of a delivered line or replaces the one stored. A result of no delivery is
-- refused by the key.
CREATE PROCEDURE DeliveryGood_UpdateEntryTestingResult(IN p_szWorkplaceId VARCHAR(25), IN p_szDeliveryId VARCHAR(50),
  IN p_intStockId BIGINT, IN p_szResult VARCHAR(255), IN p_szCounterType VARCHAR(100), IN p_szNotes TEXT)
BEGIN
  INSERT INTO CRV_INV_CustomerTestingResult (szWorkplaceId, szDeliveryId, intStockId, szCounterType, szNotes, szResult)
  VALUES (p_szWorkplaceId, p_szDeliveryId, COALESCE(p_intStockId, 0), COALESCE(p_szCounterType, ''), p_szNotes,
    COALESCE(p_szResult, ''))
  ON DUPLICATE KEY UPDATE szCounterType = VALUES(szCounterType), szNotes = VALUES(szNotes), szResult = VALUES(szResult);
END //

CREATE PROCEDURE DeliveryGood_DeleteEntryTestingResult(IN p_szWorkplaceId VARCHAR(25), IN p_szDeliveryId VARCHAR(50))
BEGIN
  DELETE FROM CRV_INV_CustomerTestingResult WHERE szWorkplaceId = p_szWorkplaceId AND szDeliveryId = p_szDeliveryId;
END //

CREATE FUNCTION DeliveryGood_IsEntryExist(p_szWorkplaceId VARCHAR(25), p_szDeliveryId VARCHAR(50))
  RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_INV_DeliveryGood WHERE szWorkplaceId = p_szWorkplaceId
                   AND szDeliveryId = p_szDeliveryId);
END //

-- This connection's last line, never the table's highest id: another client may have added since.
CREATE FUNCTION DeliveryGood_GetLastItemId() RETURNS BIGINT
  NOT DETERMINISTIC
  NO SQL
BEGIN
  RETURN COALESCE(@DeliveryGood_LastItemId, 0);
END //

-- The quantity a stored line holds, in the asked unit (through the smallest unit of its product);
-- 0 for no such line.
CREATE FUNCTION DeliveryGood_GetItemQty(p_intOrderId BIGINT, p_szUomId VARCHAR(50))
  RETURNS DOUBLE
  READS SQL DATA
BEGIN
  DECLARE v_decQty DOUBLE DEFAULT NULL;
  SELECT MIN(i.decQty * Stock_UnitFactor(p.szUomClassId, i.szUomId, p.szUomIdSmallest)
             / Stock_UnitFactor(p.szUomClassId, p_szUomId, p.szUomIdSmallest))
    INTO v_decQty
    FROM CRV_INV_DeliveryGoodItem i JOIN CRV_INV_Product p ON p.szProductId = i.szProductId
   WHERE i.intOrderId = p_intOrderId;
  RETURN COALESCE(v_decQty, 0);
END //

CREATE FUNCTION DeliveryGood_GetItemStockId(p_intOrderId BIGINT) RETURNS VARCHAR(25)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT CAST(intStockId AS CHAR) FROM CRV_INV_DeliveryGoodItem WHERE intOrderId = p_intOrderId), '');
END //

CREATE FUNCTION DeliveryGood_GetShippingListIdByDoId(p_szWorkplaceId VARCHAR(25), p_szDOId VARCHAR(50))
  RETURNS VARCHAR(50)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT MIN(szShippingListId) FROM CRV_INV_DeliveryGood
                    WHERE szWorkplaceId = p_szWorkplaceId AND szReferenceId = p_szDOId), '');
END //

-- Reserved on a stock row: what the lines of the ordinary delivery orders neither Closed nor
-- Canceled take from it, less what deliveries made from those lines have already taken out of it
-- (their own outgoing rows count in the row's current stock), in the asked unit of its product.
-- Returns bring goods back and reserve nothing. (Replaces the delivery orders' definition, which
-- would count a delivered line twice.)
CREATE FUNCTION Stock_GetStockReservedStock(p_intStockId BIGINT, p_szUomId VARCHAR(50)) RETURNS DECIMAL(38,10)
  READS SQL DATA
BEGIN
  DECLARE v_szUomClassId VARCHAR(25) DEFAULT NULL;
  DECLARE v_szSmallest VARCHAR(50) DEFAULT NULL;
  DECLARE v_decReserved DECIMAL(38,10) DEFAULT NULL;
  SELECT MIN(s.szUomClassId), MIN(p.szUomIdSmallest) INTO v_szUomClassId, v_szSmallest
    FROM CRV_INV_Stock s JOIN CRV_INV_Product p ON p.szProductId = s.szProductId
   WHERE s.intStockId = p_intStockId;
  IF v_szUomClassId IS NULL THEN
    RETURN 0;
  END IF;
  SELECT SUM(GREATEST(0, o.decOrdered - COALESCE(d.decDelivered, 0))) INTO v_decReserved
    FROM (SELECT i.intOrderId, ABS(i.decQty) * Stock_UnitFactor(v_szUomClassId, i.szUomId, v_szSmallest) AS decOrdered
            FROM CRV_AR_DeliveryOrderItem i
            JOIN CRV_AR_DeliveryOrder h ON h.szWorkplaceId = i.szWorkplaceId AND h.szDOId = i.szDOId
           WHERE i.intStockId = p_intStockId AND h.isReturn = 0 AND h.szStatusId NOT IN ('Closed', 'Canceled')) o
    LEFT JOIN (SELECT g.intItemReferenceId,
                      SUM(g.decQty * Stock_UnitFactor(v_szUomClassId, g.szUomId, v_szSmallest)) AS decDelivered
                 FROM CRV_INV_DeliveryGoodItem g
                 JOIN CRV_INV_DeliveryGood dg ON dg.szWorkplaceId = g.szWorkplaceId AND dg.szDeliveryId = g.szDeliveryId
                WHERE g.intStockId = p_intStockId AND g.intItemReferenceId <> 0 AND g.intStockReferenceId <> 0
                  AND dg.isReturn = 0
                GROUP BY g.intItemReferenceId) d ON d.intItemReferenceId = o.intOrderId;
  IF v_decReserved IS NULL THEN
    RETURN 0;
  END IF;
  RETURN v_decReserved / Stock_UnitFactor(v_szUomClassId, p_szUomId, v_szSmallest);
END //

DELIMITER ;
