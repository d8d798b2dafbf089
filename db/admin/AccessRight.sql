-- The catalogue of rights that can be granted: a guarded component (access right id) of a window
-- or frame (form id). Read by the program, filled by the seed.
SET FOREIGN_KEY_CHECKS = 0;
DROP TABLE IF EXISTS CRV_SYS_AccessRight;
SET FOREIGN_KEY_CHECKS = 1;

CREATE TABLE CRV_SYS_AccessRight (
  szFormId VARCHAR(100) NOT NULL,
  szAccessRightId VARCHAR(100) NOT NULL,
  szAccessRightName VARCHAR(100) NOT NULL,
  PRIMARY KEY (szFormId, szAccessRightId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Every list frame guards the same components; seeds name the list and get them all.
DROP PROCEDURE IF EXISTS AccessRight_AddListFrameRights;
DELIMITER //
CREATE PROCEDURE AccessRight_AddListFrameRights(IN p_szFormId VARCHAR(100))
BEGIN
  INSERT INTO CRV_SYS_AccessRight(szFormId, szAccessRightId, szAccessRightName)
    SELECT p_szFormId, c.szAccessRightId, c.szAccessRightName
    FROM (SELECT 'bSearchDefault' AS szAccessRightId, 'Search' AS szAccessRightName
          UNION ALL SELECT 'bSearchAdvance', 'Advanced search'
          UNION ALL SELECT 'bAdd', 'Add'
          UNION ALL SELECT 'bEdit', 'Edit'
          UNION ALL SELECT 'bDelete', 'Delete'
          UNION ALL SELECT 'bEmpty', 'Delete all'
          UNION ALL SELECT 'bPrint', 'Print'
          UNION ALL SELECT 'tbPrint', 'Print list'
          UNION ALL SELECT 'tbPrintPreview', 'Print preview'
          UNION ALL SELECT 'menuSaveToXLS', 'Save to spreadsheet'
          UNION ALL SELECT 'menuSaveToXML', 'Save to XML'
          UNION ALL SELECT 'menuSaveToHTML', 'Save to HTML'
          UNION ALL SELECT 'menuSaveToText', 'Save to text') c;
END //
DELIMITER ;
