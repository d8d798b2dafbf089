-- The views and routines of the cash-in and the cash-out documents, written once: the schema list
-- loads this file after each document's tables, {Doc} standing for {Doc} or CashOut and {Party}
-- for the {Party} or the Payee. What only one of them has stays in its own file.

DROP VIEW IF EXISTS View_{Doc}_{Doc};
DROP VIEW IF EXISTS View_{Doc}_{Doc}Item;

CREATE VIEW View_{Doc}_{Doc} AS
  SELECT c.intTransactionId, c.szCashTypeId, c.sz{Doc}Id, c.szWorkplaceId, COALESCE(w.szWpName, '') AS szWpName,
         COALESCE(c.szObjectId, '') AS szObjectId, COALESCE(o.szObjectName, '') AS szObjectName, c.dtmDate,
         c.szGiroNumber, c.dtmDueDate, c.sz{Party}Id, c.szGiroStatusId, c.szAnnotation, c.szDocReference, c.dtmDocDate,
         c.szAccountId, COALESCE(a.szAccountName, '') AS szAccountName, COALESCE(b.szBankId, '') AS szBankId,
         COALESCE(b.szBankAccountId, '') AS szBankAccountId, c.decAmount, c.szCurrencyId,
         COALESCE(cu.szCurrencyName, '') AS szCurrencyName, c.decExchangeRate, c.szJournalReferenceId,
         COALESCE(cu.szSymbol, '') AS szCurrencySymbol, COALESCE(ac.szCurrencyId, '') AS szAccountCurrencyId,
         COALESCE(acu.szSymbol, '') AS szAccountCurrencySymbol
  FROM CRV_CASH_{Doc} c
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = c.szWorkplaceId
  LEFT JOIN CRV_GL_ChartOfObject o ON o.szObjectWpId = c.szWorkplaceId AND o.szObjectId = c.szObjectId
  LEFT JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = c.szAccountId
  LEFT JOIN CRV_CASH_{Doc}BankAccountInfo b ON b.intTransactionId = c.intTransactionId
  LEFT JOIN CRV_GEN_Currency cu ON cu.szCurrencyId = c.szCurrencyId
  LEFT JOIN CRV_GL_CoaCurrency ac ON ac.szAccountId = c.szAccountId
  LEFT JOIN CRV_GEN_Currency acu ON acu.szCurrencyId = ac.szCurrencyId;

CREATE VIEW View_{Doc}_{Doc}Item AS
  SELECT i.intTranscItemId, i.intTransactionId, i.szWorkplaceId, i.szAccountId,
         COALESCE(a.szAccountName, '') AS szAccountName, i.szAnnotation, i.decAmount,
         COALESCE(i.szSubjectId, '') AS szSubjectId, COALESCE(s.szSubjectName, '') AS szSubjectName
  FROM CRV_CASH_{Doc}Item i
  LEFT JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = i.szAccountId
  LEFT JOIN CRV_GL_ChartOfSubject s ON s.szSubjectWpId = i.szWorkplaceId AND s.szSubjectId = i.szSubjectId
  ORDER BY i.intTranscItemId;

DROP PROCEDURE IF EXISTS {Doc}_AddEntry;
DROP PROCEDURE IF EXISTS {Doc}_AddEntryItem;
DROP PROCEDURE IF EXISTS {Doc}_AddEntryBankAccountInfo;
DROP PROCEDURE IF EXISTS {Doc}_UpdateEntry;
DROP PROCEDURE IF EXISTS {Doc}_UpdateEntryBankAccountInfo;
DROP PROCEDURE IF EXISTS {Doc}_DeleteEntriesItem;
DROP PROCEDURE IF EXISTS {Doc}_UpdateGiroStatusId;
DROP PROCEDURE IF EXISTS {Doc}_UpdateJournalReferenceId;
DROP FUNCTION IF EXISTS {Doc}_GetLastTransactionId;
DROP FUNCTION IF EXISTS {Doc}_GetTransactionId;
DROP FUNCTION IF EXISTS {Doc}_GetGiroStatusId;
DROP FUNCTION IF EXISTS {Doc}_Is{Doc}IdExist;
DROP FUNCTION IF EXISTS {Doc}_GetJournalReferenceId;

