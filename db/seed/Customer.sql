-- Customers, sales orders and delivery orders: the proposals a new one starts with (per workplace).
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TCustomer', 'Default account id for receivable', '', 'string', 'Receivable account a new customer proposes.', 0),
  ('TCustomer', 'Default account id for receivable opponent', '', 'string', 'Opponent account of the receivable journal a new customer proposes.', 0),
  ('TCustomer', 'Default account id for receivable payment discount', '', 'string', 'Early-payment discount account a new customer proposes.', 0),
  ('TCustomer', 'Default annotation for receivable payment discount', 'Payment discount @PartyName (@PartyNickname) @SoId', 'string', 'Annotation of an early-payment discount a new customer proposes; @PartyId, @PartyName, @PartyNickname and @SoId are filled in.', 0),
  ('TCustomer', 'Default journal annotation for receivable', 'Sale @PartyName (@PartyNickname) invoice @InvoiceId @SoId', 'string', 'Annotation of the receivable journal a new customer proposes; @PartyId, @PartyName, @PartyNickname, @InvoiceId and @SoId are filled in.', 0);

-- Sales and delivery orders: the proposals of a new order and whether the lists reach back before
-- the financial year.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TSalesOrder', 'Free demurrage', '0', 'integer', 'Free demurrage days a new sales order proposes.', 0),
  ('TSalesOrder', 'Product uom type for the items', 'SMALLEST', 'string', 'Unit type of the lines of a new sales order: SMALLEST or the product''s own unit.', 0),
  ('TSalesOrder', 'Negotiation exchange rate tag for auto identification', '', 'string', 'Tag by which the sales invoice recognises a negotiation exchange rate.', 0),
  ('TSalesOrder', 'The users are allowed to view the entries that are older than the financial year', 'False', 'boolean', 'True lets the sales order list start before the current financial year.', 0),
  ('TDeliveryOrder', 'Free demurrage', '0', 'integer', 'Free demurrage days a new delivery order proposes.', 0),
  ('TDeliveryOrder', 'Product uom type for the items', 'SMALLEST', 'string', 'Unit type of the lines of a delivery order without a sales order.', 0),
  ('TDeliveryOrder', 'The users are allowed to view the entries that are older than the financial year', 'False', 'boolean', 'True lets the delivery order list start before the current financial year.', 0);

-- The customer list and dialog: the list's rights, the rights of the dialog's add links and the
-- lookups of its account and object ids.
CALL AccessRight_AddListFrameRights('FrameDataBrowserCustomer');
CALL AccessRight_SeedRight('DialogEditCustomer', 'lblAddNewCurrencyId_Link', 'Add a new currency');
CALL AccessRight_SeedRight('DialogEditCustomer', 'lblAddPaymentTermId', 'Add a new payment term');
CALL AccessRight_SeedRight('DialogEditCustomer', 'lblAddBankId', 'Add a new bank');
CALL AccessRight_SeedRight('DialogEditCustomer', 'lblAddBankAccountId', 'Add a new bank account');
CALL AccessRight_SeedRight('DialogEditCustomer', 'lblAddTax', 'Add a new tax');
CALL AccessRight_SeedRight('DialogEditCustomer', 'lblAddShippingMethod', 'Add a new shipping method');

CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditCustomer', 'edReceivableAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND isActive = 1 AND (szAccountId LIKE %s OR szAccountName LIKE %s)',
  'szAccountId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditCustomer', 'edOpponentAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND isActive = 1 AND (szAccountId LIKE %s OR szAccountName LIKE %s)',
  'szAccountId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditCustomer', 'edDiscountAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND isActive = 1 AND (szAccountId LIKE %s OR szAccountName LIKE %s)',
  'szAccountId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditCustomer', 'edReceivableObjectId', 'Object', 'All',
  'szObjectId AS `Object id`, szObjectName AS `Object name`', 'CRV_GL_ChartOfObject', 'szObjectId',
  'TRUE', 'AND szObjectWpId = @WorkplaceId AND isParent = 0 AND isActive = 1 AND (szObjectId LIKE %s OR szObjectName LIKE %s)',
  'szObjectId', True);
