-- The rights of the depreciation report.
CALL AccessRight_AddListFrameRights('FrameReportFixedAssetDepreciation');
