-- The demo company's chart of accounts, as a small trading company keeps it: balance-sheet classes
-- 1 (assets) and 2 (liabilities and equity), and the income statement in class 3, whose lines the
-- posting mirrors onto the current-profit account; the income statement reads its six sections.
-- Every id begins with its parent's id. Object and subject 15 of the head office, the
-- general-journal type and the profit accounts.
INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES
  ('IDR', 'Rupiah', 'Rp'), ('USD', 'US dollar', '$');

CALL Coa_AddAccount('11', 'Cash and bank', '1', 2, True, True, '1,');
CALL Coa_AddAccount('1101', 'Cash on hand', '11', 0, False, True, '11,1');
CALL Coa_AddAccount('1110', 'Bank', '11', 0, False, True, '11,1');
CALL Coa_AddAccount('1112', 'Bank USD', '11', 0, False, True, '11,1');
CALL Coa_AddAccount('14', 'Receivables', '1', 2, True, True, '1,');
CALL Coa_AddAccount('1407', 'Other receivables', '14', 0, False, True, '14,1');
CALL Coa_AddAccount('21', 'Payables', '2', 2, True, True, '2,');
CALL Coa_AddAccount('2110', 'Trade payables', '21', 0, False, True, '21,2');
CALL Coa_AddAccount('23', 'Equity', '2', 2, True, True, '2,');
CALL Coa_AddAccount('2301', 'Paid-in capital', '23', 0, False, True, '23,2');
CALL Coa_AddAccount('2310', 'Current year profit', '23', 0, False, True, '23,2');
CALL Coa_AddAccount('2320', 'Retained earnings', '23', 0, False, True, '23,2');
CALL Coa_AddAccount('31', 'Revenue', '3', 2, True, True, '3,');
CALL Coa_AddAccount('3110', 'Sales', '31', 0, False, True, '31,3');
CALL Coa_AddAccount('32', 'Cost of sales', '3', 2, True, True, '3,');
CALL Coa_AddAccount('3210', 'Cost of goods sold', '32', 0, False, True, '32,3');
CALL Coa_AddAccount('33', 'Operating expenses', '3', 2, True, True, '3,');
CALL Coa_AddAccount('3310', 'Office expenses', '33', 0, False, True, '33,3');
CALL Coa_AddAccount('3320', 'Salaries', '33', 0, False, True, '33,3');
CALL Coa_AddAccount('34', 'Other income', '3', 2, True, True, '3,');
CALL Coa_AddAccount('3410', 'Interest income', '34', 0, False, True, '34,3');
CALL Coa_AddAccount('35', 'Other expenses', '3', 2, True, True, '3,');
CALL Coa_AddAccount('3510', 'Currency gain/loss', '35', 0, False, True, '35,3');
CALL Coa_AddAccount('3520', 'Bank charges', '35', 0, False, True, '35,3');
CALL Coa_AddAccount('36', 'Income tax', '3', 2, True, True, '3,');
CALL Coa_AddAccount('3610', 'Income tax expense', '36', 0, False, True, '36,3');
INSERT IGNORE INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES ('1110', 'IDR'), ('1112', 'USD');
-- The cash flow statement lists the ledger movements of the accounts mapped here and starts from the
-- balance of the cash-and-bank parent, so every cash and bank account is mapped, and nothing else:
-- the statement then ends at the cash held. A small trader's money moves in its operations.
CALL CoaCashFlowType_AddEntry('1101', 'OPERATING');
CALL CoaCashFlowType_AddEntry('1110', 'OPERATING');
CALL CoaCashFlowType_AddEntry('1112', 'OPERATING');

CALL Coo_AddObject('HO', '15', 'Head office', 'HO', '1', 0, False, True);
CALL Cos_AddSubject('HO', '15', 'General', '1', 0, NULL, False, True);

INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('GJ', 'General journal');

INSERT INTO CRV_SYS_ConfigurationGeneral (szObjectId, szConfigId, szValue) VALUES
  ('TCommon', 'Common - account id for current profit', '2310'),
  ('TCommon', 'Common - account id for last year profit', '2320'),
  ('TCommon', 'Common - default id for the object', '15'),
  ('TCommon', 'Common - default id for the subject', '15'),
  ('TCommon', 'Report - income statement - account id for revenue', '31'),
  ('TCommon', 'Report - income statement - account id for cost', '32'),
  ('TCommon', 'Report - income statement - account id for expense', '33'),
  ('TCommon', 'Report - income statement - account id for the others revenue', '34'),
  ('TCommon', 'Report - income statement - account id for the others expense', '35'),
  ('TCommon', 'Report - income statement - account id for tax', '36')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) VALUES
  ('HO', 'TJournal', 'Default id for transaction type', 'GJ')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
