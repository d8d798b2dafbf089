/*
 * Lists each account with its currency, grouped under the user's workplace through the column
 * shared with the chart browser. Editing goes through the dialog set in the constructor; deleting
 * one row or all rows asks first, calls the chart manager and reloads.
 */
#include "ledger/Frame_DataBrowserChartOfAccountCurrency.h"

#include "ledger/Dialog_EditChartOfAccountCurrency.h"
#include "ledger/Frame_DataBrowserChartOfAccount.h"
#include "ledger/InterfaceCoa.h"
#include "ui/Dialogs.h"
#include "ui/WindowRegistry.h"

namespace {
ICoa* Coa()
{
    return TAncestorBase::Manager<ICoa>(TCoaConstants::ManagerClassName());
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserChartOfAccountCurrency)

TFrameDataBrowserChartOfAccountCurrency::TFrameDataBrowserChartOfAccountCurrency(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserChartOfAccountCurrency"),
                        {.keyFields = {"szAccountId"},
                         .calculated = {TFrameDataBrowserChartOfAccount::WorkplaceColumn()},
                         .columns = {"szAccountId", "szAccountName", "szCurrencyId", "szCurrencyName"},
                         .groupFields = {"Workplace"},
                         .dialog = EditDialog<TDialogEditChartOfAccountCurrency>(),
                         .simpleSearchOnly = true,
                         .canEmpty = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserChartOfAccountCurrency::Refresh()
{
    Coa()->PrepareDataBrowserCurrency(*qryBrowser, Filter());
}

void TFrameDataBrowserChartOfAccountCurrency::DeleteEntry()
{
    // Eof is tested first, so an empty list shows no question.
    if (qryBrowser->Eof() || TDialogs::Confirm(fTexts.Value("Confirmation__DeleteEntry")) != TModalResult::mrYes)
        return;
    Coa()->DeleteEntryCurrency(Value("szAccountId"));
    RefreshAgain();
}

// Removes every account's currency at once after one confirmation, with no Eof check.
void TFrameDataBrowserChartOfAccountCurrency::EmptyEntries()
{
    if (TDialogs::Confirm(fTexts.Value("Confirmation__DeleteAllEntries")) != TModalResult::mrYes)
        return;
    Coa()->DeleteAllEntriesCurrency();
    RefreshAgain();
}
