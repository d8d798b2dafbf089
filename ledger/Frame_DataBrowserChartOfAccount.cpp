/*
 * Lists the chart's accounts in a data browser: the constructor declares the key field, the shown
 * columns and two kinds of calculated column, and Refresh lets the chart manager fill the query
 * with the current filter. Add and edit open the chart dialog modally on the selected account, and
 * delete asks first, removes by account id and reloads. FlagColumns and WorkplaceColumn are static
 * so other browsers can reuse them.
 */
#include "ledger/Frame_DataBrowserChartOfAccount.h"

#include "ledger/Dialog_EditChartOfAccount.h"
#include "ledger/InterfaceCoa.h"
#include "ui/Dialogs.h"
#include "ui/WindowOpen.h"
#include "ui/WindowRegistry.h"

namespace {
ICoa* Coa()
{
    return TAncestorBase::Manager<ICoa>(TCoaConstants::ManagerClassName());
}

// "id ~ name" of the logged-on user's workplace: the one group every row is shown in.
QString UserWorkplaceText()
{
    const TEntryUser* user = THelper::CurrentUser();
    if (!user)
        return QString();
    return THelper::PickText(
        user->szWorkplaceId,
        WindowWorkplaceName(TAncestorBase::Manager<IWorkplace>(TWorkplaceConstants::ManagerClassName()),
                            user->szWorkplaceId));
}

// Builds a column value that is "True" when "the field's number is non-zero" matches whenNonZero.
// Example: isParent 0 with whenNonZero false gives "True"; a missing field or empty cell counts as
// zero.
TCalculatedColumn::TValue FlagIs(const QString& field, bool whenNonZero)
{
    return [field, whenNonZero](const TQuery& dataset, int row) {
        const int column = dataset.FieldIndex(field);
        const bool nonZero = column >= 0 && dataset.Cell(row, column).value_or(QString()).toLongLong() != 0;
        return nonZero == whenNonZero ? QStringLiteral("True") : QStringLiteral("False");
    };
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserChartOfAccount)

std::vector<TCalculatedColumn> TFrameDataBrowserChartOfAccount::FlagColumns()
{
    return {{QStringLiteral("Detail"), FlagIs(QStringLiteral("isParent"), false), TColumnKind::Boolean},
            {QStringLiteral("Active"), FlagIs(QStringLiteral("isActive"), true), TColumnKind::Boolean}};
}

TCalculatedColumn TFrameDataBrowserChartOfAccount::WorkplaceColumn()
{
    // The workplace text is worked out once, when the column is built, and captured, so every row
    // shows the same text.
    return {QStringLiteral("Workplace"), [workplace = UserWorkplaceText()](const TQuery&, int) { return workplace; }};
}

TFrameDataBrowserChartOfAccount::TFrameDataBrowserChartOfAccount(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserChartOfAccount"),
                        {.keyFields = {"szAccountId"},
                         .calculated =
                             [] {
                                 auto columns = FlagColumns();
                                 columns.push_back(WorkplaceColumn());
                                 return columns;
                             }(),
                         .columns = {"szAccountId", "szAccountName", "szParentId", "intLevel", "Detail", "Active"},
                         .groupFields = {"Workplace"},
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserChartOfAccount::Refresh()
{
    Coa()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserChartOfAccount::AddEntry()
{
    // Mode 0 opens the dialog for adding, mode 1 below for editing.
    TDialogEditChartOfAccount dialog(Value("szAccountId"),
                                     fTexts.Value("FrameDataBrowserChartOfAccount__DialogEdit_Title_Add"), 0);
    // Falls back to this frame when the dialog found no browser of its own, so BrowserFrame is
    // always set before exec.
    if (!dialog.BrowserFrame)
        dialog.BrowserFrame = this;
    dialog.exec();
}

void TFrameDataBrowserChartOfAccount::EditEntry()
{
    // Nothing to edit on an empty list.
    if (qryBrowser->Eof())
        return;
    TDialogEditChartOfAccount dialog(Value("szAccountId"),
                                     fTexts.Value("FrameDataBrowserChartOfAccount__DialogEdit_Title_Edit"), 1);
    if (!dialog.BrowserFrame)
        dialog.BrowserFrame = this;
    dialog.exec();
}

void TFrameDataBrowserChartOfAccount::DeleteEntry()
{
    if (qryBrowser->Eof())
        return;
    // Only an explicit yes deletes; the list is then reloaded to drop the row.
    if (TDialogs::Confirm(fTexts.Value("Message__DeleteConfirmation")) != TModalResult::mrYes)
        return;
    Coa()->DeleteEntry(Value("szAccountId"));
    RefreshAgain();
}
