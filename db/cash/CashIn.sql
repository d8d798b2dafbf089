-- Cash-in documents: the header, its lines and the payer's bank account. A cleared document's
-- amount lies in the cash balance layer of its account at its own rate.
-- Its views and the routines it shares with the other cash document come from CashDocument.sql,
-- loaded after this file.

CREATE TABLE IF NOT EXISTS CRV_CASH_CashIn (
  intTransactionId INT NOT NULL AUTO_INCREMENT,
  szCashTypeId VARCHAR(50) NOT NULL,
  szCashInId VARCHAR(50) NOT NULL,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szObjectId VARCHAR(25) NULL,
  dtmDate DATETIME NOT NULL,
  szGiroNumber VARCHAR(50) NOT NULL DEFAULT '',
  dtmDueDate DATETIME NULL,
  szPayerId VARCHAR(100) NOT NULL DEFAULT '',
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
  UNIQUE KEY UX_CashIn_Number (szWorkplaceId, szCashInId),
  CONSTRAINT FK_CashIn_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashIn_CashType FOREIGN KEY (szCashTypeId) REFERENCES CRV_GEN_CashType (szCashTypeId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashIn_GiroStatus FOREIGN KEY (szGiroStatusId) REFERENCES CRV_GEN_GiroStatus (szGiroStatusId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashIn_Object FOREIGN KEY (szWorkplaceId, szObjectId)
    REFERENCES CRV_GL_ChartOfObject (szObjectWpId, szObjectId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashIn_Account FOREIGN KEY (szAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashIn_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_CASH_CashInItem (
  intTranscItemId INT NOT NULL AUTO_INCREMENT,
  intTransactionId INT NOT NULL,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szSubjectId VARCHAR(25) NULL,
  szAccountId VARCHAR(30) NOT NULL,
  szAnnotation TEXT NOT NULL,
  decAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (intTranscItemId),
  KEY IX_CashInItem_Transaction (intTransactionId),
  CONSTRAINT FK_CashInItem_CashIn FOREIGN KEY (intTransactionId) REFERENCES CRV_CASH_CashIn (intTransactionId)
    ON DELETE CASCADE,
  CONSTRAINT FK_CashInItem_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashInItem_Account FOREIGN KEY (szAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashInItem_Subject FOREIGN KEY (szWorkplaceId, szSubjectId)
    REFERENCES CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_CASH_CashInBankAccountInfo (
  intTransactionId INT NOT NULL,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szBankId VARCHAR(25) NOT NULL,
  szBankAccountId VARCHAR(50) NOT NULL,
  PRIMARY KEY (intTransactionId),
  CONSTRAINT FK_CashInBankAccountInfo_CashIn FOREIGN KEY (intTransactionId)
    REFERENCES CRV_CASH_CashIn (intTransactionId) ON DELETE CASCADE,
  CONSTRAINT FK_CashInBankAccountInfo_BankAccount FOREIGN KEY (szWorkplaceId, szBankId, szBankAccountId)
    REFERENCES CRV_GEN_BankAccount (szWorkplaceId, szBankId, szBankAccountId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP PROCEDURE IF EXISTS CashIn_DeleteEntry;

DELIMITER //

CREATE PROCEDURE CashIn_DeleteEntry(IN p_intTransactionId INT)
BEGIN
  DELETE FROM CRV_CASH_CashInBankAccountInfo WHERE intTransactionId = p_intTransactionId;
  DELETE FROM CRV_CASH_CashInItem WHERE intTransactionId = p_intTransactionId;
  DELETE FROM CRV_CASH_CashIn WHERE intTransactionId = p_intTransactionId;
END //

DELIMITER ;
