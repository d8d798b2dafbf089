-- The routines payables and receivables share, written once: the schema list loads this file after
-- each one's own file, {Open} standing for Payable or Receivable ({open} in texts), {Table} and
-- {PaymentTable} for its tables, {Party} for Supplier or Customer, {Cash} for the cash document a
-- payment writes (CashOut or CashIn) and {Refund} for the one that refunds a return (CashIn or
-- CashOut). What only one of them has, or does its own way, stays in its own file.

DROP PROCEDURE IF EXISTS {Open}_DeleteEntry;
DROP PROCEDURE IF EXISTS {Open}_UpdateJournalReferenceEntry;
DROP PROCEDURE IF EXISTS {Open}_SetPaidDate;
DROP PROCEDURE IF EXISTS {Open}_SetPaidDateFiscal;
DROP PROCEDURE IF EXISTS {Open}_UnsetPaidDate;
DROP PROCEDURE IF EXISTS {Open}_UnsetPaidDateFiscal;
DROP PROCEDURE IF EXISTS {Open}_ResetBalanceFiscalAmount;
DROP PROCEDURE IF EXISTS {Open}_UpdateEntry{Refund}ReferenceId;
DROP PROCEDURE IF EXISTS {Open}_UpdateEntryPaymentDiscount;
DROP PROCEDURE IF EXISTS {Open}_UpdateEntryPaidOffReferenceId;
DROP PROCEDURE IF EXISTS {Open}Payment_DeleteEntries;
DROP PROCEDURE IF EXISTS {Open}Payment_AddEntry;
DROP PROCEDURE IF EXISTS {Open}Payment_DeleteEntry;
DROP PROCEDURE IF EXISTS {Open}Payment_ProcessGiro;
DROP PROCEDURE IF EXISTS {Open}Payment_UpdateEntry{Cash}ReferenceId;
DROP FUNCTION IF EXISTS {Open}_GetLastId;
DROP FUNCTION IF EXISTS {Open}_CalculateBalance;
DROP FUNCTION IF EXISTS {Open}_CalculateBalanceFiscal;
DROP FUNCTION IF EXISTS {Open}_CalculateBalanceFiscalBase;
DROP FUNCTION IF EXISTS {Open}_GetAmount;
DROP FUNCTION IF EXISTS {Open}_IsReturn;
DROP FUNCTION IF EXISTS {Open}_GetCurrencyId;
DROP FUNCTION IF EXISTS {Open}_GetPaidDate;
DROP FUNCTION IF EXISTS {Open}_GetPaidDateFiscal;
DROP FUNCTION IF EXISTS {Open}_IsPaidOff;
DROP FUNCTION IF EXISTS {Open}_Get{Party}Id;
DROP FUNCTION IF EXISTS {Open}_Get{Refund}ReferenceId;
DROP FUNCTION IF EXISTS {Open}_GetPaidOffJournalReferenceId;
DROP FUNCTION IF EXISTS {Open}Payment_GetAmount;
DROP FUNCTION IF EXISTS {Open}Payment_Calculate{Open}TotalPayment;
DROP FUNCTION IF EXISTS {Open}Payment_CalculateTotalAllPaymentOccured;
DROP FUNCTION IF EXISTS {Open}Payment_GetLastPaymentIdFromAll;
DROP FUNCTION IF EXISTS {Open}Payment_GetLastPaymentId;
DROP FUNCTION IF EXISTS {Open}Payment_IsFiscalPayment;
DROP FUNCTION IF EXISTS {Open}Payment_Get{Cash}ReferenceId;

DELIMITER //
CREATE PROCEDURE {Open}_DeleteEntry(IN p_int{Open}Id BIGINT)
BEGIN
  DELETE FROM {Table} WHERE int{Open}Id = p_int{Open}Id;
END //

CREATE PROCEDURE {Open}_UpdateJournalReferenceEntry(IN p_int{Open}Id BIGINT,
    IN p_szJournalReferenceId VARCHAR(150))
BEGIN
  UPDATE {Table} SET szJournalReferenceId = COALESCE(p_szJournalReferenceId, '')
  WHERE int{Open}Id = p_int{Open}Id;
END //

-- The date given: that of the payment that pays the part, or the pay-off date.
CREATE PROCEDURE {Open}_SetPaidDate(IN p_int{Open}Id BIGINT, IN p_dtmDate DATE)
BEGIN
  UPDATE {Table} SET dtmPaidDate = p_dtmDate WHERE int{Open}Id = p_int{Open}Id;
