-- Products: the goods every document line names. Products are shared by all workplaces; their
-- suppliers are per workplace. Twenty category slots hold the category id the slot had when the
-- product was saved and the chosen item of that category.
DROP VIEW IF EXISTS View_Product_Product;
DROP VIEW IF EXISTS View_Product_ProductSupplier;

CREATE TABLE IF NOT EXISTS CRV_INV_Product (
  szProductId VARCHAR(25) NOT NULL PRIMARY KEY,
  szProductName VARCHAR(100) NOT NULL DEFAULT '',
  szDescription TEXT NULL,
  szTypeId VARCHAR(50) NOT NULL DEFAULT '',
  szUomClassId VARCHAR(25) NOT NULL,
  szUomId VARCHAR(50) NOT NULL,
  szUomIdSmallest VARCHAR(50) NOT NULL,
  decQtyMin DECIMAL(28,10) NOT NULL DEFAULT 0,
  isVATSubject TINYINT NOT NULL DEFAULT 1,
  szProductGroupId VARCHAR(25) NOT NULL,
  szCIPigId VARCHAR(25) NULL,
  szBarcodeId VARCHAR(50) NOT NULL DEFAULT '',
  szProductNotes TEXT NULL,
  isDiscontinue TINYINT NOT NULL DEFAULT 0,
  szCategoryId_1 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_1 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_2 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_2 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_3 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_3 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_4 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_4 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_5 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_5 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_6 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_6 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_7 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_7 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_8 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_8 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_9 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_9 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_10 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_10 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_11 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_11 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_12 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_12 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_13 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_13 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_14 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_14 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_15 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_15 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_16 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_16 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_17 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_17 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_18 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_18 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_19 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_19 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_20 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_20 VARCHAR(25) NOT NULL DEFAULT '',
  KEY IX_Product_Group (szProductGroupId, szProductId),
  KEY IX_Product_Name (szProductName),
  CONSTRAINT FK_Product_ProductGroup FOREIGN KEY (szProductGroupId) REFERENCES CRV_INV_ProductGroup (szProductGroupId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Product_ColorIndexPigment FOREIGN KEY (szCIPigId) REFERENCES CRV_INV_ColorIndexPigment (szCIPigId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Product_UomClass FOREIGN KEY (szUomClassId) REFERENCES CRV_GEN_UomClass (szUomClassId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Product_Uom FOREIGN KEY (szUomClassId, szUomId) REFERENCES CRV_GEN_Uom (szUomClassId, szUomId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Product_UomSmallest FOREIGN KEY (szUomClassId, szUomIdSmallest)
    REFERENCES CRV_GEN_Uom (szUomClassId, szUomId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The suppliers of a product in one workplace; they are part of their product and go with it.
CREATE TABLE IF NOT EXISTS CRV_INV_ProductSupplier (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szProductId VARCHAR(25) NOT NULL,
  szSupplierId VARCHAR(50) NOT NULL,
  intPriorityId INT NOT NULL DEFAULT 0,
  szDescription TEXT NULL,
  PRIMARY KEY (szWorkplaceId, szProductId, szSupplierId),
  KEY IX_ProductSupplier_Product (szProductId),
  KEY IX_ProductSupplier_Supplier (szWorkplaceId, szSupplierId),
  CONSTRAINT FK_ProductSupplier_Product FOREIGN KEY (szProductId) REFERENCES CRV_INV_Product (szProductId)
    ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_ProductSupplier_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_ProductSupplier_Supplier FOREIGN KEY (szWorkplaceId, szSupplierId)
    REFERENCES CRV_AP_Supplier (szWorkplaceId, szSupplierId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_Product_Product AS
  SELECT p.szProductId, p.szProductName, p.szDescription, p.szTypeId, p.szUomClassId,
         p.szUomId, u.szUomName, p.szUomIdSmallest, s.szUomName AS szUomNameSmallest,
         p.decQtyMin, p.isVATSubject, p.szProductGroupId, g.szProductGroupName,
         COALESCE(p.szCIPigId, '') AS szCIPigId, COALESCE(c.szName, '') AS szCIPigName,
         p.szBarcodeId, p.szProductNotes, p.isDiscontinue,
         p.szCategoryId_1, p.szCategoryItemId_1,
         p.szCategoryId_2, p.szCategoryItemId_2,
         p.szCategoryId_3, p.szCategoryItemId_3,
         p.szCategoryId_4, p.szCategoryItemId_4,
         p.szCategoryId_5, p.szCategoryItemId_5,
         p.szCategoryId_6, p.szCategoryItemId_6,
         p.szCategoryId_7, p.szCategoryItemId_7,
         p.szCategoryId_8, p.szCategoryItemId_8,
         p.szCategoryId_9, p.szCategoryItemId_9,
         p.szCategoryId_10, p.szCategoryItemId_10,
         p.szCategoryId_11, p.szCategoryItemId_11,
         p.szCategoryId_12, p.szCategoryItemId_12,
         p.szCategoryId_13, p.szCategoryItemId_13,
         p.szCategoryId_14, p.szCategoryItemId_14,
         p.szCategoryId_15, p.szCategoryItemId_15,
         p.szCategoryId_16, p.szCategoryItemId_16,
         p.szCategoryId_17, p.szCategoryItemId_17,
         p.szCategoryId_18, p.szCategoryItemId_18,
         p.szCategoryId_19, p.szCategoryItemId_19,
         p.szCategoryId_20, p.szCategoryItemId_20
  FROM CRV_INV_Product p
  LEFT JOIN CRV_INV_ProductGroup g ON g.szProductGroupId = p.szProductGroupId
  LEFT JOIN CRV_INV_ColorIndexPigment c ON c.szCIPigId = p.szCIPigId
  LEFT JOIN CRV_GEN_Uom u ON u.szUomClassId = p.szUomClassId AND u.szUomId = p.szUomId
  LEFT JOIN CRV_GEN_Uom s ON s.szUomClassId = p.szUomClassId AND s.szUomId = p.szUomIdSmallest;

CREATE VIEW View_Product_ProductSupplier AS
  SELECT ps.szWorkplaceId, ps.szProductId, ps.szSupplierId, sp.szSupplierName, ps.intPriorityId, ps.szDescription
  FROM CRV_INV_ProductSupplier ps
  JOIN CRV_AP_Supplier sp ON sp.szWorkplaceId = ps.szWorkplaceId AND sp.szSupplierId = ps.szSupplierId;

DROP PROCEDURE IF EXISTS Product_AddEntry;
DROP PROCEDURE IF EXISTS Product_UpdateEntry;
DROP PROCEDURE IF EXISTS Product_DeleteEntry;
DROP PROCEDURE IF EXISTS Product_AddEntryProductSupplier;
DROP PROCEDURE IF EXISTS Product_DeleteEntryProductSuppliers;
DROP FUNCTION IF EXISTS Product_IsEntryExist;
DROP FUNCTION IF EXISTS Product_IsProductCategoryItemExist;
DROP FUNCTION IF EXISTS Product_GetProductCurrencyId;
DROP FUNCTION IF EXISTS Product_GetProductName;

DELIMITER //

CREATE PROCEDURE Product_AddEntry(
  IN p_szProductId VARCHAR(25), IN p_szProductName VARCHAR(100), IN p_szDescription TEXT,
  IN p_szTypeId VARCHAR(50), IN p_szUomClassId VARCHAR(25), IN p_szUomId VARCHAR(50), IN p_szUomIdSmallest VARCHAR(50),
  IN p_decQtyMin DECIMAL(28,10), IN p_isVATSubject TINYINT, IN p_szProductGroupId VARCHAR(25), IN p_szCIPigId VARCHAR(25),
  IN p_szBarcodeId VARCHAR(50), IN p_szProductNotes TEXT, IN p_isDiscontinue TINYINT,
  IN p_szCategoryId_1 VARCHAR(25), IN p_szCategoryItemId_1 VARCHAR(25),
  IN p_szCategoryId_2 VARCHAR(25), IN p_szCategoryItemId_2 VARCHAR(25),
  IN p_szCategoryId_3 VARCHAR(25), IN p_szCategoryItemId_3 VARCHAR(25),
  IN p_szCategoryId_4 VARCHAR(25), IN p_szCategoryItemId_4 VARCHAR(25),
  IN p_szCategoryId_5 VARCHAR(25), IN p_szCategoryItemId_5 VARCHAR(25),
  IN p_szCategoryId_6 VARCHAR(25), IN p_szCategoryItemId_6 VARCHAR(25),
  IN p_szCategoryId_7 VARCHAR(25), IN p_szCategoryItemId_7 VARCHAR(25),
  IN p_szCategoryId_8 VARCHAR(25), IN p_szCategoryItemId_8 VARCHAR(25),
  IN p_szCategoryId_9 VARCHAR(25), IN p_szCategoryItemId_9 VARCHAR(25),
  IN p_szCategoryId_10 VARCHAR(25), IN p_szCategoryItemId_10 VARCHAR(25),
  IN p_szCategoryId_11 VARCHAR(25), IN p_szCategoryItemId_11 VARCHAR(25),
  IN p_szCategoryId_12 VARCHAR(25), IN p_szCategoryItemId_12 VARCHAR(25),
  IN p_szCategoryId_13 VARCHAR(25), IN p_szCategoryItemId_13 VARCHAR(25),
  IN p_szCategoryId_14 VARCHAR(25), IN p_szCategoryItemId_14 VARCHAR(25),
  IN p_szCategoryId_15 VARCHAR(25), IN p_szCategoryItemId_15 VARCHAR(25),
  IN p_szCategoryId_16 VARCHAR(25), IN p_szCategoryItemId_16 VARCHAR(25),
  IN p_szCategoryId_17 VARCHAR(25), IN p_szCategoryItemId_17 VARCHAR(25),
  IN p_szCategoryId_18 VARCHAR(25), IN p_szCategoryItemId_18 VARCHAR(25),
  IN p_szCategoryId_19 VARCHAR(25), IN p_szCategoryItemId_19 VARCHAR(25),
  IN p_szCategoryId_20 VARCHAR(25), IN p_szCategoryItemId_20 VARCHAR(25))
BEGIN
  IF TRIM(COALESCE(p_szProductId, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The product id must be filled.';
  END IF;
  INSERT INTO CRV_INV_Product (szProductId, szProductName, szDescription, szTypeId, szUomClassId, szUomId,
    szUomIdSmallest, decQtyMin, isVATSubject, szProductGroupId, szCIPigId, szBarcodeId, szProductNotes, isDiscontinue,
    szCategoryId_1, szCategoryItemId_1, szCategoryId_2, szCategoryItemId_2, szCategoryId_3, szCategoryItemId_3, szCategoryId_4, szCategoryItemId_4, szCategoryId_5, szCategoryItemId_5, szCategoryId_6, szCategoryItemId_6, szCategoryId_7, szCategoryItemId_7, szCategoryId_8, szCategoryItemId_8, szCategoryId_9, szCategoryItemId_9, szCategoryId_10, szCategoryItemId_10, szCategoryId_11, szCategoryItemId_11, szCategoryId_12, szCategoryItemId_12, szCategoryId_13, szCategoryItemId_13, szCategoryId_14, szCategoryItemId_14, szCategoryId_15, szCategoryItemId_15, szCategoryId_16, szCategoryItemId_16, szCategoryId_17, szCategoryItemId_17, szCategoryId_18, szCategoryItemId_18, szCategoryId_19, szCategoryItemId_19, szCategoryId_20, szCategoryItemId_20)
  VALUES (p_szProductId, COALESCE(p_szProductName, ''), p_szDescription, COALESCE(p_szTypeId, ''), p_szUomClassId,
          p_szUomId, p_szUomIdSmallest, COALESCE(p_decQtyMin, 0), COALESCE(p_isVATSubject, 0), p_szProductGroupId,
          NULLIF(p_szCIPigId, ''), COALESCE(p_szBarcodeId, ''), p_szProductNotes, COALESCE(p_isDiscontinue, 0),
          COALESCE(p_szCategoryId_1, ''), COALESCE(p_szCategoryItemId_1, ''),
          COALESCE(p_szCategoryId_2, ''), COALESCE(p_szCategoryItemId_2, ''),
          COALESCE(p_szCategoryId_3, ''), COALESCE(p_szCategoryItemId_3, ''),
          COALESCE(p_szCategoryId_4, ''), COALESCE(p_szCategoryItemId_4, ''),
          COALESCE(p_szCategoryId_5, ''), COALESCE(p_szCategoryItemId_5, ''),
          COALESCE(p_szCategoryId_6, ''), COALESCE(p_szCategoryItemId_6, ''),
          COALESCE(p_szCategoryId_7, ''), COALESCE(p_szCategoryItemId_7, ''),
          COALESCE(p_szCategoryId_8, ''), COALESCE(p_szCategoryItemId_8, ''),
          COALESCE(p_szCategoryId_9, ''), COALESCE(p_szCategoryItemId_9, ''),
          COALESCE(p_szCategoryId_10, ''), COALESCE(p_szCategoryItemId_10, ''),
          COALESCE(p_szCategoryId_11, ''), COALESCE(p_szCategoryItemId_11, ''),
          COALESCE(p_szCategoryId_12, ''), COALESCE(p_szCategoryItemId_12, ''),
          COALESCE(p_szCategoryId_13, ''), COALESCE(p_szCategoryItemId_13, ''),
          COALESCE(p_szCategoryId_14, ''), COALESCE(p_szCategoryItemId_14, ''),
          COALESCE(p_szCategoryId_15, ''), COALESCE(p_szCategoryItemId_15, ''),
          COALESCE(p_szCategoryId_16, ''), COALESCE(p_szCategoryItemId_16, ''),
          COALESCE(p_szCategoryId_17, ''), COALESCE(p_szCategoryItemId_17, ''),
          COALESCE(p_szCategoryId_18, ''), COALESCE(p_szCategoryItemId_18, ''),
          COALESCE(p_szCategoryId_19, ''), COALESCE(p_szCategoryItemId_19, ''),
          COALESCE(p_szCategoryId_20, ''), COALESCE(p_szCategoryItemId_20, ''));
END //

CREATE PROCEDURE Product_UpdateEntry(
  IN p_szProductId VARCHAR(25), IN p_szProductName VARCHAR(100), IN p_szDescription TEXT,
  IN p_szTypeId VARCHAR(50), IN p_szUomClassId VARCHAR(25), IN p_szUomId VARCHAR(50), IN p_szUomIdSmallest VARCHAR(50),
  IN p_decQtyMin DECIMAL(28,10), IN p_isVATSubject TINYINT, IN p_szProductGroupId VARCHAR(25), IN p_szCIPigId VARCHAR(25),
  IN p_szBarcodeId VARCHAR(50), IN p_szProductNotes TEXT, IN p_isDiscontinue TINYINT,
  IN p_szCategoryId_1 VARCHAR(25), IN p_szCategoryItemId_1 VARCHAR(25),
  IN p_szCategoryId_2 VARCHAR(25), IN p_szCategoryItemId_2 VARCHAR(25),
  IN p_szCategoryId_3 VARCHAR(25), IN p_szCategoryItemId_3 VARCHAR(25),
  IN p_szCategoryId_4 VARCHAR(25), IN p_szCategoryItemId_4 VARCHAR(25),
  IN p_szCategoryId_5 VARCHAR(25), IN p_szCategoryItemId_5 VARCHAR(25),
  IN p_szCategoryId_6 VARCHAR(25), IN p_szCategoryItemId_6 VARCHAR(25),
  IN p_szCategoryId_7 VARCHAR(25), IN p_szCategoryItemId_7 VARCHAR(25),
  IN p_szCategoryId_8 VARCHAR(25), IN p_szCategoryItemId_8 VARCHAR(25),
  IN p_szCategoryId_9 VARCHAR(25), IN p_szCategoryItemId_9 VARCHAR(25),
  IN p_szCategoryId_10 VARCHAR(25), IN p_szCategoryItemId_10 VARCHAR(25),
  IN p_szCategoryId_11 VARCHAR(25), IN p_szCategoryItemId_11 VARCHAR(25),
  IN p_szCategoryId_12 VARCHAR(25), IN p_szCategoryItemId_12 VARCHAR(25),
  IN p_szCategoryId_13 VARCHAR(25), IN p_szCategoryItemId_13 VARCHAR(25),
  IN p_szCategoryId_14 VARCHAR(25), IN p_szCategoryItemId_14 VARCHAR(25),
  IN p_szCategoryId_15 VARCHAR(25), IN p_szCategoryItemId_15 VARCHAR(25),
  IN p_szCategoryId_16 VARCHAR(25), IN p_szCategoryItemId_16 VARCHAR(25),
  IN p_szCategoryId_17 VARCHAR(25), IN p_szCategoryItemId_17 VARCHAR(25),
  IN p_szCategoryId_18 VARCHAR(25), IN p_szCategoryItemId_18 VARCHAR(25),
  IN p_szCategoryId_19 VARCHAR(25), IN p_szCategoryItemId_19 VARCHAR(25),
  IN p_szCategoryId_20 VARCHAR(25), IN p_szCategoryItemId_20 VARCHAR(25))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_INV_Product WHERE szProductId = p_szProductId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The product does not exist.';
  END IF;
  UPDATE CRV_INV_Product
     SET szProductName = COALESCE(p_szProductName, ''), szDescription = p_szDescription,
         szTypeId = COALESCE(p_szTypeId, ''), szUomClassId = p_szUomClassId, szUomId = p_szUomId,
         szUomIdSmallest = p_szUomIdSmallest, decQtyMin = COALESCE(p_decQtyMin, 0),
         isVATSubject = COALESCE(p_isVATSubject, 0), szProductGroupId = p_szProductGroupId,
         szCIPigId = NULLIF(p_szCIPigId, ''), szBarcodeId = COALESCE(p_szBarcodeId, ''),
         szProductNotes = p_szProductNotes, isDiscontinue = COALESCE(p_isDiscontinue, 0),
         szCategoryId_1 = COALESCE(p_szCategoryId_1, ''), szCategoryItemId_1 = COALESCE(p_szCategoryItemId_1, ''),
         szCategoryId_2 = COALESCE(p_szCategoryId_2, ''), szCategoryItemId_2 = COALESCE(p_szCategoryItemId_2, ''),
         szCategoryId_3 = COALESCE(p_szCategoryId_3, ''), szCategoryItemId_3 = COALESCE(p_szCategoryItemId_3, ''),
         szCategoryId_4 = COALESCE(p_szCategoryId_4, ''), szCategoryItemId_4 = COALESCE(p_szCategoryItemId_4, ''),
         szCategoryId_5 = COALESCE(p_szCategoryId_5, ''), szCategoryItemId_5 = COALESCE(p_szCategoryItemId_5, ''),
         szCategoryId_6 = COALESCE(p_szCategoryId_6, ''), szCategoryItemId_6 = COALESCE(p_szCategoryItemId_6, ''),
         szCategoryId_7 = COALESCE(p_szCategoryId_7, ''), szCategoryItemId_7 = COALESCE(p_szCategoryItemId_7, ''),
         szCategoryId_8 = COALESCE(p_szCategoryId_8, ''), szCategoryItemId_8 = COALESCE(p_szCategoryItemId_8, ''),
         szCategoryId_9 = COALESCE(p_szCategoryId_9, ''), szCategoryItemId_9 = COALESCE(p_szCategoryItemId_9, ''),
         szCategoryId_10 = COALESCE(p_szCategoryId_10, ''), szCategoryItemId_10 = COALESCE(p_szCategoryItemId_10, ''),
         szCategoryId_11 = COALESCE(p_szCategoryId_11, ''), szCategoryItemId_11 = COALESCE(p_szCategoryItemId_11, ''),
         szCategoryId_12 = COALESCE(p_szCategoryId_12, ''), szCategoryItemId_12 = COALESCE(p_szCategoryItemId_12, ''),
         szCategoryId_13 = COALESCE(p_szCategoryId_13, ''), szCategoryItemId_13 = COALESCE(p_szCategoryItemId_13, ''),
         szCategoryId_14 = COALESCE(p_szCategoryId_14, ''), szCategoryItemId_14 = COALESCE(p_szCategoryItemId_14, ''),
         szCategoryId_15 = COALESCE(p_szCategoryId_15, ''), szCategoryItemId_15 = COALESCE(p_szCategoryItemId_15, ''),
         szCategoryId_16 = COALESCE(p_szCategoryId_16, ''), szCategoryItemId_16 = COALESCE(p_szCategoryItemId_16, ''),
         szCategoryId_17 = COALESCE(p_szCategoryId_17, ''), szCategoryItemId_17 = COALESCE(p_szCategoryItemId_17, ''),
         szCategoryId_18 = COALESCE(p_szCategoryId_18, ''), szCategoryItemId_18 = COALESCE(p_szCategoryItemId_18, ''),
         szCategoryId_19 = COALESCE(p_szCategoryId_19, ''), szCategoryItemId_19 = COALESCE(p_szCategoryItemId_19, ''),
         szCategoryId_20 = COALESCE(p_szCategoryId_20, ''), szCategoryItemId_20 = COALESCE(p_szCategoryItemId_20, '')
   WHERE szProductId = p_szProductId;
END //

-- The product's suppliers of every workplace go with it; a lot or a stock row naming it refuses it.
CREATE PROCEDURE Product_DeleteEntry(IN p_szProductId VARCHAR(25))
BEGIN
  DELETE FROM CRV_INV_Product WHERE szProductId = p_szProductId;
END //

CREATE PROCEDURE Product_AddEntryProductSupplier(IN p_szProductId VARCHAR(25), IN p_szWorkplaceId VARCHAR(25),
  IN p_szSupplierId VARCHAR(50), IN p_intPriorityId INT, IN p_szDescription TEXT)
BEGIN
  INSERT INTO CRV_INV_ProductSupplier (szWorkplaceId, szProductId, szSupplierId, intPriorityId, szDescription)
  VALUES (p_szWorkplaceId, p_szProductId, p_szSupplierId, COALESCE(p_intPriorityId, 0), p_szDescription);
END //

-- Only the workplace's own suppliers: an update writes back the user's workplace's rows alone.
CREATE PROCEDURE Product_DeleteEntryProductSuppliers(IN p_szProductId VARCHAR(25), IN p_szWorkplaceId VARCHAR(25))
BEGIN
  DELETE FROM CRV_INV_ProductSupplier WHERE szProductId = p_szProductId AND szWorkplaceId = p_szWorkplaceId;
END //

CREATE FUNCTION Product_IsEntryExist(p_szProductId VARCHAR(25)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_INV_Product WHERE szProductId = p_szProductId);
END //

CREATE FUNCTION Product_IsProductCategoryItemExist(p_szProductId VARCHAR(25), p_szCategoryItemId VARCHAR(25))
  RETURNS INT
  READS SQL DATA
BEGIN
  IF COALESCE(p_szCategoryItemId, '') = '' THEN
    RETURN 0;
  END IF;
  RETURN EXISTS (SELECT 1 FROM CRV_INV_Product WHERE szProductId = p_szProductId
                    AND (szCategoryItemId_1 = p_szCategoryItemId OR szCategoryItemId_2 = p_szCategoryItemId OR szCategoryItemId_3 = p_szCategoryItemId OR szCategoryItemId_4 = p_szCategoryItemId OR szCategoryItemId_5 = p_szCategoryItemId OR szCategoryItemId_6 = p_szCategoryItemId OR szCategoryItemId_7 = p_szCategoryItemId OR szCategoryItemId_8 = p_szCategoryItemId OR szCategoryItemId_9 = p_szCategoryItemId OR szCategoryItemId_10 = p_szCategoryItemId OR szCategoryItemId_11 = p_szCategoryItemId OR szCategoryItemId_12 = p_szCategoryItemId OR szCategoryItemId_13 = p_szCategoryItemId OR szCategoryItemId_14 = p_szCategoryItemId OR szCategoryItemId_15 = p_szCategoryItemId OR szCategoryItemId_16 = p_szCategoryItemId OR szCategoryItemId_17 = p_szCategoryItemId OR szCategoryItemId_18 = p_szCategoryItemId OR szCategoryItemId_19 = p_szCategoryItemId OR szCategoryItemId_20 = p_szCategoryItemId));
END //

-- The currency of the product's first supplier in the workplace (lowest priority number), else the
-- workplace's base currency.
CREATE FUNCTION Product_GetProductCurrencyId(p_szWorkplaceId VARCHAR(25), p_szProductId VARCHAR(25))
  RETURNS VARCHAR(25)
  READS SQL DATA
BEGIN
  DECLARE v_szCurrencyId VARCHAR(25) DEFAULT NULL;
  SELECT Supplier_GetSupplierCurrency(szWorkplaceId, szSupplierId) INTO v_szCurrencyId
    FROM CRV_INV_ProductSupplier
   WHERE szWorkplaceId = p_szWorkplaceId AND szProductId = p_szProductId
   ORDER BY intPriorityId ASC, szSupplierId ASC
   LIMIT 1;
  IF COALESCE(v_szCurrencyId, '') = '' THEN
    SET v_szCurrencyId = Configuration_GetConfig('TCurrency', p_szWorkplaceId, 'Base currency id');
  END IF;
  RETURN COALESCE(v_szCurrencyId, '');
END //

CREATE FUNCTION Product_GetProductName(p_szProductId VARCHAR(25)) RETURNS VARCHAR(100)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szProductName FROM CRV_INV_Product WHERE szProductId = p_szProductId), '');
END //

DELIMITER ;
