-- The ledger manager's settings (owner TLedger, per workplace): comma lists of the user groups that
-- may change locked opening balances and close the fiscal year.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TLedger', 'Data initialization - user groups who are allowed to edit locked data', 'ADMINISTRATOR', 'string', 'Comma-separated group ids whose members may change opening balances.', 0),
  ('TLedger', 'Ledger - user groups who are allowed to close the current fiscal year', 'ADMINISTRATOR', 'string', 'Comma-separated group ids whose members may close the fiscal year.', 0);
