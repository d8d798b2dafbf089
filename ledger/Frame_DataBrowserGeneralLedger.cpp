/*
 * Lists ledger rows for the user's workplace in its current fiscal year and runs the closing and
 * reclosing of fiscal years. Every list, print and closing step reads the workplace from the
 * current user and the year from the configuration, so the date, year and workplace controls are
 * disabled and ListFilter overrides whatever the search panel holds. The two extra buttons lead
 * through RunClosing, which refuses or asks, calls the ledger manager and then RefreshAgain. The
 * grid is read-only here: add, edit, delete and empty are hidden and their overrides do nothing.
 */
#include "ledger/Frame_DataBrowserGeneralLedger.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include "admin/InterfaceConfiguration.h"
#include "framework/Errors.h"
#include "ledger/Dialog_EditGeneralLedgerReclosing.h"
#include "ledger/InterfaceJournal.h"
#include "ledger/InterfaceLedger.h"
#include "ledger/Report_Ledger.h"
#include "ui/CellText.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameDataBrowserGeneralLedger)

namespace {
ILedger* Ledger()
{
    return TAncestorBase::Manager<ILedger>(TLedgerConstants::ManagerClassName());
}

QString UserWorkplaceId()
{
    const TEntryUser* user = THelper::CurrentUser();
    // Without a logged-in user the workplace id is empty.
    return user ? user->szWorkplaceId : QString();
}

TCalculatedColumn Pick(const QString& name, const QString& idField, const QString& nameField)
{
    return {name, [idField, nameField](const TQuery& dataset, int row) {
                return THelper::PickText(CellText(dataset, row, idField), CellText(dataset, row, nameField));
            }};
}

// Every "%s" of the text replaced by the value.
QString Filled(QString text, const QString& value)
{
    return text.replace(QLatin1String("%s"), value);
}

// The "%d" places of the text filled in order.
QString FilledIntegers(QString text, std::initializer_list<int> values)
{
    // Each value replaces the next "%d" after the previous one; extra values are dropped and
    // missing ones leave "%d" in place. For "%d to %d" with {2023, 2024}: the first goes in at 0,
    // from becomes 4, and the second lands at 8, giving "2023 to 2024".
    qsizetype from = 0;
    for (int value : values) {
        const qsizetype at = text.indexOf(QLatin1String("%d"), from);
        if (at < 0)
            break;
        text.replace(at, 2, QString::number(value));
        from = at + QString::number(value).size();
    }
    return text;
}

// QueryAfterScroll appends these fields in this order to name a CompositeKey value, so the column
// and the stored position are built from the same list.
const QStringList kKeyFields = {"szWorkplaceId", "intYear",    "intMonth",      "szAccountId",
                                "szObjectWpId",  "szObjectId", "szSubjectWpId", "szSubjectId"};
}  // namespace

TFrameDataBrowserGeneralLedger::TFrameDataBrowserGeneralLedger(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserGeneralLedger"),
                        {.keyFields = {"szAccountId"},
                         .calculated = {{QStringLiteral("CompositeKey"), TCalculatedColumn::Concat(kKeyFields)},
                                        Pick(QStringLiteral("Workplace"), "szWorkplaceId", "szWpName"),
                                        {QStringLiteral("YearMonth"),
                                         [](const TQuery& dataset, int row) {
                                             return CellText(dataset, row, "intYear") + "/" +
                                                    CellText(dataset, row, "intMonth");
                                         }},
                                        Pick(QStringLiteral("Account"), "szAccountId", "szAccountName"),
                                        Pick(QStringLiteral("Object"), "szObjectId", "szObjectName"),
                                        Pick(QStringLiteral("Subject"), "szSubjectId", "szSubjectName")},
                         .columns = {"szAccountId", "szAccountName", "szObjectId", "szObjectName", "szSubjectId",
                                     "szSubjectName", "decDebit", "decCredit"},
                         .groupFields = {"Workplace"}},
                        parent)
{
    // The two buttons go right after bPrint, closing then reclosing; if the action panel's layout
    // is not a QHBoxLayout they are created but not placed.
    bClosingPeriod = NewNamed<QPushButton>(pnlAction, "bClosingPeriod");
    bReclosingPeriod = NewNamed<QPushButton>(pnlAction, "bReclosingPeriod");
    if (auto* actions = qobject_cast<QHBoxLayout*>(pnlAction->layout())) {
        actions->insertWidget(actions->indexOf(bPrint) + 1, bClosingPeriod);
        actions->insertWidget(actions->indexOf(bClosingPeriod) + 1, bReclosingPeriod);
    }
    connect(bClosingPeriod, &QPushButton::clicked, this,
            [this] { Guard(bClosingPeriod, [this] { bClosingPeriodClick(); }); });
    connect(bReclosingPeriod, &QPushButton::clicked, this,
            [this] { Guard(bReclosingPeriod, [this] { bReclosingPeriodClick(); }); });
    InitializeBrowser();
    for (QWidget* hidden : QList<QWidget*>{bAdd, bEdit, bDelete, bEmpty})
        hidden->setVisible(false);
    // Always the current fiscal year of the user's own workplace.
    for (QWidget* fixed : QList<QWidget*>{dateFrom, dateTo, edYear, edWorkplace})
        fixed->setEnabled(false);
    for (QAction* action : toolBar->actions())
        if (toolBar->widgetForAction(action) == tbPrintPreview)
            action->setVisible(true);
}

