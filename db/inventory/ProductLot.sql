-- Product lots: a lot number registered for a product, with a note; shared by all workplaces.
DROP VIEW IF EXISTS View_ProductLot_ProductLot;

CREATE TABLE IF NOT EXISTS CRV_INV_ProductLot (
  szProductId VARCHAR(25) NOT NULL,
  szLotId VARCHAR(50) NOT NULL,
  szNote TEXT NULL,
  dtmTimestamp TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP ON UPDATE CURRENT_TIMESTAMP,
  PRIMARY KEY (szProductId, szLotId),
  KEY IX_ProductLot_Lot (szLotId),
  CONSTRAINT FK_ProductLot_Product FOREIGN KEY (szProductId) REFERENCES CRV_INV_Product (szProductId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_ProductLot_ProductLot AS
  SELECT l.szProductId, p.szProductName, l.szLotId, l.szNote, l.dtmTimestamp
  FROM CRV_INV_ProductLot l
  JOIN CRV_INV_Product p ON p.szProductId = l.szProductId;

DROP PROCEDURE IF EXISTS ProductLot_AddEntry;
DROP PROCEDURE IF EXISTS ProductLot_UpdateEntry;
DROP PROCEDURE IF EXISTS ProductLot_DeleteEntry;
DROP FUNCTION IF EXISTS ProductLot_IsEntryExist;

DELIMITER //

CREATE PROCEDURE ProductLot_AddEntry(IN p_szProductId VARCHAR(25), IN p_szLotId VARCHAR(50), IN p_szNote TEXT)
BEGIN
  IF TRIM(COALESCE(p_szLotId, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The lot id must be filled.';
  END IF;
  INSERT INTO CRV_INV_ProductLot (szProductId, szLotId, szNote) VALUES (p_szProductId, p_szLotId, p_szNote);
END //

CREATE PROCEDURE ProductLot_UpdateEntry(IN p_szProductId VARCHAR(25), IN p_szLotId VARCHAR(50), IN p_szNote TEXT)
BEGIN
  UPDATE CRV_INV_ProductLot SET szNote = p_szNote WHERE szProductId = p_szProductId AND szLotId = p_szLotId;
END //

CREATE PROCEDURE ProductLot_DeleteEntry(IN p_szProductId VARCHAR(25), IN p_szLotId VARCHAR(50))
BEGIN
  DELETE FROM CRV_INV_ProductLot WHERE szProductId = p_szProductId AND szLotId = p_szLotId;
END //

CREATE FUNCTION ProductLot_IsEntryExist(p_szProductId VARCHAR(25), p_szLotId VARCHAR(50)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_INV_ProductLot WHERE szProductId = p_szProductId AND szLotId = p_szLotId);
END //

DELIMITER ;
