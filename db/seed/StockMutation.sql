-- Stock mutations: the settings of owner TStockMutation (per workplace; the numbering setting comes
-- with the document numbering), the rights of the list, and the lookups of the dialog's lines.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TStockMutation', 'Default stock type id for stock mutation', 'GOOD', 'string', 'The stock type of both stock rows of every mutation line.', 0),
  ('TStockMutation', 'Product uom type for the items', 'SMALLEST', 'string', 'SMALLEST: mutation lines count in the smallest unit of their product; any other text: the product''s own unit.', 0),
  ('TStockMutation', 'The users are allowed to view the entries that are older than the financial year', 'True', 'boolean', 'True lets the stock mutation list start before the current financial year.', 0);

CALL AccessRight_AddListFrameRights('FrameDataBrowserStockMutation');

-- A line takes from an incoming row of the source warehouse (@Additional) that still holds goods;
-- the lot lookup lists the lots of the line's product (@Additional).
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditStockMutation', 'dbgItemsintStockId', 'Stock', 'All',
  'intStockId AS `Stock id`, szProductId AS `Product id`, szProductName AS `Product name`, szLotId AS `Lot id`, Stock_GetStockAvailableStock(intStockId, szUomId) AS `Available`, szUomId AS `Unit`',
  'View_Stock_Stock', 'intStockId', 'TRUE',
  'AND szWorkplaceId = @WorkplaceId AND szWarehouseId = TRIM(BOTH ''%'' FROM @Additional) AND decQtyOut = 0 AND Stock_GetStockAvailableStock(intStockId, szUomId) > 0 AND (szProductId LIKE %s OR szProductName LIKE %s OR szLotId LIKE %s)',
  'intStockId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditStockMutation', 'dbgItemsszLotId', 'Lot', 'All',
  'szLotId AS `Lot id`, szNote AS `Note`', 'CRV_INV_ProductLot', 'szLotId', 'TRUE',
  'AND szProductId = TRIM(BOTH ''%'' FROM @Additional) AND (szLotId LIKE %s OR szNote LIKE %s)', 'szLotId', True);

-- The lookups above once compared the id with "@Additional" itself, which arrives as a LIKE pattern
-- ('%id%'), so they offered nothing; lookups stored before keep their text until rewritten here.
CALL Schema_RunStep('StockMutation-01 stock row lookup compares the bare warehouse id',
  'UPDATE CRV_SYS_DataRetrieverQueryWhere SET szAdditional = REPLACE(szAdditional, ''szWarehouseId = @Additional'',
     ''szWarehouseId = TRIM(BOTH ''''%'''' FROM @Additional)'') WHERE szFormId = ''DialogEditStockMutation'' AND szRetrieverId = ''dbgItemsintStockId''');
CALL Schema_RunStep('StockMutation-02 lot lookup compares the bare product id',
  'UPDATE CRV_SYS_DataRetrieverQueryWhere SET szAdditional = REPLACE(szAdditional, ''szProductId = @Additional'',
     ''szProductId = TRIM(BOTH ''''%'''' FROM @Additional)'') WHERE szFormId = ''DialogEditStockMutation'' AND szRetrieverId = ''dbgItemsszLotId''');
