-- Deposit returns: deposits paid back to customers. A return records what it took from the
-- deposit rows as its detail (given back before it is changed or deleted) and is paid by a
-- cash-out "DR" + its transaction id.

DROP VIEW IF EXISTS View_DepositReturn_DepositReturn;
DROP VIEW IF EXISTS View_DepositReturn_TransactionDetail;

CREATE TABLE IF NOT EXISTS CRV_CASH_DepositReturn (
  intTransactionId INT NOT NULL AUTO_INCREMENT,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szDepositReturnId VARCHAR(50) NOT NULL,
  dtmDate DATE NOT NULL,
  szCustomerId VARCHAR(25) NOT NULL,
  szObjectId VARCHAR(25) NOT NULL,
  szAccountId VARCHAR(30) NOT NULL,
  decAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  szCurrencyId VARCHAR(25) NOT NULL,
  decExchangeRate DECIMAL(28,10) NOT NULL,
  intDepositBalanceId INT NULL,
  szDepositBalanceText VARCHAR(255) NOT NULL DEFAULT '',
  szRemarks TEXT NOT NULL,
  intCashOutReferenceId INT NULL,
  PRIMARY KEY (intTransactionId),
  UNIQUE KEY UX_DepositReturn_Number (szWorkplaceId, szDepositReturnId),
  CONSTRAINT FK_DepositReturn_Customer FOREIGN KEY (szWorkplaceId, szCustomerId)
    REFERENCES CRV_AR_Customer (szWorkplaceId, szCustomerId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DepositReturn_Object FOREIGN KEY (szWorkplaceId, szObjectId)
    REFERENCES CRV_GL_ChartOfObject (szObjectWpId, szObjectId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DepositReturn_Account FOREIGN KEY (szAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DepositReturn_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DepositReturn_DepositBalance FOREIGN KEY (intDepositBalanceId)
    REFERENCES CRV_CASH_DepositBalance (intRecId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT CK_DepositReturn_Amount CHECK (decAmount > 0 AND decExchangeRate > 0)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_CASH_DepositReturnTransactionDetail (
  intRecId INT NOT NULL AUTO_INCREMENT,
  intTransactionId INT NOT NULL,
  szCurrencyId VARCHAR(25) NOT NULL,
  decExchangeRate DECIMAL(28,10) NOT NULL,
  decAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  dtmDateUpdate DATETIME NOT NULL,
  PRIMARY KEY (intRecId),
  KEY IX_DepositReturnDetail_Transaction (intTransactionId),
  CONSTRAINT FK_DepositReturnDetail_Return FOREIGN KEY (intTransactionId)
    REFERENCES CRV_CASH_DepositReturn (intTransactionId) ON DELETE CASCADE,
  CONSTRAINT FK_DepositReturnDetail_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_DepositReturn_DepositReturn AS
  SELECT r.intTransactionId, r.szWorkplaceId, COALESCE(w.szWpName, '') AS szWorkplaceName, r.szDepositReturnId,
         r.dtmDate, r.szCustomerId, COALESCE(c.szCustomerName, '') AS szCustomerName, r.szObjectId,
         COALESCE(o.szObjectName, '') AS szObjectName, r.szAccountId, COALESCE(acc.szAccountName, '') AS szAccountName,
         r.decAmount, r.szCurrencyId, COALESCE(cur.szCurrencyName, '') AS szCurrencyName,
         COALESCE(cur.szSymbol, '') AS szCurrencySymbol, r.decExchangeRate, r.intDepositBalanceId,
         r.szDepositBalanceText, r.szRemarks, r.intCashOutReferenceId
  FROM CRV_CASH_DepositReturn r
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = r.szWorkplaceId
  LEFT JOIN CRV_AR_Customer c ON c.szWorkplaceId = r.szWorkplaceId AND c.szCustomerId = r.szCustomerId
  LEFT JOIN CRV_GL_ChartOfObject o ON o.szObjectWpId = r.szWorkplaceId AND o.szObjectId = r.szObjectId
  LEFT JOIN CRV_GL_ChartOfAccount acc ON acc.szAccountId = r.szAccountId
  LEFT JOIN CRV_GEN_Currency cur ON cur.szCurrencyId = r.szCurrencyId;

CREATE VIEW View_DepositReturn_TransactionDetail AS
  SELECT d.intTransactionId, r.szCustomerId, COALESCE(c.szCustomerName, '') AS szCustomerName, d.szCurrencyId,
         d.decExchangeRate, d.decAmount, d.dtmDateUpdate
  FROM CRV_CASH_DepositReturnTransactionDetail d
  JOIN CRV_CASH_DepositReturn r ON r.intTransactionId = d.intTransactionId
  LEFT JOIN CRV_AR_Customer c ON c.szWorkplaceId = r.szWorkplaceId AND c.szCustomerId = r.szCustomerId;

DROP PROCEDURE IF EXISTS DepositReturn_AddEntry;
DROP PROCEDURE IF EXISTS DepositReturn_UpdateEntry;
DROP PROCEDURE IF EXISTS DepositReturn_DeleteEntry;
DROP PROCEDURE IF EXISTS DepositReturn_UpdateCashOutReferenceId;
DROP PROCEDURE IF EXISTS DepositReturnTransactionDetail_AddEntry;
DROP PROCEDURE IF EXISTS DepositReturnTransactionDetail_DeleteEntries;
DROP FUNCTION IF EXISTS DepositReturn_GetLastTransactionId;
DROP FUNCTION IF EXISTS DepositReturn_GetAmount;
DROP FUNCTION IF EXISTS DepositReturn_GetTransactionId;
DROP FUNCTION IF EXISTS DepositReturn_GetCashOutReferenceId;

DELIMITER //

CREATE PROCEDURE DepositReturn_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szDepositReturnId VARCHAR(50),
    IN p_dtmDate DATE, IN p_szCustomerId VARCHAR(25), IN p_szObjectId VARCHAR(25), IN p_szAccountId VARCHAR(30),
    IN p_decAmount DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25), IN p_decExchangeRate DECIMAL(28,10),
    IN p_intDepositBalanceId INT, IN p_szDepositBalanceText VARCHAR(255), IN p_szRemarks TEXT)
BEGIN
  INSERT INTO CRV_CASH_DepositReturn (szWorkplaceId, szDepositReturnId, dtmDate, szCustomerId, szObjectId,
                                      szAccountId, decAmount, szCurrencyId, decExchangeRate, intDepositBalanceId,
                                      szDepositBalanceText, szRemarks)
  VALUES (p_szWorkplaceId, p_szDepositReturnId, p_dtmDate, p_szCustomerId, p_szObjectId, p_szAccountId, p_decAmount,
          p_szCurrencyId, p_decExchangeRate, p_intDepositBalanceId, COALESCE(p_szDepositBalanceText, ''),
          COALESCE(p_szRemarks, ''));
  -- Kept per connection, and not moved by the detail rows inserted after it.
  SET @DepositReturn_LastId = LAST_INSERT_ID();
END //

CREATE FUNCTION DepositReturn_GetLastTransactionId() RETURNS INT
  NO SQL
BEGIN
  RETURN @DepositReturn_LastId;
END //

CREATE PROCEDURE DepositReturn_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szDepositReturnId VARCHAR(50),
    IN p_dtmDate DATE, IN p_szCustomerId VARCHAR(25), IN p_szObjectId VARCHAR(25), IN p_szAccountId VARCHAR(30),
    IN p_decAmount DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25), IN p_decExchangeRate DECIMAL(28,10),
    IN p_intDepositBalanceId INT, IN p_szDepositBalanceText VARCHAR(255), IN p_szRemarks TEXT)
BEGIN
  UPDATE CRV_CASH_DepositReturn
  SET dtmDate = p_dtmDate, szCustomerId = p_szCustomerId, szObjectId = p_szObjectId, szAccountId = p_szAccountId,
      decAmount = p_decAmount, szCurrencyId = p_szCurrencyId, decExchangeRate = p_decExchangeRate,
      intDepositBalanceId = p_intDepositBalanceId, szDepositBalanceText = COALESCE(p_szDepositBalanceText, ''),
      szRemarks = COALESCE(p_szRemarks, '')
  WHERE szWorkplaceId = p_szWorkplaceId AND szDepositReturnId = p_szDepositReturnId;
END //

CREATE FUNCTION DepositReturn_GetAmount(p_intTransactionId INT) RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decAmount FROM CRV_CASH_DepositReturn WHERE intTransactionId = p_intTransactionId), 0);
END //

