-- Goods receipts of a workplace: goods from a supplier into a warehouse (or, for a return, back to
-- the supplier), with or without a purchase order, and their lines. Each line names the stock row
-- it wrote (intStockReferenceId) and, on a return, the incoming row the goods leave (intStockId).
-- Empty optional references are stored as NULL, so that the foreign keys check only what is named.
DROP VIEW IF EXISTS View_ReceiptGood_ReceiptGood;
DROP VIEW IF EXISTS View_ReceiptGood_ReceiptGoodItem;

CREATE TABLE IF NOT EXISTS CRV_INV_ReceiptGood (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szReceiptId VARCHAR(50) NOT NULL,
  isReturn TINYINT(1) NOT NULL DEFAULT 0,
  isSample TINYINT(1) NOT NULL DEFAULT 0,
  szPOId VARCHAR(50) NULL,
  szReferenceId VARCHAR(50) NOT NULL DEFAULT '',
  dtmDate DATE NOT NULL,
  szEmployeeId VARCHAR(25) NOT NULL,
  szSupplierId VARCHAR(50) NOT NULL,
  szCourierName VARCHAR(100) NOT NULL DEFAULT '',
  szWarehouseId VARCHAR(25) NOT NULL,
  szShippingMethodId VARCHAR(25) NULL,
  szUomTypeId VARCHAR(25) NOT NULL DEFAULT '',
  PRIMARY KEY (szWorkplaceId, szReceiptId),
  KEY IX_ReceiptGood_Date (szWorkplaceId, dtmDate),
  KEY IX_ReceiptGood_PO (szWorkplaceId, szPOId),
  CONSTRAINT FK_ReceiptGood_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_ReceiptGood_Warehouse FOREIGN KEY (szWorkplaceId, szWarehouseId)
    REFERENCES CRV_INV_Warehouse (szWorkplaceId, szWarehouseId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_ReceiptGood_Supplier FOREIGN KEY (szWorkplaceId, szSupplierId)
    REFERENCES CRV_AP_Supplier (szWorkplaceId, szSupplierId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_ReceiptGood_Employee FOREIGN KEY (szEmployeeId) REFERENCES CRV_EMPL_Employee (szEmployeeId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_ReceiptGood_ShippingMethod FOREIGN KEY (szWorkplaceId, szShippingMethodId)
    REFERENCES CRV_GEN_ShippingMethod (szWorkplaceId, szShippingMethodId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The lines are part of their receipt; every save writes them again under new ids. intStockId 0 is
-- a line without a parent row; the view shows it as empty, as the client holds it.
CREATE TABLE IF NOT EXISTS CRV_INV_ReceiptGoodItem (
  intOrderId BIGINT NOT NULL AUTO_INCREMENT,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szReceiptId VARCHAR(50) NOT NULL,
  szProductId VARCHAR(25) NOT NULL,
  szLotId VARCHAR(50) NOT NULL DEFAULT '',
  decQty DECIMAL(28,10) NOT NULL DEFAULT 0,
  szUomClassId VARCHAR(25) NOT NULL,
  szUomId VARCHAR(50) NOT NULL,
  intPOItemReferenceId BIGINT NOT NULL DEFAULT 0,
  intStockId BIGINT NOT NULL DEFAULT 0,
  intStockReferenceId BIGINT NULL,
  szSampleKindId VARCHAR(20) NULL,
  PRIMARY KEY (intOrderId),
  KEY IX_ReceiptGoodItem_Receipt (szWorkplaceId, szReceiptId),
  KEY IX_ReceiptGoodItem_Product (szProductId),
  KEY IX_ReceiptGoodItem_Stock (intStockReferenceId),
  CONSTRAINT FK_ReceiptGoodItem_Receipt FOREIGN KEY (szWorkplaceId, szReceiptId)
    REFERENCES CRV_INV_ReceiptGood (szWorkplaceId, szReceiptId) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_ReceiptGoodItem_Product FOREIGN KEY (szProductId) REFERENCES CRV_INV_Product (szProductId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_ReceiptGoodItem_Uom FOREIGN KEY (szUomClassId, szUomId) REFERENCES CRV_GEN_Uom (szUomClassId, szUomId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_ReceiptGoodItem_SampleKind FOREIGN KEY (szSampleKindId)
    REFERENCES CRV_INV_StockSampleKind (szSampleKindId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP PROCEDURE IF EXISTS ReceiptGood_AddEntry;
DROP PROCEDURE IF EXISTS ReceiptGood_AddEntryItem;
DROP PROCEDURE IF EXISTS ReceiptGood_UpdateEntry;
DROP PROCEDURE IF EXISTS ReceiptGood_UpdateStockReferenceId;
DROP PROCEDURE IF EXISTS ReceiptGood_AddEntryItemWithStock;
DROP PROCEDURE IF EXISTS ReceiptGood_DeleteEntry;
DROP PROCEDURE IF EXISTS ReceiptGood_DeleteEntriesItem;
DROP FUNCTION IF EXISTS ReceiptGood_IsEntryExist;
DROP FUNCTION IF EXISTS ReceiptGood_GetLastItemId;
DROP FUNCTION IF EXISTS ReceiptGood_GetItemQty;
DROP FUNCTION IF EXISTS ReceiptGood_GetItemStockId;

DELIMITER //

CREATE PROCEDURE ReceiptGood_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szReceiptId VARCHAR(50),
  IN p_isReturn TINYINT, IN p_szPOId VARCHAR(50), IN p_szReferenceId VARCHAR(50), IN p_dtmDate DATE,
  IN p_szEmployeeId VARCHAR(25), IN p_szSupplierId VARCHAR(50), IN p_szCourierName VARCHAR(100),
  IN p_szWarehouseId VARCHAR(25), IN p_szShippingMethodId VARCHAR(25), IN p_isSample TINYINT,
  IN p_szUomTypeId VARCHAR(25))
BEGIN
  INSERT INTO CRV_INV_ReceiptGood (szWorkplaceId, szReceiptId, isReturn, isSample, szPOId, szReferenceId, dtmDate,
    szEmployeeId, szSupplierId, szCourierName, szWarehouseId, szShippingMethodId, szUomTypeId)
  VALUES (p_szWorkplaceId, p_szReceiptId, COALESCE(p_isReturn, 0) <> 0, COALESCE(p_isSample, 0) <> 0,
    NULLIF(p_szPOId, ''), COALESCE(p_szReferenceId, ''), p_dtmDate, p_szEmployeeId, p_szSupplierId,
    COALESCE(p_szCourierName, ''), p_szWarehouseId, NULLIF(p_szShippingMethodId, ''), COALESCE(p_szUomTypeId, ''));
END //

-- The return flag is not an argument: a receipt stays a return or not as it was added.
CREATE PROCEDURE ReceiptGood_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szReceiptId VARCHAR(50),
  IN p_szPOId VARCHAR(50), IN p_szReferenceId VARCHAR(50), IN p_dtmDate DATE, IN p_szEmployeeId VARCHAR(25),
  IN p_szSupplierId VARCHAR(50), IN p_szCourierName VARCHAR(100), IN p_szWarehouseId VARCHAR(25),
  IN p_szShippingMethodId VARCHAR(25), IN p_isSample TINYINT, IN p_szUomTypeId VARCHAR(25))
BEGIN
  UPDATE CRV_INV_ReceiptGood SET szPOId = NULLIF(p_szPOId, ''), szReferenceId = COALESCE(p_szReferenceId, ''),
    dtmDate = p_dtmDate, szEmployeeId = p_szEmployeeId, szSupplierId = p_szSupplierId,
    szCourierName = COALESCE(p_szCourierName, ''), szWarehouseId = p_szWarehouseId,
    szShippingMethodId = NULLIF(p_szShippingMethodId, ''), isSample = COALESCE(p_isSample, 0) <> 0,
    szUomTypeId = COALESCE(p_szUomTypeId, '')
  WHERE szWorkplaceId = p_szWorkplaceId AND szReceiptId = p_szReceiptId;
END //

-- The header and, with it, its lines; the stock rows are the client's to remove in the same unit.
CREATE PROCEDURE ReceiptGood_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szReceiptId VARCHAR(50))
BEGIN
  DELETE FROM CRV_INV_ReceiptGood WHERE szWorkplaceId = p_szWorkplaceId AND szReceiptId = p_szReceiptId;
END //

CREATE PROCEDURE ReceiptGood_DeleteEntriesItem(IN p_szWorkplaceId VARCHAR(25), IN p_szReceiptId VARCHAR(50))
BEGIN
  DELETE FROM CRV_INV_ReceiptGoodItem WHERE szWorkplaceId = p_szWorkplaceId AND szReceiptId = p_szReceiptId;
END //

-- Adds a line; ReceiptGood_GetLastItemId gives its id to this connection only.
CREATE PROCEDURE ReceiptGood_AddEntryItem(IN p_szWorkplaceId VARCHAR(25), IN p_szReceiptId VARCHAR(50),
  IN p_szProductId VARCHAR(25), IN p_szLotId VARCHAR(50), IN p_decQty DECIMAL(28,10), IN p_szUomClassId VARCHAR(25),
  IN p_szUomId VARCHAR(50), IN p_intPOItemReferenceId BIGINT, IN p_intStockId BIGINT,
  IN p_szSampleKindId VARCHAR(20))
BEGIN
  INSERT INTO CRV_INV_ReceiptGoodItem (szWorkplaceId, szReceiptId, szProductId, szLotId, decQty, szUomClassId,
    szUomId, intPOItemReferenceId, intStockId, szSampleKindId)
  VALUES (p_szWorkplaceId, p_szReceiptId, p_szProductId, COALESCE(p_szLotId, ''), COALESCE(p_decQty, 0),
    p_szUomClassId, p_szUomId, COALESCE(p_intPOItemReferenceId, 0), COALESCE(p_intStockId, 0),
    NULLIF(p_szSampleKindId, ''));
  SET @ReceiptGood_LastItemId = LAST_INSERT_ID();
END //

CREATE PROCEDURE ReceiptGood_UpdateStockReferenceId(IN p_intOrderId BIGINT, IN p_intStockReferenceId BIGINT)
BEGIN
  UPDATE CRV_INV_ReceiptGoodItem SET intStockReferenceId = NULLIF(p_intStockReferenceId, 0)
  WHERE intOrderId = p_intOrderId;
END //

-- A line and its stock row in one: the line as ReceiptGood_AddEntryItem adds it, the row as
-- Stock_AddEntry writes it (its arguments as the ledger's client gives them), and the line named
-- the row's reference. One statement a line; the ids are read back once for the whole receipt.
CREATE PROCEDURE ReceiptGood_AddEntryItemWithStock(IN p_szWorkplaceId VARCHAR(25), IN p_szReceiptId VARCHAR(50),
  IN p_szProductId VARCHAR(25), IN p_szLotId VARCHAR(50), IN p_decQty DECIMAL(28,10), IN p_szUomClassId VARCHAR(25),
  IN p_szUomId VARCHAR(50), IN p_intPOItemReferenceId BIGINT, IN p_intStockId BIGINT,
  IN p_szSampleKindId VARCHAR(20),
  IN s_intParentStockId BIGINT, IN s_intStockId BIGINT, IN s_szWorkplaceId VARCHAR(25), IN s_szWarehouseId VARCHAR(25),
  IN s_szProductId VARCHAR(25), IN s_szLotId VARCHAR(50), IN s_szStockTypeId VARCHAR(20), IN s_isSample TINYINT,
  IN s_szSampleKindId VARCHAR(20), IN s_dtmDate DATETIME, IN s_decQtyIn DECIMAL(28,10), IN s_decQtyOut DECIMAL(28,10),
  IN s_szUomClassId VARCHAR(25), IN s_szUomId VARCHAR(50), IN s_isAdjustment TINYINT)
BEGIN
  CALL ReceiptGood_AddEntryItem(p_szWorkplaceId, p_szReceiptId, p_szProductId, p_szLotId, p_decQty, p_szUomClassId,
    p_szUomId, p_intPOItemReferenceId, p_intStockId, p_szSampleKindId);
  CALL Stock_AddEntry(s_intParentStockId, s_intStockId, s_szWorkplaceId, s_szWarehouseId, s_szProductId, s_szLotId,
    s_szStockTypeId, s_isSample, s_szSampleKindId, s_dtmDate, s_decQtyIn, s_decQtyOut, s_szUomClassId, s_szUomId,
    s_isAdjustment);
  CALL ReceiptGood_UpdateStockReferenceId(@ReceiptGood_LastItemId, @Stock_LastId);
END //

CREATE FUNCTION ReceiptGood_IsEntryExist(p_szWorkplaceId VARCHAR(25), p_szReceiptId VARCHAR(50)) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_INV_ReceiptGood WHERE szWorkplaceId = p_szWorkplaceId AND szReceiptId = p_szReceiptId);
END //

-- The id of the line this connection added last; never the table's highest id, which another
-- client's line may have passed.
CREATE FUNCTION ReceiptGood_GetLastItemId() RETURNS BIGINT
  NOT DETERMINISTIC
  NO SQL
BEGIN
  RETURN COALESCE(@ReceiptGood_LastItemId, 0);
END //

-- The stored quantity of a line in the given unit (of the line's unit class); 0 for no line.
CREATE FUNCTION ReceiptGood_GetItemQty(p_intOrderId BIGINT, p_szUomId VARCHAR(50)) RETURNS DECIMAL(38,10)
  READS SQL DATA
BEGIN
  DECLARE v_decQty DECIMAL(38,10);
  DECLARE v_szUomClassId VARCHAR(25);
  DECLARE v_szUomId VARCHAR(50);
  DECLARE v_szSmallest VARCHAR(50);
  SELECT i.decQty, i.szUomClassId, i.szUomId, p.szUomIdSmallest INTO v_decQty, v_szUomClassId, v_szUomId, v_szSmallest
    FROM CRV_INV_ReceiptGoodItem i JOIN CRV_INV_Product p ON p.szProductId = i.szProductId
   WHERE i.intOrderId = p_intOrderId;
  IF v_decQty IS NULL THEN
    RETURN 0;
  END IF;
  IF v_szUomId = p_szUomId THEN
    RETURN v_decQty;
  END IF;
  RETURN v_decQty * Stock_UnitFactor(v_szUomClassId, v_szUomId, v_szSmallest)
       / Stock_UnitFactor(v_szUomClassId, p_szUomId, v_szSmallest);
END //

CREATE FUNCTION ReceiptGood_GetItemStockId(p_intOrderId BIGINT) RETURNS BIGINT
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT intStockId FROM CRV_INV_ReceiptGoodItem WHERE intOrderId = p_intOrderId), 0);
END //

DELIMITER ;

CREATE VIEW View_ReceiptGood_ReceiptGood AS
  SELECT r.szWorkplaceId, COALESCE(w.szWpName, '') AS szWorkplaceName, r.szReceiptId, r.isReturn, r.isSample,
         COALESCE(r.szPOId, '') AS szPOId, r.szReferenceId, r.dtmDate, r.szEmployeeId,
         COALESCE(e.szEmployeeName, '') AS szEmployeeName, r.szSupplierId,
         COALESCE(s.szSupplierName, '') AS szSupplierName, r.szCourierName, r.szWarehouseId,
         COALESCE(h.szWarehouseName, '') AS szWarehouseName, COALESCE(r.szShippingMethodId, '') AS szShippingMethodId,
         r.szUomTypeId
  FROM CRV_INV_ReceiptGood r
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = r.szWorkplaceId
  LEFT JOIN CRV_EMPL_Employee e ON e.szEmployeeId = r.szEmployeeId
  LEFT JOIN CRV_AP_Supplier s ON s.szWorkplaceId = r.szWorkplaceId AND s.szSupplierId = r.szSupplierId
  LEFT JOIN CRV_INV_Warehouse h ON h.szWorkplaceId = r.szWorkplaceId AND h.szWarehouseId = r.szWarehouseId;

CREATE VIEW View_ReceiptGood_ReceiptGoodItem AS
  SELECT i.intOrderId, i.szWorkplaceId, i.szReceiptId, i.szProductId, i.szLotId,
         COALESCE(p.szProductName, '') AS szProductName, i.decQty, i.szUomClassId, i.szUomId, i.intPOItemReferenceId,
         COALESCE(CAST(i.intStockReferenceId AS CHAR CHARACTER SET utf8mb4) COLLATE utf8mb4_unicode_ci, '') AS intStockReferenceId,
         COALESCE(CAST(NULLIF(i.intStockId, 0) AS CHAR CHARACTER SET utf8mb4) COLLATE utf8mb4_unicode_ci, '') AS intStockId,
         COALESCE(i.szSampleKindId, '') AS szSampleKindId
  FROM CRV_INV_ReceiptGoodItem i
  LEFT JOIN CRV_INV_Product p ON p.szProductId = i.szProductId
  ORDER BY i.intOrderId;
