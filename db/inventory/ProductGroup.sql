-- Product groups, by which products are grouped: an id, a name and a description, shared by all workplaces.
DROP VIEW IF EXISTS View_ProductGroup_ProductGroup;

CREATE TABLE IF NOT EXISTS CRV_INV_ProductGroup (
  szProductGroupId VARCHAR(25) NOT NULL PRIMARY KEY,
  szProductGroupName VARCHAR(100) NOT NULL DEFAULT '',
  szDescription TEXT NULL,
  KEY IX_ProductGroup_Name (szProductGroupName)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_ProductGroup_ProductGroup AS
  SELECT szProductGroupId, szProductGroupName, szDescription FROM CRV_INV_ProductGroup;

DROP PROCEDURE IF EXISTS ProductGroup_AddEntry;
DROP PROCEDURE IF EXISTS ProductGroup_UpdateEntry;
DROP PROCEDURE IF EXISTS ProductGroup_DeleteEntry;
DROP FUNCTION IF EXISTS ProductGroup_IsEntryExist;

DELIMITER //

CREATE PROCEDURE ProductGroup_AddEntry(IN p_szProductGroupId VARCHAR(25), IN p_szProductGroupName VARCHAR(100),
                                            IN p_szDescription TEXT)
BEGIN
  IF TRIM(COALESCE(p_szProductGroupId, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The product group id must be filled.';
  END IF;
  INSERT INTO CRV_INV_ProductGroup (szProductGroupId, szProductGroupName, szDescription)
  VALUES (p_szProductGroupId, COALESCE(p_szProductGroupName, ''), p_szDescription);
END //

CREATE PROCEDURE ProductGroup_UpdateEntry(IN p_szProductGroupId VARCHAR(25), IN p_szProductGroupName VARCHAR(100),
                                               IN p_szDescription TEXT)
BEGIN
  UPDATE CRV_INV_ProductGroup SET szProductGroupName = COALESCE(p_szProductGroupName, ''), szDescription = p_szDescription
   WHERE szProductGroupId = p_szProductGroupId;
END //

-- A group products still carry stays: the products' foreign key refuses the delete.
CREATE PROCEDURE ProductGroup_DeleteEntry(IN p_szProductGroupId VARCHAR(25))
BEGIN
  DELETE FROM CRV_INV_ProductGroup WHERE szProductGroupId = p_szProductGroupId;
END //

CREATE FUNCTION ProductGroup_IsEntryExist(p_szProductGroupId VARCHAR(25)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_INV_ProductGroup WHERE szProductGroupId = p_szProductGroupId);
END //

DELIMITER ;
