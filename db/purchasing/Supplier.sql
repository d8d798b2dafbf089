-- Suppliers of a workplace: address and contacts, credit limit, currency, terms, taxes, bank and the
-- ledger definitions their payables are booked with. Ids come from the workplace's numbering scheme.
-- Empty references are stored as NULL, so that the foreign keys check only what is named.
-- The routines it shares with the other party come from documents/Party.sql, loaded after this file.

DROP VIEW IF EXISTS View_Supplier_Supplier;

CREATE TABLE IF NOT EXISTS CRV_AP_Supplier (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szSupplierId VARCHAR(50) NOT NULL,
  szSupplierName VARCHAR(100) NOT NULL,
  szNickname VARCHAR(50) NOT NULL DEFAULT '',
  szBuilding_1 VARCHAR(100) NOT NULL DEFAULT '',
  szBuilding_2 VARCHAR(100) NOT NULL DEFAULT '',
  szStreet_1 VARCHAR(100) NOT NULL DEFAULT '',
  szStreet_2 VARCHAR(100) NOT NULL DEFAULT '',
  szCityId VARCHAR(50) NOT NULL DEFAULT '',
  szPostalCode VARCHAR(15) NOT NULL DEFAULT '',
  szStateId VARCHAR(50) NOT NULL DEFAULT '',
  szCountryId VARCHAR(50) NOT NULL DEFAULT '',
  szPhoneNumber_1 VARCHAR(25) NOT NULL DEFAULT '',
  szPhoneNumber_2 VARCHAR(25) NOT NULL DEFAULT '',
  szPhoneNumber_3 VARCHAR(25) NOT NULL DEFAULT '',
  szFaxNumber_1 VARCHAR(25) NOT NULL DEFAULT '',
  szFaxNumber_2 VARCHAR(25) NOT NULL DEFAULT '',
  szEmail VARCHAR(100) NOT NULL DEFAULT '',
  szUrl VARCHAR(255) NOT NULL DEFAULT '',
  szSalutationId VARCHAR(25) NOT NULL DEFAULT '',
  szContactPerson VARCHAR(100) NOT NULL DEFAULT '',
  szNote TEXT NULL,
  isActive TINYINT(1) NOT NULL DEFAULT 1,
  decCreditLimit DECIMAL(19,4) NOT NULL DEFAULT 0,
  szCurrencyId VARCHAR(25) NOT NULL,
  szAccountId VARCHAR(30) NULL,
  szOpponentAccountId VARCHAR(30) NULL,
  szJournalAnnotation VARCHAR(255) NOT NULL DEFAULT '',
  szDiscountAccountId VARCHAR(30) NULL,
  szDiscountAnnotation VARCHAR(255) NOT NULL DEFAULT '',
  szObjectId VARCHAR(25) NULL,
  szBankAccountId VARCHAR(25) NULL,
  szBankId VARCHAR(100) NULL,
  szTaxIdNumber VARCHAR(50) NOT NULL DEFAULT '',
  szTaxId VARCHAR(25) NULL,
  szForeignTaxId VARCHAR(25) NULL,
  isUsedSupplierTaxId TINYINT(1) NOT NULL DEFAULT 0,
  szShippingMethodId VARCHAR(25) NULL,
  szPaymentTermId VARCHAR(50) NULL,
  PRIMARY KEY (szWorkplaceId, szSupplierId),
  KEY IX_Supplier_Name (szSupplierName),
  CONSTRAINT FK_Supplier_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Supplier_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Supplier_PaymentTerm FOREIGN KEY (szWorkplaceId, szPaymentTermId)
    REFERENCES CRV_GEN_PaymentTerm (szWorkplaceId, szPaymentTermId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Supplier_Tax FOREIGN KEY (szTaxId) REFERENCES CRV_GEN_Tax (szTaxId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Supplier_ForeignTax FOREIGN KEY (szForeignTaxId) REFERENCES CRV_GEN_Tax (szTaxId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Supplier_ShippingMethod FOREIGN KEY (szWorkplaceId, szShippingMethodId)
    REFERENCES CRV_GEN_ShippingMethod (szWorkplaceId, szShippingMethodId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Supplier_Account FOREIGN KEY (szAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Supplier_OpponentAccount FOREIGN KEY (szOpponentAccountId)
    REFERENCES CRV_GL_ChartOfAccount (szAccountId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Supplier_DiscountAccount FOREIGN KEY (szDiscountAccountId)
    REFERENCES CRV_GL_ChartOfAccount (szAccountId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Supplier_Object FOREIGN KEY (szWorkplaceId, szObjectId)
    REFERENCES CRV_GL_ChartOfObject (szObjectWpId, szObjectId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Supplier_Bank FOREIGN KEY (szWorkplaceId, szBankId) REFERENCES CRV_GEN_Bank (szWorkplaceId, szBankId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_Supplier_BankAccount FOREIGN KEY (szWorkplaceId, szBankId, szBankAccountId)
    REFERENCES CRV_GEN_BankAccount (szWorkplaceId, szBankId, szBankAccountId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Every member of the record, the workplace's name, and both fax numbers in one column for the search.
CREATE VIEW View_Supplier_Supplier AS
  SELECT s.szWorkplaceId, COALESCE(w.szWpName, '') AS szWpName, s.szSupplierId, s.szSupplierName, s.szNickname,
         s.szBuilding_1, s.szBuilding_2, s.szStreet_1, s.szStreet_2, s.szCityId, s.szPostalCode, s.szStateId,
         s.szCountryId, s.szPhoneNumber_1, s.szPhoneNumber_2, s.szPhoneNumber_3, s.szFaxNumber_1, s.szFaxNumber_2,
         CONCAT_WS(' ', NULLIF(s.szFaxNumber_1, ''), NULLIF(s.szFaxNumber_2, '')) AS szFaxNumber,
         s.szEmail, s.szUrl, s.szSalutationId, s.szContactPerson, COALESCE(s.szNote, '') AS szNote, s.isActive,
         s.decCreditLimit, s.szCurrencyId, COALESCE(c.szCurrencyName, '') AS szCurrencyName,
         COALESCE(s.szAccountId, '') AS szAccountId, COALESCE(a.szAccountName, '') AS szAccountName,
         COALESCE(s.szOpponentAccountId, '') AS szOpponentAccountId,
         COALESCE(oa.szAccountName, '') AS szOpponentAccountName, s.szJournalAnnotation,
         COALESCE(s.szDiscountAccountId, '') AS szDiscountAccountId,
         COALESCE(da.szAccountName, '') AS szDiscountAccountName, s.szDiscountAnnotation,
         COALESCE(s.szObjectId, '') AS szObjectId, COALESCE(o.szObjectName, '') AS szObjectName,
         COALESCE(s.szBankAccountId, '') AS szBankAccountId, COALESCE(s.szBankId, '') AS szBankId, s.szTaxIdNumber,
         COALESCE(s.szTaxId, '') AS szTaxId, COALESCE(t.szTaxName, '') AS szTaxName,
         COALESCE(t.decValue, 0) AS decValue, COALESCE(s.szForeignTaxId, '') AS szForeignTaxId,
         COALESCE(ft.szTaxName, '') AS szForeignTaxName, COALESCE(ft.decValue, 0) AS decForeignValue,
         s.isUsedSupplierTaxId, COALESCE(s.szShippingMethodId, '') AS szShippingMethodId,
         COALESCE(s.szPaymentTermId, '') AS szPaymentTermId, COALESCE(p.intDueDays, 0) AS intDueDays,
         COALESCE(p.decDiscount, 0) AS decDiscount, COALESCE(p.intDiscountDays, 0) AS intDiscountDays
  FROM CRV_AP_Supplier s
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = s.szWorkplaceId
  LEFT JOIN CRV_GEN_Currency c ON c.szCurrencyId = s.szCurrencyId
  LEFT JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = s.szAccountId
  LEFT JOIN CRV_GL_ChartOfAccount oa ON oa.szAccountId = s.szOpponentAccountId
  LEFT JOIN CRV_GL_ChartOfAccount da ON da.szAccountId = s.szDiscountAccountId
  LEFT JOIN CRV_GL_ChartOfObject o ON o.szObjectWpId = s.szWorkplaceId AND o.szObjectId = s.szObjectId
  LEFT JOIN CRV_GEN_Tax t ON t.szTaxId = s.szTaxId
  LEFT JOIN CRV_GEN_Tax ft ON ft.szTaxId = s.szForeignTaxId
  LEFT JOIN CRV_GEN_PaymentTerm p ON p.szWorkplaceId = s.szWorkplaceId AND p.szPaymentTermId = s.szPaymentTermId;

DROP PROCEDURE IF EXISTS Supplier_AddEntry;
DROP PROCEDURE IF EXISTS Supplier_UpdateEntry;

DELIMITER //

CREATE PROCEDURE Supplier_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szSupplierId VARCHAR(50),
  IN p_szSupplierName VARCHAR(100), IN p_szNickname VARCHAR(50), IN p_szBuilding_1 VARCHAR(100),
  IN p_szBuilding_2 VARCHAR(100), IN p_szStreet_1 VARCHAR(100), IN p_szStreet_2 VARCHAR(100),
  IN p_szCityId VARCHAR(50), IN p_szPostalCode VARCHAR(15), IN p_szStateId VARCHAR(50), IN p_szCountryId VARCHAR(50),
  IN p_szPhoneNumber_1 VARCHAR(25), IN p_szPhoneNumber_2 VARCHAR(25), IN p_szPhoneNumber_3 VARCHAR(25),
  IN p_szFaxNumber_1 VARCHAR(25), IN p_szFaxNumber_2 VARCHAR(25), IN p_szEmail VARCHAR(100), IN p_szUrl VARCHAR(255),
  IN p_szSalutationId VARCHAR(25), IN p_szContactPerson VARCHAR(100), IN p_szNote TEXT, IN p_isActive TINYINT,
  IN p_decCreditLimit DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25), IN p_szAccountId VARCHAR(30),
  IN p_szOpponentAccountId VARCHAR(30), IN p_szJournalAnnotation VARCHAR(255), IN p_szDiscountAccountId VARCHAR(30),
  IN p_szDiscountAnnotation VARCHAR(255), IN p_szObjectId VARCHAR(25), IN p_szBankAccountId VARCHAR(25),
  IN p_szBankId VARCHAR(100), IN p_szTaxIdNumber VARCHAR(50), IN p_szTaxId VARCHAR(25),
  IN p_szForeignTaxId VARCHAR(25), IN p_isUsedSupplierTaxId TINYINT, IN p_szShippingMethodId VARCHAR(25),
  IN p_szPaymentTermId VARCHAR(50))
BEGIN
  IF TRIM(COALESCE(p_szSupplierName, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A supplier needs a name.';
  END IF;
  INSERT INTO CRV_AP_Supplier (szWorkplaceId, szSupplierId, szSupplierName, szNickname, szBuilding_1, szBuilding_2,
    szStreet_1, szStreet_2, szCityId, szPostalCode, szStateId, szCountryId, szPhoneNumber_1, szPhoneNumber_2,
    szPhoneNumber_3, szFaxNumber_1, szFaxNumber_2, szEmail, szUrl, szSalutationId, szContactPerson, szNote, isActive,
    decCreditLimit, szCurrencyId, szAccountId, szOpponentAccountId, szJournalAnnotation, szDiscountAccountId,
    szDiscountAnnotation, szObjectId, szBankAccountId, szBankId, szTaxIdNumber, szTaxId, szForeignTaxId,
    isUsedSupplierTaxId, szShippingMethodId, szPaymentTermId)
  VALUES (p_szWorkplaceId, p_szSupplierId, p_szSupplierName, p_szNickname, p_szBuilding_1, p_szBuilding_2,
    p_szStreet_1, p_szStreet_2, p_szCityId, p_szPostalCode, p_szStateId, p_szCountryId, p_szPhoneNumber_1,
    p_szPhoneNumber_2, p_szPhoneNumber_3, p_szFaxNumber_1, p_szFaxNumber_2, p_szEmail, p_szUrl, p_szSalutationId,
    p_szContactPerson, p_szNote, p_isActive <> 0, p_decCreditLimit, p_szCurrencyId, NULLIF(p_szAccountId, ''),
    NULLIF(p_szOpponentAccountId, ''), p_szJournalAnnotation, NULLIF(p_szDiscountAccountId, ''),
    p_szDiscountAnnotation, NULLIF(p_szObjectId, ''), NULLIF(p_szBankAccountId, ''), NULLIF(p_szBankId, ''),
    p_szTaxIdNumber, NULLIF(p_szTaxId, ''), NULLIF(p_szForeignTaxId, ''), p_isUsedSupplierTaxId <> 0,
    NULLIF(p_szShippingMethodId, ''), NULLIF(p_szPaymentTermId, ''));
END //

CREATE PROCEDURE Supplier_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szSupplierId VARCHAR(50),
  IN p_szSupplierName VARCHAR(100), IN p_szNickname VARCHAR(50), IN p_szBuilding_1 VARCHAR(100),
  IN p_szBuilding_2 VARCHAR(100), IN p_szStreet_1 VARCHAR(100), IN p_szStreet_2 VARCHAR(100),
  IN p_szCityId VARCHAR(50), IN p_szPostalCode VARCHAR(15), IN p_szStateId VARCHAR(50), IN p_szCountryId VARCHAR(50),
  IN p_szPhoneNumber_1 VARCHAR(25), IN p_szPhoneNumber_2 VARCHAR(25), IN p_szPhoneNumber_3 VARCHAR(25),
  IN p_szFaxNumber_1 VARCHAR(25), IN p_szFaxNumber_2 VARCHAR(25), IN p_szEmail VARCHAR(100), IN p_szUrl VARCHAR(255),
  IN p_szSalutationId VARCHAR(25), IN p_szContactPerson VARCHAR(100), IN p_szNote TEXT, IN p_isActive TINYINT,
  IN p_decCreditLimit DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25), IN p_szAccountId VARCHAR(30),
  IN p_szOpponentAccountId VARCHAR(30), IN p_szJournalAnnotation VARCHAR(255), IN p_szDiscountAccountId VARCHAR(30),
  IN p_szDiscountAnnotation VARCHAR(255), IN p_szObjectId VARCHAR(25), IN p_szBankAccountId VARCHAR(25),
  IN p_szBankId VARCHAR(100), IN p_szTaxIdNumber VARCHAR(50), IN p_szTaxId VARCHAR(25),
  IN p_szForeignTaxId VARCHAR(25), IN p_isUsedSupplierTaxId TINYINT, IN p_szShippingMethodId VARCHAR(25),
  IN p_szPaymentTermId VARCHAR(50))
BEGIN
  IF TRIM(COALESCE(p_szSupplierName, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A supplier needs a name.';
  END IF;
  UPDATE CRV_AP_Supplier
     SET szSupplierName = p_szSupplierName, szNickname = p_szNickname, szBuilding_1 = p_szBuilding_1,
         szBuilding_2 = p_szBuilding_2, szStreet_1 = p_szStreet_1, szStreet_2 = p_szStreet_2, szCityId = p_szCityId,
         szPostalCode = p_szPostalCode, szStateId = p_szStateId, szCountryId = p_szCountryId,
         szPhoneNumber_1 = p_szPhoneNumber_1, szPhoneNumber_2 = p_szPhoneNumber_2, szPhoneNumber_3 = p_szPhoneNumber_3,
         szFaxNumber_1 = p_szFaxNumber_1, szFaxNumber_2 = p_szFaxNumber_2, szEmail = p_szEmail, szUrl = p_szUrl,
         szSalutationId = p_szSalutationId, szContactPerson = p_szContactPerson, szNote = p_szNote,
         isActive = p_isActive <> 0, decCreditLimit = p_decCreditLimit, szCurrencyId = p_szCurrencyId,
         szAccountId = NULLIF(p_szAccountId, ''), szOpponentAccountId = NULLIF(p_szOpponentAccountId, ''),
         szJournalAnnotation = p_szJournalAnnotation, szDiscountAccountId = NULLIF(p_szDiscountAccountId, ''),
         szDiscountAnnotation = p_szDiscountAnnotation, szObjectId = NULLIF(p_szObjectId, ''),
         szBankAccountId = NULLIF(p_szBankAccountId, ''), szBankId = NULLIF(p_szBankId, ''),
         szTaxIdNumber = p_szTaxIdNumber, szTaxId = NULLIF(p_szTaxId, ''), szForeignTaxId = NULLIF(p_szForeignTaxId, ''),
         isUsedSupplierTaxId = p_isUsedSupplierTaxId <> 0, szShippingMethodId = NULLIF(p_szShippingMethodId, ''),
         szPaymentTermId = NULLIF(p_szPaymentTermId, '')
   WHERE szWorkplaceId = p_szWorkplaceId AND szSupplierId = p_szSupplierId;
END //

DELIMITER ;
