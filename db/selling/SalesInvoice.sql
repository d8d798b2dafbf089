-- Sales invoices: a customer billed for goods, normally those of one delivery order (szReferenceId),
-- in the invoice currency with its rates, discount lines, tax and the part of the customer's
-- deposit it uses. intOrderId is the invoice's numeric id: the deposit usages hang on it. Ids come
-- from the workplace's numbering scheme, returns from a series of their own.

DROP VIEW IF EXISTS View_SalesInvoice_SalesInvoice;
DROP VIEW IF EXISTS View_SalesInvoice_SalesInvoiceItem;
DROP VIEW IF EXISTS View_SalesInvoice_DepositUsage;

CREATE TABLE IF NOT EXISTS CRV_AR_SalesInvoice (
  intOrderId BIGINT NOT NULL AUTO_INCREMENT,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szSIId VARCHAR(50) NOT NULL,
  isReturn TINYINT NOT NULL DEFAULT 0,
  szStatusId VARCHAR(25) NOT NULL,
  szReferenceId VARCHAR(50) NULL,
  szTIId VARCHAR(50) NOT NULL DEFAULT '',
  dtmDate DATE NOT NULL,
  szEmployeeId VARCHAR(25) NULL,
  szCustomerId VARCHAR(25) NOT NULL,
  szDeliverTo VARCHAR(100) NOT NULL DEFAULT '',
  szDeliveryAddress TEXT NULL,
  szNotifyParty VARCHAR(100) NOT NULL DEFAULT '',
  szNotifyPartyAddress TEXT NULL,
  szCurrencyId VARCHAR(25) NOT NULL,
  decExchangeRate DECIMAL(28,10) NOT NULL DEFAULT 1,
  szPaymentTermId VARCHAR(50) NULL,
  szRemarks TEXT NULL,
  decTaxRate DECIMAL(28,10) NOT NULL DEFAULT 0,
  decTaxationExchangeRate DECIMAL(28,10) NOT NULL DEFAULT 1,
  decNegotiationExchangeRate DECIMAL(28,10) NOT NULL DEFAULT 1,
  decAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  decDiscount DECIMAL(19,4) NOT NULL DEFAULT 0,
  decTaxBase DECIMAL(19,4) NOT NULL DEFAULT 0,
  decDeposit DECIMAL(19,4) NOT NULL DEFAULT 0,
  isDepositIncludingTaxPayment TINYINT NOT NULL DEFAULT 0,
  szUomTypeId VARCHAR(25) NOT NULL DEFAULT '',
  decCOGS DECIMAL(19,4) NOT NULL DEFAULT 0,
  szJournalReferenceId VARCHAR(150) NOT NULL DEFAULT '',
  PRIMARY KEY (szWorkplaceId, szSIId),
  UNIQUE KEY UX_SalesInvoice_Order (intOrderId),
  KEY IX_SalesInvoice_Date (dtmDate),
  KEY IX_SalesInvoice_Reference (szWorkplaceId, szReferenceId),
  KEY IX_SalesInvoice_Customer (szWorkplaceId, szCustomerId),
  CONSTRAINT FK_SalesInvoice_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_SalesInvoice_DeliveryOrder FOREIGN KEY (szWorkplaceId, szReferenceId)
    REFERENCES CRV_AR_DeliveryOrder (szWorkplaceId, szDOId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_SalesInvoice_Customer FOREIGN KEY (szWorkplaceId, szCustomerId)
    REFERENCES CRV_AR_Customer (szWorkplaceId, szCustomerId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_SalesInvoice_Employee FOREIGN KEY (szEmployeeId) REFERENCES CRV_EMPL_Employee (szEmployeeId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_SalesInvoice_Status FOREIGN KEY (szStatusId) REFERENCES CRV_GEN_DocumentStatus (szStatusId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_SalesInvoice_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_SalesInvoice_PaymentTerm FOREIGN KEY (szWorkplaceId, szPaymentTermId)
    REFERENCES CRV_GEN_PaymentTerm (szWorkplaceId, szPaymentTermId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The lines go with their invoice. A line names the stock row its goods come from (0 for none, as
-- a discount line) and the delivery and sales order lines it bills (0 for none); its amount is
-- computed when it is read.
CREATE TABLE IF NOT EXISTS CRV_AR_SalesInvoiceItem (
  intOrderId BIGINT NOT NULL AUTO_INCREMENT,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szSIId VARCHAR(50) NOT NULL,
  intStockId BIGINT NOT NULL DEFAULT 0,
  szProductId VARCHAR(25) NULL,
  decQty DECIMAL(28,10) NOT NULL DEFAULT 0,
  szUomClassId VARCHAR(25) NULL,
  szUomId VARCHAR(50) NULL,
  szStockPriceCurrencyId VARCHAR(25) NOT NULL DEFAULT '',
  decUnitPrice DECIMAL(19,4) NOT NULL DEFAULT 0,
  decStockPrice DECIMAL(19,4) NOT NULL DEFAULT 0,
  isVATSubject TINYINT NOT NULL DEFAULT 0,
  szCategoryItemIdList TEXT NULL,
  intItemReferenceId BIGINT NOT NULL DEFAULT 0,
  intItemSOReferenceId BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (intOrderId),
  KEY IX_SalesInvoiceItem_Invoice (szWorkplaceId, szSIId),
  KEY IX_SalesInvoiceItem_Stock (intStockId),
  CONSTRAINT FK_SalesInvoiceItem_Invoice FOREIGN KEY (szWorkplaceId, szSIId)
    REFERENCES CRV_AR_SalesInvoice (szWorkplaceId, szSIId) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_SalesInvoiceItem_Product FOREIGN KEY (szProductId) REFERENCES CRV_INV_Product (szProductId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_SalesInvoiceItem_Uom FOREIGN KEY (szUomClassId, szUomId)
    REFERENCES CRV_GEN_Uom (szUomClassId, szUomId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per deposit row an invoice took from, at that row's rate; they go with their invoice.
CREATE TABLE IF NOT EXISTS CRV_AR_SalesInvoiceDepositUsage (
  intRecId BIGINT NOT NULL AUTO_INCREMENT,
  intOrderId BIGINT NOT NULL,
  szCurrencyId VARCHAR(25) NOT NULL,
  decExchangeRate DECIMAL(28,10) NOT NULL,
  decAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  dtmDateUpdate DATETIME NOT NULL,
  PRIMARY KEY (intRecId),
  KEY IX_SalesInvoiceDepositUsage_Order (intOrderId),
  CONSTRAINT FK_SalesInvoiceDepositUsage_Invoice FOREIGN KEY (intOrderId)
    REFERENCES CRV_AR_SalesInvoice (intOrderId) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_SalesInvoiceDepositUsage_Currency FOREIGN KEY (szCurrencyId)
    REFERENCES CRV_GEN_Currency (szCurrencyId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The due date follows the payment term's days.
CREATE VIEW View_SalesInvoice_SalesInvoice AS
  SELECT h.intOrderId, h.szWorkplaceId, COALESCE(w.szWpName, '') AS szWorkplaceName, h.szSIId, h.isReturn,
         h.szStatusId, COALESCE(h.szReferenceId, '') AS szReferenceId, h.szTIId, h.dtmDate,
         DATE_ADD(h.dtmDate, INTERVAL COALESCE(t.intDueDays, 0) DAY) AS dtmDueDate,
         COALESCE(h.szEmployeeId, '') AS szEmployeeId, COALESCE(e.szEmployeeName, '') AS szEmployeeName,
         h.szCustomerId, COALESCE(c.szCustomerName, '') AS szCustomerName, h.szDeliverTo,
         COALESCE(h.szDeliveryAddress, '') AS szDeliveryAddress, h.szNotifyParty,
         COALESCE(h.szNotifyPartyAddress, '') AS szNotifyPartyAddress, h.szCurrencyId, h.decExchangeRate,
         COALESCE(h.szPaymentTermId, '') AS szPaymentTermId, COALESCE(h.szRemarks, '') AS szRemarks, h.decTaxRate,
         h.decTaxationExchangeRate, h.decNegotiationExchangeRate, h.decAmount, h.decDiscount, h.decTaxBase,
         h.decDeposit, h.isDepositIncludingTaxPayment, h.szUomTypeId, h.decCOGS, h.szJournalReferenceId
  FROM CRV_AR_SalesInvoice h
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = h.szWorkplaceId
  LEFT JOIN CRV_EMPL_Employee e ON e.szEmployeeId = h.szEmployeeId
  LEFT JOIN CRV_AR_Customer c ON c.szWorkplaceId = h.szWorkplaceId AND c.szCustomerId = h.szCustomerId
  LEFT JOIN CRV_GEN_PaymentTerm t ON t.szWorkplaceId = h.szWorkplaceId AND t.szPaymentTermId = h.szPaymentTermId;

-- szItemProductId/Name: the product the line itself names; szProductId/Name and szLotId: those of
-- the stock row the goods come from, the line's own product for a line without one.
CREATE VIEW View_SalesInvoice_SalesInvoiceItem AS
  SELECT i.intOrderId, i.szWorkplaceId, i.szSIId, i.intStockId, COALESCE(i.szProductId, '') AS szItemProductId,
         COALESCE(ip.szProductName, '') AS szItemProductName,
         COALESCE(s.szProductId, i.szProductId, '') AS szProductId,
         COALESCE(sp.szProductName, ip.szProductName, '') AS szProductName, COALESCE(s.szLotId, '') AS szLotId,
         i.decQty, COALESCE(i.szUomClassId, '') AS szUomClassId, COALESCE(i.szUomId, '') AS szUomId,
         i.szStockPriceCurrencyId, i.decUnitPrice, i.decStockPrice, i.isVATSubject,
         COALESCE(i.szCategoryItemIdList, '') AS szCategoryItemIdList, i.intItemReferenceId, i.intItemSOReferenceId
  FROM CRV_AR_SalesInvoiceItem i
  LEFT JOIN CRV_INV_Product ip ON ip.szProductId = i.szProductId
  LEFT JOIN CRV_INV_Stock s ON s.intStockId = i.intStockId AND i.intStockId <> 0
  LEFT JOIN CRV_INV_Product sp ON sp.szProductId = s.szProductId;

CREATE VIEW View_SalesInvoice_DepositUsage AS
  SELECT u.intRecId, u.intOrderId, h.szWorkplaceId, h.szSIId, u.szCurrencyId, u.decExchangeRate, u.decAmount,
         h.szCustomerId, COALESCE(c.szCustomerName, '') AS szCustomerName, u.dtmDateUpdate
  FROM CRV_AR_SalesInvoiceDepositUsage u
  JOIN CRV_AR_SalesInvoice h ON h.intOrderId = u.intOrderId
  LEFT JOIN CRV_AR_Customer c ON c.szWorkplaceId = h.szWorkplaceId AND c.szCustomerId = h.szCustomerId
  ORDER BY u.intRecId;

DROP PROCEDURE IF EXISTS SalesInvoice_AddEntry;
DROP PROCEDURE IF EXISTS SalesInvoice_AddEntryItems;
DROP PROCEDURE IF EXISTS SalesInvoice_UpdateEntry;
DROP PROCEDURE IF EXISTS SalesInvoice_DeleteEntryItems;
DROP PROCEDURE IF EXISTS SalesInvoice_DeleteEntry;
DROP PROCEDURE IF EXISTS SalesInvoice_SetStatus;
DROP PROCEDURE IF EXISTS SalesInvoice_UpdateCOGSField;
DROP PROCEDURE IF EXISTS SalesInvoice_UpdateTaxInvoiceId;
DROP PROCEDURE IF EXISTS SalesInvoice_UpdateJournalReferenceId;
DROP PROCEDURE IF EXISTS SalesInvoiceDepositUsage_AddEntry;
DROP PROCEDURE IF EXISTS SalesInvoiceDepositUsage_DeleteEntries;
DROP FUNCTION IF EXISTS SalesInvoice_IsEntryExist;
DROP FUNCTION IF EXISTS SalesInvoice_CalculateCOGS;
DROP FUNCTION IF EXISTS SalesInvoice_GetPOId;
DROP FUNCTION IF EXISTS SalesInvoice_GetSOId;
DROP FUNCTION IF EXISTS SalesInvoice_CalculateAmount;
DROP FUNCTION IF EXISTS SalesInvoice_GetTaxRate;
DROP FUNCTION IF EXISTS SalesInvoice_GetDeposit;
DROP FUNCTION IF EXISTS SalesInvoice_GetDiscount;
DROP FUNCTION IF EXISTS SalesInvoice_GetJournalReferenceId;
DROP FUNCTION IF EXISTS SalesInvoice_GetTaxInvoiceId;
DROP FUNCTION IF EXISTS SalesInvoice_GetDate;
DROP FUNCTION IF EXISTS SalesInvoice_GetOrderId;
DROP FUNCTION IF EXISTS SalesInvoice_GetLastOrderId;

DELIMITER //

-- Remembers the new invoice's order id for this connection (SalesInvoice_GetLastOrderId): another
-- client's invoice may have a higher one by then.
CREATE PROCEDURE SalesInvoice_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szSIId VARCHAR(50), IN p_isReturn INT,
  IN p_szStatusId VARCHAR(25), IN p_szReferenceId VARCHAR(50), IN p_szTIId VARCHAR(50), IN p_dtmDate DATE,
  IN p_szEmployeeId VARCHAR(25), IN p_szCustomerId VARCHAR(25), IN p_szDeliverTo VARCHAR(100),
  IN p_szDeliveryAddress TEXT, IN p_szNotifyParty VARCHAR(100), IN p_szNotifyPartyAddress TEXT,
  IN p_szCurrencyId VARCHAR(25), IN p_decExchangeRate DECIMAL(28,10), IN p_szPaymentTermId VARCHAR(50),
  IN p_szRemarks TEXT, IN p_decTaxRate DECIMAL(28,10), IN p_decTaxationExchangeRate DECIMAL(28,10),
  IN p_decNegotiationExchangeRate DECIMAL(28,10), IN p_decAmount DECIMAL(19,4), IN p_decDiscount DECIMAL(19,4),
  IN p_decTaxBase DECIMAL(19,4), IN p_decDeposit DECIMAL(19,4), IN p_isDepositIncludingTaxPayment INT,
  IN p_szUomTypeId VARCHAR(25))
BEGIN
  INSERT INTO CRV_AR_SalesInvoice (szWorkplaceId, szSIId, isReturn, szStatusId, szReferenceId, szTIId, dtmDate,
    szEmployeeId, szCustomerId, szDeliverTo, szDeliveryAddress, szNotifyParty, szNotifyPartyAddress, szCurrencyId,
    decExchangeRate, szPaymentTermId, szRemarks, decTaxRate, decTaxationExchangeRate, decNegotiationExchangeRate,
    decAmount, decDiscount, decTaxBase, decDeposit, isDepositIncludingTaxPayment, szUomTypeId)
  VALUES (p_szWorkplaceId, p_szSIId, IF(p_isReturn <> 0, 1, 0), p_szStatusId, NULLIF(p_szReferenceId, ''),
    COALESCE(p_szTIId, ''), p_dtmDate, NULLIF(p_szEmployeeId, ''), p_szCustomerId, COALESCE(p_szDeliverTo, ''),
    p_szDeliveryAddress, COALESCE(p_szNotifyParty, ''), p_szNotifyPartyAddress, p_szCurrencyId, p_decExchangeRate,
    NULLIF(p_szPaymentTermId, ''), p_szRemarks, p_decTaxRate, p_decTaxationExchangeRate,
    p_decNegotiationExchangeRate, p_decAmount, p_decDiscount, p_decTaxBase, p_decDeposit,
    IF(p_isDepositIncludingTaxPayment <> 0, 1, 0), COALESCE(p_szUomTypeId, ''));
  SET @SalesInvoice_LastOrderId = LAST_INSERT_ID();
END //

CREATE PROCEDURE SalesInvoice_AddEntryItems(IN p_szWorkplaceId VARCHAR(25), IN p_szSIId VARCHAR(50),
  IN p_intStockId BIGINT, IN p_szProductId VARCHAR(25), IN p_decQty DECIMAL(28,10), IN p_szUomClassId VARCHAR(25),
  IN p_szUomId VARCHAR(50), IN p_szStockPriceCurrencyId VARCHAR(25), IN p_decUnitPrice DECIMAL(19,4),
  IN p_decStockPrice DECIMAL(19,4), IN p_isVATSubject INT, IN p_szCategoryItemIdList TEXT,
  IN p_intItemReferenceId BIGINT, IN p_intItemSOReferenceId BIGINT)
BEGIN
  INSERT INTO CRV_AR_SalesInvoiceItem (szWorkplaceId, szSIId, intStockId, szProductId, decQty, szUomClassId, szUomId,
    szStockPriceCurrencyId, decUnitPrice, decStockPrice, isVATSubject, szCategoryItemIdList, intItemReferenceId,
    intItemSOReferenceId)
  VALUES (p_szWorkplaceId, p_szSIId, COALESCE(p_intStockId, 0), NULLIF(p_szProductId, ''), p_decQty,
    NULLIF(p_szUomClassId, ''), NULLIF(p_szUomId, ''), COALESCE(p_szStockPriceCurrencyId, ''), p_decUnitPrice,
    p_decStockPrice, IF(p_isVATSubject <> 0, 1, 0), p_szCategoryItemIdList, COALESCE(p_intItemReferenceId, 0),
    COALESCE(p_intItemSOReferenceId, 0));
END //

-- The return flag, the status and the deposit stay as they were added.
CREATE PROCEDURE SalesInvoice_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szSIId VARCHAR(50),
  IN p_szReferenceId VARCHAR(50), IN p_szTIId VARCHAR(50), IN p_dtmDate DATE, IN p_szEmployeeId VARCHAR(25),
  IN p_szCustomerId VARCHAR(25), IN p_szDeliverTo VARCHAR(100), IN p_szDeliveryAddress TEXT,
  IN p_szNotifyParty VARCHAR(100), IN p_szNotifyPartyAddress TEXT, IN p_szCurrencyId VARCHAR(25),
  IN p_decExchangeRate DECIMAL(28,10), IN p_szPaymentTermId VARCHAR(50), IN p_szRemarks TEXT,
  IN p_decTaxRate DECIMAL(28,10), IN p_decTaxationExchangeRate DECIMAL(28,10),
  IN p_decNegotiationExchangeRate DECIMAL(28,10), IN p_decAmount DECIMAL(19,4), IN p_decDiscount DECIMAL(19,4),
  IN p_decTaxBase DECIMAL(19,4), IN p_isDepositIncludingTaxPayment INT, IN p_szUomTypeId VARCHAR(25))
BEGIN
  UPDATE CRV_AR_SalesInvoice
     SET szReferenceId = NULLIF(p_szReferenceId, ''), szTIId = COALESCE(p_szTIId, ''), dtmDate = p_dtmDate,
         szEmployeeId = NULLIF(p_szEmployeeId, ''), szCustomerId = p_szCustomerId,
         szDeliverTo = COALESCE(p_szDeliverTo, ''), szDeliveryAddress = p_szDeliveryAddress,
         szNotifyParty = COALESCE(p_szNotifyParty, ''), szNotifyPartyAddress = p_szNotifyPartyAddress,
         szCurrencyId = p_szCurrencyId, decExchangeRate = p_decExchangeRate,
         szPaymentTermId = NULLIF(p_szPaymentTermId, ''), szRemarks = p_szRemarks, decTaxRate = p_decTaxRate,
         decTaxationExchangeRate = p_decTaxationExchangeRate,
         decNegotiationExchangeRate = p_decNegotiationExchangeRate, decAmount = p_decAmount,
         decDiscount = p_decDiscount, decTaxBase = p_decTaxBase,
         isDepositIncludingTaxPayment = IF(p_isDepositIncludingTaxPayment <> 0, 1, 0),
         szUomTypeId = COALESCE(p_szUomTypeId, '')
   WHERE szWorkplaceId = p_szWorkplaceId AND szSIId = p_szSIId;
END //

CREATE PROCEDURE SalesInvoice_DeleteEntryItems(IN p_szWorkplaceId VARCHAR(25), IN p_szSIId VARCHAR(50))
BEGIN
  DELETE FROM CRV_AR_SalesInvoiceItem WHERE szWorkplaceId = p_szWorkplaceId AND szSIId = p_szSIId;
END //

-- The lines and the deposit usages go with the invoice (their keys cascade); the deposit amounts
-- are given back by the manager before.
CREATE PROCEDURE SalesInvoice_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szSIId VARCHAR(50))
BEGIN
  DELETE FROM CRV_AR_SalesInvoice WHERE szWorkplaceId = p_szWorkplaceId AND szSIId = p_szSIId;
END //

CREATE PROCEDURE SalesInvoice_SetStatus(IN p_szWorkplaceId VARCHAR(25), IN p_szSIId VARCHAR(50),
  IN p_szStatusId VARCHAR(25))
BEGIN
  UPDATE CRV_AR_SalesInvoice SET szStatusId = p_szStatusId
   WHERE szWorkplaceId = p_szWorkplaceId AND szSIId = p_szSIId;
END //

-- The cost of the goods sold in the base currency: every line's quantity times the purchase price
-- of its stock row in the line's unit (an outgoing row is priced by the row it draws on), rounded
-- once at the end. Lines without a stock row cost nothing.
CREATE PROCEDURE SalesInvoice_UpdateCOGSField(IN p_szWorkplaceId VARCHAR(25), IN p_szSIId VARCHAR(50))
BEGIN
  UPDATE CRV_AR_SalesInvoice h
     SET h.decCOGS = COALESCE((
           SELECT Stock_RoundHalfEven(SUM(i.decQty * StockPrice_GetPurchasingPriceBase(
                    COALESCE((SELECT pr.intStockId FROM CRV_INV_StockPrice pr WHERE pr.intStockId = i.intStockId),
                             (SELECT s.intParentStockId FROM CRV_INV_Stock s WHERE s.intStockId = i.intStockId),
                             i.intStockId), i.szUomId)))
             FROM CRV_AR_SalesInvoiceItem i
            WHERE i.szWorkplaceId = h.szWorkplaceId AND i.szSIId = h.szSIId AND i.intStockId <> 0), 0)
   WHERE h.szWorkplaceId = p_szWorkplaceId AND h.szSIId = p_szSIId;
END //

CREATE PROCEDURE SalesInvoice_UpdateTaxInvoiceId(IN p_szWorkplaceId VARCHAR(25), IN p_szSIId VARCHAR(50),
  IN p_szTIId VARCHAR(50))
BEGIN
  UPDATE CRV_AR_SalesInvoice SET szTIId = COALESCE(p_szTIId, '')
   WHERE szWorkplaceId = p_szWorkplaceId AND szSIId = p_szSIId;
END //

CREATE PROCEDURE SalesInvoice_UpdateJournalReferenceId(IN p_intOrderId BIGINT, IN p_szJournalReferenceId VARCHAR(150))
BEGIN
  UPDATE CRV_AR_SalesInvoice SET szJournalReferenceId = COALESCE(p_szJournalReferenceId, '')
   WHERE intOrderId = p_intOrderId;
END //

CREATE PROCEDURE SalesInvoiceDepositUsage_AddEntry(IN p_intOrderId BIGINT, IN p_szCurrencyId VARCHAR(25),
  IN p_decExchangeRate DECIMAL(28,10), IN p_decAmount DECIMAL(19,4))
BEGIN
  INSERT INTO CRV_AR_SalesInvoiceDepositUsage (intOrderId, szCurrencyId, decExchangeRate, decAmount, dtmDateUpdate)
  VALUES (p_intOrderId, p_szCurrencyId, p_decExchangeRate, p_decAmount, NOW());
END //

CREATE PROCEDURE SalesInvoiceDepositUsage_DeleteEntries(IN p_intOrderId BIGINT)
BEGIN
  DELETE FROM CRV_AR_SalesInvoiceDepositUsage WHERE intOrderId = p_intOrderId;
END //

CREATE FUNCTION SalesInvoice_IsEntryExist(p_szWorkplaceId VARCHAR(25), p_szSIId VARCHAR(50))
  RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_AR_SalesInvoice WHERE szWorkplaceId = p_szWorkplaceId AND szSIId = p_szSIId);
END //

CREATE FUNCTION SalesInvoice_CalculateCOGS(p_szWorkplaceId VARCHAR(25), p_szSIId VARCHAR(50))
  RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decCOGS FROM CRV_AR_SalesInvoice
                   WHERE szWorkplaceId = p_szWorkplaceId AND szSIId = p_szSIId), 0);
END //

-- The customer's own order number: kept on the sales order behind the delivery order billed.
CREATE FUNCTION SalesInvoice_GetPOId(p_szWorkplaceId VARCHAR(25), p_szSIId VARCHAR(50))
  RETURNS VARCHAR(50)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT so.szReferenceId
                     FROM CRV_AR_SalesInvoice h
                     JOIN CRV_AR_DeliveryOrder d ON d.szWorkplaceId = h.szWorkplaceId AND d.szDOId = h.szReferenceId
                     JOIN CRV_AR_SalesOrder so ON so.szWorkplaceId = d.szWorkplaceId AND so.szSOId = d.szReferenceId
                    WHERE h.szWorkplaceId = p_szWorkplaceId AND h.szSIId = p_szSIId), '');
END //

-- Our sales order behind the delivery order billed ('' when the invoice bills none): what an
-- annotation's @SoId names.
CREATE FUNCTION SalesInvoice_GetSOId(p_szWorkplaceId VARCHAR(25), p_szSIId VARCHAR(50))
  RETURNS VARCHAR(50)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT d.szReferenceId
                     FROM CRV_AR_SalesInvoice h
                     JOIN CRV_AR_DeliveryOrder d ON d.szWorkplaceId = h.szWorkplaceId AND d.szDOId = h.szReferenceId
                    WHERE h.szWorkplaceId = p_szWorkplaceId AND h.szSIId = p_szSIId), '');
END //

-- The goods without tax: the lines but the discount lines (those whose category items hold the
-- common discount qualifier; an empty qualifier marks none), each line rounded as it is read.
CREATE FUNCTION SalesInvoice_CalculateAmount(p_szWorkplaceId VARCHAR(25), p_szSIId VARCHAR(50))
  RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  DECLARE v_szQualifier VARCHAR(255);
  SET v_szQualifier = COALESCE(Configuration_GetConfig('TCommon', p_szWorkplaceId, 'Common - discount qualifier'), '');
  RETURN COALESCE((SELECT SUM(Stock_RoundHalfEven(i.decQty * i.decUnitPrice * h.decNegotiationExchangeRate))
                     FROM CRV_AR_SalesInvoiceItem i
                     JOIN CRV_AR_SalesInvoice h ON h.szWorkplaceId = i.szWorkplaceId AND h.szSIId = i.szSIId
                    WHERE i.szWorkplaceId = p_szWorkplaceId AND i.szSIId = p_szSIId
                      AND (v_szQualifier = '' OR LOCATE(v_szQualifier, COALESCE(i.szCategoryItemIdList, '')) = 0)),
                  0);
END //

CREATE FUNCTION SalesInvoice_GetTaxRate(p_szWorkplaceId VARCHAR(25), p_szSIId VARCHAR(50))
  RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT Stock_RoundHalfEven(decTaxRate) FROM CRV_AR_SalesInvoice
                   WHERE szWorkplaceId = p_szWorkplaceId AND szSIId = p_szSIId), 0);
