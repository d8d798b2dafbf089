-- The cash flow statement: the rights of its page and a neutral template over the seeded
-- cash-flow types (a template an administrator has written stays as it is).
CALL AccessRight_AddListFrameRights('FrameReportCashFlowStatement');

CALL Schema_RunStep('CashFlowStatement-02 a neutral template',
  'UPDATE CRV_SYS_Configuration SET szDefaultValue = ''*OPERATING[Operating activities], Receipts, Payments-, *INVESTING[Investing activities], Investing payments-, *FINANCING[Financing activities], Financing receipts, #Net change in cash, &Cash at beginning of period, ~Cash at end of period''
    WHERE szObjectId = ''TCommon'' AND szConfigId = ''Report - cash flow statement - report components'' AND szDefaultValue = ''''');
