-- The stock counts of the demo company: goods missing go to a stock opname loss account under the
-- other expenses, goods found to a gain under the other income, both against the inventory
-- account; the write-off journals are of type OP under the head office's object 15.
CALL Coa_AddAccount('13', 'Inventories', '1', 2, True, True, '1,');
CALL Coa_AddAccount('1310', 'Merchandise inventory', '13', 0, False, True, '13,1');
CALL Coa_AddAccount('3430', 'Stock opname gain', '34', 0, False, True, '34,3');
CALL Coa_AddAccount('3530', 'Stock opname loss', '35', 0, False, True, '35,3');

INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('OP', 'Stock opname');

INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) VALUES
  ('HO', 'TStockOpname', 'Account id for stock opname - gain', '3430'),
  ('HO', 'TStockOpname', 'Account id for stock opname - lost', '3530'),
  ('HO', 'TStockOpname', 'Account id for stock opname''s opponent', '1310'),
  ('HO', 'TStockOpname', 'Object id for stock opname', '15'),
  ('HO', 'TStockOpname', 'Transaction type id for stock opname', 'OP')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
