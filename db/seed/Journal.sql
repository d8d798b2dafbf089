-- The journal's settings (owner TJournal, per workplace) and the rights of the transaction types' list.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TJournal', 'Default id for transaction type', '', 'string', 'The transaction type proposed for a new journal.', 0),
  ('TJournal', 'User groups that allowed to view whole journal entries', '', 'string', 'Comma list of user groups that see the journals of every user.', 0);

CALL AccessRight_AddListFrameRights('FrameDataBrowserTransactionType');
