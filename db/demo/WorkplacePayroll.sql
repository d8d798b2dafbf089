-- The demo company's payroll reference data: two employees of the head office, salary component
-- groups and components, a salary template in the base currency and a payroll template.
CALL Department_AddDepartment('HO', 'ADM', 'Administration');
CALL Division_AddDivision('HO', 'ADM', 'GEN', 'General affairs');
CALL Employee_AddEmployee('E-001', 'Andi Wijaya', '', 'Jl. Thamrin 5', 'Jakarta', 'DKI Jakarta', '10230',
                          'Indonesia', 'andi@example.com', 'Bandung', '1988-04-12', '0215550111', '', True, True);
CALL Employee_AddEmployee('E-002', 'Sari Lestari', 'E-001', 'Jl. Gatot Subroto 9', 'Jakarta', 'DKI Jakarta',
                          '12930', 'Indonesia', 'sari@example.com', 'Surabaya', '1992-09-30', '0215550112', '', True,
                          False);
CALL Employee_UpdateEmployeeMap('E-001', 'HO', 'ADM', 'GEN');
CALL Employee_UpdateEmployeeMap('E-002', 'HO', 'ADM', 'GEN');

CALL SalaryComponentGroup_AddEntry('EARN', 'Earnings', 1);
CALL SalaryComponentGroup_AddEntry('ALW', 'Allowances', 2);
CALL SalaryComponentGroup_AddEntry('DED', 'Deductions', 3);
CALL SalaryComponent_AddEntry('BASIC', 'Basic salary', 'EARN', '', '', '', '', '', '', '', '', '', '');
CALL SalaryComponent_AddEntry('MEAL', 'Meal allowance', 'ALW', '', '', '', '', '', '', '', '', '', '');
CALL SalaryComponent_AddEntry('TRANSPORT', 'Transport allowance', 'ALW', '', '', '', '', '', '', '', '', '', '');
CALL SalaryComponent_AddEntry('TAX', 'Income tax', 'DED', '', '', '', '', '', '', '', '', '', '');

CALL SalaryTemplate_AddEntry('HO', 'Staff', 'Administrative staff');
SET @demoTemplate = SalaryTemplate_GetLastId();
CALL SalaryTemplate_AddEntryItem(@demoTemplate, 'BASIC', 6500000, 'IDR');
CALL SalaryTemplate_AddEntryItem(@demoTemplate, 'MEAL', 750000, 'IDR');
CALL SalaryTemplate_AddEntryItem(@demoTemplate, 'TRANSPORT', 500000, 'IDR');
CALL Employee_AddEntryEmployeeSalaryTemplate('E-001', @demoTemplate);
CALL Employee_AddEntryEmployeeSalaryTemplate('E-002', @demoTemplate);

CALL PayrollTemplate_AddEntry('HO', 'OFFICE');
CALL PayrollTemplate_AddEntryItem('HO', 'OFFICE', 'E-001');
CALL PayrollTemplate_AddEntryItem('HO', 'OFFICE', 'E-002');

-- Payrolls of the head office are paid from the bank account in the base currency to salaries.
INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) VALUES
  ('HO', 'TPayroll', 'Cash account id for payroll', '1110'),
  ('HO', 'TPayroll', 'Account id for payroll', '3320'),
  ('HO', 'TPayroll', 'Annotation for payroll', 'Payroll')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
