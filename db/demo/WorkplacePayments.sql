-- The demo company can pay: a bank account in the base currency and one in US dollars under cash
-- and bank, the currency gain/loss account and the type of the cash-out journals (numbering
-- CASHOUT comes with the other schemes).
INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES
  ('IDR', 'Rupiah', 'Rp'), ('USD', 'US dollar', '$');

CALL Coa_AddAccount('1110', 'Bank', '11', 0, False, True, '11,1');
CALL Coa_AddAccount('1112', 'Bank USD', '11', 0, False, True, '11,1');
CALL Coa_AddAccount('3190', 'Currency gain/loss', '31', 0, False, True, '31,3');
INSERT IGNORE INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES ('1110', 'IDR'), ('1112', 'USD');

INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CO', 'Cash out');

INSERT INTO CRV_SYS_ConfigurationGeneral (szObjectId, szConfigId, szValue) VALUES
  ('TCommon', 'Common - cash and bank parent account id', '11'),
  ('TCommon', 'Common - currency gain/lost account id', '3190')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) VALUES
  ('HO', 'TCurrency', 'Base currency id', 'IDR')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
