-- Customers of a workplace. The cash documents read id, name and nickname; the selling area adds
-- the rest of the customer record to this table by steps.

DROP VIEW IF EXISTS View_Customer_Customer;

CREATE TABLE IF NOT EXISTS CRV_AR_Customer (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szCustomerId VARCHAR(25) NOT NULL,
  szCustomerName VARCHAR(100) NOT NULL DEFAULT '',
  szNickname VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (szWorkplaceId, szCustomerId),
  CONSTRAINT FK_Customer_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_Customer_Customer AS
  SELECT c.szWorkplaceId, COALESCE(w.szWpName, '') AS szWpName, c.szCustomerId, c.szCustomerName, c.szNickname
  FROM CRV_AR_Customer c
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = c.szWorkplaceId;

DROP FUNCTION IF EXISTS Customer_GetCustomerName;

DELIMITER //

-- Empty for a customer the workplace does not have.
CREATE FUNCTION Customer_GetCustomerName(p_szWorkplaceId VARCHAR(25), p_szCustomerId VARCHAR(25))
  RETURNS VARCHAR(100)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szCustomerName FROM CRV_AR_Customer
                   WHERE szWorkplaceId = p_szWorkplaceId AND szCustomerId = p_szCustomerId), '');
END //

DELIMITER ;
