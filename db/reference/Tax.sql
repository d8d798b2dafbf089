-- Taxes: named rates, global to the company.

DROP VIEW IF EXISTS View_Tax_Tax;

CREATE TABLE IF NOT EXISTS CRV_GEN_Tax (
  szTaxId VARCHAR(25) NOT NULL,
  szTaxName VARCHAR(100) NOT NULL DEFAULT '',
  decValue DECIMAL(28,10) NOT NULL DEFAULT 0,
  szDescription TEXT NULL,
  PRIMARY KEY (szTaxId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_Tax_Tax AS
  SELECT szTaxId, szTaxName, decValue, szDescription FROM CRV_GEN_Tax ORDER BY szTaxId;

DROP PROCEDURE IF EXISTS Tax_AddEntry;
DROP PROCEDURE IF EXISTS Tax_UpdateEntry;
DROP PROCEDURE IF EXISTS Tax_DeleteEntry;
DROP FUNCTION IF EXISTS Tax_IsEntryExist;
DROP FUNCTION IF EXISTS Tax_GetTaxValue;

DELIMITER //

CREATE PROCEDURE Tax_AddEntry(IN p_szTaxId VARCHAR(25), IN p_szTaxName VARCHAR(100), IN p_decValue DECIMAL(28,10),
                              IN p_szDescription TEXT)
BEGIN
  IF TRIM(COALESCE(p_szTaxId, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The tax id must be filled.';
  END IF;
  IF EXISTS (SELECT 1 FROM CRV_GEN_Tax WHERE szTaxId = p_szTaxId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The tax already exists.';
  END IF;
  INSERT INTO CRV_GEN_Tax (szTaxId, szTaxName, decValue, szDescription)
  VALUES (p_szTaxId, COALESCE(p_szTaxName, ''), COALESCE(p_decValue, 0), p_szDescription);
END //

CREATE PROCEDURE Tax_UpdateEntry(IN p_szTaxId VARCHAR(25), IN p_szTaxName VARCHAR(100),
                                 IN p_decValue DECIMAL(28,10), IN p_szDescription TEXT)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_GEN_Tax WHERE szTaxId = p_szTaxId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The tax does not exist.';
  END IF;
  UPDATE CRV_GEN_Tax
     SET szTaxName = COALESCE(p_szTaxName, ''), decValue = COALESCE(p_decValue, 0), szDescription = p_szDescription
   WHERE szTaxId = p_szTaxId;
END //

CREATE PROCEDURE Tax_DeleteEntry(IN p_szTaxId VARCHAR(25))
BEGIN
  DELETE FROM CRV_GEN_Tax WHERE szTaxId = p_szTaxId;
END //

CREATE FUNCTION Tax_IsEntryExist(p_szTaxId VARCHAR(25)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GEN_Tax WHERE szTaxId = p_szTaxId);
END //

-- NULL for an unknown tax.
CREATE FUNCTION Tax_GetTaxValue(p_szTaxId VARCHAR(25)) RETURNS DECIMAL(28,10)
  READS SQL DATA
BEGIN
  RETURN (SELECT decValue FROM CRV_GEN_Tax WHERE szTaxId = p_szTaxId);
END //

DELIMITER ;
