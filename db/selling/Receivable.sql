-- Receivables: what a customer owes for one sales invoice, or for an opening balance taken over
-- from an earlier system. Two parts are paid separately: the base part (decBalance, in the
-- receivable's currency) and the fiscal part (the VAT, decBalanceFiscal, and its value at the
-- taxation rate, decBalanceFiscalBase). A part is open while its paid date is NULL.
--
-- The balances follow the cleared payments: the *Initial columns keep what was owed when the
-- receivable was written, and Receivable_UpdateBalance_2 takes the cleared payments off them
-- (never past 0); a part that reaches 0 is paid on the date of the payment that paid it. A return
-- is stored negated (the customer is owed money) and refunded by negative payments.
-- The routines it shares with payables come from documents/OpenItem.sql, loaded after this file.

DROP VIEW IF EXISTS View_Receivable_Receivable;
DROP VIEW IF EXISTS View_ReceivablePayment_ReceivablePayment;
DROP VIEW IF EXISTS View_Report_ReceivableAging;

CREATE TABLE IF NOT EXISTS CRV_AR_Receivable (
  intReceivableId BIGINT NOT NULL AUTO_INCREMENT,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szInvoiceId VARCHAR(50) NOT NULL DEFAULT '',
  isReturn TINYINT NOT NULL DEFAULT 0,
  isBeginningBalance TINYINT NOT NULL DEFAULT 0,
  isTaxable TINYINT NOT NULL DEFAULT 0,
  szAnnotation TEXT NULL,
  szCustomerId VARCHAR(25) NOT NULL,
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
  decDeposit DECIMAL(19,4) NOT NULL DEFAULT 0,
  dtmInvoiceDate DATE NOT NULL,
  dtmPaidDate DATE NULL,
  dtmPaidDateFiscal DATE NULL,
  decPaymentDiscount DECIMAL(19,4) NOT NULL DEFAULT 0,
  intCashOutReferenceId BIGINT NOT NULL DEFAULT 0,
  szJournalReferenceId VARCHAR(150) NOT NULL DEFAULT '',
  szPaidOffJournalReferenceId VARCHAR(150) NOT NULL DEFAULT '',
  dtmSystemDate DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (intReceivableId),
  KEY IX_Receivable_Invoice (szInvoiceId),
  KEY IX_Receivable_Customer (szWorkplaceId, szCustomerId),
  KEY IX_Receivable_InvoiceDate (dtmInvoiceDate),
  CONSTRAINT FK_Receivable_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Receivable_Customer FOREIGN KEY (szWorkplaceId, szCustomerId)
    REFERENCES CRV_AR_Customer (szWorkplaceId, szCustomerId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Receivable_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Receivable_PaymentTerm FOREIGN KEY (szWorkplaceId, szPaymentTermId)
    REFERENCES CRV_GEN_PaymentTerm (szWorkplaceId, szPaymentTermId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A payment pays the base part, or as a fiscal payment the VAT. Its cash documents are found by
-- their numbers ("RP", "RPR" + payment id); intCashInReferenceId is the cash-in's key. A receivable
-- with payments cannot be deleted: their documents would stay behind.
CREATE TABLE IF NOT EXISTS CRV_AR_ReceivablePayment (
  intPaymentId BIGINT NOT NULL AUTO_INCREMENT,
  intReceivableId BIGINT NOT NULL,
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
  intCashInReferenceId BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (intPaymentId),
  KEY IX_ReceivablePayment_Receivable (intReceivableId, dtmPaymentDate),
  KEY IX_ReceivablePayment_Workplace (szWorkplaceId),
  CONSTRAINT FK_ReceivablePayment_Receivable FOREIGN KEY (intReceivableId)
    REFERENCES CRV_AR_Receivable (intReceivableId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_ReceivablePayment_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_ReceivablePayment_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_ReceivablePayment_GiroStatus FOREIGN KEY (szGiroStatusId)
    REFERENCES CRV_GEN_GiroStatus (szGiroStatusId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Due date and discount due follow the payment term's days from the invoice date.
CREATE VIEW View_Receivable_Receivable AS
  SELECT r.intReceivableId, r.szWorkplaceId, COALESCE(w.szWpName, '') AS szWpName, r.szInvoiceId, r.isReturn,
         r.isBeginningBalance, r.isTaxable, COALESCE(r.szAnnotation, '') AS szAnnotation, r.szCustomerId,
         COALESCE(c.szCustomerName, '') AS szCustomerName, COALESCE(r.szPaymentTermId, '') AS szPaymentTermId,
         COALESCE(t.intDueDays, 0) AS intDueDays, COALESCE(t.decDiscount, 0) AS decDiscount,
         COALESCE(t.intDiscountDays, 0) AS intDiscountDays,
         DATE_ADD(r.dtmInvoiceDate, INTERVAL COALESCE(t.intDueDays, 0) DAY) AS dtmDueDate,
         DATE_ADD(r.dtmInvoiceDate, INTERVAL COALESCE(t.intDiscountDays, 0) DAY) AS dtmDiscountDue,
         r.decAmount, r.szCurrencyId, COALESCE(cu.szSymbol, '') AS szCurrencySymbol, r.decExchangeRate,
         r.decTaxationExchangeRate, r.decBalance, r.decBalanceFiscal, r.decBalanceFiscalBase, r.decPaymentDiscount,
         r.decDiscountAmount, r.decTaxBaseAmount, r.decDeposit, r.dtmInvoiceDate, r.dtmSystemDate,
         r.szJournalReferenceId, r.dtmPaidDate, r.dtmPaidDateFiscal, r.intCashOutReferenceId,
         r.szPaidOffJournalReferenceId
  FROM CRV_AR_Receivable r
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = r.szWorkplaceId
  LEFT JOIN CRV_AR_Customer c ON c.szWorkplaceId = r.szWorkplaceId AND c.szCustomerId = r.szCustomerId
  LEFT JOIN CRV_GEN_PaymentTerm t ON t.szWorkplaceId = r.szWorkplaceId AND t.szPaymentTermId = r.szPaymentTermId
  LEFT JOIN CRV_GEN_Currency cu ON cu.szCurrencyId = r.szCurrencyId;

CREATE VIEW View_ReceivablePayment_ReceivablePayment AS
  SELECT p.intPaymentId, p.intReceivableId, p.dtmPaymentDate, p.isFiscalPayment, p.decAmount, p.decGiroAmount,
         p.szCurrencyId, p.decExchangeRate, p.szGiroNumber, p.dtmDueDate, p.szWorkplaceId,
         COALESCE(w.szWpName, '') AS szWpName, r.szInvoiceId, p.szBankId, p.szGiroId, p.szGiroStatusId,
         p.szAccountId, COALESCE(a.szAccountName, '') AS szAccountName, p.szAccountIdDiscount,
         COALESCE(ad.szAccountName, '') AS szAccountNameDiscount, COALESCE(p.szAnnotation, '') AS szAnnotation,
         COALESCE(p.szNote, '') AS szNote, p.dtmClearanceDate, p.intCashInReferenceId
  FROM CRV_AR_ReceivablePayment p
  JOIN CRV_AR_Receivable r ON r.intReceivableId = p.intReceivableId
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = p.szWorkplaceId
  LEFT JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = p.szAccountId
  LEFT JOIN CRV_GL_ChartOfAccount ad ON ad.szAccountId = p.szAccountIdDiscount;

-- Days past due from today; a paid part counts 0. decBalanceBase is the open amount in the base
-- currency, as Utils_GetReceivableBalanceInBase computes it, written out so that an aging over a
-- million rows sums it as a set instead of calling a function per row (the rounding is
-- Stock_RoundHalfEven's: the product taken to 10 decimals, ties at 4 to the even digit).
CREATE VIEW View_Report_ReceivableAging AS
  SELECT a.intReceivableId, a.szWorkplaceId, a.szCustomerId, a.szCustomerName, a.intDueDays, a.decBalance,
         a.decBalanceFiscal, a.decBalanceFiscalBase, a.decExchangeRate, a.decTaxationExchangeRate, a.dtmPaidDate,
         a.dtmPaidDateFiscal,
         CAST(IF(ABS(a.vBase - TRUNCATE(a.vBase, 4)) = 0.00005 AND MOD(ABS(TRUNCATE(a.vBase, 4)) * 10000, 2) = 0,
                 TRUNCATE(a.vBase, 4), ROUND(a.vBase, 4))
              + COALESCE(a.decBalanceFiscalBase,
                         IF(ABS(a.vFiscal - TRUNCATE(a.vFiscal, 4)) = 0.00005
                              AND MOD(ABS(TRUNCATE(a.vFiscal, 4)) * 10000, 2) = 0,
                            TRUNCATE(a.vFiscal, 4), ROUND(a.vFiscal, 4))) AS DECIMAL(19,4)) AS decBalanceBase
  FROM (SELECT r.intReceivableId, r.szWorkplaceId, r.szCustomerId, COALESCE(c.szCustomerName, '') AS szCustomerName,
               DATEDIFF(CURDATE(), DATE_ADD(r.dtmInvoiceDate, INTERVAL COALESCE(t.intDueDays, 0) DAY)) AS intDueDays,
               IF(r.dtmPaidDate IS NULL, r.decBalance, 0) AS decBalance,
               IF(r.dtmPaidDateFiscal IS NULL, r.decBalanceFiscal, 0) AS decBalanceFiscal,
               IF(r.dtmPaidDateFiscal IS NULL, r.decBalanceFiscalBase, 0) AS decBalanceFiscalBase, r.decExchangeRate,
               r.decTaxationExchangeRate, r.dtmPaidDate, r.dtmPaidDateFiscal,
               CAST(COALESCE(IF(r.dtmPaidDate IS NULL, r.decBalance, 0) * r.decExchangeRate, 0) AS DECIMAL(38,10))
                 AS vBase,
               CAST(COALESCE(IF(r.dtmPaidDateFiscal IS NULL, r.decBalanceFiscal, 0) * r.decTaxationExchangeRate, 0)
                    AS DECIMAL(38,10)) AS vFiscal
        FROM CRV_AR_Receivable r
        LEFT JOIN CRV_AR_Customer c ON c.szWorkplaceId = r.szWorkplaceId AND c.szCustomerId = r.szCustomerId
        LEFT JOIN CRV_GEN_PaymentTerm t ON t.szWorkplaceId = r.szWorkplaceId AND t.szPaymentTermId = r.szPaymentTermId) a;

DROP PROCEDURE IF EXISTS Receivable_AddEntry;
DROP PROCEDURE IF EXISTS Receivable_UpdateEntry;
DROP PROCEDURE IF EXISTS Receivable_UpdatePaidDate;
DROP PROCEDURE IF EXISTS Receivable_UpdatePaidDateFiscal;
DROP PROCEDURE IF EXISTS Receivable_UpdateBalance_2;
DROP PROCEDURE IF EXISTS ReceivablePayment_UpdateEntry;
DROP FUNCTION IF EXISTS Receivable_CalculateAmountBase;
DROP FUNCTION IF EXISTS Receivable_GetOutstandingCredit;
DROP FUNCTION IF EXISTS Receivable_IsEntryExistByInvoiceId;
DROP FUNCTION IF EXISTS Receivable_GetBalance;
DROP FUNCTION IF EXISTS Receivable_GetInvoiceId;
DROP FUNCTION IF EXISTS Receivable_GetTaxBaseAmount;
DROP FUNCTION IF EXISTS Utils_GetReceivableBalanceInBase;

DELIMITER //
-- A return owes the customer: its amounts are stored negated, whatever sign they came with.
CREATE PROCEDURE Receivable_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szInvoiceId VARCHAR(50),
    IN p_isReturn TINYINT, IN p_isBeginningBalance TINYINT, IN p_isTaxable TINYINT, IN p_szAnnotation TEXT,
    IN p_szCustomerId VARCHAR(25), IN p_szPaymentTermId VARCHAR(50), IN p_decDiscountAmount DECIMAL(19,4),
    IN p_decTaxBaseAmount DECIMAL(19,4), IN p_decAmount DECIMAL(19,4), IN p_decBalance DECIMAL(19,4),
    IN p_decBalanceFiscal DECIMAL(19,4), IN p_decBalanceFiscalBase DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25),
    IN p_decExchangeRate DECIMAL(28,10), IN p_decTaxationExchangeRate DECIMAL(28,10),
    IN p_decDeposit DECIMAL(19,4), IN p_dtmInvoiceDate DATE)
BEGIN
  DECLARE v_decSign INT DEFAULT IF(p_isReturn, -1, 1);
  INSERT INTO CRV_AR_Receivable (szWorkplaceId, szInvoiceId, isReturn, isBeginningBalance, isTaxable, szAnnotation,
      szCustomerId, szPaymentTermId, decDiscountAmount, decTaxBaseAmount, decAmount, decBalance, decBalanceFiscal,
      decBalanceFiscalBase, decBalanceInitial, decBalanceFiscalInitial, decBalanceFiscalBaseInitial, szCurrencyId,
      decExchangeRate, decTaxationExchangeRate, decDeposit, dtmInvoiceDate)
  VALUES (p_szWorkplaceId, COALESCE(p_szInvoiceId, ''), p_isReturn, p_isBeginningBalance, p_isTaxable, p_szAnnotation,
      p_szCustomerId, NULLIF(p_szPaymentTermId, ''), p_decDiscountAmount, p_decTaxBaseAmount,
      v_decSign * ABS(p_decAmount), v_decSign * ABS(p_decBalance), v_decSign * ABS(p_decBalanceFiscal),
      v_decSign * ABS(p_decBalanceFiscalBase), v_decSign * ABS(p_decBalance), v_decSign * ABS(p_decBalanceFiscal),
      v_decSign * ABS(p_decBalanceFiscalBase), p_szCurrencyId, p_decExchangeRate, p_decTaxationExchangeRate,
      p_decDeposit, p_dtmInvoiceDate);
  SET @Receivable_LastId = LAST_INSERT_ID();
END //

-- The return flag, the deposit and the payments stay as they are.
CREATE PROCEDURE Receivable_UpdateEntry(IN p_intReceivableId BIGINT, IN p_szWorkplaceId VARCHAR(25),
    IN p_szInvoiceId VARCHAR(50), IN p_isBeginningBalance TINYINT, IN p_isTaxable TINYINT, IN p_szAnnotation TEXT,
    IN p_szCustomerId VARCHAR(25), IN p_szPaymentTermId VARCHAR(50), IN p_decDiscountAmount DECIMAL(19,4),
    IN p_decTaxBaseAmount DECIMAL(19,4), IN p_decAmount DECIMAL(19,4), IN p_decBalance DECIMAL(19,4),
    IN p_decBalanceFiscal DECIMAL(19,4), IN p_decBalanceFiscalBase DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25),
    IN p_decExchangeRate DECIMAL(28,10), IN p_decTaxationExchangeRate DECIMAL(28,10), IN p_dtmInvoiceDate DATE,
    IN p_szJournalReferenceId VARCHAR(150))
BEGIN
  UPDATE CRV_AR_Receivable
  SET szInvoiceId = COALESCE(p_szInvoiceId, ''), isBeginningBalance = p_isBeginningBalance, isTaxable = p_isTaxable,
      szAnnotation = p_szAnnotation, szCustomerId = p_szCustomerId, szPaymentTermId = NULLIF(p_szPaymentTermId, ''),
      decDiscountAmount = p_decDiscountAmount, decTaxBaseAmount = p_decTaxBaseAmount,
      decAmount = IF(isReturn, -ABS(p_decAmount), p_decAmount), decBalance = p_decBalance,
      decBalanceFiscal = p_decBalanceFiscal, decBalanceFiscalBase = p_decBalanceFiscalBase,
      szCurrencyId = p_szCurrencyId, decExchangeRate = p_decExchangeRate,
      decTaxationExchangeRate = p_decTaxationExchangeRate, dtmInvoiceDate = p_dtmInvoiceDate,
      szJournalReferenceId = COALESCE(p_szJournalReferenceId, '')
  WHERE intReceivableId = p_intReceivableId AND szWorkplaceId = p_szWorkplaceId;
END //

-- The receivable this connection has just added (an opening balance may have no invoice id).
CREATE PROCEDURE Receivable_UpdatePaidDate(IN p_szWorkplaceId VARCHAR(25), IN p_szInvoiceId VARCHAR(50),
    IN p_dtmDate DATE)
BEGIN
  UPDATE CRV_AR_Receivable SET dtmPaidDate = p_dtmDate
  WHERE intReceivableId = @Receivable_LastId AND szWorkplaceId = p_szWorkplaceId AND szInvoiceId = p_szInvoiceId;
END //

CREATE PROCEDURE Receivable_UpdatePaidDateFiscal(IN p_szWorkplaceId VARCHAR(25), IN p_szInvoiceId VARCHAR(50),
    IN p_dtmDate DATE)
BEGIN
  UPDATE CRV_AR_Receivable SET dtmPaidDateFiscal = p_dtmDate
  WHERE intReceivableId = @Receivable_LastId AND szWorkplaceId = p_szWorkplaceId AND szInvoiceId = p_szInvoiceId;
END //

-- The open parts from what was owed less the cleared payments, never past 0; a part that reaches 0
-- is paid on the date of the newest cleared payment of that part. A fiscal payment pays the VAT
-- whatever its amount.
CREATE PROCEDURE Receivable_UpdateBalance_2(IN p_szWorkplaceId VARCHAR(25), IN p_intReceivableId BIGINT)
BEGIN
  DECLARE v_decPaid DECIMAL(19,4);
  DECLARE v_dtmLast DATE;
  DECLARE v_intFiscal INT;
  DECLARE v_dtmLastFiscal DATE;
  SELECT COALESCE(SUM(IF(p.decGiroAmount > 0, p.decGiroAmount, p.decAmount)), 0), MAX(p.dtmPaymentDate)
    INTO v_decPaid, v_dtmLast
  FROM CRV_AR_ReceivablePayment p
  WHERE p.intReceivableId = p_intReceivableId AND p.isFiscalPayment = 0 AND p.szGiroStatusId = 'CLEARED';
  SELECT COUNT(*), MAX(p.dtmPaymentDate) INTO v_intFiscal, v_dtmLastFiscal
  FROM CRV_AR_ReceivablePayment p
  WHERE p.intReceivableId = p_intReceivableId AND p.isFiscalPayment = 1 AND p.szGiroStatusId = 'CLEARED';
  UPDATE CRV_AR_Receivable
  SET decBalance = IF(isReturn, LEAST(0, decBalanceInitial - v_decPaid), GREATEST(0, decBalanceInitial - v_decPaid)),
      decBalanceFiscal = IF(v_intFiscal > 0, 0, decBalanceFiscalInitial),
      decBalanceFiscalBase = IF(v_intFiscal > 0, 0, decBalanceFiscalBaseInitial)
  WHERE intReceivableId = p_intReceivableId AND szWorkplaceId = p_szWorkplaceId;
  UPDATE CRV_AR_Receivable SET dtmPaidDate = v_dtmLast
  WHERE intReceivableId = p_intReceivableId AND dtmPaidDate IS NULL AND decBalance = 0 AND v_dtmLast IS NOT NULL;
  UPDATE CRV_AR_Receivable SET dtmPaidDateFiscal = v_dtmLastFiscal
  WHERE intReceivableId = p_intReceivableId AND dtmPaidDateFiscal IS NULL AND decBalanceFiscalBase = 0
    AND v_dtmLastFiscal IS NOT NULL;
END //

-- Balances, paid dates and status stay: only the payment's own fields change.
CREATE PROCEDURE ReceivablePayment_UpdateEntry(IN p_intPaymentId BIGINT, IN p_intReceivableId BIGINT,
    IN p_dtmPaymentDate DATE, IN p_isFiscalPayment TINYINT, IN p_decAmount DECIMAL(19,4),
    IN p_decGiroAmount DECIMAL(19,4), IN p_szGiroNumber VARCHAR(50), IN p_dtmDueDate DATE,
    IN p_szWorkplaceId VARCHAR(25), IN p_szBankId VARCHAR(25), IN p_szGiroId VARCHAR(50),
    IN p_szGiroStatusId VARCHAR(25), IN p_szAccountId VARCHAR(25), IN p_szAccountIdDiscount VARCHAR(25),
    IN p_szAnnotation TEXT, IN p_szNote TEXT)
BEGIN
  UPDATE CRV_AR_ReceivablePayment
  SET dtmPaymentDate = p_dtmPaymentDate, isFiscalPayment = p_isFiscalPayment, decAmount = p_decAmount,
      decGiroAmount = p_decGiroAmount, szGiroNumber = COALESCE(p_szGiroNumber, ''), dtmDueDate = p_dtmDueDate,
      szBankId = COALESCE(p_szBankId, ''), szGiroId = COALESCE(p_szGiroId, ''),
      szAccountId = COALESCE(p_szAccountId, ''), szAccountIdDiscount = COALESCE(p_szAccountIdDiscount, ''),
      szAnnotation = p_szAnnotation, szNote = p_szNote
  WHERE intPaymentId = p_intPaymentId AND intReceivableId = p_intReceivableId AND szWorkplaceId = p_szWorkplaceId;
END //

-- The amount owed at creation in the base currency: the base part at the invoice rate and the VAT
-- at the taxation rate.
CREATE FUNCTION Receivable_CalculateAmountBase(p_szWorkplaceId VARCHAR(25), p_intReceivableId BIGINT)
  RETURNS DECIMAL(19,4) READS SQL DATA
BEGIN
  RETURN (SELECT Stock_RoundHalfEven((decAmount - decBalanceFiscalInitial) * decExchangeRate)
                 + decBalanceFiscalBaseInitial
            FROM CRV_AR_Receivable WHERE szWorkplaceId = p_szWorkplaceId AND intReceivableId = p_intReceivableId);
END //

-- What the customer still owes, in the base currency, over the open receivables.
CREATE FUNCTION Receivable_GetOutstandingCredit(p_szCustomerId VARCHAR(25)) RETURNS DECIMAL(19,4)
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT SUM(Utils_GetReceivableBalanceInBase(IF(dtmPaidDate IS NULL, decBalance, 0),
                                  IF(dtmPaidDateFiscal IS NULL, decBalanceFiscal, 0),
                                  IF(dtmPaidDateFiscal IS NULL, decBalanceFiscalBase, 0), decExchangeRate,
                                  decTaxationExchangeRate))
                     FROM CRV_AR_Receivable WHERE szCustomerId = p_szCustomerId
                      AND (dtmPaidDate IS NULL OR dtmPaidDateFiscal IS NULL)), 0);
END //

CREATE FUNCTION Receivable_IsEntryExistByInvoiceId(p_szInvoiceId VARCHAR(50)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN COALESCE(p_szInvoiceId, '') <> ''
         AND EXISTS (SELECT 1 FROM CRV_AR_Receivable WHERE szInvoiceId = p_szInvoiceId);
END //

CREATE FUNCTION Receivable_GetBalance(p_intReceivableId BIGINT) RETURNS DECIMAL(19,4)
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decBalance FROM CRV_AR_Receivable WHERE intReceivableId = p_intReceivableId), 0);
END //

CREATE FUNCTION Receivable_GetInvoiceId(p_intReceivableId BIGINT) RETURNS VARCHAR(50)
READS SQL DATA
BEGIN
  RETURN (SELECT szInvoiceId FROM CRV_AR_Receivable WHERE intReceivableId = p_intReceivableId);
END //

CREATE FUNCTION Receivable_GetTaxBaseAmount(p_intReceivableId BIGINT) RETURNS DECIMAL(19,4)
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decTaxBaseAmount FROM CRV_AR_Receivable WHERE intReceivableId = p_intReceivableId), 0);
END //

-- The open amount in the base currency: the base part at the invoice rate and the VAT at its
-- stored base value (at the taxation rate when that is missing).
CREATE FUNCTION Utils_GetReceivableBalanceInBase(p_decBalance DECIMAL(19,4), p_decBalanceFiscal DECIMAL(19,4),
    p_decBalanceFiscalBase DECIMAL(19,4), p_decExchangeRate DECIMAL(28,10),
    p_decTaxationExchangeRate DECIMAL(28,10)) RETURNS DECIMAL(19,4)
DETERMINISTIC
BEGIN
  RETURN Stock_RoundHalfEven(COALESCE(p_decBalance * p_decExchangeRate, 0))
         + COALESCE(p_decBalanceFiscalBase, Stock_RoundHalfEven(COALESCE(p_decBalanceFiscal * p_decTaxationExchangeRate, 0)));
END //
DELIMITER ;
