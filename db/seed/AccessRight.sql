-- The rights that can be granted: the guarded buttons and menu items of the administration lists
-- (every list shares the list frame's guarded components), then the default group ADMINISTRATOR
-- holding every right of the catalogue. Areas add their windows' rights to the catalogue and to
-- ADMINISTRATOR in their own seed files.
INSERT INTO CRV_SYS_AccessRight(szFormId, szAccessRightId, szAccessRightName)
  SELECT f.szFormId, c.szAccessRightId, c.szAccessRightName
  FROM (SELECT 'FrameDataBrowserUser' AS szFormId
        UNION ALL SELECT 'FrameDataBrowserGroup'
        UNION ALL SELECT 'FrameDataBrowserSystemConfigurationGeneral'
        UNION ALL SELECT 'FrameDataBrowserSystemConfigurationWorkplace'
        UNION ALL SELECT 'FrameDataBrowserFlexibleKey'
        UNION ALL SELECT 'FrameDataBrowserDataRetrieverQueryTemplate'
        UNION ALL SELECT 'FrameDataBrowserDataRetrieverQueryWhere') f
  CROSS JOIN (SELECT 'bSearchDefault' AS szAccessRightId, 'Search' AS szAccessRightName
              UNION ALL SELECT 'bSearchAdvance', 'Advanced search'
              UNION ALL SELECT 'bAdd', 'Add'
              UNION ALL SELECT 'bEdit', 'Edit'
              UNION ALL SELECT 'bDelete', 'Delete'
              UNION ALL SELECT 'bEmpty', 'Delete all'
              UNION ALL SELECT 'bPrint', 'Print'
              UNION ALL SELECT 'tbPrint', 'Print list'
              UNION ALL SELECT 'tbPrintPreview', 'Print preview'
              UNION ALL SELECT 'menuSaveToXLS', 'Save to spreadsheet'
              UNION ALL SELECT 'menuSaveToXML', 'Save to XML'
              UNION ALL SELECT 'menuSaveToHTML', 'Save to HTML'
              UNION ALL SELECT 'menuSaveToText', 'Save to text') c;

INSERT INTO CRV_SYS_AccessRight(szFormId, szAccessRightId, szAccessRightName) VALUES
  ('FrameDataBrowserUser', 'bChangePassword', 'Change password'),
  ('FrameDataBrowserGroup', 'bDefineAccessRight', 'Define access rights');

INSERT INTO CRV_SYS_Group(szGroupId, szDescription, isDefault)
  VALUES('ADMINISTRATOR', 'Administrators: every right of the system', 1);

INSERT INTO CRV_SYS_GroupAccessRight(szGroupId, szFormId, szAccessRightId)
  SELECT 'ADMINISTRATOR', szFormId, szAccessRightId FROM CRV_SYS_AccessRight;
