-- Purchase orders of a workplace: the header (dates, supplier, employee, parties, currency and rate,
-- tax rate, terms, shipping details, discount, tax base) and its lines. Numbers come from the
-- workplace's numbering scheme (ordinary and return orders each their own). Empty optional
-- references are stored as NULL, so that the foreign keys check only what is named.
DROP VIEW IF EXISTS View_PurchaseOrder_PurchaseOrder;
DROP VIEW IF EXISTS View_PurchaseOrder_PurchaseOrderItem;

CREATE TABLE IF NOT EXISTS CRV_AP_PurchaseOrder (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szPOId VARCHAR(50) NOT NULL,
  szStatusId VARCHAR(20) NOT NULL,
  isImport TINYINT(1) NOT NULL DEFAULT 0,
  isReturn TINYINT(1) NOT NULL DEFAULT 0,
  szOrderRequestId VARCHAR(50) NOT NULL DEFAULT '',
  dtmDate DATE NOT NULL,
  dtmDeliveryDate DATE NULL,
  szEmployeeId VARCHAR(25) NOT NULL,
  szSupplierId VARCHAR(50) NOT NULL,
  szDeliverTo VARCHAR(100) NOT NULL DEFAULT '',
  szDeliveryAddress TEXT NULL,
  szNotifyParty VARCHAR(100) NOT NULL DEFAULT '',
  szNotifyPartyAddress TEXT NULL,
  szCurrencyId VARCHAR(25) NOT NULL,
  decExchangeRate DECIMAL(28,10) NOT NULL DEFAULT 0,
  decTaxRate DECIMAL(28,10) NOT NULL DEFAULT 0,
  szSalesTermId VARCHAR(50) NOT NULL DEFAULT '',
  szPaymentTermId VARCHAR(50) NULL,
  szShippingMethodId VARCHAR(25) NULL,
  szConditionId VARCHAR(50) NOT NULL DEFAULT '',
  intFreeDemurrage INT NOT NULL DEFAULT 0,
  szPortId VARCHAR(50) NOT NULL DEFAULT '',
  szShippingMarks TEXT NULL,
  szRemarks TEXT NULL,
  decDiscount DECIMAL(19,4) NOT NULL DEFAULT 0,
  decTaxBase DECIMAL(19,4) NOT NULL DEFAULT 0,
  szUomTypeId VARCHAR(25) NOT NULL DEFAULT '',
  PRIMARY KEY (szWorkplaceId, szPOId),
  KEY IX_PurchaseOrder_Date (szWorkplaceId, dtmDate),
  KEY IX_PurchaseOrder_PO (szPOId),
  CONSTRAINT FK_PurchaseOrder_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_PurchaseOrder_Status FOREIGN KEY (szStatusId) REFERENCES CRV_GEN_DocumentStatus (szStatusId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_PurchaseOrder_Employee FOREIGN KEY (szEmployeeId) REFERENCES CRV_EMPL_Employee (szEmployeeId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_PurchaseOrder_Supplier FOREIGN KEY (szWorkplaceId, szSupplierId)
    REFERENCES CRV_AP_Supplier (szWorkplaceId, szSupplierId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_PurchaseOrder_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_PurchaseOrder_PaymentTerm FOREIGN KEY (szWorkplaceId, szPaymentTermId)
    REFERENCES CRV_GEN_PaymentTerm (szWorkplaceId, szPaymentTermId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_PurchaseOrder_ShippingMethod FOREIGN KEY (szWorkplaceId, szShippingMethodId)
    REFERENCES CRV_GEN_ShippingMethod (szWorkplaceId, szShippingMethodId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The lines are part of their order. The line id numbers the lines in the order they were stored.
CREATE TABLE IF NOT EXISTS CRV_AP_PurchaseOrderItem (
  intOrderId BIGINT NOT NULL AUTO_INCREMENT,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szPOId VARCHAR(50) NOT NULL,
  szProductId VARCHAR(25) NOT NULL,
  decQty DECIMAL(28,10) NOT NULL DEFAULT 0,
  szUomClassId VARCHAR(25) NOT NULL,
  szUomId VARCHAR(50) NOT NULL,
  decUnitPrice DECIMAL(19,4) NOT NULL DEFAULT 0,
  decLastPrice DECIMAL(19,4) NOT NULL DEFAULT 0,
  isVATSubject TINYINT(1) NOT NULL DEFAULT 0,
  szCategoryItemIdList VARCHAR(1000) NOT NULL DEFAULT '',
  PRIMARY KEY (intOrderId),
  KEY IX_PurchaseOrderItem_Order (szWorkplaceId, szPOId),
  KEY IX_PurchaseOrderItem_Product (szProductId),
  CONSTRAINT FK_PurchaseOrderItem_Order FOREIGN KEY (szWorkplaceId, szPOId)
    REFERENCES CRV_AP_PurchaseOrder (szWorkplaceId, szPOId) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_PurchaseOrderItem_Product FOREIGN KEY (szProductId) REFERENCES CRV_INV_Product (szProductId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_PurchaseOrderItem_Uom FOREIGN KEY (szUomClassId, szUomId) REFERENCES CRV_GEN_Uom (szUomClassId, szUomId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP PROCEDURE IF EXISTS PurchaseOrder_AddEntry;
DROP PROCEDURE IF EXISTS PurchaseOrder_UpdateEntry;
DROP PROCEDURE IF EXISTS PurchaseOrder_DeleteEntry;
DROP PROCEDURE IF EXISTS PurchaseOrder_DeleteEntryItems;
DROP PROCEDURE IF EXISTS PurchaseOrder_AddEntryItems;
DROP PROCEDURE IF EXISTS PurchaseOrder_SetStatus;
DROP FUNCTION IF EXISTS PurchaseOrder_RoundHalfEven;
DROP FUNCTION IF EXISTS PurchaseOrder_LineAmount;
DROP FUNCTION IF EXISTS PurchaseOrder_IsDiscountLine;
DROP FUNCTION IF EXISTS PurchaseOrder_IsEntryExist;
DROP FUNCTION IF EXISTS PurchaseOrder_GetCurrencyExchangeRate;
DROP FUNCTION IF EXISTS PurchaseOrder_GetLastPriceGiven;
DROP FUNCTION IF EXISTS PurchaseOrder_GetUomTypeId;
DROP FUNCTION IF EXISTS PurchaseOrder_CalculateAmount;
DROP FUNCTION IF EXISTS PurchaseOrder_GetTaxRate;

DELIMITER //

-- A value at four decimals, a tie going to the even neighbour, as the client rounds amounts.
CREATE FUNCTION PurchaseOrder_RoundHalfEven(pValue DECIMAL(65,20))
  RETURNS DECIMAL(19,4)
  DETERMINISTIC
BEGIN
  DECLARE vScaled DECIMAL(65,20) DEFAULT pValue * 10000;
  DECLARE vWhole DECIMAL(65,0) DEFAULT TRUNCATE(vScaled, 0);
  IF ABS(vScaled - vWhole) = 0.5 AND MOD(vWhole, 2) = 0 THEN
    RETURN vWhole / 10000;
  END IF;
  RETURN ROUND(pValue, 4);
END //

-- A line's amount: quantity times unit price at four decimals.
CREATE FUNCTION PurchaseOrder_LineAmount(pQty DECIMAL(28,10), pUnitPrice DECIMAL(19,4))
  RETURNS DECIMAL(19,4)
  DETERMINISTIC
BEGIN
  RETURN PurchaseOrder_RoundHalfEven(pQty * pUnitPrice);
END //

-- A discount line carries the workplace's discount qualifier among its category items (letter case
-- aside). No qualifier set: no line is a discount line.
CREATE FUNCTION PurchaseOrder_IsDiscountLine(pWorkplaceId VARCHAR(25), pCategoryItemIdList VARCHAR(1000))
  RETURNS TINYINT
  READS SQL DATA
BEGIN
  -- An empty stored value counts as none, as the client reads settings.
  DECLARE vQualifier TEXT DEFAULT Configuration_GetConfig('TCommon', pWorkplaceId, 'Common - discount qualifier');
  IF vQualifier IS NULL OR CHAR_LENGTH(vQualifier) = 0 THEN
    SET vQualifier = Configuration_GetConfigDefaultValue('TCommon', 'Common - discount qualifier');
  END IF;
  IF vQualifier IS NULL OR CHAR_LENGTH(vQualifier) = 0 THEN
    RETURN 0;
  END IF;
  RETURN LOCATE(LOWER(vQualifier), LOWER(pCategoryItemIdList)) > 0;
END //

CREATE PROCEDURE PurchaseOrder_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szPOId VARCHAR(50),
  IN p_szStatusId VARCHAR(20), IN p_isImport TINYINT, IN p_isReturn TINYINT, IN p_szOrderRequestId VARCHAR(50),
  IN p_dtmDate DATE, IN p_dtmDeliveryDate DATE, IN p_szEmployeeId VARCHAR(25), IN p_szSupplierId VARCHAR(50),
  IN p_szDeliverTo VARCHAR(100), IN p_szDeliveryAddress TEXT, IN p_szNotifyParty VARCHAR(100),
  IN p_szNotifyPartyAddress TEXT, IN p_szCurrencyId VARCHAR(25), IN p_decExchangeRate DECIMAL(28,10),
  IN p_decTaxRate DECIMAL(28,10), IN p_szSalesTermId VARCHAR(50), IN p_szPaymentTermId VARCHAR(50),
  IN p_szShippingMethodId VARCHAR(25), IN p_szConditionId VARCHAR(50), IN p_intFreeDemurrage INT,
  IN p_szPortId VARCHAR(50), IN p_szShippingMarks TEXT, IN p_szRemarks TEXT, IN p_decDiscount DECIMAL(19,4),
  IN p_decTaxBase DECIMAL(19,4), IN p_szUomTypeId VARCHAR(25))
BEGIN
  INSERT INTO CRV_AP_PurchaseOrder (szWorkplaceId, szPOId, szStatusId, isImport, isReturn, szOrderRequestId, dtmDate,
    dtmDeliveryDate, szEmployeeId, szSupplierId, szDeliverTo, szDeliveryAddress, szNotifyParty, szNotifyPartyAddress,
    szCurrencyId, decExchangeRate, decTaxRate, szSalesTermId, szPaymentTermId, szShippingMethodId, szConditionId,
    intFreeDemurrage, szPortId, szShippingMarks, szRemarks, decDiscount, decTaxBase, szUomTypeId)
  VALUES (p_szWorkplaceId, p_szPOId, p_szStatusId, p_isImport <> 0, p_isReturn <> 0, p_szOrderRequestId, p_dtmDate,
    p_dtmDeliveryDate, p_szEmployeeId, p_szSupplierId, p_szDeliverTo, p_szDeliveryAddress, p_szNotifyParty,
    p_szNotifyPartyAddress, p_szCurrencyId, p_decExchangeRate, p_decTaxRate, p_szSalesTermId,
    NULLIF(p_szPaymentTermId, ''), NULLIF(p_szShippingMethodId, ''), p_szConditionId, p_intFreeDemurrage, p_szPortId,
    p_szShippingMarks, p_szRemarks, p_decDiscount, p_decTaxBase, p_szUomTypeId);
END //

-- The return flag is not an argument: an order stays ordinary or return as it was added.
CREATE PROCEDURE PurchaseOrder_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szPOId VARCHAR(50),
  IN p_szStatusId VARCHAR(20), IN p_isImport TINYINT, IN p_szOrderRequestId VARCHAR(50), IN p_dtmDate DATE,
  IN p_dtmDeliveryDate DATE, IN p_szEmployeeId VARCHAR(25), IN p_szSupplierId VARCHAR(50),
  IN p_szDeliverTo VARCHAR(100), IN p_szDeliveryAddress TEXT, IN p_szNotifyParty VARCHAR(100),
  IN p_szNotifyPartyAddress TEXT, IN p_szCurrencyId VARCHAR(25), IN p_decExchangeRate DECIMAL(28,10),
  IN p_decTaxRate DECIMAL(28,10), IN p_szSalesTermId VARCHAR(50), IN p_szPaymentTermId VARCHAR(50),
  IN p_szShippingMethodId VARCHAR(25), IN p_szConditionId VARCHAR(50), IN p_intFreeDemurrage INT,
  IN p_szPortId VARCHAR(50), IN p_szShippingMarks TEXT, IN p_szRemarks TEXT, IN p_decDiscount DECIMAL(19,4),
  IN p_decTaxBase DECIMAL(19,4), IN p_szUomTypeId VARCHAR(25))
BEGIN
  UPDATE CRV_AP_PurchaseOrder SET szStatusId = p_szStatusId, isImport = p_isImport <> 0,
    szOrderRequestId = p_szOrderRequestId, dtmDate = p_dtmDate, dtmDeliveryDate = p_dtmDeliveryDate,
    szEmployeeId = p_szEmployeeId, szSupplierId = p_szSupplierId, szDeliverTo = p_szDeliverTo,
    szDeliveryAddress = p_szDeliveryAddress, szNotifyParty = p_szNotifyParty,
    szNotifyPartyAddress = p_szNotifyPartyAddress, szCurrencyId = p_szCurrencyId, decExchangeRate = p_decExchangeRate,
    decTaxRate = p_decTaxRate, szSalesTermId = p_szSalesTermId, szPaymentTermId = NULLIF(p_szPaymentTermId, ''),
    szShippingMethodId = NULLIF(p_szShippingMethodId, ''), szConditionId = p_szConditionId,
    intFreeDemurrage = p_intFreeDemurrage, szPortId = p_szPortId, szShippingMarks = p_szShippingMarks,
    szRemarks = p_szRemarks, decDiscount = p_decDiscount, decTaxBase = p_decTaxBase, szUomTypeId = p_szUomTypeId
  WHERE szWorkplaceId = p_szWorkplaceId AND szPOId = p_szPOId;
END //

-- The lines go with the order; a payable or goods receipt that names the order keeps it (their
-- foreign keys refuse the delete).
CREATE PROCEDURE PurchaseOrder_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szPOId VARCHAR(50))
BEGIN
  DELETE FROM CRV_AP_PurchaseOrder WHERE szWorkplaceId = p_szWorkplaceId AND szPOId = p_szPOId;
END //

CREATE PROCEDURE PurchaseOrder_DeleteEntryItems(IN p_szWorkplaceId VARCHAR(25), IN p_szPOId VARCHAR(50))
BEGIN
  DELETE FROM CRV_AP_PurchaseOrderItem WHERE szWorkplaceId = p_szWorkplaceId AND szPOId = p_szPOId;
END //

CREATE PROCEDURE PurchaseOrder_AddEntryItems(IN p_szWorkplaceId VARCHAR(25), IN p_szPOId VARCHAR(50),
  IN p_szProductId VARCHAR(25), IN p_decQty DECIMAL(28,10), IN p_szUomClassId VARCHAR(25), IN p_szUomId VARCHAR(50),
  IN p_decUnitPrice DECIMAL(19,4), IN p_decLastPrice DECIMAL(19,4), IN p_isVATSubject TINYINT,
  IN p_szCategoryItemIdList VARCHAR(1000))
BEGIN
  INSERT INTO CRV_AP_PurchaseOrderItem (szWorkplaceId, szPOId, szProductId, decQty, szUomClassId, szUomId,
    decUnitPrice, decLastPrice, isVATSubject, szCategoryItemIdList)
  VALUES (p_szWorkplaceId, p_szPOId, p_szProductId, p_decQty, p_szUomClassId, p_szUomId, p_decUnitPrice,
    p_decLastPrice, p_isVATSubject <> 0, p_szCategoryItemIdList);
END //

CREATE PROCEDURE PurchaseOrder_SetStatus(IN p_szWorkplaceId VARCHAR(25), IN p_szPOId VARCHAR(50),
  IN p_szStatusId VARCHAR(20))
BEGIN
  UPDATE CRV_AP_PurchaseOrder SET szStatusId = p_szStatusId
  WHERE szWorkplaceId = p_szWorkplaceId AND szPOId = p_szPOId;
END //

CREATE FUNCTION PurchaseOrder_IsEntryExist(p_szWorkplaceId VARCHAR(25), p_szPOId VARCHAR(50))
  RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_AP_PurchaseOrder WHERE szWorkplaceId = p_szWorkplaceId AND szPOId = p_szPOId);
END //

-- The stored rate; 0 for an order that does not exist.
CREATE FUNCTION PurchaseOrder_GetCurrencyExchangeRate(p_szWorkplaceId VARCHAR(25), p_szPOId VARCHAR(50))
  RETURNS DECIMAL(28,10)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decExchangeRate FROM CRV_AP_PurchaseOrder
                   WHERE szWorkplaceId = p_szWorkplaceId AND szPOId = p_szPOId), 0);
END //

-- The unit price of the product on the workplace's latest order (by order date, then line);
-- 0 when no order of the workplace names it.
CREATE FUNCTION PurchaseOrder_GetLastPriceGiven(p_szWorkplaceId VARCHAR(25), p_szProductId VARCHAR(25))
  RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT i.decUnitPrice FROM CRV_AP_PurchaseOrderItem i
                   JOIN CRV_AP_PurchaseOrder o ON o.szWorkplaceId = i.szWorkplaceId AND o.szPOId = i.szPOId
                   WHERE i.szWorkplaceId = p_szWorkplaceId AND i.szProductId = p_szProductId
                   ORDER BY o.dtmDate DESC, i.intOrderId DESC LIMIT 1), 0);
