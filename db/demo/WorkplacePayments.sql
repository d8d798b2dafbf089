-- The demo company can pay: its bank accounts (in the chart), the currency gain/loss account, the
-- base currency and the type of the cash-out journals (numbering CASHOUT comes with the other
-- schemes).
INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CO', 'Cash out');

INSERT INTO CRV_SYS_ConfigurationGeneral (szObjectId, szConfigId, szValue) VALUES
  ('TCommon', 'Common - cash and bank parent account id', '11'),
  ('TCommon', 'Common - currency gain/lost account id', '3510')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) VALUES
  ('HO', 'TCurrency', 'Base currency id', 'IDR')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
