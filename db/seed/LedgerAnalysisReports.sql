-- The rights of the cost of goods sold and income statement analysis screens.
CALL AccessRight_AddListFrameRights('FrameReportCostOfGoodsSold');
CALL AccessRight_AddListFrameRights('FrameReportAnalysisIncomeStatement');