END //

CREATE FUNCTION PurchaseOrder_GetUomTypeId(p_szWorkplaceId VARCHAR(25), p_szPOId VARCHAR(50))
  RETURNS VARCHAR(25)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szUomTypeId FROM CRV_AP_PurchaseOrder
                   WHERE szWorkplaceId = p_szWorkplaceId AND szPOId = p_szPOId), '');
END //

-- The order's amount excluding tax in its currency, as its dialog shows it: the lines that are no
-- discount lines.
CREATE FUNCTION PurchaseOrder_CalculateAmount(p_szWorkplaceId VARCHAR(25), p_szPOId VARCHAR(50))
  RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT SUM(PurchaseOrder_LineAmount(decQty, decUnitPrice)) FROM CRV_AP_PurchaseOrderItem
                   WHERE szWorkplaceId = p_szWorkplaceId AND szPOId = p_szPOId
                     AND PurchaseOrder_IsDiscountLine(szWorkplaceId, szCategoryItemIdList) = 0), 0);
END //

CREATE FUNCTION PurchaseOrder_GetTaxRate(p_szWorkplaceId VARCHAR(25), p_szPOId VARCHAR(50))
  RETURNS DECIMAL(28,10)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decTaxRate FROM CRV_AP_PurchaseOrder
                   WHERE szWorkplaceId = p_szWorkplaceId AND szPOId = p_szPOId), 0);
