-- The unit classes units of measure belong to, and the rights of the unit lists.
INSERT IGNORE INTO CRV_GEN_UomClass (szUomClassId, szUomClassName) VALUES
  ('QUANTITY', 'Pieces and packages'),
  ('WEIGHT', 'Weight'),
  ('LENGTH', 'Length'),
  ('VOLUME', 'Volume'),
  ('AREA', 'Area'),
  ('TIME', 'Time');

CALL AccessRight_AddListFrameRights('FrameDataBrowserUom');
CALL AccessRight_AddListFrameRights('FrameDataBrowserUomConversion');
