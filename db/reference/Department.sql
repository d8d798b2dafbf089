-- Departments: each workplace is divided into departments, identified by workplace and id.

DROP VIEW IF EXISTS View_Department_Department;

CREATE TABLE IF NOT EXISTS CRV_GEN_Department (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szDepartmentId VARCHAR(25) NOT NULL,
  szDepartmentName VARCHAR(100) NOT NULL,
  PRIMARY KEY (szWorkplaceId, szDepartmentId),
  KEY IX_Department_Name (szDepartmentName),
  CONSTRAINT FK_Department_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_Department_Department AS
  SELECT d.szWorkplaceId, w.szWpName, d.szDepartmentId, d.szDepartmentName
  FROM CRV_GEN_Department d
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = d.szWorkplaceId;

DROP PROCEDURE IF EXISTS Department_AddDepartment;
DROP PROCEDURE IF EXISTS Department_UpdateDepartment;
DROP PROCEDURE IF EXISTS Department_DeleteDepartment;
DROP FUNCTION IF EXISTS Department_IsDepartmentExist;
DROP FUNCTION IF EXISTS Department_GetDepartmentName;

DELIMITER //

CREATE PROCEDURE Department_AddDepartment(IN p_szWorkplaceId VARCHAR(25), IN p_szDepartmentId VARCHAR(25),
                                          IN p_szDepartmentName VARCHAR(100))
BEGIN
  IF TRIM(COALESCE(p_szDepartmentId, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The department id must be filled.';
  END IF;
  IF EXISTS (SELECT 1 FROM CRV_GEN_Department
              WHERE szWorkplaceId = p_szWorkplaceId AND szDepartmentId = p_szDepartmentId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The department already exists.';
  END IF;
  INSERT INTO CRV_GEN_Department (szWorkplaceId, szDepartmentId, szDepartmentName)
  VALUES (p_szWorkplaceId, p_szDepartmentId, p_szDepartmentName);
END //

CREATE PROCEDURE Department_UpdateDepartment(IN p_szWorkplaceId VARCHAR(25), IN p_szDepartmentId VARCHAR(25),
                                             IN p_szDepartmentName VARCHAR(100))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_GEN_Department
                  WHERE szWorkplaceId = p_szWorkplaceId AND szDepartmentId = p_szDepartmentId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The department does not exist.';
  END IF;
  UPDATE CRV_GEN_Department SET szDepartmentName = p_szDepartmentName
   WHERE szWorkplaceId = p_szWorkplaceId AND szDepartmentId = p_szDepartmentId;
END //

-- Divisions and employee mappings refer to the department; the foreign keys refuse the delete
-- while they exist.
CREATE PROCEDURE Department_DeleteDepartment(IN p_szWorkplaceId VARCHAR(25), IN p_szDepartmentId VARCHAR(25))
BEGIN
  DELETE FROM CRV_GEN_Department WHERE szWorkplaceId = p_szWorkplaceId AND szDepartmentId = p_szDepartmentId;
END //

CREATE FUNCTION Department_IsDepartmentExist(p_szWorkplaceId VARCHAR(25), p_szDepartmentId VARCHAR(25))
  RETURNS INT READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GEN_Department
                  WHERE szWorkplaceId = p_szWorkplaceId AND szDepartmentId = p_szDepartmentId);
END //

CREATE FUNCTION Department_GetDepartmentName(p_szWorkplaceId VARCHAR(25), p_szDepartmentId VARCHAR(25))
  RETURNS VARCHAR(100) READS SQL DATA
BEGIN
  RETURN (SELECT szDepartmentName FROM CRV_GEN_Department
           WHERE szWorkplaceId = p_szWorkplaceId AND szDepartmentId = p_szDepartmentId);
END //

DELIMITER ;
