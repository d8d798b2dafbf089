-- The ledger: one row per workplace, year, month, account, object and subject with its debit and
-- credit; month 0 holds the opening balance of the year. Opening balances are entered in
-- CRV_GL_LedgerDataInitialization and, once locked, written into the ledger as its rows.
-- Objects and subjects always belong to the row's workplace.
DROP VIEW IF EXISTS View_Ledger_Ledger;
DROP VIEW IF EXISTS View_Ledger_DataInitialization;

CREATE TABLE IF NOT EXISTS CRV_GL_Ledger (
  szWorkplaceId VARCHAR(25) NOT NULL,
  intYear INT NOT NULL,
  intMonth TINYINT UNSIGNED NOT NULL,
  szAccountId VARCHAR(30) NOT NULL,
  szObjectWpId VARCHAR(25) NOT NULL,
  szObjectId VARCHAR(25) NOT NULL,
  szSubjectWpId VARCHAR(25) NOT NULL,
  szSubjectId VARCHAR(25) NOT NULL,
  decDebit DECIMAL(19,4) NOT NULL DEFAULT 0,
  decCredit DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (szWorkplaceId, intYear, intMonth, szAccountId, szObjectId, szSubjectId),
  -- Balances: one workplace (or all), one year, an account prefix, a range of months.
  KEY ix_Ledger_Balance (szWorkplaceId, intYear, szAccountId, intMonth, decDebit, decCredit),
  KEY ix_Ledger_Account (szAccountId),
  KEY ix_Ledger_Object (szObjectWpId, szObjectId),
  KEY ix_Ledger_Subject (szSubjectWpId, szSubjectId),
  CONSTRAINT CK_Ledger_Month CHECK (intMonth <= 12),
  CONSTRAINT CK_Ledger_OwnChart CHECK (szObjectWpId = szWorkplaceId AND szSubjectWpId = szWorkplaceId),
  CONSTRAINT FK_Ledger_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_Ledger_Account FOREIGN KEY (szAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_Ledger_Object FOREIGN KEY (szObjectWpId, szObjectId)
    REFERENCES CRV_GL_ChartOfObject (szObjectWpId, szObjectId) ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_Ledger_Subject FOREIGN KEY (szSubjectWpId, szSubjectId)
    REFERENCES CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId) ON DELETE RESTRICT ON UPDATE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_GL_LedgerDataInitialization (
  szWorkplaceId VARCHAR(25) NOT NULL,
  intYear INT NOT NULL,
  intMonth TINYINT UNSIGNED NOT NULL,
  szAccountId VARCHAR(30) NOT NULL,
  szObjectWpId VARCHAR(25) NOT NULL,
  szObjectId VARCHAR(25) NOT NULL,
  szSubjectWpId VARCHAR(25) NOT NULL,
  szSubjectId VARCHAR(25) NOT NULL,
  decDebit DECIMAL(19,4) NOT NULL DEFAULT 0,
  decCredit DECIMAL(19,4) NOT NULL DEFAULT 0,
  isLocked TINYINT(1) NOT NULL DEFAULT 0,
  isEdited TINYINT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (szWorkplaceId, intYear, intMonth, szAccountId, szObjectId, szSubjectId),
  KEY ix_LedgerDataInitialization_Locked (szWorkplaceId, isLocked),
  KEY ix_LedgerDataInitialization_Account (szAccountId),
  KEY ix_LedgerDataInitialization_Object (szObjectWpId, szObjectId),
  KEY ix_LedgerDataInitialization_Subject (szSubjectWpId, szSubjectId),
  CONSTRAINT CK_LedgerDataInitialization_Month CHECK (intMonth <= 12),
  CONSTRAINT CK_LedgerDataInitialization_OwnChart
    CHECK (szObjectWpId = szWorkplaceId AND szSubjectWpId = szWorkplaceId),
  CONSTRAINT FK_LedgerDataInitialization_Workplace FOREIGN KEY (szWorkplaceId)
    REFERENCES CRV_GEN_Workplace (szWorkplaceId) ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_LedgerDataInitialization_Account FOREIGN KEY (szAccountId)
    REFERENCES CRV_GL_ChartOfAccount (szAccountId) ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_LedgerDataInitialization_Object FOREIGN KEY (szObjectWpId, szObjectId)
    REFERENCES CRV_GL_ChartOfObject (szObjectWpId, szObjectId) ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_LedgerDataInitialization_Subject FOREIGN KEY (szSubjectWpId, szSubjectId)
    REFERENCES CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId) ON DELETE RESTRICT ON UPDATE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per workplace that a closing writes first: two closings of one workplace follow each
-- other on one server (the row lock) and on a cluster (two writes of one row on two nodes fail
-- certification), where a locking read of a row nobody writes would hold on its own node only.
CREATE TABLE IF NOT EXISTS CRV_GL_ClosingGuard (
  szWorkplaceId VARCHAR(25) NOT NULL,
  intVersion BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (szWorkplaceId),
  CONSTRAINT FK_ClosingGuard_Workplace FOREIGN KEY (szWorkplaceId)
    REFERENCES CRV_GEN_Workplace (szWorkplaceId) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_Ledger_Ledger AS
SELECT l.szWorkplaceId, COALESCE(w.szWpName, '') AS szWpName, l.intYear, l.intMonth, l.szAccountId,
       COALESCE(a.szAccountName, '') AS szAccountName, l.szObjectWpId, l.szObjectId,
       COALESCE(o.szObjectName, '') AS szObjectName, l.szSubjectWpId, l.szSubjectId,
       COALESCE(s.szSubjectName, '') AS szSubjectName, l.decDebit, l.decCredit
FROM CRV_GL_Ledger l
LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = l.szWorkplaceId
LEFT JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = l.szAccountId
LEFT JOIN CRV_GL_ChartOfObject o ON o.szObjectWpId = l.szObjectWpId AND o.szObjectId = l.szObjectId
LEFT JOIN CRV_GL_ChartOfSubject s ON s.szSubjectWpId = l.szSubjectWpId AND s.szSubjectId = l.szSubjectId;

CREATE VIEW View_Ledger_DataInitialization AS
SELECT d.szWorkplaceId, COALESCE(w.szWpName, '') AS szWpName, d.intYear, d.intMonth, d.szAccountId,
       COALESCE(a.szAccountName, '') AS szAccountName, d.szObjectWpId, d.szObjectId,
       COALESCE(o.szObjectName, '') AS szObjectName, d.szSubjectWpId, d.szSubjectId,
       COALESCE(s.szSubjectName, '') AS szSubjectName, d.decDebit, d.decCredit, d.isLocked, d.isEdited
FROM CRV_GL_LedgerDataInitialization d
LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = d.szWorkplaceId
LEFT JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = d.szAccountId
LEFT JOIN CRV_GL_ChartOfObject o ON o.szObjectWpId = d.szObjectWpId AND o.szObjectId = d.szObjectId
LEFT JOIN CRV_GL_ChartOfSubject s ON s.szSubjectWpId = d.szSubjectWpId AND s.szSubjectId = d.szSubjectId;

DROP TRIGGER IF EXISTS LedgerDataInitialization_BeforeDelete;
DROP PROCEDURE IF EXISTS Ledger_AddLedger;
DROP PROCEDURE IF EXISTS Ledger_UpdateLedger;
DROP PROCEDURE IF EXISTS Ledger_AddDataInitialization;
DROP PROCEDURE IF EXISTS Ledger_UpdateDataInitialization;
DROP PROCEDURE IF EXISTS Ledger_DeleteDataInitialization;
DROP PROCEDURE IF EXISTS Ledger_DeleteAllDataInitialization;
DROP PROCEDURE IF EXISTS Ledger_WriteLockedDataInitialization;
DROP PROCEDURE IF EXISTS Ledger_LockDataInitialization;
DROP PROCEDURE IF EXISTS Ledger_LockAllDataInitialization;
DROP PROCEDURE IF EXISTS Ledger_CloseAllUnclosedDataInitializationEntries;
DROP PROCEDURE IF EXISTS Ledger_GuardClosing;
DROP FUNCTION IF EXISTS Ledger_IsDataInitializationExist;
DROP FUNCTION IF EXISTS Ledger_IsAllDataInitializationPermanent;
DROP FUNCTION IF EXISTS Ledger_IsAllDataInitializationSaved;
DROP FUNCTION IF EXISTS Ledger_GetRecordCountDataInitialization;
DROP FUNCTION IF EXISTS Ledger_GetCurrentInitYear;
DROP FUNCTION IF EXISTS Ledger_IsFiscalYearEntriesFound;
DROP FUNCTION IF EXISTS Ledger_GetUnclosedInitDataYear;
DROP FUNCTION IF EXISTS Ledger_GetBalance;
DROP FUNCTION IF EXISTS Ledger_GetMinimumFiscalYear;
DROP FUNCTION IF EXISTS Ledger_GetMaximumFiscalYear;

DELIMITER //

-- A locked opening balance is part of the ledger; deleting it would leave its ledger row behind.
CREATE TRIGGER LedgerDataInitialization_BeforeDelete BEFORE DELETE ON CRV_GL_LedgerDataInitialization
FOR EACH ROW
BEGIN
  IF OLD.isLocked THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A locked opening balance cannot be deleted.';
  END IF;
END //

-- pAdd true adds the amounts to the row (creating it), false sets the row to them. One statement,
-- so two clients posting onto one row at once both count.
CREATE PROCEDURE Ledger_AddLedger(pWorkplaceId VARCHAR(25), pYear INT, pMonth INT, pAccountId VARCHAR(30),
                                  pObjectId VARCHAR(25), pSubjectId VARCHAR(25), pDebit DECIMAL(19,4),
                                  pCredit DECIMAL(19,4), pAdd BOOLEAN)
MODIFIES SQL DATA
BEGIN
  INSERT INTO CRV_GL_Ledger (szWorkplaceId, intYear, intMonth, szAccountId, szObjectWpId, szObjectId,
                             szSubjectWpId, szSubjectId, decDebit, decCredit)
  VALUES (pWorkplaceId, pYear, pMonth, pAccountId, pWorkplaceId, pObjectId, pWorkplaceId, pSubjectId, pDebit,
          pCredit)
  ON DUPLICATE KEY UPDATE decDebit = IF(pAdd, decDebit + pDebit, pDebit),
                          decCredit = IF(pAdd, decCredit + pCredit, pCredit);
END //

CREATE PROCEDURE Ledger_UpdateLedger(pWorkplaceId VARCHAR(25), pYear INT, pMonth INT, pAccountId VARCHAR(30),
                                     pObjectId VARCHAR(25), pSubjectId VARCHAR(25), pDebit DECIMAL(19,4),
                                     pCredit DECIMAL(19,4))
MODIFIES SQL DATA
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_GL_Ledger
                 WHERE szWorkplaceId = pWorkplaceId AND intYear = pYear AND intMonth = pMonth
                   AND szAccountId = pAccountId AND szObjectId = pObjectId AND szSubjectId = pSubjectId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The ledger row does not exist.';
  END IF;
  UPDATE CRV_GL_Ledger SET decDebit = pDebit, decCredit = pCredit
  WHERE szWorkplaceId = pWorkplaceId AND intYear = pYear AND intMonth = pMonth AND szAccountId = pAccountId
    AND szObjectId = pObjectId AND szSubjectId = pSubjectId;
END //

CREATE PROCEDURE Ledger_AddDataInitialization(pWorkplaceId VARCHAR(25), pYear INT, pMonth INT,
                                              pAccountId VARCHAR(30), pObjectId VARCHAR(25),
                                              pSubjectId VARCHAR(25), pDebit DECIMAL(19,4), pCredit DECIMAL(19,4),
                                              pIsLocked BOOLEAN)
MODIFIES SQL DATA
BEGIN
  INSERT INTO CRV_GL_LedgerDataInitialization (szWorkplaceId, intYear, intMonth, szAccountId, szObjectWpId,
                                               szObjectId, szSubjectWpId, szSubjectId, decDebit, decCredit,
                                               isLocked, isEdited)
  VALUES (pWorkplaceId, pYear, pMonth, pAccountId, pWorkplaceId, pObjectId, pWorkplaceId, pSubjectId, pDebit,
          pCredit, pIsLocked, 0);
  IF pIsLocked THEN
    CALL Ledger_AddLedger(pWorkplaceId, pYear, pMonth, pAccountId, pObjectId, pSubjectId, pDebit, pCredit, FALSE);
  END IF;
END //

-- A locked balance is already in the ledger: its ledger row changes with it, and it is marked edited.
-- The stored lock decides, not the value the client read earlier.
CREATE PROCEDURE Ledger_UpdateDataInitialization(pWorkplaceId VARCHAR(25), pYear INT, pMonth INT,
                                                 pAccountId VARCHAR(30), pObjectId VARCHAR(25),
                                                 pSubjectId VARCHAR(25), pDebit DECIMAL(19,4),
                                                 pCredit DECIMAL(19,4), pIsLocked BOOLEAN, pIsEdited BOOLEAN)
MODIFIES SQL DATA
BEGIN
  DECLARE vLocked TINYINT DEFAULT NULL;
  SELECT isLocked INTO vLocked FROM CRV_GL_LedgerDataInitialization
  WHERE szWorkplaceId = pWorkplaceId AND intYear = pYear AND intMonth = pMonth AND szAccountId = pAccountId
    AND szObjectId = pObjectId AND szSubjectId = pSubjectId
  FOR UPDATE;
  IF vLocked IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The opening balance does not exist.';
  END IF;
  UPDATE CRV_GL_LedgerDataInitialization
  SET decDebit = pDebit, decCredit = pCredit, isEdited = (isEdited OR pIsEdited OR vLocked)
  WHERE szWorkplaceId = pWorkplaceId AND intYear = pYear AND intMonth = pMonth AND szAccountId = pAccountId
    AND szObjectId = pObjectId AND szSubjectId = pSubjectId;
  IF vLocked THEN
    CALL Ledger_AddLedger(pWorkplaceId, pYear, pMonth, pAccountId, pObjectId, pSubjectId, pDebit, pCredit, FALSE);
  END IF;
END //

CREATE PROCEDURE Ledger_DeleteDataInitialization(pWorkplaceId VARCHAR(25), pYear INT, pMonth INT,
                                                 pAccountId VARCHAR(30), pObjectId VARCHAR(25),
                                                 pSubjectId VARCHAR(25))
MODIFIES SQL DATA
BEGIN
  DELETE FROM CRV_GL_LedgerDataInitialization
  WHERE szWorkplaceId = pWorkplaceId AND intYear = pYear AND intMonth = pMonth AND szAccountId = pAccountId
    AND szObjectId = pObjectId AND szSubjectId = pSubjectId;
END //

-- Only the unlocked ones: the locked balances are part of the ledger.
CREATE PROCEDURE Ledger_DeleteAllDataInitialization(pWorkplaceId VARCHAR(25))
MODIFIES SQL DATA
BEGIN
  DELETE FROM CRV_GL_LedgerDataInitialization WHERE szWorkplaceId = pWorkplaceId AND isLocked = 0;
END //

-- Locks one opening balance and sets its ledger row to the stored amounts; nothing when it is gone.
CREATE PROCEDURE Ledger_WriteLockedDataInitialization(pWorkplaceId VARCHAR(25), pYear INT, pMonth INT,
                                                      pAccountId VARCHAR(30), pObjectId VARCHAR(25),
                                                      pSubjectId VARCHAR(25))
MODIFIES SQL DATA
BEGIN
  DECLARE vDebit DECIMAL(19,4) DEFAULT NULL;
  DECLARE vCredit DECIMAL(19,4) DEFAULT NULL;
  SELECT decDebit, decCredit INTO vDebit, vCredit FROM CRV_GL_LedgerDataInitialization
  WHERE szWorkplaceId = pWorkplaceId AND intYear = pYear AND intMonth = pMonth AND szAccountId = pAccountId
    AND szObjectId = pObjectId AND szSubjectId = pSubjectId
  FOR UPDATE;
  IF vDebit IS NOT NULL THEN
    UPDATE CRV_GL_LedgerDataInitialization SET isLocked = 1
    WHERE szWorkplaceId = pWorkplaceId AND intYear = pYear AND intMonth = pMonth AND szAccountId = pAccountId
      AND szObjectId = pObjectId AND szSubjectId = pSubjectId;
    CALL Ledger_AddLedger(pWorkplaceId, pYear, pMonth, pAccountId, pObjectId, pSubjectId, vDebit, vCredit, FALSE);
  END IF;
END //

CREATE PROCEDURE Ledger_LockDataInitialization(pWorkplaceId VARCHAR(25), pYear INT, pMonth INT,
                                               pAccountId VARCHAR(30), pObjectId VARCHAR(25),
                                               pSubjectId VARCHAR(25))
MODIFIES SQL DATA
BEGIN
  IF NOT Ledger_IsDataInitializationExist(pWorkplaceId, pYear, pMonth, pAccountId, pObjectId, pSubjectId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The opening balance does not exist.';
  END IF;
  CALL Ledger_WriteLockedDataInitialization(pWorkplaceId, pYear, pMonth, pAccountId, pObjectId, pSubjectId);
END //

-- Row by row over the balances unlocked when it starts: a balance added meanwhile stays unlocked
-- instead of ending locked without its ledger row.
CREATE PROCEDURE Ledger_LockAllDataInitialization(pWorkplaceId VARCHAR(25))
MODIFIES SQL DATA
BEGIN
  FOR r IN (SELECT intYear, intMonth, szAccountId, szObjectId, szSubjectId FROM CRV_GL_LedgerDataInitialization
            WHERE szWorkplaceId = pWorkplaceId AND isLocked = 0)
  DO
    CALL Ledger_WriteLockedDataInitialization(pWorkplaceId, r.intYear, r.intMonth, r.szAccountId, r.szObjectId,
                                              r.szSubjectId);
  END FOR;
END //

-- The closing takes every balance still open into the ledger.
CREATE PROCEDURE Ledger_CloseAllUnclosedDataInitializationEntries(pWorkplaceId VARCHAR(25))
MODIFIES SQL DATA
BEGIN
  CALL Ledger_LockAllDataInitialization(pWorkplaceId);
END //

-- Held until the closing's transaction ends.
CREATE PROCEDURE Ledger_GuardClosing(pWorkplaceId VARCHAR(25))
MODIFIES SQL DATA
BEGIN
  INSERT INTO CRV_GL_ClosingGuard (szWorkplaceId, intVersion) VALUES (pWorkplaceId, 1)
  ON DUPLICATE KEY UPDATE intVersion = intVersion + 1;
END //

CREATE FUNCTION Ledger_IsDataInitializationExist(pWorkplaceId VARCHAR(25), pYear INT, pMonth INT,
                                                 pAccountId VARCHAR(30), pObjectId VARCHAR(25),
                                                 pSubjectId VARCHAR(25)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GL_LedgerDataInitialization
                 WHERE szWorkplaceId = pWorkplaceId AND intYear = pYear AND intMonth = pMonth
                   AND szAccountId = pAccountId AND szObjectId = pObjectId AND szSubjectId = pSubjectId);
END //

-- The workplace has opening balances and every one of them is locked.
CREATE FUNCTION Ledger_IsAllDataInitializationPermanent(pWorkplaceId VARCHAR(25)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GL_LedgerDataInitialization WHERE szWorkplaceId = pWorkplaceId)
     AND NOT EXISTS (SELECT 1 FROM CRV_GL_LedgerDataInitialization
                     WHERE szWorkplaceId = pWorkplaceId AND isLocked = 0);
END //

-- No opening balance of any workplace is still waiting to be locked into the ledger.
CREATE FUNCTION Ledger_IsAllDataInitializationSaved() RETURNS INT
READS SQL DATA
BEGIN
  RETURN NOT EXISTS (SELECT 1 FROM CRV_GL_LedgerDataInitialization WHERE isLocked = 0);
END //

CREATE FUNCTION Ledger_GetRecordCountDataInitialization() RETURNS INT
READS SQL DATA
BEGIN
  RETURN (SELECT COUNT(*) FROM CRV_GL_LedgerDataInitialization);
END //

-- The latest year of the workplace's opening balances; 0 without any.
CREATE FUNCTION Ledger_GetCurrentInitYear(pWorkplaceId VARCHAR(25)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT MAX(intYear) FROM CRV_GL_LedgerDataInitialization WHERE szWorkplaceId = pWorkplaceId), 0);
END //

CREATE FUNCTION Ledger_IsFiscalYearEntriesFound(pWorkplaceId VARCHAR(25), pYear INT) RETURNS INT
READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GL_Ledger WHERE szWorkplaceId = pWorkplaceId AND intYear = pYear);
END //

-- The earliest year with opening balances not yet locked; 0 when there are none.
CREATE FUNCTION Ledger_GetUnclosedInitDataYear(pWorkplaceId VARCHAR(25)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT MIN(intYear) FROM CRV_GL_LedgerDataInitialization
                   WHERE szWorkplaceId = pWorkplaceId AND isLocked = 0), 0);
