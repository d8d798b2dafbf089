-- Colour index pigments: an id, a name and a description, shared by all workplaces.
DROP VIEW IF EXISTS View_ColorIndexPigment_ColorIndexPigment;

CREATE TABLE IF NOT EXISTS CRV_INV_ColorIndexPigment (
  szCIPigId VARCHAR(25) NOT NULL PRIMARY KEY,
  szName VARCHAR(100) NOT NULL DEFAULT '',
  szDescription TEXT NULL,
  KEY IX_ColorIndexPigment_Name (szName)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_ColorIndexPigment_ColorIndexPigment AS
  SELECT szCIPigId, szName, szDescription FROM CRV_INV_ColorIndexPigment;

DROP PROCEDURE IF EXISTS ColorIndexPigment_AddEntry;
DROP PROCEDURE IF EXISTS ColorIndexPigment_UpdateEntry;
DROP PROCEDURE IF EXISTS ColorIndexPigment_DeleteEntry;
DROP FUNCTION IF EXISTS ColorIndexPigment_IsEntryExist;

DELIMITER //

CREATE PROCEDURE ColorIndexPigment_AddEntry(IN p_szCIPigId VARCHAR(25), IN p_szName VARCHAR(100),
                                            IN p_szDescription TEXT)
BEGIN
  IF TRIM(COALESCE(p_szCIPigId, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The pigment id must be filled.';
  END IF;
  INSERT INTO CRV_INV_ColorIndexPigment (szCIPigId, szName, szDescription)
  VALUES (p_szCIPigId, COALESCE(p_szName, ''), p_szDescription);
END //

CREATE PROCEDURE ColorIndexPigment_UpdateEntry(IN p_szCIPigId VARCHAR(25), IN p_szName VARCHAR(100),
                                               IN p_szDescription TEXT)
BEGIN
  UPDATE CRV_INV_ColorIndexPigment SET szName = COALESCE(p_szName, ''), szDescription = p_szDescription
   WHERE szCIPigId = p_szCIPigId;
END //

-- A pigment products still carry stays: the products' foreign key refuses the delete.
CREATE PROCEDURE ColorIndexPigment_DeleteEntry(IN p_szCIPigId VARCHAR(25))
BEGIN
  DELETE FROM CRV_INV_ColorIndexPigment WHERE szCIPigId = p_szCIPigId;
END //

CREATE FUNCTION ColorIndexPigment_IsEntryExist(p_szCIPigId VARCHAR(25)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_INV_ColorIndexPigment WHERE szCIPigId = p_szCIPigId);
END //

DELIMITER ;
