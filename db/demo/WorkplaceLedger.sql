-- The demo company's small ledger, so that a first journal can be entered and posted: a few
-- accounts, object and subject 15 of the head office, the general-journal type and the profit
-- accounts the posting and the closing mirror income-statement lines onto.
CALL Coa_AddAccount('11', 'Cash and bank', '1', 2, True, True, '1,');
CALL Coa_AddAccount('1101', 'Cash on hand', '11', 0, False, True, '11,1');
CALL Coa_AddAccount('14', 'Receivables', '1', 2, True, True, '1,');
CALL Coa_AddAccount('1407', 'Other receivables', '14', 0, False, True, '14,1');
CALL Coa_AddAccount('23', 'Equity', '2', 2, True, True, '2,');
CALL Coa_AddAccount('2310', 'Current year profit', '23', 0, False, True, '23,2');
CALL Coa_AddAccount('2320', 'Retained earnings', '23', 0, False, True, '23,2');
CALL Coa_AddAccount('31', 'Revenue', '3', 2, True, True, '3,');
CALL Coa_AddAccount('3110', 'Sales', '31', 0, False, True, '31,3');
CALL Coa_AddAccount('61', 'Expenses', '3', 2, True, True, '3,');
CALL Coa_AddAccount('6110', 'Office expenses', '61', 0, False, True, '61,3');

CALL Coo_AddObject('HO', '15', 'Head office', 'HO', '1', 0, False, True);
CALL Cos_AddSubject('HO', '15', 'General', '1', 0, NULL, False, True);

INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('GJ', 'General journal');

INSERT INTO CRV_SYS_ConfigurationGeneral (szObjectId, szConfigId, szValue) VALUES
  ('TCommon', 'Common - account id for current profit', '2310'),
  ('TCommon', 'Common - account id for last year profit', '2320'),
  ('TCommon', 'Common - default id for the object', '15'),
  ('TCommon', 'Common - default id for the subject', '15')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) VALUES
  ('HO', 'TJournal', 'Default id for transaction type', 'GJ')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