END //

-- Debit - credit of the year's rows matching the patterns (workplace, object and subject; the
-- account as a prefix). pBeginning true: months 0..pMonth, pMonth 0 meaning the whole year;
-- false: month pMonth alone, 0 being the opening balance.
CREATE FUNCTION Ledger_GetBalance(pWorkplaceId VARCHAR(100), pObjectId VARCHAR(100), pSubjectId VARCHAR(100),
                                  pYear INT, pMonth INT, pAccountId VARCHAR(100), pBeginning BOOLEAN)
  RETURNS DECIMAL(19,4)
READS SQL DATA
BEGIN
  DECLARE vFirst INT DEFAULT IF(pBeginning, 0, pMonth);
  DECLARE vLast INT DEFAULT IF(pBeginning AND pMonth = 0, 12, pMonth);
  RETURN COALESCE((SELECT SUM(decDebit) - SUM(decCredit) FROM CRV_GL_Ledger
                   WHERE szWorkplaceId LIKE pWorkplaceId AND intYear = pYear AND szAccountId LIKE pAccountId
                     AND intMonth BETWEEN vFirst AND vLast AND szObjectId LIKE pObjectId
                     AND szSubjectId LIKE pSubjectId), 0);
END //

-- The years of the workplace's ledger rows (every workplace when empty); 0 without rows.
CREATE FUNCTION Ledger_GetMinimumFiscalYear(pWorkplaceId VARCHAR(25)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT MIN(intYear) FROM CRV_GL_Ledger
                   WHERE pWorkplaceId = '' OR szWorkplaceId = pWorkplaceId), 0);
END //

CREATE FUNCTION Ledger_GetMaximumFiscalYear(pWorkplaceId VARCHAR(25)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT MAX(intYear) FROM CRV_GL_Ledger
                   WHERE pWorkplaceId = '' OR szWorkplaceId = pWorkplaceId), 0);
END //

DELIMITER ;
