-- The rights that can be granted: the guarded buttons and menu items of the administration lists
-- (every list shares the list frame's guarded components), then the default group ADMINISTRATOR
-- holding every right of the catalogue. Areas add their windows' rights to the catalogue and to
-- ADMINISTRATOR in their own seed files.
CALL AccessRight_AddListFrameRights('FrameDataBrowserUser');
CALL AccessRight_AddListFrameRights('FrameDataBrowserGroup');
CALL AccessRight_AddListFrameRights('FrameDataBrowserSystemConfigurationGeneral');
CALL AccessRight_AddListFrameRights('FrameDataBrowserSystemConfigurationWorkplace');
CALL AccessRight_AddListFrameRights('FrameDataBrowserFlexibleKey');
CALL AccessRight_AddListFrameRights('FrameDataBrowserDataRetrieverQueryTemplate');
CALL AccessRight_AddListFrameRights('FrameDataBrowserDataRetrieverQueryWhere');

INSERT INTO CRV_SYS_AccessRight(szFormId, szAccessRightId, szAccessRightName) VALUES
  ('FrameDataBrowserUser', 'bChangePassword', 'Change password'),
  ('FrameDataBrowserGroup', 'bDefineAccessRight', 'Define access rights');

INSERT INTO CRV_SYS_Group(szGroupId, szDescription, isDefault)
  VALUES('ADMINISTRATOR', 'Administrators: every right of the system', 1);

INSERT INTO CRV_SYS_GroupAccessRight(szGroupId, szFormId, szAccessRightId)
  SELECT 'ADMINISTRATOR', szFormId, szAccessRightId FROM CRV_SYS_AccessRight;
