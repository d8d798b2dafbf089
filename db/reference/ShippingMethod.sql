-- Shipping methods: per workplace, an id with a description.

DROP VIEW IF EXISTS View_ShippingMethod_ShippingMethod;

CREATE TABLE IF NOT EXISTS CRV_GEN_ShippingMethod (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szShippingMethodId VARCHAR(25) NOT NULL,
  szDescription TEXT NULL,
  PRIMARY KEY (szWorkplaceId, szShippingMethodId),
  CONSTRAINT FK_ShippingMethod_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_ShippingMethod_ShippingMethod AS
  SELECT s.szWorkplaceId, w.szWpName, s.szShippingMethodId, s.szDescription
  FROM CRV_GEN_ShippingMethod s
  JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = s.szWorkplaceId;

DROP PROCEDURE IF EXISTS ShippingMethod_AddEntry;
DROP PROCEDURE IF EXISTS ShippingMethod_UpdateEntry;
DROP PROCEDURE IF EXISTS ShippingMethod_DeleteEntry;
DROP FUNCTION IF EXISTS ShippingMethod_IsEntryExist;

DELIMITER //

CREATE PROCEDURE ShippingMethod_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szShippingMethodId VARCHAR(25),
                                         IN p_szDescription TEXT)
BEGIN
  IF TRIM(COALESCE(p_szShippingMethodId, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The shipping method must be filled.';
  END IF;
  IF EXISTS (SELECT 1 FROM CRV_GEN_ShippingMethod
              WHERE szWorkplaceId = p_szWorkplaceId AND szShippingMethodId = p_szShippingMethodId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The shipping method already exists.';
  END IF;
  INSERT INTO CRV_GEN_ShippingMethod (szWorkplaceId, szShippingMethodId, szDescription)
  VALUES (p_szWorkplaceId, p_szShippingMethodId, p_szDescription);
END //

CREATE PROCEDURE ShippingMethod_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szShippingMethodId VARCHAR(25),
                                            IN p_szDescription TEXT)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_GEN_ShippingMethod
                  WHERE szWorkplaceId = p_szWorkplaceId AND szShippingMethodId = p_szShippingMethodId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The shipping method does not exist.';
  END IF;
  UPDATE CRV_GEN_ShippingMethod SET szDescription = p_szDescription
   WHERE szWorkplaceId = p_szWorkplaceId AND szShippingMethodId = p_szShippingMethodId;
END //

CREATE PROCEDURE ShippingMethod_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szShippingMethodId VARCHAR(25))
BEGIN
  DELETE FROM CRV_GEN_ShippingMethod
   WHERE szWorkplaceId = p_szWorkplaceId AND szShippingMethodId = p_szShippingMethodId;
END //

CREATE FUNCTION ShippingMethod_IsEntryExist(p_szWorkplaceId VARCHAR(25), p_szShippingMethodId VARCHAR(25))
  RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GEN_ShippingMethod
                  WHERE szWorkplaceId = p_szWorkplaceId AND szShippingMethodId = p_szShippingMethodId);
END //

DELIMITER ;
