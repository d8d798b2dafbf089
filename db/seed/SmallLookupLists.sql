-- Contents of the small lookup lists (months, document statuses, reasons, sample kinds, stock types).
INSERT IGNORE INTO CRV_GEN_MonthOfYear (intSequenceId, szMonthId) VALUES
  (1, 'January'), (2, 'February'), (3, 'March'), (4, 'April'), (5, 'May'), (6, 'June'),
  (7, 'July'), (8, 'August'), (9, 'September'), (10, 'October'), (11, 'November'), (12, 'December');

INSERT IGNORE INTO CRV_GEN_DocumentStatus (szStatusId) VALUES ('Queue'), ('Closed'), ('Canceled');

INSERT IGNORE INTO CRV_GEN_Reason (szReasonClassId, szReasonId, szDescription) VALUES
  ('RETURN', 'DAMAGED', 'Goods damaged'),
  ('RETURN', 'EXPIRED', 'Goods expired'),
  ('RETURN', 'WRONGITEM', 'Wrong item delivered'),
  ('OPNAME', 'BROKEN', 'Broken in the warehouse'),
  ('OPNAME', 'LOST', 'Lost or not found');

INSERT IGNORE INTO CRV_INV_StockSampleKind (szSampleKindId, szSampleKindName) VALUES
  ('FREE', 'Promotion sample (free of charge)'),
  ('LAB', 'Laboratory test sample'),
  ('RETAIN', 'Archive reference sample');

INSERT IGNORE INTO CRV_INV_StockType (szStockTypeId, szStockTypeName) VALUES
  ('GOOD', 'Good stock'),
  ('RETURN', 'Returned stock'),
  ('REJECT', 'Rejected stock');
