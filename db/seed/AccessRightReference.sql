-- The rights of the reference-data lists: every list frame's guarded components, granted to ADMINISTRATOR.
INSERT INTO CRV_SYS_AccessRight(szFormId, szAccessRightId, szAccessRightName)
  SELECT f.szFormId, c.szAccessRightId, c.szAccessRightName
  FROM (SELECT 'FrameDataBrowserWorkplace' AS szFormId) f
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

INSERT INTO CRV_SYS_GroupAccessRight(szGroupId, szFormId, szAccessRightId)
  SELECT 'ADMINISTRATOR', szFormId, szAccessRightId FROM CRV_SYS_AccessRight
  WHERE szFormId IN ('FrameDataBrowserWorkplace');
