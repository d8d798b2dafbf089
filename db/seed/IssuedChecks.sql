-- The issued-checks page: the rights of its four lists and of their action buttons.
CALL AccessRight_AddListFrameRights('FrameDataBrowserCashInChecks');
CALL AccessRight_SeedRight('FrameDataBrowserCashInChecks', 'bApply', 'Apply giro status');
CALL AccessRight_AddListFrameRights('FrameDataBrowserCashOutChecks');
CALL AccessRight_SeedRight('FrameDataBrowserCashOutChecks', 'bApply', 'Apply giro status');
CALL AccessRight_AddListFrameRights('FrameDataBrowserPayableChecks');
CALL AccessRight_SeedRight('FrameDataBrowserPayableChecks', 'bApply', 'Clear giro');
CALL AccessRight_AddListFrameRights('FrameDataBrowserReceivableChecks');
CALL AccessRight_SeedRight('FrameDataBrowserReceivableChecks', 'bApply', 'Clear giro');
