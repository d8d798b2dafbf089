-- Cash-in documents: the header, its lines and the payer's bank account. A cleared document's
-- amount lies in the cash balance layer of its account at its own rate.

DROP VIEW IF EXISTS View_CashIn_CashIn;
DROP VIEW IF EXISTS View_CashIn_CashInItem;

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

CREATE VIEW View_CashIn_CashIn AS
  SELECT c.intTransactionId, c.szCashTypeId, c.szCashInId, c.szWorkplaceId, COALESCE(w.szWpName, '') AS szWpName,
         COALESCE(c.szObjectId, '') AS szObjectId, COALESCE(o.szObjectName, '') AS szObjectName, c.dtmDate,
         c.szGiroNumber, c.dtmDueDate, c.szPayerId, c.szGiroStatusId, c.szAnnotation, c.szDocReference, c.dtmDocDate,
         c.szAccountId, COALESCE(a.szAccountName, '') AS szAccountName, COALESCE(b.szBankId, '') AS szBankId,
         COALESCE(b.szBankAccountId, '') AS szBankAccountId, c.decAmount, c.szCurrencyId,
         COALESCE(cu.szCurrencyName, '') AS szCurrencyName, c.decExchangeRate, c.szJournalReferenceId,
         COALESCE(cu.szSymbol, '') AS szCurrencySymbol, COALESCE(ac.szCurrencyId, '') AS szAccountCurrencyId,
         COALESCE(acu.szSymbol, '') AS szAccountCurrencySymbol
  FROM CRV_CASH_CashIn c
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = c.szWorkplaceId
  LEFT JOIN CRV_GL_ChartOfObject o ON o.szObjectWpId = c.szWorkplaceId AND o.szObjectId = c.szObjectId
  LEFT JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = c.szAccountId
  LEFT JOIN CRV_CASH_CashInBankAccountInfo b ON b.intTransactionId = c.intTransactionId
  LEFT JOIN CRV_GEN_Currency cu ON cu.szCurrencyId = c.szCurrencyId
  LEFT JOIN CRV_GL_CoaCurrency ac ON ac.szAccountId = c.szAccountId
  LEFT JOIN CRV_GEN_Currency acu ON acu.szCurrencyId = ac.szCurrencyId;

CREATE VIEW View_CashIn_CashInItem AS
  SELECT i.intTranscItemId, i.intTransactionId, i.szWorkplaceId, i.szAccountId,
         COALESCE(a.szAccountName, '') AS szAccountName, i.szAnnotation, i.decAmount,
         COALESCE(i.szSubjectId, '') AS szSubjectId, COALESCE(s.szSubjectName, '') AS szSubjectName
  FROM CRV_CASH_CashInItem i
  LEFT JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = i.szAccountId
  LEFT JOIN CRV_GL_ChartOfSubject s ON s.szSubjectWpId = i.szWorkplaceId AND s.szSubjectId = i.szSubjectId
  ORDER BY i.intTranscItemId;

DROP PROCEDURE IF EXISTS CashIn_AddEntry;
DROP PROCEDURE IF EXISTS CashIn_AddEntryItem;
DROP PROCEDURE IF EXISTS CashIn_AddEntryBankAccountInfo;
DROP PROCEDURE IF EXISTS CashIn_UpdateEntry;
DROP PROCEDURE IF EXISTS CashIn_UpdateEntryBankAccountInfo;
DROP PROCEDURE IF EXISTS CashIn_DeleteEntriesItem;
DROP PROCEDURE IF EXISTS CashIn_DeleteEntry;
DROP PROCEDURE IF EXISTS CashIn_UpdateGiroStatusId;
DROP PROCEDURE IF EXISTS CashIn_UpdateJournalReferenceId;
DROP FUNCTION IF EXISTS CashIn_GetLastTransactionId;
DROP FUNCTION IF EXISTS CashIn_GetTransactionId;
DROP FUNCTION IF EXISTS CashIn_GetGiroStatusId;
DROP FUNCTION IF EXISTS CashIn_IsCashInIdExist;
DROP FUNCTION IF EXISTS CashIn_GetJournalReferenceId;

DELIMITER //

