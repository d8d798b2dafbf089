-- The rights of the aging and overdue reports.
CALL AccessRight_AddListFrameRights('FrameReportPayableAging');
CALL AccessRight_AddListFrameRights('FrameReportReceivableAging');
CALL AccessRight_AddListFrameRights('FrameReportReceivableOverdue');
