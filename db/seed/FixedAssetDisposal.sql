-- Settings of the disposal requests and disposals (per workplace). A disposal's cash-ins take the
-- disposal value into the cash account and book the gain or loss on the revenue account; their
-- annotation names the asset where the template says @AssetNo. The numbering keys come with the
-- other schemes (seed/FlexibleKey.sql).
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TFixedAssetDisposal', 'Disposal - account id - cash', '', 'string', 'Cash or bank account (in the base currency) that receives the disposal value.', 0),
  ('TFixedAssetDisposal', 'Disposal - object id - revenue', '', 'string', 'Account of the gain or loss line of the disposal cash-ins.', 0),
  ('TFixedAssetDisposal', 'Disposal - annotation', 'Disposal of @AssetNo', 'string', 'Annotation of the disposal cash-ins; @AssetNo stands for the asset number.', 0),
  ('TFixedAssetDisposal', 'Allow to view the data that older than current fiscal year', 'False', 'boolean', 'True lets the disposed-asset report start before the current financial year.', 0),
  ('TFixedAssetDisposalRequest', 'Allow to view the data that older than current fiscal year', 'False', 'boolean', 'True lets the disposal request list start before the current financial year.', 0);
