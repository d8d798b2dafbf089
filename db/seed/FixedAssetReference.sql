-- Settings of the asset categories: the unit class and the two units a useful life is counted in
-- (per workplace; the program only stores and shows them).
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TFixedAssetCategory', 'Qualifier for uom class id', 'TIME', 'string', 'Unit class of useful lives.', 0),
  ('TFixedAssetCategory', 'Qualifier for largest uom id', 'YEAR', 'string', 'Unit of the years of a useful life.', 0),
  ('TFixedAssetCategory', 'Qualifier for smallest uom id', 'MONTH', 'string', 'Unit of the months of a useful life.', 0);

-- The rights of the fixed-asset reference lists.
CALL AccessRight_AddListFrameRights('FrameDataBrowserFixedAssetCategory');
CALL AccessRight_AddListFrameRights('FrameDataBrowserFixedAsset');
CALL AccessRight_AddListFrameRights('FrameDataBrowserFixedAssetDisposalReceiver');
CALL AccessRight_AddListFrameRights('FrameDataBrowserFixedAssetDisposalReason');
CALL AccessRight_AddListFrameRights('FrameDataBrowserFixedAssetCondition');
