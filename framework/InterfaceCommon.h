/*
 * Gathers fixed values shared across managers as static functions of TCommonConstants, so callers
 * need no instance, and declares TEntryChart, the record for a tree node. Each text comes from
 * QStringLiteral, which is built at compile time, so a call yields a QString over static data
 * without parsing or allocating. The setting keys are plain texts grouped by a leading word
 * (Common, Report, PrintOut), and each returned text is itself the key, so code that stores a
 * setting and code that reads it must call the same function. The integers are fixed at build
 * time, not read from any setting.
 */
#pragma once

#include <QString>

#include "framework/Commons.h"

// Constant texts and numbers that belong to no single manager: the owner "TCommon" of the
// shared settings and their keys, the prefixes of cash documents made by other documents,
// join formats and report layout numbers.
class TCommonConstants
{
public:
    // One key a line, so that the class reads as the catalogue of keys.
    // clang-format off
    static QString ConfigurationOwner() { return QStringLiteral("TCommon"); }
    static QString SystemText() { return QStringLiteral("System"); }
    // The placeholders are printf-style %s, not QString::arg's %1 and %2, so arg() would find
    // nothing to replace; filling in A and B gives "A  B" with two spaces between them.
    static QString DoubleBlankJoinFormat() { return QStringLiteral("%s  %s"); }
    // Filling in A and B gives "A, B": a comma and one space.
    static QString CommaJoinFormat() { return QStringLiteral("%s, %s"); }

    // With 4 places for discounts against 2 for taxes, 12.5 formats as 12.5000 as a discount and
    // 10 as 10.00 as a tax.
    static int DefaultDiscountDecimalPlaces() { return 4; }
    static int DefaultTaxDecimalPlaces() { return 2; }
    static int FlexibleKeyFormatLimit() { return 25; }
    // The account text runs from 8 to 8 + 497 = 505, which leaves 7 units before the balance at
    // 512; widening the text or moving the balance leftward by more than 7 makes them overlap.
    static int ReportAccountTextLeft() { return 8; }
    static int ReportAccountTextWidth() { return 497; }
    static int ReportBalanceLeft() { return 512; }

    // The id of a cash document made by another document is the prefix and the source's id.
    static QString ReferencePrefixPP() { return QStringLiteral("PP"); }
    // PP is the start of PPR and PPD, as RP is of RPR and RPD, so a test of how an id begins must
    // try the longer prefixes first: "PPR17" also begins with "PP".
    static QString ReferencePrefixPPR() { return QStringLiteral("PPR"); }
    static QString ReferencePrefixPPD() { return QStringLiteral("PPD"); }
    static QString ReferencePrefixRP() { return QStringLiteral("RP"); }
    static QString ReferencePrefixRPR() { return QStringLiteral("RPR"); }
    static QString ReferencePrefixRPD() { return QStringLiteral("RPD"); }
    // PRP begins with neither PP nor RP, so starts-with tests for those two never match it.
    static QString ReferencePrefixPRP() { return QStringLiteral("PRP"); }
    static QString ReferencePrefixTRI() { return QStringLiteral("TRI"); }
    // Prefixes run from two to four letters, so the source id is what follows the prefix's own
    // length: FACQ with source 88 gives FACQ88, and the source id starts at index 4, not at a
    // fixed index.
    static QString ReferencePrefixCAD() { return QStringLiteral("CAD"); }
    static QString ReferencePrefixDR() { return QStringLiteral("DR"); }
    static QString ReferencePrefixFACQ() { return QStringLiteral("FACQ"); }
    static QString ReferencePrefixFDIS() { return QStringLiteral("FDIS"); }

