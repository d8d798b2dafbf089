-- The demo company's receivables: their journal types, the output VAT, the cost of goods sold
-- against the merchandise, and the accounts of less and over payments.
CALL Coa_AddAccount('2181', 'Output VAT', '21', 0, False, True, '21,2');
CALL Coa_AddAccount('3441', 'Overpayments received', '34', 0, False, True, '34,3');
CALL Coa_AddAccount('3541', 'Less payments', '35', 0, False, True, '35,3');
INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('AR', 'Receivable'), ('ARL', 'Receivable less payment');

INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) VALUES
  ('HO', 'TReceivable', 'Transaction type id for receivable', 'AR'),
  ('HO', 'TReceivable', 'Transaction type id for receivable paid off in case of the less payment', 'ARL'),
  ('HO', 'TReceivable', 'Account id for output Value Added Tax (VAT)', '2181'),
  ('HO', 'TReceivable', 'Account id for Cost of Goods Sold (COGS)', '3210'),
  ('HO', 'TReceivable', 'Account id for COGS''s opponent', '1310'),
  ('HO', 'TReceivable', 'Account id for less payment', '3541'),
  ('HO', 'TReceivable', 'Account id for overpayment', '3441'),
  ('HO', 'TReceivable', 'Cash account id for receivable payment', '1101')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
