-- The catalogue of rights that can be granted: a guarded component (access right id) of a window
-- or frame (form id). Read by the program, filled by the seed.

CREATE TABLE IF NOT EXISTS CRV_SYS_AccessRight (
  szFormId VARCHAR(100) NOT NULL,
  szAccessRightId VARCHAR(100) NOT NULL,
  szAccessRightName VARCHAR(100) NOT NULL,
  PRIMARY KEY (szFormId, szAccessRightId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP PROCEDURE IF EXISTS AccessRight_SeedRight;
DROP PROCEDURE IF EXISTS AccessRight_AddListFrameRights;
DELIMITER //
-- A right new to the catalogue is granted to the default group ADMINISTRATOR, which holds every
-- right of the system; a right already there is left alone with its grants, so that a right an
-- administrator took away stays away when the schema is loaded again.
CREATE PROCEDURE AccessRight_SeedRight(IN p_szFormId VARCHAR(100), IN p_szAccessRightId VARCHAR(100),
                                       IN p_szAccessRightName VARCHAR(100))
BEGIN
  INSERT IGNORE INTO CRV_SYS_AccessRight(szFormId, szAccessRightId, szAccessRightName)
    VALUES(p_szFormId, p_szAccessRightId, p_szAccessRightName);
  IF ROW_COUNT() > 0 THEN
    INSERT IGNORE INTO CRV_SYS_GroupAccessRight(szGroupId, szFormId, szAccessRightId)
      SELECT szGroupId, p_szFormId, p_szAccessRightId FROM CRV_SYS_Group WHERE szGroupId = 'ADMINISTRATOR';
  END IF;
END //

-- Every list frame guards the same components; seeds name the list and get them all.
CREATE PROCEDURE AccessRight_AddListFrameRights(IN p_szFormId VARCHAR(100))
BEGIN
  CALL AccessRight_SeedRight(p_szFormId, 'bSearchDefault', 'Search');
  CALL AccessRight_SeedRight(p_szFormId, 'bSearchAdvance', 'Advanced search');
  CALL AccessRight_SeedRight(p_szFormId, 'bAdd', 'Add');
  CALL AccessRight_SeedRight(p_szFormId, 'bEdit', 'Edit');
  CALL AccessRight_SeedRight(p_szFormId, 'bDelete', 'Delete');
  CALL AccessRight_SeedRight(p_szFormId, 'bEmpty', 'Delete all');
  CALL AccessRight_SeedRight(p_szFormId, 'bPrint', 'Print');
  CALL AccessRight_SeedRight(p_szFormId, 'tbPrint', 'Print list');
  CALL AccessRight_SeedRight(p_szFormId, 'tbPrintPreview', 'Print preview');
  CALL AccessRight_SeedRight(p_szFormId, 'menuSaveToXLS', 'Save to spreadsheet');
  CALL AccessRight_SeedRight(p_szFormId, 'menuSaveToXML', 'Save to XML');
  CALL AccessRight_SeedRight(p_szFormId, 'menuSaveToHTML', 'Save to HTML');
  CALL AccessRight_SeedRight(p_szFormId, 'menuSaveToText', 'Save to text');
END //
DELIMITER ;
