-- The general ledger report: its list's rights and the printout of the selected account.
CALL AccessRight_AddListFrameRights('FrameReportGeneralLedger');
CALL AccessRight_SeedRight('FrameReportGeneralLedger', 'bPrintSelectedEntry', 'Print the selected account');
