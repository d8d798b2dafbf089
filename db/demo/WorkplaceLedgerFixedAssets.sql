-- The accounts the fixed-asset settings propose: tangible assets under 15, intangible ones under
-- 16, their accumulated depreciation and amortization under 17 and the depreciation expenses
-- under the operating expenses; depreciation journals are of type FA.
CALL Coa_AddAccount('15', 'Fixed assets', '1', 2, True, True, '1,');
CALL Coa_AddAccount('1510', 'Equipment', '15', 0, False, True, '15,1');
CALL Coa_AddAccount('1520', 'Vehicles', '15', 0, False, True, '15,1');
CALL Coa_AddAccount('16', 'Intangible assets', '1', 2, True, True, '1,');
CALL Coa_AddAccount('1610', 'Software licences', '16', 0, False, True, '16,1');
CALL Coa_AddAccount('17', 'Accumulated depreciation', '1', 2, True, True, '1,');
CALL Coa_AddAccount('1710', 'Accumulated depreciation of fixed assets', '17', 0, False, True, '17,1');
CALL Coa_AddAccount('1720', 'Accumulated amortization', '17', 0, False, True, '17,1');
CALL Coa_AddAccount('3330', 'Depreciation expense', '33', 0, False, True, '33,3');
CALL Coa_AddAccount('3340', 'Amortization expense', '33', 0, False, True, '33,3');

INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('FA', 'Fixed-asset depreciation');
