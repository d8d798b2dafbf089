-- Rights of the journalizing lists and their buttons, and the lookups of the journal dialog.
CALL AccessRight_AddListFrameRights('FrameDataBrowserJournal');
CALL AccessRight_SeedRight('FrameDataBrowserJournal', 'bPosting', 'Post');
CALL AccessRight_SeedRight('FrameDataBrowserJournal', 'bPostingAll', 'Post all');
CALL AccessRight_AddListFrameRights('FrameDataBrowserJournalTransaction');
CALL AccessRight_SeedRight('FrameDataBrowserJournalTransaction', 'bUnpost', 'Unpost');
CALL AccessRight_SeedRight('FrameDataBrowserJournalTransaction', 'bUnPostAll', 'Unpost all');
CALL AccessRight_SeedRight('FrameDataBrowserJournalTransaction', 'bPermanent', 'Make permanent');
CALL AccessRight_AddListFrameRights('FrameDataBrowserJournalHistory');

CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditJournal', 'edObjectId', 'Object', 'All',
  'szObjectId AS `Object id`, szObjectName AS `Object name`', 'CRV_GL_ChartOfObject', 'szObjectId',
  'TRUE', 'AND isParent = 0 AND (szObjectId LIKE %s OR szObjectName LIKE %s)', 'szObjectId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditJournal', 'szAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND isActive = 1 AND (szAccountId LIKE %s OR szAccountName LIKE %s)',
  'szAccountId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditJournal', 'szSubjectId', 'Subject', 'All',
  'szSubjectId AS `Subject id`, szSubjectName AS `Subject name`', 'CRV_GL_ChartOfSubject', 'szSubjectId',
  'TRUE', 'AND isParent = 0 AND (szSubjectId LIKE %s OR szSubjectName LIKE %s)', 'szSubjectId', True);

CALL AccessRight_AddListFrameRights('FrameDataBrowserJournalTransfer');
CALL AccessRight_SeedRight('FrameDataBrowserJournalTransfer', 'bTransfer', 'Transfer selected journals');
CALL AccessRight_SeedRight('FrameDataBrowserJournalTransfer', 'bTransferByUserId', 'Transfer all journals of their users');
CALL DataRetrieverQuery_SeedQueryTemplate('FrameDataBrowserJournalTransfer', 'edDestinationUserId', 'User', 'All',
  'szUserId AS `User id`, szName AS `Name`', 'CRV_SYS_User', 'szUserId', 'TRUE', 'AND (szUserId LIKE %s OR szName LIKE %s)', 'szUserId', True);
