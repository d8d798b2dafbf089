-- Settings of the acquisitions and their depreciation (owner TFixedAssetAcquisition, per
-- workplace). The account defaults name the demo company's chart: fixed assets under 15,
-- intangible assets under 16, paid from cash and bank (11); depreciation runs journal under
-- object 15 with transaction type FA. Until a workplace sets "Depreciation - use fiscal
-- depreciation?" the commercial book is the booked one.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TFixedAssetAcquisition', 'Acquisition - account id - default - amortization', '1610', 'string', 'Proposed fixed-asset account of an intangible acquisition.', 0),
  ('TFixedAssetAcquisition', 'Acquisition - account id - default - depreciation', '1510', 'string', 'Proposed fixed-asset account of a tangible acquisition.', 0),
  ('TFixedAssetAcquisition', 'Acquisition - account id - default - amortization opponent', '1110', 'string', 'Proposed paying account of an intangible acquisition.', 0),
  ('TFixedAssetAcquisition', 'Acquisition - account id - default - depreciation opponent', '1110', 'string', 'Proposed paying account of a tangible acquisition.', 0),
  ('TFixedAssetAcquisition', 'Depreciation - account id - depreciation cost - tangiable', '3330', 'string', 'Debit account of the depreciation journal of a tangible asset.', 0),
  ('TFixedAssetAcquisition', 'Acquisition - account id - parent - amortization', '16', 'string', 'Parent of the fixed-asset accounts offered for intangible acquisitions.', 0),
  ('TFixedAssetAcquisition', 'Acquisition - account id - parent - depreciation', '15', 'string', 'Parent of the fixed-asset accounts offered for tangible acquisitions.', 0),
  ('TFixedAssetAcquisition', 'Acquisition - account id - parent - amortization opponent', '11', 'string', 'Parent of the paying accounts offered for intangible acquisitions.', 0),
  ('TFixedAssetAcquisition', 'Acquisition - account id - parent - depreciation opponent', '11', 'string', 'Parent of the paying accounts offered for tangible acquisitions.', 0),
  ('TFixedAssetAcquisition', 'Acquisition - depreciation method id - qualifier - straight line', '1', 'string', 'The depreciation method id that means straight line.', 0),
  ('TFixedAssetAcquisition', 'Acquisition - depreciation method id - qualifier - declining balance', '2', 'string', 'The depreciation method id that means declining balance.', 0),
  ('TFixedAssetAcquisition', 'Depreciation - object id', '15', 'string', 'Object of the depreciation journals.', 0),
  ('TFixedAssetAcquisition', 'Depreciation - transaction type id', 'FA', 'string', 'Transaction type of the depreciation journals.', 0),
  ('TFixedAssetAcquisition', 'Depreciation - account id - amortization', '1720', 'string', 'Credit account of the depreciation journal of an intangible asset.', 0),
  ('TFixedAssetAcquisition', 'Depreciation - account id - accumulated depreciation', '1710', 'string', 'Credit account of the depreciation journal of a tangible asset.', 0),
  ('TFixedAssetAcquisition', 'Depreciation - annotation', 'Depreciation @AssetNo', 'string', 'Annotation of the depreciation journal lines; @AssetNo stands for the asset number.', 0),
  ('TFixedAssetAcquisition', 'Depreciation - use fiscal depreciation?', 'False', 'boolean', 'True: the fiscal book is booked (cash-out and journals); False: the commercial book.', 0),
  ('TFixedAssetAcquisition', 'Depreciation - account id - depreciation cost - intangiable', '3340', 'string', 'Debit account of the depreciation journal of an intangible asset.', 0),
  ('TFixedAssetAcquisition', 'Acquisition - annotation', 'Acquisition of fixed asset', 'string', 'Annotation of the cash-out of an acquisition and of its line.', 0);

-- The rights of the acquisition list and the Depreciate button.
CALL AccessRight_AddListFrameRights('FrameDataBrowserFixedAssetAcquisition');
CALL AccessRight_SeedRight('FrameDataBrowserFixedAssetAcquisition', 'bDepreciate', 'Depreciate');

-- The asset lookup of the acquisition dialog: the assets of the user's workplace.
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditFixedAssetAcquisition', 'edAssetId', 'Asset', 'All',
  'AssetId AS `Asset id`, AssetName AS `Asset name`, CategoryName AS `Category`', 'FixedAsset_Asset', 'AssetId',
  'WorkplaceId = @WorkplaceId', 'AND (AssetId LIKE %s OR AssetName LIKE %s OR CategoryName LIKE %s)',
  'AssetId', True);
