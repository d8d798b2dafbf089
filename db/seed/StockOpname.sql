-- Stock counts: the settings of owner TStockOpname and the three status settings of owner
-- TStockOpnameStatus (per workplace; the numbering setting comes with the document numbering), the
-- rights of the list and its four state buttons, and the lookups of the dialog.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TStockOpname', 'Account id for stock opname - gain', '', 'string', 'Account credited by goods found over what the ledger held.', 0),
  ('TStockOpname', 'Account id for stock opname - lost', '', 'string', 'Account debited by goods missing from what the ledger held.', 0),
  ('TStockOpname', 'Account id for stock opname''s opponent', '', 'string', 'The other side of both write-off journals (the inventory account).', 0),
  ('TStockOpname', 'Annotation for stock opname', 'Stock opname of row %s', 'string', 'Annotation of the write-off journal lines; %s stands for the stock row id.', 0),
  ('TStockOpname', 'Default value for stock type id', 'GOOD', 'string', 'Stock type proposed for newly found stock.', 0),
  ('TStockOpname', 'Object id for stock opname', '', 'string', 'Object of the write-off journals.', 0),
  ('TStockOpname', 'Product uom type for the items', 'SMALLEST', 'string', 'SMALLEST: counts are in the smallest unit of their product; any other text: the product''s own unit.', 0),
  ('TStockOpname', 'The users are allowed to view the entries that are older than the financial year', 'False', 'boolean', 'True lets the stock opname list start before the current financial year.', 0),
  ('TStockOpname', 'Transaction type id for stock opname', '', 'string', 'Transaction type of the write-off journals.', 0),
  ('TStockOpnameStatus', 'Stock opname status for the documents that wait for approval', 'Waiting', 'string', 'Status of counts waiting for approval.', 0),
  ('TStockOpnameStatus', 'Stock opname status for approved documents', 'Approved', 'string', 'Status of approved counts.', 0),
  ('TStockOpnameStatus', 'Stock opname status for closed documents', 'Closed', 'string', 'Status of counts written off.', 0);

CALL AccessRight_AddListFrameRights('FrameDataBrowserStockOpname');
CALL AccessRight_SeedRight('FrameDataBrowserStockOpname', 'bApprove', 'Approve');
CALL AccessRight_SeedRight('FrameDataBrowserStockOpname', 'bCancelApproval', 'Cancel approval');
CALL AccessRight_SeedRight('FrameDataBrowserStockOpname', 'bWriteOff', 'Write off');
CALL AccessRight_SeedRight('FrameDataBrowserStockOpname', 'bCancelWriteOff', 'Cancel write-off');

CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditStockOpname', 'edEmployeeId', 'Employee', 'All',
  'szEmployeeId AS `Employee id`, szEmployeeName AS `Employee name`', 'CRV_EMPL_Employee', 'szEmployeeId', 'TRUE',
  'AND isActive = 1 AND (szEmployeeId LIKE %s OR szEmployeeName LIKE %s)', 'szEmployeeName', True);
-- Counted rows: incoming good-stock rows of the chosen warehouse, with what they hold now.
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditStockOpname', 'intStockId', 'Stock', 'All',
  'intStockId AS `Stock id`, szProductId AS `Product id`, szProductName AS `Product name`, szLotId AS `Lot`, szStockTypeId AS `Stock type`, decQtyCurrent AS `Quantity`, szUomId AS `Unit`',
  'View_StockOpname_CountableStock', 'intStockId', 'TRUE',
  'AND szWorkplaceId = @WorkplaceId AND szWarehouseId = TRIM(BOTH ''%'' FROM @Additional) AND szStockTypeId IN (@GoodStockStockTypes) AND (szProductId LIKE %s OR szProductName LIKE %s OR szLotId LIKE %s)',
  'intStockId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditStockOpname', 'szProductId', 'Product', 'All',
  'szProductId AS `Product id`, szProductName AS `Product name`', 'CRV_INV_Product', 'szProductId',
  'TRUE', 'AND isDiscontinue = 0 AND (szProductId LIKE %s OR szProductName LIKE %s)', 'szProductId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditStockOpname', 'szLotId', 'Lot', 'All',
  'szLotId AS `Lot`, szNote AS `Note`', 'CRV_INV_ProductLot', 'szLotId',
  'TRUE', 'AND szProductId = @AdditionalEx_2 AND (szLotId LIKE %s OR szNote LIKE %s)', 'szLotId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditStockOpname', 'intStockParentId', 'Stock', 'All',
  'intStockId AS `Stock id`, szProductName AS `Product name`, szLotId AS `Lot`, szWarehouseId AS `Warehouse`', 'View_Stock_Stock', 'intStockId',
  'TRUE', 'AND szWorkplaceId = @WorkplaceId AND decQtyOut = 0 AND szProductId = @AdditionalEx_2 AND (szLotId LIKE %s OR szWarehouseId LIKE %s)',
  'intStockId', True);

-- The lookups above once compared the id with "@Additional" itself, which arrives as a LIKE pattern
-- ('%id%'), so they offered nothing; lookups stored before keep their text until rewritten here.
CALL Schema_RunStep('StockOpname-01 stock row lookup compares the bare warehouse id',
  'UPDATE CRV_SYS_DataRetrieverQueryWhere SET szAdditional = REPLACE(szAdditional, ''szWarehouseId = @Additional'',
     ''szWarehouseId = TRIM(BOTH ''''%'''' FROM @Additional)'') WHERE szFormId = ''DialogEditStockOpname'' AND szRetrieverId = ''intStockId''');
