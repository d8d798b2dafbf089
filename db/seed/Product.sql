-- The product settings (owner TProduct, per workplace), the rights of the product, pigment, group
-- and lot lists, and the lookups of the product dialog's suppliers and the lot dialog's product.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TProduct', 'Default id for product group', '', 'string', 'The product group a new product proposes.', 0),
  ('TProduct', 'Default id for uom class', '', 'string', 'The unit class a new product proposes.', 0),
  ('TProduct', 'Category item id for regular product', '', 'string', 'The category item that marks regular products in the stock report.', 0),
  ('TProduct', 'Qualifier for product sample', '', 'string', 'The category item that marks products that may be received as samples.', 0),
  ('TProduct', 'Category Id #01', '', 'string', 'The category whose items fill category slot 1 of a product.', 0),
  ('TProduct', 'Category Id #02', '', 'string', 'The category whose items fill category slot 2 of a product.', 0),
  ('TProduct', 'Category Id #03', '', 'string', 'The category whose items fill category slot 3 of a product.', 0),
  ('TProduct', 'Category Id #04', '', 'string', 'The category whose items fill category slot 4 of a product.', 0),
  ('TProduct', 'Category Id #05', '', 'string', 'The category whose items fill category slot 5 of a product.', 0),
  ('TProduct', 'Category Id #06', '', 'string', 'The category whose items fill category slot 6 of a product.', 0),
  ('TProduct', 'Category Id #07', '', 'string', 'The category whose items fill category slot 7 of a product.', 0),
  ('TProduct', 'Category Id #08', '', 'string', 'The category whose items fill category slot 8 of a product.', 0),
  ('TProduct', 'Category Id #09', '', 'string', 'The category whose items fill category slot 9 of a product.', 0),
  ('TProduct', 'Category Id #10', '', 'string', 'The category whose items fill category slot 10 of a product.', 0),
  ('TProduct', 'Category Id #11', '', 'string', 'The category whose items fill category slot 11 of a product.', 0),
  ('TProduct', 'Category Id #12', '', 'string', 'The category whose items fill category slot 12 of a product.', 0),
  ('TProduct', 'Category Id #13', '', 'string', 'The category whose items fill category slot 13 of a product.', 0),
  ('TProduct', 'Category Id #14', '', 'string', 'The category whose items fill category slot 14 of a product.', 0),
  ('TProduct', 'Category Id #15', '', 'string', 'The category whose items fill category slot 15 of a product.', 0),
  ('TProduct', 'Category Id #16', '', 'string', 'The category whose items fill category slot 16 of a product.', 0),
  ('TProduct', 'Category Id #17', '', 'string', 'The category whose items fill category slot 17 of a product.', 0),
  ('TProduct', 'Category Id #18', '', 'string', 'The category whose items fill category slot 18 of a product.', 0),
  ('TProduct', 'Category Id #19', '', 'string', 'The category whose items fill category slot 19 of a product.', 0),
  ('TProduct', 'Category Id #20', '', 'string', 'The category whose items fill category slot 20 of a product.', 0);

CALL AccessRight_AddListFrameRights('FrameDataBrowserProduct');
CALL AccessRight_AddListFrameRights('FrameDataBrowserCIPig');
CALL AccessRight_AddListFrameRights('FrameDataBrowserProductGroup');
CALL AccessRight_AddListFrameRights('FrameDataBrowserProductLot');

CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditProductLot', 'edProductId', 'Product', 'All',
  'szProductId AS `Product id`, szProductName AS `Product name`', 'CRV_INV_Product', 'szProductId',
  'TRUE', 'AND (szProductId LIKE %s OR szProductName LIKE %s)', 'szProductId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditProduct', 'szSupplierId', 'Supplier', 'All',
  'szSupplierId AS `Supplier id`, szSupplierName AS `Supplier name`', 'CRV_AP_Supplier', 'szSupplierId',
  'TRUE', 'AND szWorkplaceId = @WorkplaceId AND (szSupplierId LIKE %s OR szSupplierName LIKE %s)',
  'szSupplierId', True);
