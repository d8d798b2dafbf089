-- Lookups of the user screens: the employee a user is.
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditUser', 'edEmployeeId', 'Employee', 'All',
  'szEmployeeId AS `Employee id`, szEmployeeName AS `Employee name`', 'CRV_EMPL_Employee', 'szEmployeeId', 'TRUE',
  'AND (szEmployeeId LIKE %s OR szEmployeeName LIKE %s)', 'szEmployeeName', True);