END //

CREATE PROCEDURE {Open}_SetPaidDateFiscal(IN p_int{Open}Id BIGINT, IN p_dtmDate DATE)
BEGIN
  UPDATE {Table} SET dtmPaidDateFiscal = p_dtmDate WHERE int{Open}Id = p_int{Open}Id;
END //

CREATE PROCEDURE {Open}_UnsetPaidDate(IN p_int{Open}Id BIGINT)
BEGIN
  UPDATE {Table} SET dtmPaidDate = NULL WHERE int{Open}Id = p_int{Open}Id;
END //

CREATE PROCEDURE {Open}_UnsetPaidDateFiscal(IN p_int{Open}Id BIGINT)
BEGIN
  UPDATE {Table} SET dtmPaidDateFiscal = NULL WHERE int{Open}Id = p_int{Open}Id;
END //

-- A fiscal payment pays the VAT whatever its currency: nothing of it stays open.
CREATE PROCEDURE {Open}_ResetBalanceFiscalAmount(IN p_int{Open}Id BIGINT, IN p_isBaseCurrency TINYINT)
BEGIN
  UPDATE {Table} SET decBalanceFiscal = 0, decBalanceFiscalBase = 0
  WHERE int{Open}Id = p_int{Open}Id;
END //

CREATE PROCEDURE {Open}_UpdateEntry{Refund}ReferenceId(IN p_int{Open}Id BIGINT, IN p_intTransactionId BIGINT)
BEGIN
  UPDATE {Table} SET int{Refund}ReferenceId = p_intTransactionId WHERE int{Open}Id = p_int{Open}Id;
END //

CREATE PROCEDURE {Open}_UpdateEntryPaymentDiscount(IN p_int{Open}Id BIGINT, IN p_decAmount DECIMAL(19,4))
BEGIN
  UPDATE {Table} SET decPaymentDiscount = p_decAmount WHERE int{Open}Id = p_int{Open}Id;
END //

CREATE PROCEDURE {Open}_UpdateEntryPaidOffReferenceId(IN p_int{Open}Id BIGINT,
    IN p_szReferenceId VARCHAR(150))
BEGIN
  UPDATE {Table} SET szPaidOffJournalReferenceId = COALESCE(p_szReferenceId, '')
  WHERE int{Open}Id = p_int{Open}Id;
END //

CREATE PROCEDURE {Open}Payment_DeleteEntries(IN p_int{Open}Id BIGINT)
BEGIN
  DELETE FROM {PaymentTable} WHERE int{Open}Id = p_int{Open}Id;
END //

CREATE PROCEDURE {Open}Payment_AddEntry(IN p_int{Open}Id BIGINT, IN p_dtmPaymentDate DATE,
    IN p_isFiscalPayment TINYINT, IN p_decAmount DECIMAL(19,4), IN p_decGiroAmount DECIMAL(19,4),
    IN p_szCurrencyId VARCHAR(25), IN p_decExchangeRate DECIMAL(28,10), IN p_szGiroNumber VARCHAR(50),
    IN p_dtmDueDate DATE, IN p_szWorkplaceId VARCHAR(25), IN p_szBankId VARCHAR(25), IN p_szGiroId VARCHAR(50),
    IN p_szGiroStatusId VARCHAR(25), IN p_szAccountId VARCHAR(25), IN p_szAccountIdDiscount VARCHAR(25),
    IN p_szAnnotation TEXT, IN p_szNote TEXT)
BEGIN
  -- Not cleared yet: the clearance ({Open}Payment_ProcessGiro) marks it so and takes it off the balance.
  INSERT INTO {PaymentTable} (int{Open}Id, dtmPaymentDate, isFiscalPayment, decAmount, decGiroAmount,
      szCurrencyId, decExchangeRate, szGiroNumber, dtmDueDate, szWorkplaceId, szBankId, szGiroId, szGiroStatusId,
      szAccountId, szAccountIdDiscount, szAnnotation, szNote)
  VALUES (p_int{Open}Id, p_dtmPaymentDate, p_isFiscalPayment, p_decAmount, p_decGiroAmount, p_szCurrencyId,
      p_decExchangeRate, COALESCE(p_szGiroNumber, ''), p_dtmDueDate, p_szWorkplaceId, COALESCE(p_szBankId, ''),
      COALESCE(p_szGiroId, ''), IF(UPPER(p_szGiroStatusId) = 'CLEARED', 'PENDING', UPPER(p_szGiroStatusId)),
      COALESCE(p_szAccountId, ''), COALESCE(p_szAccountIdDiscount, ''), p_szAnnotation, p_szNote);
  SET @{Open}Payment_LastId = LAST_INSERT_ID();
