-- Goods deliveries: the settings of owner TDeliveryGood (per workplace; the five numbering settings
-- come with the document numbering), the rights of the list and the dialog, and the lookups of the
-- dialog's customer, delivery order, employee, parent stock row, product and lot.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TDeliveryGood', 'Default stock type id for delivery', 'GOOD', 'string', 'The stock type of the outgoing rows of a delivery that is no return.', 0),
  ('TDeliveryGood', 'Default warehouse id for delivery', '', 'string', 'The warehouse a new delivery proposes.', 0),
  ('TDeliveryGood', 'Product uom type for the items', 'SMALLEST', 'string', 'SMALLEST: lines entered without a delivery order use the smallest unit of their product; any other text: the product''s own unit.', 0),
  ('TDeliveryGood', 'The users are allowed to view the entries that are older than the financial year', 'False', 'boolean', 'True lets the goods delivery list start before the current financial year.', 0);

CALL AccessRight_AddListFrameRights('FrameDataBrowserDeliveryGood');
CALL AccessRight_SeedRight('FrameDataBrowserDeliveryGood', 'bChangeStatus', 'Change status');
CALL AccessRight_SeedRight('DialogEditDeliveryGood', 'bPrintShippingList', 'Print shipping list');

CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditDeliveryGood', 'edEmployeeId', 'Employee', 'All',
  'szEmployeeId AS `Employee id`, szEmployeeName AS `Employee name`', 'CRV_EMPL_Employee', 'szEmployeeId', 'TRUE',
  'AND isActive = 1 AND (szEmployeeId LIKE %s OR szEmployeeName LIKE %s)', 'szEmployeeName', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditDeliveryGood', 'edSecondPartyId', 'Customer', 'All',
  'szCustomerId AS `Customer id`, szCustomerName AS `Customer name`', 'CRV_AR_Customer', 'szCustomerId', 'TRUE',
  'AND szWorkplaceId = @WorkplaceId AND (szCustomerId LIKE %s OR szCustomerName LIKE %s)', 'szCustomerName', True);
-- The delivery orders of the workplace still in the queue and not billed.
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditDeliveryGood', 'edReferenceId', 'Delivery order', 'All',
  'szDOId AS `Delivery order`, dtmDate AS `Date`, szCustomerId AS `Customer id`, szCustomerName AS `Customer name`, szWarehouseName AS `Warehouse`',
  'View_DeliveryOrder_DeliveryOrder', 'szDOId', 'TRUE',
  'AND szWorkplaceId = @WorkplaceId AND DeliveryOrder_IsOpen(szWorkplaceId, szDOId) = 1 AND (szDOId LIKE %s OR szCustomerId LIKE %s OR szCustomerName LIKE %s)',
  'dtmDate DESC, szDOId DESC', True);
-- The incoming rows of the chosen warehouse (@Additional) of the user's workplace with what each
-- still has available in its own unit; sample rows only while the sample box is ticked
-- (@AdditionalEx_2 is True or False).
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditDeliveryGood', 'dbgItemsintStockId', 'Stock', 'All',
  'intStockId AS `Stock id`, szProductId AS `Product id`, szProductName AS `Product name`, szLotId AS `Lot id`, szSampleKindId AS `Sample kind`, Stock_GetStockAvailableStock(intStockId, szUomId) AS `Available`, szUomId AS `Unit`',
  'View_Stock_Stock', 'intStockId', 'TRUE',
  'AND szWorkplaceId = @WorkplaceId AND szWarehouseId = TRIM(BOTH ''%'' FROM @Additional) AND decQtyOut = 0 AND (isSample <> 0) = @AdditionalEx_2 AND Stock_GetStockAvailableStock(intStockId, szUomId) > 0 AND (szProductId LIKE %s OR szProductName LIKE %s OR szLotId LIKE %s)',
  'intStockId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditDeliveryGood', 'dbgItemsszProductId', 'Product', 'All',
  'szProductId AS `Product id`, szProductName AS `Product name`', 'CRV_INV_Product', 'szProductId', 'TRUE',
  'AND isDiscontinue = 0 AND (szProductId LIKE %s OR szProductName LIKE %s)', 'szProductId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditDeliveryGood', 'dbgItemsszLotId', 'Lot', 'All',
  'szLotId AS `Lot id`, szNote AS `Note`', 'CRV_INV_ProductLot', 'szLotId', 'TRUE',
  'AND szProductId = TRIM(BOTH ''%'' FROM @Additional) AND (szLotId LIKE %s OR szNote LIKE %s)', 'szLotId', True);

-- The lookups above once compared the id with "@Additional" itself, which arrives as a LIKE pattern
-- ('%id%'), so they offered nothing; lookups stored before keep their text until rewritten here.
CALL Schema_RunStep('DeliveryGood-01 stock row lookup compares the bare warehouse id',
  'UPDATE CRV_SYS_DataRetrieverQueryWhere SET szAdditional = REPLACE(szAdditional, ''szWarehouseId = @Additional'',
     ''szWarehouseId = TRIM(BOTH ''''%'''' FROM @Additional)'') WHERE szFormId = ''DialogEditDeliveryGood'' AND szRetrieverId = ''dbgItemsintStockId''');
CALL Schema_RunStep('DeliveryGood-02 lot lookup compares the bare product id',
  'UPDATE CRV_SYS_DataRetrieverQueryWhere SET szAdditional = REPLACE(szAdditional, ''szProductId = @Additional'',
     ''szProductId = TRIM(BOTH ''''%'''' FROM @Additional)'') WHERE szFormId = ''DialogEditDeliveryGood'' AND szRetrieverId = ''dbgItemsszLotId''');
