-- The rights of the category lists.
CALL AccessRight_AddListFrameRights('FrameDataBrowserCategory');
CALL AccessRight_AddListFrameRights('FrameDataBrowserCategoryItem');
