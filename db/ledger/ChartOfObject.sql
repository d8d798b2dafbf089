-- The chart of objects: an id tree per workplace. Each workplace holds the root 1 (level 0), under
-- which its objects are built; the database keeps the level and the parent flag.
DROP VIEW IF EXISTS View_Coo_ChartOfObject;

CREATE TABLE IF NOT EXISTS CRV_GL_ChartOfObject (
  szObjectWpId VARCHAR(25) NOT NULL,
  szObjectId VARCHAR(25) NOT NULL,
  szObjectName VARCHAR(100) NOT NULL DEFAULT '',
  szParentWpId VARCHAR(25) NULL,
  szParentId VARCHAR(25) NULL,
  intLevel SMALLINT NOT NULL DEFAULT 0,
  intChildDigit SMALLINT NOT NULL DEFAULT 0,
  isParent TINYINT(1) NOT NULL DEFAULT 0,
  isActive TINYINT(1) NOT NULL DEFAULT 1,
  isDefault TINYINT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (szObjectWpId, szObjectId),
  KEY ix_ChartOfObject_Parent (szParentWpId, szParentId),
  CONSTRAINT FK_ChartOfObject_Workplace FOREIGN KEY (szObjectWpId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_ChartOfObject_Parent FOREIGN KEY (szParentWpId, szParentId)
    REFERENCES CRV_GL_ChartOfObject (szObjectWpId, szObjectId) ON DELETE RESTRICT ON UPDATE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CALL Schema_RunStep('ChartOfObject-01 every workplace has the root object 1',
  'INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, intLevel, intChildDigit,
                                            isParent, isActive, isDefault)
   SELECT szWorkplaceId, ''1'', ''Objects'', 0, 1, 0, 1, 1 FROM CRV_GEN_Workplace');

CREATE VIEW View_Coo_ChartOfObject AS
SELECT o.szObjectWpId, COALESCE(w.szWpName, '') AS szWpName, o.szObjectId, o.szObjectName,
       COALESCE(o.szParentWpId, '') AS szParentWpId, COALESCE(o.szParentId, '') AS szParentId, o.intLevel,
       o.intChildDigit, o.isParent, o.isActive, o.isDefault
FROM CRV_GL_ChartOfObject o
LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = o.szObjectWpId;

DROP PROCEDURE IF EXISTS Coo_AddObject;
DROP PROCEDURE IF EXISTS Coo_DeleteObject;
DROP PROCEDURE IF EXISTS Coo_UpdateParentObject;
DROP PROCEDURE IF EXISTS Coo_UpdateNonParentObject;
DROP FUNCTION IF EXISTS Coo_IsHasChild;
DROP FUNCTION IF EXISTS Coo_IsObjectExist;
DROP FUNCTION IF EXISTS Coo_IsActive;
DROP TRIGGER IF EXISTS Workplace_AfterInsert_RootObject;
DROP TRIGGER IF EXISTS Workplace_BeforeDelete_RootObject;

DELIMITER //

-- A new workplace can only build objects under its own root.
CREATE TRIGGER Workplace_AfterInsert_RootObject AFTER INSERT ON CRV_GEN_Workplace FOR EACH ROW
BEGIN
  INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, intLevel, intChildDigit,
                                           isParent, isActive, isDefault)
  VALUES (NEW.szWorkplaceId, '1', 'Objects', 0, 1, 0, 1, 1);
END //

-- The root goes with its workplace; objects below it keep the workplace (the parent key refuses).
CREATE TRIGGER Workplace_BeforeDelete_RootObject BEFORE DELETE ON CRV_GEN_Workplace FOR EACH ROW
BEGIN
  DELETE FROM CRV_GL_ChartOfObject WHERE szObjectWpId = OLD.szWorkplaceId AND intLevel = 0;
END //

-- The level is the parent's plus one, and the parent becomes a parent object.
CREATE PROCEDURE Coo_AddObject(IN p_szObjectWpId VARCHAR(25), IN p_szObjectId VARCHAR(25),
                               IN p_szObjectName VARCHAR(100), IN p_szParentWpId VARCHAR(25),
                               IN p_szParentId VARCHAR(25), IN p_intChildDigit SMALLINT, IN p_isParent BOOLEAN,
                               IN p_isActive BOOLEAN)
BEGIN
  DECLARE v_intLevel SMALLINT DEFAULT NULL;
  SELECT intLevel INTO v_intLevel FROM CRV_GL_ChartOfObject
  WHERE szObjectWpId = p_szParentWpId AND szObjectId = p_szParentId FOR UPDATE;
  IF v_intLevel IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The parent object does not exist.';
  END IF;
  INSERT INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, szParentId, intLevel,
                                    intChildDigit, isParent, isActive, isDefault)
  VALUES (p_szObjectWpId, p_szObjectId, p_szObjectName, p_szParentWpId, p_szParentId, v_intLevel + 1,
          p_intChildDigit, p_isParent, p_isActive, 0);
  UPDATE CRV_GL_ChartOfObject SET isParent = 1 WHERE szObjectWpId = p_szParentWpId AND szObjectId = p_szParentId;
