-- Opening balances: list rights, the lock buttons and the lookups of
-- the opening-balance dialog (balance-sheet detail accounts; the workplace's detail objects and
-- subjects).
CALL AccessRight_AddListFrameRights('FrameDataBrowserLedgerDataInitialization');
CALL AccessRight_SeedRight('FrameDataBrowserLedgerDataInitialization', 'bLock', 'Lock the opening balance');
CALL AccessRight_SeedRight('FrameDataBrowserLedgerDataInitialization', 'bLockAll', 'Lock every opening balance');

CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditLedgerDataInitialization', 'edAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND intLevel > 0 AND (szAccountId LIKE ''1%'' OR szAccountId LIKE ''2%'') AND (szAccountId LIKE %s OR szAccountName LIKE %s)',
  'szAccountId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditLedgerDataInitialization', 'edObjectId', 'Object', 'All',
  'szObjectId AS `Object id`, szObjectName AS `Object name`', 'CRV_GL_ChartOfObject', 'szObjectId',
  'TRUE', 'AND szObjectWpId = @WorkplaceId AND intLevel > 0 AND (szObjectId LIKE %s OR szObjectName LIKE %s)',
  'szObjectId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditLedgerDataInitialization', 'edSubjectId', 'Subject', 'All',
  'szSubjectId AS `Subject id`, szSubjectName AS `Subject name`', 'CRV_GL_ChartOfSubject', 'szSubjectId',
  'TRUE', 'AND szSubjectWpId = @WorkplaceId AND intLevel > 0 AND (szSubjectId LIKE %s OR szSubjectName LIKE %s)',
  'szSubjectId', True);

-- The ledger list and its closing buttons.
CALL AccessRight_AddListFrameRights('FrameDataBrowserGeneralLedger');
CALL AccessRight_SeedRight('FrameDataBrowserGeneralLedger', 'bClosingPeriod', 'Close the fiscal year');
CALL AccessRight_SeedRight('FrameDataBrowserGeneralLedger', 'bReclosingPeriod', 'Reclose fiscal years');