    // Common settings (owner "TCommon").
    static QString CurrencyViewFormatKey() { return QStringLiteral("Common - currency view format"); }
    // Format and decimal-place keys come in pairs for currency, float, discount and tax, and each
    // pair is stored under two separate keys.
    static QString CurrencyDecimalPlacesKey() { return QStringLiteral("Common - currency decimal places"); }
    // Grids have their own currency pair, so a grid and a form can show the same amount with
    // different formats.
    static QString CurrencyViewFormatForGridKey() { return QStringLiteral("Common - currency view format for grid"); }
    static QString CurrencyDecimalPlacesForGridKey() { return QStringLiteral("Common - currency decimal places for grid"); }
    static QString FloatViewFormatKey() { return QStringLiteral("Common - float view format"); }
    static QString FloatDecimalPlacesKey() { return QStringLiteral("Common - float decimal places"); }
    static QString DiscountViewFormatKey() { return QStringLiteral("Common - discount view format"); }
    static QString DiscountDecimalPlacesKey() { return QStringLiteral("Common - discount decimal places"); }
    static QString TaxViewFormatKey() { return QStringLiteral("Common - tax view format"); }
    static QString TaxDecimalPlacesKey() { return QStringLiteral("Common - tax decimal places"); }
    static QString IdForComboBoxBlankEntryKey() { return QStringLiteral("Common - id for combo box blank entry"); }
    static QString ValueAddedTaxVATIdKey() { return QStringLiteral("Common - Value Added Tax (VAT) id"); }
    static QString DefaultIdForTheObjectKey() { return QStringLiteral("Common - default id for the object"); }
    static QString DefaultIdForTheSubjectKey() { return QStringLiteral("Common - default id for the subject"); }
    static QString CashAndBankParentAccountIdKey() { return QStringLiteral("Common - cash and bank parent account id"); }
    static QString CurrencyGainLostAccountIdKey() { return QStringLiteral("Common - currency gain/lost account id"); }
    static QString CurrencyGainLostAnnotationTextKey() { return QStringLiteral("Common - currency gain/lost annotation text"); }
    static QString CashTypeIdsForOtherCashTransactionKey() { return QStringLiteral("Common - cash type ids for other cash transaction"); }
    // The key contains the double quotes themselves, written here as escapes; any copy of the key
    // text must keep them.
    static QString AccountIdForRevenueFromTheDepositInTransitKey() { return QStringLiteral("Common - account id for revenue from the \"deposit in transit\""); }
    static QString AnnotationForDepositInTransitTransactionKey() { return QStringLiteral("Common - annotation for deposit in transit transaction"); }
    // Quoted the same way as the deposit-in-transit key.
    static QString AccountIdForPaymentFromTheOutstandingChecksKey() { return QStringLiteral("Common - account id for payment from the \"outstanding checks\""); }
    static QString AnnotationForOutstandingCheckTransactionKey() { return QStringLiteral("Common - annotation for outstanding check transaction"); }
    static QString DiscountQualifierKey() { return QStringLiteral("Common - discount qualifier"); }
    static QString RegularProductQualifierKey() { return QStringLiteral("Common - regular product qualifier"); }
    static QString CashAccountIdForFiscalPaymentKey() { return QStringLiteral("Common - cash account id for fiscal payment"); }
    static QString UseAdjoiningBalanceSheetKey() { return QStringLiteral("Common - use adjoining balance sheet"); }
    static QString UseNonTreeIncomeStatementKey() { return QStringLiteral("Common - use non tree income statement"); }
    static QString AccountIdForCurrentProfitKey() { return QStringLiteral("Common - account id for current profit"); }
    static QString AccountIdForLastYearProfitKey() { return QStringLiteral("Common - account id for last year profit"); }
    static QString ObjectIdSystemTransactionKey() { return QStringLiteral("Common - object id - system transaction"); }
    static QString SubjectIdSystemTransactionKey() { return QStringLiteral("Common - subject id - system transaction"); }

