-- Cash and bank: the cash types, the giro statuses, the rights of the cash balance list and the
-- lookup of its account (the accounts under the cash-and-bank parent, @Additional).
INSERT IGNORE INTO CRV_GEN_CashType (szCashTypeId, isDebit)
VALUES ('In', 1), ('Out', 0), ('CashTransferIn', 1), ('CashTransferOut', 0), ('DepositInTransit', 1),
       ('OutstandingChecks', 0), ('PayablePayment', 0), ('ReceivablePayment', 1), ('Payroll', 0),
       ('FixedAssetAcquisition', 0), ('FixedAssetDisposal', 1), ('CashAdvance', 1), ('DepositReturn', 0);

INSERT IGNORE INTO CRV_GEN_GiroStatus (szGiroStatusId) VALUES ('CLEARED'), ('PENDING'), ('REJECTED');

CALL AccessRight_AddListFrameRights('FrameDataBrowserCashBalance');

CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditCashBalance', 'edAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND intLevel > 0 AND (@Additional = ''%'' OR FIND_IN_SET(TRIM(BOTH ''%'' FROM @Additional), szHierarchy) > 0) AND (szAccountId LIKE %s OR szAccountName LIKE %s)',
  'szAccountId', True);
