-- The cash flow statement's rows: the posted ledger movements (months 1 to 12; month 0 is the
-- opening balance the ledger gives) of the accounts mapped to a cash-flow type, each dated the
-- first of its month, money in positive. The opening balance plus these rows up to a month is the
-- ledger's cash at that month's end.

CALL Schema_RunStep('CashFlowStatement-01 ledger rows by account and workplace',
  'ALTER TABLE CRV_GL_Ledger ADD KEY ix_Ledger_AccountWorkplace (szAccountId, szWorkplaceId, intYear, intMonth, decDebit, decCredit)');

DROP VIEW IF EXISTS View_Report_CashFlowStatement;

CREATE VIEW View_Report_CashFlowStatement AS
  SELECT l.szWorkplaceId, MAKEDATE(l.intYear, 1) + INTERVAL (CAST(l.intMonth AS SIGNED) - 1) MONTH AS dtmDate, m.szCashFlowTypeId,
         l.szAccountId, a.szAccountName, l.decDebit - l.decCredit AS decBalance
  FROM CRV_GL_CoaCashFlowType m
  JOIN CRV_GL_Ledger l ON l.szAccountId = m.szAccountId
  JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = m.szAccountId
  WHERE l.intMonth BETWEEN 1 AND 12;
