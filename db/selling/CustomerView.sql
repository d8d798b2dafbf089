-- Every member of the customer record, the workplace's name, both fax numbers in one column for the
-- search, and the deposit the customer holds in its own currency.

DROP VIEW IF EXISTS View_Customer_Customer;

CREATE VIEW View_Customer_Customer AS
  SELECT s.szWorkplaceId, COALESCE(w.szWpName, '') AS szWpName, s.szCustomerId, s.szCustomerName, s.szNickname,
         s.szBuilding_1, s.szBuilding_2, s.szStreet_1, s.szStreet_2, s.szCityId, s.szPostalCode, s.szStateId,
         s.szCountryId, s.szPhoneNumber_1, s.szPhoneNumber_2, s.szPhoneNumber_3, s.szFaxNumber_1, s.szFaxNumber_2,
         CONCAT_WS(' ', NULLIF(s.szFaxNumber_1, ''), NULLIF(s.szFaxNumber_2, '')) AS szFaxNumber,
         s.szEmail, s.szUrl, s.szSalutationId, s.szContactPerson, COALESCE(s.szNote, '') AS szNote, s.isActive,
         s.decCreditLimit,
         COALESCE((SELECT SUM(d.decAmount) FROM CRV_CASH_DepositBalance d
                   WHERE d.szWorkplaceId = s.szWorkplaceId AND d.szCustomerId = s.szCustomerId
                     AND d.szCurrencyId = s.szCurrencyId), 0) AS decDeposit,
         COALESCE(s.szCurrencyId, '') AS szCurrencyId, COALESCE(c.szCurrencyName, '') AS szCurrencyName,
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
         s.isUsedCustomerTaxId, s.IsBondedZone, COALESCE(s.szShippingMethodId, '') AS szShippingMethodId,
         COALESCE(s.szPaymentTermId, '') AS szPaymentTermId, COALESCE(p.intDueDays, 0) AS intDueDays,
         COALESCE(p.decDiscount, 0) AS decDiscount, COALESCE(p.intDiscountDays, 0) AS intDiscountDays
  FROM CRV_AR_Customer s
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = s.szWorkplaceId
  LEFT JOIN CRV_GEN_Currency c ON c.szCurrencyId = s.szCurrencyId
  LEFT JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = s.szAccountId
  LEFT JOIN CRV_GL_ChartOfAccount oa ON oa.szAccountId = s.szOpponentAccountId
  LEFT JOIN CRV_GL_ChartOfAccount da ON da.szAccountId = s.szDiscountAccountId
  LEFT JOIN CRV_GL_ChartOfObject o ON o.szObjectWpId = s.szWorkplaceId AND o.szObjectId = s.szObjectId
  LEFT JOIN CRV_GEN_Tax t ON t.szTaxId = s.szTaxId
  LEFT JOIN CRV_GEN_Tax ft ON ft.szTaxId = s.szForeignTaxId
  LEFT JOIN CRV_GEN_PaymentTerm p ON p.szWorkplaceId = s.szWorkplaceId AND p.szPaymentTermId = s.szPaymentTermId;
