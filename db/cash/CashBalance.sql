-- Cash balance layers: what a cash account of a workplace still holds at each exchange rate. The
-- rate is part of the key (10 decimals, rounded by the client before it is sent). No layer ever
-- goes below zero and no layer has a rate of 0 or below: a removal a layer cannot cover is refused.

DROP VIEW IF EXISTS View_CashBalance_CashBalance;

CREATE TABLE IF NOT EXISTS CRV_CASH_CashBalance (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szAccountId VARCHAR(30) NOT NULL,
  decExchangeRate DECIMAL(28,10) NOT NULL,
  decBalance DECIMAL(19,4) NOT NULL DEFAULT 0,
  dtmUpdateDate DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (szWorkplaceId, szAccountId, decExchangeRate),
  KEY IX_CashBalance_Account (szAccountId),
  CONSTRAINT FK_CashBalance_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashBalance_Account FOREIGN KEY (szAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT CK_CashBalance_Layer CHECK (decBalance >= 0 AND decExchangeRate > 0)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_CashBalance_CashBalance AS
  SELECT b.szWorkplaceId, b.szAccountId, COALESCE(a.szAccountName, '') AS szAccountName, b.decExchangeRate,
         b.decBalance, b.dtmUpdateDate
  FROM CRV_CASH_CashBalance b
  LEFT JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = b.szAccountId;

DROP PROCEDURE IF EXISTS CashBalance_Change;
DROP PROCEDURE IF EXISTS CashBalance_AddEntry;
DROP PROCEDURE IF EXISTS CashBalance_UpdateEntry;
DROP PROCEDURE IF EXISTS CashBalance_UpdateBalance;
DROP FUNCTION IF EXISTS CashBalance_GetAccountBalance;
DROP FUNCTION IF EXISTS CashBalance_GetBalance;
DROP FUNCTION IF EXISTS CashBalance_GetBalanceNoRate;
DROP FUNCTION IF EXISTS CashBalance_IsEntryExist;

DELIMITER //

-- Adds a signed amount to one layer in one statement: a gain creates the layer when it is missing,
-- a removal happens only when the layer covers it.
CREATE PROCEDURE CashBalance_Change(IN p_szWorkplaceId VARCHAR(25), IN p_szAccountId VARCHAR(30),
  IN p_decExchangeRate DECIMAL(28,10), IN p_decAmount DECIMAL(19,4))
BEGIN
  IF p_decExchangeRate IS NULL OR p_decExchangeRate <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A cash balance layer needs an exchange rate above zero.';
  END IF;
  IF p_decAmount > 0 THEN
    INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance, dtmUpdateDate)
    VALUES (p_szWorkplaceId, p_szAccountId, p_decExchangeRate, p_decAmount, NOW())
    ON DUPLICATE KEY UPDATE decBalance = decBalance + VALUES(decBalance), dtmUpdateDate = NOW();
  ELSEIF p_decAmount < 0 THEN
    UPDATE CRV_CASH_CashBalance SET decBalance = decBalance + p_decAmount, dtmUpdateDate = NOW()
     WHERE szWorkplaceId = p_szWorkplaceId AND szAccountId = p_szAccountId
       AND decExchangeRate = p_decExchangeRate AND decBalance + p_decAmount >= 0;
    IF ROW_COUNT() = 0 THEN
      SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The cash balance is insufficient.';
    END IF;
  END IF;
END //

CREATE PROCEDURE CashBalance_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szAccountId VARCHAR(30),
  IN p_decExchangeRate DECIMAL(28,10), IN p_decBalance DECIMAL(19,4))
BEGIN
  CALL CashBalance_Change(p_szWorkplaceId, p_szAccountId, p_decExchangeRate, p_decBalance);
END //

