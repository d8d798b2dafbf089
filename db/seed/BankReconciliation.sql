-- The bank reconciliation: the rights of its list and links, and the workplace's last
-- reconciliation date (the zero date before the first one, so that every earlier row is listed).
CALL AccessRight_AddListFrameRights('FrameDataBrowserBankReconciliation');
CALL AccessRight_SeedRight('DialogEditBankReconciliation', 'lblAddOutstandingChecks_Link', 'Add an outstanding check');
CALL AccessRight_SeedRight('DialogEditBankReconciliation', 'lblAddDepositInTransit_Link', 'Add a deposit in transit');

INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TBankReconciliation', 'Last reconciliation date', '1899-12-30', 'datetime',
   'The date of the workplace''s newest bank reconciliation; its rows up to this day are reconciled.', 0);
