-- User-defined categories and the items each holds.
CREATE TABLE IF NOT EXISTS CRV_GEN_Category (
  szCategoryId VARCHAR(25) NOT NULL PRIMARY KEY,
  szBrief TEXT NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Item ids are unique over all categories (the item dialog refuses one used anywhere).
CREATE TABLE IF NOT EXISTS CRV_GEN_CategoryItem (
  szCategoryId VARCHAR(25) NOT NULL,
  szCategoryItemId VARCHAR(25) NOT NULL,
  szBrief TEXT NOT NULL,
  PRIMARY KEY (szCategoryId, szCategoryItemId),
  KEY ix_CategoryItem_Item (szCategoryItemId),
  CONSTRAINT FK_CategoryItem_Category FOREIGN KEY (szCategoryId) REFERENCES CRV_GEN_Category (szCategoryId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP PROCEDURE IF EXISTS Category_AddEntry;
DROP PROCEDURE IF EXISTS Category_UpdateEntry;
DROP PROCEDURE IF EXISTS Category_DeleteEntry;
DROP PROCEDURE IF EXISTS Category_AddEntryItem;
DROP PROCEDURE IF EXISTS Category_UpdateEntryItem;
DROP PROCEDURE IF EXISTS Category_DeleteEntryItem;
DROP FUNCTION IF EXISTS Category_IsEntryExist;
DROP FUNCTION IF EXISTS Category_IsEntryItemExist;

DELIMITER //
CREATE PROCEDURE Category_AddEntry(IN p_szCategoryId VARCHAR(25), IN p_szBrief TEXT)
BEGIN
  INSERT INTO CRV_GEN_Category (szCategoryId, szBrief) VALUES (p_szCategoryId, p_szBrief);
END //

CREATE PROCEDURE Category_UpdateEntry(IN p_szCategoryId VARCHAR(25), IN p_szBrief TEXT)
BEGIN
  UPDATE CRV_GEN_Category SET szBrief = p_szBrief WHERE szCategoryId = p_szCategoryId;
END //

-- A category that still holds items is refused by the foreign key.
CREATE PROCEDURE Category_DeleteEntry(IN p_szCategoryId VARCHAR(25))
BEGIN
  DELETE FROM CRV_GEN_Category WHERE szCategoryId = p_szCategoryId;
END //

CREATE PROCEDURE Category_AddEntryItem(IN p_szCategoryId VARCHAR(25), IN p_szCategoryItemId VARCHAR(25),
                                       IN p_szBrief TEXT)
BEGIN
  INSERT INTO CRV_GEN_CategoryItem (szCategoryId, szCategoryItemId, szBrief)
  VALUES (p_szCategoryId, p_szCategoryItemId, p_szBrief);
END //

CREATE PROCEDURE Category_UpdateEntryItem(IN p_szCategoryId VARCHAR(25), IN p_szCategoryItemId VARCHAR(25),
                                          IN p_szBrief TEXT)
BEGIN
  UPDATE CRV_GEN_CategoryItem SET szBrief = p_szBrief
  WHERE szCategoryId = p_szCategoryId AND szCategoryItemId = p_szCategoryItemId;
END //

CREATE PROCEDURE Category_DeleteEntryItem(IN p_szCategoryId VARCHAR(25), IN p_szCategoryItemId VARCHAR(25))
BEGIN
  DELETE FROM CRV_GEN_CategoryItem WHERE szCategoryId = p_szCategoryId AND szCategoryItemId = p_szCategoryItemId;
END //

CREATE FUNCTION Category_IsEntryExist(p_szCategoryId VARCHAR(25)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GEN_Category WHERE szCategoryId = p_szCategoryId);
END //

CREATE FUNCTION Category_IsEntryItemExist(p_szCategoryItemId VARCHAR(25)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GEN_CategoryItem WHERE szCategoryItemId = p_szCategoryItemId);
END //
DELIMITER ;
