-- Funds transfers: the settings of their manager (owner TCashTransfer, per workplace; the numbering
-- setting comes with the other schemes), the rights of their list and the object lookup of the dialog.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TCashTransfer', 'Transaction type id for cash transfer', 'CT', 'string', 'Transaction type of the funds transfer journals.', 0);

CALL AccessRight_AddListFrameRights('FrameDataBrowserCashTransfer');

CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditCashTransfer', 'edObjectId', 'Object', 'All',
  'szObjectId AS `Object id`, szObjectName AS `Object name`', 'CRV_GL_ChartOfObject', 'szObjectId',
  'TRUE', 'AND isParent = 0 AND (szObjectId LIKE %s OR szObjectName LIKE %s)', 'szObjectId', True);
