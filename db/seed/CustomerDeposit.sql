-- Customer deposits: the rights of the deposit balance list.
CALL AccessRight_AddListFrameRights('FrameDataBrowserDepositBalance');
