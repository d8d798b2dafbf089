-- Payroll templates: named lists of employees of one workplace, loaded into payrolls.

DROP VIEW IF EXISTS View_PayrollTemplate_PayrollTemplate;
DROP VIEW IF EXISTS View_PayrollTemplate_PayrollTemplateItem;

-- A template is identified by its workplace and its id; the unique key's name gives the user a
-- message of its own when an id is used twice.
CREATE TABLE IF NOT EXISTS CRV_PROL_PayrollTemplate (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szPayrollTemplateId VARCHAR(25) NOT NULL,
  dtmCreation DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
  UNIQUE KEY UX_PayrollTemplate_Id (szWorkplaceId, szPayrollTemplateId),
  CONSTRAINT FK_PayrollTemplate_Workplace FOREIGN KEY (szWorkplaceId)
    REFERENCES CRV_GEN_Workplace (szWorkplaceId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The employees are part of their template; an employee named by one cannot be deleted.
CREATE TABLE IF NOT EXISTS CRV_PROL_PayrollTemplateItem (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szPayrollTemplateId VARCHAR(25) NOT NULL,
  szEmployeeId VARCHAR(25) NOT NULL,
  intLineNumber INT NOT NULL,
  PRIMARY KEY (szWorkplaceId, szPayrollTemplateId, szEmployeeId),
  KEY IX_PayrollTemplateItem_Employee (szEmployeeId),
  CONSTRAINT FK_PayrollTemplateItem_Template FOREIGN KEY (szWorkplaceId, szPayrollTemplateId)
    REFERENCES CRV_PROL_PayrollTemplate (szWorkplaceId, szPayrollTemplateId) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_PayrollTemplateItem_Employee FOREIGN KEY (szEmployeeId)
    REFERENCES CRV_EMPL_Employee (szEmployeeId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_PayrollTemplate_PayrollTemplate AS
  SELECT t.szWorkplaceId, w.szWpName AS szWorkplaceName, t.szPayrollTemplateId, t.dtmCreation
  FROM CRV_PROL_PayrollTemplate t
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = t.szWorkplaceId
  ORDER BY t.szWorkplaceId, t.szPayrollTemplateId;

-- The employees of a template in the order they were written.
CREATE VIEW View_PayrollTemplate_PayrollTemplateItem AS
  SELECT i.szWorkplaceId, w.szWpName AS szWorkplaceName, i.szPayrollTemplateId, i.szEmployeeId, e.szEmployeeName
  FROM CRV_PROL_PayrollTemplateItem i
  LEFT JOIN CRV_EMPL_Employee e ON e.szEmployeeId = i.szEmployeeId
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = i.szWorkplaceId
  ORDER BY i.szWorkplaceId, i.szPayrollTemplateId, i.intLineNumber;

DROP PROCEDURE IF EXISTS PayrollTemplate_AddEntry;
DROP PROCEDURE IF EXISTS PayrollTemplate_AddEntryItem;
DROP PROCEDURE IF EXISTS PayrollTemplate_DeleteEntry;
DROP PROCEDURE IF EXISTS PayrollTemplate_DeleteEntryItems;

DELIMITER //

-- An id the workplace has already is refused by the unique key.
CREATE PROCEDURE PayrollTemplate_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szPayrollTemplateId VARCHAR(25))
BEGIN
  INSERT INTO CRV_PROL_PayrollTemplate (szWorkplaceId, szPayrollTemplateId, dtmCreation)
  VALUES (p_szWorkplaceId, p_szPayrollTemplateId, NOW());
END //

-- Each employee goes after the template's last one.
CREATE PROCEDURE PayrollTemplate_AddEntryItem(IN p_szWorkplaceId VARCHAR(25), IN p_szPayrollTemplateId VARCHAR(25),
                                              IN p_szEmployeeId VARCHAR(25))
BEGIN
  INSERT INTO CRV_PROL_PayrollTemplateItem (szWorkplaceId, szPayrollTemplateId, szEmployeeId, intLineNumber)
  SELECT p_szWorkplaceId, p_szPayrollTemplateId, p_szEmployeeId, COALESCE(MAX(intLineNumber), 0) + 1
  FROM CRV_PROL_PayrollTemplateItem
  WHERE szWorkplaceId = p_szWorkplaceId AND szPayrollTemplateId = p_szPayrollTemplateId;
END //

CREATE PROCEDURE PayrollTemplate_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szPayrollTemplateId VARCHAR(25))
BEGIN
  DELETE FROM CRV_PROL_PayrollTemplate
   WHERE szWorkplaceId = p_szWorkplaceId AND szPayrollTemplateId = p_szPayrollTemplateId;
END //

CREATE PROCEDURE PayrollTemplate_DeleteEntryItems(IN p_szWorkplaceId VARCHAR(25),
                                                  IN p_szPayrollTemplateId VARCHAR(25))
BEGIN
  DELETE FROM CRV_PROL_PayrollTemplateItem
   WHERE szWorkplaceId = p_szWorkplaceId AND szPayrollTemplateId = p_szPayrollTemplateId;
END //

DELIMITER ;
