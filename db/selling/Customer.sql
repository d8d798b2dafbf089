-- Customers of a workplace: address and contacts, credit limit, currency, terms, taxes, bank, bonded
-- zone and the ledger definitions their receivables are booked with. Ids come from the workplace's
-- numbering scheme. The table shipped first with id, name and nickname only (the cash documents'
-- customers); the rest came by steps with defaults, so those rows and four-column inserts still
-- work. Empty references are stored as NULL, so that the foreign keys check only what is named.
-- The view lives in CustomerView.sql: it reads the deposit balances, whose table refers to this one.
-- The routines it shares with the other party come from documents/Party.sql, loaded after this file.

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

CALL Schema_RunStep('Customer-01 the whole customer record',
  'ALTER TABLE CRV_AR_Customer
     ADD COLUMN szBuilding_1 VARCHAR(100) NOT NULL DEFAULT '''',
     ADD COLUMN szBuilding_2 VARCHAR(100) NOT NULL DEFAULT '''',
     ADD COLUMN szStreet_1 VARCHAR(100) NOT NULL DEFAULT '''',
     ADD COLUMN szStreet_2 VARCHAR(100) NOT NULL DEFAULT '''',
     ADD COLUMN szCityId VARCHAR(50) NOT NULL DEFAULT '''',
     ADD COLUMN szPostalCode VARCHAR(15) NOT NULL DEFAULT '''',
     ADD COLUMN szStateId VARCHAR(50) NOT NULL DEFAULT '''',
     ADD COLUMN szCountryId VARCHAR(50) NOT NULL DEFAULT '''',
     ADD COLUMN szPhoneNumber_1 VARCHAR(25) NOT NULL DEFAULT '''',
     ADD COLUMN szPhoneNumber_2 VARCHAR(25) NOT NULL DEFAULT '''',
     ADD COLUMN szPhoneNumber_3 VARCHAR(25) NOT NULL DEFAULT '''',
     ADD COLUMN szFaxNumber_1 VARCHAR(25) NOT NULL DEFAULT '''',
     ADD COLUMN szFaxNumber_2 VARCHAR(25) NOT NULL DEFAULT '''',
     ADD COLUMN szEmail VARCHAR(100) NOT NULL DEFAULT '''',
     ADD COLUMN szUrl VARCHAR(255) NOT NULL DEFAULT '''',
     ADD COLUMN szSalutationId VARCHAR(25) NOT NULL DEFAULT '''',
     ADD COLUMN szContactPerson VARCHAR(100) NOT NULL DEFAULT '''',
     ADD COLUMN szNote TEXT NULL,
     ADD COLUMN isActive TINYINT(1) NOT NULL DEFAULT 1,
     ADD COLUMN decCreditLimit DECIMAL(19,4) NOT NULL DEFAULT 0,
     ADD COLUMN szCurrencyId VARCHAR(25) NULL,
     ADD COLUMN szAccountId VARCHAR(30) NULL,
     ADD COLUMN szOpponentAccountId VARCHAR(30) NULL,
     ADD COLUMN szJournalAnnotation VARCHAR(255) NOT NULL DEFAULT '''',
     ADD COLUMN szDiscountAccountId VARCHAR(30) NULL,
     ADD COLUMN szDiscountAnnotation VARCHAR(255) NOT NULL DEFAULT '''',
     ADD COLUMN szObjectId VARCHAR(25) NULL,
     ADD COLUMN szBankAccountId VARCHAR(25) NULL,
     ADD COLUMN szBankId VARCHAR(100) NULL,
     ADD COLUMN szTaxIdNumber VARCHAR(50) NOT NULL DEFAULT '''',
     ADD COLUMN szTaxId VARCHAR(25) NULL,
     ADD COLUMN szForeignTaxId VARCHAR(25) NULL,
     ADD COLUMN isUsedCustomerTaxId TINYINT(1) NOT NULL DEFAULT 0,
     ADD COLUMN IsBondedZone TINYINT(1) NOT NULL DEFAULT 0,
     ADD COLUMN szShippingMethodId VARCHAR(25) NULL,
     ADD COLUMN szPaymentTermId VARCHAR(50) NULL,
     ADD KEY IX_Customer_Name (szCustomerName)');
CALL Schema_RunStep('Customer-02 a customer names existing masters',
  'ALTER TABLE CRV_AR_Customer
     ADD CONSTRAINT FK_Customer_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
       ON DELETE RESTRICT ON UPDATE CASCADE,
     ADD CONSTRAINT FK_Customer_PaymentTerm FOREIGN KEY (szWorkplaceId, szPaymentTermId)
       REFERENCES CRV_GEN_PaymentTerm (szWorkplaceId, szPaymentTermId) ON DELETE RESTRICT ON UPDATE CASCADE,
     ADD CONSTRAINT FK_Customer_Tax FOREIGN KEY (szTaxId) REFERENCES CRV_GEN_Tax (szTaxId)
       ON DELETE RESTRICT ON UPDATE CASCADE,
     ADD CONSTRAINT FK_Customer_ForeignTax FOREIGN KEY (szForeignTaxId) REFERENCES CRV_GEN_Tax (szTaxId)
       ON DELETE RESTRICT ON UPDATE CASCADE,
     ADD CONSTRAINT FK_Customer_ShippingMethod FOREIGN KEY (szWorkplaceId, szShippingMethodId)
       REFERENCES CRV_GEN_ShippingMethod (szWorkplaceId, szShippingMethodId) ON DELETE RESTRICT ON UPDATE CASCADE,
     ADD CONSTRAINT FK_Customer_Account FOREIGN KEY (szAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
       ON DELETE RESTRICT ON UPDATE CASCADE,
     ADD CONSTRAINT FK_Customer_OpponentAccount FOREIGN KEY (szOpponentAccountId)
       REFERENCES CRV_GL_ChartOfAccount (szAccountId) ON DELETE RESTRICT ON UPDATE CASCADE,
     ADD CONSTRAINT FK_Customer_DiscountAccount FOREIGN KEY (szDiscountAccountId)
       REFERENCES CRV_GL_ChartOfAccount (szAccountId) ON DELETE RESTRICT ON UPDATE CASCADE,
     ADD CONSTRAINT FK_Customer_Object FOREIGN KEY (szWorkplaceId, szObjectId)
       REFERENCES CRV_GL_ChartOfObject (szObjectWpId, szObjectId) ON DELETE RESTRICT ON UPDATE CASCADE,
     ADD CONSTRAINT FK_Customer_Bank FOREIGN KEY (szWorkplaceId, szBankId)
       REFERENCES CRV_GEN_Bank (szWorkplaceId, szBankId) ON DELETE RESTRICT ON UPDATE CASCADE,
     ADD CONSTRAINT FK_Customer_BankAccount FOREIGN KEY (szWorkplaceId, szBankId, szBankAccountId)
       REFERENCES CRV_GEN_BankAccount (szWorkplaceId, szBankId, szBankAccountId) ON DELETE RESTRICT ON UPDATE CASCADE');

DROP PROCEDURE IF EXISTS Customer_AddEntry;
DROP PROCEDURE IF EXISTS Customer_UpdateEntry;
DROP FUNCTION IF EXISTS Customer_IsBondedZone;
DROP FUNCTION IF EXISTS Customer_GetContactPersonWithSalutation;

DELIMITER //

CREATE PROCEDURE Customer_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szCustomerId VARCHAR(25),
  IN p_szCustomerName VARCHAR(100), IN p_szNickname VARCHAR(50), IN p_szBuilding_1 VARCHAR(100),
  IN p_szBuilding_2 VARCHAR(100), IN p_szStreet_1 VARCHAR(100), IN p_szStreet_2 VARCHAR(100),
  IN p_szCityId VARCHAR(50), IN p_szPostalCode VARCHAR(15), IN p_szStateId VARCHAR(50), IN p_szCountryId VARCHAR(50),
  IN p_szPhoneNumber_1 VARCHAR(25), IN p_szPhoneNumber_2 VARCHAR(25), IN p_szPhoneNumber_3 VARCHAR(25),
  IN p_szFaxNumber_1 VARCHAR(25), IN p_szFaxNumber_2 VARCHAR(25), IN p_szEmail VARCHAR(100), IN p_szUrl VARCHAR(255),
  IN p_szSalutationId VARCHAR(25), IN p_szContactPerson VARCHAR(100), IN p_szNote TEXT, IN p_isActive TINYINT,
  IN p_decCreditLimit DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25), IN p_szAccountId VARCHAR(30),
  IN p_szOpponentAccountId VARCHAR(30), IN p_szJournalAnnotation VARCHAR(255), IN p_szDiscountAccountId VARCHAR(30),
  IN p_szDiscountAnnotation VARCHAR(255), IN p_szObjectId VARCHAR(25), IN p_szBankAccountId VARCHAR(25),
  IN p_szBankId VARCHAR(100), IN p_szTaxIdNumber VARCHAR(50), IN p_szTaxId VARCHAR(25),
  IN p_szForeignTaxId VARCHAR(25), IN p_isUsedCustomerTaxId TINYINT, IN p_IsBondedZone TINYINT, IN p_szShippingMethodId VARCHAR(25),
  IN p_szPaymentTermId VARCHAR(50))
BEGIN
  IF TRIM(COALESCE(p_szCustomerName, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A customer needs a name.';
  END IF;
  INSERT INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname, szBuilding_1, szBuilding_2,
    szStreet_1, szStreet_2, szCityId, szPostalCode, szStateId, szCountryId, szPhoneNumber_1, szPhoneNumber_2,
    szPhoneNumber_3, szFaxNumber_1, szFaxNumber_2, szEmail, szUrl, szSalutationId, szContactPerson, szNote, isActive,
    decCreditLimit, szCurrencyId, szAccountId, szOpponentAccountId, szJournalAnnotation, szDiscountAccountId,
    szDiscountAnnotation, szObjectId, szBankAccountId, szBankId, szTaxIdNumber, szTaxId, szForeignTaxId,
    isUsedCustomerTaxId, IsBondedZone, szShippingMethodId, szPaymentTermId)
  VALUES (p_szWorkplaceId, p_szCustomerId, p_szCustomerName, p_szNickname, p_szBuilding_1, p_szBuilding_2,
    p_szStreet_1, p_szStreet_2, p_szCityId, p_szPostalCode, p_szStateId, p_szCountryId, p_szPhoneNumber_1,
    p_szPhoneNumber_2, p_szPhoneNumber_3, p_szFaxNumber_1, p_szFaxNumber_2, p_szEmail, p_szUrl, p_szSalutationId,
    p_szContactPerson, p_szNote, p_isActive <> 0, p_decCreditLimit, NULLIF(p_szCurrencyId, ''), NULLIF(p_szAccountId, ''),
    NULLIF(p_szOpponentAccountId, ''), p_szJournalAnnotation, NULLIF(p_szDiscountAccountId, ''),
    p_szDiscountAnnotation, NULLIF(p_szObjectId, ''), NULLIF(p_szBankAccountId, ''), NULLIF(p_szBankId, ''),
    p_szTaxIdNumber, NULLIF(p_szTaxId, ''), NULLIF(p_szForeignTaxId, ''), p_isUsedCustomerTaxId <> 0,
    p_IsBondedZone <> 0, NULLIF(p_szShippingMethodId, ''), NULLIF(p_szPaymentTermId, ''));
END //

CREATE PROCEDURE Customer_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szCustomerId VARCHAR(25),
  IN p_szCustomerName VARCHAR(100), IN p_szNickname VARCHAR(50), IN p_szBuilding_1 VARCHAR(100),
  IN p_szBuilding_2 VARCHAR(100), IN p_szStreet_1 VARCHAR(100), IN p_szStreet_2 VARCHAR(100),
  IN p_szCityId VARCHAR(50), IN p_szPostalCode VARCHAR(15), IN p_szStateId VARCHAR(50), IN p_szCountryId VARCHAR(50),
  IN p_szPhoneNumber_1 VARCHAR(25), IN p_szPhoneNumber_2 VARCHAR(25), IN p_szPhoneNumber_3 VARCHAR(25),
  IN p_szFaxNumber_1 VARCHAR(25), IN p_szFaxNumber_2 VARCHAR(25), IN p_szEmail VARCHAR(100), IN p_szUrl VARCHAR(255),
  IN p_szSalutationId VARCHAR(25), IN p_szContactPerson VARCHAR(100), IN p_szNote TEXT, IN p_isActive TINYINT,
  IN p_decCreditLimit DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25), IN p_szAccountId VARCHAR(30),
  IN p_szOpponentAccountId VARCHAR(30), IN p_szJournalAnnotation VARCHAR(255), IN p_szDiscountAccountId VARCHAR(30),
  IN p_szDiscountAnnotation VARCHAR(255), IN p_szObjectId VARCHAR(25), IN p_szBankAccountId VARCHAR(25),
  IN p_szBankId VARCHAR(100), IN p_szTaxIdNumber VARCHAR(50), IN p_szTaxId VARCHAR(25),
  IN p_szForeignTaxId VARCHAR(25), IN p_isUsedCustomerTaxId TINYINT, IN p_IsBondedZone TINYINT, IN p_szShippingMethodId VARCHAR(25),
  IN p_szPaymentTermId VARCHAR(50))
