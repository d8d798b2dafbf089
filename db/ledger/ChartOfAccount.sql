-- The chart of accounts and the currency and cash-flow-type mapping of each account.
DROP VIEW IF EXISTS View_Coa_ChartOfAccount;
DROP VIEW IF EXISTS View_CoaCurrency_CoaCurrency;
DROP VIEW IF EXISTS View_CoaCashFlowType_CoaCashFlowType;

-- The roots 1, 2 and 3 (level 0) have no parent; every other account names its parent, which
-- cannot be deleted while it has children. intLevel is signed: the ancestor query reads level - 1.
CREATE TABLE IF NOT EXISTS CRV_GL_ChartOfAccount (
  szAccountId VARCHAR(30) NOT NULL PRIMARY KEY,
  szAccountName VARCHAR(100) NOT NULL DEFAULT '',
  intLevel SMALLINT NOT NULL DEFAULT 0,
  intChildDigit SMALLINT NOT NULL DEFAULT 0,
  szParentId VARCHAR(30) NULL,
  isActive TINYINT(1) NOT NULL DEFAULT 1,
  isParent TINYINT(1) NOT NULL DEFAULT 0,
  isDefault TINYINT(1) NOT NULL DEFAULT 0,
  szHierarchy TEXT NOT NULL,
  KEY ix_ChartOfAccount_Parent (szParentId),
  CONSTRAINT FK_ChartOfAccount_Parent FOREIGN KEY (szParentId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE RESTRICT ON UPDATE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A mapping is part of its account: it goes with the account and follows an id change.
CREATE TABLE IF NOT EXISTS CRV_GL_CoaCurrency (
  szAccountId VARCHAR(30) NOT NULL PRIMARY KEY,
  szCurrencyId VARCHAR(25) NOT NULL,
  CONSTRAINT FK_CoaCurrency_Account FOREIGN KEY (szAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_CoaCurrency_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_GL_CoaCashFlowType (
  szAccountId VARCHAR(30) NOT NULL PRIMARY KEY,
  szCashFlowTypeId VARCHAR(50) NOT NULL,
  CONSTRAINT FK_CoaCashFlowType_Account FOREIGN KEY (szAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_CoaCashFlowType_Type FOREIGN KEY (szCashFlowTypeId) REFERENCES CRV_GEN_CashFlowType (szCashFlowTypeId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_Coa_ChartOfAccount AS
SELECT a.szAccountId, a.szAccountName, a.intLevel, a.intChildDigit, COALESCE(a.szParentId, '') AS szParentId,
       a.isActive, a.isParent, a.isDefault, a.szHierarchy,
       COALESCE(m.szCurrencyId, '') AS szCurrencyId, COALESCE(c.szCurrencyName, '') AS szCurrencyName,
       COALESCE(c.szSymbol, '') AS szSymbol
FROM CRV_GL_ChartOfAccount a
LEFT JOIN CRV_GL_CoaCurrency m ON m.szAccountId = a.szAccountId
LEFT JOIN CRV_GEN_Currency c ON c.szCurrencyId = m.szCurrencyId;

CREATE VIEW View_CoaCurrency_CoaCurrency AS
SELECT m.szAccountId, a.szAccountName, m.szCurrencyId, c.szCurrencyName
FROM CRV_GL_CoaCurrency m
JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = m.szAccountId
JOIN CRV_GEN_Currency c ON c.szCurrencyId = m.szCurrencyId;

CREATE VIEW View_CoaCashFlowType_CoaCashFlowType AS
SELECT m.szAccountId, a.szAccountName, m.szCashFlowTypeId
FROM CRV_GL_CoaCashFlowType m
JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = m.szAccountId;

DROP PROCEDURE IF EXISTS Coa_AddAccount;
DROP PROCEDURE IF EXISTS Coa_DeleteAccount;
DROP PROCEDURE IF EXISTS Coa_UpdateParentAccount;
DROP PROCEDURE IF EXISTS Coa_UpdateNonParentAccount;
DROP PROCEDURE IF EXISTS CoaCurrency_AddEntry;
DROP PROCEDURE IF EXISTS CoaCurrency_UpdateEntry;
DROP PROCEDURE IF EXISTS CoaCurrency_DeleteEntry;
DROP PROCEDURE IF EXISTS CoaCurrency_DeleteAllEntry;
DROP PROCEDURE IF EXISTS CoaCashFlowType_AddEntry;
DROP PROCEDURE IF EXISTS CoaCashFlowType_UpdateEntry;
DROP PROCEDURE IF EXISTS CoaCashFlowType_DeleteEntry;
DROP PROCEDURE IF EXISTS CoaCashFlowType_DeleteAllEntry;
DROP FUNCTION IF EXISTS Coa_IsAccountExist;
DROP FUNCTION IF EXISTS Coa_IsIdUnderParent;
DROP FUNCTION IF EXISTS Coa_IsHasChild;
DROP FUNCTION IF EXISTS Coa_IsActive;
DROP FUNCTION IF EXISTS Coa_GetParentId;
DROP FUNCTION IF EXISTS Coa_GetCurrencyId;
DROP FUNCTION IF EXISTS Coa_GetMaximumLevel;
DROP FUNCTION IF EXISTS Coa_GetMinimumLevel;
DROP FUNCTION IF EXISTS CoaCurrency_IsEntryExist;
DROP FUNCTION IF EXISTS CoaCashFlowType_IsEntryExist;

DELIMITER //

-- An account's id begins with its parent's id and is longer: the class of an account is its first
-- digit, and the reports and the current-profit mirror select accounts by that prefix.
CREATE FUNCTION Coa_IsIdUnderParent(p_szAccountId VARCHAR(30), p_szParentId VARCHAR(30)) RETURNS INT
DETERMINISTIC
BEGIN
  RETURN CHAR_LENGTH(p_szAccountId) > CHAR_LENGTH(p_szParentId)
     AND LEFT(p_szAccountId, CHAR_LENGTH(p_szParentId)) = p_szParentId;
END //

-- The level is the parent's plus one, and the parent becomes a parent account. The primary key
-- refuses a second account of the same id (two clients adding at once).
CREATE PROCEDURE Coa_AddAccount(IN p_szAccountId VARCHAR(30), IN p_szAccountName VARCHAR(100),
                                IN p_szParentId VARCHAR(30), IN p_intChildDigit SMALLINT, IN p_isParent BOOLEAN,
                                IN p_isActive BOOLEAN, IN p_szHierarchy TEXT)
BEGIN
  DECLARE v_intLevel SMALLINT DEFAULT NULL;
  SELECT intLevel INTO v_intLevel FROM CRV_GL_ChartOfAccount WHERE szAccountId = p_szParentId FOR UPDATE;
  IF v_intLevel IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The parent account does not exist.';
  END IF;
  IF NOT Coa_IsIdUnderParent(p_szAccountId, p_szParentId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The account id does not begin with the id of its parent account.';
  END IF;
  INSERT INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, szParentId, isActive,
                                     isParent, isDefault, szHierarchy)
  VALUES (p_szAccountId, p_szAccountName, v_intLevel + 1, p_intChildDigit, p_szParentId, p_isActive, p_isParent,
          0, p_szHierarchy);
  UPDATE CRV_GL_ChartOfAccount SET isParent = 1 WHERE szAccountId = p_szParentId;
END //

-- A parent left without children becomes a detail account again. The mappings go with the
-- account; rows of the ledger that name it refuse the delete.
CREATE PROCEDURE Coa_DeleteAccount(IN p_szAccountId VARCHAR(30))
BEGIN
  DECLARE v_szParentId VARCHAR(30) DEFAULT NULL;
  SELECT szParentId INTO v_szParentId FROM CRV_GL_ChartOfAccount WHERE szAccountId = p_szAccountId;
  DELETE FROM CRV_GL_ChartOfAccount WHERE szAccountId = p_szAccountId;
  UPDATE CRV_GL_ChartOfAccount p SET p.isParent = 0
  WHERE p.szAccountId = v_szParentId
    AND NOT EXISTS (SELECT 1 FROM (SELECT szParentId FROM CRV_GL_ChartOfAccount) c WHERE c.szParentId = v_szParentId);
END //

CREATE PROCEDURE Coa_UpdateParentAccount(IN p_szAccountId VARCHAR(30), IN p_szAccountName VARCHAR(100))
BEGIN
  UPDATE CRV_GL_ChartOfAccount SET szAccountName = p_szAccountName WHERE szAccountId = p_szAccountId;
END //

-- A detail account may move under another parent and take a new id; its mappings follow the id
-- (and so do the ledger's rows, whose foreign keys cascade id changes).
CREATE PROCEDURE Coa_UpdateNonParentAccount(IN p_szOldAccountId VARCHAR(30), IN p_szAccountId VARCHAR(30),
                                            IN p_szAccountName VARCHAR(100), IN p_intChildDigit SMALLINT,
                                            IN p_isActive BOOLEAN, IN p_szParentId VARCHAR(30),
                                            IN p_szHierarchy TEXT)
BEGIN
  DECLARE v_intLevel SMALLINT DEFAULT NULL;
  DECLARE v_szOldParentId VARCHAR(30) DEFAULT NULL;
  SELECT intLevel INTO v_intLevel FROM CRV_GL_ChartOfAccount WHERE szAccountId = p_szParentId FOR UPDATE;
  IF v_intLevel IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The parent account does not exist.';
  END IF;
  IF NOT Coa_IsIdUnderParent(p_szAccountId, p_szParentId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The account id does not begin with the id of its parent account.';
  END IF;
  SELECT szParentId INTO v_szOldParentId FROM CRV_GL_ChartOfAccount WHERE szAccountId = p_szOldAccountId;
  UPDATE CRV_GL_ChartOfAccount
  SET szAccountId = p_szAccountId, szAccountName = p_szAccountName, intLevel = v_intLevel + 1,
      intChildDigit = p_intChildDigit, isActive = p_isActive, szParentId = p_szParentId, szHierarchy = p_szHierarchy
  WHERE szAccountId = p_szOldAccountId AND isParent = 0;
  UPDATE CRV_GL_ChartOfAccount SET isParent = 1 WHERE szAccountId = p_szParentId;
  UPDATE CRV_GL_ChartOfAccount p SET p.isParent = 0
  WHERE p.szAccountId = v_szOldParentId
    AND NOT EXISTS (SELECT 1 FROM (SELECT szParentId FROM CRV_GL_ChartOfAccount) c WHERE c.szParentId = v_szOldParentId);
END //

CREATE PROCEDURE CoaCurrency_AddEntry(IN p_szAccountId VARCHAR(30), IN p_szCurrencyId VARCHAR(25))
BEGIN
  INSERT INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES (p_szAccountId, p_szCurrencyId);
END //

CREATE PROCEDURE CoaCurrency_UpdateEntry(IN p_szAccountId VARCHAR(30), IN p_szCurrencyId VARCHAR(25))
BEGIN
  UPDATE CRV_GL_CoaCurrency SET szCurrencyId = p_szCurrencyId WHERE szAccountId = p_szAccountId;
END //

CREATE PROCEDURE CoaCurrency_DeleteEntry(IN p_szAccountId VARCHAR(30))
BEGIN
  DELETE FROM CRV_GL_CoaCurrency WHERE szAccountId = p_szAccountId;
END //

CREATE PROCEDURE CoaCurrency_DeleteAllEntry()
BEGIN
  DELETE FROM CRV_GL_CoaCurrency;
END //

CREATE PROCEDURE CoaCashFlowType_AddEntry(IN p_szAccountId VARCHAR(30), IN p_szCashFlowTypeId VARCHAR(50))
BEGIN
  INSERT INTO CRV_GL_CoaCashFlowType (szAccountId, szCashFlowTypeId) VALUES (p_szAccountId, p_szCashFlowTypeId);
END //

CREATE PROCEDURE CoaCashFlowType_UpdateEntry(IN p_szAccountId VARCHAR(30), IN p_szCashFlowTypeId VARCHAR(50))
BEGIN
  UPDATE CRV_GL_CoaCashFlowType SET szCashFlowTypeId = p_szCashFlowTypeId WHERE szAccountId = p_szAccountId;
END //

CREATE PROCEDURE CoaCashFlowType_DeleteEntry(IN p_szAccountId VARCHAR(30))
BEGIN
  DELETE FROM CRV_GL_CoaCashFlowType WHERE szAccountId = p_szAccountId;
END //

CREATE PROCEDURE CoaCashFlowType_DeleteAllEntry()
BEGIN
  DELETE FROM CRV_GL_CoaCashFlowType;
END //

CREATE FUNCTION Coa_IsAccountExist(p_szAccountId VARCHAR(30)) RETURNS TINYINT READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GL_ChartOfAccount WHERE szAccountId = p_szAccountId);
END //

CREATE FUNCTION Coa_IsHasChild(p_szAccountId VARCHAR(30)) RETURNS TINYINT READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GL_ChartOfAccount WHERE szParentId = p_szAccountId);
END //

CREATE FUNCTION Coa_IsActive(p_szAccountId VARCHAR(30)) RETURNS TINYINT READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GL_ChartOfAccount WHERE szAccountId = p_szAccountId AND isActive <> 0);
END //

CREATE FUNCTION Coa_GetParentId(p_szAccountId VARCHAR(30)) RETURNS VARCHAR(30) READS SQL DATA
BEGIN
  RETURN (SELECT szParentId FROM CRV_GL_ChartOfAccount WHERE szAccountId = p_szAccountId);
END //

-- '' for an account without a currency: the cash and bank documents compare it with theirs.
CREATE FUNCTION Coa_GetCurrencyId(p_szAccountId VARCHAR(30)) RETURNS VARCHAR(25) READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szCurrencyId FROM CRV_GL_CoaCurrency WHERE szAccountId = p_szAccountId), '');
END //

-- The level range of the listed accounts (level above 0) whose id matches the pattern; 0 for none.
CREATE FUNCTION Coa_GetMaximumLevel(p_szPattern VARCHAR(40)) RETURNS SMALLINT READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT MAX(intLevel) FROM CRV_GL_ChartOfAccount
                   WHERE szAccountId LIKE p_szPattern AND intLevel > 0), 0);
END //

CREATE FUNCTION Coa_GetMinimumLevel(p_szPattern VARCHAR(40)) RETURNS SMALLINT READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT MIN(intLevel) FROM CRV_GL_ChartOfAccount
                   WHERE szAccountId LIKE p_szPattern AND intLevel > 0), 0);
END //

CREATE FUNCTION CoaCurrency_IsEntryExist(p_szAccountId VARCHAR(30)) RETURNS TINYINT READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GL_CoaCurrency WHERE szAccountId = p_szAccountId);
END //

CREATE FUNCTION CoaCashFlowType_IsEntryExist(p_szAccountId VARCHAR(30)) RETURNS TINYINT READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GL_CoaCashFlowType WHERE szAccountId = p_szAccountId);
END //

DELIMITER ;
