-- Receivables: the settings of their journals, payments and screens (per workplace). The five
-- settings the sales invoice journal shares are seeded with the invoices.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TReceivable', 'Transaction type id for receivable paid off in case of the less payment', '', 'string', 'Transaction type of the journal that books the rest of a receivable paid off as a less payment.', 0),
  ('TReceivable', 'Annotation for sales return', 'Return @InvoiceId @PartyName', 'string', 'Annotation of the journal of a return receivable and default annotation of a return payment; @PartyId, @PartyName, @PartyNickname and @InvoiceId are filled in.', 0),
  ('TReceivable', 'Annotation for Cost of Goods Sold', 'COGS @InvoiceId @PartyNickname', 'string', 'Annotation of both cost-of-goods-sold lines; @InvoiceId and @PartyNickname are filled in.', 0),
  ('TReceivable', 'Account id for less payment', '', 'string', 'Account debited with what a customer paid less than owed.', 0),
  ('TReceivable', 'Annotation for less payment', 'Less payment @InvoiceId @PartyName', 'string', 'Annotation of the less-payment journal; @PartyId, @PartyName, @PartyNickname and @InvoiceId are filled in.', 0),
  ('TReceivable', 'Account id for overpayment', '', 'string', 'Account credited with what a customer paid more than owed.', 0),
  ('TReceivable', 'Cash account id for receivable payment', '', 'string', 'Default cash or bank account of the receivable payment dialog.', 0),
  ('TReceivable', 'Default annotation for payment', 'Payment @InvoiceId', 'string', 'Default annotation of the receivable payment dialog.', 0),
  ('TReceivable', 'Activate the payment amount guard', 'False', 'boolean', 'True forbids paying more than is due in the payment dialog.', 0),
  ('TReceivable', 'The users are allowed to view the entries that are older than the financial year', 'False', 'boolean', 'True lets the receivable lists start before the current financial year.', 0);

-- The receivable list and dialog: the list's rights, the customer link and the dialog's lookups.
CALL AccessRight_AddListFrameRights('FrameDataBrowserReceivable');
CALL AccessRight_SeedRight('DialogEditReceivable', 'lblAddNewCustomer', 'Add a new customer');
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditReceivable', 'edCustomerId', 'Customer', 'All',
  'szCustomerId AS `Customer id`, szCustomerName AS `Customer name`', 'CRV_AR_Customer', 'szCustomerId',
  'TRUE', 'AND szWorkplaceId = @WorkplaceId AND isActive = 1 AND (szCustomerId LIKE %s OR szCustomerName LIKE %s)',
  'szCustomerName', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditReceivable', 'edCurrencyId', 'Currency', 'All',
  'szCurrencyId AS `Currency id`, szCurrencyName AS `Currency name`', 'CRV_GEN_Currency', 'szCurrencyId',
  'TRUE', 'AND (szCurrencyId LIKE %s OR szCurrencyName LIKE %s)', 'szCurrencyId', True);

-- The receivable payment page: its lists' rights, the pay-off, and the lookups of the payment
-- dialog's two accounts (the leaf accounts under the cash-and-bank parent, @Additional, matched as
-- one whole id of the ancestors; no parent set: every leaf account).
CALL AccessRight_AddListFrameRights('FrameDataBrowserReceivableViewer');
CALL AccessRight_AddListFrameRights('FrameDataBrowserARPayment');
CALL AccessRight_SeedRight('FrameDataBrowserARPayment', 'bPayOff', 'Pay off');
CALL AccessRight_AddListFrameRights('FrameDataBrowserReceivablePaidOff');
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditARPayment', 'edAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND isActive = 1 AND intLevel > 0 AND (@Additional = ''%'' OR FIND_IN_SET(TRIM(BOTH ''%'' FROM @Additional), szHierarchy) > 0) AND (szAccountId LIKE %s OR szAccountName LIKE %s)',
  'szAccountId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditARPayment', 'edDiscountCashAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND isActive = 1 AND intLevel > 0 AND (@Additional = ''%'' OR FIND_IN_SET(TRIM(BOTH ''%'' FROM @Additional), szHierarchy) > 0) AND (szAccountId LIKE %s OR szAccountName LIKE %s)',
  'szAccountId', True);
