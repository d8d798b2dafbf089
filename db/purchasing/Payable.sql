-- Payables: what the company owes a supplier for one invoice (or is owed for a purchase return),
-- or an opening balance taken over from an earlier system. The goods part (decBalance, in the
-- payable's currency) and the VAT part (decBalanceFiscal, and its base value decBalanceFiscalBase)
-- are paid separately; a part is open while its paid date is NULL.
--
-- The goods balance is what was owed (decBalanceInitial) less the cleared goods payments, never
-- past 0; the VAT balances stay until a fiscal payment pays them and are 0 from then on. A part
-- that is left at exactly 0 (or that never had VAT) is paid: on the invoice date when written so,
-- on the date of the payment that paid it otherwise.
-- The routines it shares with receivables come from documents/OpenItem.sql, loaded after this file.

DROP VIEW IF EXISTS View_Payable_Payable;
DROP VIEW IF EXISTS View_PayablePayment_PayablePayment;

CREATE TABLE IF NOT EXISTS CRV_AP_Payable (
  intPayableId BIGINT NOT NULL AUTO_INCREMENT,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szPOId VARCHAR(50) NULL,
  isReturn TINYINT NOT NULL DEFAULT 0,
  isImport TINYINT NOT NULL DEFAULT 0,
  szInvoiceId VARCHAR(50) NOT NULL DEFAULT '',
  isBeginningBalance TINYINT NOT NULL DEFAULT 0,
  isTaxable TINYINT NOT NULL DEFAULT 0,
  isManual TINYINT NOT NULL DEFAULT 0,
  szAnnotation TEXT NULL,
  szSupplierId VARCHAR(25) NOT NULL,
  szPaymentTermId VARCHAR(50) NULL,
  decDiscountAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  decTaxBaseAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  decAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  decBalance DECIMAL(19,4) NOT NULL DEFAULT 0,
  decBalanceFiscal DECIMAL(19,4) NOT NULL DEFAULT 0,
  decBalanceFiscalBase DECIMAL(19,4) NOT NULL DEFAULT 0,
  decBalanceInitial DECIMAL(19,4) NOT NULL DEFAULT 0,
  decBalanceFiscalInitial DECIMAL(19,4) NOT NULL DEFAULT 0,
  decBalanceFiscalBaseInitial DECIMAL(19,4) NOT NULL DEFAULT 0,
  szCurrencyId VARCHAR(25) NOT NULL,
  decExchangeRate DECIMAL(28,10) NOT NULL DEFAULT 1,
  decTaxationExchangeRate DECIMAL(28,10) NOT NULL DEFAULT 1,
  dtmInvoiceDate DATE NOT NULL,
  dtmPaidDate DATE NULL,
  dtmPaidDateFiscal DATE NULL,
  decPaymentDiscount DECIMAL(19,4) NOT NULL DEFAULT 0,
  intCashInReferenceId BIGINT NOT NULL DEFAULT 0,
  szJournalReferenceId VARCHAR(150) NOT NULL DEFAULT '',
  szPaidOffJournalReferenceId VARCHAR(150) NOT NULL DEFAULT '',
  dtmSystemDate DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (intPayableId),
  UNIQUE KEY UX_Payable_PurchaseOrder (szWorkplaceId, szPOId),
  KEY IX_Payable_Supplier (szWorkplaceId, szSupplierId),
  KEY IX_Payable_InvoiceDate (dtmInvoiceDate),
  CONSTRAINT FK_Payable_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Payable_Supplier FOREIGN KEY (szWorkplaceId, szSupplierId)
    REFERENCES CRV_AP_Supplier (szWorkplaceId, szSupplierId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Payable_PurchaseOrder FOREIGN KEY (szWorkplaceId, szPOId)
    REFERENCES CRV_AP_PurchaseOrder (szWorkplaceId, szPOId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Payable_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Payable_PaymentTerm FOREIGN KEY (szWorkplaceId, szPaymentTermId)
    REFERENCES CRV_GEN_PaymentTerm (szWorkplaceId, szPaymentTermId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A payment pays the goods part, or as a fiscal payment the VAT. intCashOutReferenceId is the
-- transaction id of its "PP" cash-out; a return's refund is the "PPR" cash-in of the payment id.
CREATE TABLE IF NOT EXISTS CRV_AP_PayablePayment (
  intPaymentId BIGINT NOT NULL AUTO_INCREMENT,
  intPayableId BIGINT NOT NULL,
  dtmPaymentDate DATE NOT NULL,
  isFiscalPayment TINYINT NOT NULL DEFAULT 0,
  decAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  decGiroAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  szCurrencyId VARCHAR(25) NOT NULL,
  decExchangeRate DECIMAL(28,10) NOT NULL DEFAULT 1,
  szGiroNumber VARCHAR(50) NOT NULL DEFAULT '',
  dtmDueDate DATE NULL,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szBankId VARCHAR(25) NOT NULL DEFAULT '',
  szGiroId VARCHAR(50) NOT NULL DEFAULT '',
  szGiroStatusId VARCHAR(25) NOT NULL,
  szAccountId VARCHAR(25) NOT NULL DEFAULT '',
  szAccountIdDiscount VARCHAR(25) NOT NULL DEFAULT '',
  szAnnotation TEXT NULL,
  szNote TEXT NULL,
  dtmClearanceDate DATE NULL,
  intCashOutReferenceId BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (intPaymentId),
  KEY IX_PayablePayment_Payable (intPayableId, dtmPaymentDate),
  KEY IX_PayablePayment_Workplace (szWorkplaceId),
  CONSTRAINT FK_PayablePayment_Payable FOREIGN KEY (intPayableId)
    REFERENCES CRV_AP_Payable (intPayableId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_PayablePayment_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_PayablePayment_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_PayablePayment_GiroStatus FOREIGN KEY (szGiroStatusId)
    REFERENCES CRV_GEN_GiroStatus (szGiroStatusId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Due date and discount due follow the payment term's days from the invoice date.
CREATE VIEW View_Payable_Payable AS
  SELECT p.intPayableId, p.szWorkplaceId, COALESCE(w.szWpName, '') AS szWpName, COALESCE(p.szPOId, '') AS szPOId,
         p.isReturn, p.isImport, p.szInvoiceId, p.isBeginningBalance, p.isTaxable, p.isManual,
         COALESCE(p.szAnnotation, '') AS szAnnotation, p.szSupplierId,
         COALESCE(s.szSupplierName, '') AS szSupplierName, COALESCE(p.szPaymentTermId, '') AS szPaymentTermId,
         COALESCE(t.intDueDays, 0) AS intDueDays, COALESCE(t.decDiscount, 0) AS decDiscount,
         COALESCE(t.intDiscountDays, 0) AS intDiscountDays,
         DATE_ADD(p.dtmInvoiceDate, INTERVAL COALESCE(t.intDueDays, 0) DAY) AS dtmDueDate,
         DATE_ADD(p.dtmInvoiceDate, INTERVAL COALESCE(t.intDiscountDays, 0) DAY) AS dtmDiscountDue,
         p.decDiscountAmount, p.decTaxBaseAmount, p.decAmount, p.decBalance, p.decBalanceFiscal,
         p.decBalanceFiscalBase, p.szCurrencyId, p.decExchangeRate, p.decTaxationExchangeRate, p.decPaymentDiscount,
         p.dtmInvoiceDate, p.dtmSystemDate, p.szJournalReferenceId, p.dtmPaidDate, p.dtmPaidDateFiscal,
         p.intCashInReferenceId, p.szPaidOffJournalReferenceId
  FROM CRV_AP_Payable p
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = p.szWorkplaceId
  LEFT JOIN CRV_AP_Supplier s ON s.szWorkplaceId = p.szWorkplaceId AND s.szSupplierId = p.szSupplierId
  LEFT JOIN CRV_GEN_PaymentTerm t ON t.szWorkplaceId = p.szWorkplaceId AND t.szPaymentTermId = p.szPaymentTermId;

CREATE VIEW View_PayablePayment_PayablePayment AS
  SELECT y.intPaymentId, y.intPayableId, y.dtmPaymentDate, y.isFiscalPayment, y.decAmount, y.decGiroAmount,
         y.szCurrencyId, y.decExchangeRate, y.szGiroNumber, y.dtmDueDate, y.szWorkplaceId,
         COALESCE(w.szWpName, '') AS szWpName, COALESCE(p.szPOId, '') AS szPOId, y.szBankId, y.szGiroId,
         y.szGiroStatusId, y.szAccountId, COALESCE(a.szAccountName, '') AS szAccountName, y.szAccountIdDiscount,
         COALESCE(ad.szAccountName, '') AS szAccountNameDiscount, COALESCE(y.szAnnotation, '') AS szAnnotation,
         COALESCE(y.szNote, '') AS szNote, y.dtmClearanceDate, y.intCashOutReferenceId
  FROM CRV_AP_PayablePayment y
  JOIN CRV_AP_Payable p ON p.intPayableId = y.intPayableId
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = y.szWorkplaceId
  LEFT JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = y.szAccountId
  LEFT JOIN CRV_GL_ChartOfAccount ad ON ad.szAccountId = y.szAccountIdDiscount;

DROP PROCEDURE IF EXISTS Payable_AddEntry;
DROP PROCEDURE IF EXISTS Payable_UpdateEntry;
DROP PROCEDURE IF EXISTS Payable_UpdateBalance_2;
DROP PROCEDURE IF EXISTS PayablePayment_UpdateEntry;
DROP FUNCTION IF EXISTS Payable_CalculateAmountBase;
DROP FUNCTION IF EXISTS Payable_GetOutstandingCredit;
DROP FUNCTION IF EXISTS Payable_IsEntryExistByPOId;
DROP FUNCTION IF EXISTS Payable_GetPOId;

DELIMITER //
CREATE PROCEDURE Payable_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szPOId VARCHAR(50), IN p_isReturn TINYINT,
    IN p_isImport TINYINT, IN p_szInvoiceId VARCHAR(50), IN p_isBeginningBalance TINYINT, IN p_isTaxable TINYINT,
    IN p_szAnnotation TEXT, IN p_szSupplierId VARCHAR(25), IN p_szPaymentTermId VARCHAR(50),
    IN p_decDiscountAmount DECIMAL(19,4), IN p_decTaxBaseAmount DECIMAL(19,4), IN p_decAmount DECIMAL(19,4),
    IN p_decBalance DECIMAL(19,4), IN p_decBalanceFiscal DECIMAL(19,4), IN p_decBalanceFiscalBase DECIMAL(19,4),
    IN p_szCurrencyId VARCHAR(25), IN p_decExchangeRate DECIMAL(28,10), IN p_decTaxationExchangeRate DECIMAL(28,10),
    IN p_dtmInvoiceDate DATE, IN p_isManual TINYINT)
BEGIN
  INSERT INTO CRV_AP_Payable (szWorkplaceId, szPOId, isReturn, isImport, szInvoiceId, isBeginningBalance, isTaxable,
      isManual, szAnnotation, szSupplierId, szPaymentTermId, decDiscountAmount, decTaxBaseAmount, decAmount,
      decBalance, decBalanceFiscal, decBalanceFiscalBase, decBalanceInitial, decBalanceFiscalInitial,
      decBalanceFiscalBaseInitial, szCurrencyId, decExchangeRate, decTaxationExchangeRate, dtmInvoiceDate,
      dtmPaidDate, dtmPaidDateFiscal)
  VALUES (p_szWorkplaceId, NULLIF(p_szPOId, ''), p_isReturn, p_isImport, COALESCE(p_szInvoiceId, ''),
      p_isBeginningBalance, p_isTaxable, p_isManual, p_szAnnotation, p_szSupplierId, NULLIF(p_szPaymentTermId, ''),
      p_decDiscountAmount, p_decTaxBaseAmount, p_decAmount, p_decBalance, p_decBalanceFiscal, p_decBalanceFiscalBase,
      p_decBalance, p_decBalanceFiscal, p_decBalanceFiscalBase, p_szCurrencyId, p_decExchangeRate,
      p_decTaxationExchangeRate, p_dtmInvoiceDate, IF(p_decBalance = 0, p_dtmInvoiceDate, NULL),
      IF(p_decBalanceFiscal = 0, p_dtmInvoiceDate, NULL));
  SET @Payable_LastId = LAST_INSERT_ID();
END //

-- The order, the return flag and the payments stay; the balances given are those computed now.
CREATE PROCEDURE Payable_UpdateEntry(IN p_intPayableId BIGINT, IN p_isImport TINYINT, IN p_szWorkplaceId VARCHAR(25),
    IN p_szInvoiceId VARCHAR(50), IN p_isBeginningBalance TINYINT, IN p_isTaxable TINYINT, IN p_szAnnotation TEXT,
    IN p_szSupplierId VARCHAR(25), IN p_szPaymentTermId VARCHAR(50), IN p_decDiscountAmount DECIMAL(19,4),
    IN p_decTaxBaseAmount DECIMAL(19,4), IN p_decAmount DECIMAL(19,4), IN p_decBalance DECIMAL(19,4),
    IN p_decBalanceFiscal DECIMAL(19,4), IN p_decBalanceFiscalBase DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25),
    IN p_decExchangeRate DECIMAL(28,10), IN p_decTaxationExchangeRate DECIMAL(28,10), IN p_dtmInvoiceDate DATE,
    IN p_szJournalReferenceId VARCHAR(150))
BEGIN
  UPDATE CRV_AP_Payable
  SET isImport = p_isImport, szInvoiceId = COALESCE(p_szInvoiceId, ''), isBeginningBalance = p_isBeginningBalance <> 0,
      isTaxable = p_isTaxable, szAnnotation = p_szAnnotation, szSupplierId = p_szSupplierId,
      szPaymentTermId = NULLIF(p_szPaymentTermId, ''), decDiscountAmount = p_decDiscountAmount,
      decTaxBaseAmount = p_decTaxBaseAmount, decAmount = p_decAmount, decBalance = p_decBalance,
      decBalanceFiscal = p_decBalanceFiscal, decBalanceFiscalBase = p_decBalanceFiscalBase,
      szCurrencyId = p_szCurrencyId, decExchangeRate = p_decExchangeRate,
      decTaxationExchangeRate = p_decTaxationExchangeRate, dtmInvoiceDate = p_dtmInvoiceDate,
      szJournalReferenceId = COALESCE(p_szJournalReferenceId, '')
  WHERE intPayableId = p_intPayableId AND szWorkplaceId = p_szWorkplaceId;
END //

-- The goods balance from what was owed less the cleared goods payments, never past 0; the VAT
-- balances 0 once a cleared fiscal payment exists. A part that reaches 0 is paid on the date of
-- the newest cleared payment of that part.
CREATE PROCEDURE Payable_UpdateBalance_2(IN p_szWorkplaceId VARCHAR(25), IN p_intPayableId BIGINT)
BEGIN
  DECLARE v_decPaid DECIMAL(19,4);
  DECLARE v_dtmLast DATE;
  DECLARE v_intFiscal INT;
  DECLARE v_dtmLastFiscal DATE;
  SELECT COALESCE(SUM(IF(y.decGiroAmount > 0, y.decGiroAmount, y.decAmount)), 0), MAX(y.dtmPaymentDate)
    INTO v_decPaid, v_dtmLast
  FROM CRV_AP_PayablePayment y
  WHERE y.intPayableId = p_intPayableId AND y.isFiscalPayment = 0 AND y.szGiroStatusId = 'CLEARED';
  SELECT COUNT(*), MAX(y.dtmPaymentDate) INTO v_intFiscal, v_dtmLastFiscal
  FROM CRV_AP_PayablePayment y
  WHERE y.intPayableId = p_intPayableId AND y.isFiscalPayment = 1 AND y.szGiroStatusId = 'CLEARED';
  UPDATE CRV_AP_Payable
  SET decBalance = GREATEST(0, decBalanceInitial - v_decPaid),
      decBalanceFiscal = IF(v_intFiscal > 0, 0, decBalanceFiscalInitial),
      decBalanceFiscalBase = IF(v_intFiscal > 0, 0, decBalanceFiscalBaseInitial)
  WHERE intPayableId = p_intPayableId AND szWorkplaceId = p_szWorkplaceId;
  UPDATE CRV_AP_Payable SET dtmPaidDate = v_dtmLast
  WHERE intPayableId = p_intPayableId AND dtmPaidDate IS NULL AND decBalance = 0 AND v_dtmLast IS NOT NULL;
  UPDATE CRV_AP_Payable SET dtmPaidDateFiscal = v_dtmLastFiscal
  WHERE intPayableId = p_intPayableId AND dtmPaidDateFiscal IS NULL AND decBalanceFiscal = 0
    AND v_dtmLastFiscal IS NOT NULL;
END //

-- Balances, paid dates, status, fiscal flag, currency and rate stay: only the payment's own fields.
CREATE PROCEDURE PayablePayment_UpdateEntry(IN p_intPaymentId BIGINT, IN p_intPayableId BIGINT,
    IN p_dtmPaymentDate DATE, IN p_decAmount DECIMAL(19,4), IN p_decGiroAmount DECIMAL(19,4),
    IN p_szGiroNumber VARCHAR(50), IN p_dtmDueDate DATE, IN p_szWorkplaceId VARCHAR(25), IN p_szBankId VARCHAR(25),
    IN p_szGiroId VARCHAR(50), IN p_szGiroStatusId VARCHAR(25), IN p_szAccountId VARCHAR(25),
    IN p_szAccountIdDiscount VARCHAR(25), IN p_szAnnotation TEXT, IN p_szNote TEXT)
BEGIN
  UPDATE CRV_AP_PayablePayment
  SET dtmPaymentDate = p_dtmPaymentDate, decAmount = p_decAmount, decGiroAmount = p_decGiroAmount,
      szGiroNumber = COALESCE(p_szGiroNumber, ''), dtmDueDate = p_dtmDueDate, szBankId = COALESCE(p_szBankId, ''),
      szGiroId = COALESCE(p_szGiroId, ''), szAccountId = COALESCE(p_szAccountId, ''),
      szAccountIdDiscount = COALESCE(p_szAccountIdDiscount, ''), szAnnotation = p_szAnnotation, szNote = p_szNote
  WHERE intPaymentId = p_intPaymentId AND intPayableId = p_intPayableId AND szWorkplaceId = p_szWorkplaceId;
END //

-- What was owed at creation in the base currency: goods at the invoice rate, VAT at its base value.
CREATE FUNCTION Payable_CalculateAmountBase(p_szWorkplaceId VARCHAR(25), p_intPayableId BIGINT)
  RETURNS DECIMAL(19,4) READS SQL DATA
BEGIN
  RETURN (SELECT Stock_RoundHalfEven(decBalanceInitial * decExchangeRate) + decBalanceFiscalBaseInitial
            FROM CRV_AP_Payable WHERE szWorkplaceId = p_szWorkplaceId AND intPayableId = p_intPayableId);
END //

-- What the supplier's open payables still owe, in the base currency, over every workplace.
CREATE FUNCTION Payable_GetOutstandingCredit(p_szSupplierId VARCHAR(25)) RETURNS DECIMAL(19,4)
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT SUM(Stock_RoundHalfEven(IF(dtmPaidDate IS NULL, decBalance, 0) * decExchangeRate)
                              + IF(dtmPaidDateFiscal IS NULL, decBalanceFiscalBase, 0))
                     FROM CRV_AP_Payable WHERE szSupplierId = p_szSupplierId AND isReturn = 0
                      AND (dtmPaidDate IS NULL OR dtmPaidDateFiscal IS NULL)), 0);
END //

CREATE FUNCTION Payable_IsEntryExistByPOId(p_szPOId VARCHAR(50)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN COALESCE(p_szPOId, '') <> '' AND EXISTS (SELECT 1 FROM CRV_AP_Payable WHERE szPOId = p_szPOId);
END //

CREATE FUNCTION Payable_GetPOId(p_intPayableId BIGINT) RETURNS VARCHAR(50)
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szPOId FROM CRV_AP_Payable WHERE intPayableId = p_intPayableId), '');
END //

DELIMITER ;