DELIMITER //

-- The new key is kept in a session variable: {Doc}_GetLastTransactionId returns this
-- connection's own insert, whatever other rows were inserted since or by other connections.
CREATE PROCEDURE {Doc}_AddEntry(IN p_szCashTypeId VARCHAR(50), IN p_sz{Doc}Id VARCHAR(50),
  IN p_szWorkplaceId VARCHAR(25), IN p_szObjectId VARCHAR(25), IN p_dtmDate DATETIME, IN p_szGiroNumber VARCHAR(50),
  IN p_dtmDueDate DATETIME, IN p_sz{Party}Id VARCHAR(100), IN p_szAnnotation TEXT, IN p_szDocReference VARCHAR(100),
  IN p_dtmDocDate DATETIME, IN p_szAccountId VARCHAR(30), IN p_decAmount DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25),
  IN p_decExchangeRate DECIMAL(28,10), IN p_szGiroStatusId VARCHAR(25))
BEGIN
  INSERT INTO CRV_CASH_{Doc} (szCashTypeId, sz{Doc}Id, szWorkplaceId, szObjectId, dtmDate, szGiroNumber,
                                dtmDueDate, sz{Party}Id, szGiroStatusId, szAnnotation, szDocReference, dtmDocDate,
                                szAccountId, decAmount, szCurrencyId, decExchangeRate)
  VALUES (p_szCashTypeId, p_sz{Doc}Id, p_szWorkplaceId, NULLIF(p_szObjectId, ''), p_dtmDate,
          COALESCE(p_szGiroNumber, ''), p_dtmDueDate, COALESCE(p_sz{Party}Id, ''), p_szGiroStatusId,
          COALESCE(p_szAnnotation, ''), COALESCE(p_szDocReference, ''), p_dtmDocDate, p_szAccountId, p_decAmount,
          p_szCurrencyId, p_decExchangeRate);
  SET @{Doc}_LastTransactionId = LAST_INSERT_ID();
END //

CREATE PROCEDURE {Doc}_AddEntryItem(IN p_intTransactionId INT, IN p_szWorkplaceId VARCHAR(25),
  IN p_szSubjectId VARCHAR(25), IN p_szAccountId VARCHAR(30), IN p_szAnnotation TEXT, IN p_decAmount DECIMAL(19,4))
BEGIN
  INSERT INTO CRV_CASH_{Doc}Item (intTransactionId, szWorkplaceId, szSubjectId, szAccountId, szAnnotation, decAmount)
  VALUES (p_intTransactionId, p_szWorkplaceId, NULLIF(p_szSubjectId, ''), p_szAccountId, COALESCE(p_szAnnotation, ''),
          p_decAmount);
END //

CREATE PROCEDURE {Doc}_AddEntryBankAccountInfo(IN p_intTransactionId INT, IN p_szWorkplaceId VARCHAR(25),
  IN p_szBankId VARCHAR(25), IN p_szBankAccountId VARCHAR(50))
BEGIN
  INSERT INTO CRV_CASH_{Doc}BankAccountInfo (intTransactionId, szWorkplaceId, szBankId, szBankAccountId)
  VALUES (p_intTransactionId, p_szWorkplaceId, p_szBankId, p_szBankAccountId);
END //

CREATE PROCEDURE {Doc}_UpdateEntry(IN p_intTransactionId INT, IN p_sz{Doc}Id VARCHAR(50),
  IN p_szWorkplaceId VARCHAR(25), IN p_szObjectId VARCHAR(25), IN p_dtmDate DATETIME, IN p_szGiroNumber VARCHAR(50),
  IN p_dtmDueDate DATETIME, IN p_sz{Party}Id VARCHAR(100), IN p_szAnnotation TEXT, IN p_szDocReference VARCHAR(100),
  IN p_dtmDocDate DATETIME, IN p_szAccountId VARCHAR(30), IN p_decAmount DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25),
  IN p_decExchangeRate DECIMAL(28,10))
