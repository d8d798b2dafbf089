-- Delivery orders: a warehouse's instruction to ship goods to a customer, usually for a sales order
-- (szReferenceId). Lines name the stock row they draw on (0 for none) and keep their own product
-- and lot for the lines without one. They move no stock: the goods delivery does. Ids come from
-- the workplace's numbering scheme, returns from a series of their own; isReturn is -1 or 0.
-- What an open ordinary order's lines hold is reserved on their stock rows (the stock ledger's
-- Stock_GetStockReservedStock, redefined below). A line names its stock row by id without a
-- foreign key: a document's rewrite removes and adds a stock row again under its id within one
-- unit, which a key would refuse; DeliveryOrder_AddEntryItems checks the row, and the ledger's
-- commit check (Stock_GetMovedHeldRow, below) keeps a named row from going or changing product.

DROP VIEW IF EXISTS View_DeliveryOrder_DeliveryOrder;
DROP VIEW IF EXISTS View_DeliveryOrder_DeliveryOrderItem;

CREATE TABLE IF NOT EXISTS CRV_AR_DeliveryOrder (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szDOId VARCHAR(50) NOT NULL,
  isReturn TINYINT NOT NULL DEFAULT 0,
  szWarehouseId VARCHAR(25) NOT NULL,
  szStatusId VARCHAR(25) NOT NULL,
  szReferenceId VARCHAR(50) NULL,
  dtmDate DATE NOT NULL,
  dtmDeliveryDate DATE NULL,
  szEmployeeId VARCHAR(25) NULL,
  szCustomerId VARCHAR(25) NOT NULL,
  szDeliverTo VARCHAR(100) NOT NULL DEFAULT '',
  szDeliveryAddress TEXT NULL,
  szNotifyParty VARCHAR(100) NOT NULL DEFAULT '',
  szNotifyPartyAddress TEXT NULL,
  szShippingMethodId VARCHAR(25) NULL,
  szConditionId VARCHAR(50) NOT NULL DEFAULT '',
  intFreeDemurrage INT NOT NULL DEFAULT 0,
  szPortId VARCHAR(50) NOT NULL DEFAULT '',
  szShippingMarks TEXT NULL,
  szRemarks TEXT NULL,
  szUomTypeId VARCHAR(25) NOT NULL DEFAULT '',
  PRIMARY KEY (szWorkplaceId, szDOId),
  KEY IX_DeliveryOrder_Date (dtmDate),
  KEY IX_DeliveryOrder_Reference (szWorkplaceId, szReferenceId),
  CONSTRAINT FK_DeliveryOrder_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DeliveryOrder_Warehouse FOREIGN KEY (szWorkplaceId, szWarehouseId)
    REFERENCES CRV_INV_Warehouse (szWorkplaceId, szWarehouseId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DeliveryOrder_SalesOrder FOREIGN KEY (szWorkplaceId, szReferenceId)
    REFERENCES CRV_AR_SalesOrder (szWorkplaceId, szSOId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DeliveryOrder_Customer FOREIGN KEY (szWorkplaceId, szCustomerId)
    REFERENCES CRV_AR_Customer (szWorkplaceId, szCustomerId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DeliveryOrder_Employee FOREIGN KEY (szEmployeeId) REFERENCES CRV_EMPL_Employee (szEmployeeId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DeliveryOrder_Status FOREIGN KEY (szStatusId) REFERENCES CRV_GEN_DocumentStatus (szStatusId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DeliveryOrder_ShippingMethod FOREIGN KEY (szWorkplaceId, szShippingMethodId)
    REFERENCES CRV_GEN_ShippingMethod (szWorkplaceId, szShippingMethodId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_AR_DeliveryOrderItem (
  intOrderId BIGINT NOT NULL AUTO_INCREMENT,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szDOId VARCHAR(50) NOT NULL,
  intStockId BIGINT NOT NULL DEFAULT 0,
  szProductId VARCHAR(25) NOT NULL,
  szLotId VARCHAR(50) NOT NULL DEFAULT '',
  decQty DOUBLE NOT NULL DEFAULT 0,
  szUomClassId VARCHAR(25) NOT NULL,
  szUomId VARCHAR(50) NOT NULL,
  szCategoryItemIdList TEXT NULL,
  PRIMARY KEY (intOrderId),
  KEY IX_DeliveryOrderItem_Order (szWorkplaceId, szDOId),
  KEY IX_DeliveryOrderItem_Stock (intStockId),
  CONSTRAINT FK_DeliveryOrderItem_Order FOREIGN KEY (szWorkplaceId, szDOId)
    REFERENCES CRV_AR_DeliveryOrder (szWorkplaceId, szDOId) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_DeliveryOrderItem_Product FOREIGN KEY (szProductId) REFERENCES CRV_INV_Product (szProductId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DeliveryOrderItem_Uom FOREIGN KEY (szUomClassId, szUomId)
    REFERENCES CRV_GEN_Uom (szUomClassId, szUomId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_DeliveryOrder_DeliveryOrder AS
  SELECT h.szWorkplaceId, COALESCE(w.szWpName, '') AS szWorkplaceName, h.szDOId, h.isReturn, h.szWarehouseId,
         COALESCE(wh.szWarehouseName, '') AS szWarehouseName, h.szStatusId,
         COALESCE(h.szReferenceId, '') AS szReferenceId, h.dtmDate, h.dtmDeliveryDate,
         COALESCE(h.szEmployeeId, '') AS szEmployeeId, COALESCE(e.szEmployeeName, '') AS szEmployeeName,
         h.szCustomerId, COALESCE(c.szCustomerName, '') AS szCustomerName, h.szDeliverTo,
         COALESCE(h.szDeliveryAddress, '') AS szDeliveryAddress, h.szNotifyParty,
         COALESCE(h.szNotifyPartyAddress, '') AS szNotifyPartyAddress,
         COALESCE(h.szShippingMethodId, '') AS szShippingMethodId, h.szConditionId, h.intFreeDemurrage, h.szPortId,
         COALESCE(h.szShippingMarks, '') AS szShippingMarks, COALESCE(h.szRemarks, '') AS szRemarks, h.szUomTypeId
  FROM CRV_AR_DeliveryOrder h
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = h.szWorkplaceId
  LEFT JOIN CRV_INV_Warehouse wh ON wh.szWorkplaceId = h.szWorkplaceId AND wh.szWarehouseId = h.szWarehouseId
  LEFT JOIN CRV_EMPL_Employee e ON e.szEmployeeId = h.szEmployeeId
  LEFT JOIN CRV_AR_Customer c ON c.szWorkplaceId = h.szWorkplaceId AND c.szCustomerId = h.szCustomerId;

-- The lines in the order they were entered. Product and lot are the stock row's when the line has
-- one (szProductId, szProductName, szLotId), the line's own in the ...DOItem columns; the units are
-- those of the product shown, with the factor from the line's unit to the product's own.
CREATE VIEW View_DeliveryOrder_DeliveryOrderItem AS
  SELECT i.intOrderId, i.szWorkplaceId, i.szDOId, i.intStockId, COALESCE(s.szProductId, i.szProductId) AS szProductId,
         COALESCE(p.szProductName, '') AS szProductName, COALESCE(s.szLotId, i.szLotId) AS szLotId,
         i.szProductId AS szProductIdDOItem, COALESCE(pl.szProductName, '') AS szProductNameDoItem,
         i.szLotId AS szLotIdDOItem, i.decQty, i.szUomClassId, i.szUomId, COALESCE(u.szUomNickname, '') AS szUomNickname,
         COALESCE(p.szUomId, '') AS szProductUomId, COALESCE(pu.szUomNickname, '') AS szProductUomNickname,
         COALESCE(p.szUomIdSmallest, '') AS szProductUomIdSmallest,
         COALESCE(ps.szUomNickname, '') AS szProductUomNicknameSmallest,
         COALESCE(cv.decMultiplier, CASE WHEN i.szUomId = p.szUomId THEN 1 ELSE 0 END) AS decConversion,
         COALESCE(i.szCategoryItemIdList, '') AS szCategoryItemIdList
  FROM CRV_AR_DeliveryOrderItem i
  LEFT JOIN CRV_INV_Stock s ON s.intStockId = i.intStockId
  LEFT JOIN CRV_INV_Product pl ON pl.szProductId = i.szProductId
  LEFT JOIN CRV_INV_Product p ON p.szProductId = COALESCE(s.szProductId, i.szProductId)
  LEFT JOIN CRV_GEN_Uom u ON u.szUomClassId = i.szUomClassId AND u.szUomId = i.szUomId
  LEFT JOIN CRV_GEN_Uom pu ON pu.szUomClassId = p.szUomClassId AND pu.szUomId = p.szUomId
  LEFT JOIN CRV_GEN_Uom ps ON ps.szUomClassId = p.szUomClassId AND ps.szUomId = p.szUomIdSmallest
  LEFT JOIN CRV_GEN_UomConversion cv ON cv.szUomClassId = i.szUomClassId AND cv.szFromUomId = i.szUomId
    AND cv.szToUomId = p.szUomId
  ORDER BY i.intOrderId;

DROP PROCEDURE IF EXISTS DeliveryOrder_AddEntry;
DROP PROCEDURE IF EXISTS DeliveryOrder_AddEntryItems;
DROP PROCEDURE IF EXISTS DeliveryOrder_UpdateEntry;
DROP PROCEDURE IF EXISTS DeliveryOrder_DeleteEntryItems;
DROP PROCEDURE IF EXISTS DeliveryOrder_DeleteEntry;
DROP PROCEDURE IF EXISTS DeliveryOrder_SetStatus;
DROP FUNCTION IF EXISTS DeliveryOrder_IsEntryExist;
DROP FUNCTION IF EXISTS DeliveryOrder_IsEntryExistByReferenceId;
DROP FUNCTION IF EXISTS DeliveryOrder_IsOpen;
DROP FUNCTION IF EXISTS DeliveryOrder_GetReferenceId;
DROP FUNCTION IF EXISTS DeliveryOrder_GetUomTypeId;
DROP FUNCTION IF EXISTS DeliveryOrder_GetItemQty;
DROP FUNCTION IF EXISTS Stock_GetStockReservedStock;
DROP FUNCTION IF EXISTS Stock_GetMovedHeldRow;

DELIMITER //

CREATE PROCEDURE DeliveryOrder_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szDOId VARCHAR(50), IN p_isReturn INT,
  IN p_szWarehouseId VARCHAR(25), IN p_szStatusId VARCHAR(25), IN p_szReferenceId VARCHAR(50), IN p_dtmDate DATE,
  IN p_dtmDeliveryDate DATE, IN p_szEmployeeId VARCHAR(25), IN p_szCustomerId VARCHAR(25),
  IN p_szDeliverTo VARCHAR(100), IN p_szDeliveryAddress TEXT, IN p_szNotifyParty VARCHAR(100),
  IN p_szNotifyPartyAddress TEXT, IN p_szShippingMethodId VARCHAR(25), IN p_szConditionId VARCHAR(50),
  IN p_intFreeDemurrage INT, IN p_szPortId VARCHAR(50), IN p_szShippingMarks TEXT, IN p_szRemarks TEXT,
  IN p_szUomTypeId VARCHAR(25))
BEGIN
  INSERT INTO CRV_AR_DeliveryOrder (szWorkplaceId, szDOId, isReturn, szWarehouseId, szStatusId, szReferenceId, dtmDate,
    dtmDeliveryDate, szEmployeeId, szCustomerId, szDeliverTo, szDeliveryAddress, szNotifyParty, szNotifyPartyAddress,
    szShippingMethodId, szConditionId, intFreeDemurrage, szPortId, szShippingMarks, szRemarks, szUomTypeId)
  VALUES (p_szWorkplaceId, p_szDOId, IF(p_isReturn <> 0, -1, 0), p_szWarehouseId, p_szStatusId,
    NULLIF(p_szReferenceId, ''), p_dtmDate, p_dtmDeliveryDate, NULLIF(p_szEmployeeId, ''), p_szCustomerId,
    p_szDeliverTo, p_szDeliveryAddress, p_szNotifyParty, p_szNotifyPartyAddress, NULLIF(p_szShippingMethodId, ''),
    p_szConditionId, p_intFreeDemurrage, p_szPortId, p_szShippingMarks, p_szRemarks, p_szUomTypeId);
END //

-- A line naming a stock row needs the row, of its own product. The row is read with a shared lock,
-- as a foreign key would: a unit removing it for good either ends first (and the line is refused
-- here) or waits for this one (and its commit check finds the line).
CREATE PROCEDURE DeliveryOrder_AddEntryItems(IN p_szWorkplaceId VARCHAR(25), IN p_szDOId VARCHAR(50),
  IN p_intStockId BIGINT, IN p_szProductId VARCHAR(25), IN p_szLotId VARCHAR(50), IN p_decQty DOUBLE,
  IN p_szUomClassId VARCHAR(25), IN p_szUomId VARCHAR(50), IN p_szCategoryItemIdList TEXT)
BEGIN
  DECLARE v_szStockProductId VARCHAR(25) DEFAULT NULL;
  DECLARE v_szMessage VARCHAR(255);
  IF COALESCE(p_intStockId, 0) <> 0 THEN
    SELECT MIN(szProductId) INTO v_szStockProductId FROM CRV_INV_Stock WHERE intStockId = p_intStockId
      LOCK IN SHARE MODE;
    IF v_szStockProductId IS NULL THEN
      SET v_szMessage = CONCAT('The stock row ', p_intStockId, ' does not exist.');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_szMessage;
    END IF;
    IF v_szStockProductId <> p_szProductId THEN
      SET v_szMessage = CONCAT('The stock row ', p_intStockId, ' holds the product ', v_szStockProductId, ', not ',
                               COALESCE(p_szProductId, ''), '.');
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_szMessage;
    END IF;
  END IF;
  INSERT INTO CRV_AR_DeliveryOrderItem (szWorkplaceId, szDOId, intStockId, szProductId, szLotId, decQty, szUomClassId,
    szUomId, szCategoryItemIdList)
  VALUES (p_szWorkplaceId, p_szDOId, COALESCE(p_intStockId, 0), p_szProductId, COALESCE(p_szLotId, ''), p_decQty,
    p_szUomClassId, p_szUomId, p_szCategoryItemIdList);
END //

CREATE PROCEDURE DeliveryOrder_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szDOId VARCHAR(50),
  IN p_szWarehouseId VARCHAR(25), IN p_szReferenceId VARCHAR(50), IN p_dtmDate DATE, IN p_dtmDeliveryDate DATE,
  IN p_szEmployeeId VARCHAR(25), IN p_szCustomerId VARCHAR(25), IN p_szDeliverTo VARCHAR(100),
  IN p_szDeliveryAddress TEXT, IN p_szNotifyParty VARCHAR(100), IN p_szNotifyPartyAddress TEXT,
  IN p_szShippingMethodId VARCHAR(25), IN p_szConditionId VARCHAR(50), IN p_intFreeDemurrage INT,
  IN p_szPortId VARCHAR(50), IN p_szShippingMarks TEXT, IN p_szRemarks TEXT, IN p_szUomTypeId VARCHAR(25))
BEGIN
  UPDATE CRV_AR_DeliveryOrder
     SET szWarehouseId = p_szWarehouseId, szReferenceId = NULLIF(p_szReferenceId, ''), dtmDate = p_dtmDate,
         dtmDeliveryDate = p_dtmDeliveryDate, szEmployeeId = NULLIF(p_szEmployeeId, ''), szCustomerId = p_szCustomerId,
         szDeliverTo = p_szDeliverTo, szDeliveryAddress = p_szDeliveryAddress, szNotifyParty = p_szNotifyParty,
         szNotifyPartyAddress = p_szNotifyPartyAddress, szShippingMethodId = NULLIF(p_szShippingMethodId, ''),
         szConditionId = p_szConditionId, intFreeDemurrage = p_intFreeDemurrage, szPortId = p_szPortId,
         szShippingMarks = p_szShippingMarks, szRemarks = p_szRemarks, szUomTypeId = p_szUomTypeId
   WHERE szWorkplaceId = p_szWorkplaceId AND szDOId = p_szDOId;
END //

CREATE PROCEDURE DeliveryOrder_DeleteEntryItems(IN p_szWorkplaceId VARCHAR(25), IN p_szDOId VARCHAR(50))
BEGIN
  DELETE FROM CRV_AR_DeliveryOrderItem WHERE szWorkplaceId = p_szWorkplaceId AND szDOId = p_szDOId;
END //

-- The lines go with the order; an order an invoice or a goods delivery refers to is kept by their
-- foreign keys.
CREATE PROCEDURE DeliveryOrder_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szDOId VARCHAR(50))
BEGIN
  DELETE FROM CRV_AR_DeliveryOrder WHERE szWorkplaceId = p_szWorkplaceId AND szDOId = p_szDOId;
END //

CREATE PROCEDURE DeliveryOrder_SetStatus(IN p_szWorkplaceId VARCHAR(25), IN p_szDOId VARCHAR(50),
  IN p_szStatusId VARCHAR(25))
BEGIN
  UPDATE CRV_AR_DeliveryOrder SET szStatusId = p_szStatusId
   WHERE szWorkplaceId = p_szWorkplaceId AND szDOId = p_szDOId;
END //

CREATE FUNCTION DeliveryOrder_IsEntryExist(p_szWorkplaceId VARCHAR(25), p_szDOId VARCHAR(50))
  RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_AR_DeliveryOrder WHERE szWorkplaceId = p_szWorkplaceId AND szDOId = p_szDOId);
END //

CREATE FUNCTION DeliveryOrder_IsEntryExistByReferenceId(p_szWorkplaceId VARCHAR(25), p_szSOId VARCHAR(50))
  RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_AR_DeliveryOrder WHERE szWorkplaceId = p_szWorkplaceId
                   AND szReferenceId = p_szSOId);
END //

-- Still in the queue and not yet billed by a sales invoice (the invoices are loaded after this
-- file; the function finds their table when it runs).
CREATE FUNCTION DeliveryOrder_IsOpen(p_szWorkplaceId VARCHAR(25), p_szDOId VARCHAR(50))
  RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_AR_DeliveryOrder WHERE szWorkplaceId = p_szWorkplaceId AND szDOId = p_szDOId
                   AND szStatusId = 'Queue')
     AND NOT EXISTS (SELECT 1 FROM CRV_AR_SalesInvoice WHERE szWorkplaceId = p_szWorkplaceId
                       AND szReferenceId = p_szDOId);
END //

CREATE FUNCTION DeliveryOrder_GetReferenceId(p_szWorkplaceId VARCHAR(25), p_szDOId VARCHAR(50))
  RETURNS VARCHAR(50)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szReferenceId FROM CRV_AR_DeliveryOrder
                   WHERE szWorkplaceId = p_szWorkplaceId AND szDOId = p_szDOId), '');
END //

CREATE FUNCTION DeliveryOrder_GetUomTypeId(p_szWorkplaceId VARCHAR(25), p_szDOId VARCHAR(50))
  RETURNS VARCHAR(25)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szUomTypeId FROM CRV_AR_DeliveryOrder
                   WHERE szWorkplaceId = p_szWorkplaceId AND szDOId = p_szDOId), '');
