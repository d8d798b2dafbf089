-- Employees (global), their salary-template assignments and their mapping to one workplace,
-- department and division.

DROP VIEW IF EXISTS View_Employee_Employee;
DROP VIEW IF EXISTS View_Employee_EmployeeSalaryTemplate;
DROP VIEW IF EXISTS View_Employee_EmployeeMapping;

-- The supervisor is not checked: an id of no employee gives an empty supervisor name.
CREATE TABLE IF NOT EXISTS CRV_EMPL_Employee (
  szEmployeeId VARCHAR(25) NOT NULL,
  szEmployeeName VARCHAR(100) NOT NULL,
  szSupervisorId VARCHAR(25) NOT NULL DEFAULT '',
  szAddress VARCHAR(255) NOT NULL DEFAULT '',
  szCity VARCHAR(100) NOT NULL DEFAULT '',
  szState VARCHAR(100) NOT NULL DEFAULT '',
  szPostalCode VARCHAR(10) NOT NULL DEFAULT '',
  szCountry VARCHAR(100) NOT NULL DEFAULT '',
  szPhoneNumber_1 VARCHAR(25) NOT NULL DEFAULT '',
  szPhoneNumber_2 VARCHAR(25) NOT NULL DEFAULT '',
  szEmail VARCHAR(100) NOT NULL DEFAULT '',
  szBirthPlace VARCHAR(100) NOT NULL DEFAULT '',
  dtmBirthDate DATE NULL,
  isGenderMale TINYINT(1) NOT NULL DEFAULT 1,
  isActive TINYINT(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (szEmployeeId),
  KEY IX_Employee_Name (szEmployeeName)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Assignments are part of the employee; a template in use cannot be deleted.
CREATE TABLE IF NOT EXISTS CRV_EMPL_EmployeeSalaryTemplate (
  szEmployeeId VARCHAR(25) NOT NULL,
  intTemplateId INT NOT NULL,
  PRIMARY KEY (szEmployeeId, intTemplateId),
  CONSTRAINT FK_EmployeeSalaryTemplate_Employee FOREIGN KEY (szEmployeeId)
    REFERENCES CRV_EMPL_Employee (szEmployeeId) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_EmployeeSalaryTemplate_Template FOREIGN KEY (intTemplateId)
    REFERENCES CRV_PAY_SalaryTemplate (intTemplateId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One mapping per employee, part of it; the workplace, department and division it names cannot
-- be deleted while it does.
CREATE TABLE IF NOT EXISTS CRV_EMPL_EmployeeMap (
  szEmployeeId VARCHAR(25) NOT NULL,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szDepartmentId VARCHAR(25) NOT NULL,
  szDivisionId VARCHAR(25) NOT NULL,
  PRIMARY KEY (szEmployeeId),
  KEY IX_EmployeeMap_Workplace (szWorkplaceId),
  CONSTRAINT FK_EmployeeMap_Employee FOREIGN KEY (szEmployeeId)
    REFERENCES CRV_EMPL_Employee (szEmployeeId) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_EmployeeMap_Workplace FOREIGN KEY (szWorkplaceId)
    REFERENCES CRV_GEN_Workplace (szWorkplaceId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_EmployeeMap_Department FOREIGN KEY (szWorkplaceId, szDepartmentId)
    REFERENCES CRV_GEN_Department (szWorkplaceId, szDepartmentId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_EmployeeMap_Division FOREIGN KEY (szWorkplaceId, szDepartmentId, szDivisionId)
    REFERENCES CRV_GEN_Division (szWorkplaceId, szDepartmentId, szDivisionId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A user names an employee or none (NULL; the user manager writes none as an empty text). Ids of
-- no employee are cleared first, or the key could not be added.
CALL Schema_RunStep('Employee-01 a user names an employee or none',
  'ALTER TABLE CRV_SYS_User MODIFY szEmployeeId VARCHAR(25) NULL DEFAULT NULL');
CALL Schema_RunStep('Employee-02 user rows name only existing employees',
  'UPDATE CRV_SYS_User SET szEmployeeId = NULL
    WHERE szEmployeeId NOT IN (SELECT szEmployeeId FROM CRV_EMPL_Employee)');
CALL Schema_RunStep('Employee-03 a user refers to its employee',
  'ALTER TABLE CRV_SYS_User ADD CONSTRAINT FK_User_Employee FOREIGN KEY (szEmployeeId)
     REFERENCES CRV_EMPL_Employee (szEmployeeId) ON DELETE RESTRICT ON UPDATE CASCADE');

DROP TRIGGER IF EXISTS Employee_UserInsertNoEmployee;
DROP TRIGGER IF EXISTS Employee_UserUpdateNoEmployee;

DELIMITER //

CREATE TRIGGER Employee_UserInsertNoEmployee BEFORE INSERT ON CRV_SYS_User FOR EACH ROW
BEGIN
  SET NEW.szEmployeeId = NULLIF(NEW.szEmployeeId, '');
END //

CREATE TRIGGER Employee_UserUpdateNoEmployee BEFORE UPDATE ON CRV_SYS_User FOR EACH ROW
BEGIN
  SET NEW.szEmployeeId = NULLIF(NEW.szEmployeeId, '');
END //

DELIMITER ;

CREATE VIEW View_Employee_EmployeeMapping AS
  SELECT e.szEmployeeId, e.szEmployeeName, COALESCE(m.szWorkplaceId, '') AS szWorkplaceId,
         COALESCE(w.szWpName, '') AS szWorkplaceName, COALESCE(m.szDepartmentId, '') AS szDepartmentId,
         COALESCE(d.szDepartmentName, '') AS szDepartmentName, COALESCE(m.szDivisionId, '') AS szDivisionId,
         COALESCE(v.szDivisionName, '') AS szDivisionName, e.isActive
  FROM CRV_EMPL_Employee e
  LEFT JOIN CRV_EMPL_EmployeeMap m ON m.szEmployeeId = e.szEmployeeId
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = m.szWorkplaceId
  LEFT JOIN CRV_GEN_Department d ON d.szWorkplaceId = m.szWorkplaceId AND d.szDepartmentId = m.szDepartmentId
  LEFT JOIN CRV_GEN_Division v ON v.szWorkplaceId = m.szWorkplaceId AND v.szDepartmentId = m.szDepartmentId
                              AND v.szDivisionId = m.szDivisionId;

CREATE VIEW View_Employee_Employee AS
  SELECT e.szEmployeeId, e.szEmployeeName, mp.szWorkplaceId, mp.szWorkplaceName, mp.szDepartmentId,
         mp.szDepartmentName, mp.szDivisionId, mp.szDivisionName, e.szSupervisorId,
         COALESCE(s.szEmployeeName, '') AS szSupervisorName, e.szAddress, e.szCity, e.szState, e.szPostalCode,
         e.szCountry, e.szPhoneNumber_1, e.szPhoneNumber_2, e.szEmail, e.szBirthPlace, e.dtmBirthDate,
         e.isGenderMale, e.isActive
  FROM CRV_EMPL_Employee e
  JOIN View_Employee_EmployeeMapping mp ON mp.szEmployeeId = e.szEmployeeId
  LEFT JOIN CRV_EMPL_Employee s ON s.szEmployeeId = e.szSupervisorId;

CREATE VIEW View_Employee_EmployeeSalaryTemplate AS
  SELECT a.szEmployeeId, e.szEmployeeName, a.intTemplateId, t.szTemplateName, t.szWorkplaceId,
         w.szWpName AS szWorkplaceName
  FROM CRV_EMPL_EmployeeSalaryTemplate a
  JOIN CRV_EMPL_Employee e ON e.szEmployeeId = a.szEmployeeId
  JOIN CRV_PAY_SalaryTemplate t ON t.intTemplateId = a.intTemplateId
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = t.szWorkplaceId;

DROP PROCEDURE IF EXISTS Employee_AddEmployee;
DROP PROCEDURE IF EXISTS Employee_UpdateEmployee;
DROP PROCEDURE IF EXISTS Employee_DeleteEmployee;
DROP PROCEDURE IF EXISTS Employee_DeleteAllEmployee;
DROP PROCEDURE IF EXISTS Employee_AddEntryEmployeeSalaryTemplate;
DROP PROCEDURE IF EXISTS Employee_DeleteEntryEmployeeSalaryTemplate;
DROP PROCEDURE IF EXISTS Employee_UpdateEmployeeMap;
DROP FUNCTION IF EXISTS Employee_IsEmployeeExist;

DELIMITER //

-- The add takes e-mail, birth place and birth date before the phone numbers, and the active flag
-- before the gender.
CREATE PROCEDURE Employee_AddEmployee(
  IN p_szEmployeeId VARCHAR(25), IN p_szEmployeeName VARCHAR(100), IN p_szSupervisorId VARCHAR(25),
  IN p_szAddress VARCHAR(255), IN p_szCity VARCHAR(100), IN p_szState VARCHAR(100),
  IN p_szPostalCode VARCHAR(10), IN p_szCountry VARCHAR(100), IN p_szEmail VARCHAR(100),
  IN p_szBirthPlace VARCHAR(100), IN p_dtmBirthDate DATE, IN p_szPhoneNumber_1 VARCHAR(25),
  IN p_szPhoneNumber_2 VARCHAR(25), IN p_isActive BOOLEAN, IN p_isGenderMale BOOLEAN)
BEGIN
  IF TRIM(COALESCE(p_szEmployeeId, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The employee id must be filled.';
  END IF;
  IF EXISTS (SELECT 1 FROM CRV_EMPL_Employee WHERE szEmployeeId = p_szEmployeeId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The employee already exists.';
  END IF;
  INSERT INTO CRV_EMPL_Employee (szEmployeeId, szEmployeeName, szSupervisorId, szAddress, szCity, szState,
                                 szPostalCode, szCountry, szPhoneNumber_1, szPhoneNumber_2, szEmail, szBirthPlace,
                                 dtmBirthDate, isGenderMale, isActive)
  VALUES (p_szEmployeeId, p_szEmployeeName, COALESCE(p_szSupervisorId, ''), COALESCE(p_szAddress, ''),
          COALESCE(p_szCity, ''), COALESCE(p_szState, ''), COALESCE(p_szPostalCode, ''), COALESCE(p_szCountry, ''),
          COALESCE(p_szPhoneNumber_1, ''), COALESCE(p_szPhoneNumber_2, ''), COALESCE(p_szEmail, ''),
          COALESCE(p_szBirthPlace, ''), p_dtmBirthDate, COALESCE(p_isGenderMale, 1), COALESCE(p_isActive, 1));
END //

-- The update takes the phone numbers first, and the gender before the active flag.
CREATE PROCEDURE Employee_UpdateEmployee(
  IN p_szEmployeeId VARCHAR(25), IN p_szEmployeeName VARCHAR(100), IN p_szSupervisorId VARCHAR(25),
  IN p_szAddress VARCHAR(255), IN p_szCity VARCHAR(100), IN p_szState VARCHAR(100),
  IN p_szPostalCode VARCHAR(10), IN p_szCountry VARCHAR(100), IN p_szPhoneNumber_1 VARCHAR(25),
  IN p_szPhoneNumber_2 VARCHAR(25), IN p_szEmail VARCHAR(100), IN p_szBirthPlace VARCHAR(100),
  IN p_dtmBirthDate DATE, IN p_isGenderMale BOOLEAN, IN p_isActive BOOLEAN)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_EMPL_Employee WHERE szEmployeeId = p_szEmployeeId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The employee does not exist.';
  END IF;
  UPDATE CRV_EMPL_Employee
     SET szEmployeeName = p_szEmployeeName, szSupervisorId = COALESCE(p_szSupervisorId, ''),
         szAddress = COALESCE(p_szAddress, ''), szCity = COALESCE(p_szCity, ''), szState = COALESCE(p_szState, ''),
         szPostalCode = COALESCE(p_szPostalCode, ''), szCountry = COALESCE(p_szCountry, ''),
         szPhoneNumber_1 = COALESCE(p_szPhoneNumber_1, ''), szPhoneNumber_2 = COALESCE(p_szPhoneNumber_2, ''),
         szEmail = COALESCE(p_szEmail, ''), szBirthPlace = COALESCE(p_szBirthPlace, ''),
         dtmBirthDate = p_dtmBirthDate, isGenderMale = COALESCE(p_isGenderMale, 1),
         isActive = COALESCE(p_isActive, 1)
   WHERE szEmployeeId = p_szEmployeeId;
END //

-- The employee's mapping and assignments go with it; users and documents naming it refuse the delete.
CREATE PROCEDURE Employee_DeleteEmployee(IN p_szEmployeeId VARCHAR(25))
BEGIN
  DELETE FROM CRV_EMPL_Employee WHERE szEmployeeId = p_szEmployeeId;
END //

CREATE PROCEDURE Employee_DeleteAllEmployee()
BEGIN
  DELETE FROM CRV_EMPL_Employee;
END //

CREATE PROCEDURE Employee_AddEntryEmployeeSalaryTemplate(IN p_szEmployeeId VARCHAR(25), IN p_intTemplateId INT)
BEGIN
  INSERT INTO CRV_EMPL_EmployeeSalaryTemplate (szEmployeeId, intTemplateId) VALUES (p_szEmployeeId, p_intTemplateId);
END //

CREATE PROCEDURE Employee_DeleteEntryEmployeeSalaryTemplate(IN p_szEmployeeId VARCHAR(25))
BEGIN
  DELETE FROM CRV_EMPL_EmployeeSalaryTemplate WHERE szEmployeeId = p_szEmployeeId;
END //

CREATE PROCEDURE Employee_UpdateEmployeeMap(IN p_szEmployeeId VARCHAR(25), IN p_szWorkplaceId VARCHAR(25),
                                            IN p_szDepartmentId VARCHAR(25), IN p_szDivisionId VARCHAR(25))
BEGIN
  INSERT INTO CRV_EMPL_EmployeeMap (szEmployeeId, szWorkplaceId, szDepartmentId, szDivisionId)
  VALUES (p_szEmployeeId, p_szWorkplaceId, p_szDepartmentId, p_szDivisionId)
  ON DUPLICATE KEY UPDATE szWorkplaceId = VALUES(szWorkplaceId), szDepartmentId = VALUES(szDepartmentId),
                          szDivisionId = VALUES(szDivisionId);
END //

CREATE FUNCTION Employee_IsEmployeeExist(p_szEmployeeId VARCHAR(25)) RETURNS INT READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_EMPL_Employee WHERE szEmployeeId = p_szEmployeeId);
END //

DELIMITER ;
