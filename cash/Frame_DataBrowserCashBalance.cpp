/*
 * Lists the cash balance layers of the current user's workplace, grouped by account, with a summed
 * balance. A composite key of account and full rate names each layer. The tracker stores that key
 * on every scroll and reselects the same layer after the query reopens, so a refresh keeps the
 * user's place. Delete is hidden and DeleteEntry does nothing.
 */
#include "cash/Frame_DataBrowserCashBalance.h"

#include <QPushButton>

#include "cash/Dialog_EditCashBalance.h"
#include "cash/InterfaceCashBalance.h"
#include "ui/CellText.h"
#include "ui/WindowRegistry.h"

namespace {
ICashBalance* CashBalance()
{
    return TAncestorBase::Manager<ICashBalance>(TCashBalanceConstants::ManagerClassName());
}

// The account and the whole rate: two layers whose rates differ only in a late decimal are two rows.
QString CompositeKey(const TQuery& dataset, int row)
{
    // Account K1 at rate 1.25 gives "K1|1.25"; the rate is taken as the cell's full text.
    return CellText(dataset, row, "szAccountId") + QLatin1Char('|') + CellText(dataset, row, "decExchangeRate");
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserCashBalance)

TFrameDataBrowserCashBalance::TFrameDataBrowserCashBalance(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserCashBalance"),
                        {.keyFields = {"szWorkplaceId", "szAccountId"},
                         .calculated = {{"CompositeKey", CompositeKey},
                                        {"Account",
                                         [](const TQuery& dataset, int row) {
                                             return CellText(dataset, row, "szAccountId") + QStringLiteral(" ~ ") +
                                                    CellText(dataset, row, "szAccountName");
                                         }}},
                         .columns = {"decExchangeRate", "decBalance"},
                         .groupFields = {"Account"},
                         .dialog = EditDialog<TDialogEditCashBalance>(),
                         .simpleSearchOnly = true},
                        parent),
      fTracker(CompositeKey)
{
    InitializeBrowser();
    bDelete->hide();
    // The grid shows the sum of decBalance.
    dbgBrowser->SetSummaries({{QStringLiteral("decBalance"), TSummaryKind::Sum}});
}

void TFrameDataBrowserCashBalance::Refresh()
{
    TBrowseFilter filter = Filter();
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    CashBalance()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserCashBalance::QueryAfterScroll()
{
    fTracker.Remember(*qryBrowser, *dbgBrowser);
}

void TFrameDataBrowserCashBalance::QueryAfterOpen()
{
    // The base open runs first, then the tracker reselects the remembered layer in the filled
    // grid.
    TFrameDataBrowser::QueryAfterOpen();
    fTracker.Restore(*qryBrowser, *dbgBrowser);
}
