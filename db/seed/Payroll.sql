-- Settings and rights of the salary component, salary template and payroll template screens.

-- The categories whose items fill the five category slots of a salary component, per workplace;
-- an empty setting leaves its slot without items.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TSalaryComponent', 'Category Id #01', '', 'string', 'Category whose items fill category slot 1 of a salary component.', 0),
  ('TSalaryComponent', 'Category Id #02', '', 'string', 'Category whose items fill category slot 2 of a salary component.', 0),
  ('TSalaryComponent', 'Category Id #03', '', 'string', 'Category whose items fill category slot 3 of a salary component.', 0),
  ('TSalaryComponent', 'Category Id #04', '', 'string', 'Category whose items fill category slot 4 of a salary component.', 0),
  ('TSalaryComponent', 'Category Id #05', '', 'string', 'Category whose items fill category slot 5 of a salary component.', 0);

CALL AccessRight_AddListFrameRights('FrameDataBrowserSalaryComponentGroup');
CALL AccessRight_AddListFrameRights('FrameDataBrowserSalaryComponent');
CALL AccessRight_AddListFrameRights('FrameDataBrowserSalaryTemplate');
CALL AccessRight_AddListFrameRights('FrameDataBrowserPayrollTemplate');

-- Settings of the payroll documents, per workplace: the accounts and the annotation of the cash-out
-- an approval pays through, the reduction qualifier and whether the list shows older entries.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TPayroll', 'Account id for payroll', '', 'string', 'Account of the line of the cash-out that pays a payroll.', 0),
  ('TPayroll', 'Annotation for payroll', 'Payroll', 'string', 'Annotation of the cash-out that pays a payroll and of its line.', 0),
  ('TPayroll', 'Cash account id for payroll', '', 'string', 'Cash or bank account a payroll is paid from.', 0),
  ('TPayroll', 'Qualifier - reduction - category item id', 'RED', 'string', 'Category item that makes a salary component a reduction.', 0),
  ('TPayroll', 'The users are allowed to view the entries that are older than the financial year', 'False', 'boolean', 'True lets the payroll list start before the current financial year.', 0);

CALL AccessRight_AddListFrameRights('FrameDataBrowserPayroll');
CALL AccessRight_SeedRight('FrameDataBrowserPayroll', 'bApprove', 'Approve');
CALL AccessRight_SeedRight('FrameDataBrowserPayroll', 'bCancelApprovement', 'Cancel approval');
CALL AccessRight_AddListFrameRights('FrameDataBrowserPayrollDetail');
CALL AccessRight_SeedRight('FrameDataBrowserPayrollDetail', 'bUseTemplate', 'Use template');

-- The employee a payroll line pays.
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditPayrollDetail', 'edEmployeeId', 'Employee', 'All',
  'szEmployeeId AS `Employee id`, szEmployeeName AS `Employee name`', 'CRV_EMPL_Employee', 'szEmployeeId', 'TRUE',
  'AND (szEmployeeId LIKE %s OR szEmployeeName LIKE %s)', 'szEmployeeName', True);
