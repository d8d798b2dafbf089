-- Bank reconciliations: a bank account's cash flow rows ticked against the bank's statement on a
-- date. The items name the ticked rows; a row in use by an item cannot be deleted.

DROP VIEW IF EXISTS View_BankReconciliation_BankReconciliation;

CREATE TABLE IF NOT EXISTS CRV_CASH_BankReconciliation (
  intReconciliationId INT NOT NULL AUTO_INCREMENT,
  dtmDate DATE NOT NULL,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szBankId VARCHAR(100) NOT NULL,
  szBankAccountId VARCHAR(25) NOT NULL,
  decAccountBalance DECIMAL(19,4) NOT NULL DEFAULT 0,
  dtmPrevReconciliationDate DATE NOT NULL,
  PRIMARY KEY (intReconciliationId),
  KEY IX_BankReconciliation_WorkplaceDate (szWorkplaceId, dtmDate),
  CONSTRAINT FK_BankReconciliation_BankAccount FOREIGN KEY (szWorkplaceId, szBankId, szBankAccountId)
    REFERENCES CRV_GEN_BankAccount (szWorkplaceId, szBankId, szBankAccountId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One reconciliation per workplace and date: two users saving the same date at once cannot both succeed.
CALL Schema_RunStep('BankReconciliation-01 one reconciliation per workplace and date',
  'ALTER TABLE CRV_CASH_BankReconciliation ADD UNIQUE KEY UX_BankReconciliation_WorkplaceDate (szWorkplaceId, dtmDate)');

CREATE TABLE IF NOT EXISTS CRV_CASH_BankReconciliationItem (
  intItemId INT NOT NULL AUTO_INCREMENT,
  intReconciliationId INT NOT NULL,
  intCashFlowId INT NOT NULL,
  PRIMARY KEY (intItemId),
  KEY IX_BankReconciliationItem_Reconciliation (intReconciliationId),
  KEY IX_BankReconciliationItem_CashFlow (intCashFlowId),
  CONSTRAINT FK_BankReconciliationItem_Reconciliation FOREIGN KEY (intReconciliationId)
    REFERENCES CRV_CASH_BankReconciliation (intReconciliationId) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_BankReconciliationItem_CashFlow FOREIGN KEY (intCashFlowId)
    REFERENCES CRV_CASH_CashFlowLayer (intCashFlowId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The account and currency are the bank account's as they stand now.
CREATE VIEW View_BankReconciliation_BankReconciliation AS
  SELECT r.intReconciliationId, r.dtmDate, r.szWorkplaceId, COALESCE(w.szWpName, '') AS szWpName, r.szBankId,
         r.szBankAccountId, COALESCE(ba.szAccountId, '') AS szAccountId, COALESCE(m.szCurrencyId, '') AS szCurrencyId,
         r.decAccountBalance, r.dtmPrevReconciliationDate
  FROM CRV_CASH_BankReconciliation r
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = r.szWorkplaceId
  LEFT JOIN CRV_GEN_BankAccount ba ON ba.szWorkplaceId = r.szWorkplaceId AND ba.szBankId = r.szBankId
                                  AND ba.szBankAccountId = r.szBankAccountId
  LEFT JOIN CRV_GL_CoaCurrency m ON m.szAccountId = ba.szAccountId;

DROP PROCEDURE IF EXISTS BankReconciliation_AddEntry;
DROP PROCEDURE IF EXISTS BankReconciliation_UpdateEntry;
DROP PROCEDURE IF EXISTS BankReconciliation_DeleteEntry;
DROP PROCEDURE IF EXISTS BankReconciliation_AddEntryItem;
DROP PROCEDURE IF EXISTS BankReconciliation_DeleteEntryItem;
DROP FUNCTION IF EXISTS BankReconciliation_GetLastReconciliationId;
DROP FUNCTION IF EXISTS BankReconciliation_CalculateCashInTotal;
DROP FUNCTION IF EXISTS BankReconciliation_CalculateCashOutTotal;
DROP FUNCTION IF EXISTS BankReconciliation_IsDateExist;

DELIMITER //

CREATE PROCEDURE BankReconciliation_AddEntry(IN p_dtmDate DATE, IN p_szWorkplaceId VARCHAR(25),
  IN p_szBankId VARCHAR(100), IN p_szBankAccountId VARCHAR(25), IN p_decAccountBalance DECIMAL(19,4),
  IN p_dtmPrevReconciliationDate DATE)
BEGIN
  INSERT INTO CRV_CASH_BankReconciliation (dtmDate, szWorkplaceId, szBankId, szBankAccountId, decAccountBalance,
                                           dtmPrevReconciliationDate)
  VALUES (p_dtmDate, p_szWorkplaceId, p_szBankId, p_szBankAccountId, p_decAccountBalance,
          p_dtmPrevReconciliationDate);
END //

-- Date, bank and bank account are fixed once stored: only the statement balance changes.
CREATE PROCEDURE BankReconciliation_UpdateEntry(IN p_intReconciliationId INT, IN p_szWorkplaceId VARCHAR(25),
  IN p_szBankId VARCHAR(100), IN p_szBankAccountId VARCHAR(25), IN p_dtmDate DATE,
  IN p_decAccountBalance DECIMAL(19,4), IN p_dtmPrevReconciliationDate DATE)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_CASH_BankReconciliation WHERE intReconciliationId = p_intReconciliationId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The bank reconciliation does not exist.';
  END IF;
  UPDATE CRV_CASH_BankReconciliation SET decAccountBalance = p_decAccountBalance
   WHERE intReconciliationId = p_intReconciliationId;
END //

CREATE PROCEDURE BankReconciliation_DeleteEntry(IN p_intReconciliationId INT)
BEGIN
  DELETE FROM CRV_CASH_BankReconciliation WHERE intReconciliationId = p_intReconciliationId;
END //

-- A stored item keeps its id; a new one (id 0 or -1) is numbered here.
CREATE PROCEDURE BankReconciliation_AddEntryItem(IN p_intItemId INT, IN p_intReconciliationId INT,
  IN p_intCashFlowId INT)
BEGIN
  INSERT INTO CRV_CASH_BankReconciliationItem (intItemId, intReconciliationId, intCashFlowId)
  VALUES (IF(p_intItemId > 0, p_intItemId, NULL), p_intReconciliationId, p_intCashFlowId);
END //

CREATE PROCEDURE BankReconciliation_DeleteEntryItem(IN p_intReconciliationId INT)
BEGIN
  DELETE FROM CRV_CASH_BankReconciliationItem WHERE intReconciliationId = p_intReconciliationId;
END //

-- The reconciliation this connection inserted last; another user's add in between does not count.
CREATE FUNCTION BankReconciliation_GetLastReconciliationId() RETURNS INT
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT intReconciliationId FROM CRV_CASH_BankReconciliation
                    WHERE intReconciliationId = LAST_INSERT_ID()), 0);
END //

CREATE FUNCTION BankReconciliation_CalculateCashInTotal(p_szWorkplaceId VARCHAR(25), p_szAccountId VARCHAR(30))
  RETURNS DECIMAL(19,4) READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT SUM(f.decDebit) FROM CRV_CASH_CashFlowLayer f
                    WHERE f.szWorkplaceId = p_szWorkplaceId AND f.szAccountId = p_szAccountId
                      AND f.szCashTypeId IN ('In', 'DepositInTransit', 'CashTransferIn', 'ReceivablePayment')
                      AND EXISTS (SELECT 1 FROM CRV_CASH_BankReconciliationItem i
                                    JOIN CRV_CASH_BankReconciliation r ON r.intReconciliationId = i.intReconciliationId
                                   WHERE i.intCashFlowId = f.intCashFlowId AND r.szWorkplaceId = p_szWorkplaceId)), 0);
END //

CREATE FUNCTION BankReconciliation_CalculateCashOutTotal(p_szWorkplaceId VARCHAR(25), p_szAccountId VARCHAR(30))
  RETURNS DECIMAL(19,4) READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT SUM(f.decCredit) FROM CRV_CASH_CashFlowLayer f
                    WHERE f.szWorkplaceId = p_szWorkplaceId AND f.szAccountId = p_szAccountId
                      AND f.szCashTypeId IN ('Out', 'OutstandingChecks', 'CashTransferOut', 'PayablePayment')
                      AND EXISTS (SELECT 1 FROM CRV_CASH_BankReconciliationItem i
                                    JOIN CRV_CASH_BankReconciliation r ON r.intReconciliationId = i.intReconciliationId
                                   WHERE i.intCashFlowId = f.intCashFlowId AND r.szWorkplaceId = p_szWorkplaceId)), 0);
END //

CREATE FUNCTION BankReconciliation_IsDateExist(p_szWorkplaceId VARCHAR(25), p_dtmDate DATE) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_CASH_BankReconciliation
                  WHERE szWorkplaceId = p_szWorkplaceId AND dtmDate = p_dtmDate);
END //

DELIMITER ;