-- The new key is kept in a session variable: CashIn_GetLastTransactionId returns this
-- connection's own insert, whatever other rows were inserted since or by other connections.
CREATE PROCEDURE CashIn_AddEntry(IN p_szCashTypeId VARCHAR(50), IN p_szCashInId VARCHAR(50),
  IN p_szWorkplaceId VARCHAR(25), IN p_szObjectId VARCHAR(25), IN p_dtmDate DATETIME, IN p_szGiroNumber VARCHAR(50),
  IN p_dtmDueDate DATETIME, IN p_szPayerId VARCHAR(100), IN p_szAnnotation TEXT, IN p_szDocReference VARCHAR(100),
  IN p_dtmDocDate DATETIME, IN p_szAccountId VARCHAR(30), IN p_decAmount DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25),
  IN p_decExchangeRate DECIMAL(28,10), IN p_szGiroStatusId VARCHAR(25))
BEGIN
  INSERT INTO CRV_CASH_CashIn (szCashTypeId, szCashInId, szWorkplaceId, szObjectId, dtmDate, szGiroNumber,
                                dtmDueDate, szPayerId, szGiroStatusId, szAnnotation, szDocReference, dtmDocDate,
                                szAccountId, decAmount, szCurrencyId, decExchangeRate)
  VALUES (p_szCashTypeId, p_szCashInId, p_szWorkplaceId, NULLIF(p_szObjectId, ''), p_dtmDate,
          COALESCE(p_szGiroNumber, ''), p_dtmDueDate, COALESCE(p_szPayerId, ''), p_szGiroStatusId,
          COALESCE(p_szAnnotation, ''), COALESCE(p_szDocReference, ''), p_dtmDocDate, p_szAccountId, p_decAmount,
          p_szCurrencyId, p_decExchangeRate);
  SET @CashIn_LastTransactionId = LAST_INSERT_ID();
END //

CREATE PROCEDURE CashIn_AddEntryItem(IN p_intTransactionId INT, IN p_szWorkplaceId VARCHAR(25),
  IN p_szSubjectId VARCHAR(25), IN p_szAccountId VARCHAR(30), IN p_szAnnotation TEXT, IN p_decAmount DECIMAL(19,4))
BEGIN
  INSERT INTO CRV_CASH_CashInItem (intTransactionId, szWorkplaceId, szSubjectId, szAccountId, szAnnotation, decAmount)
  VALUES (p_intTransactionId, p_szWorkplaceId, NULLIF(p_szSubjectId, ''), p_szAccountId, COALESCE(p_szAnnotation, ''),
          p_decAmount);
END //

CREATE PROCEDURE CashIn_AddEntryBankAccountInfo(IN p_intTransactionId INT, IN p_szWorkplaceId VARCHAR(25),
  IN p_szBankId VARCHAR(25), IN p_szBankAccountId VARCHAR(50))
BEGIN
  INSERT INTO CRV_CASH_CashInBankAccountInfo (intTransactionId, szWorkplaceId, szBankId, szBankAccountId)
  VALUES (p_intTransactionId, p_szWorkplaceId, p_szBankId, p_szBankAccountId);
END //

CREATE PROCEDURE CashIn_UpdateEntry(IN p_intTransactionId INT, IN p_szCashInId VARCHAR(50),
  IN p_szWorkplaceId VARCHAR(25), IN p_szObjectId VARCHAR(25), IN p_dtmDate DATETIME, IN p_szGiroNumber VARCHAR(50),
  IN p_dtmDueDate DATETIME, IN p_szPayerId VARCHAR(100), IN p_szAnnotation TEXT, IN p_szDocReference VARCHAR(100),
  IN p_dtmDocDate DATETIME, IN p_szAccountId VARCHAR(30), IN p_decAmount DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25),
  IN p_decExchangeRate DECIMAL(28,10))
BEGIN
  UPDATE CRV_CASH_CashIn
     SET szCashInId = p_szCashInId, szWorkplaceId = p_szWorkplaceId, szObjectId = NULLIF(p_szObjectId, ''),
         dtmDate = p_dtmDate, szGiroNumber = COALESCE(p_szGiroNumber, ''), dtmDueDate = p_dtmDueDate,
         szPayerId = COALESCE(p_szPayerId, ''), szAnnotation = COALESCE(p_szAnnotation, ''),
         szDocReference = COALESCE(p_szDocReference, ''), dtmDocDate = p_dtmDocDate, szAccountId = p_szAccountId,
         decAmount = p_decAmount, szCurrencyId = p_szCurrencyId, decExchangeRate = p_decExchangeRate
   WHERE intTransactionId = p_intTransactionId;
