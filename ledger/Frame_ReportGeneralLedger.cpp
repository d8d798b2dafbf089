/*
 * Lists each account's debit, credit and balance for the fiscal year up to the chosen month, for
 * one workplace or for all of them, and prints the lines of one account. The constructor reads the
 * fiscal year and the workplace-selection groups, and throws when the year is not an integer. It
 * then sets up a grid grouped under a calculated workplace label, with totals for the three amount
 * columns. Refresh records the chosen workplace and fills qryBrowser through the ledger manager.
 * QueryAfterOpen enables the print button only when rows exist, and a click on it prints a
 * TReportLedgerTransactions for the selected account.
 */
#include "ledger/Frame_ReportGeneralLedger.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "admin/InterfaceConfiguration.h"
#include "framework/Errors.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "ledger/Report_GeneralLedgerTransactions.h"
#include "ui/ButtonEdit.h"
#include "ui/DataGrid.h"
#include "ui/Helper.h"
#include "ui/LanguageCaptions.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameReportGeneralLedger)

namespace {
const QString kFrameName = QStringLiteral("FrameReportGeneralLedger");
const QString kTitleKey = QStringLiteral("Report__LedgerTransactionTitle");
const QString kAllWorkplacesKey = QStringLiteral("Caption__AllWorkplaces");
}  // namespace

TFrameReportGeneralLedger::TFrameReportGeneralLedger(QWidget* parent) : TFrameReport(kFrameName, parent)
{
    LedgerManager = Manager<ILedger>(TLedgerConstants::ManagerClassName());
    const TEntryUser* user = CurrentUser();
    const QString workplaceId = user ? user->szWorkplaceId : QString();
    const QString yearText = ConfigurationManager->GetConfig(TLedgerConstants::ManagerClassName(), workplaceId,
                                                             TLedgerConstants::FinancialYearKey());
    bool isNumber = false;
    // Passing the flag to toInt tells a number from text that merely reads as 0: "2024" passes,
    // while an empty or non-numeric setting throws, so the screen is never built without a year.
    CurrentFiscalYear = yearText.trimmed().toInt(&isNumber);
    if (!isNumber)
        throw EAppError(QStringLiteral("'%1' is not a valid integer value").arg(yearText));
    WorkplaceSelectGroups = ConfigurationManager->GetConfig(
        TCommonConstants::ConfigurationOwner(), workplaceId,
        TCommonConstants::ReportLedgerTransactionUserGroupsWhoAreAllowedToSelectTheWorkplaceKey());

    for (QWidget* w :
         QList<QWidget*>{lblDepth, edDepth, lblObjectId, edObjectId, lblSubjectId, edSubjectId, lblYear, edYear})
        w->hide();
    edMonthFrom->setEnabled(false);
    pnlSearch->hide();
    pnlSearchAdvance->show();

    // The button is added to the action panel and starts disabled; QueryAfterOpen enables it.
    bPrintSelectedEntry = new QPushButton(pnlAction);
    bPrintSelectedEntry->setObjectName(QStringLiteral("bPrintSelectedEntry"));
    bPrintSelectedEntry->setEnabled(false);
    pnlAction->layout()->addWidget(bPrintSelectedEntry);
    connect(bPrintSelectedEntry, &QPushButton::clicked, this,
            [this] { Guard(bPrintSelectedEntry, [this] { bPrintSelectedEntryClick(); }); });

    // The key of a row: the chosen workplace and the account, so that a search returns to it.
    dbgBrowser->AddCalculatedColumn({QStringLiteral("CompositeKey"), [this](const TQuery& dataset, int row) {
                                         // The column is looked up on every call, and an empty
                                         // cell adds nothing: workplace "W1" and account "1100"
                                         // give the key "W11100".
                                         const int column = dataset.FieldIndex(QStringLiteral("szAccountId"));
                                         return fChosenWorkplace + dataset.Cell(row, column).value_or(QString());
                                     }});
    // Every row gets the same label, so GroupBy puts the whole result under one heading with the
    // chosen workplace or the all-workplaces caption.
    dbgBrowser->AddCalculatedColumn(
        {QStringLiteral("Workplace"), [this](const TQuery&, int) { return WorkplaceLabel(); }});
    dbgBrowser->SetColumns({QStringLiteral("szAccountId"), QStringLiteral("szAccountName"), QStringLiteral("decDebit"),
                            QStringLiteral("decCredit"), QStringLiteral("decBalance")});
    dbgBrowser->GroupBy({QStringLiteral("Workplace")});
    dbgBrowser->SetSummaries(
        {{QStringLiteral("decDebit")}, {QStringLiteral("decCredit")}, {QStringLiteral("decBalance")}});
    InitializeBrowser();
}

void TFrameReportGeneralLedger::LoadTexts()
{
    TFrameReport::LoadTexts();
    PrintOutTitle = fTexts.Value(kTitleKey);
    // The null check covers any call made before the constructor has created the button.
    if (bPrintSelectedEntry)
        bPrintSelectedEntry->setText(fTexts.Value(QStringLiteral("bPrintSelectedEntry")));
}

QString TFrameReportGeneralLedger::WorkplaceLabel() const
{
    // An empty pick key means all workplaces; otherwise the label reads as the key and the picked
    // name joined by " ~ ".
    if (fChosenWorkplace.isEmpty())
        return fTexts.Value(kAllWorkplacesKey);
    const QString name = THelper::GetPickValue(edWorkplace);
    return QStringLiteral("%1 ~ %2").arg(fChosenWorkplace, name);
}

void TFrameReportGeneralLedger::Refresh()
{
    TFrameReport::Refresh();
    // The workplace is stored before the fill because the calculated columns read it later, when
    // the grid draws the rows of this search.
    fChosenWorkplace = THelper::GetPickKey(edWorkplace);
    // A month pick that is not a number gives 0.
    const int month = THelper::GetPickKey(edMonthTo).toInt();
    TBrowseFilter filter = Filter();
    filter.SetWorkplace(fChosenWorkplace).SetYear(CurrentFiscalYear);
    LedgerManager->PrepareDataBrowserGeneralLedger(*qryBrowser, filter, month);
    dbgBrowser->SetDataSet(qryBrowser.get());
}

void TFrameReportGeneralLedger::QueryAfterOpen()
{
    TFrameReport::QueryAfterOpen();
    bPrintSelectedEntry->setEnabled(qryBrowser->RecordCount() > 0);
}

void TFrameReportGeneralLedger::QueryAfterScroll()
{
    // One search holds one workplace, so the account alone finds the row again (the grid locates
    // by the query's columns, and CompositeKey is calculated).
    StoreLastPosition(QStringLiteral("szAccountId"));
}

void TFrameReportGeneralLedger::bPrintSelectedEntryClick()
{
    // With no current account, the click does nothing.
    const QString accountId = Value(QStringLiteral("szAccountId"));
    if (accountId.isEmpty())
        return;
    const int month = THelper::GetPickKey(edMonthTo).toInt();
    TReportLedgerTransactions report(THelper::GetPickKey(edWorkplace), month, THelper::GetPickValue(edMonthTo),
                                     accountId);
    // The report is printed with no sheet filter or filter text, and it is a local object,
    // destroyed when the click returns.
    report.Create(PrintOutTitle, {}, QString(), KeywordText);
    report.PreparePageCount();
}
