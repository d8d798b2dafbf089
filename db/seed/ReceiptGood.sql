-- Goods receipts: the settings of owner TReceiptGood (per workplace; the three numbering settings
-- come with the document numbering), the rights of the list, and the lookups of the dialog's
-- employee, supplier, purchase order, product and parent stock row.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TReceiptGood', 'Default stock type id for receipt', 'GOOD', 'string', 'The stock type of the rows a receipt that is no return writes.', 0),
  ('TReceiptGood', 'Stock type id for stock return', 'RETURN', 'string', 'The stock type of the rows a receipt return writes.', 0),
  ('TReceiptGood', 'Default warehouse id for receipt', '', 'string', 'The warehouse a new receipt proposes.', 0),
  ('TReceiptGood', 'Product uom type for the items', '', 'string', 'SMALLEST: lines entered without a purchase order use the smallest unit of their product; any other text: the product''s own unit.', 0),
  ('TReceiptGood', 'The users are allowed to view the entries that are older than the financial year', 'False', 'boolean', 'True lets the goods receipt list start before the current financial year.', 0);

CALL AccessRight_AddListFrameRights('FrameDataBrowserReceiptGood');

CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditReceiptGood', 'edEmployeeId', 'Employee', 'All',
  'szEmployeeId AS `Employee id`, szEmployeeName AS `Employee name`', 'CRV_EMPL_Employee', 'szEmployeeId', 'TRUE',
  'AND isActive = 1 AND (szEmployeeId LIKE %s OR szEmployeeName LIKE %s)', 'szEmployeeName', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditReceiptGood', 'edSupplierId', 'Supplier', 'All',
  'szSupplierId AS `Supplier id`, szSupplierName AS `Supplier name`', 'CRV_AP_Supplier', 'szSupplierId',
  'TRUE', 'AND szWorkplaceId = @WorkplaceId AND isActive = 1 AND (szSupplierId LIKE %s OR szSupplierName LIKE %s)',
  'szSupplierName', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditReceiptGood', 'edPOId', 'Purchase order', 'All',
  'szPOId AS `Order number`, dtmDate AS `Date`, szSupplierId AS `Supplier id`, szSupplierName AS `Supplier name`',
  'View_PurchaseOrder_PurchaseOrder', 'szPOId', 'TRUE',
  'AND szWorkplaceId = @WorkplaceId AND (szPOId LIKE %s OR szSupplierId LIKE %s OR szSupplierName LIKE %s)',
  'dtmDate DESC, szPOId DESC', True);
-- While the sample box is ticked @AdditionalEx is the sample qualifier, else the empty text: then
-- every product is offered.
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditReceiptGood', 'szProductId', 'Product', 'All',
  'szProductId AS `Product id`, szProductName AS `Product name`', 'CRV_INV_Product', 'szProductId', 'TRUE',
  'AND isDiscontinue = 0 AND ('''' = @AdditionalEx OR szCategoryItemId_1 = @AdditionalEx OR szCategoryItemId_2 = @AdditionalEx OR szCategoryItemId_3 = @AdditionalEx OR szCategoryItemId_4 = @AdditionalEx OR szCategoryItemId_5 = @AdditionalEx OR szCategoryItemId_6 = @AdditionalEx OR szCategoryItemId_7 = @AdditionalEx OR szCategoryItemId_8 = @AdditionalEx OR szCategoryItemId_9 = @AdditionalEx OR szCategoryItemId_10 = @AdditionalEx OR szCategoryItemId_11 = @AdditionalEx OR szCategoryItemId_12 = @AdditionalEx OR szCategoryItemId_13 = @AdditionalEx OR szCategoryItemId_14 = @AdditionalEx OR szCategoryItemId_15 = @AdditionalEx OR szCategoryItemId_16 = @AdditionalEx OR szCategoryItemId_17 = @AdditionalEx OR szCategoryItemId_18 = @AdditionalEx OR szCategoryItemId_19 = @AdditionalEx OR szCategoryItemId_20 = @AdditionalEx) AND (szProductId LIKE %s OR szProductName LIKE %s)',
  'szProductId', True);
-- The incoming rows of the chosen warehouse (@Additional, '%' around its id) of the user's
-- workplace, with what each still holds in its own unit.
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditReceiptGood', 'intStockId', 'Stock row', 'All',
  'intStockId AS `Stock id`, szProductId AS `Product id`, szProductName AS `Product name`, szLotId AS `Lot`, dtmDate AS `Date`, Stock_GetStockAvailableStock(intStockId, szUomId) AS `Available`, szUomId AS `Unit`',
  'View_Stock_Stock', 'intStockId', 'TRUE',
  'AND szWorkplaceId = @WorkplaceId AND szWarehouseId = TRIM(BOTH ''%'' FROM @Additional) AND decQtyOut = 0 AND (szProductId LIKE %s OR szProductName LIKE %s OR szLotId LIKE %s)',
  'dtmDate DESC, intStockId DESC', True);
