-- The cash-out manager's settings (owner TCashOut, per workplace).
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TCashOut', 'Transaction type id for cash out', 'CO', 'string', 'Transaction type of the cash-out journals.', 0),
  ('TCashOut', 'Consider the incoming exchange rate', 'True', 'boolean', 'True values a payment at the rates of the cash layers it uses; False at one rate for the whole payment.', 0),
  ('TCashOut', 'Annotation constant text', 'Payment to %s', 'string', 'Annotation of a new cash-out; %s stands for the payee.', 0),
  ('TCashOut', 'The users are allowed to view the entries that are older than the financial year', 'False', 'boolean', 'True lets the cash-out list start before the current financial year.', 0);
