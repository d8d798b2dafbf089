-- The cash-in manager's settings (owner TCashIn, per workplace).
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TCashIn', 'Transaction type id for cash in', 'CI', 'string', 'Transaction type of the cash-in journals.', 0),
  ('TCashIn', 'Annotation constant text', 'Receipt from %s', 'string', 'Annotation of a new cash-in; %s stands for the payer.', 0),
  ('TCashIn', 'The users are allowed to view the entries that are older than the financial year', 'False', 'boolean', 'True lets the cash-in list start before the current financial year.', 0);