END //

CREATE PROCEDURE {Open}Payment_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_intPaymentId BIGINT,
    IN p_int{Open}Id BIGINT)
BEGIN
  DELETE FROM {PaymentTable}
  WHERE intPaymentId = p_intPaymentId AND int{Open}Id = p_int{Open}Id AND szWorkplaceId = p_szWorkplaceId;
  CALL {Open}_UpdateBalance_2((SELECT szWorkplaceId FROM {Table} WHERE int{Open}Id = p_int{Open}Id),
                               p_int{Open}Id);
END //

-- Clears a payment once: a payment already cleared is left as it is.
CREATE PROCEDURE {Open}Payment_ProcessGiro(IN p_szWorkplaceId VARCHAR(25), IN p_intPaymentId BIGINT,
    IN p_szGiroStatusId VARCHAR(25))
BEGIN
  DECLARE v_int{Open}Id BIGINT;
  SELECT int{Open}Id INTO v_int{Open}Id FROM {PaymentTable}
  WHERE intPaymentId = p_intPaymentId AND szWorkplaceId = p_szWorkplaceId AND szGiroStatusId <> 'CLEARED'
  FOR UPDATE;
  IF v_int{Open}Id IS NOT NULL AND UPPER(p_szGiroStatusId) = 'CLEARED' THEN
    UPDATE {PaymentTable} SET szGiroStatusId = 'CLEARED', dtmClearanceDate = CURDATE()
    WHERE intPaymentId = p_intPaymentId;
    CALL {Open}_UpdateBalance_2((SELECT szWorkplaceId FROM {Table} WHERE int{Open}Id = v_int{Open}Id),
                                 v_int{Open}Id);
  END IF;
END //

CREATE PROCEDURE {Open}Payment_UpdateEntry{Cash}ReferenceId(IN p_intPaymentId BIGINT, IN p_intTransactionId BIGINT)
BEGIN
  UPDATE {PaymentTable} SET int{Cash}ReferenceId = p_intTransactionId WHERE intPaymentId = p_intPaymentId;
END //

-- The {open} this connection added last; 0 when it added none.
CREATE FUNCTION {Open}_GetLastId() RETURNS BIGINT
NOT DETERMINISTIC NO SQL
BEGIN
  RETURN COALESCE(@{Open}_LastId, 0);
END //

CREATE FUNCTION {Open}_CalculateBalance(p_szWorkplaceId VARCHAR(25), p_int{Open}Id BIGINT)
  RETURNS DECIMAL(19,4) READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decBalance FROM {Table}
                    WHERE szWorkplaceId = p_szWorkplaceId AND int{Open}Id = p_int{Open}Id), 0);
END //

CREATE FUNCTION {Open}_CalculateBalanceFiscal(p_szWorkplaceId VARCHAR(25), p_int{Open}Id BIGINT)
  RETURNS DECIMAL(19,4) READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decBalanceFiscal FROM {Table}
                    WHERE szWorkplaceId = p_szWorkplaceId AND int{Open}Id = p_int{Open}Id), 0);
END //

CREATE FUNCTION {Open}_CalculateBalanceFiscalBase(p_szWorkplaceId VARCHAR(25), p_int{Open}Id BIGINT)
  RETURNS DECIMAL(19,4) READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decBalanceFiscalBase FROM {Table}
                    WHERE szWorkplaceId = p_szWorkplaceId AND int{Open}Id = p_int{Open}Id), 0);
END //

CREATE FUNCTION {Open}_GetAmount(p_int{Open}Id BIGINT) RETURNS DECIMAL(19,4)
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decAmount FROM {Table} WHERE int{Open}Id = p_int{Open}Id), 0);
END //

CREATE FUNCTION {Open}_IsReturn(p_int{Open}Id BIGINT) RETURNS INT
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT isReturn FROM {Table} WHERE int{Open}Id = p_int{Open}Id), 0);
END //

CREATE FUNCTION {Open}_GetCurrencyId(p_int{Open}Id BIGINT) RETURNS VARCHAR(25)
READS SQL DATA
BEGIN
  RETURN (SELECT szCurrencyId FROM {Table} WHERE int{Open}Id = p_int{Open}Id);
