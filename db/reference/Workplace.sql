-- Workplaces: the branches of the company and their types.

DROP VIEW IF EXISTS View_Workplace_Workplace;

CREATE TABLE IF NOT EXISTS CRV_GEN_WorkplaceType (
  szWpTypeId VARCHAR(25) NOT NULL,
  szWpTypeName VARCHAR(100) NOT NULL,
  PRIMARY KEY (szWpTypeId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT IGNORE INTO CRV_GEN_WorkplaceType (szWpTypeId, szWpTypeName) VALUES
  ('HO', 'Head office'),
  ('BR', 'Branch'),
  ('WH', 'Warehouse');

CREATE TABLE IF NOT EXISTS CRV_GEN_Workplace (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szWpName VARCHAR(100) NOT NULL,
  szWpTypeId VARCHAR(25) NULL,
  szAddress VARCHAR(255) NOT NULL DEFAULT '',
  szCity VARCHAR(100) NOT NULL DEFAULT '',
  szState VARCHAR(100) NOT NULL DEFAULT '',
  szPostalCode VARCHAR(10) NOT NULL DEFAULT '',
  szCountry VARCHAR(100) NOT NULL DEFAULT '',
  szPhoneNumber_1 VARCHAR(25) NOT NULL DEFAULT '',
  szPhoneNumber_2 VARCHAR(25) NOT NULL DEFAULT '',
  szFaxNumber VARCHAR(25) NOT NULL DEFAULT '',
  szEmail VARCHAR(100) NOT NULL DEFAULT '',
  szWebsite TEXT NULL,
  PRIMARY KEY (szWorkplaceId),
  KEY IX_Workplace_Name (szWpName),
  CONSTRAINT FK_Workplace_WorkplaceType FOREIGN KEY (szWpTypeId) REFERENCES CRV_GEN_WorkplaceType (szWpTypeId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The demo head office of earlier versions had phone numbers the workplace dialog refuses, so it
-- could not be saved; numbers a user has changed since stay as they are.
CALL Schema_RunStep('Workplace-01 the demo head office''s numbers are digits only',
  'UPDATE CRV_GEN_Workplace
      SET szPhoneNumber_1 = IF(szPhoneNumber_1 = ''+62 21 555 0100'', ''02155500100'', szPhoneNumber_1),
          szFaxNumber = IF(szFaxNumber = ''+62 21 555 0101'', ''02155500101'', szFaxNumber)
    WHERE szWorkplaceId = ''HO''');

CREATE VIEW View_Workplace_Workplace AS
  SELECT w.szWorkplaceId, w.szWpName, w.szWpTypeId, t.szWpTypeName, w.szAddress, w.szCity, w.szState,
         w.szPostalCode, w.szCountry, w.szPhoneNumber_1, w.szPhoneNumber_2, w.szFaxNumber, w.szEmail, w.szWebsite
  FROM CRV_GEN_Workplace w
  LEFT JOIN CRV_GEN_WorkplaceType t ON t.szWpTypeId = w.szWpTypeId;

DROP PROCEDURE IF EXISTS Workplace_AddWorkplace;
DROP PROCEDURE IF EXISTS Workplace_UpdateWorkplace;
DROP PROCEDURE IF EXISTS Workplace_DeleteWorkplace;
DROP FUNCTION IF EXISTS Workplace_IsWorkplaceExist;
DROP FUNCTION IF EXISTS Workplace_GetWorkplaceName;
DROP FUNCTION IF EXISTS Workplace_GetCity;

DELIMITER //

-- The country comes before the postal code in both writing procedures.
CREATE PROCEDURE Workplace_AddWorkplace(
  IN p_szWorkplaceId VARCHAR(25), IN p_szWpName VARCHAR(100), IN p_szWpTypeId VARCHAR(25),
  IN p_szAddress VARCHAR(255), IN p_szCity VARCHAR(100), IN p_szState VARCHAR(100), IN p_szCountry VARCHAR(100),
  IN p_szPostalCode VARCHAR(10), IN p_szPhoneNumber_1 VARCHAR(25), IN p_szPhoneNumber_2 VARCHAR(25),
  IN p_szFaxNumber VARCHAR(25), IN p_szEmail VARCHAR(100), IN p_szWebsite TEXT)
BEGIN
  IF TRIM(COALESCE(p_szWorkplaceId, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The workplace id must be filled.';
  END IF;
  IF EXISTS (SELECT 1 FROM CRV_GEN_Workplace WHERE szWorkplaceId = p_szWorkplaceId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The workplace already exists.';
  END IF;
  INSERT INTO CRV_GEN_Workplace (szWorkplaceId, szWpName, szWpTypeId, szAddress, szCity, szState, szCountry,
                                 szPostalCode, szPhoneNumber_1, szPhoneNumber_2, szFaxNumber, szEmail, szWebsite)
  VALUES (p_szWorkplaceId, p_szWpName, NULLIF(p_szWpTypeId, ''), COALESCE(p_szAddress, ''), COALESCE(p_szCity, ''),
          COALESCE(p_szState, ''), COALESCE(p_szCountry, ''), COALESCE(p_szPostalCode, ''),
          COALESCE(p_szPhoneNumber_1, ''), COALESCE(p_szPhoneNumber_2, ''), COALESCE(p_szFaxNumber, ''),
          COALESCE(p_szEmail, ''), p_szWebsite);
END //

CREATE PROCEDURE Workplace_UpdateWorkplace(
  IN p_szWorkplaceId VARCHAR(25), IN p_szWpName VARCHAR(100), IN p_szWpTypeId VARCHAR(25),
  IN p_szAddress VARCHAR(255), IN p_szCity VARCHAR(100), IN p_szState VARCHAR(100), IN p_szCountry VARCHAR(100),
  IN p_szPostalCode VARCHAR(10), IN p_szPhoneNumber_1 VARCHAR(25), IN p_szPhoneNumber_2 VARCHAR(25),
  IN p_szFaxNumber VARCHAR(25), IN p_szEmail VARCHAR(100), IN p_szWebsite TEXT)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_GEN_Workplace WHERE szWorkplaceId = p_szWorkplaceId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The workplace does not exist.';
  END IF;
  UPDATE CRV_GEN_Workplace
     SET szWpName = p_szWpName, szWpTypeId = NULLIF(p_szWpTypeId, ''), szAddress = COALESCE(p_szAddress, ''),
         szCity = COALESCE(p_szCity, ''), szState = COALESCE(p_szState, ''), szCountry = COALESCE(p_szCountry, ''),
         szPostalCode = COALESCE(p_szPostalCode, ''), szPhoneNumber_1 = COALESCE(p_szPhoneNumber_1, ''),
         szPhoneNumber_2 = COALESCE(p_szPhoneNumber_2, ''), szFaxNumber = COALESCE(p_szFaxNumber, ''),
         szEmail = COALESCE(p_szEmail, ''), szWebsite = p_szWebsite
   WHERE szWorkplaceId = p_szWorkplaceId;
END //

CREATE PROCEDURE Workplace_DeleteWorkplace(IN p_szWorkplaceId VARCHAR(25))
BEGIN
  DELETE FROM CRV_GEN_Workplace WHERE szWorkplaceId = p_szWorkplaceId;
END //

CREATE FUNCTION Workplace_IsWorkplaceExist(p_szWorkplaceId VARCHAR(25)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GEN_Workplace WHERE szWorkplaceId = p_szWorkplaceId);
END //

CREATE FUNCTION Workplace_GetWorkplaceName(p_szWorkplaceId VARCHAR(25)) RETURNS VARCHAR(100)
  READS SQL DATA
BEGIN
  RETURN (SELECT szWpName FROM CRV_GEN_Workplace WHERE szWorkplaceId = p_szWorkplaceId);
END //

CREATE FUNCTION Workplace_GetCity(p_szWorkplaceId VARCHAR(25)) RETURNS VARCHAR(100)
  READS SQL DATA
BEGIN
  RETURN (SELECT szCity FROM CRV_GEN_Workplace WHERE szWorkplaceId = p_szWorkplaceId);
END //

DELIMITER ;