END //

-- A parent left without children becomes a detail object again.
CREATE PROCEDURE Coo_DeleteObject(IN p_szObjectWpId VARCHAR(25), IN p_szObjectId VARCHAR(25))
BEGIN
  DECLARE v_szParentWpId VARCHAR(25) DEFAULT NULL;
  DECLARE v_szParentId VARCHAR(25) DEFAULT NULL;
  SELECT szParentWpId, szParentId INTO v_szParentWpId, v_szParentId FROM CRV_GL_ChartOfObject
  WHERE szObjectWpId = p_szObjectWpId AND szObjectId = p_szObjectId;
  DELETE FROM CRV_GL_ChartOfObject WHERE szObjectWpId = p_szObjectWpId AND szObjectId = p_szObjectId;
  UPDATE CRV_GL_ChartOfObject p SET p.isParent = 0
  WHERE p.szObjectWpId = v_szParentWpId AND p.szObjectId = v_szParentId
    AND NOT EXISTS (SELECT 1 FROM (SELECT szParentWpId, szParentId FROM CRV_GL_ChartOfObject) c
                    WHERE c.szParentWpId = v_szParentWpId AND c.szParentId = v_szParentId);
END //

CREATE PROCEDURE Coo_UpdateParentObject(IN p_szObjectWpId VARCHAR(25), IN p_szObjectId VARCHAR(25),
                                        IN p_szObjectName VARCHAR(100))
BEGIN
  UPDATE CRV_GL_ChartOfObject SET szObjectName = p_szObjectName
  WHERE szObjectWpId = p_szObjectWpId AND szObjectId = p_szObjectId;
END //

-- A detail object may move under another parent of the workplace and take a new id.
CREATE PROCEDURE Coo_UpdateNonParentObject(IN p_szOldObjectWpId VARCHAR(25), IN p_szOldObjectId VARCHAR(25),
                                           IN p_szObjectWpId VARCHAR(25), IN p_szObjectId VARCHAR(25),
                                           IN p_szObjectName VARCHAR(100), IN p_intChildDigit SMALLINT,
                                           IN p_isActive BOOLEAN, IN p_szParentId VARCHAR(25))
BEGIN
  DECLARE v_intLevel SMALLINT DEFAULT NULL;
  DECLARE v_szOldParentWpId VARCHAR(25) DEFAULT NULL;
  DECLARE v_szOldParentId VARCHAR(25) DEFAULT NULL;
  SELECT intLevel INTO v_intLevel FROM CRV_GL_ChartOfObject
  WHERE szObjectWpId = p_szObjectWpId AND szObjectId = p_szParentId FOR UPDATE;
  IF v_intLevel IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The parent object does not exist.';
  END IF;
  SELECT szParentWpId, szParentId INTO v_szOldParentWpId, v_szOldParentId FROM CRV_GL_ChartOfObject
  WHERE szObjectWpId = p_szOldObjectWpId AND szObjectId = p_szOldObjectId;
  UPDATE CRV_GL_ChartOfObject
  SET szObjectWpId = p_szObjectWpId, szObjectId = p_szObjectId, szObjectName = p_szObjectName,
      szParentWpId = p_szObjectWpId, szParentId = p_szParentId, intLevel = v_intLevel + 1,
      intChildDigit = p_intChildDigit, isActive = p_isActive
  WHERE szObjectWpId = p_szOldObjectWpId AND szObjectId = p_szOldObjectId AND isParent = 0;
  UPDATE CRV_GL_ChartOfObject SET isParent = 1 WHERE szObjectWpId = p_szObjectWpId AND szObjectId = p_szParentId;
  UPDATE CRV_GL_ChartOfObject p SET p.isParent = 0
  WHERE p.szObjectWpId = v_szOldParentWpId AND p.szObjectId = v_szOldParentId
    AND NOT EXISTS (SELECT 1 FROM (SELECT szParentWpId, szParentId FROM CRV_GL_ChartOfObject) c
                    WHERE c.szParentWpId = v_szOldParentWpId AND c.szParentId = v_szOldParentId);
END //

CREATE FUNCTION Coo_IsHasChild(p_szObjectWpId VARCHAR(25), p_szObjectId VARCHAR(25)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GL_ChartOfObject WHERE szParentWpId = p_szObjectWpId AND szParentId = p_szObjectId);
END //

CREATE FUNCTION Coo_IsObjectExist(p_szObjectWpId VARCHAR(25), p_szObjectId VARCHAR(25)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GL_ChartOfObject WHERE szObjectWpId = p_szObjectWpId AND szObjectId = p_szObjectId);
END //

CREATE FUNCTION Coo_IsActive(p_szObjectWpId VARCHAR(25), p_szObjectId VARCHAR(25)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GL_ChartOfObject
                 WHERE szObjectWpId = p_szObjectWpId AND szObjectId = p_szObjectId AND isActive = 1);
END //

DELIMITER ;
