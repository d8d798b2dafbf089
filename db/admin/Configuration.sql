-- Settings: the catalogue (one row per owner and key, general or per workplace), the values of
-- general settings, the values of per-workplace settings, and the data types.
DROP VIEW IF EXISTS View_Configuration_Configuration;

CREATE TABLE IF NOT EXISTS CRV_SYS_ConfigurationDataType (
  szDataTypeId VARCHAR(25) NOT NULL PRIMARY KEY,
  szDataTypeName VARCHAR(100) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_SYS_Configuration (
  szObjectId VARCHAR(100) NOT NULL,
  szConfigId VARCHAR(200) NOT NULL,
  szDefaultValue TEXT NULL,
  szDataTypeId VARCHAR(25) NOT NULL,
  szNote TEXT NULL,
  isGeneral TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (szObjectId, szConfigId),
  CONSTRAINT FK_Configuration_DataType FOREIGN KEY (szDataTypeId)
    REFERENCES CRV_SYS_ConfigurationDataType (szDataTypeId) ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_SYS_ConfigurationGeneral (
  szObjectId VARCHAR(100) NOT NULL,
  szConfigId VARCHAR(200) NOT NULL,
  szValue TEXT NULL,
  PRIMARY KEY (szObjectId, szConfigId),
  CONSTRAINT FK_ConfigurationGeneral_Configuration FOREIGN KEY (szObjectId, szConfigId)
    REFERENCES CRV_SYS_Configuration (szObjectId, szConfigId) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_SYS_ConfigurationWorkplace (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szObjectId VARCHAR(100) NOT NULL,
  szConfigId VARCHAR(200) NOT NULL,
  szValue TEXT NULL,
  PRIMARY KEY (szWorkplaceId, szObjectId, szConfigId),
  KEY IX_ConfigurationWorkplace_Configuration (szObjectId, szConfigId),
  CONSTRAINT FK_ConfigurationWorkplace_Configuration FOREIGN KEY (szObjectId, szConfigId)
    REFERENCES CRV_SYS_Configuration (szObjectId, szConfigId) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Rows of a database of an earlier version that name a workplace which is gone get that workplace
-- back (its id as the name), so that the foreign key can be added and no row is lost.
CALL Schema_RunStep('Configuration-01 restore the workplaces of settings',
  'INSERT INTO CRV_GEN_Workplace (szWorkplaceId, szWpName)
     SELECT DISTINCT r.szWorkplaceId, r.szWorkplaceId FROM CRV_SYS_ConfigurationWorkplace r
     WHERE NOT EXISTS (SELECT 1 FROM CRV_GEN_Workplace w WHERE w.szWorkplaceId = r.szWorkplaceId)');
CALL Schema_RunStep('Configuration-02 a workplace setting belongs to a workplace',
  'ALTER TABLE CRV_SYS_ConfigurationWorkplace ADD CONSTRAINT FK_ConfigurationWorkplace_Workplace FOREIGN KEY (szWorkplaceId)
     REFERENCES CRV_GEN_Workplace (szWorkplaceId) ON DELETE RESTRICT ON UPDATE CASCADE');

CREATE VIEW View_Configuration_Configuration AS
  SELECT c.szObjectId, c.szConfigId, c.szDefaultValue, c.szDataTypeId,
         COALESCE(t.szDataTypeName, '') AS szDataTypeName, c.szNote
  FROM CRV_SYS_Configuration c
  LEFT JOIN CRV_SYS_ConfigurationDataType t ON t.szDataTypeId = c.szDataTypeId;

DROP FUNCTION IF EXISTS Configuration_GetConfigGeneral;
DROP FUNCTION IF EXISTS Configuration_GetConfigWorkplace;
DROP FUNCTION IF EXISTS Configuration_GetConfig;
DROP FUNCTION IF EXISTS Configuration_GetConfigDefaultValue;
DROP FUNCTION IF EXISTS Configuration_IsConfigurationGeneralExist;
DROP FUNCTION IF EXISTS Configuration_IsConfigurationWorkplaceExist;
DROP FUNCTION IF EXISTS Configuration_IsConfigurationWorkplaceExist_2;
DROP PROCEDURE IF EXISTS Configuration_AddConfigurationGeneral;
DROP PROCEDURE IF EXISTS Configuration_AddConfigurationWorkplace;
DROP PROCEDURE IF EXISTS Configuration_UpdateConfig;
DROP PROCEDURE IF EXISTS Configuration_UpdateConfigurationGeneral;
DROP PROCEDURE IF EXISTS Configuration_UpdateConfigurationWorkplace;
DROP PROCEDURE IF EXISTS Configuration_DeleteConfigurationGeneral;
DROP PROCEDURE IF EXISTS Configuration_DeleteAllConfigurationGeneral;
DROP PROCEDURE IF EXISTS Configuration_DeleteConfigurationWorkplace;

DELIMITER //

-- The stored value of a general setting; NULL when none.
CREATE FUNCTION Configuration_GetConfigGeneral(pObjectId VARCHAR(100), pConfigId VARCHAR(200))
RETURNS TEXT READS SQL DATA
BEGIN
  RETURN (SELECT szValue FROM CRV_SYS_ConfigurationGeneral
          WHERE szObjectId = pObjectId AND szConfigId = pConfigId);
END //

-- The stored value of a per-workplace setting for the workplace; NULL when none.
CREATE FUNCTION Configuration_GetConfigWorkplace(pObjectId VARCHAR(100), pWorkplaceId VARCHAR(25),
                                                 pConfigId VARCHAR(200))
RETURNS TEXT READS SQL DATA
BEGIN
  RETURN (SELECT szValue FROM CRV_SYS_ConfigurationWorkplace
          WHERE szWorkplaceId = pWorkplaceId AND szObjectId = pObjectId AND szConfigId = pConfigId);
END //

-- The value that applies to the workplace: the general one for a general setting, the
-- workplace's own otherwise; NULL when nothing is stored or the setting is unknown.
CREATE FUNCTION Configuration_GetConfig(pObjectId VARCHAR(100), pWorkplaceId VARCHAR(25), pConfigId VARCHAR(200))
RETURNS TEXT READS SQL DATA
BEGIN
  DECLARE vGeneral TINYINT DEFAULT NULL;
  SELECT isGeneral INTO vGeneral FROM CRV_SYS_Configuration
    WHERE szObjectId = pObjectId AND szConfigId = pConfigId;
  IF vGeneral IS NULL THEN
    RETURN NULL;
  ELSEIF vGeneral <> 0 THEN
    RETURN Configuration_GetConfigGeneral(pObjectId, pConfigId);
  END IF;
  RETURN Configuration_GetConfigWorkplace(pObjectId, pWorkplaceId, pConfigId);
END //

CREATE FUNCTION Configuration_GetConfigDefaultValue(pObjectId VARCHAR(100), pConfigId VARCHAR(200))
RETURNS TEXT READS SQL DATA
BEGIN
  RETURN (SELECT szDefaultValue FROM CRV_SYS_Configuration
          WHERE szObjectId = pObjectId AND szConfigId = pConfigId);
END //

-- 1 when the key is a general setting of the owner.
CREATE FUNCTION Configuration_IsConfigurationGeneralExist(pObjectId VARCHAR(100), pConfigId VARCHAR(200))
RETURNS INT READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_SYS_Configuration
                 WHERE szObjectId = pObjectId AND szConfigId = pConfigId AND isGeneral <> 0);
END //

-- 1 when the workplace already has a value of this per-workplace setting.
CREATE FUNCTION Configuration_IsConfigurationWorkplaceExist(pObjectId VARCHAR(100), pWorkplaceId VARCHAR(25),
                                                            pConfigId VARCHAR(200))
RETURNS INT READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_SYS_ConfigurationWorkplace w
                 JOIN CRV_SYS_Configuration c ON c.szObjectId = w.szObjectId AND c.szConfigId = w.szConfigId
                 WHERE w.szWorkplaceId = pWorkplaceId AND w.szObjectId = pObjectId AND w.szConfigId = pConfigId
                   AND c.isGeneral = 0);
END //

-- 1 when the key is a per-workplace setting of the owner.
CREATE FUNCTION Configuration_IsConfigurationWorkplaceExist_2(pObjectId VARCHAR(100), pConfigId VARCHAR(200))
RETURNS INT READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_SYS_Configuration
                 WHERE szObjectId = pObjectId AND szConfigId = pConfigId AND isGeneral = 0);
END //

-- A new general setting with its value; an existing key is refused by the primary key.
CREATE PROCEDURE Configuration_AddConfigurationGeneral(pObjectId VARCHAR(100), pConfigId VARCHAR(200),
  pDefaultValue TEXT, pDataTypeId VARCHAR(25), pNote TEXT, pValue TEXT)
BEGIN
  INSERT INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral)
    VALUES(pObjectId, pConfigId, pDefaultValue, pDataTypeId, pNote, 1);
  INSERT INTO CRV_SYS_ConfigurationGeneral(szObjectId, szConfigId, szValue) VALUES(pObjectId, pConfigId, pValue);
END //

-- A per-workplace setting and the workplace's value. The catalogue entry may exist already for
-- other workplaces: it is shared, so it stays as it is; a general setting of the same key is refused.
CREATE PROCEDURE Configuration_AddConfigurationWorkplace(pObjectId VARCHAR(100), pWorkplaceId VARCHAR(25),
  pConfigId VARCHAR(200), pDefaultValue TEXT, pDataTypeId VARCHAR(25), pNote TEXT, pValue TEXT)
BEGIN
  IF Configuration_IsConfigurationGeneralExist(pObjectId, pConfigId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The setting exists as a general setting.';
  END IF;
  INSERT INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral)
    VALUES(pObjectId, pConfigId, pDefaultValue, pDataTypeId, pNote, 0)
    ON DUPLICATE KEY UPDATE szObjectId = szObjectId;
  INSERT INTO CRV_SYS_ConfigurationWorkplace(szWorkplaceId, szObjectId, szConfigId, szValue)
    VALUES(pWorkplaceId, pObjectId, pConfigId, pValue);
END //

-- Stores the value where the setting lives; an unknown setting is an error, not a silent no-op.
CREATE PROCEDURE Configuration_UpdateConfig(pObjectId VARCHAR(100), pWorkplaceId VARCHAR(25),
  pConfigId VARCHAR(200), pValue TEXT)
BEGIN
  DECLARE vGeneral TINYINT DEFAULT NULL;
  SELECT isGeneral INTO vGeneral FROM CRV_SYS_Configuration
    WHERE szObjectId = pObjectId AND szConfigId = pConfigId;
  IF vGeneral IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The setting does not exist.';
  ELSEIF vGeneral <> 0 THEN
    INSERT INTO CRV_SYS_ConfigurationGeneral(szObjectId, szConfigId, szValue) VALUES(pObjectId, pConfigId, pValue)
      ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
  ELSE
    INSERT INTO CRV_SYS_ConfigurationWorkplace(szWorkplaceId, szObjectId, szConfigId, szValue)
      VALUES(pWorkplaceId, pObjectId, pConfigId, pValue)
      ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
  END IF;
END //

CREATE PROCEDURE Configuration_UpdateConfigurationGeneral(pObjectId VARCHAR(100), pConfigId VARCHAR(200),
  pDefaultValue TEXT, pDataTypeId VARCHAR(25), pNote TEXT, pValue TEXT)
BEGIN
  UPDATE CRV_SYS_Configuration SET szDefaultValue = pDefaultValue, szDataTypeId = pDataTypeId, szNote = pNote
    WHERE szObjectId = pObjectId AND szConfigId = pConfigId AND isGeneral <> 0;
  IF ROW_COUNT() = 0 AND NOT Configuration_IsConfigurationGeneralExist(pObjectId, pConfigId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The general setting does not exist.';
  END IF;
  INSERT INTO CRV_SYS_ConfigurationGeneral(szObjectId, szConfigId, szValue) VALUES(pObjectId, pConfigId, pValue)
    ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
END //

CREATE PROCEDURE Configuration_UpdateConfigurationWorkplace(pObjectId VARCHAR(100), pWorkplaceId VARCHAR(25),
  pConfigId VARCHAR(200), pDefaultValue TEXT, pDataTypeId VARCHAR(25), pNote TEXT, pValue TEXT)
BEGIN
  IF NOT Configuration_IsConfigurationWorkplaceExist_2(pObjectId, pConfigId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The per-workplace setting does not exist.';
  END IF;
  UPDATE CRV_SYS_Configuration SET szDefaultValue = pDefaultValue, szDataTypeId = pDataTypeId, szNote = pNote
    WHERE szObjectId = pObjectId AND szConfigId = pConfigId;
  INSERT INTO CRV_SYS_ConfigurationWorkplace(szWorkplaceId, szObjectId, szConfigId, szValue)
    VALUES(pWorkplaceId, pObjectId, pConfigId, pValue)
    ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
END //

-- The general setting with its value.
CREATE PROCEDURE Configuration_DeleteConfigurationGeneral(pObjectId VARCHAR(100), pConfigId VARCHAR(200))
BEGIN
  DELETE FROM CRV_SYS_Configuration WHERE szObjectId = pObjectId AND szConfigId = pConfigId AND isGeneral <> 0;
END //

CREATE PROCEDURE Configuration_DeleteAllConfigurationGeneral(pObjectId VARCHAR(100))
BEGIN
  DELETE FROM CRV_SYS_Configuration WHERE szObjectId = pObjectId AND isGeneral <> 0;
END //

-- Only the workplace's value goes: the setting falls back to its default there, and the other
-- workplaces keep theirs.
CREATE PROCEDURE Configuration_DeleteConfigurationWorkplace(pObjectId VARCHAR(100), pWorkplaceId VARCHAR(25),
  pConfigId VARCHAR(200))
BEGIN
  DELETE FROM CRV_SYS_ConfigurationWorkplace
    WHERE szWorkplaceId = pWorkplaceId AND szObjectId = pObjectId AND szConfigId = pConfigId;
END //

DELIMITER ;