    // Report settings (owner "TCommon").
    static QString ReportBalanceSheetTitleKey() { return QStringLiteral("Report - balance sheet - title"); }
    static QString ReportDateFormatKey() { return QStringLiteral("Report - date format"); }
    static QString ReportBalanceSheetUndersignedPositionKey() { return QStringLiteral("Report - balance sheet - undersigned position"); }
    static QString ReportBalanceSheetUndersignedNameKey() { return QStringLiteral("Report - balance sheet - undersigned name"); }
    static QString ReportBalanceSheetKnownNameKey() { return QStringLiteral("Report - balance sheet - known name"); }
    static QString ReportBalanceSheetKnownPositionKey() { return QStringLiteral("Report - balance sheet - known position"); }
    static QString ReportBalanceSheetKnownTextKey() { return QStringLiteral("Report - balance sheet - known text"); }
    static QString ReportIncomeStatementAccountIdForRevenueKey() { return QStringLiteral("Report - income statement - account id for revenue"); }
    static QString ReportIncomeStatementTitleKey() { return QStringLiteral("Report - income statement - title"); }
    static QString ReportIncomeStatementAccountIdForCostKey() { return QStringLiteral("Report - income statement - account id for cost"); }
    static QString ReportIncomeStatementAccountIdForExpenseKey() { return QStringLiteral("Report - income statement - account id for expense"); }
    static QString ReportIncomeStatementGrossProfitTextKey() { return QStringLiteral("Report - income statement - gross profit text"); }
    static QString ReportIncomeStatementOperationIncomeTextKey() { return QStringLiteral("Report - income statement - operation income text"); }
    static QString ReportIncomeStatementAccountIdForTheOthersRevenueKey() { return QStringLiteral("Report - income statement - account id for the others revenue"); }
    static QString ReportIncomeStatementAccountIdForTheOthersExpenseKey() { return QStringLiteral("Report - income statement - account id for the others expense"); }
    static QString ReportIncomeStatementNetIncomeBeforeTaxTextKey() { return QStringLiteral("Report - income statement - net income before tax text"); }
    static QString ReportIncomeStatementAccountIdForTaxKey() { return QStringLiteral("Report - income statement - account id for tax"); }
    // The capital N in "Net" is part of the key text, unlike its neighbours; copy the text
    // exactly.
    static QString ReportIncomeStatementNetIncomeAfterTaxTextKey() { return QStringLiteral("Report - income statement - Net income after tax text"); }
    static QString ReportPayableAgingTitleKey() { return QStringLiteral("Report - payable aging - title"); }
    static QString ReportReceivableAgingTitleKey() { return QStringLiteral("Report - receivable aging - title"); }
    static QString ReportCashFlowStatementTitleKey() { return QStringLiteral("Report - cash flow statement - title"); }
    static QString ReportReceivableOverdueTitleKey() { return QStringLiteral("Report - receivable overdue - title"); }
    // Continuous-paper printing is keyed per report, so each can differ: balance sheet, ledger
    // transaction, income statement, receivable overdue, receivable aging, payable aging, cost of
    // goods sold and cash flow statement each have their own key.
    static QString ReportBalanceSheetContinuousPaperPrintingKey() { return QStringLiteral("Report - balance sheet - continuous paper printing"); }
    static QString ReportLedgerTransactionContinuousPaperPrintingKey() { return QStringLiteral("Report - ledger transaction - continuous paper printing"); }
    static QString ReportIncomeStatementContinuousPaperPrintingKey() { return QStringLiteral("Report - income statement - continuous paper printing"); }
    static QString ReportIndentWidthKey() { return QStringLiteral("Report - indent width"); }
    static QString ReportReceivableOverdueContinuousPaperPrintingKey() { return QStringLiteral("Report - receivable overdue - continuous paper printing"); }
    static QString ReportReceivableAgingContinuousPaperPrintingKey() { return QStringLiteral("Report - receivable aging - continuous paper printing"); }
    static QString ReportPayableAgingContinuousPaperPrintingKey() { return QStringLiteral("Report - payable aging - continuous paper printing"); }
    static QString ReportAdjoiningBalanceSheetAccountIdForAssetComponentsKey() { return QStringLiteral("Report - adjoining balance sheet - account id for asset components"); }
    static QString ReportAdjoiningBalanceSheetAccountIdForLiabilityComponentsKey() { return QStringLiteral("Report - adjoining balance sheet - account id for liability components"); }
    // Only the non tree income statement and the cash flow statement have a report-components key
    // here.
    static QString ReportNonTreeIncomeStatementReportComponentsKey() { return QStringLiteral("Report - non tree income statement - report components"); }
    static QString ReportNonTreeIncomeStatementProfitLossSummaryCaptionKey() { return QStringLiteral("Report - non tree income statement - profit/loss summary caption"); }
    static QString ReportAdjoiningBalanceSheetCaptionForAssetsTotalSummaryKey() { return QStringLiteral("Report - adjoining balance sheet - caption for assets total summary"); }
    static QString ReportAdjoiningBalanceSheetCaptionForLiabilitiesAndEquityTotalSummaryKey() { return QStringLiteral("Report - adjoining balance sheet - caption for liabilities and equity total summary"); }
    static QString ReportLedgerTransactionParentsOfAccountsImposedInversionKey() { return QStringLiteral("Report - ledger transaction - parents of accounts imposed inversion"); }
    static QString ReportNonTreeIncomeStatementShowZeroBalanceKey() { return QStringLiteral("Report - non tree income statement - show zero balance"); }
    static QString ReportCostOfGoodsSoldAccountIdForRepresentingThePurchasingKey() { return QStringLiteral("Report - cost of goods sold - account id for representing the purchasing"); }
    static QString ReportCostOfGoodsSoldCaptionForStockBeginningBalanceKey() { return QStringLiteral("Report - cost of goods sold - caption for stock beginning balance"); }
    static QString ReportCostOfGoodsSoldCaptionForStockMovementKey() { return QStringLiteral("Report - cost of goods sold - caption for stock movement"); }
    static QString ReportCostOfGoodsSoldCaptionForGoodsAvailableKey() { return QStringLiteral("Report - cost of goods sold - caption for goods available"); }
    static QString ReportCostOfGoodsSoldAccountIdForRepresentingTheSellingReturnKey() { return QStringLiteral("Report - cost of goods sold - account id for representing the selling return"); }
    static QString ReportCostOfGoodsSoldCaptionForStockEndingBalanceKey() { return QStringLiteral("Report - cost of goods sold - caption for stock ending balance"); }
    static QString ReportCostOfGoodsSoldCaptionForCostOfGoodsSoldKey() { return QStringLiteral("Report - cost of goods sold - caption for cost of goods sold"); }
    // Kept apart from the per-report workplace-selection keys below.
    static QString ReportCostOfGoodsSoldGroupsAreAllowedToSeeReportOnEntireSystemKey() { return QStringLiteral("Report - cost of goods sold - groups are allowed to see report on entire system"); }
    static QString ReportCostOfGoodsSoldTitleKey() { return QStringLiteral("Report - cost of goods sold - title"); }
    static QString ReportCostOfGoodsSoldContinuousPaperPrintingKey() { return QStringLiteral("Report - cost of goods sold - continuous paper printing"); }
    static QString ReportCostOfGoodsSoldShowRowColorKey() { return QStringLiteral("Report - cost of goods sold - show row color"); }
    // Sales and stock reports take their base uom id from separate keys, so they can use different
    // units.
    static QString ReportSalesReportBaseUomIdKey() { return QStringLiteral("Report - sales report - base uom id"); }
    static QString ReportStockReportBaseUomIdKey() { return QStringLiteral("Report - stock report - base uom id"); }
    // Groups allowed to select the workplace are keyed per report: ledger transaction, adjoining
    // balance sheet, non tree income statement and cash flow statement each have one, and no other
    // report has such a key here.
    static QString ReportLedgerTransactionUserGroupsWhoAreAllowedToSelectTheWorkplaceKey() { return QStringLiteral("Report - ledger transaction - user groups who are allowed to select the workplace"); }
    static QString ReportAdjoiningBalanceSheetUserGroupsWhoAreAllowedToSelectTheWorkplaceKey() { return QStringLiteral("Report - adjoining balance sheet - user groups who are allowed to select the workplace"); }
    static QString ReportNonTreeIncomeStatementUserGroupsWhoAreAllowedToSelectTheWorkplaceKey() { return QStringLiteral("Report - non tree income statement - user groups who are allowed to select the workplace"); }
    static QString ReportCashFlowStatementContinuousPaperPrintingKey() { return QStringLiteral("Report - cash flow statement - continuous paper printing"); }
    static QString ReportCashFlowStatementReportComponentsKey() { return QStringLiteral("Report - cash flow statement - report components"); }
    static QString ReportCashFlowStatementUserGroupsWhoAreAllowedToSelectTheWorkplaceKey() { return QStringLiteral("Report - cash flow statement - user groups who are allowed to select the workplace"); }
    // The rate and the id for foreign currency in the sales report are stored under two separate
    // keys.
    static QString ReportSalesReportReferenceRateForForeignCurrencyKey() { return QStringLiteral("Report - sales report - reference rate for foreign currency"); }
    static QString ReportSalesReportReferenceIdForForeignCurrencyKey() { return QStringLiteral("Report - sales report - reference id for foreign currency"); }
    static QString ReportFinancialAnalysisIncomeStatementAmountDividerKey() { return QStringLiteral("Report - financial analysis - income statement - amount divider"); }