-- Side A gains, side B loses; a side whose rate is 0 or below (-1 by convention) is left out.
-- Gains go first, so that a layer named on both sides is checked on its net change.
CREATE PROCEDURE CashBalance_UpdateEntry(IN p_szWorkplaceId VARCHAR(25),
  IN p_szAccountIdA VARCHAR(30), IN p_decExchangeRateA DECIMAL(28,10), IN p_decBalanceA DECIMAL(19,4),
  IN p_szAccountIdB VARCHAR(30), IN p_decExchangeRateB DECIMAL(28,10), IN p_decBalanceB DECIMAL(19,4))
BEGIN
  DECLARE v_isA TINYINT DEFAULT COALESCE(p_decExchangeRateA > 0, 0);
  DECLARE v_isB TINYINT DEFAULT COALESCE(p_decExchangeRateB > 0, 0);
  IF v_isA AND p_decBalanceA > 0 THEN
    CALL CashBalance_Change(p_szWorkplaceId, p_szAccountIdA, p_decExchangeRateA, p_decBalanceA);
  END IF;
  IF v_isB AND p_decBalanceB < 0 THEN
    CALL CashBalance_Change(p_szWorkplaceId, p_szAccountIdB, p_decExchangeRateB, -p_decBalanceB);
  END IF;
  IF v_isA AND p_decBalanceA < 0 THEN
    CALL CashBalance_Change(p_szWorkplaceId, p_szAccountIdA, p_decExchangeRateA, p_decBalanceA);
  END IF;
  IF v_isB AND p_decBalanceB > 0 THEN
    CALL CashBalance_Change(p_szWorkplaceId, p_szAccountIdB, p_decExchangeRateB, -p_decBalanceB);
  END IF;
END //

CREATE PROCEDURE CashBalance_UpdateBalance(IN p_szWorkplaceId VARCHAR(25), IN p_szAccountId VARCHAR(30),
  IN p_decExchangeRate DECIMAL(28,10), IN p_decBalance DECIMAL(19,4))
BEGIN
  IF p_decExchangeRate IS NULL OR p_decExchangeRate <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A cash balance layer needs an exchange rate above zero.';
  END IF;
  IF p_decBalance IS NULL OR p_decBalance < 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The cash balance is insufficient.';
  END IF;
  INSERT INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance, dtmUpdateDate)
  VALUES (p_szWorkplaceId, p_szAccountId, p_decExchangeRate, p_decBalance, NOW())
  ON DUPLICATE KEY UPDATE decBalance = VALUES(decBalance), dtmUpdateDate = NOW();
END //

CREATE FUNCTION CashBalance_GetAccountBalance(p_szWorkplaceId VARCHAR(25), p_szAccountId VARCHAR(30))
  RETURNS DECIMAL(19,4) READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT SUM(decBalance) FROM CRV_CASH_CashBalance
                    WHERE szWorkplaceId = p_szWorkplaceId AND szAccountId = p_szAccountId), 0);
END //

CREATE FUNCTION CashBalance_GetBalance(p_szWorkplaceId VARCHAR(25), p_szAccountId VARCHAR(30),
  p_decExchangeRate DECIMAL(28,10)) RETURNS DECIMAL(19,4) READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decBalance FROM CRV_CASH_CashBalance
                    WHERE szWorkplaceId = p_szWorkplaceId AND szAccountId = p_szAccountId
                      AND decExchangeRate = p_decExchangeRate), 0);
END //

CREATE FUNCTION CashBalance_GetBalanceNoRate(p_szAccountId VARCHAR(30)) RETURNS DECIMAL(19,4) READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT SUM(decBalance) FROM CRV_CASH_CashBalance WHERE szAccountId = p_szAccountId), 0);
END //

CREATE FUNCTION CashBalance_IsEntryExist(p_szWorkplaceId VARCHAR(25), p_szAccountId VARCHAR(30),
  p_decExchangeRate DECIMAL(28,10)) RETURNS TINYINT READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_CASH_CashBalance
                  WHERE szWorkplaceId = p_szWorkplaceId AND szAccountId = p_szAccountId
                    AND decExchangeRate = p_decExchangeRate);
END //

DELIMITER ;
