-- Payables: the settings of their journals, payments and screens (per workplace).
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TPayable', 'Transaction type id for payable', '', 'string', 'Transaction type of the purchase journal of a payable.', 0),
  ('TPayable', 'Account id for input Value Added Tax (VAT)', '', 'string', 'Account debited with the input VAT of a purchase.', 0),
  ('TPayable', 'Annotation for VAT journal entry', 'VAT @PoId @InvoiceId @PartyNickname', 'string', 'Annotation of the VAT line; @PoId, @InvoiceId and @PartyNickname are filled in.', 0),
  ('TPayable', 'Transaction type id for payable paid off in case of the less payment', '', 'string', 'Transaction type of the journal that writes off the rest of a payable paid off with less.', 0),
  ('TPayable', 'Account id for less payment', '', 'string', 'Account credited with what was paid a supplier less than owed.', 0),
  ('TPayable', 'Annotation for less payment', 'Less payment @InvoiceId @PartyName', 'string', 'Annotation of the pay-off journal; @PartyId, @PartyName, @PartyNickname and @InvoiceId are filled in.', 0),
  ('TPayable', 'Account id for overpayment', '', 'string', 'Account debited with what was paid a supplier more than owed.', 0),
  ('TPayable', 'Cash account id for payable payment', '', 'string', 'Default cash or bank account of the payable payment dialog.', 0),
  ('TPayable', 'Default annotation for payment', 'Payment @PoId', 'string', 'Default annotation of the payable payment dialog.', 0),
  ('TPayable', 'Activate the payment amount guard', 'False', 'boolean', 'True forbids paying more than is due in the payment dialog.', 0),
  ('TPayable', 'The users are allowed to view the entries that are older than the financial year', 'False', 'boolean', 'True lets the payable lists start before the current financial year.', 0);

-- The payable list and dialog: the list's rights, the supplier link and the order lookup (the
-- workplace's orders that have no payable yet; one payable per order).
CALL AccessRight_AddListFrameRights('FrameDataBrowserPayable');
CALL AccessRight_SeedRight('DialogEditPayable', 'lblAddNewSupplier', 'Add a new supplier');
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditPayable', 'edPOId', 'Purchase order', 'All',
  'szPOId AS `Order number`, dtmDate AS `Date`, szSupplierId AS `Supplier id`, szSupplierName AS `Supplier name`',
  'View_PurchaseOrder_PurchaseOrder', 'szPOId', 'TRUE',
  'AND szWorkplaceId = @WorkplaceId AND NOT EXISTS (SELECT 1 FROM CRV_AP_Payable p WHERE p.szPOId = View_PurchaseOrder_PurchaseOrder.szPOId) AND (szPOId LIKE %s OR szSupplierId LIKE %s OR szSupplierName LIKE %s)',
  'dtmDate DESC, szPOId DESC', True);

-- The payable payment page: its lists' rights, the pay-off button and the account lookups (the
-- accounts under the cash-and-bank parent the dialog passes as @AdditionalEx).
CALL AccessRight_AddListFrameRights('FrameDataBrowserPayableViewer');
CALL AccessRight_AddListFrameRights('FrameDataBrowserAPPayment');
CALL AccessRight_SeedRight('FrameDataBrowserAPPayment', 'bPayOff', 'Pay off');
CALL AccessRight_AddListFrameRights('FrameDataBrowserPayablePaidOff');
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditAPPayment', 'edAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND isActive = 1 AND (@AdditionalEx = '''' OR FIND_IN_SET(@AdditionalEx, szHierarchy) > 0) AND (szAccountId LIKE %s OR szAccountName LIKE %s)',
  'szAccountId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditAPPayment', 'edDiscountCashAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND isActive = 1 AND (@AdditionalEx = '''' OR FIND_IN_SET(@AdditionalEx, szHierarchy) > 0) AND (szAccountId LIKE %s OR szAccountName LIKE %s)',
  'szAccountId', True);
