-- Customer deposits: the settings of the cash advances and deposit returns (per workplace), the
-- rights of their lists and the lookups of their dialogs.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TCashAdvance', 'Account id for cash advance', '', 'string', 'Deposit liability account credited by cash advances and debited by deposit returns.', 0),
  ('TCashAdvance', 'Annotation format for cash advance', 'Cash advance @PartyName (@PartyNickname) @CashAdvanceId', 'string', 'Annotation of the cash-in of an advance; @PartyId, @PartyName, @PartyNickname and @CashAdvanceId are filled in.', 0),
  ('TCashAdvance', 'Default object id for cash advance', '', 'string', 'Object proposed for a new cash advance.', 0),
  ('TCashAdvance', 'The users are allowed to view the entries that are older than the financial year', 'False', 'boolean', 'True lets the cash advance list start before the current financial year.', 0),
  ('TDepositReturn', 'Annotation for deposit return', 'Deposit return @PartyName (@PartyNickname) @DepositReturnId', 'string', 'Annotation of the cash-out of a return; @PartyId, @PartyName, @PartyNickname and @DepositReturnId are filled in.', 0),
  ('TDepositReturn', 'Default object id for deposit return', '', 'string', 'Object proposed for a new deposit return.', 0),
  ('TDepositReturn', 'Retreat rate', 'False', 'boolean', 'True values the payout at the rate of the deposit returned; False at the rates of the cash layers used.', 0),
  ('TDepositReturn', 'The users are allowed to view the entries that are older than the financial year', 'False', 'boolean', 'True lets the deposit return list start before the current financial year.', 0);

CALL AccessRight_AddListFrameRights('FrameDataBrowserDepositBalance');
CALL AccessRight_AddListFrameRights('FrameDataBrowserCashAdvance');
CALL AccessRight_AddListFrameRights('FrameDataBrowserDepositReturn');

CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditCashAdvance', 'edCustomerId', 'Customer', 'All',
  'szCustomerId AS `Customer id`, szCustomerName AS `Customer name`', 'CRV_AR_Customer', 'szCustomerId',
  'TRUE', 'AND szWorkplaceId = @WorkplaceId AND (szCustomerId LIKE %s OR szCustomerName LIKE %s)',
  'szCustomerId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditCashAdvance', 'edObjectId', 'Object', 'All',
  'szObjectId AS `Object id`, szObjectName AS `Object name`', 'CRV_GL_ChartOfObject', 'szObjectId',
  'TRUE', 'AND szObjectWpId = @WorkplaceId AND isParent = 0 AND (szObjectId LIKE %s OR szObjectName LIKE %s)',
  'szObjectId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditDepositReturn', 'edCustomerId', 'Customer', 'All',
  'szCustomerId AS `Customer id`, szCustomerName AS `Customer name`', 'CRV_AR_Customer', 'szCustomerId',
  'TRUE', 'AND szWorkplaceId = @WorkplaceId AND (szCustomerId LIKE %s OR szCustomerName LIKE %s)',
  'szCustomerId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditDepositReturn', 'edObjectId', 'Object', 'All',
  'szObjectId AS `Object id`, szObjectName AS `Object name`', 'CRV_GL_ChartOfObject', 'szObjectId',
  'TRUE', 'AND szObjectWpId = @WorkplaceId AND isParent = 0 AND (szObjectId LIKE %s OR szObjectName LIKE %s)',
  'szObjectId', True);
