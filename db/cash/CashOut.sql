-- Cash-out documents: the header, its lines, the payee's bank account and, while a document is
-- cleared, one detail row per cash balance layer its amount was taken from.
-- Its views and the routines it shares with the other cash document come from CashDocument.sql,
-- loaded after this file.

CREATE TABLE IF NOT EXISTS CRV_CASH_CashOut (
  intTransactionId INT NOT NULL AUTO_INCREMENT,
  szCashTypeId VARCHAR(50) NOT NULL,
  szCashOutId VARCHAR(50) NOT NULL,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szObjectId VARCHAR(25) NULL,
  dtmDate DATETIME NOT NULL,
  szGiroNumber VARCHAR(50) NOT NULL DEFAULT '',
  dtmDueDate DATETIME NULL,
  szPayeeId VARCHAR(100) NOT NULL DEFAULT '',
  szGiroStatusId VARCHAR(25) NOT NULL,
  szAnnotation TEXT NOT NULL,
  szDocReference VARCHAR(100) NOT NULL DEFAULT '',
  dtmDocDate DATETIME NULL,
  szAccountId VARCHAR(30) NOT NULL,
  decAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  szCurrencyId VARCHAR(25) NOT NULL,
  decExchangeRate DECIMAL(28,10) NOT NULL DEFAULT 0,
  szJournalReferenceId VARCHAR(150) NOT NULL DEFAULT '',
  PRIMARY KEY (intTransactionId),
  UNIQUE KEY UX_CashOut_Number (szWorkplaceId, szCashOutId),
  CONSTRAINT FK_CashOut_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashOut_CashType FOREIGN KEY (szCashTypeId) REFERENCES CRV_GEN_CashType (szCashTypeId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashOut_GiroStatus FOREIGN KEY (szGiroStatusId) REFERENCES CRV_GEN_GiroStatus (szGiroStatusId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashOut_Object FOREIGN KEY (szWorkplaceId, szObjectId)
    REFERENCES CRV_GL_ChartOfObject (szObjectWpId, szObjectId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashOut_Account FOREIGN KEY (szAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashOut_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_CASH_CashOutItem (
  intTranscItemId INT NOT NULL AUTO_INCREMENT,
  intTransactionId INT NOT NULL,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szSubjectId VARCHAR(25) NULL,
  szAccountId VARCHAR(30) NOT NULL,
  szAnnotation TEXT NOT NULL,
  decAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (intTranscItemId),
  KEY IX_CashOutItem_Transaction (intTransactionId),
  CONSTRAINT FK_CashOutItem_CashOut FOREIGN KEY (intTransactionId) REFERENCES CRV_CASH_CashOut (intTransactionId)
    ON DELETE CASCADE,
  CONSTRAINT FK_CashOutItem_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashOutItem_Account FOREIGN KEY (szAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashOutItem_Subject FOREIGN KEY (szWorkplaceId, szSubjectId)
    REFERENCES CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_CASH_CashOutBankAccountInfo (
  intTransactionId INT NOT NULL,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szBankId VARCHAR(25) NOT NULL,
  szBankAccountId VARCHAR(50) NOT NULL,
  PRIMARY KEY (intTransactionId),
  CONSTRAINT FK_CashOutBankAccountInfo_CashOut FOREIGN KEY (intTransactionId)
    REFERENCES CRV_CASH_CashOut (intTransactionId) ON DELETE CASCADE,
  CONSTRAINT FK_CashOutBankAccountInfo_BankAccount FOREIGN KEY (szWorkplaceId, szBankId, szBankAccountId)
    REFERENCES CRV_GEN_BankAccount (szWorkplaceId, szBankId, szBankAccountId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_CASH_CashOutTransactionDetail (
  intDetailId INT NOT NULL AUTO_INCREMENT,
  intTransactionId INT NOT NULL,
  szAccountId VARCHAR(30) NOT NULL,
  decExchangeRate DECIMAL(28,10) NOT NULL,
  decAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  dtmUpdateDate TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (intDetailId),
  KEY IX_CashOutTransactionDetail_Transaction (intTransactionId),
  CONSTRAINT FK_CashOutTransactionDetail_CashOut FOREIGN KEY (intTransactionId)
    REFERENCES CRV_CASH_CashOut (intTransactionId) ON DELETE CASCADE,
  CONSTRAINT FK_CashOutTransactionDetail_Account FOREIGN KEY (szAccountId)
    REFERENCES CRV_GL_ChartOfAccount (szAccountId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP PROCEDURE IF EXISTS CashOut_DeleteEntry;
DROP PROCEDURE IF EXISTS CashOutTransactionDetail_AddEntry;
DROP PROCEDURE IF EXISTS CashOutTransactionDetail_DeleteEntry;
DROP FUNCTION IF EXISTS CashOut_GetAmount;

DELIMITER //

CREATE PROCEDURE CashOut_DeleteEntry(IN p_intTransactionId INT)
BEGIN
  DELETE FROM CRV_CASH_CashOutTransactionDetail WHERE intTransactionId = p_intTransactionId;
  DELETE FROM CRV_CASH_CashOutBankAccountInfo WHERE intTransactionId = p_intTransactionId;
  DELETE FROM CRV_CASH_CashOutItem WHERE intTransactionId = p_intTransactionId;
  DELETE FROM CRV_CASH_CashOut WHERE intTransactionId = p_intTransactionId;
END //

CREATE PROCEDURE CashOutTransactionDetail_AddEntry(IN p_intTransactionId INT, IN p_szAccountId VARCHAR(30),
  IN p_decExchangeRate DECIMAL(28,10), IN p_decAmount DECIMAL(19,4))
BEGIN
  INSERT INTO CRV_CASH_CashOutTransactionDetail (intTransactionId, szAccountId, decExchangeRate, decAmount)
  VALUES (p_intTransactionId, p_szAccountId, p_decExchangeRate, p_decAmount);
END //

CREATE PROCEDURE CashOutTransactionDetail_DeleteEntry(IN p_intTransactionId INT)
BEGIN
  DELETE FROM CRV_CASH_CashOutTransactionDetail WHERE intTransactionId = p_intTransactionId;
END //

CREATE FUNCTION CashOut_GetAmount(p_intTransactionId INT) RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decAmount FROM CRV_CASH_CashOut WHERE intTransactionId = p_intTransactionId), 0);
END //

DELIMITER ;
