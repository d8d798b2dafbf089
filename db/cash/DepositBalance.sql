-- Deposits customers hold: one row per workplace, customer, currency and the rate the money came
-- in at. Cash advances add to their row; sales invoices and deposit returns set the row's new
-- balance. A row never goes below zero.

DROP VIEW IF EXISTS View_DepositBalance_DepositBalance;

CREATE TABLE IF NOT EXISTS CRV_CASH_DepositBalance (
  intRecId INT NOT NULL AUTO_INCREMENT,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szCustomerId VARCHAR(25) NOT NULL,
  szCurrencyId VARCHAR(25) NOT NULL,
  decExchangeRate DECIMAL(28,10) NOT NULL,
  decAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  dtmUpdateDate DATETIME NULL,
  PRIMARY KEY (intRecId),
  UNIQUE KEY UX_DepositBalance_Key (szWorkplaceId, szCustomerId, szCurrencyId, decExchangeRate),
  CONSTRAINT FK_DepositBalance_Customer FOREIGN KEY (szWorkplaceId, szCustomerId)
    REFERENCES CRV_AR_Customer (szWorkplaceId, szCustomerId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_DepositBalance_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT CK_DepositBalance_Amount CHECK (decAmount >= 0 AND decExchangeRate > 0)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_DepositBalance_DepositBalance AS
  SELECT b.intRecId, b.szWorkplaceId, COALESCE(w.szWpName, '') AS szWorkplaceName, b.szCustomerId,
         COALESCE(c.szCustomerName, '') AS szCustomerName, b.szCurrencyId,
         COALESCE(cur.szCurrencyName, '') AS szCurrencyName, b.decExchangeRate, b.decAmount
  FROM CRV_CASH_DepositBalance b
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = b.szWorkplaceId
  LEFT JOIN CRV_AR_Customer c ON c.szWorkplaceId = b.szWorkplaceId AND c.szCustomerId = b.szCustomerId
  LEFT JOIN CRV_GEN_Currency cur ON cur.szCurrencyId = b.szCurrencyId;

DROP FUNCTION IF EXISTS DepositBalance_GetBalance;
DROP FUNCTION IF EXISTS DepositBalance_GetCustomerBalance;
DROP FUNCTION IF EXISTS DepositBalance_IsEntryExist;
DROP PROCEDURE IF EXISTS DepositBalance_AddEntry;
DROP PROCEDURE IF EXISTS DepositBalance_UpdateEntry;

DELIMITER //

-- 0 for a key without a row.
CREATE FUNCTION DepositBalance_GetBalance(p_szWorkplaceId VARCHAR(25), p_szCustomerId VARCHAR(25),
    p_szCurrencyId VARCHAR(25), p_decExchangeRate DECIMAL(28,10)) RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decAmount FROM CRV_CASH_DepositBalance
                   WHERE szWorkplaceId = p_szWorkplaceId AND szCustomerId = p_szCustomerId
                     AND szCurrencyId = p_szCurrencyId AND decExchangeRate = p_decExchangeRate), 0);
END //

CREATE FUNCTION DepositBalance_GetCustomerBalance(p_szWorkplaceId VARCHAR(25), p_szCustomerId VARCHAR(25),
    p_szCurrencyId VARCHAR(25)) RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT SUM(decAmount) FROM CRV_CASH_DepositBalance
                   WHERE szWorkplaceId = p_szWorkplaceId AND szCustomerId = p_szCustomerId
                     AND szCurrencyId = p_szCurrencyId), 0);
END //

CREATE FUNCTION DepositBalance_IsEntryExist(p_szWorkplaceId VARCHAR(25), p_szCustomerId VARCHAR(25),
    p_szCurrencyId VARCHAR(25)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_CASH_DepositBalance
                 WHERE szWorkplaceId = p_szWorkplaceId AND szCustomerId = p_szCustomerId
                   AND szCurrencyId = p_szCurrencyId);
END //

-- Adds the amount to the key's row, making the row when the key has none.
CREATE PROCEDURE DepositBalance_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szCustomerId VARCHAR(25),
    IN p_szCurrencyId VARCHAR(25), IN p_decExchangeRate DECIMAL(28,10), IN p_decAmount DECIMAL(19,4))
BEGIN
  INSERT INTO CRV_CASH_DepositBalance (szWorkplaceId, szCustomerId, szCurrencyId, decExchangeRate, decAmount,
                                       dtmUpdateDate)
  VALUES (p_szWorkplaceId, p_szCustomerId, p_szCurrencyId, p_decExchangeRate, p_decAmount, NOW())
  ON DUPLICATE KEY UPDATE decAmount = decAmount + p_decAmount, dtmUpdateDate = NOW();
END //

-- Sets the key's row to the new balance, making the row when the key has none.
CREATE PROCEDURE DepositBalance_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szCustomerId VARCHAR(25),
    IN p_szCurrencyId VARCHAR(25), IN p_decExchangeRate DECIMAL(28,10), IN p_decAmount DECIMAL(19,4))
BEGIN
  INSERT INTO CRV_CASH_DepositBalance (szWorkplaceId, szCustomerId, szCurrencyId, decExchangeRate, decAmount,
                                       dtmUpdateDate)
  VALUES (p_szWorkplaceId, p_szCustomerId, p_szCurrencyId, p_decExchangeRate, p_decAmount, NOW())
  ON DUPLICATE KEY UPDATE decAmount = p_decAmount, dtmUpdateDate = NOW();
END //

DELIMITER ;
