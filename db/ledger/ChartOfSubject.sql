-- The chart of subjects: an id tree per workplace whose subjects are each linked to an employee.
-- Each workplace holds the root 1 (level 0, no employee); the database keeps the level and the
-- parent flag.
DROP VIEW IF EXISTS View_Cos_ChartOfSubject;

CREATE TABLE IF NOT EXISTS CRV_GL_ChartOfSubject (
  szSubjectWpId VARCHAR(25) NOT NULL,
  szSubjectId VARCHAR(25) NOT NULL,
  szSubjectName VARCHAR(100) NOT NULL DEFAULT '',
  szParentWpId VARCHAR(25) NULL,
  szParentId VARCHAR(25) NULL,
  intLevel SMALLINT NOT NULL DEFAULT 0,
  intChildDigit SMALLINT NOT NULL DEFAULT 0,
  szEmployeeId VARCHAR(25) NULL,
  isParent TINYINT(1) NOT NULL DEFAULT 0,
  isActive TINYINT(1) NOT NULL DEFAULT 1,
  isDefault TINYINT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (szSubjectWpId, szSubjectId),
  KEY ix_ChartOfSubject_Parent (szParentWpId, szParentId),
  KEY ix_ChartOfSubject_Employee (szEmployeeId),
  CONSTRAINT FK_ChartOfSubject_Workplace FOREIGN KEY (szSubjectWpId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_ChartOfSubject_Parent FOREIGN KEY (szParentWpId, szParentId)
    REFERENCES CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId) ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_ChartOfSubject_Employee FOREIGN KEY (szEmployeeId) REFERENCES CRV_EMPL_Employee (szEmployeeId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CALL Schema_RunStep('ChartOfSubject-01 every workplace has the root subject 1',
  'INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, intLevel, intChildDigit,
                                             isParent, isActive, isDefault)
   SELECT szWorkplaceId, ''1'', ''Subjects'', 0, 1, 0, 1, 1 FROM CRV_GEN_Workplace');

CREATE VIEW View_Cos_ChartOfSubject AS
SELECT s.szSubjectWpId, COALESCE(w.szWpName, '') AS szWpName, s.szSubjectId, s.szSubjectName,
       COALESCE(s.szParentWpId, '') AS szParentWpId, COALESCE(s.szParentId, '') AS szParentId, s.intLevel,
       s.intChildDigit, s.isParent, s.isActive, s.isDefault, COALESCE(s.szEmployeeId, '') AS szEmployeeId,
       COALESCE(e.szEmployeeName, '') AS szEmployeeName
FROM CRV_GL_ChartOfSubject s
LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = s.szSubjectWpId
LEFT JOIN CRV_EMPL_Employee e ON e.szEmployeeId = s.szEmployeeId;

DROP PROCEDURE IF EXISTS Cos_AddSubject;
DROP PROCEDURE IF EXISTS Cos_DeleteSubject;
DROP PROCEDURE IF EXISTS Cos_UpdateParentSubject;
DROP PROCEDURE IF EXISTS Cos_UpdateNonParentSubject;
DROP FUNCTION IF EXISTS Cos_IsHasChild;
DROP FUNCTION IF EXISTS Cos_IsSubjectExist;
DROP FUNCTION IF EXISTS Cos_IsSubjectAlreadyUsed;
DROP TRIGGER IF EXISTS Workplace_AfterInsert_RootSubject;
DROP TRIGGER IF EXISTS Workplace_BeforeDelete_RootSubject;

DELIMITER //

CREATE TRIGGER Workplace_AfterInsert_RootSubject AFTER INSERT ON CRV_GEN_Workplace FOR EACH ROW
BEGIN
  INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, intLevel, intChildDigit,
                                            isParent, isActive, isDefault)
  VALUES (NEW.szWorkplaceId, '1', 'Subjects', 0, 1, 0, 1, 1);
END //

CREATE TRIGGER Workplace_BeforeDelete_RootSubject BEFORE DELETE ON CRV_GEN_Workplace FOR EACH ROW
BEGIN
  DELETE FROM CRV_GL_ChartOfSubject WHERE szSubjectWpId = OLD.szWorkplaceId AND intLevel = 0;
END //

-- The parent is in the subject's own workplace; an unknown employee is refused by its key.
CREATE PROCEDURE Cos_AddSubject(IN p_szSubjectWpId VARCHAR(25), IN p_szSubjectId VARCHAR(25),
                                IN p_szSubjectName VARCHAR(100), IN p_szParentId VARCHAR(25),
                                IN p_intChildDigit SMALLINT, IN p_szEmployeeId VARCHAR(25), IN p_isParent BOOLEAN,
                                IN p_isActive BOOLEAN)
BEGIN
  DECLARE v_intLevel SMALLINT DEFAULT NULL;
  SELECT intLevel INTO v_intLevel FROM CRV_GL_ChartOfSubject
  WHERE szSubjectWpId = p_szSubjectWpId AND szSubjectId = p_szParentId FOR UPDATE;
  IF v_intLevel IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The parent subject does not exist.';
  END IF;
  INSERT INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, szParentId, intLevel,
                                     intChildDigit, szEmployeeId, isParent, isActive, isDefault)
  VALUES (p_szSubjectWpId, p_szSubjectId, p_szSubjectName, p_szSubjectWpId, p_szParentId, v_intLevel + 1,
          p_intChildDigit, NULLIF(p_szEmployeeId, ''), p_isParent, p_isActive, 0);
  UPDATE CRV_GL_ChartOfSubject SET isParent = 1 WHERE szSubjectWpId = p_szSubjectWpId AND szSubjectId = p_szParentId;
END //

