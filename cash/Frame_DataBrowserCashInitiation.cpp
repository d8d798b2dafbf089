/*
 * Lists the opening cash rows with one row per account, and offers only the simple search. Refresh
 * limits the filter to the current user's workplace and lets the cash-initiation manager fill the
 * query. Deleting passes the row's "intInitiationId" value to the same manager.
 */
#include "cash/Frame_DataBrowserCashInitiation.h"

#include "cash/Dialog_EditCashInitiation.h"
#include "cash/InterfaceCashInitiation.h"
#include "ui/CellText.h"
#include "ui/WindowRegistry.h"

namespace {
ICashInitiation* CashInitiation()
{
    // The manager is looked up by class name on each call.
    return TAncestorBase::Manager<ICashInitiation>(TCashInitiationConstants::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserCashInitiation)

TFrameDataBrowserCashInitiation::TFrameDataBrowserCashInitiation(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserCashInitiation"),
          {.keyFields = {"szAccountId"},  // one row per account in the user's workplace
           .calculated = {{"Workplace",
                           [](const TQuery& dataset, int row) {
                               // Gives text such as "W01 ~ Main", made from the workplace id and
                               // the workplace name.
                               return CellText(dataset, row, "szWorkplaceId") + QStringLiteral(" ~ ") +
                                      CellText(dataset, row, "szWorkplaceName");
                           }}},
           .columns = {"dtmDate", "szAccountId", "szAccountName", "decAmount", "szCurrencyId", "decExchangeRate"},
           .confirmFields = {"szAccountId", "szAccountName"},
           .dialog = EditDialog<TDialogEditCashInitiation>(),
           .simpleSearchOnly = true},
          parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserCashInitiation::Refresh()
{
    TBrowseFilter filter = Filter();
    // With no current user the workplace is set to an empty string.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    CashInitiation()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserCashInitiation::DeleteRecord()
{
    // The field value is passed as it is read from the row, with no conversion to a number.
    CashInitiation()->DeleteEntry(Value("intInitiationId"));
}
