-- Banks, bank accounts and the opening cash: the rights of their lists, the link that adds a bank
-- from the bank account dialog, the bank account's default ledger account and the lookup of it.
CALL AccessRight_AddListFrameRights('FrameDataBrowserBank');
CALL AccessRight_AddListFrameRights('FrameDataBrowserBankAccount');
CALL AccessRight_AddListFrameRights('FrameDataBrowserCashInitiation');
CALL AccessRight_SeedRight('DialogEditBankAccount', 'lblAddNewBank', 'Add a new bank');

INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TBankAccount', 'Default account id for the bank a/c', '', 'string', 'The ledger account a new bank account proposes.', 0);

CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditBankAccount', 'edAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND isActive = 1 AND (szAccountId LIKE %s OR szAccountName LIKE %s)',
  'szAccountId', True);
