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
