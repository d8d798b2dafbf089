-- Journals: a header per (workplace, date, object, transaction type, sequence), its lines and a
-- history row per change. Numbers come from a counter row per (workplace, date, object, type) that
-- is advanced in the caller's transaction, so that a rolled-back add gives its number back.
CREATE TABLE IF NOT EXISTS CRV_GL_Journal (
  szWorkplaceId VARCHAR(25) NOT NULL,
  dtmDate DATE NOT NULL,
  szObjectWpId VARCHAR(25) NOT NULL,
  szObjectId VARCHAR(25) NOT NULL,
  szTranscTypeId VARCHAR(25) NOT NULL,
  intSequence INT NOT NULL,
  szUserId VARCHAR(25) NOT NULL DEFAULT '',
  isManual TINYINT(1) NOT NULL DEFAULT 1,
  isPosted TINYINT(1) NOT NULL DEFAULT 0,
  isPermanent TINYINT(1) NOT NULL DEFAULT 0,
  dtmDateSystem DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (szWorkplaceId, dtmDate, szObjectId, szTranscTypeId, intSequence),
  KEY ix_Journal_User (szWorkplaceId, szUserId),
  KEY ix_Journal_Object (szObjectWpId, szObjectId),
  KEY ix_Journal_Type (szTranscTypeId),
  CONSTRAINT FK_Journal_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_Journal_Object FOREIGN KEY (szObjectWpId, szObjectId)
    REFERENCES CRV_GL_ChartOfObject (szObjectWpId, szObjectId) ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_Journal_TransactionType FOREIGN KEY (szTranscTypeId)
    REFERENCES CRV_GL_TransactionType (szTranscTypeId) ON DELETE RESTRICT ON UPDATE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_GL_JournalItem (
  szWorkplaceId VARCHAR(25) NOT NULL,
  dtmDate DATE NOT NULL,
  szObjectWpId VARCHAR(25) NOT NULL,
  szObjectId VARCHAR(25) NOT NULL,
  szTranscTypeId VARCHAR(25) NOT NULL,
  intSequence INT NOT NULL,
  szAccountId VARCHAR(30) NOT NULL,
  szSubjectWpId VARCHAR(25) NOT NULL,
  szSubjectId VARCHAR(25) NOT NULL,
  intItemSequence INT NOT NULL,
  szAnnotation VARCHAR(255) NOT NULL DEFAULT '',
  decDebit DECIMAL(19,4) NOT NULL DEFAULT 0,
  decCredit DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (szWorkplaceId, dtmDate, szObjectId, szTranscTypeId, intSequence, intItemSequence),
  KEY ix_JournalItem_Account (szAccountId),
  KEY ix_JournalItem_Subject (szSubjectWpId, szSubjectId),
  KEY ix_JournalItem_Type (szTranscTypeId),
  CONSTRAINT FK_JournalItem_Journal FOREIGN KEY (szWorkplaceId, dtmDate, szObjectId, szTranscTypeId, intSequence)
    REFERENCES CRV_GL_Journal (szWorkplaceId, dtmDate, szObjectId, szTranscTypeId, intSequence)
    ON DELETE CASCADE ON UPDATE RESTRICT,
  CONSTRAINT FK_JournalItem_Account FOREIGN KEY (szAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_JournalItem_Subject FOREIGN KEY (szSubjectWpId, szSubjectId)
    REFERENCES CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId) ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_JournalItem_TransactionType FOREIGN KEY (szTranscTypeId)
    REFERENCES CRV_GL_TransactionType (szTranscTypeId) ON DELETE RESTRICT ON UPDATE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Kept when a journal is deleted: the history outlives it.
CREATE TABLE IF NOT EXISTS CRV_GL_JournalHistory (
  intRecordNumber INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  szWorkplaceId VARCHAR(25) NOT NULL,
  dtmDate DATE NOT NULL,
  szObjectId VARCHAR(25) NOT NULL,
  szTranscTypeId VARCHAR(25) NOT NULL,
  intSequence INT NOT NULL,
  szUserId VARCHAR(25) NOT NULL DEFAULT '',
  szJournalActionId VARCHAR(25) NOT NULL,
  dtmRecorded DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  KEY ix_JournalHistory_Key (szWorkplaceId, dtmDate, szObjectId, szTranscTypeId, intSequence),
  CONSTRAINT FK_JournalHistory_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_GL_JournalCounter (
  szWorkplaceId VARCHAR(25) NOT NULL,
  dtmDate DATE NOT NULL,
  szObjectId VARCHAR(25) NOT NULL,
  szTranscTypeId VARCHAR(25) NOT NULL,
  intLastSequence INT NOT NULL,
  PRIMARY KEY (szWorkplaceId, dtmDate, szObjectId, szTranscTypeId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP VIEW IF EXISTS View_Journal_Journal;
CREATE VIEW View_Journal_Journal AS
SELECT j.szWorkplaceId, j.dtmDate, j.szObjectWpId, j.szObjectId, COALESCE(o.szObjectName, '') AS szObjectName,
       j.szTranscTypeId, COALESCE(t.szTranscTypeName, '') AS szTranscTypeName, j.intSequence, j.isPosted,
       j.isPermanent, j.isManual, j.szUserId, j.dtmDateSystem
FROM CRV_GL_Journal j
LEFT JOIN CRV_GL_ChartOfObject o ON o.szObjectWpId = j.szObjectWpId AND o.szObjectId = j.szObjectId
LEFT JOIN CRV_GL_TransactionType t ON t.szTranscTypeId = j.szTranscTypeId;

DROP VIEW IF EXISTS View_Journal_JournalItem;
CREATE VIEW View_Journal_JournalItem AS
SELECT j.szWorkplaceId, COALESCE(w.szWpName, '') AS szWpName, j.dtmDate, j.szObjectWpId, j.szObjectId,
       COALESCE(o.szObjectName, '') AS szObjectName, j.szTranscTypeId,
       COALESCE(t.szTranscTypeName, '') AS szTranscTypeName, j.intSequence, j.isPosted, j.isPermanent, j.isManual,
       j.szUserId, j.dtmDateSystem, i.szAccountId, COALESCE(a.szAccountName, '') AS szAccountName,
       COALESCE(c.szCurrencyId, '') AS szCurrencyId, i.szSubjectWpId, i.szSubjectId,
       COALESCE(s.szSubjectName, '') AS szSubjectName, i.intItemSequence, i.szAnnotation, i.decDebit, i.decCredit
FROM CRV_GL_JournalItem i
JOIN CRV_GL_Journal j ON j.szWorkplaceId = i.szWorkplaceId AND j.dtmDate = i.dtmDate AND j.szObjectId = i.szObjectId
                     AND j.szTranscTypeId = i.szTranscTypeId AND j.intSequence = i.intSequence
LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = j.szWorkplaceId
LEFT JOIN CRV_GL_ChartOfObject o ON o.szObjectWpId = j.szObjectWpId AND o.szObjectId = j.szObjectId
LEFT JOIN CRV_GL_TransactionType t ON t.szTranscTypeId = j.szTranscTypeId
LEFT JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = i.szAccountId
LEFT JOIN CRV_GL_CoaCurrency c ON c.szAccountId = i.szAccountId
LEFT JOIN CRV_GL_ChartOfSubject s ON s.szSubjectWpId = i.szSubjectWpId AND s.szSubjectId = i.szSubjectId;

DROP VIEW IF EXISTS View_Journal_JournalHistory;
CREATE VIEW View_Journal_JournalHistory AS
SELECT h.szWorkplaceId, h.dtmDate, h.szObjectId, h.szTranscTypeId, h.intSequence, h.szUserId, h.szJournalActionId,
       h.dtmRecorded, h.intRecordNumber
FROM CRV_GL_JournalHistory h;

DROP PROCEDURE IF EXISTS Journal_AddJournal;
DROP PROCEDURE IF EXISTS Journal_AddJournalItem;
DROP PROCEDURE IF EXISTS Journal_AddJournalHistory;
DROP PROCEDURE IF EXISTS Journal_DeleteJournal;
DROP PROCEDURE IF EXISTS Journal_DeleteJournalItems;
DROP PROCEDURE IF EXISTS Journal_DeleteAllJournal;
DROP PROCEDURE IF EXISTS Journal_SetPosted;
DROP PROCEDURE IF EXISTS Journal_SetUnPosted;
DROP PROCEDURE IF EXISTS Journal_LockJournal;
DROP PROCEDURE IF EXISTS Journal_TransferJournal;
DROP PROCEDURE IF EXISTS Journal_TransferJournalByUserId;
DROP FUNCTION IF EXISTS Journal_GetNextSequenceNumber;
DROP FUNCTION IF EXISTS Journal_TakeSequenceNumbers;
DROP FUNCTION IF EXISTS Journal_GetUnpostedEntryJournalYear;
DROP FUNCTION IF EXISTS Journal_IsEntryExist;
DROP FUNCTION IF EXISTS Journal_IsEntryPosted;
DROP FUNCTION IF EXISTS Journal_IsEntryPermanent;
DROP FUNCTION IF EXISTS Journal_IsJournalBalance;

DELIMITER //

-- One locked statement advances the counter: concurrent adds on one key wait for each other instead
-- of reading the same maximum. A new counter starts after the journals already stored.
CREATE FUNCTION Journal_GetNextSequenceNumber(p_szWorkplaceId VARCHAR(25), p_dtmDate DATE, p_szObjectId VARCHAR(25),
                                              p_szTranscTypeId VARCHAR(25)) RETURNS INT
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE v_intSequence INT DEFAULT 0;
  INSERT INTO CRV_GL_JournalCounter (szWorkplaceId, dtmDate, szObjectId, szTranscTypeId, intLastSequence)
  VALUES (p_szWorkplaceId, p_dtmDate, p_szObjectId, p_szTranscTypeId,
          (SELECT COALESCE(MAX(j.intSequence), 0) + 1 FROM CRV_GL_Journal j
            WHERE j.szWorkplaceId = p_szWorkplaceId AND j.dtmDate = p_dtmDate AND j.szObjectId = p_szObjectId
              AND j.szTranscTypeId = p_szTranscTypeId))
  ON DUPLICATE KEY UPDATE intLastSequence = intLastSequence + 1;
  SELECT intLastSequence INTO v_intSequence FROM CRV_GL_JournalCounter
   WHERE szWorkplaceId = p_szWorkplaceId AND dtmDate = p_dtmDate AND szObjectId = p_szObjectId
     AND szTranscTypeId = p_szTranscTypeId;
  RETURN v_intSequence;
END //

-- The same counter advanced by p_intCount numbers at once; returns the last of them, so that the
-- numbers taken are the p_intCount up to it, as that many single draws would have given them.
CREATE FUNCTION Journal_TakeSequenceNumbers(p_szWorkplaceId VARCHAR(25), p_dtmDate DATE, p_szObjectId VARCHAR(25),
                                            p_szTranscTypeId VARCHAR(25), p_intCount INT) RETURNS INT
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE v_intSequence INT DEFAULT 0;
  INSERT INTO CRV_GL_JournalCounter (szWorkplaceId, dtmDate, szObjectId, szTranscTypeId, intLastSequence)
  VALUES (p_szWorkplaceId, p_dtmDate, p_szObjectId, p_szTranscTypeId,
          (SELECT COALESCE(MAX(j.intSequence), 0) + p_intCount FROM CRV_GL_Journal j
            WHERE j.szWorkplaceId = p_szWorkplaceId AND j.dtmDate = p_dtmDate AND j.szObjectId = p_szObjectId
              AND j.szTranscTypeId = p_szTranscTypeId))
  ON DUPLICATE KEY UPDATE intLastSequence = intLastSequence + p_intCount;
  SELECT intLastSequence INTO v_intSequence FROM CRV_GL_JournalCounter
   WHERE szWorkplaceId = p_szWorkplaceId AND dtmDate = p_dtmDate AND szObjectId = p_szObjectId
     AND szTranscTypeId = p_szTranscTypeId;
  RETURN v_intSequence;
END //

CREATE PROCEDURE Journal_AddJournal(IN p_szWorkplaceId VARCHAR(25), IN p_dtmDate DATE, IN p_szObjectId VARCHAR(25),
                                    IN p_szTranscTypeId VARCHAR(25), IN p_intSequence INT,
                                    IN p_szUserId VARCHAR(25), IN p_isManual BOOLEAN)
BEGIN
  INSERT INTO CRV_GL_Journal (szWorkplaceId, dtmDate, szObjectWpId, szObjectId, szTranscTypeId, intSequence,
                              szUserId, isManual, isPosted, isPermanent)
  VALUES (p_szWorkplaceId, p_dtmDate, p_szWorkplaceId, p_szObjectId, p_szTranscTypeId, p_intSequence, p_szUserId,
          p_isManual, 0, 0);
END //

-- The object and the subject belong to the journal's workplace.
CREATE PROCEDURE Journal_AddJournalItem(IN p_szWorkplaceId VARCHAR(25), IN p_dtmDate DATE,
                                        IN p_szObjectId VARCHAR(25), IN p_szTranscTypeId VARCHAR(25),
                                        IN p_intSequence INT, IN p_szAccountId VARCHAR(30),
                                        IN p_szSubjectId VARCHAR(25), IN p_intItemSequence INT,
                                        IN p_szAnnotation VARCHAR(255), IN p_decDebit DECIMAL(19,4),
                                        IN p_decCredit DECIMAL(19,4))
BEGIN
  INSERT INTO CRV_GL_JournalItem (szWorkplaceId, dtmDate, szObjectWpId, szObjectId, szTranscTypeId, intSequence,
                                  szAccountId, szSubjectWpId, szSubjectId, intItemSequence, szAnnotation,
                                  decDebit, decCredit)
  VALUES (p_szWorkplaceId, p_dtmDate, p_szWorkplaceId, p_szObjectId, p_szTranscTypeId, p_intSequence, p_szAccountId,
          p_szWorkplaceId, p_szSubjectId, p_intItemSequence, p_szAnnotation, p_decDebit, p_decCredit);
END //

CREATE PROCEDURE Journal_AddJournalHistory(IN p_szWorkplaceId VARCHAR(25), IN p_dtmDate DATE,
                                           IN p_szObjectId VARCHAR(25), IN p_szTranscTypeId VARCHAR(25),
                                           IN p_intSequence INT, IN p_szUserId VARCHAR(25),
                                           IN p_szJournalActionId VARCHAR(25))
BEGIN
  INSERT INTO CRV_GL_JournalHistory (szWorkplaceId, dtmDate, szObjectId, szTranscTypeId, intSequence, szUserId,
                                     szJournalActionId)
  VALUES (p_szWorkplaceId, p_dtmDate, p_szObjectId, p_szTranscTypeId, p_intSequence, p_szUserId,
          p_szJournalActionId);
END //

-- A posted journal stays: its ledger rows would be left behind. A missing one is nothing to do.
CREATE PROCEDURE Journal_DeleteJournal(IN p_szWorkplaceId VARCHAR(25), IN p_dtmDate DATE,
                                       IN p_szObjectId VARCHAR(25), IN p_szTranscTypeId VARCHAR(25),
                                       IN p_intSequence INT)
BEGIN
  IF EXISTS (SELECT 1 FROM CRV_GL_Journal
              WHERE szWorkplaceId = p_szWorkplaceId AND dtmDate = p_dtmDate AND szObjectId = p_szObjectId
                AND szTranscTypeId = p_szTranscTypeId AND intSequence = p_intSequence AND isPosted = 1) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A posted journal cannot be deleted; unpost it first.';
  END IF;
  DELETE FROM CRV_GL_Journal
   WHERE szWorkplaceId = p_szWorkplaceId AND dtmDate = p_dtmDate AND szObjectId = p_szObjectId
     AND szTranscTypeId = p_szTranscTypeId AND intSequence = p_intSequence;
END //

CREATE PROCEDURE Journal_DeleteJournalItems(IN p_szWorkplaceId VARCHAR(25), IN p_dtmDate DATE,
                                            IN p_szObjectId VARCHAR(25), IN p_szTranscTypeId VARCHAR(25),
                                            IN p_intSequence INT)
BEGIN
  DELETE FROM CRV_GL_JournalItem
   WHERE szWorkplaceId = p_szWorkplaceId AND dtmDate = p_dtmDate AND szObjectId = p_szObjectId
     AND szTranscTypeId = p_szTranscTypeId AND intSequence = p_intSequence;
END //

-- The user's unposted journals entered by hand; those documents built stay with their documents.
CREATE PROCEDURE Journal_DeleteAllJournal(IN p_szUserId VARCHAR(25))
BEGIN
  DELETE FROM CRV_GL_Journal WHERE szUserId = p_szUserId AND isPosted = 0 AND isManual = 1;
END //

CREATE PROCEDURE Journal_SetPosted(IN p_szWorkplaceId VARCHAR(25), IN p_dtmDate DATE, IN p_szObjectId VARCHAR(25),
                                   IN p_szTranscTypeId VARCHAR(25), IN p_intSequence INT)
BEGIN
  UPDATE CRV_GL_Journal SET isPosted = 1
   WHERE szWorkplaceId = p_szWorkplaceId AND dtmDate = p_dtmDate AND szObjectId = p_szObjectId
     AND szTranscTypeId = p_szTranscTypeId AND intSequence = p_intSequence;
END //

CREATE PROCEDURE Journal_SetUnPosted(IN p_szWorkplaceId VARCHAR(25), IN p_dtmDate DATE,
                                     IN p_szObjectId VARCHAR(25), IN p_szTranscTypeId VARCHAR(25),
                                     IN p_intSequence INT)
BEGIN
  UPDATE CRV_GL_Journal SET isPosted = 0
   WHERE szWorkplaceId = p_szWorkplaceId AND dtmDate = p_dtmDate AND szObjectId = p_szObjectId
     AND szTranscTypeId = p_szTranscTypeId AND intSequence = p_intSequence AND isPermanent = 0;
END //

CREATE PROCEDURE Journal_LockJournal(IN p_szWorkplaceId VARCHAR(25), IN p_dtmDate DATE, IN p_szObjectId VARCHAR(25),
                                     IN p_szTranscTypeId VARCHAR(25), IN p_intSequence INT)
BEGIN
  UPDATE CRV_GL_Journal SET isPermanent = 1
   WHERE szWorkplaceId = p_szWorkplaceId AND dtmDate = p_dtmDate AND szObjectId = p_szObjectId
     AND szTranscTypeId = p_szTranscTypeId AND intSequence = p_intSequence AND isPosted = 1;
END //

CREATE PROCEDURE Journal_TransferJournal(IN p_szWorkplaceId VARCHAR(25), IN p_dtmDate DATE,
                                         IN p_szObjectId VARCHAR(25), IN p_szTranscTypeId VARCHAR(25),
                                         IN p_intSequence INT, IN p_szUserId VARCHAR(25))
BEGIN
  UPDATE CRV_GL_Journal SET szUserId = p_szUserId
   WHERE szWorkplaceId = p_szWorkplaceId AND dtmDate = p_dtmDate AND szObjectId = p_szObjectId
     AND szTranscTypeId = p_szTranscTypeId AND intSequence = p_intSequence AND isPermanent = 0;
  IF ROW_COUNT() = 0 AND NOT EXISTS (SELECT 1 FROM CRV_GL_Journal
                                       WHERE szWorkplaceId = p_szWorkplaceId AND dtmDate = p_dtmDate
                                         AND szObjectId = p_szObjectId AND szTranscTypeId = p_szTranscTypeId
                                         AND intSequence = p_intSequence AND isPermanent = 0) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The journal does not exist or is permanent: nothing was transferred.';
  END IF;
END //

CREATE PROCEDURE Journal_TransferJournalByUserId(IN p_szWorkplaceId VARCHAR(25), IN p_szFromUserId VARCHAR(25),
                                                 IN p_szToUserId VARCHAR(25))
BEGIN
  UPDATE CRV_GL_Journal SET szUserId = p_szToUserId
   WHERE szWorkplaceId = p_szWorkplaceId AND szUserId = p_szFromUserId AND isPermanent = 0;
END //

-- The earliest year that still has unposted journals; 0 when there is none.
CREATE FUNCTION Journal_GetUnpostedEntryJournalYear(p_szWorkplaceId VARCHAR(25)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN (SELECT COALESCE(MIN(YEAR(dtmDate)), 0) FROM CRV_GL_Journal
           WHERE szWorkplaceId = p_szWorkplaceId AND isPosted = 0);
END //

-- These three take the transaction type before the object.
CREATE FUNCTION Journal_IsEntryExist(p_szWorkplaceId VARCHAR(25), p_dtmDate DATE, p_szTranscTypeId VARCHAR(25),
                                     p_szObjectId VARCHAR(25), p_intSequence INT) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GL_Journal
                  WHERE szWorkplaceId = p_szWorkplaceId AND dtmDate = p_dtmDate AND szObjectId = p_szObjectId
                    AND szTranscTypeId = p_szTranscTypeId AND intSequence = p_intSequence);
END //

CREATE FUNCTION Journal_IsEntryPosted(p_szWorkplaceId VARCHAR(25), p_dtmDate DATE, p_szTranscTypeId VARCHAR(25),
                                      p_szObjectId VARCHAR(25), p_intSequence INT) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GL_Journal
                  WHERE szWorkplaceId = p_szWorkplaceId AND dtmDate = p_dtmDate AND szObjectId = p_szObjectId
                    AND szTranscTypeId = p_szTranscTypeId AND intSequence = p_intSequence AND isPosted = 1);
END //

CREATE FUNCTION Journal_IsEntryPermanent(p_szWorkplaceId VARCHAR(25), p_dtmDate DATE, p_szTranscTypeId VARCHAR(25),
                                         p_szObjectId VARCHAR(25), p_intSequence INT) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GL_Journal
                  WHERE szWorkplaceId = p_szWorkplaceId AND dtmDate = p_dtmDate AND szObjectId = p_szObjectId
                    AND szTranscTypeId = p_szTranscTypeId AND intSequence = p_intSequence AND isPermanent = 1);
END //

-- Balanced: the debits and the credits of the lines are equal to the last of the four decimals.
CREATE FUNCTION Journal_IsJournalBalance(p_szWorkplaceId VARCHAR(25), p_dtmDate DATE, p_szObjectId VARCHAR(25),
                                         p_szTranscTypeId VARCHAR(25), p_intSequence INT) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN (SELECT COALESCE(SUM(decDebit), 0) = COALESCE(SUM(decCredit), 0) FROM CRV_GL_JournalItem
           WHERE szWorkplaceId = p_szWorkplaceId AND dtmDate = p_dtmDate AND szObjectId = p_szObjectId
             AND szTranscTypeId = p_szTranscTypeId AND intSequence = p_intSequence);
END //

DELIMITER ;