END //

-- The quantity a stored line holds, in the asked unit (counted through the smallest unit of the
-- product it draws, as the stock ledger counts); 0 for no such line.
CREATE FUNCTION DeliveryOrder_GetItemQty(p_intOrderId BIGINT, p_szUomId VARCHAR(50))
  RETURNS DOUBLE
  READS SQL DATA
BEGIN
  DECLARE v_decQty DOUBLE DEFAULT NULL;
  SELECT MIN(ABS(i.decQty) * Stock_UnitFactor(p.szUomClassId, i.szUomId, p.szUomIdSmallest)
             / Stock_UnitFactor(p.szUomClassId, p_szUomId, p.szUomIdSmallest))
    INTO v_decQty
    FROM CRV_AR_DeliveryOrderItem i
    LEFT JOIN CRV_INV_Stock s ON s.intStockId = i.intStockId
    JOIN CRV_INV_Product p ON p.szProductId = COALESCE(s.szProductId, i.szProductId)
   WHERE i.intOrderId = p_intOrderId;
  RETURN COALESCE(v_decQty, 0);
END //

-- Reserved on a stock row: what the lines of the ordinary delivery orders neither Closed nor
-- Canceled take from it, in the asked unit of its product. Returns bring goods back and reserve
-- nothing. (Replaces the stock ledger's own definition, which reserves nothing.)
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
  SELECT SUM(q.decQty * Stock_UnitFactor(v_szUomClassId, q.szUomId, v_szSmallest)) INTO v_decReserved
    FROM (SELECT i.szUomId, SUM(ABS(i.decQty)) AS decQty
            FROM CRV_AR_DeliveryOrderItem i
            JOIN CRV_AR_DeliveryOrder h ON h.szWorkplaceId = i.szWorkplaceId AND h.szDOId = i.szDOId
           WHERE i.intStockId = p_intStockId AND h.isReturn = 0 AND h.szStatusId NOT IN ('Closed', 'Canceled')
           GROUP BY i.szUomId) q;
  IF v_decReserved IS NULL THEN
    RETURN 0;
  END IF;
  RETURN v_decReserved / Stock_UnitFactor(v_szUomClassId, p_szUomId, v_szSmallest);
END //

-- Of the rows the ledger's unit touched (Stock_CheckLedger's list), the smallest that a delivery
-- order line (of any status) names and that is gone or now holds another product than the line.
-- (Replaces the stock ledger's own definition, which knows no documents.)
CREATE FUNCTION Stock_GetMovedHeldRow() RETURNS BIGINT
  READS SQL DATA
BEGIN
  DECLARE v_intId BIGINT DEFAULT NULL;
  SELECT MIN(t.intStockId) INTO v_intId
    FROM Stock_Touched t
    JOIN CRV_AR_DeliveryOrderItem i ON i.intStockId = t.intStockId
    LEFT JOIN CRV_INV_Stock s ON s.intStockId = t.intStockId
   WHERE s.intStockId IS NULL OR s.szProductId <> i.szProductId;
  RETURN v_intId;
END //

DELIMITER ;
