-- Settings of the disposal requests and disposals (per workplace). A disposal's cash-ins take the
-- disposal value into the cash account and book the gain or loss on the revenue account; their
-- annotation names the asset where the template says @AssetNo. The numbering keys come with the
-- other schemes (seed/FlexibleKey.sql).
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TFixedAssetDisposal', 'Disposal - account id - cash', '', 'string', 'Cash or bank account (in the base currency) that receives the disposal value.', 0),
  ('TFixedAssetDisposal', 'Disposal - object id - revenue', '', 'string', 'Account of the gain or loss line of the disposal cash-ins.', 0),
  ('TFixedAssetDisposal', 'Disposal - annotation', 'Disposal of @AssetNo', 'string', 'Annotation of the disposal cash-ins; @AssetNo stands for the asset number.', 0),
  ('TFixedAssetDisposal', 'Allow to view the data that older than current fiscal year', 'False', 'boolean', 'True lets the disposed-asset report start before the current financial year.', 0),
  ('TFixedAssetDisposalRequest', 'Allow to view the data that older than current fiscal year', 'False', 'boolean', 'True lets the disposal request list start before the current financial year.', 0);

-- The rights of the disposal request, disposal and disposed-asset screens; the request dialog's
-- approval buttons and its saving are guarded by rights of their own.
CALL AccessRight_AddListFrameRights('FrameDataBrowserFixedAssetDisposalRequest');
CALL AccessRight_AddListFrameRights('FrameDataBrowserFixedAssetDisposal');
CALL AccessRight_AddListFrameRights('FrameReportFixedAssetDisposedAsset');
CALL AccessRight_SeedRight('DialogEditFixedAssetDisposalRequest', 'bAdd', 'Add');
CALL AccessRight_SeedRight('DialogEditFixedAssetDisposalRequest', 'bSave', 'Save');
CALL AccessRight_SeedRight('DialogEditFixedAssetDisposalRequest', 'bApprove', 'Approve');
CALL AccessRight_SeedRight('DialogEditFixedAssetDisposalRequest', 'bCancelApproval', 'Cancel approval');

-- A request line's acquisition: those of the user's workplace not disposed yet.
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditFixedAssetDisposalRequest', 'dbgItemsAcquisitionId',
  'Acquisition', 'All',
  'AcquisitionId AS `Acquisition id`, AssetNo AS `Asset number`, AssetName AS `Asset name`, DepartmentName AS `Department`, DivisionName AS `Division`',
  'FixedAsset_AssetAcquisition', 'AcquisitionId', 'WorkplaceId = @WorkplaceId AND DisposedDate IS NULL',
  'AND (AssetNo LIKE %s OR AssetName LIKE %s OR DepartmentName LIKE %s OR DivisionName LIKE %s)', 'AssetNo', True);
-- A disposal's request: the approved requests of the user's workplace no disposal has closed.
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditFixedAssetDisposal', 'edReferenceId', 'Request', 'All',
  'DocumentNo AS `Request number`, RequestedDate AS `Requested on`, DepartmentName AS `Department`, DivisionName AS `Division`, Notes AS `Notes`',
  'FixedAsset_AssetDisposalRequest', 'DocumentNo',
  'WorkplaceId = @WorkplaceId AND ApprovedDate IS NOT NULL AND IsClosed = 0',
  'AND (DocumentNo LIKE %s OR DepartmentName LIKE %s OR DivisionName LIKE %s OR Notes LIKE %s)', 'DocumentNo', True);