END //

CREATE FUNCTION SalesInvoice_GetDeposit(p_szWorkplaceId VARCHAR(25), p_szSIId VARCHAR(50))
  RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decDeposit FROM CRV_AR_SalesInvoice
                   WHERE szWorkplaceId = p_szWorkplaceId AND szSIId = p_szSIId), 0);
END //

CREATE FUNCTION SalesInvoice_GetDiscount(p_szWorkplaceId VARCHAR(25), p_szSIId VARCHAR(50))
  RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decDiscount FROM CRV_AR_SalesInvoice
                   WHERE szWorkplaceId = p_szWorkplaceId AND szSIId = p_szSIId), 0);
END //

CREATE FUNCTION SalesInvoice_GetJournalReferenceId(p_szWorkplaceId VARCHAR(25), p_szSIId VARCHAR(50))
  RETURNS VARCHAR(150)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szJournalReferenceId FROM CRV_AR_SalesInvoice
                   WHERE szWorkplaceId = p_szWorkplaceId AND szSIId = p_szSIId), '');
END //

CREATE FUNCTION SalesInvoice_GetTaxInvoiceId(p_szWorkplaceId VARCHAR(25), p_szSIId VARCHAR(50))
  RETURNS VARCHAR(50)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szTIId FROM CRV_AR_SalesInvoice
                   WHERE szWorkplaceId = p_szWorkplaceId AND szSIId = p_szSIId), '');
END //

CREATE FUNCTION SalesInvoice_GetDate(p_szWorkplaceId VARCHAR(25), p_szSIId VARCHAR(50))
  RETURNS DATE
  READS SQL DATA
BEGIN
  RETURN (SELECT dtmDate FROM CRV_AR_SalesInvoice WHERE szWorkplaceId = p_szWorkplaceId AND szSIId = p_szSIId);
END //

-- 0 for an invoice that does not exist.
CREATE FUNCTION SalesInvoice_GetOrderId(p_szWorkplaceId VARCHAR(25), p_szSIId VARCHAR(50))
  RETURNS BIGINT
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT intOrderId FROM CRV_AR_SalesInvoice
                   WHERE szWorkplaceId = p_szWorkplaceId AND szSIId = p_szSIId), 0);
END //

-- The order id of the invoice this connection added last; 0 when it added none.
CREATE FUNCTION SalesInvoice_GetLastOrderId()
  RETURNS BIGINT
  READS SQL DATA
BEGIN
  RETURN COALESCE(@SalesInvoice_LastOrderId, 0);
END //

DELIMITER ;