END //

-- Empty ids take the bank account information away; otherwise it is written or replaced.
CREATE PROCEDURE CashIn_UpdateEntryBankAccountInfo(IN p_intTransactionId INT, IN p_szWorkplaceId VARCHAR(25),
  IN p_szBankId VARCHAR(25), IN p_szBankAccountId VARCHAR(50))
BEGIN
  IF COALESCE(p_szBankId, '') = '' OR COALESCE(p_szBankAccountId, '') = '' THEN
    DELETE FROM CRV_CASH_CashInBankAccountInfo WHERE intTransactionId = p_intTransactionId;
  ELSE
    INSERT INTO CRV_CASH_CashInBankAccountInfo (intTransactionId, szWorkplaceId, szBankId, szBankAccountId)
    VALUES (p_intTransactionId, p_szWorkplaceId, p_szBankId, p_szBankAccountId)
    ON DUPLICATE KEY UPDATE szWorkplaceId = p_szWorkplaceId, szBankId = p_szBankId, szBankAccountId = p_szBankAccountId;
  END IF;
END //

CREATE PROCEDURE CashIn_DeleteEntriesItem(IN p_intTransactionId INT)
BEGIN
  DELETE FROM CRV_CASH_CashInItem WHERE intTransactionId = p_intTransactionId;
END //

CREATE PROCEDURE CashIn_DeleteEntry(IN p_intTransactionId INT)
BEGIN
  DELETE FROM CRV_CASH_CashInBankAccountInfo WHERE intTransactionId = p_intTransactionId;
  DELETE FROM CRV_CASH_CashInItem WHERE intTransactionId = p_intTransactionId;
  DELETE FROM CRV_CASH_CashIn WHERE intTransactionId = p_intTransactionId;
END //

CREATE PROCEDURE CashIn_UpdateGiroStatusId(IN p_intTransactionId INT, IN p_szGiroStatusId VARCHAR(25))
BEGIN
  UPDATE CRV_CASH_CashIn SET szGiroStatusId = p_szGiroStatusId WHERE intTransactionId = p_intTransactionId;
END //

CREATE PROCEDURE CashIn_UpdateJournalReferenceId(IN p_intTransactionId INT, IN p_szJournalReferenceId VARCHAR(150))
BEGIN
  UPDATE CRV_CASH_CashIn SET szJournalReferenceId = COALESCE(p_szJournalReferenceId, '')
   WHERE intTransactionId = p_intTransactionId;
END //

CREATE FUNCTION CashIn_GetLastTransactionId() RETURNS INT
  NOT DETERMINISTIC READS SQL DATA
BEGIN
  RETURN COALESCE(@CashIn_LastTransactionId, 0);
END //

CREATE FUNCTION CashIn_GetTransactionId(p_szWorkplaceId VARCHAR(25), p_szCashInId VARCHAR(50)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT intTransactionId FROM CRV_CASH_CashIn
                    WHERE szWorkplaceId = p_szWorkplaceId AND szCashInId = p_szCashInId), 0);
END //

CREATE FUNCTION CashIn_GetGiroStatusId(p_intTransactionId INT) RETURNS VARCHAR(25)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szGiroStatusId FROM CRV_CASH_CashIn WHERE intTransactionId = p_intTransactionId), '');
END //

CREATE FUNCTION CashIn_IsCashInIdExist(p_szWorkplaceId VARCHAR(25), p_szCashInId VARCHAR(50)) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_CASH_CashIn WHERE szWorkplaceId = p_szWorkplaceId AND szCashInId = p_szCashInId);
END //

CREATE FUNCTION CashIn_GetJournalReferenceId(p_szWorkplaceId VARCHAR(25), p_szCashInId VARCHAR(50))
  RETURNS VARCHAR(150)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szJournalReferenceId FROM CRV_CASH_CashIn
                    WHERE szWorkplaceId = p_szWorkplaceId AND szCashInId = p_szCashInId), '');
END //

DELIMITER ;
