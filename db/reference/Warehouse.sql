-- Warehouses: per workplace, an id, a name and a description.

DROP VIEW IF EXISTS View_Warehouse_Warehouse;

CREATE TABLE IF NOT EXISTS CRV_INV_Warehouse (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szWarehouseId VARCHAR(25) NOT NULL,
  szWarehouseName VARCHAR(100) NOT NULL DEFAULT '',
  szDescription TEXT NULL,
  PRIMARY KEY (szWorkplaceId, szWarehouseId),
  KEY IX_Warehouse_Name (szWorkplaceId, szWarehouseName),
  CONSTRAINT FK_Warehouse_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_Warehouse_Warehouse AS
  SELECT h.szWorkplaceId, w.szWpName AS szWorkplaceName, h.szWarehouseId, h.szWarehouseName, h.szDescription
  FROM CRV_INV_Warehouse h
  JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = h.szWorkplaceId;

DROP PROCEDURE IF EXISTS Warehouse_AddEntry;
DROP PROCEDURE IF EXISTS Warehouse_UpdateEntry;
DROP PROCEDURE IF EXISTS Warehouse_DeleteEntry;
DROP FUNCTION IF EXISTS Warehouse_GetWarehouseName;

DELIMITER //

CREATE PROCEDURE Warehouse_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szWarehouseId VARCHAR(25),
                                    IN p_szWarehouseName VARCHAR(100), IN p_szDescription TEXT)
BEGIN
  IF TRIM(COALESCE(p_szWarehouseId, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The warehouse id must be filled.';
  END IF;
  IF EXISTS (SELECT 1 FROM CRV_INV_Warehouse WHERE szWorkplaceId = p_szWorkplaceId AND szWarehouseId = p_szWarehouseId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The warehouse already exists.';
  END IF;
  INSERT INTO CRV_INV_Warehouse (szWorkplaceId, szWarehouseId, szWarehouseName, szDescription)
  VALUES (p_szWorkplaceId, p_szWarehouseId, COALESCE(p_szWarehouseName, ''), p_szDescription);
END //

CREATE PROCEDURE Warehouse_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szWarehouseId VARCHAR(25),
                                       IN p_szWarehouseName VARCHAR(100), IN p_szDescription TEXT)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_INV_Warehouse
                  WHERE szWorkplaceId = p_szWorkplaceId AND szWarehouseId = p_szWarehouseId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The warehouse does not exist.';
  END IF;
  UPDATE CRV_INV_Warehouse SET szWarehouseName = COALESCE(p_szWarehouseName, ''), szDescription = p_szDescription
   WHERE szWorkplaceId = p_szWorkplaceId AND szWarehouseId = p_szWarehouseId;
END //

CREATE PROCEDURE Warehouse_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szWarehouseId VARCHAR(25))
BEGIN
  DELETE FROM CRV_INV_Warehouse WHERE szWorkplaceId = p_szWorkplaceId AND szWarehouseId = p_szWarehouseId;
END //

CREATE FUNCTION Warehouse_GetWarehouseName(p_szWorkplaceId VARCHAR(25), p_szWarehouseId VARCHAR(25))
  RETURNS VARCHAR(100)
  READS SQL DATA
BEGIN
  RETURN (SELECT szWarehouseName FROM CRV_INV_Warehouse
           WHERE szWorkplaceId = p_szWorkplaceId AND szWarehouseId = p_szWarehouseId);
END //

DELIMITER ;
