/*
 * Shows customers' deposit balances as one line per workplace, customer and currency, grouped by
 * customer. The page is read only: the buttons for add, edit, delete and empty and the search
 * labels are hidden, and those entry methods do nothing. A composite-key tracker remembers the
 * current row after each scroll and moves back to it after each new query, so a refresh keeps the
 * position.
 */
#include "cash/Frame_DataBrowserDepositBalance.h"

#include <QPushButton>

#include "cash/InterfaceDepositBalance.h"
#include "ui/CellText.h"
#include "ui/WindowRegistry.h"

namespace {
IDepositBalance* DepositBalance()
{
    return TAncestorBase::Manager<IDepositBalance>(TDepositBalanceConstants::ManagerClassName());
}

// Concatenates with no separator, so "W1", "C7" and "USD" give "W1C7USD".
QString CompositeKey(const TQuery& dataset, int row)
{
    return CellText(dataset, row, "szWorkplaceId") + CellText(dataset, row, "szCustomerId") +
           CellText(dataset, row, "szCurrencyId");
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserDepositBalance)

TFrameDataBrowserDepositBalance::TFrameDataBrowserDepositBalance(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserDepositBalance"),
                        {.keyFields = {"szWorkplaceId", "szCustomerId", "szCurrencyId"},
                         .calculated = {{"CompositeKey", CompositeKey},
                                        {"Customer",
                                         [](const TQuery& dataset, int row) {
                                             return CellText(dataset, row, "szCustomerId") + QStringLiteral(" ~ ") +
                                                    CellText(dataset, row, "szCustomerName");
                                         }}},
                         .columns = {"szCurrencyId", "decAmount"},
                         .groupFields = {"Customer"},
                         .simpleSearchOnly = true},
                        parent),
      fTracker(CompositeKey)
{
    InitializeBrowser();
    // The browser is initialized before these widgets are hidden.
    for (QWidget* w : QList<QWidget*>{bAdd, bEdit, bDelete, bEmpty, lblSearchDefault, lblSearchAdvance})
        w->hide();
}

void TFrameDataBrowserDepositBalance::Refresh()
{
    TBrowseFilter filter = Filter();
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    DepositBalance()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserDepositBalance::QueryAfterScroll()
{
    // Stores the current row's composite key, so the next open can find that row again.
    fTracker.Remember(*qryBrowser, *dbgBrowser);
}

void TFrameDataBrowserDepositBalance::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // Runs after the base open has filled the grid, so the row remembered before the refresh can
    // be selected again.
    fTracker.Restore(*qryBrowser, *dbgBrowser);
}