CREATE PROCEDURE Cos_DeleteSubject(IN p_szSubjectWpId VARCHAR(25), IN p_szSubjectId VARCHAR(25))
BEGIN
  DECLARE v_szParentWpId VARCHAR(25) DEFAULT NULL;
  DECLARE v_szParentId VARCHAR(25) DEFAULT NULL;
  SELECT szParentWpId, szParentId INTO v_szParentWpId, v_szParentId FROM CRV_GL_ChartOfSubject
  WHERE szSubjectWpId = p_szSubjectWpId AND szSubjectId = p_szSubjectId;
  DELETE FROM CRV_GL_ChartOfSubject WHERE szSubjectWpId = p_szSubjectWpId AND szSubjectId = p_szSubjectId;
  UPDATE CRV_GL_ChartOfSubject p SET p.isParent = 0
  WHERE p.szSubjectWpId = v_szParentWpId AND p.szSubjectId = v_szParentId
    AND NOT EXISTS (SELECT 1 FROM (SELECT szParentWpId, szParentId FROM CRV_GL_ChartOfSubject) c
                    WHERE c.szParentWpId = v_szParentWpId AND c.szParentId = v_szParentId);
END //

CREATE PROCEDURE Cos_UpdateParentSubject(IN p_szSubjectWpId VARCHAR(25), IN p_szSubjectId VARCHAR(25),
                                         IN p_szSubjectName VARCHAR(100), IN p_szEmployeeId VARCHAR(25))
BEGIN
  UPDATE CRV_GL_ChartOfSubject SET szSubjectName = p_szSubjectName, szEmployeeId = NULLIF(p_szEmployeeId, '')
  WHERE szSubjectWpId = p_szSubjectWpId AND szSubjectId = p_szSubjectId;
END //

CREATE PROCEDURE Cos_UpdateNonParentSubject(IN p_szOldSubjectWpId VARCHAR(25), IN p_szOldSubjectId VARCHAR(25),
                                            IN p_szSubjectWpId VARCHAR(25), IN p_szSubjectId VARCHAR(25),
                                            IN p_szSubjectName VARCHAR(100), IN p_intChildDigit SMALLINT,
                                            IN p_isActive BOOLEAN, IN p_szParentId VARCHAR(25),
                                            IN p_szEmployeeId VARCHAR(25))
BEGIN
  DECLARE v_intLevel SMALLINT DEFAULT NULL;
  DECLARE v_szOldParentWpId VARCHAR(25) DEFAULT NULL;
  DECLARE v_szOldParentId VARCHAR(25) DEFAULT NULL;
  SELECT intLevel INTO v_intLevel FROM CRV_GL_ChartOfSubject
  WHERE szSubjectWpId = p_szSubjectWpId AND szSubjectId = p_szParentId FOR UPDATE;
  IF v_intLevel IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The parent subject does not exist.';
  END IF;
  SELECT szParentWpId, szParentId INTO v_szOldParentWpId, v_szOldParentId FROM CRV_GL_ChartOfSubject
  WHERE szSubjectWpId = p_szOldSubjectWpId AND szSubjectId = p_szOldSubjectId;
  UPDATE CRV_GL_ChartOfSubject
  SET szSubjectWpId = p_szSubjectWpId, szSubjectId = p_szSubjectId, szSubjectName = p_szSubjectName,
      szParentWpId = p_szSubjectWpId, szParentId = p_szParentId, intLevel = v_intLevel + 1,
      intChildDigit = p_intChildDigit, isActive = p_isActive, szEmployeeId = NULLIF(p_szEmployeeId, '')
  WHERE szSubjectWpId = p_szOldSubjectWpId AND szSubjectId = p_szOldSubjectId AND isParent = 0;
  UPDATE CRV_GL_ChartOfSubject SET isParent = 1 WHERE szSubjectWpId = p_szSubjectWpId AND szSubjectId = p_szParentId;
  UPDATE CRV_GL_ChartOfSubject p SET p.isParent = 0
  WHERE p.szSubjectWpId = v_szOldParentWpId AND p.szSubjectId = v_szOldParentId
    AND NOT EXISTS (SELECT 1 FROM (SELECT szParentWpId, szParentId FROM CRV_GL_ChartOfSubject) c
                    WHERE c.szParentWpId = v_szOldParentWpId AND c.szParentId = v_szOldParentId);
END //

CREATE FUNCTION Cos_IsHasChild(p_szSubjectWpId VARCHAR(25), p_szSubjectId VARCHAR(25)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GL_ChartOfSubject
                 WHERE szParentWpId = p_szSubjectWpId AND szParentId = p_szSubjectId);
END //

CREATE FUNCTION Cos_IsSubjectExist(p_szSubjectWpId VARCHAR(25), p_szSubjectId VARCHAR(25)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GL_ChartOfSubject
                 WHERE szSubjectWpId = p_szSubjectWpId AND szSubjectId = p_szSubjectId);
END //

-- Journal lines, ledger rows and opening balances name subjects (and their foreign keys refuse
-- deleting a used subject). Their tables are created later in the load; the function reads them
-- only when it runs.
CREATE FUNCTION Cos_IsSubjectAlreadyUsed(p_szSubjectWpId VARCHAR(25), p_szSubjectId VARCHAR(25)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GL_JournalItem
                  WHERE szSubjectWpId = p_szSubjectWpId AND szSubjectId = p_szSubjectId)
      OR EXISTS (SELECT 1 FROM CRV_GL_Ledger WHERE szSubjectWpId = p_szSubjectWpId AND szSubjectId = p_szSubjectId)
      OR EXISTS (SELECT 1 FROM CRV_GL_LedgerDataInitialization
                 WHERE szSubjectWpId = p_szSubjectWpId AND szSubjectId = p_szSubjectId);
END //

DELIMITER ;
