/*
 * Lists each account with its cash-flow type, grouped by that type; the edit dialog is handed to
 * the base browser, so only refresh and deletion are written here. Deleting one row or all rows
 * goes through the chart manager after a confirmation, then the list reloads.
 */
#include "ledger/Frame_DataBrowserChartOfAccountCashFlowType.h"

#include "ledger/Dialog_EditChartOfAccountCashFlowType.h"
#include "ledger/InterfaceCoa.h"
#include "ui/Dialogs.h"
#include "ui/WindowRegistry.h"

namespace {
ICoa* Coa()
{
    return TAncestorBase::Manager<ICoa>(TCoaConstants::ManagerClassName());
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserChartOfAccountCashFlowType)

TFrameDataBrowserChartOfAccountCashFlowType::TFrameDataBrowserChartOfAccountCashFlowType(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserChartOfAccountCashFlowType"),
                        {.keyFields = {"szAccountId"},

                         .columns = {"szAccountId", "szAccountName"},
                         .groupFields = {"szCashFlowTypeId"},
                         .dialog = EditDialog<TDialogEditChartOfAccountCashFlowType>(),
                         .simpleSearchOnly = true,
                         .canEmpty = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserChartOfAccountCashFlowType::Refresh()
{
    Coa()->PrepareDataBrowserCashFlowType(*qryBrowser, Filter());
}

void TFrameDataBrowserChartOfAccountCashFlowType::DeleteEntry()
{
    // Eof is tested first, so no question is asked on an empty list.
    if (qryBrowser->Eof() || TDialogs::Confirm(fTexts.Value("Confirmation__DeleteEntry")) != TModalResult::mrYes)
        return;
    Coa()->DeleteEntryCashFlowType(Value("szAccountId"));
    RefreshAgain();
}

// There is no Eof check here, so emptying asks even when the list has no rows.
void TFrameDataBrowserChartOfAccountCashFlowType::EmptyEntries()
{
    if (TDialogs::Confirm(fTexts.Value("Confirmation__DeleteAllEntries")) != TModalResult::mrYes)
        return;
    Coa()->DeleteAllEntriesCashFlowType();
    RefreshAgain();
}
