-- Bank accounts: an account number held at a bank of a workplace, booked on a ledger account (whose
-- currency mapping gives the bank account its currency). The number is unique per workplace and bank.

DROP VIEW IF EXISTS View_BankAccount_BankAccount;

CREATE TABLE IF NOT EXISTS CRV_GEN_BankAccount (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szBankId VARCHAR(100) NOT NULL,
  szBankAccountId VARCHAR(25) NOT NULL,
  dtmOpeningDate DATE NULL,
  szAccountId VARCHAR(30) NOT NULL,
  decBeginningBalance DECIMAL(19,4) NOT NULL DEFAULT 0,
  decExchangeRate DECIMAL(28,10) NOT NULL DEFAULT 0,
  PRIMARY KEY (szWorkplaceId, szBankId, szBankAccountId),
  KEY IX_BankAccount_Account (szAccountId),
  CONSTRAINT FK_BankAccount_Bank FOREIGN KEY (szWorkplaceId, szBankId) REFERENCES CRV_GEN_Bank (szWorkplaceId, szBankId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_BankAccount_Account FOREIGN KEY (szAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_BankAccount_BankAccount AS
  SELECT ba.szWorkplaceId, COALESCE(w.szWpName, '') AS szWpName, ba.szBankId, ba.szBankAccountId,
         COALESCE(m.szCurrencyId, '') AS szCurrencyId, COALESCE(c.szCurrencyName, '') AS szCurrencyName,
         ba.dtmOpeningDate, ba.szAccountId, COALESCE(a.szAccountName, '') AS szAccountName, ba.decBeginningBalance,
         ba.decExchangeRate
  FROM CRV_GEN_BankAccount ba
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = ba.szWorkplaceId
  LEFT JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = ba.szAccountId
  LEFT JOIN CRV_GL_CoaCurrency m ON m.szAccountId = ba.szAccountId
  LEFT JOIN CRV_GEN_Currency c ON c.szCurrencyId = m.szCurrencyId;

DROP PROCEDURE IF EXISTS BankAccount_AddEntry;
DROP PROCEDURE IF EXISTS BankAccount_UpdateEntry;
DROP PROCEDURE IF EXISTS BankAccount_DeleteEntry;

DELIMITER //

CREATE PROCEDURE BankAccount_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szBankId VARCHAR(100),
  IN p_szBankAccountId VARCHAR(25), IN p_dtmOpeningDate DATE, IN p_szAccountId VARCHAR(30),
  IN p_decBeginningBalance DECIMAL(19,4), IN p_decExchangeRate DECIMAL(28,10))
BEGIN
  IF EXISTS (SELECT 1 FROM CRV_GEN_BankAccount WHERE szWorkplaceId = p_szWorkplaceId AND szBankId = p_szBankId
               AND szBankAccountId = p_szBankAccountId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'This bank already has an account with that number.';
  END IF;
  INSERT INTO CRV_GEN_BankAccount (szWorkplaceId, szBankId, szBankAccountId, dtmOpeningDate, szAccountId,
                                   decBeginningBalance, decExchangeRate)
  VALUES (p_szWorkplaceId, p_szBankId, p_szBankAccountId, p_dtmOpeningDate, p_szAccountId, p_decBeginningBalance,
          p_decExchangeRate);
END //

CREATE PROCEDURE BankAccount_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szBankId VARCHAR(100),
  IN p_szBankAccountId VARCHAR(25), IN p_dtmOpeningDate DATE, IN p_szAccountId VARCHAR(30),
  IN p_decBeginningBalance DECIMAL(19,4), IN p_decExchangeRate DECIMAL(28,10))
BEGIN
  UPDATE CRV_GEN_BankAccount
     SET dtmOpeningDate = p_dtmOpeningDate, szAccountId = p_szAccountId, decBeginningBalance = p_decBeginningBalance,
         decExchangeRate = p_decExchangeRate
   WHERE szWorkplaceId = p_szWorkplaceId AND szBankId = p_szBankId AND szBankAccountId = p_szBankAccountId;
END //

CREATE PROCEDURE BankAccount_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szBankId VARCHAR(100),
  IN p_szBankAccountId VARCHAR(25))
BEGIN
  DELETE FROM CRV_GEN_BankAccount
   WHERE szWorkplaceId = p_szWorkplaceId AND szBankId = p_szBankId AND szBankAccountId = p_szBankAccountId;
END //

DELIMITER ;
