-- Salary component groups and the components payroll and salary template lines name. Both belong
-- to the whole company. A component carries up to five category items, each stored beside the
-- category it was chosen under; an empty slot holds empty texts.

DROP VIEW IF EXISTS View_SalaryComponentGroup_SalaryComponentGroup;
DROP VIEW IF EXISTS View_SalaryComponent_SalaryComponent;

CREATE TABLE IF NOT EXISTS CRV_PROL_SalaryComponentGroup (
  szComponentGroupId VARCHAR(25) NOT NULL PRIMARY KEY,
  szBrief TEXT NOT NULL,
  intViewSequencer INT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- A group that still has components cannot be deleted.
CREATE TABLE IF NOT EXISTS CRV_PROL_SalaryComponent (
  szSalaryComponentId VARCHAR(25) NOT NULL PRIMARY KEY,
  szBrief TEXT NOT NULL,
  szComponentGroupId VARCHAR(25) NOT NULL,
  szCategoryId_1 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_1 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_2 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_2 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_3 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_3 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_4 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_4 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryId_5 VARCHAR(25) NOT NULL DEFAULT '',
  szCategoryItemId_5 VARCHAR(25) NOT NULL DEFAULT '',
  KEY IX_SalaryComponent_Group (szComponentGroupId),
  CONSTRAINT FK_SalaryComponent_Group FOREIGN KEY (szComponentGroupId)
    REFERENCES CRV_PROL_SalaryComponentGroup (szComponentGroupId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_SalaryComponentGroup_SalaryComponentGroup AS
  SELECT szComponentGroupId, szBrief, intViewSequencer FROM CRV_PROL_SalaryComponentGroup;

CREATE VIEW View_SalaryComponent_SalaryComponent AS
  SELECT szSalaryComponentId, szComponentGroupId, szBrief,
         szCategoryId_1, szCategoryId_2, szCategoryId_3, szCategoryId_4, szCategoryId_5,
         szCategoryItemId_1, szCategoryItemId_2, szCategoryItemId_3, szCategoryItemId_4, szCategoryItemId_5
  FROM CRV_PROL_SalaryComponent;

DROP PROCEDURE IF EXISTS SalaryComponentGroup_AddEntry;
DROP PROCEDURE IF EXISTS SalaryComponentGroup_UpdateEntry;
DROP PROCEDURE IF EXISTS SalaryComponentGroup_DeleteEntry;
DROP PROCEDURE IF EXISTS SalaryComponent_AddEntry;
DROP PROCEDURE IF EXISTS SalaryComponent_UpdateEntry;
DROP PROCEDURE IF EXISTS SalaryComponent_DeleteEntry;
DROP FUNCTION IF EXISTS SalaryComponentGroup_IsEntryExist;
DROP FUNCTION IF EXISTS SalaryComponent_IsEntryExist;

DELIMITER //

CREATE PROCEDURE SalaryComponentGroup_AddEntry(IN p_szComponentGroupId VARCHAR(25), IN p_szBrief TEXT,
                                               IN p_intViewSequencer INT)
BEGIN
  INSERT INTO CRV_PROL_SalaryComponentGroup (szComponentGroupId, szBrief, intViewSequencer)
  VALUES (p_szComponentGroupId, COALESCE(p_szBrief, ''), COALESCE(p_intViewSequencer, 0));
END //

CREATE PROCEDURE SalaryComponentGroup_UpdateEntry(IN p_szComponentGroupId VARCHAR(25), IN p_szBrief TEXT,
                                                  IN p_intViewSequencer INT)
BEGIN
  UPDATE CRV_PROL_SalaryComponentGroup
     SET szBrief = COALESCE(p_szBrief, ''), intViewSequencer = COALESCE(p_intViewSequencer, 0)
   WHERE szComponentGroupId = p_szComponentGroupId;
END //

-- A group that still has components is refused by the foreign key.
CREATE PROCEDURE SalaryComponentGroup_DeleteEntry(IN p_szComponentGroupId VARCHAR(25))
BEGIN
  DELETE FROM CRV_PROL_SalaryComponentGroup WHERE szComponentGroupId = p_szComponentGroupId;
END //

-- The values come as id, brief, group, then each slot's category followed by its item.
CREATE PROCEDURE SalaryComponent_AddEntry(IN p_szSalaryComponentId VARCHAR(25), IN p_szBrief TEXT,
  IN p_szComponentGroupId VARCHAR(25),
  IN p_szCategoryId_1 VARCHAR(25), IN p_szCategoryItemId_1 VARCHAR(25),
  IN p_szCategoryId_2 VARCHAR(25), IN p_szCategoryItemId_2 VARCHAR(25),
  IN p_szCategoryId_3 VARCHAR(25), IN p_szCategoryItemId_3 VARCHAR(25),
  IN p_szCategoryId_4 VARCHAR(25), IN p_szCategoryItemId_4 VARCHAR(25),
  IN p_szCategoryId_5 VARCHAR(25), IN p_szCategoryItemId_5 VARCHAR(25))
BEGIN
  INSERT INTO CRV_PROL_SalaryComponent (szSalaryComponentId, szBrief, szComponentGroupId,
    szCategoryId_1, szCategoryItemId_1, szCategoryId_2, szCategoryItemId_2, szCategoryId_3, szCategoryItemId_3,
    szCategoryId_4, szCategoryItemId_4, szCategoryId_5, szCategoryItemId_5)
  VALUES (p_szSalaryComponentId, COALESCE(p_szBrief, ''), p_szComponentGroupId,
    COALESCE(p_szCategoryId_1, ''), COALESCE(p_szCategoryItemId_1, ''),
    COALESCE(p_szCategoryId_2, ''), COALESCE(p_szCategoryItemId_2, ''),
    COALESCE(p_szCategoryId_3, ''), COALESCE(p_szCategoryItemId_3, ''),
    COALESCE(p_szCategoryId_4, ''), COALESCE(p_szCategoryItemId_4, ''),
    COALESCE(p_szCategoryId_5, ''), COALESCE(p_szCategoryItemId_5, ''));
END //

CREATE PROCEDURE SalaryComponent_UpdateEntry(IN p_szSalaryComponentId VARCHAR(25), IN p_szBrief TEXT,
  IN p_szComponentGroupId VARCHAR(25),
  IN p_szCategoryId_1 VARCHAR(25), IN p_szCategoryItemId_1 VARCHAR(25),
  IN p_szCategoryId_2 VARCHAR(25), IN p_szCategoryItemId_2 VARCHAR(25),
  IN p_szCategoryId_3 VARCHAR(25), IN p_szCategoryItemId_3 VARCHAR(25),
  IN p_szCategoryId_4 VARCHAR(25), IN p_szCategoryItemId_4 VARCHAR(25),
  IN p_szCategoryId_5 VARCHAR(25), IN p_szCategoryItemId_5 VARCHAR(25))
BEGIN
  UPDATE CRV_PROL_SalaryComponent
     SET szBrief = COALESCE(p_szBrief, ''), szComponentGroupId = p_szComponentGroupId,
         szCategoryId_1 = COALESCE(p_szCategoryId_1, ''), szCategoryItemId_1 = COALESCE(p_szCategoryItemId_1, ''),
         szCategoryId_2 = COALESCE(p_szCategoryId_2, ''), szCategoryItemId_2 = COALESCE(p_szCategoryItemId_2, ''),
         szCategoryId_3 = COALESCE(p_szCategoryId_3, ''), szCategoryItemId_3 = COALESCE(p_szCategoryItemId_3, ''),
         szCategoryId_4 = COALESCE(p_szCategoryId_4, ''), szCategoryItemId_4 = COALESCE(p_szCategoryItemId_4, ''),
         szCategoryId_5 = COALESCE(p_szCategoryId_5, ''), szCategoryItemId_5 = COALESCE(p_szCategoryItemId_5, '')
   WHERE szSalaryComponentId = p_szSalaryComponentId;
END //

-- A component that salary template lines (or payroll lines) still name is refused by their
-- foreign keys.
CREATE PROCEDURE SalaryComponent_DeleteEntry(IN p_szSalaryComponentId VARCHAR(25))
BEGIN
  DELETE FROM CRV_PROL_SalaryComponent WHERE szSalaryComponentId = p_szSalaryComponentId;
END //

CREATE FUNCTION SalaryComponentGroup_IsEntryExist(p_szComponentGroupId VARCHAR(25)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_PROL_SalaryComponentGroup WHERE szComponentGroupId = p_szComponentGroupId);
END //

CREATE FUNCTION SalaryComponent_IsEntryExist(p_szSalaryComponentId VARCHAR(25)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_PROL_SalaryComponent WHERE szSalaryComponentId = p_szSalaryComponentId);
END //

DELIMITER ;
