-- The rights of the balance sheet and income statement screens.
CALL AccessRight_AddListFrameRights('FrameReportBalanceSheet');
CALL AccessRight_AddListFrameRights('FrameReportIncomeStatement');
