-- Rights and lookups of the department, division and employee screens.
CALL AccessRight_AddListFrameRights('FrameDataBrowserDepartment');
CALL AccessRight_AddListFrameRights('FrameDataBrowserDivision');
CALL AccessRight_AddListFrameRights('FrameDataBrowserEmployee');
CALL AccessRight_SeedRight('FrameDataBrowserEmployee', 'bMapping', 'Employee mapping');

-- The supervisor: any employee.
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditEmployee', 'edSupervisorId', 'Employee', 'All',
  'szEmployeeId AS `Employee id`, szEmployeeName AS `Employee name`', 'CRV_EMPL_Employee', 'szEmployeeId', 'TRUE',
  'AND (szEmployeeId LIKE %s OR szEmployeeName LIKE %s)', 'szEmployeeName', True);
-- The mapping: a workplace, a department of the chosen workplace (@Additional), a division of the
-- chosen department (@AdditionalEx).
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditEmployeeMapping', 'edWorkplaceId', 'Workplace', 'All',
  'szWorkplaceId AS `Workplace id`, szWpName AS `Workplace name`', 'CRV_GEN_Workplace', 'szWorkplaceId', 'TRUE',
  'AND (szWorkplaceId LIKE %s OR szWpName LIKE %s)', 'szWpName', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditEmployeeMapping', 'edDepartmentId', 'Department', 'All',
  'szDepartmentId AS `Department id`, szDepartmentName AS `Department name`', 'CRV_GEN_Department', 'szDepartmentId', 'szWorkplaceId = @Additional',
  'AND (szDepartmentId LIKE %s OR szDepartmentName LIKE %s)', 'szDepartmentName', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditEmployeeMapping', 'edDivisionId', 'Division', 'All',
  'szDivisionId AS `Division id`, szDivisionName AS `Division name`', 'CRV_GEN_Division', 'szDivisionId',
  'szWorkplaceId = @Additional AND szDepartmentId = @AdditionalEx',
  'AND (szDivisionId LIKE %s OR szDivisionName LIKE %s)', 'szDivisionName', True);
