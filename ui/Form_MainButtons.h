#pragma once

// The buttons of the main window's ribbon, in ribbon order: page, tool bar, button, action, what the
// action does, the frame or dialog class it opens, and how the button is shown. A frame class opens
// when it is registered (REGISTER_FRAME in its .cpp; a wrapper registers its own creator with
// TWindowRegistry::RegisterFrame), the application configuration dialog when it is registered with
// TWindowRegistry::RegisterDialog; until then the button is disabled and says so.
//
//   X(page, toolBar, button, action, kind, targetClass, state)
//   kind:  Logon, Exit, ChangePassword, ApplicationConfiguration, About, Tips (the dialogs of the main
//          window), Frame (a new page with the frame), Nothing
//   state: Shown, Hidden, Disabled
#define CRV_FORM_MAIN_BUTTONS(X) \
    X(pagemenuApplication, toolbarUserSpecific, bLogon, actionLogon, Logon, "", Shown) \
    X(pagemenuApplication, toolbarUserSpecific, bExit, actionExit, Exit, "", Shown) \
    X(pagemenuApplication, toolbarUserSpecific, bChangePassword, actionChangePassword, ChangePassword, "TDialogEditChangePassword", Shown) \
    X(pagemenuApplication, toolbarConfigurations, bUserManagement, actionUserManager, Frame, "TFrameWrapperUserManager", Shown) \
    X(pagemenuApplication, toolbarConfigurations, bDrqEditor, actionDrqEditor, Frame, "TFrameWrapperDataRetrieverQuery", Shown) \
    X(pagemenuApplication, toolbarConfigurations, bApplicationConfiguration, actionApplicationConfiguration, ApplicationConfiguration, "TDialogEditApplicationConfiguration", Shown) \
    X(pagemenuApplication, toolbarConfigurations, bSystemConfiguration, actionSystemConfiguration, Frame, "TFrameWrapperSystemConfiguration", Shown) \
    X(pagemenuApplication, toolbarConfigurations, bFlexibleKey, actionFlexibleKey, Frame, "TFrameDataBrowserFlexibleKey", Shown) \
    X(pagemenuDefinition, toolbarMasterDataGeneral, bWorkplace, actionWorkplace, Frame, "TFrameDataBrowserWorkplace", Shown) \
    X(pagemenuDefinition, toolbarMasterDataGeneral, bDepartment, actionDepartment, Frame, "TFrameDataBrowserDepartment", Shown) \
    X(pagemenuDefinition, toolbarMasterDataGeneral, bDivision, actionDivision, Frame, "TFrameDataBrowserDivision", Shown) \
    X(pagemenuDefinition, toolbarMasterDataGeneral, bPaymentTerm, actionPaymentTerm, Frame, "TFrameDataBrowserPaymentTerm", Shown) \
    X(pagemenuDefinition, toolbarMasterDataGeneral, bTax, actionTax, Frame, "TFrameDataBrowserTax", Shown) \
    X(pagemenuDefinition, toolbarMasterDataGeneral, bShippingMethod, actionShippingMethod, Frame, "TFrameDataBrowserShippingMethod", Shown) \
    X(pagemenuDefinition, toolbarMasterDataGeneral, bCurrency, actionCurrency, Frame, "TFrameWrapperCurrency", Shown) \
    X(pagemenuDefinition, toolbarMasterDataGeneral, bCategory, actionCategory, Frame, "TFrameWrapperCategory", Shown) \
    X(pagemenuDefinition, toolbarMasterDataGeneral, bUom, actionUom, Frame, "TFrameWrapperUom", Shown) \
    X(pagemenuDefinition, toolbarMasterDataGeneral, bWarehouse, actionWarehouse, Frame, "TFrameDataBrowserWarehouse", Shown) \
    X(pagemenuCashBank, toolbarCashBankTransaction, bCashIn, actionCashIn, Frame, "TFrameDataBrowserCashIn", Shown) \
    X(pagemenuCashBank, toolbarCashBankTransaction, bCashOut, actionCashOut, Frame, "TFrameDataBrowserCashOut", Shown) \
    X(pagemenuCashBank, toolbarCashBankTransaction, bBankReconciliation, actionBankReconciliation, Frame, "TFrameDataBrowserBankReconciliation", Shown) \
    X(pagemenuCashBank, toolbarCashBankTransaction, bCashOtherTransaction, actionCashOtherTransaction, Frame, "TFrameDataBrowserCashOtherTransaction", Shown) \
    X(pagemenuCashBank, toolbarCashBankTransaction, bCashTransfer, actionFundsTransfer, Frame, "TFrameDataBrowserCashTransfer", Shown) \
    X(pagemenuCashBank, toolbarCashBankTransaction, bCashAdvance, actionCashAdvance, Frame, "TFrameDataBrowserCashAdvance", Shown) \
    X(pagemenuCashBank, toolbarCashBankTransaction, bDepositReturn, actionDepositReturn, Frame, "TFrameDataBrowserDepositReturn", Shown) \
    X(pagemenuCashBank, toolbarCashBankReferenceData, bBankAccount, actionBankAccount, Frame, "TFrameDataBrowserBankAccount", Shown) \
    X(pagemenuCashBank, toolbarCashBankReferenceData, bBank, actionBank, Frame, "TFrameDataBrowserBank", Shown) \
    X(pagemenuCashBank, toolbarCashBankReports, bCashFlowStatement, actionCashFlowStatement, Frame, "TFrameReportCashFlowStatement", Shown) \
    X(pagemenuCashBank, toolbarCashBankReports, bDepositBalance, actionDepositBalance, Frame, "TFrameDataBrowserDepositBalance", Shown) \
    X(pagemenuGeneralLedger, toolbarGeneralLedgerReferenceData, bCoa, actionCOA, Frame, "TFrameWrapperChartOfAccount", Shown) \
    X(pagemenuGeneralLedger, toolbarGeneralLedgerReferenceData, bCoo, actionObject, Frame, "TFrameDataBrowserChartOfObject", Shown) \
    X(pagemenuGeneralLedger, toolbarGeneralLedgerReferenceData, bCos, actionSubject, Frame, "TFrameDataBrowserChartOfSubject", Shown) \
    X(pagemenuGeneralLedger, toolbarGeneralLedgerReferenceData, bLedgerDataInitialization, actionLedgerDataInitialization, Frame, "TFrameDataBrowserLedgerDataInitialization", Shown) \
    X(pagemenuGeneralLedger, toolbarGeneralLedgerReferenceData, bTranscType, actionTranscType, Frame, "TFrameDataBrowserTransactionType", Shown) \
    X(pagemenuGeneralLedger, toolbarGeneralLedgerTransaction, bJournal, actionJournal, Frame, "TFrameWrapperJournalizing", Shown) \
    X(pagemenuGeneralLedger, toolbarGeneralLedgerTransaction, bJournalTransfer, actionJournalTransfer, Frame, "TFrameDataBrowserJournalTransfer", Shown) \
    X(pagemenuGeneralLedger, toolbarGeneralLedgerReport, bReportBalanceSheet, actionReportBalanceSheet, Frame, "TFrameReportBalanceSheet", Shown) \
    X(pagemenuGeneralLedger, toolbarGeneralLedgerReport, bReportIncomeStatement, actionReportIncomeStatement, Frame, "TFrameReportIncomeStatement", Shown) \
    X(pagemenuGeneralLedger, toolbarGeneralLedgerReport, bReportGeneralLedger, actionReportGeneralLedger, Frame, "TFrameReportGeneralLedger", Shown) \
    X(pagemenuGeneralLedger, toolbarGeneralLedgerReport, bReportCOGS, actionReportCostOfGoodsSold, Frame, "TFrameReportCostOfGoodsSold", Hidden) \
    X(pagemenuGeneralLedger, toolbarGeneralLedgerLedger, bGeneralLedger, actionGeneralLedger, Frame, "TFrameDataBrowserGeneralLedger", Shown) \
    X(pagemenuInventory, toolbarInventoryReferenceData, bProduct, actionProduct, Frame, "TFrameDataBrowserProduct", Shown) \
    X(pagemenuInventory, toolbarInventoryReferenceData, bCIPIg, actionCIPig, Frame, "TFrameDataBrowserCIPig", Shown) \
    X(pagemenuInventory, toolbarInventoryReferenceData, bProductGroup, actionProductGroup, Frame, "TFrameDataBrowserProductGroup", Shown) \
    X(pagemenuInventory, toolbarInventoryReferenceData, bStockPrice, actionStockPrice, Frame, "TFrameDataBrowserStockPrice", Shown) \
    X(pagemenuInventory, toolbarInventoryTransaction, bReceiptGood, actionReceiptGood, Frame, "TFrameDataBrowserReceiptGood", Shown) \
    X(pagemenuInventory, toolbarInventoryTransaction, bDeliveryGood, actionDeliveryGood, Frame, "TFrameDataBrowserDeliveryGood", Shown) \
    X(pagemenuInventory, toolbarInventoryTransaction, bStockOpname, actionStockOpname, Frame, "TFrameDataBrowserStockOpname", Shown) \
    X(pagemenuInventory, toolbarInventoryTransaction, bStockMutation, actionStockMutation, Frame, "TFrameDataBrowserStockMutation", Shown) \
    X(pagemenuInventory, toolbarInventoryReports, bStockCard, actionStockCard, Frame, "TFrameWrapperStockCard", Shown) \
    X(pagemenuPurchasing, toolbarPurchasingReferenceData, bSupplier, actionSupplier, Frame, "TFrameDataBrowserSupplier", Shown) \
    X(pagemenuPurchasing, toolbarPurchasingTransaction, bPayable, actionPayable, Frame, "TFrameDataBrowserPayable", Shown) \
    X(pagemenuPurchasing, toolbarPurchasingTransaction, bAPPayment, actionAPPayment, Frame, "TFrameWrapperAPPayment", Shown) \
    X(pagemenuPurchasing, toolbarPurchasingTransaction, bPurchaseOrder, actionPurchaseOrder, Frame, "TFrameDataBrowserPurchaseOrder", Shown) \
    X(pagemenuPurchasing, toolbarPurchasingReports, bPayableAging, actionPayableAging, Frame, "TFrameReportPayableAging", Shown) \
    X(pagemenuSelling, toolbarSellingTransaction, bReceivable, actionReceivable, Frame, "TFrameDataBrowserReceivable", Shown) \
    X(pagemenuSelling, toolbarSellingTransaction, bARPayment, actionReceivablePayment, Frame, "TFrameWrapperARPayment", Shown) \
    X(pagemenuSelling, toolbarSellingTransaction, bSalesOrder, actionSalesOrder, Frame, "TFrameDataBrowserSalesOrder", Shown) \
    X(pagemenuSelling, toolbarSellingTransaction, bDeliveryOrder, actionDeliveryOrder, Frame, "TFrameDataBrowserDeliveryOrder", Shown) \
    X(pagemenuSelling, toolbarSellingTransaction, bSalesInvoice, actionSalesInvoice, Frame, "TFrameDataBrowserSalesInvoice", Shown) \
    X(pagemenuSelling, toolbarSellingReferenceData, bCustomer, actionCustomer, Frame, "TFrameDataBrowserCustomer", Shown) \
    X(pagemenuSelling, toolbarSellingReports, bReceivableAging, actionReceivableAging, Frame, "TFrameReportReceivableAging", Shown) \
    X(pagemenuSelling, toolbarSellingReports, bReceivableOverdue, actionReceivableOverdue, Frame, "TFrameReportReceivableOverdue", Shown) \
    X(pagemenuPayroll, toolbarPayrollTransaction, bPayroll, actionPayroll, Frame, "TFrameWrapperPayroll", Shown) \
    X(pagemenuPayroll, toolbarPayrollReferenceData, bSalaryComponent, actionSalaryComponent, Frame, "TFrameDataBrowserSalaryComponent", Shown) \
    X(pagemenuPayroll, toolbarPayrollReferenceData, bSalaryComponentGroup, actionSalaryComponentGroup, Frame, "TFrameDataBrowserSalaryComponentGroup", Shown) \
    X(pagemenuPayroll, toolbarPayrollReferenceData, bSalaryTemplate, actionSalaryTemplate, Frame, "TFrameDataBrowserSalaryTemplate", Shown) \
    X(pagemenuPayroll, toolbarPayrollReferenceData, bPayrollTemplate, actionPayrollTemplate, Frame, "TFrameDataBrowserPayrollTemplate", Shown) \
    X(pagemenuStaffing, toolbarStaffingReferenceData, bEmployee, actionEmployee, Frame, "TFrameDataBrowserEmployee", Shown) \
    X(pagemenuFixedAsset, toolbarFixedAssetTransaction, bFixedAssetAcquisition, actionFixedAssetAcquisition, Frame, "TFrameDataBrowserFixedAssetAcquisition", Shown) \
    X(pagemenuFixedAsset, toolbarFixedAssetTransaction, bFixedAssetDisposalRequest, actionFixedAssetDisposalRequest, Frame, "TFrameDataBrowserFixedAssetDisposalRequest", Shown) \
    X(pagemenuFixedAsset, toolbarFixedAssetTransaction, bFixedAssetDisposal, actionFixedAssetDisposal, Frame, "TFrameDataBrowserFixedAssetDisposal", Shown) \
    X(pagemenuFixedAsset, toolbarFixedAssetReferenceData, bFixedAssetCategory, actionFixedAssetCategory, Frame, "TFrameDataBrowserFixedAssetCategory", Shown) \
    X(pagemenuFixedAsset, toolbarFixedAssetReferenceData, bFixedAsset, actionFixedAsset, Frame, "TFrameDataBrowserFixedAsset", Shown) \
    X(pagemenuFixedAsset, toolbarFixedAssetReferenceData, bFixedAssetDisposalReceiver, actionFixedAssetDisposalReceiver, Frame, "TFrameDataBrowserFixedAssetDisposalReceiver", Shown) \
    X(pagemenuFixedAsset, toolbarFixedAssetReferenceData, bFixedAssetDisposalReason, actionFixedAssetDisposalReason, Frame, "TFrameDataBrowserFixedAssetDisposalReason", Shown) \
    X(pagemenuFixedAsset, toolbarFixedAssetReferenceData, bFixedAssetCondition, actionFixedAssetCondition, Frame, "TFrameDataBrowserFixedAssetCondition", Shown) \
    X(pagemenuFixedAsset, toolbarFixedAssetReport, bFixedAssetDepreciation, actionFixedAssetDepreciation, Frame, "TFrameReportFixedAssetDepreciation", Shown) \
    X(pagemenuFixedAsset, toolbarFixedAssetReport, bFixedAssetDisposedAssets, actionFixedAssetDisposedAssets, Frame, "TFrameReportFixedAssetDisposedAsset", Shown) \
    X(pagemenuTools, toolbarToolsGeneral, bIssuedChecks, actionIssuedChecks, Frame, "TFrameWrapperIssuedChecks", Shown) \
    X(pagemenuTools, toolbarToolsGeneral, bProductLot, actionProductLot, Frame, "TFrameDataBrowserProductLot", Shown) \
    X(pagemenuTools, toolbarToolsGeneral, bCashInitiation, actionCashInitiation, Frame, "TFrameDataBrowserCashInitiation", Shown) \
    X(pagemenuTools, toolbarToolsGeneral, bCustomerTestingResult, actionCustomerTestingResult, Frame, "TFrameDataBrowserCustomerTestingResult", Shown) \
    X(pagemenuTools, toolbarToolsGeneral, bCashBalance, actionCashBalance, Frame, "TFrameDataBrowserCashBalance", Shown) \
    X(pagemenuTools, toolbarToolsMarketingAnalysisReports, bSalesReports, actionSalesReports, Frame, "TFrameWrapperSalesReports", Shown) \
    X(pagemenuTools, toolbarToolsMarketingAnalysisReports, bStockReport, actionStockReport, Frame, "TFrameReportStockReport", Shown) \
    X(pagemenuTools, toolbarToolsFinancialAnalysisReports, bAnalysisIncomeStatement, actionAnalysisIncomeStatement, Frame, "TFrameReportAnalysisIncomeStatement", Shown) \
    X(pagemenuTools, toolbarToolsFinancialAnalysisReports, bAnalysisBalanceSheet, actionAnalysisBalanceSheet, Nothing, "", Disabled) \
    X(pagemenuHelp, toolbarHelp, bAbout, actionAbout, About, "TFormSplash", Shown) \
    X(pagemenuHelp, toolbarHelp, bToolTips, actionToolTips, Tips, "TDialogEditTips", Shown)
