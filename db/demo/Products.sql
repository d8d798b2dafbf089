-- Products of the demo company: two groups, a pigment, a paint counted by the box of 12 tins and
-- a pigment powder weighed in kilograms, and one lot of the paint; years and months measure the
-- useful lives of assets.
INSERT IGNORE INTO CRV_GEN_Uom (szUomClassId, szUomId, szUomName, szUomNickname) VALUES
  ('QUANTITY', 'BOX', 'Box', 'box'),
  ('QUANTITY', 'PCS', 'Piece', 'pcs'),
  ('WEIGHT', 'KG', 'Kilogram', 'kg'),
  ('WEIGHT', 'G', 'Gram', 'g'),
  ('TIME', 'YEAR', 'Year', 'yr'),
  ('TIME', 'MONTH', 'Month', 'mo');
INSERT IGNORE INTO CRV_GEN_UomConversion (szUomClassId, szFromUomId, szToUomId, decMultiplier) VALUES
  ('QUANTITY', 'BOX', 'BOX', 1), ('QUANTITY', 'PCS', 'PCS', 1),
  ('QUANTITY', 'BOX', 'PCS', 12), ('QUANTITY', 'PCS', 'BOX', 1 / 12),
  ('WEIGHT', 'KG', 'KG', 1), ('WEIGHT', 'G', 'G', 1),
  ('WEIGHT', 'KG', 'G', 1000), ('WEIGHT', 'G', 'KG', 0.001),
  ('TIME', 'YEAR', 'YEAR', 1), ('TIME', 'MONTH', 'MONTH', 1), ('TIME', 'YEAR', 'MONTH', 12),
  ('TIME', 'MONTH', 'YEAR', 1 / 12);

INSERT IGNORE INTO CRV_INV_ProductGroup (szProductGroupId, szProductGroupName, szDescription) VALUES
  ('PAINT', 'Paints', 'Wall and wood paints'),
  ('RAW', 'Raw materials', 'Pigments and binders');
INSERT IGNORE INTO CRV_INV_ColorIndexPigment (szCIPigId, szName, szDescription) VALUES
  ('PR254', 'Pigment Red 254', 'Diketopyrrolopyrrole red');

-- Both are regular goods (their first category), as the orders and invoices tell their lines from
-- discounts by the setting "Common - regular product qualifier".
INSERT IGNORE INTO CRV_INV_Product (szProductId, szProductName, szDescription, szTypeId, szUomClassId, szUomId,
  szUomIdSmallest, decQtyMin, isVATSubject, szProductGroupId, szCIPigId, szBarcodeId, szProductNotes, isDiscontinue,
  szCategoryId_1, szCategoryItemId_1)
VALUES
  ('PT-RED-1L', 'Wall paint red 1 l', 'Emulsion, 1 litre tin', 'Finished', 'QUANTITY', 'BOX', 'PCS', 10, 1, 'PAINT',
   'PR254', '8990001000011', NULL, 0, 'KIND', 'REGULAR'),
  ('RM-PR254', 'Pigment Red 254 powder', NULL, 'Raw', 'WEIGHT', 'KG', 'G', 25, 1, 'RAW', 'PR254', '', NULL, 0,
   'KIND', 'REGULAR');

INSERT IGNORE INTO CRV_INV_ProductLot (szProductId, szLotId, szNote) VALUES
  ('PT-RED-1L', 'L-2401', 'First batch of the year');
