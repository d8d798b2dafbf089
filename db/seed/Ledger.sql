-- The ledger's catalogues: the three roots of the chart (level 0, default accounts the system
-- relies on), the cash-flow types, the rights of the chart's lists and the account lookups.
INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, szParentId, isActive,
                                          isParent, isDefault, szHierarchy)
VALUES ('1', 'Assets', 0, 1, NULL, 1, 0, 1, ''),
       ('2', 'Liabilities and equity', 0, 1, NULL, 1, 0, 1, ''),
       ('3', 'Income statement', 0, 1, NULL, 1, 0, 1, '');

INSERT IGNORE INTO CRV_GEN_CashFlowType (szCashFlowTypeId)
VALUES ('FINANCING'), ('INVESTING'), ('OPERATING');

CALL AccessRight_AddListFrameRights('FrameDataBrowserChartOfAccount');
CALL AccessRight_AddListFrameRights('FrameDataBrowserChartOfAccountCurrency');
CALL AccessRight_AddListFrameRights('FrameDataBrowserChartOfAccountCashFlowType');

-- The detail accounts; the cash-flow mapping offers those under the cash-and-bank parent
-- (@Additional, every account when the setting is empty). The parent is matched as one whole id of
-- the ancestors, so that 14 does not match the ancestor 214.
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditChartOfAccountCurrency', 'edAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND intLevel > 0 AND (szAccountId LIKE %s OR szAccountName LIKE %s)', 'szAccountId', True);
CALL DataRetrieverQuery_SeedQueryTemplate('DialogEditChartOfAccountCashFlowType', 'edAccountId', 'Account', 'All',
  'szAccountId AS `Account id`, szAccountName AS `Account name`', 'CRV_GL_ChartOfAccount', 'szAccountId',
  'TRUE', 'AND isParent = 0 AND intLevel > 0 AND (@Additional = ''%'' OR FIND_IN_SET(TRIM(BOTH ''%'' FROM @Additional), szHierarchy) > 0) AND (szAccountId LIKE %s OR szAccountName LIKE %s)',
  'szAccountId', True);
