-- Asset categories: the useful life (in months) their assets get, shared by all workplaces.

CREATE TABLE IF NOT EXISTS CRV_FA_Category (
  CategoryId VARCHAR(25) NOT NULL,
  CategoryName VARCHAR(100) NOT NULL,
  Description TEXT NULL,
  UsefulLife INT NOT NULL DEFAULT 12,
  UomClassId VARCHAR(25) NOT NULL DEFAULT '',
  UomId VARCHAR(25) NOT NULL DEFAULT '',
  PRIMARY KEY (CategoryId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP PROCEDURE IF EXISTS FixedAssetCategory_AddEntry;
DROP PROCEDURE IF EXISTS FixedAssetCategory_UpdateEntry;
DROP PROCEDURE IF EXISTS FixedAssetCategory_DeleteEntry;
DROP FUNCTION IF EXISTS FixedAssetCategory_IsEntryExist;

DELIMITER //

-- An empty id or name becomes NULL, which the table refuses with the column's name.
CREATE PROCEDURE FixedAssetCategory_AddEntry(IN p_CategoryId VARCHAR(25), IN p_CategoryName VARCHAR(100),
                                             IN p_Description TEXT, IN p_UsefulLife INT,
                                             IN p_UomClassId VARCHAR(25), IN p_UomId VARCHAR(25))
BEGIN
  INSERT INTO CRV_FA_Category (CategoryId, CategoryName, Description, UsefulLife, UomClassId, UomId)
  VALUES (Text_Trim(p_CategoryId), Text_Trim(p_CategoryName), p_Description, p_UsefulLife,
          COALESCE(p_UomClassId, ''), COALESCE(p_UomId, ''));
END //

CREATE PROCEDURE FixedAssetCategory_UpdateEntry(IN p_CategoryId VARCHAR(25), IN p_CategoryName VARCHAR(100),
                                                IN p_Description TEXT, IN p_UsefulLife INT,
                                                IN p_UomClassId VARCHAR(25), IN p_UomId VARCHAR(25))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_FA_Category WHERE CategoryId = p_CategoryId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The asset category does not exist.';
  END IF;
  UPDATE CRV_FA_Category
     SET CategoryName = Text_Trim(p_CategoryName), Description = p_Description, UsefulLife = p_UsefulLife,
         UomClassId = COALESCE(p_UomClassId, ''), UomId = COALESCE(p_UomId, '')
   WHERE CategoryId = p_CategoryId;
END //

-- A category that assets still use is refused by their foreign key.
CREATE PROCEDURE FixedAssetCategory_DeleteEntry(IN p_CategoryId VARCHAR(25))
BEGIN
  DELETE FROM CRV_FA_Category WHERE CategoryId = p_CategoryId;
END //

CREATE FUNCTION FixedAssetCategory_IsEntryExist(p_CategoryId VARCHAR(25))
  RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_FA_Category WHERE CategoryId = p_CategoryId);
END //

DELIMITER ;