BEGIN
  UPDATE CRV_CASH_{Doc}
     SET sz{Doc}Id = p_sz{Doc}Id, szWorkplaceId = p_szWorkplaceId, szObjectId = NULLIF(p_szObjectId, ''),
         dtmDate = p_dtmDate, szGiroNumber = COALESCE(p_szGiroNumber, ''), dtmDueDate = p_dtmDueDate,
         sz{Party}Id = COALESCE(p_sz{Party}Id, ''), szAnnotation = COALESCE(p_szAnnotation, ''),
         szDocReference = COALESCE(p_szDocReference, ''), dtmDocDate = p_dtmDocDate, szAccountId = p_szAccountId,
         decAmount = p_decAmount, szCurrencyId = p_szCurrencyId, decExchangeRate = p_decExchangeRate
   WHERE intTransactionId = p_intTransactionId;
END //

-- Empty ids take the bank account information away; otherwise it is written or replaced.
CREATE PROCEDURE {Doc}_UpdateEntryBankAccountInfo(IN p_intTransactionId INT, IN p_szWorkplaceId VARCHAR(25),
  IN p_szBankId VARCHAR(25), IN p_szBankAccountId VARCHAR(50))
BEGIN
  IF COALESCE(p_szBankId, '') = '' OR COALESCE(p_szBankAccountId, '') = '' THEN
    DELETE FROM CRV_CASH_{Doc}BankAccountInfo WHERE intTransactionId = p_intTransactionId;
  ELSE
    INSERT INTO CRV_CASH_{Doc}BankAccountInfo (intTransactionId, szWorkplaceId, szBankId, szBankAccountId)
    VALUES (p_intTransactionId, p_szWorkplaceId, p_szBankId, p_szBankAccountId)
    ON DUPLICATE KEY UPDATE szWorkplaceId = p_szWorkplaceId, szBankId = p_szBankId, szBankAccountId = p_szBankAccountId;
  END IF;
END //

CREATE PROCEDURE {Doc}_DeleteEntriesItem(IN p_intTransactionId INT)
BEGIN
  DELETE FROM CRV_CASH_{Doc}Item WHERE intTransactionId = p_intTransactionId;
END //

CREATE PROCEDURE {Doc}_UpdateGiroStatusId(IN p_intTransactionId INT, IN p_szGiroStatusId VARCHAR(25))
BEGIN
  UPDATE CRV_CASH_{Doc} SET szGiroStatusId = p_szGiroStatusId WHERE intTransactionId = p_intTransactionId;
END //

CREATE PROCEDURE {Doc}_UpdateJournalReferenceId(IN p_intTransactionId INT, IN p_szJournalReferenceId VARCHAR(150))
BEGIN
  UPDATE CRV_CASH_{Doc} SET szJournalReferenceId = COALESCE(p_szJournalReferenceId, '')
   WHERE intTransactionId = p_intTransactionId;
END //

CREATE FUNCTION {Doc}_GetLastTransactionId() RETURNS INT
  NOT DETERMINISTIC READS SQL DATA
BEGIN
  RETURN COALESCE(@{Doc}_LastTransactionId, 0);
END //

CREATE FUNCTION {Doc}_GetTransactionId(p_szWorkplaceId VARCHAR(25), p_sz{Doc}Id VARCHAR(50)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT intTransactionId FROM CRV_CASH_{Doc}
                    WHERE szWorkplaceId = p_szWorkplaceId AND sz{Doc}Id = p_sz{Doc}Id), 0);
END //

CREATE FUNCTION {Doc}_GetGiroStatusId(p_intTransactionId INT) RETURNS VARCHAR(25)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szGiroStatusId FROM CRV_CASH_{Doc} WHERE intTransactionId = p_intTransactionId), '');
END //

CREATE FUNCTION {Doc}_Is{Doc}IdExist(p_szWorkplaceId VARCHAR(25), p_sz{Doc}Id VARCHAR(50)) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_CASH_{Doc} WHERE szWorkplaceId = p_szWorkplaceId AND sz{Doc}Id = p_sz{Doc}Id);
END //

CREATE FUNCTION {Doc}_GetJournalReferenceId(p_szWorkplaceId VARCHAR(25), p_sz{Doc}Id VARCHAR(50))
  RETURNS VARCHAR(150)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szJournalReferenceId FROM CRV_CASH_{Doc}
                    WHERE szWorkplaceId = p_szWorkplaceId AND sz{Doc}Id = p_sz{Doc}Id), '');
END //

DELIMITER ;