    // Print-out settings (owner "TCommon").
    static QString PrintOutSalesInvoiceUndersignedNameKey() { return QStringLiteral("PrintOut - sales invoice - undersigned name"); }
    // Print-outs have a date format key separate from the report one, so the two formats can
    // differ.
    static QString PrintOutDateFormatKey() { return QStringLiteral("PrintOut - date format"); }
    static QString PrintOutDeliveryOrderKnownNameKey() { return QStringLiteral("PrintOut - delivery order - known name"); }
    static QString PrintOutSalesOrderApprovedByKey() { return QStringLiteral("PrintOut - sales order - approved by"); }
    static QString PrintOutViewProductIdInExternalDocumentsKey() { return QStringLiteral("PrintOut - view product id in external documents"); }
    // Pre-printed-form printing is keyed per document: delivery order, sales invoice, shipping
    // list and sales order each have their own key.
    static QString PrintOutDeliveryOrderPrintOnPrePrintedFormKey() { return QStringLiteral("PrintOut - delivery order - print on pre printed form"); }
    // Tag keys sit beside name and position keys for the same signer: the delivery order has known
    // name, known by tag and known by position, and the sales order has approved by, approved by
    // tag and approved by position.
    static QString PrintOutDeliveryOrderKnownByTagKey() { return QStringLiteral("PrintOut - delivery order - known by tag"); }
    static QString PrintOutDeliveryOrderKnownByPositionKey() { return QStringLiteral("PrintOut - delivery order - known by position"); }
    static QString PrintOutDeliveryOrderEmployeePositionKey() { return QStringLiteral("PrintOut - delivery order - employee position"); }
    static QString PrintOutSalesInvoicePrintOnPrePrintedFormKey() { return QStringLiteral("PrintOut - sales invoice - print on pre printed form"); }
    static QString PrintOutShippingListPrintOnPrePrintedFormKey() { return QStringLiteral("PrintOut - shipping list - print on pre printed form"); }
    static QString PrintOutSalesOrderApprovedByTagKey() { return QStringLiteral("PrintOut - sales order - approved by tag"); }
    static QString PrintOutSalesOrderPrintOnPrePrintedFormKey() { return QStringLiteral("PrintOut - sales order - print on pre printed form"); }
    static QString PrintOutSalesOrderApprovedByPositionKey() { return QStringLiteral("PrintOut - sales order - approved by position"); }
    static QString PrintOutSalesOrderSalesmanPositionKey() { return QStringLiteral("PrintOut - sales order - salesman position"); }
    static QString PrintOutSalesInvoiceUndersignedPositionKey() { return QStringLiteral("PrintOut - sales invoice - undersigned position"); }
    // Each shipping-list responsible person, security and warehouse, has a position key here and a
    // name key below.
    static QString PrintOutShippingListSecurityResponsiblePersonPositionKey() { return QStringLiteral("PrintOut - shipping list - security responsible person position"); }
    static QString PrintOutShippingListWarehouseResponsiblePersonPositionKey() { return QStringLiteral("PrintOut - shipping list - warehouse responsible person position"); }
    static QString PrintOutShippingListKnownByTagKey() { return QStringLiteral("PrintOut - shipping list - known by tag"); }
    static QString PrintOutShippingListSecurityResponsiblePersonKey() { return QStringLiteral("PrintOut - shipping list - security responsible person"); }
    static QString PrintOutShippingListWarehouseResponsiblePersonKey() { return QStringLiteral("PrintOut - shipping list - warehouse responsible person"); }
    // clang-format on
};

// A node of an id tree (charts of accounts and objects).
class TEntryChart : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryChart)
public:
    // A default node has empty parent ids, isParent and isActive false, and intLevel and
    // intChildDigit 0.
    QString szParentWpId;
    QString szParentId;
    bool isParent = false;
    // As qint16, the level holds values only up to 32767.
    qint16 intLevel = 0;
    qint16 intChildDigit = 0;
    bool isActive = false;
};
