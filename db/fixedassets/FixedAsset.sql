-- Assets: a named item of one category, owned by one workplace; the database gives the id.

DROP VIEW IF EXISTS FixedAsset_Asset;

CREATE TABLE IF NOT EXISTS CRV_FA_Asset (
  AssetId INT NOT NULL AUTO_INCREMENT,
  AssetName VARCHAR(100) NOT NULL,
  Description TEXT NULL,
  CategoryId VARCHAR(25) NOT NULL,
  WorkplaceId VARCHAR(25) NOT NULL,
  PRIMARY KEY (AssetId),
  KEY IX_FA_Asset_Workplace (WorkplaceId),
  CONSTRAINT FK_FA_Asset_Category FOREIGN KEY (CategoryId) REFERENCES CRV_FA_Category (CategoryId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_FA_Asset_Workplace FOREIGN KEY (WorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The asset with the useful life and units of its category.
CREATE VIEW FixedAsset_Asset AS
  SELECT a.AssetId, c.CategoryName, a.Description, a.CategoryId, a.AssetName, a.WorkplaceId,
         c.UsefulLife, c.UomClassId, c.UomId
  FROM CRV_FA_Asset a
  JOIN CRV_FA_Category c ON c.CategoryId = a.CategoryId;

DROP PROCEDURE IF EXISTS FixedAsset_AddEntry;
DROP PROCEDURE IF EXISTS FixedAsset_UpdateEntry;
DROP PROCEDURE IF EXISTS FixedAsset_DeleteEntry;

DELIMITER //

-- An empty name or category becomes NULL, which the table refuses with the column's name: an
-- asset without a name could never be told apart on an acquisition.
CREATE PROCEDURE FixedAsset_AddEntry(IN p_AssetName VARCHAR(100), IN p_Description TEXT,
                                     IN p_CategoryId VARCHAR(25), IN p_WorkplaceId VARCHAR(25))
BEGIN
  INSERT INTO CRV_FA_Asset (AssetName, Description, CategoryId, WorkplaceId)
  VALUES (Text_Trim(p_AssetName), p_Description, Text_Trim(p_CategoryId), p_WorkplaceId);
END //

CREATE PROCEDURE FixedAsset_UpdateEntry(IN p_AssetId INT, IN p_AssetName VARCHAR(100), IN p_Description TEXT,
                                        IN p_CategoryId VARCHAR(25), IN p_WorkplaceId VARCHAR(25))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_FA_Asset WHERE AssetId = p_AssetId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The asset does not exist.';
  END IF;
  UPDATE CRV_FA_Asset
     SET AssetName = Text_Trim(p_AssetName), Description = p_Description,
         CategoryId = Text_Trim(p_CategoryId), WorkplaceId = p_WorkplaceId
   WHERE AssetId = p_AssetId;
END //

CREATE PROCEDURE FixedAsset_DeleteEntry(IN p_AssetId INT)
BEGIN
  DELETE FROM CRV_FA_Asset WHERE AssetId = p_AssetId;
END //

DELIMITER ;
