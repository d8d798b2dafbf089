-- Settings of the currency manager's rate editors (per workplace).
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TCurrency', 'Currency decimal places for exchange rate', '4', 'integer', 'Decimal places of exchange-rate editors.', 0),
  ('TCurrency', 'Currency display format for exchange rate', '#,##0.0000', 'string', 'Display format of exchange-rate editors.', 0);

-- The rights of the currency lists.
CALL AccessRight_AddListFrameRights('FrameDataBrowserCurrency');
CALL AccessRight_AddListFrameRights('FrameDataBrowserExchangeRate');

-- The lookup of the rate dialog's from currency.
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditExchangeRate', 'edFromCurrencyId', 'Currency', 'All',
  'szCurrencyId AS `Currency id`, szCurrencyName AS `Currency name`, szSymbol AS `Symbol`', 'CRV_GEN_Currency', 'szCurrencyId',
  '(szCurrencyId LIKE %s OR szCurrencyName LIKE %s)', '', 'szCurrencyId', True);
