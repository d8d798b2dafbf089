-- Purchase orders: the settings of owner TPurchaseOrder (per workplace; the numbering settings come
-- with the document numbering), the rights of the list and its status change, and the lookups of
-- the dialog's employee, supplier and product.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TPurchaseOrder', 'Product uom type for the items', 'SMALLEST', 'string', 'SMALLEST: the lines of a new order use the smallest unit of their product; any other text: the product''s own unit.', 0),
  ('TPurchaseOrder', 'Workplace id for default delivery destination', '', 'string', 'The workplace whose name and address a new order proposes as its delivery party.', 0),
  ('TPurchaseOrder', 'The users are allowed to view the entries that are older than the financial year', 'False', 'boolean', 'True lets the purchase order list start before the current financial year.', 0);

CALL AccessRight_AddListFrameRights('FrameDataBrowserPurchaseOrder');
CALL AccessRight_SeedRight('FrameDataBrowserPurchaseOrder', 'bChangeStatus', 'Change status');

CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditPurchaseOrder', 'edEmployeeId', 'Employee', 'All',
  'szEmployeeId AS `Employee id`, szEmployeeName AS `Employee name`', 'CRV_EMPL_Employee', 'szEmployeeId', 'TRUE',
  'AND isActive = 1 AND (szEmployeeId LIKE %s OR szEmployeeName LIKE %s)', 'szEmployeeName', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditPurchaseOrder', 'edSupplierId', 'Supplier', 'All',
  'szSupplierId AS `Supplier id`, szSupplierName AS `Supplier name`', 'CRV_AP_Supplier', 'szSupplierId',
  'TRUE', 'AND szWorkplaceId = @WorkplaceId AND isActive = 1 AND (szSupplierId LIKE %s OR szSupplierName LIKE %s)',
  'szSupplierName', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditPurchaseOrder', 'szProductId', 'Product', 'All',
  'szProductId AS `Product id`, szProductName AS `Product name`', 'CRV_INV_Product', 'szProductId',
  'TRUE', 'AND isDiscontinue = 0 AND (szProductId LIKE %s OR szProductName LIKE %s)', 'szProductId', True);
