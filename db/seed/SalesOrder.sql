-- Sales and delivery orders: the rights of their lists (status change, printing), the lookups of
-- their dialogs, and the "print on pre printed form" settings as the printouts read them.
CALL AccessRight_AddListFrameRights('FrameDataBrowserSalesOrder');
CALL AccessRight_SeedRight('FrameDataBrowserSalesOrder', 'bChangeStatus', 'Change status');
CALL AccessRight_SeedRight('FrameDataBrowserSalesOrder', 'bPrint', 'Print');
CALL AccessRight_AddListFrameRights('FrameDataBrowserDeliveryOrder');
CALL AccessRight_SeedRight('FrameDataBrowserDeliveryOrder', 'bChangeStatus', 'Change status');
CALL AccessRight_SeedRight('FrameDataBrowserDeliveryOrder', 'bPrint', 'Print');

-- The printouts take the setting as a number (1: the form carries the captions, 0: plain paper):
-- as a Boolean setting the editor offered only True and False, and True never took effect.
CALL Schema_RunStep('SalesOrder-01 pre-printed form settings are integers',
  'UPDATE CRV_SYS_Configuration SET szDataTypeId = ''integer'', szDefaultValue = ''0''
    WHERE szObjectId = ''TCommon'' AND szConfigId IN (''PrintOut - delivery order - print on pre printed form'',
      ''PrintOut - sales invoice - print on pre printed form'', ''PrintOut - shipping list - print on pre printed form'',
      ''PrintOut - sales order - print on pre printed form'')');
CALL Schema_RunStep('SalesOrder-02 stored pre-printed form settings as numbers',
  'UPDATE CRV_SYS_ConfigurationGeneral SET szValue = CASE WHEN LOWER(TRIM(szValue)) = ''true'' THEN ''1'' WHEN LOWER(TRIM(szValue)) = ''false'' THEN ''0'' ELSE szValue END
    WHERE szObjectId = ''TCommon'' AND szConfigId IN (''PrintOut - delivery order - print on pre printed form'',
      ''PrintOut - sales invoice - print on pre printed form'', ''PrintOut - shipping list - print on pre printed form'',
      ''PrintOut - sales order - print on pre printed form'')');
CALL Schema_RunStep('SalesOrder-03 stored workplace pre-printed form settings as numbers',
  'UPDATE CRV_SYS_ConfigurationWorkplace SET szValue = CASE WHEN LOWER(TRIM(szValue)) = ''true'' THEN ''1'' WHEN LOWER(TRIM(szValue)) = ''false'' THEN ''0'' ELSE szValue END
    WHERE szObjectId = ''TCommon'' AND szConfigId IN (''PrintOut - delivery order - print on pre printed form'',
      ''PrintOut - sales invoice - print on pre printed form'', ''PrintOut - shipping list - print on pre printed form'',
      ''PrintOut - sales order - print on pre printed form'')');

-- The lookups: the salesman, the customer of the workplace, the product; the delivery order also
-- its sales order (open orders of the workplace), its stock row and the lot of the line's product.
-- "@Additional" arrives as a LIKE pattern ('%' when empty, else '%id%'): the id is compared with the
-- '%' around it cut off, so P1 never offers the rows of P10. The stock rows are the incoming rows
-- of the line's product (every product on a new line) that still hold stock, counted in the unit
-- the document's unit type names (@AdditionalEx: SMALLEST is the product's smallest unit, anything
-- else its own unit).
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditSalesOrder', 'edEmployeeId', 'Employee', 'All',
  'szEmployeeId AS `Employee id`, szEmployeeName AS `Employee name`', 'CRV_EMPL_Employee', 'szEmployeeId', 'TRUE',
  'AND isActive = 1 AND (szEmployeeId LIKE %s OR szEmployeeName LIKE %s)', 'szEmployeeName', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditSalesOrder', 'edSecondPartyId', 'Customer', 'All',
  'szCustomerId AS `Customer id`, szCustomerName AS `Customer name`', 'CRV_AR_Customer', 'szCustomerId',
  'TRUE', 'AND szWorkplaceId = @WorkplaceId AND (szCustomerId LIKE %s OR szCustomerName LIKE %s)',
  'szCustomerName', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditSalesOrder', 'szProductId', 'Product', 'All',
  'szProductId AS `Product id`, szProductName AS `Product name`', 'CRV_INV_Product', 'szProductId',
  'TRUE', 'AND isDiscontinue = 0 AND (szProductId LIKE %s OR szProductName LIKE %s)', 'szProductId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditDeliveryOrder', 'edEmployeeId', 'Employee', 'All',
  'szEmployeeId AS `Employee id`, szEmployeeName AS `Employee name`', 'CRV_EMPL_Employee', 'szEmployeeId', 'TRUE',
  'AND isActive = 1 AND (szEmployeeId LIKE %s OR szEmployeeName LIKE %s)', 'szEmployeeName', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditDeliveryOrder', 'edSecondPartyId', 'Customer', 'All',
  'szCustomerId AS `Customer id`, szCustomerName AS `Customer name`', 'CRV_AR_Customer', 'szCustomerId',
  'TRUE', 'AND szWorkplaceId = @WorkplaceId AND (szCustomerId LIKE %s OR szCustomerName LIKE %s)',
  'szCustomerName', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditDeliveryOrder', 'edReferenceId', 'Sales order', 'All',
  'szSOId AS `Order number`, dtmDate AS `Date`, szCustomerId AS `Customer id`', 'CRV_AR_SalesOrder', 'szSOId',
  'TRUE', 'AND szWorkplaceId = @WorkplaceId AND szStatusId NOT IN (''Closed'', ''Canceled'') AND (szSOId LIKE %s OR szCustomerId LIKE %s)',
  'szSOId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditDeliveryOrder', 'szProductId', 'Product', 'All',
  'szProductId AS `Product id`, szProductName AS `Product name`', 'CRV_INV_Product', 'szProductId',
  'TRUE', 'AND isDiscontinue = 0 AND (szProductId LIKE %s OR szProductName LIKE %s)', 'szProductId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditDeliveryOrder', 'intStockId', 'Stock', 'All',
  'intStockId AS `Stock id`, szProductId AS `Product id`, szProductName AS `Product name`, szLotId AS `Lot id`, szWarehouseId AS `Warehouse`, Stock_GetStockAvailableStock(intStockId, IF(UPPER(@AdditionalEx) = ''SMALLEST'', szProductUomIdSmallest, szProductUomId)) AS `Available`, IF(UPPER(@AdditionalEx) = ''SMALLEST'', szProductUomIdSmallest, szProductUomId) AS `Unit`',
  'View_Stock_Stock', 'intStockId', 'TRUE',
  'AND szWorkplaceId = @WorkplaceId AND decQtyOut = 0 AND (@Additional = ''%'' OR szProductId = TRIM(BOTH ''%'' FROM @Additional)) AND Stock_GetStockAvailableStock(intStockId, IF(UPPER(@AdditionalEx) = ''SMALLEST'', szProductUomIdSmallest, szProductUomId)) > 0 AND (szProductId LIKE %s OR szProductName LIKE %s OR szLotId LIKE %s)',
  'intStockId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditDeliveryOrder', 'szLotId', 'Lot', 'All',
  'szLotId AS `Lot id`, szNote AS `Note`', 'CRV_INV_ProductLot', 'szLotId', 'TRUE',
  'AND szProductId = TRIM(BOTH ''%'' FROM @Additional) AND (szLotId LIKE %s OR szNote LIKE %s)', 'szLotId', True);
