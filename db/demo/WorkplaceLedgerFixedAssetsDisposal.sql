-- The head office's disposals: the value comes into the bank account in the base currency, the
-- gain or loss goes to other income; the disposal cash-ins journal under the head office object.
CALL Coa_AddAccount('3420', 'Gain or loss on disposal of fixed assets', '34', 0, False, True, '34,3');

INSERT INTO CRV_SYS_ConfigurationGeneral (szObjectId, szConfigId, szValue) VALUES
  ('TCommon', 'Common - object id - system transaction', '15'),
  ('TCommon', 'Common - subject id - system transaction', '15')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) VALUES
  ('HO', 'TFixedAssetDisposal', 'Disposal - account id - cash', '1110'),
  ('HO', 'TFixedAssetDisposal', 'Disposal - object id - revenue', '3420')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
