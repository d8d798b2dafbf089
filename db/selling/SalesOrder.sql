-- Sales orders: what a customer ordered, with the parties to deliver to and to notify, the currency
-- and its rates, terms and the ordered lines. They move neither money nor stock; the delivery
-- orders that ship them refer to them. Ids come from the workplace's numbering scheme, returns from
-- a series of their own. Empty references are stored as NULL, so that the foreign keys check only
-- what is named.

DROP VIEW IF EXISTS View_SalesOrder_SalesOrder;
DROP VIEW IF EXISTS View_SalesOrder_SalesOrderItem;

CREATE TABLE IF NOT EXISTS CRV_AR_SalesOrder (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szSOId VARCHAR(50) NOT NULL,
  isReturn TINYINT(1) NOT NULL DEFAULT 0,
  szStatusId VARCHAR(25) NOT NULL,
  szReferenceId VARCHAR(50) NOT NULL DEFAULT '',
  dtmDate DATE NOT NULL,
  dtmDeliveryDate DATE NULL,
  szEmployeeId VARCHAR(25) NULL,
  szCustomerId VARCHAR(25) NOT NULL,
  szDeliverTo VARCHAR(100) NOT NULL DEFAULT '',
  szDeliveryAddress TEXT NULL,
  szNotifyParty VARCHAR(100) NOT NULL DEFAULT '',
  szNotifyPartyAddress TEXT NULL,
  szCurrencyId VARCHAR(25) NOT NULL,
  decExchangeRate DECIMAL(28,10) NOT NULL DEFAULT 1,
  decTaxationExchangeRate DECIMAL(28,10) NOT NULL DEFAULT 1,
  szOrderTermId VARCHAR(50) NOT NULL DEFAULT '',
  szPaymentTermId VARCHAR(50) NULL,
  szShippingMethodId VARCHAR(25) NULL,
  szConditionId VARCHAR(50) NOT NULL DEFAULT '',
  intFreeDemurrage INT NOT NULL DEFAULT 0,
  szPortId VARCHAR(50) NOT NULL DEFAULT '',
  szShippingMarks TEXT NULL,
  szRemarks TEXT NULL,
  decTaxRate DECIMAL(28,10) NOT NULL DEFAULT 0,
  szUomTypeId VARCHAR(25) NOT NULL DEFAULT '',
  PRIMARY KEY (szWorkplaceId, szSOId),
  KEY IX_SalesOrder_Date (dtmDate),
  KEY IX_SalesOrder_Customer (szWorkplaceId, szCustomerId),
  CONSTRAINT FK_SalesOrder_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_SalesOrder_Customer FOREIGN KEY (szWorkplaceId, szCustomerId)
    REFERENCES CRV_AR_Customer (szWorkplaceId, szCustomerId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_SalesOrder_Employee FOREIGN KEY (szEmployeeId) REFERENCES CRV_EMPL_Employee (szEmployeeId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_SalesOrder_Status FOREIGN KEY (szStatusId) REFERENCES CRV_GEN_DocumentStatus (szStatusId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_SalesOrder_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_SalesOrder_PaymentTerm FOREIGN KEY (szWorkplaceId, szPaymentTermId)
    REFERENCES CRV_GEN_PaymentTerm (szWorkplaceId, szPaymentTermId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_SalesOrder_ShippingMethod FOREIGN KEY (szWorkplaceId, szShippingMethodId)
    REFERENCES CRV_GEN_ShippingMethod (szWorkplaceId, szShippingMethodId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The lines go with their order; the last price given is the one shown when the line was entered.
CREATE TABLE IF NOT EXISTS CRV_AR_SalesOrderItem (
  intOrderId BIGINT NOT NULL AUTO_INCREMENT,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szSOId VARCHAR(50) NOT NULL,
  szProductId VARCHAR(25) NOT NULL,
  decQty DOUBLE NOT NULL DEFAULT 0,
  szUomClassId VARCHAR(25) NOT NULL,
  szUomId VARCHAR(50) NOT NULL,
  decUnitPrice DECIMAL(19,4) NOT NULL DEFAULT 0,
  decLastPrice DECIMAL(19,4) NOT NULL DEFAULT 0,
  isVATSubject TINYINT(1) NOT NULL DEFAULT 0,
  szCategoryItemIdList TEXT NULL,
  PRIMARY KEY (intOrderId),
  KEY IX_SalesOrderItem_Order (szWorkplaceId, szSOId),
  KEY IX_SalesOrderItem_Product (szProductId),
  CONSTRAINT FK_SalesOrderItem_Order FOREIGN KEY (szWorkplaceId, szSOId)
    REFERENCES CRV_AR_SalesOrder (szWorkplaceId, szSOId) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_SalesOrderItem_Product FOREIGN KEY (szProductId) REFERENCES CRV_INV_Product (szProductId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_SalesOrderItem_Uom FOREIGN KEY (szUomClassId, szUomId) REFERENCES CRV_GEN_Uom (szUomClassId, szUomId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_SalesOrder_SalesOrder AS
  SELECT h.szWorkplaceId, COALESCE(w.szWpName, '') AS szWorkplaceName, h.szSOId, h.isReturn, h.szStatusId,
         h.szReferenceId, h.dtmDate, h.dtmDeliveryDate, COALESCE(h.szEmployeeId, '') AS szEmployeeId,
         COALESCE(e.szEmployeeName, '') AS szEmployeeName, h.szCustomerId,
         COALESCE(c.szCustomerName, '') AS szCustomerName, h.szDeliverTo, COALESCE(h.szDeliveryAddress, '')
         AS szDeliveryAddress, h.szNotifyParty, COALESCE(h.szNotifyPartyAddress, '') AS szNotifyPartyAddress,
         h.szCurrencyId, h.decExchangeRate, h.decTaxationExchangeRate, h.szOrderTermId,
         COALESCE(h.szPaymentTermId, '') AS szPaymentTermId, COALESCE(p.intDueDays, 0) AS intDueDays,
         COALESCE(p.decDiscount, 0) AS decDiscount, COALESCE(p.intDiscountDays, 0) AS intDiscountDays,
         COALESCE(h.szShippingMethodId, '') AS szShippingMethodId, h.szConditionId, h.intFreeDemurrage, h.szPortId,
         COALESCE(h.szShippingMarks, '') AS szShippingMarks, COALESCE(h.szRemarks, '') AS szRemarks, h.decTaxRate,
         h.szUomTypeId
  FROM CRV_AR_SalesOrder h
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = h.szWorkplaceId
  LEFT JOIN CRV_EMPL_Employee e ON e.szEmployeeId = h.szEmployeeId
  LEFT JOIN CRV_AR_Customer c ON c.szWorkplaceId = h.szWorkplaceId AND c.szCustomerId = h.szCustomerId
  LEFT JOIN CRV_GEN_PaymentTerm p ON p.szWorkplaceId = h.szWorkplaceId AND p.szPaymentTermId = h.szPaymentTermId;

-- The lines in the order they were entered.
CREATE VIEW View_SalesOrder_SalesOrderItem AS
  SELECT i.intOrderId, i.szWorkplaceId, i.szSOId, i.szProductId, COALESCE(p.szProductName, '') AS szProductName,
         i.decQty, i.szUomClassId, i.szUomId, i.decUnitPrice, i.decLastPrice, i.isVATSubject,
         COALESCE(i.szCategoryItemIdList, '') AS szCategoryItemIdList
  FROM CRV_AR_SalesOrderItem i
  LEFT JOIN CRV_INV_Product p ON p.szProductId = i.szProductId
  ORDER BY i.intOrderId;

DROP PROCEDURE IF EXISTS SalesOrder_AddEntry;
DROP PROCEDURE IF EXISTS SalesOrder_AddEntryItems;
DROP PROCEDURE IF EXISTS SalesOrder_UpdateEntry;
DROP PROCEDURE IF EXISTS SalesOrder_DeleteEntryItems;
DROP PROCEDURE IF EXISTS SalesOrder_DeleteEntry;
DROP PROCEDURE IF EXISTS SalesOrder_SetStatus;
DROP FUNCTION IF EXISTS SalesOrder_IsEntryExist;
DROP FUNCTION IF EXISTS SalesOrder_IsClosed;
DROP FUNCTION IF EXISTS SalesOrder_GetLastPriceGiven;
DROP FUNCTION IF EXISTS SalesOrder_GetReferenceId;
DROP FUNCTION IF EXISTS SalesOrder_GetUomTypeId;

DELIMITER //

CREATE PROCEDURE SalesOrder_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szSOId VARCHAR(50), IN p_isReturn TINYINT,
  IN p_szStatusId VARCHAR(25), IN p_szReferenceId VARCHAR(50), IN p_dtmDate DATE, IN p_dtmDeliveryDate DATE,
  IN p_szEmployeeId VARCHAR(25), IN p_szCustomerId VARCHAR(25), IN p_szDeliverTo VARCHAR(100),
  IN p_szDeliveryAddress TEXT, IN p_szNotifyParty VARCHAR(100), IN p_szNotifyPartyAddress TEXT,
  IN p_szCurrencyId VARCHAR(25), IN p_decExchangeRate DECIMAL(28,10), IN p_decTaxationExchangeRate DECIMAL(28,10),
  IN p_szOrderTermId VARCHAR(50), IN p_szPaymentTermId VARCHAR(50), IN p_szShippingMethodId VARCHAR(25),
  IN p_szConditionId VARCHAR(50), IN p_intFreeDemurrage INT, IN p_szPortId VARCHAR(50), IN p_szShippingMarks TEXT,
  IN p_szRemarks TEXT, IN p_decTaxRate DECIMAL(28,10), IN p_szUomTypeId VARCHAR(25))
BEGIN
  INSERT INTO CRV_AR_SalesOrder (szWorkplaceId, szSOId, isReturn, szStatusId, szReferenceId, dtmDate, dtmDeliveryDate,
    szEmployeeId, szCustomerId, szDeliverTo, szDeliveryAddress, szNotifyParty, szNotifyPartyAddress, szCurrencyId,
    decExchangeRate, decTaxationExchangeRate, szOrderTermId, szPaymentTermId, szShippingMethodId, szConditionId,
    intFreeDemurrage, szPortId, szShippingMarks, szRemarks, decTaxRate, szUomTypeId)
  VALUES (p_szWorkplaceId, p_szSOId, p_isReturn <> 0, p_szStatusId, p_szReferenceId, p_dtmDate, p_dtmDeliveryDate,
    NULLIF(p_szEmployeeId, ''), p_szCustomerId, p_szDeliverTo, p_szDeliveryAddress, p_szNotifyParty,
    p_szNotifyPartyAddress, p_szCurrencyId, p_decExchangeRate, p_decTaxationExchangeRate, p_szOrderTermId,
    NULLIF(p_szPaymentTermId, ''), NULLIF(p_szShippingMethodId, ''), p_szConditionId, p_intFreeDemurrage, p_szPortId,
    p_szShippingMarks, p_szRemarks, p_decTaxRate, p_szUomTypeId);
END //

CREATE PROCEDURE SalesOrder_AddEntryItems(IN p_szWorkplaceId VARCHAR(25), IN p_szSOId VARCHAR(50),
  IN p_szProductId VARCHAR(25), IN p_decQty DOUBLE, IN p_szUomClassId VARCHAR(25), IN p_szUomId VARCHAR(50),
  IN p_decUnitPrice DECIMAL(19,4), IN p_decLastPrice DECIMAL(19,4), IN p_isVATSubject TINYINT,
  IN p_szCategoryItemIdList TEXT)
BEGIN
  INSERT INTO CRV_AR_SalesOrderItem (szWorkplaceId, szSOId, szProductId, decQty, szUomClassId, szUomId, decUnitPrice,
    decLastPrice, isVATSubject, szCategoryItemIdList)
  VALUES (p_szWorkplaceId, p_szSOId, p_szProductId, p_decQty, p_szUomClassId, p_szUomId, p_decUnitPrice,
    p_decLastPrice, p_isVATSubject <> 0, p_szCategoryItemIdList);
END //

CREATE PROCEDURE SalesOrder_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szSOId VARCHAR(50),
  IN p_szReferenceId VARCHAR(50), IN p_dtmDate DATE, IN p_dtmDeliveryDate DATE, IN p_szEmployeeId VARCHAR(25),
  IN p_szCustomerId VARCHAR(25), IN p_szDeliverTo VARCHAR(100), IN p_szDeliveryAddress TEXT,
  IN p_szNotifyParty VARCHAR(100), IN p_szNotifyPartyAddress TEXT, IN p_szCurrencyId VARCHAR(25),
  IN p_decExchangeRate DECIMAL(28,10), IN p_decTaxationExchangeRate DECIMAL(28,10), IN p_szOrderTermId VARCHAR(50),
  IN p_szPaymentTermId VARCHAR(50), IN p_szShippingMethodId VARCHAR(25), IN p_szConditionId VARCHAR(50),
  IN p_intFreeDemurrage INT, IN p_szPortId VARCHAR(50), IN p_szShippingMarks TEXT, IN p_szRemarks TEXT,
  IN p_decTaxRate DECIMAL(28,10), IN p_szUomTypeId VARCHAR(25))
BEGIN
  UPDATE CRV_AR_SalesOrder
     SET szReferenceId = p_szReferenceId, dtmDate = p_dtmDate, dtmDeliveryDate = p_dtmDeliveryDate,
         szEmployeeId = NULLIF(p_szEmployeeId, ''), szCustomerId = p_szCustomerId, szDeliverTo = p_szDeliverTo,
         szDeliveryAddress = p_szDeliveryAddress, szNotifyParty = p_szNotifyParty,
         szNotifyPartyAddress = p_szNotifyPartyAddress, szCurrencyId = p_szCurrencyId,
         decExchangeRate = p_decExchangeRate, decTaxationExchangeRate = p_decTaxationExchangeRate,
         szOrderTermId = p_szOrderTermId, szPaymentTermId = NULLIF(p_szPaymentTermId, ''),
         szShippingMethodId = NULLIF(p_szShippingMethodId, ''), szConditionId = p_szConditionId,
         intFreeDemurrage = p_intFreeDemurrage, szPortId = p_szPortId, szShippingMarks = p_szShippingMarks,
         szRemarks = p_szRemarks, decTaxRate = p_decTaxRate, szUomTypeId = p_szUomTypeId
   WHERE szWorkplaceId = p_szWorkplaceId AND szSOId = p_szSOId;
END //

CREATE PROCEDURE SalesOrder_DeleteEntryItems(IN p_szWorkplaceId VARCHAR(25), IN p_szSOId VARCHAR(50))
BEGIN
  DELETE FROM CRV_AR_SalesOrderItem WHERE szWorkplaceId = p_szWorkplaceId AND szSOId = p_szSOId;
END //

-- The lines go with the order; an order a delivery order refers to is kept by that foreign key.
CREATE PROCEDURE SalesOrder_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szSOId VARCHAR(50))
BEGIN
  DELETE FROM CRV_AR_SalesOrder WHERE szWorkplaceId = p_szWorkplaceId AND szSOId = p_szSOId;
END //

CREATE PROCEDURE SalesOrder_SetStatus(IN p_szWorkplaceId VARCHAR(25), IN p_szSOId VARCHAR(50),
  IN p_szStatusId VARCHAR(25))
BEGIN
  UPDATE CRV_AR_SalesOrder SET szStatusId = p_szStatusId WHERE szWorkplaceId = p_szWorkplaceId AND szSOId = p_szSOId;
END //

CREATE FUNCTION SalesOrder_IsEntryExist(p_szWorkplaceId VARCHAR(25), p_szSOId VARCHAR(50))
  RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_AR_SalesOrder WHERE szWorkplaceId = p_szWorkplaceId AND szSOId = p_szSOId);
END //

-- Closed or canceled: no delivery order may refer to it any more.
CREATE FUNCTION SalesOrder_IsClosed(p_szWorkplaceId VARCHAR(25), p_szSOId VARCHAR(50))
  RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_AR_SalesOrder WHERE szWorkplaceId = p_szWorkplaceId AND szSOId = p_szSOId
                   AND szStatusId IN ('Closed', 'Canceled'));
END //

-- The unit price of the customer's newest line of that product in that currency; NULL when none.
CREATE FUNCTION SalesOrder_GetLastPriceGiven(p_szWorkplaceId VARCHAR(25), p_szProductId VARCHAR(25),
  p_szCustomerId VARCHAR(25), p_szCurrencyId VARCHAR(25))
  RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN (SELECT i.decUnitPrice FROM CRV_AR_SalesOrderItem i
            JOIN CRV_AR_SalesOrder h ON h.szWorkplaceId = i.szWorkplaceId AND h.szSOId = i.szSOId
           WHERE h.szWorkplaceId = p_szWorkplaceId AND h.szCustomerId = p_szCustomerId
             AND h.szCurrencyId = p_szCurrencyId AND i.szProductId = p_szProductId
           ORDER BY h.dtmDate DESC, i.intOrderId DESC LIMIT 1);
END //

CREATE FUNCTION SalesOrder_GetReferenceId(p_szWorkplaceId VARCHAR(25), p_szSOId VARCHAR(50))
  RETURNS VARCHAR(50)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szReferenceId FROM CRV_AR_SalesOrder
                   WHERE szWorkplaceId = p_szWorkplaceId AND szSOId = p_szSOId), '');
END //

CREATE FUNCTION SalesOrder_GetUomTypeId(p_szWorkplaceId VARCHAR(25), p_szSOId VARCHAR(50))
  RETURNS VARCHAR(25)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szUomTypeId FROM CRV_AR_SalesOrder
                   WHERE szWorkplaceId = p_szWorkplaceId AND szSOId = p_szSOId), '');
END //

DELIMITER ;
