-- The default group ADMINISTRATOR, then the rights that can be granted: the guarded buttons and
-- menu items of the administration lists (every list shares the list frame's guarded components).
-- A right enters the catalogue through AccessRight_SeedRight, which grants a new right to
-- ADMINISTRATOR; areas add their windows' rights the same way in their own seed files.
INSERT IGNORE INTO CRV_SYS_Group(szGroupId, szDescription, isDefault)
  VALUES('ADMINISTRATOR', 'Administrators: every right of the system', 1);

CALL AccessRight_AddListFrameRights('FrameDataBrowserUser');
CALL AccessRight_AddListFrameRights('FrameDataBrowserGroup');
CALL AccessRight_AddListFrameRights('FrameDataBrowserSystemConfigurationGeneral');
CALL AccessRight_AddListFrameRights('FrameDataBrowserSystemConfigurationWorkplace');
CALL AccessRight_AddListFrameRights('FrameDataBrowserFlexibleKey');
CALL AccessRight_AddListFrameRights('FrameDataBrowserDataRetrieverQueryTemplate');
CALL AccessRight_AddListFrameRights('FrameDataBrowserDataRetrieverQueryWhere');

CALL AccessRight_SeedRight('FrameDataBrowserUser', 'bChangePassword', 'Change password');
CALL AccessRight_SeedRight('FrameDataBrowserGroup', 'bDefineAccessRight', 'Define access rights');