CREATE FUNCTION DepositReturn_GetTransactionId(p_szWorkplaceId VARCHAR(25), p_szDepositReturnId VARCHAR(50))
  RETURNS INT
  READS SQL DATA
BEGIN
  RETURN (SELECT intTransactionId FROM CRV_CASH_DepositReturn
          WHERE szWorkplaceId = p_szWorkplaceId AND szDepositReturnId = p_szDepositReturnId);
END //

CREATE PROCEDURE DepositReturnTransactionDetail_AddEntry(IN p_intTransactionId INT, IN p_szCurrencyId VARCHAR(25),
    IN p_decExchangeRate DECIMAL(28,10), IN p_decAmount DECIMAL(19,4))
BEGIN
  INSERT INTO CRV_CASH_DepositReturnTransactionDetail (intTransactionId, szCurrencyId, decExchangeRate, decAmount,
                                                       dtmDateUpdate)
  VALUES (p_intTransactionId, p_szCurrencyId, p_decExchangeRate, p_decAmount, NOW());
END //

CREATE PROCEDURE DepositReturnTransactionDetail_DeleteEntries(IN p_intTransactionId INT)
BEGIN
  DELETE FROM CRV_CASH_DepositReturnTransactionDetail WHERE intTransactionId = p_intTransactionId;
END //

CREATE PROCEDURE DepositReturn_UpdateCashOutReferenceId(IN p_szWorkplaceId VARCHAR(25),
    IN p_szDepositReturnId VARCHAR(50), IN p_intCashOutReferenceId INT)
BEGIN
  UPDATE CRV_CASH_DepositReturn SET intCashOutReferenceId = p_intCashOutReferenceId
  WHERE szWorkplaceId = p_szWorkplaceId AND szDepositReturnId = p_szDepositReturnId;
END //

-- Empty when the return has no cash-out.
CREATE FUNCTION DepositReturn_GetCashOutReferenceId(p_intTransactionId INT) RETURNS VARCHAR(20)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT CAST(intCashOutReferenceId AS CHAR) FROM CRV_CASH_DepositReturn
                   WHERE intTransactionId = p_intTransactionId), '');
END //

CREATE PROCEDURE DepositReturn_DeleteEntry(IN p_intTransactionId INT)
BEGIN
  DELETE FROM CRV_CASH_DepositReturnTransactionDetail WHERE intTransactionId = p_intTransactionId;
  DELETE FROM CRV_CASH_DepositReturn WHERE intTransactionId = p_intTransactionId;
END //

DELIMITER ;
