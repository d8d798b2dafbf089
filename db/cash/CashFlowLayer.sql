-- Cash flow rows: one per cash document, money in (debit) or out (credit) of a cash account. A row
-- is found by workplace, cash type and cash id for the whole life of its document.

DROP VIEW IF EXISTS View_CashFlowLayer_CashFlowLayer;

CREATE TABLE IF NOT EXISTS CRV_CASH_CashFlowLayer (
  intCashFlowId INT NOT NULL AUTO_INCREMENT,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szCashTypeId VARCHAR(50) NOT NULL,
  szCashId VARCHAR(50) NOT NULL,
  dtmDate DATETIME NOT NULL,
  szAccountId VARCHAR(30) NOT NULL,
  szAnnotation TEXT NOT NULL,
  decDebit DECIMAL(19,4) NOT NULL DEFAULT 0,
  decCredit DECIMAL(19,4) NOT NULL DEFAULT 0,
  szCurrencyId VARCHAR(25) NOT NULL,
  decExchangeRate DECIMAL(28,10) NOT NULL DEFAULT 0,
  PRIMARY KEY (intCashFlowId),
  UNIQUE KEY UX_CashFlowLayer_Document (szWorkplaceId, szCashTypeId, szCashId),
  KEY IX_CashFlowLayer_AccountDate (szWorkplaceId, szAccountId, dtmDate),
  CONSTRAINT FK_CashFlowLayer_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashFlowLayer_CashType FOREIGN KEY (szCashTypeId) REFERENCES CRV_GEN_CashType (szCashTypeId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashFlowLayer_Account FOREIGN KEY (szAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashFlowLayer_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_CashFlowLayer_CashFlowLayer AS
  SELECT f.intCashFlowId, f.szWorkplaceId, COALESCE(w.szWpName, '') AS szWpName, f.szCashTypeId, f.szCashId,
         f.dtmDate, f.szAccountId, COALESCE(a.szAccountName, '') AS szAccountName, f.szAnnotation, f.decDebit,
         f.decCredit, f.szCurrencyId, f.decExchangeRate
  FROM CRV_CASH_CashFlowLayer f
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = f.szWorkplaceId
  LEFT JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = f.szAccountId;

DROP PROCEDURE IF EXISTS CashFlowLayer_AddEntry;
DROP PROCEDURE IF EXISTS CashFlowLayer_UpdateEntry;
DROP PROCEDURE IF EXISTS CashFlowLayer_DeleteEntry;
DROP FUNCTION IF EXISTS CashFlowLayer_CalculateOutstandingChecks;
DROP FUNCTION IF EXISTS CashFlowLayer_CalculateDepositInTransit;
DROP FUNCTION IF EXISTS CashFlowLayer_IsCashIdExist;

DELIMITER //

CREATE PROCEDURE CashFlowLayer_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szCashTypeId VARCHAR(50),
  IN p_szCashId VARCHAR(50), IN p_dtmDate DATETIME, IN p_szAccountId VARCHAR(30), IN p_szAnnotation TEXT,
  IN p_decDebit DECIMAL(19,4), IN p_decCredit DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25),
  IN p_decExchangeRate DECIMAL(28,10))
BEGIN
  INSERT INTO CRV_CASH_CashFlowLayer (szWorkplaceId, szCashTypeId, szCashId, dtmDate, szAccountId, szAnnotation,
                                      decDebit, decCredit, szCurrencyId, decExchangeRate)
  VALUES (p_szWorkplaceId, p_szCashTypeId, p_szCashId, p_dtmDate, p_szAccountId, COALESCE(p_szAnnotation, ''),
          p_decDebit, p_decCredit, p_szCurrencyId, p_decExchangeRate);
END //

-- A document whose row is missing is refused: its rewrite must not vanish unseen.
CREATE PROCEDURE CashFlowLayer_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szCashTypeId VARCHAR(50),
  IN p_szCashId VARCHAR(50), IN p_dtmDate DATETIME, IN p_szAccountId VARCHAR(30), IN p_szAnnotation TEXT,
  IN p_decDebit DECIMAL(19,4), IN p_decCredit DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25),
  IN p_decExchangeRate DECIMAL(28,10))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_CASH_CashFlowLayer WHERE szWorkplaceId = p_szWorkplaceId
                    AND szCashTypeId = p_szCashTypeId AND szCashId = p_szCashId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The cash flow row of the document does not exist.';
  END IF;
  UPDATE CRV_CASH_CashFlowLayer
     SET dtmDate = p_dtmDate, szAccountId = p_szAccountId, szAnnotation = COALESCE(p_szAnnotation, ''),
         decDebit = p_decDebit, decCredit = p_decCredit, szCurrencyId = p_szCurrencyId,
         decExchangeRate = p_decExchangeRate
   WHERE szWorkplaceId = p_szWorkplaceId AND szCashTypeId = p_szCashTypeId AND szCashId = p_szCashId;
END //

CREATE PROCEDURE CashFlowLayer_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szCashTypeId VARCHAR(50),
  IN p_szCashId VARCHAR(50))
BEGIN
  DELETE FROM CRV_CASH_CashFlowLayer
   WHERE szWorkplaceId = p_szWorkplaceId AND szCashTypeId = p_szCashTypeId AND szCashId = p_szCashId;
END //

-- Outstanding checks and deposits in transit count until a bank reconciliation ticks them (the
-- item table comes with the reconciliation; a function names it only when it runs).
CREATE FUNCTION CashFlowLayer_CalculateOutstandingChecks(p_szWorkplaceId VARCHAR(25), p_szAccountId VARCHAR(30))
  RETURNS DECIMAL(19,4) READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT SUM(f.decCredit) FROM CRV_CASH_CashFlowLayer f
                    WHERE f.szWorkplaceId = p_szWorkplaceId AND f.szAccountId = p_szAccountId
                      AND f.szCashTypeId = 'OutstandingChecks'
                      AND NOT EXISTS (SELECT 1 FROM CRV_CASH_BankReconciliationItem i
                                       WHERE i.intCashFlowId = f.intCashFlowId)), 0);
END //

CREATE FUNCTION CashFlowLayer_CalculateDepositInTransit(p_szWorkplaceId VARCHAR(25), p_szAccountId VARCHAR(30))
  RETURNS DECIMAL(19,4) READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT SUM(f.decDebit) FROM CRV_CASH_CashFlowLayer f
                    WHERE f.szWorkplaceId = p_szWorkplaceId AND f.szAccountId = p_szAccountId
                      AND f.szCashTypeId = 'DepositInTransit'
                      AND NOT EXISTS (SELECT 1 FROM CRV_CASH_BankReconciliationItem i
                                       WHERE i.intCashFlowId = f.intCashFlowId)), 0);
END //

CREATE FUNCTION CashFlowLayer_IsCashIdExist(p_szWorkplaceId VARCHAR(25), p_szCashId VARCHAR(50))
  RETURNS TINYINT READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_CASH_CashFlowLayer
                  WHERE szWorkplaceId = p_szWorkplaceId AND szCashId = p_szCashId);
END //

DELIMITER ;
