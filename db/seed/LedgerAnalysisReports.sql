-- The rights of the cost of goods sold screen.
CALL AccessRight_AddListFrameRights('FrameReportCostOfGoodsSold');