BEGIN
  IF TRIM(COALESCE(p_szCustomerName, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A customer needs a name.';
  END IF;
  UPDATE CRV_AR_Customer
     SET szCustomerName = p_szCustomerName, szNickname = p_szNickname, szBuilding_1 = p_szBuilding_1,
         szBuilding_2 = p_szBuilding_2, szStreet_1 = p_szStreet_1, szStreet_2 = p_szStreet_2, szCityId = p_szCityId,
         szPostalCode = p_szPostalCode, szStateId = p_szStateId, szCountryId = p_szCountryId,
         szPhoneNumber_1 = p_szPhoneNumber_1, szPhoneNumber_2 = p_szPhoneNumber_2, szPhoneNumber_3 = p_szPhoneNumber_3,
         szFaxNumber_1 = p_szFaxNumber_1, szFaxNumber_2 = p_szFaxNumber_2, szEmail = p_szEmail, szUrl = p_szUrl,
         szSalutationId = p_szSalutationId, szContactPerson = p_szContactPerson, szNote = p_szNote,
         isActive = p_isActive <> 0, decCreditLimit = p_decCreditLimit, szCurrencyId = NULLIF(p_szCurrencyId, ''),
         szAccountId = NULLIF(p_szAccountId, ''), szOpponentAccountId = NULLIF(p_szOpponentAccountId, ''),
         szJournalAnnotation = p_szJournalAnnotation, szDiscountAccountId = NULLIF(p_szDiscountAccountId, ''),
         szDiscountAnnotation = p_szDiscountAnnotation, szObjectId = NULLIF(p_szObjectId, ''),
         szBankAccountId = NULLIF(p_szBankAccountId, ''), szBankId = NULLIF(p_szBankId, ''),
         szTaxIdNumber = p_szTaxIdNumber, szTaxId = NULLIF(p_szTaxId, ''), szForeignTaxId = NULLIF(p_szForeignTaxId, ''),
         isUsedCustomerTaxId = p_isUsedCustomerTaxId <> 0, IsBondedZone = p_IsBondedZone <> 0,
         szShippingMethodId = NULLIF(p_szShippingMethodId, ''),
         szPaymentTermId = NULLIF(p_szPaymentTermId, '')
   WHERE szWorkplaceId = p_szWorkplaceId AND szCustomerId = p_szCustomerId;
END //

CREATE FUNCTION Customer_IsBondedZone(p_szWorkplaceId VARCHAR(25), p_szCustomerId VARCHAR(25))
  RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT IsBondedZone FROM CRV_AR_Customer
                   WHERE szWorkplaceId = p_szWorkplaceId AND szCustomerId = p_szCustomerId), 0);
END //

-- "Mr. Budi": the salutation, a blank and the name; either alone when the other is empty.
CREATE FUNCTION Customer_GetContactPersonWithSalutation(p_szWorkplaceId VARCHAR(25), p_szCustomerId VARCHAR(25))
  RETURNS VARCHAR(130)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT CONCAT_WS(' ', NULLIF(szSalutationId, ''), NULLIF(szContactPerson, ''))
                   FROM CRV_AR_Customer
                   WHERE szWorkplaceId = p_szWorkplaceId AND szCustomerId = p_szCustomerId), '');
END //

DELIMITER ;
