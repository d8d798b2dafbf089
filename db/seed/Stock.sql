-- The stock ledger's settings (owner TStock), the stock price settings (owner TStockPrice), the
-- two stock type settings (owner TStockType), all per workplace, and the rights of the price list.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TStock', 'Activate lot number', 'False', 'boolean', 'When true, receipt, delivery and delivery order lines must carry a lot id.', 0),
  ('TStock', 'Show good stock only as default', 'True', 'boolean', 'Start value of "show good stock only" in the stock position.', 0),
  ('TStock', 'Show non sample products as default', 'True', 'boolean', 'Start value of "show non sample products only" in the stock position.', 0),
  ('TStock', 'Stock card - label for undefined lot id', '', 'string', 'Shown in the lot column of the stock card for movements without a lot.', 0),
  ('TStock', 'Uom type for stock history quantity calculation base', 'SMALLEST', 'string', 'SMALLEST counts the stock card in each product''s smallest unit; anything else in the product''s own unit.', 0),
  ('TStockPrice', 'Default currency id', '', 'string', 'The currency the stock price dialog starts with.', 0),
  ('TStockPrice', 'Show empty stock', 'True', 'boolean', 'When true, the stock price list also shows incoming rows of quantity 0.', 0),
  ('TStockPrice', 'The users are allowed to view the entries that are older than the financial year', 'True', 'boolean', 'When false, the stock price list searches from 1 January of the financial year only.', 0),
  ('TStockType', 'Good stock type id', 'GOOD', 'string', 'The stock type of good stock in the stock report.', 0),
  ('TStockType', 'Return stock type id', 'RETURN', 'string', 'The stock type of returned stock in the stock report.', 0);

CALL AccessRight_AddListFrameRights('FrameDataBrowserStockPrice');
