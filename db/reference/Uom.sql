-- Units of measure per unit class and the conversions between units of one class.
DROP VIEW IF EXISTS View_Uom_UomClass;
DROP VIEW IF EXISTS View_Uom_Uom;
DROP VIEW IF EXISTS View_Uom_UomConversion;

-- Unit classes are data of the database (seed/Uom.sql); the client only reads them.
CREATE TABLE IF NOT EXISTS CRV_GEN_UomClass (
  szUomClassId VARCHAR(25) NOT NULL PRIMARY KEY,
  szUomClassName VARCHAR(100) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_GEN_Uom (
  szUomClassId VARCHAR(25) NOT NULL,
  szUomId VARCHAR(50) NOT NULL,
  szUomName VARCHAR(100) NOT NULL DEFAULT '',
  szUomNickname VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (szUomClassId, szUomId),
  CONSTRAINT FK_Uom_UomClass FOREIGN KEY (szUomClassId) REFERENCES CRV_GEN_UomClass (szUomClassId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One from unit is decMultiplier to units. Every conversion is stored with its reciprocal, so the
-- multiplier is found in both directions; a unit's conversion to itself is 1.
CREATE TABLE IF NOT EXISTS CRV_GEN_UomConversion (
  szUomClassId VARCHAR(25) NOT NULL,
  szFromUomId VARCHAR(50) NOT NULL,
  szToUomId VARCHAR(50) NOT NULL,
  decMultiplier DECIMAL(28,10) NOT NULL,
  PRIMARY KEY (szUomClassId, szFromUomId, szToUomId),
  CONSTRAINT FK_UomConversion_From FOREIGN KEY (szUomClassId, szFromUomId)
    REFERENCES CRV_GEN_Uom (szUomClassId, szUomId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_UomConversion_To FOREIGN KEY (szUomClassId, szToUomId)
    REFERENCES CRV_GEN_Uom (szUomClassId, szUomId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_Uom_UomClass AS
  SELECT szUomClassId, szUomClassName FROM CRV_GEN_UomClass;

CREATE VIEW View_Uom_Uom AS
  SELECT szUomClassId, szUomId, szUomName, szUomNickname FROM CRV_GEN_Uom;

CREATE VIEW View_Uom_UomConversion AS
  SELECT c.szUomClassId, c.szFromUomId, f.szUomName AS szFromUomName, c.szToUomId, t.szUomName AS szToUomName,
         c.decMultiplier
  FROM CRV_GEN_UomConversion c
  JOIN CRV_GEN_Uom f ON f.szUomClassId = c.szUomClassId AND f.szUomId = c.szFromUomId
  JOIN CRV_GEN_Uom t ON t.szUomClassId = c.szUomClassId AND t.szUomId = c.szToUomId;

DROP PROCEDURE IF EXISTS Uom_AddEntry;
DROP PROCEDURE IF EXISTS Uom_UpdateEntry;
DROP PROCEDURE IF EXISTS Uom_DeleteEntry;
DROP PROCEDURE IF EXISTS Uom_AddEntryConversion;
DROP PROCEDURE IF EXISTS Uom_UpdateEntryConversion;
DROP PROCEDURE IF EXISTS Uom_DeleteEntryConversion;
DROP FUNCTION IF EXISTS Uom_IsEntryExist;
DROP FUNCTION IF EXISTS Uom_GetConversion;

DELIMITER //
CREATE PROCEDURE Uom_AddEntry(IN p_szUomClassId VARCHAR(25), IN p_szUomId VARCHAR(50), IN p_szUomName VARCHAR(100),
                              IN p_szUomNickname VARCHAR(10))
BEGIN
  INSERT INTO CRV_GEN_Uom (szUomClassId, szUomId, szUomName, szUomNickname)
  VALUES (p_szUomClassId, p_szUomId, p_szUomName, p_szUomNickname);
END //

CREATE PROCEDURE Uom_UpdateEntry(IN p_szUomClassId VARCHAR(25), IN p_szUomId VARCHAR(50),
                                 IN p_szUomName VARCHAR(100), IN p_szUomNickname VARCHAR(10))
BEGIN
  UPDATE CRV_GEN_Uom SET szUomName = p_szUomName, szUomNickname = p_szUomNickname
  WHERE szUomClassId = p_szUomClassId AND szUomId = p_szUomId;
END //

-- The unit's conversion to itself goes with it; conversions to other units keep it (foreign keys).
CREATE PROCEDURE Uom_DeleteEntry(IN p_szUomClassId VARCHAR(25), IN p_szUomId VARCHAR(50))
BEGIN
  DELETE FROM CRV_GEN_UomConversion
  WHERE szUomClassId = p_szUomClassId AND szFromUomId = p_szUomId AND szToUomId = p_szUomId;
  DELETE FROM CRV_GEN_Uom WHERE szUomClassId = p_szUomClassId AND szUomId = p_szUomId;
END //

-- A multiplier of 0 or below would make every conversion 0: refused.
CREATE PROCEDURE Uom_AddEntryConversion(IN p_szUomClassId VARCHAR(25), IN p_szFromUomId VARCHAR(50),
                                        IN p_szToUomId VARCHAR(50), IN p_decMultiplier DECIMAL(28,10))
BEGIN
  IF p_decMultiplier IS NULL OR p_decMultiplier <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The multiplier must be greater than 0.';
  END IF;
  INSERT INTO CRV_GEN_UomConversion (szUomClassId, szFromUomId, szToUomId, decMultiplier)
  VALUES (p_szUomClassId, p_szFromUomId, p_szToUomId, p_decMultiplier);
  IF p_szFromUomId <> p_szToUomId THEN
    INSERT INTO CRV_GEN_UomConversion (szUomClassId, szFromUomId, szToUomId, decMultiplier)
    VALUES (p_szUomClassId, p_szToUomId, p_szFromUomId, 1 / p_decMultiplier);
  END IF;
END //

CREATE PROCEDURE Uom_UpdateEntryConversion(IN p_szUomClassId VARCHAR(25), IN p_szFromUomId VARCHAR(50),
                                           IN p_szToUomId VARCHAR(50), IN p_decMultiplier DECIMAL(28,10))
BEGIN
  IF p_decMultiplier IS NULL OR p_decMultiplier <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The multiplier must be greater than 0.';
  END IF;
  UPDATE CRV_GEN_UomConversion SET decMultiplier = p_decMultiplier
  WHERE szUomClassId = p_szUomClassId AND szFromUomId = p_szFromUomId AND szToUomId = p_szToUomId;
  IF p_szFromUomId <> p_szToUomId THEN
    UPDATE CRV_GEN_UomConversion SET decMultiplier = 1 / p_decMultiplier
    WHERE szUomClassId = p_szUomClassId AND szFromUomId = p_szToUomId AND szToUomId = p_szFromUomId;
  END IF;
END //

CREATE PROCEDURE Uom_DeleteEntryConversion(IN p_szUomClassId VARCHAR(25), IN p_szFromUomId VARCHAR(50),
                                           IN p_szToUomId VARCHAR(50))
BEGIN
  DELETE FROM CRV_GEN_UomConversion
  WHERE szUomClassId = p_szUomClassId
    AND ((szFromUomId = p_szFromUomId AND szToUomId = p_szToUomId)
      OR (szFromUomId = p_szToUomId AND szToUomId = p_szFromUomId));
END //

CREATE FUNCTION Uom_IsEntryExist(p_szUomClassId VARCHAR(25), p_szUomId VARCHAR(50)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GEN_Uom WHERE szUomClassId = p_szUomClassId AND szUomId = p_szUomId);
END //

-- The stored multiplier; 0 when the class has no such conversion.
CREATE FUNCTION Uom_GetConversion(p_szUomClassId VARCHAR(25), p_szFromUomId VARCHAR(50), p_szToUomId VARCHAR(50))
  RETURNS DECIMAL(28,10)
READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decMultiplier FROM CRV_GEN_UomConversion
                   WHERE szUomClassId = p_szUomClassId AND szFromUomId = p_szFromUomId
                     AND szToUomId = p_szToUomId), 0);
END //
DELIMITER ;
