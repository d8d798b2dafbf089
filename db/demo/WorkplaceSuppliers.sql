-- A supplier of the demo company with what a supplier names: a payment term, the taxes, a shipping
-- method, the payable, purchase and discount accounts (proposed to new suppliers as well). What is
-- bought is goods for stock: it is debited to the merchandise inventory, which the cost of the goods
-- sold and the stock counts credit, so that the account keeps the value of the stock.
CALL Coa_AddAccount('3120', 'Purchase discounts', '31', 0, False, True, '31,3');

INSERT IGNORE INTO CRV_GEN_PaymentTerm (szWorkplaceId, szPaymentTermId, szDescription, intDueDays, decDiscount,
                                        intDiscountDays) VALUES
  ('HO', 'NET30', 'Due in 30 days, 2 % off within 10', 30, 0.02, 10),
  ('HO', 'COD', 'Cash on delivery', 0, 0, 0);
INSERT IGNORE INTO CRV_GEN_Tax (szTaxId, szTaxName, decValue) VALUES ('VAT', 'Value added tax', 0.11),
  ('NONE', 'No tax', 0);
INSERT IGNORE INTO CRV_GEN_ShippingMethod (szWorkplaceId, szShippingMethodId, szDescription) VALUES
  ('HO', 'TRUCK', 'By truck');

INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) VALUES
  ('HO', 'TSupplier', 'Default account id for payable', '2110'),
  ('HO', 'TSupplier', 'Default account id for payable opponent', '1310'),
  ('HO', 'TSupplier', 'Default account id for payable payment discount', '3120')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);

-- Its id lies outside the numbers the scheme draws, so that no supplier added later meets it.
INSERT IGNORE INTO CRV_AP_Supplier (szWorkplaceId, szSupplierId, szSupplierName, szNickname, szBuilding_1,
  szStreet_1, szCityId, szPostalCode, szStateId, szCountryId, szPhoneNumber_1, szEmail, isActive, decCreditLimit,
  szCurrencyId, szAccountId, szOpponentAccountId, szJournalAnnotation, szDiscountAccountId, szDiscountAnnotation,
  szObjectId, szTaxId, szForeignTaxId, isUsedSupplierTaxId, szShippingMethodId, szPaymentTermId) VALUES
  ('HO', 'SUP-HO-DEMO', 'PT Sumber Makmur', 'Sumber Makmur', 'Gedung Niaga', 'Jl. Gatot Subroto 12', 'Jakarta',
   '12930', 'DKI Jakarta', 'Indonesia', '0215550123', 'sales@sumbermakmur.example', 1, 50000000, 'IDR', '2110',
   '1310', 'Purchase @PartyName invoice @InvoiceId @PoId', '3120', 'Payment discount @PartyName @PoId', '15',
   'VAT', 'NONE', 1, 'TRUCK', 'NET30');
