-- The rights of the three sales report lists and of the customer testing results list.
CALL AccessRight_AddListFrameRights('FrameReportSalesReportByCustomer');
CALL AccessRight_AddListFrameRights('FrameReportSalesReportBySupplier');
CALL AccessRight_AddListFrameRights('FrameReportSalesReportByCustomerDetail');
CALL AccessRight_AddListFrameRights('FrameDataBrowserCustomerTestingResult');
