-- Banks a workplace deals with; the user chooses the id. A bank its accounts still name cannot be
-- deleted (the bank accounts' foreign key refuses it).

DROP VIEW IF EXISTS View_Bank_Bank;

CREATE TABLE IF NOT EXISTS CRV_GEN_Bank (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szBankId VARCHAR(100) NOT NULL,
  szAddress TEXT NOT NULL,
  szPhoneNumber VARCHAR(25) NOT NULL DEFAULT '',
  szFaxNumber VARCHAR(25) NOT NULL DEFAULT '',
  szEmail VARCHAR(100) NOT NULL DEFAULT '',
  szUrl VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (szWorkplaceId, szBankId),
  CONSTRAINT FK_Bank_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_Bank_Bank AS
  SELECT b.szWorkplaceId, COALESCE(w.szWpName, '') AS szWpName, b.szBankId, b.szAddress, b.szPhoneNumber,
         b.szFaxNumber, b.szEmail, b.szUrl
  FROM CRV_GEN_Bank b
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = b.szWorkplaceId;

DROP PROCEDURE IF EXISTS Bank_AddEntry;
DROP PROCEDURE IF EXISTS Bank_UpdateEntry;
DROP PROCEDURE IF EXISTS Bank_DeleteEntry;
DROP FUNCTION IF EXISTS Bank_IsEntryExist;

DELIMITER //

CREATE PROCEDURE Bank_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szBankId VARCHAR(100), IN p_szAddress TEXT,
  IN p_szPhoneNumber VARCHAR(25), IN p_szFaxNumber VARCHAR(25), IN p_szEmail VARCHAR(100), IN p_szUrl VARCHAR(255))
BEGIN
  INSERT INTO CRV_GEN_Bank (szWorkplaceId, szBankId, szAddress, szPhoneNumber, szFaxNumber, szEmail, szUrl)
  VALUES (p_szWorkplaceId, p_szBankId, p_szAddress, p_szPhoneNumber, p_szFaxNumber, p_szEmail, p_szUrl);
END //

CREATE PROCEDURE Bank_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szBankId VARCHAR(100), IN p_szAddress TEXT,
  IN p_szPhoneNumber VARCHAR(25), IN p_szFaxNumber VARCHAR(25), IN p_szEmail VARCHAR(100), IN p_szUrl VARCHAR(255))
BEGIN
  UPDATE CRV_GEN_Bank
     SET szAddress = p_szAddress, szPhoneNumber = p_szPhoneNumber, szFaxNumber = p_szFaxNumber,
         szEmail = p_szEmail, szUrl = p_szUrl
   WHERE szWorkplaceId = p_szWorkplaceId AND szBankId = p_szBankId;
END //

CREATE PROCEDURE Bank_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szBankId VARCHAR(100))
BEGIN
  DELETE FROM CRV_GEN_Bank WHERE szWorkplaceId = p_szWorkplaceId AND szBankId = p_szBankId;
END //

-- A bank id is unique within its workplace; another workplace may use the same id.
CREATE FUNCTION Bank_IsEntryExist(p_szWorkplaceId VARCHAR(25), p_szBankId VARCHAR(100)) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GEN_Bank WHERE szWorkplaceId = p_szWorkplaceId AND szBankId = p_szBankId);
END //

DELIMITER ;
