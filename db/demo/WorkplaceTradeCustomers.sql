-- The demo customers buy in rupiah on 30 days, booked on trade receivables against sales.
CALL Coa_AddAccount('1401', 'Trade receivables', '14', 0, False, True, '14,1');
CALL Coa_AddAccount('3130', 'Sales discounts', '31', 0, False, True, '31,3');

INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) VALUES
  ('HO', 'TCustomer', 'Default account id for receivable', '1401'),
  ('HO', 'TCustomer', 'Default account id for receivable opponent', '3110'),
  ('HO', 'TCustomer', 'Default account id for receivable payment discount', '3130')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);

UPDATE CRV_AR_Customer
   SET szCurrencyId = 'IDR', szPaymentTermId = 'NET30', szAccountId = '1401', szOpponentAccountId = '3110',
       szDiscountAccountId = '3130', szJournalAnnotation = 'Sale @PartyName invoice @InvoiceId @SoId',
       szDiscountAnnotation = 'Payment discount @PartyName @SoId', szObjectId = '15', szTaxId = 'VAT'
 WHERE szWorkplaceId = 'HO' AND szCustomerId IN ('C001', 'C002') AND szCurrencyId IS NULL;
