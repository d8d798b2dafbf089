-- Rights of the object and subject lists, and the employee a subject is linked to.
CALL AccessRight_AddListFrameRights('FrameDataBrowserChartOfObject');
CALL AccessRight_AddListFrameRights('FrameDataBrowserChartOfSubject');

CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditChartOfSubject', 'edEmployeeId', 'Employee', 'All',
  'szEmployeeId AS `Employee id`, szEmployeeName AS `Employee name`', 'CRV_EMPL_Employee', 'szEmployeeId', 'TRUE',
  'AND (szEmployeeId LIKE %s OR szEmployeeName LIKE %s)', 'szEmployeeName', True);
