-- The demo company's payables: their journal types, the input VAT and the accounts of less and
-- over payments to suppliers.
CALL Coa_AddAccount('1481', 'Input VAT', '14', 0, False, True, '14,1');
CALL Coa_AddAccount('3442', 'Less payments to suppliers', '34', 0, False, True, '34,3');
CALL Coa_AddAccount('3542', 'Overpayments to suppliers', '35', 0, False, True, '35,3');
INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('AP', 'Payable'), ('APL', 'Payable less payment');

INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) VALUES
  ('HO', 'TPayable', 'Transaction type id for payable', 'AP'),
  ('HO', 'TPayable', 'Transaction type id for payable paid off in case of the less payment', 'APL'),
  ('HO', 'TPayable', 'Account id for input Value Added Tax (VAT)', '1481'),
  ('HO', 'TPayable', 'Account id for less payment', '3442'),
  ('HO', 'TPayable', 'Account id for overpayment', '3542'),
  ('HO', 'TPayable', 'Cash account id for payable payment', '1101')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