END //

DELIMITER ;

-- Every member of the order with the names it shows; decAmount is the order's total as its dialog
-- shows it: the amount less the discount plus the VAT on the tax base.
CREATE VIEW View_PurchaseOrder_PurchaseOrder AS
  SELECT o.szWorkplaceId, COALESCE(w.szWpName, '') AS szWorkplaceName, o.dtmDate, o.dtmDeliveryDate, o.szPOId,
         o.isReturn, o.szStatusId, o.isImport, o.szOrderRequestId, o.szEmployeeId,
         COALESCE(e.szEmployeeName, '') AS szEmployeeName, o.szSupplierId,
         COALESCE(s.szSupplierName, '') AS szSupplierName, o.szDeliverTo, COALESCE(o.szDeliveryAddress, '') AS szDeliveryAddress,
         o.szNotifyParty, COALESCE(o.szNotifyPartyAddress, '') AS szNotifyPartyAddress, o.szCurrencyId,
         o.decExchangeRate, o.szSalesTermId, COALESCE(o.szPaymentTermId, '') AS szPaymentTermId,
         COALESCE(o.szShippingMethodId, '') AS szShippingMethodId, o.szConditionId, o.intFreeDemurrage, o.szPortId,
         COALESCE(o.szShippingMarks, '') AS szShippingMarks, COALESCE(o.szRemarks, '') AS szRemarks, o.decTaxRate,
         o.decDiscount, o.decTaxBase,
         CAST(PurchaseOrder_CalculateAmount(o.szWorkplaceId, o.szPOId) - o.decDiscount
              + PurchaseOrder_RoundHalfEven(o.decTaxBase * o.decTaxRate) AS DECIMAL(19,4)) AS decAmount,
         o.szUomTypeId
  FROM CRV_AP_PurchaseOrder o
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = o.szWorkplaceId
  LEFT JOIN CRV_EMPL_Employee e ON e.szEmployeeId = o.szEmployeeId
  LEFT JOIN CRV_AP_Supplier s ON s.szWorkplaceId = o.szWorkplaceId AND s.szSupplierId = o.szSupplierId;

CREATE VIEW View_PurchaseOrder_PurchaseOrderItem AS
  SELECT i.intOrderId, i.szWorkplaceId, i.szPOId, i.szProductId, COALESCE(p.szProductName, '') AS szProductName,
         i.decQty, i.szUomClassId, i.szUomId, i.decUnitPrice, i.decLastPrice,
         PurchaseOrder_LineAmount(i.decQty, i.decUnitPrice) AS decAmount, i.isVATSubject, i.szCategoryItemIdList
  FROM CRV_AP_PurchaseOrderItem i
  LEFT JOIN CRV_INV_Product p ON p.szProductId = i.szProductId
  ORDER BY i.intOrderId;