END //

CREATE FUNCTION {Open}_GetPaidDate(p_int{Open}Id BIGINT) RETURNS DATE
READS SQL DATA
BEGIN
  RETURN (SELECT dtmPaidDate FROM {Table} WHERE int{Open}Id = p_int{Open}Id);
END //

CREATE FUNCTION {Open}_GetPaidDateFiscal(p_int{Open}Id BIGINT) RETURNS DATE
READS SQL DATA
BEGIN
  RETURN (SELECT dtmPaidDateFiscal FROM {Table} WHERE int{Open}Id = p_int{Open}Id);
END //

-- Paid off: both parts paid.
CREATE FUNCTION {Open}_IsPaidOff(p_int{Open}Id BIGINT) RETURNS INT
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT dtmPaidDate IS NOT NULL AND dtmPaidDateFiscal IS NOT NULL FROM {Table}
                    WHERE int{Open}Id = p_int{Open}Id), 0);
END //

CREATE FUNCTION {Open}_Get{Party}Id(p_int{Open}Id BIGINT) RETURNS VARCHAR(25)
READS SQL DATA
BEGIN
  RETURN (SELECT sz{Party}Id FROM {Table} WHERE int{Open}Id = p_int{Open}Id);
END //

CREATE FUNCTION {Open}_Get{Refund}ReferenceId(p_int{Open}Id BIGINT) RETURNS BIGINT
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT int{Refund}ReferenceId FROM {Table} WHERE int{Open}Id = p_int{Open}Id), 0);
END //

CREATE FUNCTION {Open}_GetPaidOffJournalReferenceId(p_int{Open}Id BIGINT) RETURNS VARCHAR(150)
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szPaidOffJournalReferenceId FROM {Table} WHERE int{Open}Id = p_int{Open}Id), '');
END //

-- The value of a payment: its giro part when it has one, else its amount.
CREATE FUNCTION {Open}Payment_GetAmount(p_intPaymentId BIGINT) RETURNS DECIMAL(19,4)
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT IF(decGiroAmount > 0, decGiroAmount, decAmount) FROM {PaymentTable}
                    WHERE intPaymentId = p_intPaymentId), 0);
END //

CREATE FUNCTION {Open}Payment_Calculate{Open}TotalPayment(p_szWorkplaceId VARCHAR(25), p_int{Open}Id BIGINT)
  RETURNS DECIMAL(19,4) READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT SUM(IF(decGiroAmount > 0, decGiroAmount, decAmount)) FROM {PaymentTable}
                    WHERE szWorkplaceId = p_szWorkplaceId AND int{Open}Id = p_int{Open}Id), 0);
END //

CREATE FUNCTION {Open}Payment_CalculateTotalAllPaymentOccured(p_int{Open}Id BIGINT) RETURNS DECIMAL(19,4)
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT SUM(IF(decGiroAmount > 0, decGiroAmount, decAmount)) FROM {PaymentTable}
                    WHERE int{Open}Id = p_int{Open}Id), 0);
END //

-- The payment this connection added last (to this {open}); 0 when none: another client's newer
-- payment is never taken for it.
CREATE FUNCTION {Open}Payment_GetLastPaymentIdFromAll(p_int{Open}Id BIGINT) RETURNS BIGINT
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT intPaymentId FROM {PaymentTable}
                    WHERE intPaymentId = @{Open}Payment_LastId AND int{Open}Id = p_int{Open}Id), 0);
END //

-- The {open}'s newest payment.
CREATE FUNCTION {Open}Payment_GetLastPaymentId(p_int{Open}Id BIGINT) RETURNS BIGINT
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT MAX(intPaymentId) FROM {PaymentTable} WHERE int{Open}Id = p_int{Open}Id), 0);
END //

CREATE FUNCTION {Open}Payment_IsFiscalPayment(p_intPaymentId BIGINT) RETURNS INT
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT isFiscalPayment FROM {PaymentTable} WHERE intPaymentId = p_intPaymentId), 0);
END //

CREATE FUNCTION {Open}Payment_Get{Cash}ReferenceId(p_intPaymentId BIGINT) RETURNS BIGINT
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT int{Cash}ReferenceId FROM {PaymentTable} WHERE intPaymentId = p_intPaymentId), 0);
END //
DELIMITER ;
