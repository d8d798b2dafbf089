-- Rights of the cash-out and cash-in lists, and the lookups of their dialogs. The payee and payer
-- lookups offer the names used before in the workplace. A line's account is any active leaf
-- account outside the cash-and-bank parent (@Additional, matched as one whole id of the ancestors):
-- money between two cash accounts is a transfer.
CALL AccessRight_AddListFrameRights('FrameDataBrowserCashOut');
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditCashOut', 'edPayeeName', 'Payee', 'All',
  'DISTINCT szPayeeId AS `Payee`', 'View_CashOut_CashOut', 'szPayeeId',
  'szWorkplaceId = @WorkplaceId', 'AND szPayeeId LIKE %s', 'szPayeeId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditCashOut', 'edObjectId', 'Object', 'All',
  'szObjectId AS `Object id`, szObjectName AS `Object name`', 'CRV_GL_ChartOfObject', 'szObjectId',
  'szObjectWpId = @WorkplaceId', 'AND isParent = 0 AND isActive = 1 AND (szObjectId LIKE %s OR szObjectName LIKE %s)',
  'szObjectId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditCashOut', 'szAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND isActive = 1 AND intLevel > 0 AND NOT (@Additional <> ''%'' AND FIND_IN_SET(TRIM(BOTH ''%'' FROM @Additional), szHierarchy) > 0) AND (szAccountId LIKE %s OR szAccountName LIKE %s)',
  'szAccountId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditCashOut', 'szSubjectId', 'Subject', 'All',
  'szSubjectId AS `Subject id`, szSubjectName AS `Subject name`', 'CRV_GL_ChartOfSubject', 'szSubjectId',
  'szSubjectWpId = @WorkplaceId', 'AND isParent = 0 AND (szSubjectId LIKE %s OR szSubjectName LIKE %s)',
  'szSubjectId', True);

CALL AccessRight_AddListFrameRights('FrameDataBrowserCashIn');
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditCashIn', 'edPayerName', 'Payer', 'All',
  'DISTINCT szPayerId AS `Payer`', 'View_CashIn_CashIn', 'szPayerId',
  'szWorkplaceId = @WorkplaceId', 'AND szPayerId LIKE %s', 'szPayerId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditCashIn', 'edObjectId', 'Object', 'All',
  'szObjectId AS `Object id`, szObjectName AS `Object name`', 'CRV_GL_ChartOfObject', 'szObjectId',
  'szObjectWpId = @WorkplaceId', 'AND isParent = 0 AND isActive = 1 AND (szObjectId LIKE %s OR szObjectName LIKE %s)',
  'szObjectId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditCashIn', 'szAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND isActive = 1 AND intLevel > 0 AND NOT (@Additional <> ''%'' AND FIND_IN_SET(TRIM(BOTH ''%'' FROM @Additional), szHierarchy) > 0) AND (szAccountId LIKE %s OR szAccountName LIKE %s)',
  'szAccountId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditCashIn', 'szSubjectId', 'Subject', 'All',
  'szSubjectId AS `Subject id`, szSubjectName AS `Subject name`', 'CRV_GL_ChartOfSubject', 'szSubjectId',
  'szSubjectWpId = @WorkplaceId', 'AND isParent = 0 AND (szSubjectId LIKE %s OR szSubjectName LIKE %s)',
  'szSubjectId', True);
