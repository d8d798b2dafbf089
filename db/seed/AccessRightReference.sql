-- The rights of the reference-data lists: every list frame's guarded components (granted to
-- ADMINISTRATOR when new).
CALL AccessRight_AddListFrameRights('FrameDataBrowserWorkplace');
