-- The rights of the reference-data lists: every list frame's guarded components, granted to ADMINISTRATOR.
CALL AccessRight_AddListFrameRights('FrameDataBrowserWorkplace');

INSERT INTO CRV_SYS_GroupAccessRight(szGroupId, szFormId, szAccessRightId)
  SELECT 'ADMINISTRATOR', szFormId, szAccessRightId FROM CRV_SYS_AccessRight
  WHERE szFormId IN ('FrameDataBrowserWorkplace');
