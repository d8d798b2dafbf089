-- Rights and lookups of the department, division and employee screens.
CALL AccessRight_AddListFrameRights('FrameDataBrowserDepartment');
CALL AccessRight_AddListFrameRights('FrameDataBrowserDivision');
CALL AccessRight_AddListFrameRights('FrameDataBrowserEmployee');
CALL AccessRight_SeedRight('FrameDataBrowserEmployee', 'bMapping', 'Employee mapping');

-- The supervisor: any employee.
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditEmployee', 'edSupervisorId', 'Employee', 'All',
  'szEmployeeId, szEmployeeName', 'CRV_EMPL_Employee', 'szEmployeeId', 'TRUE',
  'AND (szEmployeeId LIKE %s OR szEmployeeName LIKE %s)', 'szEmployeeName', True);
-- The mapping: a workplace, a department of the chosen workplace (@Additional), a division of the
-- chosen department (@AdditionalEx).
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditEmployeeMapping', 'edWorkplaceId', 'Workplace', 'All',
  'szWorkplaceId, szWpName', 'CRV_GEN_Workplace', 'szWorkplaceId', 'TRUE',
  'AND (szWorkplaceId LIKE %s OR szWpName LIKE %s)', 'szWpName', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditEmployeeMapping', 'edDepartmentId', 'Department', 'All',
  'szDepartmentId, szDepartmentName', 'CRV_GEN_Department', 'szDepartmentId', 'szWorkplaceId = @Additional',
  'AND (szDepartmentId LIKE %s OR szDepartmentName LIKE %s)', 'szDepartmentName', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditEmployeeMapping', 'edDivisionId', 'Division', 'All',
  'szDivisionId, szDivisionName', 'CRV_GEN_Division', 'szDivisionId',
  'szWorkplaceId = @Additional AND szDepartmentId = @AdditionalEx',
  'AND (szDivisionId LIKE %s OR szDivisionName LIKE %s)', 'szDivisionName', True);