int TFrameDataBrowserGeneralLedger::CurrentFiscalYear() const
{
    // The configured year is trimmed before conversion; a missing or non-numeric setting gives 0.
    return Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
        ->GetConfig(TLedgerConstants::ManagerClassName(), UserWorkplaceId(), TLedgerConstants::FinancialYearKey())
        .trimmed()
        .toInt();
}

TBrowseFilter TFrameDataBrowserGeneralLedger::ListFilter() const
{
    TBrowseFilter filter = Filter();
    // Set after Filter() so the user's workplace and fiscal year win over the search panel.
    filter.SetWorkplace(UserWorkplaceId()).SetYear(CurrentFiscalYear());
    return filter;
}

void TFrameDataBrowserGeneralLedger::Refresh()
{
    Ledger()->PrepareDataBrowserLedger(*qryBrowser, ListFilter());
}

// The printout holds what the list shows: the user's workplace in its fiscal year, not every
// workplace and year of the ledger.
void TFrameDataBrowserGeneralLedger::PrintPreview()
{
    TReportLedger report(ListFilter());
    report.Create(fTexts.Value(QStringLiteral("ReportLedger__Title")), dbgBrowser->ShownRowsFilter(),
                  dbgBrowser->FilterText(), KeywordText);
    report.PreparePageCount();
}

void TFrameDataBrowserGeneralLedger::QueryAfterScroll()
{
    // At end of data the last stored position is kept.
    if (qryBrowser->Eof())
        return;
    LastPosition->Key = QStringLiteral("CompositeKey");
    LastPosition->Value.clear();
    for (const QString& field : kKeyFields)
        LastPosition->Value += Value(field);
}

void TFrameDataBrowserGeneralLedger::bClosingPeriodClick()
{
    const int year = CurrentFiscalYear();
    RunClosing(bClosingPeriod, year, year);
}

void TFrameDataBrowserGeneralLedger::bReclosingPeriodClick()
{
    TDialogEditGeneralLedgerReclosing dialog(
        QString(), fTexts.Value(QStringLiteral("DialogEdit__GeneralLedgerReclosingTitleAdd")), 0);
    if (dialog.exec() != TModalResult::mrYes)
        return;
    // A non-numeric entry converts to 0 before the entries check.
    const int first = dialog.edRequestedFiscalYear->text().trimmed().toInt();
    if (!Ledger()->IsFiscalYearEntriesFound(UserWorkplaceId(), first))
        throw EAppError(
            Filled(fTexts.Value(QStringLiteral("Exception__NoFiscalYearEntriesFound")), QString::number(first)));
    // Reclosing ends at the year before the current one: with current year 2025 and a request for
    // 2022 the run covers 2022 to 2024.
    RunClosing(bReclosingPeriod, CurrentFiscalYear() - 1, first);
}

void TFrameDataBrowserGeneralLedger::RunClosing(QObject* button, int year, int first)
{
    const QString wp = UserWorkplaceId();
    // Only the last year of the range is checked for entries here; the reclosing start was checked
    // by the caller.
    if (!Ledger()->IsFiscalYearEntriesFound(wp, year))
        throw EAppError(
            Filled(fTexts.Value(QStringLiteral("Exception__NoFiscalYearEntriesFound")), QString::number(year)));
    const int unclosed = Ledger()->GetUnclosedInitDataYear(wp);
    // An unclosed initial-data year of 0 or less means none. Closing 2025 with unclosed 2023 is
    // refused, the text filled with 2023, 2023 and 2024; reclosing is refused only when that year
    // lies before the range's start.
    if (button == bClosingPeriod && unclosed > 0 && unclosed < year)
        throw EAppError(FilledIntegers(fTexts.Value(QStringLiteral("Exception__UnclosedInitDataEntriesFound")),
                                       {unclosed, unclosed, year - 1}));
    if (button == bReclosingPeriod && unclosed > 0 && unclosed < first)
        throw EAppError(FilledIntegers(fTexts.Value(QStringLiteral("Exception__UnclosedInitDataEntriesFound_2")),
                                       {unclosed, unclosed}));
    // The question names the range, "2022 - 2024", when reclosing and the single year when
    // closing.
    const QString years =
        button == bReclosingPeriod ? QStringLiteral("%1 - %2").arg(first).arg(year) : QString::number(year);
    if (TDialogs::Confirm(Filled(fTexts.Value(QStringLiteral("Confirmation__ClosingPeriod")), years)) !=
        TModalResult::mrYes)
        return;
    const int unposted = Manager<IJournal>(TJournalConstants::ManagerClassName())->GetUnpostedEntryJournalYear(wp);
    // Unposted journals only add a second question; Yes goes on anyway.
    if (unposted > 0 &&
        TDialogs::Confirm(FilledIntegers(fTexts.Value(QStringLiteral("Exception__UnpostedEntryJournalFound")),
                                         {unposted})) != TModalResult::mrYes)
        return;
    // The manager gets the first year and the year after the last, 2022 and 2025 in the reclosing
    // example, with the user's groups.
    Ledger()->ClosingFiscalYear(wp, first, year + 1, THelper::CurrentUser()->Groups);
    RefreshAgain();
    TDialogs::Information(fTexts.Value(QStringLiteral("Information__ClosingCompleted")));
}
