-- Stock counts of a warehouse: the header (date, employee, status, unit type) and its lines, each a
-- counted incoming stock row (with what the ledger held and what was counted) or newly found stock
-- (with its price). The write-off stores on each line the adjustment row and the journal it wrote.
-- The status holds one of the three stock opname status settings' values. No key names a stock row:
-- the ledger's rows come and go with write-offs and rewrites; an empty row id is stored as NULL.
DROP VIEW IF EXISTS View_StockOpname_StockOpname;
DROP VIEW IF EXISTS View_StockOpname_StockOpnameItem;
DROP VIEW IF EXISTS View_StockOpname_CountableStock;

CREATE TABLE IF NOT EXISTS CRV_INV_StockOpname (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szSOpId VARCHAR(50) NOT NULL,
  dtmDate DATETIME NOT NULL,
  szWarehouseId VARCHAR(25) NOT NULL,
  szEmployeeId VARCHAR(25) NOT NULL,
  szStatusId VARCHAR(50) NOT NULL DEFAULT '',
  szUomTypeId VARCHAR(25) NOT NULL DEFAULT '',
  PRIMARY KEY (szWorkplaceId, szSOpId),
  KEY IX_StockOpname_Date (szWorkplaceId, dtmDate),
  CONSTRAINT FK_StockOpname_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_StockOpname_Warehouse FOREIGN KEY (szWorkplaceId, szWarehouseId)
    REFERENCES CRV_INV_Warehouse (szWorkplaceId, szWarehouseId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_StockOpname_Employee FOREIGN KEY (szEmployeeId) REFERENCES CRV_EMPL_Employee (szEmployeeId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The line id numbers the lines in the order they were stored.
CREATE TABLE IF NOT EXISTS CRV_INV_StockOpnameItem (
  intOrderId BIGINT NOT NULL AUTO_INCREMENT,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szSOpId VARCHAR(50) NOT NULL,
  szProductId VARCHAR(25) NOT NULL,
  szLotId VARCHAR(50) NOT NULL DEFAULT '',
  szStockTypeId VARCHAR(20) NOT NULL,
  isSample TINYINT(1) NOT NULL DEFAULT 0,
  decQtyCurrent DECIMAL(28,10) NOT NULL DEFAULT 0,
  decQty DECIMAL(28,10) NOT NULL DEFAULT 0,
  szUomClassId VARCHAR(25) NOT NULL,
  szUomId VARCHAR(50) NOT NULL,
  intStockId BIGINT NULL,
  decStockPrice DECIMAL(19,4) NOT NULL DEFAULT 0,
  szCurrencyId VARCHAR(25) NULL,
  decMultiplier DECIMAL(28,10) NOT NULL DEFAULT 0,
  intStockParentId BIGINT NULL,
  intStockReferenceId BIGINT NULL,
  szJournalReferenceId VARCHAR(150) NOT NULL DEFAULT '',
  PRIMARY KEY (intOrderId),
  KEY IX_StockOpnameItem_Document (szWorkplaceId, szSOpId),
  CONSTRAINT FK_StockOpnameItem_Document FOREIGN KEY (szWorkplaceId, szSOpId)
    REFERENCES CRV_INV_StockOpname (szWorkplaceId, szSOpId) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_StockOpnameItem_Product FOREIGN KEY (szProductId) REFERENCES CRV_INV_Product (szProductId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_StockOpnameItem_StockType FOREIGN KEY (szStockTypeId) REFERENCES CRV_INV_StockType (szStockTypeId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_StockOpnameItem_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_StockOpnameItem_Uom FOREIGN KEY (szUomClassId, szUomId) REFERENCES CRV_GEN_Uom (szUomClassId, szUomId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP PROCEDURE IF EXISTS StockOpname_AddEntry;
DROP PROCEDURE IF EXISTS StockOpname_UpdateEntry;
DROP PROCEDURE IF EXISTS StockOpname_DeleteEntry;
DROP PROCEDURE IF EXISTS StockOpname_DeleteEntryItems;
DROP PROCEDURE IF EXISTS StockOpname_AddEntryItem;
DROP PROCEDURE IF EXISTS StockOpname_ChangeDocumentStatus;
DROP PROCEDURE IF EXISTS StockOpname_UpdateStockReferenceId;
DROP PROCEDURE IF EXISTS StockOpname_UpdateJournalReferenceId;

DELIMITER //

CREATE PROCEDURE StockOpname_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szSOpId VARCHAR(50),
  IN p_dtmDate DATETIME, IN p_szWarehouseId VARCHAR(25), IN p_szEmployeeId VARCHAR(25), IN p_szStatusId VARCHAR(50),
  IN p_szUomTypeId VARCHAR(25))
BEGIN
  INSERT INTO CRV_INV_StockOpname (szWorkplaceId, szSOpId, dtmDate, szWarehouseId, szEmployeeId, szStatusId,
    szUomTypeId)
  VALUES (p_szWorkplaceId, p_szSOpId, p_dtmDate, p_szWarehouseId, p_szEmployeeId, COALESCE(p_szStatusId, ''),
    COALESCE(p_szUomTypeId, ''));
END //

CREATE PROCEDURE StockOpname_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szSOpId VARCHAR(50),
  IN p_dtmDate DATETIME, IN p_szWarehouseId VARCHAR(25), IN p_szEmployeeId VARCHAR(25), IN p_szStatusId VARCHAR(50),
  IN p_szUomTypeId VARCHAR(25))
BEGIN
  UPDATE CRV_INV_StockOpname SET dtmDate = p_dtmDate, szWarehouseId = p_szWarehouseId, szEmployeeId = p_szEmployeeId,
    szStatusId = COALESCE(p_szStatusId, ''), szUomTypeId = COALESCE(p_szUomTypeId, '')
  WHERE szWorkplaceId = p_szWorkplaceId AND szSOpId = p_szSOpId;
END //

-- The lines go with the document.
CREATE PROCEDURE StockOpname_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szSOpId VARCHAR(50))
BEGIN
  DELETE FROM CRV_INV_StockOpname WHERE szWorkplaceId = p_szWorkplaceId AND szSOpId = p_szSOpId;
END //

CREATE PROCEDURE StockOpname_DeleteEntryItems(IN p_szWorkplaceId VARCHAR(25), IN p_szSOpId VARCHAR(50))
BEGIN
  DELETE FROM CRV_INV_StockOpnameItem WHERE szWorkplaceId = p_szWorkplaceId AND szSOpId = p_szSOpId;
END //

-- Row ids 0 are stored as none; an empty currency too.
CREATE PROCEDURE StockOpname_AddEntryItem(IN p_szWorkplaceId VARCHAR(25), IN p_szSOpId VARCHAR(50),
  IN p_szProductId VARCHAR(25), IN p_szLotId VARCHAR(50), IN p_szStockTypeId VARCHAR(20), IN p_isSample TINYINT,
  IN p_decQtyCurrent DECIMAL(28,10), IN p_decQty DECIMAL(28,10), IN p_szUomClassId VARCHAR(25),
  IN p_szUomId VARCHAR(50), IN p_intStockId BIGINT, IN p_decStockPrice DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25),
  IN p_decMultiplier DECIMAL(28,10), IN p_intStockParentId BIGINT, IN p_intStockReferenceId BIGINT)
BEGIN
  INSERT INTO CRV_INV_StockOpnameItem (szWorkplaceId, szSOpId, szProductId, szLotId, szStockTypeId, isSample,
    decQtyCurrent, decQty, szUomClassId, szUomId, intStockId, decStockPrice, szCurrencyId, decMultiplier,
    intStockParentId, intStockReferenceId)
  VALUES (p_szWorkplaceId, p_szSOpId, p_szProductId, COALESCE(p_szLotId, ''), p_szStockTypeId,
    COALESCE(p_isSample, 0) <> 0, COALESCE(p_decQtyCurrent, 0), COALESCE(p_decQty, 0), p_szUomClassId, p_szUomId,
    NULLIF(p_intStockId, 0), COALESCE(p_decStockPrice, 0), NULLIF(p_szCurrencyId, ''), COALESCE(p_decMultiplier, 0),
    NULLIF(p_intStockParentId, 0), NULLIF(p_intStockReferenceId, 0));
END //

CREATE PROCEDURE StockOpname_ChangeDocumentStatus(IN p_szWorkplaceId VARCHAR(25), IN p_szSOpId VARCHAR(50),
  IN p_szStatusId VARCHAR(50))
BEGIN
  UPDATE CRV_INV_StockOpname SET szStatusId = COALESCE(p_szStatusId, '')
  WHERE szWorkplaceId = p_szWorkplaceId AND szSOpId = p_szSOpId;
END //

-- Row 0 clears the reference.
CREATE PROCEDURE StockOpname_UpdateStockReferenceId(IN p_intOrderId BIGINT, IN p_intStockReferenceId BIGINT)
BEGIN
  UPDATE CRV_INV_StockOpnameItem SET intStockReferenceId = NULLIF(p_intStockReferenceId, 0)
  WHERE intOrderId = p_intOrderId;
END //

CREATE PROCEDURE StockOpname_UpdateJournalReferenceId(IN p_intOrderId BIGINT, IN p_szJournalReferenceId VARCHAR(150))
BEGIN
  UPDATE CRV_INV_StockOpnameItem SET szJournalReferenceId = COALESCE(p_szJournalReferenceId, '')
  WHERE intOrderId = p_intOrderId;
END //

DELIMITER ;

CREATE VIEW View_StockOpname_StockOpname AS
  SELECT o.szWorkplaceId, w.szWpName AS szWorkplaceName, o.szSOpId, o.szWarehouseId, h.szWarehouseName,
         o.szEmployeeId, e.szEmployeeName, o.dtmDate, o.szStatusId, o.szUomTypeId
  FROM CRV_INV_StockOpname o
  JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = o.szWorkplaceId
  JOIN CRV_INV_Warehouse h ON h.szWorkplaceId = o.szWorkplaceId AND h.szWarehouseId = o.szWarehouseId
  JOIN CRV_EMPL_Employee e ON e.szEmployeeId = o.szEmployeeId;

CREATE VIEW View_StockOpname_StockOpnameItem AS
  SELECT i.intOrderId, i.szWorkplaceId, i.szSOpId, i.szProductId, p.szProductName, i.szLotId, i.szStockTypeId,
         i.isSample, i.decQtyCurrent, i.decQty, i.szUomClassId, i.szUomId, i.intStockId, i.decStockPrice,
         COALESCE(i.szCurrencyId, '') AS szCurrencyId, i.decMultiplier, i.intStockParentId, i.intStockReferenceId,
         i.szJournalReferenceId
  FROM CRV_INV_StockOpnameItem i
  JOIN CRV_INV_Product p ON p.szProductId = i.szProductId;

-- The rows a count offers: incoming rows with what each holds now, in its own unit.
CREATE VIEW View_StockOpname_CountableStock AS
  SELECT s.intStockId, s.szWorkplaceId, s.szWarehouseId, s.szProductId, p.szProductName, s.szLotId, s.szStockTypeId,
         Stock_GetStockCurrentStock(s.intStockId, s.szUomId) AS decQtyCurrent, s.szUomId
  FROM CRV_INV_Stock s
  JOIN CRV_INV_Product p ON p.szProductId = s.szProductId
  WHERE s.decQtyOut = 0;
