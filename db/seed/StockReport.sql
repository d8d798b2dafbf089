-- The rights of the stock position, the two stock cards and the stock report.
CALL AccessRight_AddListFrameRights('FrameReportStock');
CALL AccessRight_AddListFrameRights('FrameReportStockHistory');
CALL AccessRight_AddListFrameRights('FrameReportStockHistoryByLot');
CALL AccessRight_AddListFrameRights('FrameReportStockReport');
