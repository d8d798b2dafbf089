-- Sales invoices: the settings of the invoice dialog, list and printout (per workplace). The
-- numbering settings are seeded with the other document series.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TSalesInvoice', 'The groups who are allowed to view the selling profit', '', 'string', 'Comma list of the user groups that see the selling profit in the invoice dialog.', 0),
  ('TSalesInvoice', 'The users are allowed to view the entries that are older than the financial year', 'False', 'boolean', 'True lets the sales invoice list start before the current financial year.', 0),
  ('TSalesInvoice', 'Currency info qualifier', '', 'string', 'Name of the remarks line (name=value) shown as the currency line of the invoice printout.', 0),
  ('TSalesInvoice', 'Product uom type for the items', 'SMALLEST', 'string', 'Unit type of the lines of an invoice without a delivery order: SMALLEST or the product''s own unit.', 0),
  ('TSalesInvoice', 'By default, deposit is used to pay the tax if sufficient', 'False', 'boolean', 'Initial state of the invoice dialog''s choice to let the deposit pay the tax.', 0);

-- The receivable's settings the invoice journal books with; the receivables read them as well.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TReceivable', 'Transaction type id for receivable', '', 'string', 'Transaction type of the receivable and sales invoice journals.', 0),
  ('TReceivable', 'Account id for output Value Added Tax (VAT)', '', 'string', 'Account credited with the output VAT of a sale.', 0),
  ('TReceivable', 'Annotation for VAT journal entry', 'VAT @InvoiceId @PartyNickname', 'string', 'Annotation of the VAT line; @InvoiceId and @PartyNickname are filled in.', 0),
  ('TReceivable', 'Account id for Cost of Goods Sold (COGS)', '', 'string', 'Account debited with the cost of the goods sold.', 0),
  ('TReceivable', 'Account id for COGS''s opponent', '', 'string', 'Account credited with the cost of the goods sold (the stock account).', 0);

-- The sales invoice list: its rights (status change, printing).
CALL AccessRight_AddListFrameRights('FrameDataBrowserSalesInvoice');
CALL AccessRight_SeedRight('FrameDataBrowserSalesInvoice', 'bChangeStatus', 'Change status');
CALL AccessRight_SeedRight('FrameDataBrowserSalesInvoice', 'bPrint', 'Print');

-- The lookups of the invoice dialog: the salesman, the customer of the workplace, the delivery
-- order (open orders of the workplace), the stock row (of the line's product, @Additional, its unit
-- by the invoice's unit type, @AdditionalEx) and the product of a discount line.
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditSalesInvoice', 'edEmployeeId', 'Employee', 'All',
  'szEmployeeId AS `Employee id`, szEmployeeName AS `Employee name`', 'CRV_EMPL_Employee', 'szEmployeeId', 'TRUE',
  'AND isActive = 1 AND (szEmployeeId LIKE %s OR szEmployeeName LIKE %s)', 'szEmployeeName', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditSalesInvoice', 'edSecondPartyId', 'Customer', 'All',
  'szCustomerId AS `Customer id`, szCustomerName AS `Customer name`', 'CRV_AR_Customer', 'szCustomerId',
  'TRUE', 'AND szWorkplaceId = @WorkplaceId AND (szCustomerId LIKE %s OR szCustomerName LIKE %s)',
  'szCustomerName', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditSalesInvoice', 'edReferenceId', 'Delivery order', 'All',
  'szDOId AS `Delivery order number`, dtmDate AS `Date`, szCustomerId AS `Customer id`', 'CRV_AR_DeliveryOrder',
  'szDOId', 'TRUE',
  'AND szWorkplaceId = @WorkplaceId AND szStatusId NOT IN (''Closed'', ''Canceled'') AND (szDOId LIKE %s OR szCustomerId LIKE %s)',
  'szDOId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditSalesInvoice', 'intStockId', 'Stock', 'All',
  'intStockId AS `Stock id`, szProductId AS `Product id`, szProductName AS `Product name`, szLotId AS `Lot id`, szWarehouseId AS `Warehouse`, CASE WHEN UPPER(@AdditionalEx) = ''SMALLEST'' THEN szProductUomIdSmallest ELSE szProductUomId END AS `Unit`',
  'View_Stock_Stock', 'intStockId', 'TRUE',
  'AND szWorkplaceId = @WorkplaceId AND decQtyOut = 0 AND (@Additional = '''' OR szProductId = @Additional) AND (szProductId LIKE %s OR szProductName LIKE %s OR szLotId LIKE %s)',
  'intStockId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditSalesInvoice', 'szDiscountProductId', 'Discount product', 'All',
  'szProductId AS `Product id`, szProductName AS `Product name`', 'CRV_INV_Product', 'szProductId',
  'TRUE', 'AND isDiscontinue = 0 AND (szProductId LIKE %s OR szProductName LIKE %s)', 'szProductId', True);
