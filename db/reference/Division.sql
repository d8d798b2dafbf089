-- Divisions: each department is divided into divisions, identified by workplace, department and id.

DROP VIEW IF EXISTS View_Division_Division;

CREATE TABLE IF NOT EXISTS CRV_GEN_Division (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szDepartmentId VARCHAR(25) NOT NULL,
  szDivisionId VARCHAR(25) NOT NULL,
  szDivisionName VARCHAR(100) NOT NULL,
  PRIMARY KEY (szWorkplaceId, szDepartmentId, szDivisionId),
  KEY IX_Division_Name (szDivisionName),
  CONSTRAINT FK_Division_Department FOREIGN KEY (szWorkplaceId, szDepartmentId)
    REFERENCES CRV_GEN_Department (szWorkplaceId, szDepartmentId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Joined on workplace and department: a department id may repeat in other workplaces.
CREATE VIEW View_Division_Division AS
  SELECT v.szWorkplaceId, w.szWpName, v.szDepartmentId, d.szDepartmentName, v.szDivisionId, v.szDivisionName
  FROM CRV_GEN_Division v
  LEFT JOIN CRV_GEN_Department d ON d.szWorkplaceId = v.szWorkplaceId AND d.szDepartmentId = v.szDepartmentId
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = v.szWorkplaceId;

DROP PROCEDURE IF EXISTS Division_AddDivision;
DROP PROCEDURE IF EXISTS Division_UpdateDivision;
DROP PROCEDURE IF EXISTS Division_DeleteDivision;
DROP FUNCTION IF EXISTS Division_IsDivisionExist;
DROP FUNCTION IF EXISTS Division_GetDivisionName;

DELIMITER //

CREATE PROCEDURE Division_AddDivision(IN p_szWorkplaceId VARCHAR(25), IN p_szDepartmentId VARCHAR(25),
                                      IN p_szDivisionId VARCHAR(25), IN p_szDivisionName VARCHAR(100))
BEGIN
  IF TRIM(COALESCE(p_szDivisionId, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The division id must be filled.';
  END IF;
  IF EXISTS (SELECT 1 FROM CRV_GEN_Division WHERE szWorkplaceId = p_szWorkplaceId
                AND szDepartmentId = p_szDepartmentId AND szDivisionId = p_szDivisionId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The division already exists.';
  END IF;
  INSERT INTO CRV_GEN_Division (szWorkplaceId, szDepartmentId, szDivisionId, szDivisionName)
  VALUES (p_szWorkplaceId, p_szDepartmentId, p_szDivisionId, p_szDivisionName);
END //

CREATE PROCEDURE Division_UpdateDivision(IN p_szWorkplaceId VARCHAR(25), IN p_szDepartmentId VARCHAR(25),
                                         IN p_szDivisionId VARCHAR(25), IN p_szDivisionName VARCHAR(100))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_GEN_Division WHERE szWorkplaceId = p_szWorkplaceId
                    AND szDepartmentId = p_szDepartmentId AND szDivisionId = p_szDivisionId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The division does not exist.';
  END IF;
  UPDATE CRV_GEN_Division SET szDivisionName = p_szDivisionName
   WHERE szWorkplaceId = p_szWorkplaceId AND szDepartmentId = p_szDepartmentId AND szDivisionId = p_szDivisionId;
END //

CREATE PROCEDURE Division_DeleteDivision(IN p_szWorkplaceId VARCHAR(25), IN p_szDepartmentId VARCHAR(25),
                                         IN p_szDivisionId VARCHAR(25))
BEGIN
  DELETE FROM CRV_GEN_Division
   WHERE szWorkplaceId = p_szWorkplaceId AND szDepartmentId = p_szDepartmentId AND szDivisionId = p_szDivisionId;
END //

CREATE FUNCTION Division_IsDivisionExist(p_szWorkplaceId VARCHAR(25), p_szDepartmentId VARCHAR(25),
                                         p_szDivisionId VARCHAR(25)) RETURNS INT READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GEN_Division WHERE szWorkplaceId = p_szWorkplaceId
                    AND szDepartmentId = p_szDepartmentId AND szDivisionId = p_szDivisionId);
END //

CREATE FUNCTION Division_GetDivisionName(p_szWorkplaceId VARCHAR(25), p_szDepartmentId VARCHAR(25),
                                         p_szDivisionId VARCHAR(25)) RETURNS VARCHAR(100) READS SQL DATA
BEGIN
  RETURN (SELECT szDivisionName FROM CRV_GEN_Division WHERE szWorkplaceId = p_szWorkplaceId
             AND szDepartmentId = p_szDepartmentId AND szDivisionId = p_szDivisionId);
END //

DELIMITER ;
