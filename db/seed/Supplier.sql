-- Suppliers: the proposals a new supplier starts with (per workplace), the rights of the list and of
-- the dialog's add links, and the lookups of the dialog's account and object ids.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TSupplier', 'Default account id for payable', '', 'string', 'Payable account a new supplier proposes.', 0),
  ('TSupplier', 'Default account id for payable opponent', '', 'string', 'Opponent account of the payable journal a new supplier proposes.', 0),
  ('TSupplier', 'Default account id for payable payment discount', '', 'string', 'Early-payment discount account a new supplier proposes.', 0),
  ('TSupplier', 'Default annotation for payable payment discount', 'Payment discount @PartyName (@PartyNickname) @PoId', 'string', 'Annotation of an early-payment discount a new supplier proposes; @PartyId, @PartyName, @PartyNickname and @PoId are filled in.', 0),
  ('TSupplier', 'Default journal annotation for payable', 'Purchase @PartyName (@PartyNickname) invoice @InvoiceId @PoId', 'string', 'Annotation of the payable journal a new supplier proposes; @PartyId, @PartyName, @PartyNickname, @InvoiceId and @PoId are filled in.', 0);

CALL AccessRight_AddListFrameRights('FrameDataBrowserSupplier');
CALL AccessRight_SeedRight('DialogEditSupplier', 'lblAddNewCurrencyId_Link', 'Add a new currency');
CALL AccessRight_SeedRight('DialogEditSupplier', 'lblAddPaymentTermId', 'Add a new payment term');
CALL AccessRight_SeedRight('DialogEditSupplier', 'lblAddBankId', 'Add a new bank');
CALL AccessRight_SeedRight('DialogEditSupplier', 'lblAddBankAccountId', 'Add a new bank account');
CALL AccessRight_SeedRight('DialogEditSupplier', 'lblAddTax', 'Add a new tax');
CALL AccessRight_SeedRight('DialogEditSupplier', 'lblAddShippingMethod', 'Add a new shipping method');

CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditSupplier', 'edPayableAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND isActive = 1 AND (szAccountId LIKE %s OR szAccountName LIKE %s)',
  'szAccountId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditSupplier', 'edOpponentAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND isActive = 1 AND (szAccountId LIKE %s OR szAccountName LIKE %s)',
  'szAccountId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditSupplier', 'edDiscountAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND isActive = 1 AND (szAccountId LIKE %s OR szAccountName LIKE %s)',
  'szAccountId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditSupplier', 'edPayableObjectId', 'Object', 'All',
  'szObjectId AS `Object id`, szObjectName AS `Object name`', 'CRV_GL_ChartOfObject', 'szObjectId',
  'TRUE', 'AND szObjectWpId = @WorkplaceId AND isParent = 0 AND isActive = 1 AND (szObjectId LIKE %s OR szObjectName LIKE %s)',
  'szObjectId', True);

-- The supplier lookup of the payable dialog: the active suppliers of the user's workplace, by id or
-- name. Lookups are stored per window and control: the purchase order, product and goods receipt
-- dialogs seed theirs with their windows.
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditPayable', 'edSupplierId', 'Supplier', 'All',
  'szSupplierId AS `Supplier id`, szSupplierName AS `Supplier name`', 'CRV_AP_Supplier', 'szSupplierId',
  'TRUE', 'AND szWorkplaceId = @WorkplaceId AND isActive = 1 AND (szSupplierId LIKE %s OR szSupplierName LIKE %s)',
  'szSupplierName', True);
