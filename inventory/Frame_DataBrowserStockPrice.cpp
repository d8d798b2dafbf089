/*
 * Lists the purchasing prices of stock rows for the current user's workplace, grouped by product,
 * through the stock price manager. The constructor sets AllowOlderDates from a workplace setting
 * and hides Delete all. Refresh adds the workplace to the on-screen filter. DeleteEntry confirms
 * with the stock id and product name before DeleteRecord removes the price and the list searches
 * again.
 */
#include "inventory/Frame_DataBrowserStockPrice.h"

#include <QPushButton>

#include "admin/InterfaceConfiguration.h"
#include "framework/Utils.h"
#include "inventory/Dialog_EditStockPrice.h"
#include "inventory/InterfaceStockPrice.h"
#include "reference/GroupColumn.h"
#include "ui/WindowRegistry.h"

namespace {
IStockPrice* StockPrice()
{
    return TAncestorBase::Manager<IStockPrice>(TStockPriceConstants::ManagerClassName());
}

// The setting that lets the list search before the financial year (false for no user).
bool AllowsOlderEntries()
{
    const TEntryUser* user = THelper::CurrentUser();
    if (!user)
        return false;
    // The setting belongs to the stock price owner and the user's workplace, and it is trimmed
    // before parsing.
    const QString text = TAncestorBase::Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                             ->GetConfig(TStockPriceConstants::ManagerClassName(), user->szWorkplaceId,
                                         TStockPriceConstants::ViewOlderEntriesKey())
                             .trimmed();
    return TUtils::ParseBoolean(text);
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserStockPrice)

TFrameDataBrowserStockPrice::TFrameDataBrowserStockPrice(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserStockPrice"),
                        {.keyFields = {"intStockId"},
                         .calculated = {GroupColumn("Product", "szProductId", "szProductName")},
                         .columns = {"intStockId", "szLotId", "dtmDate", "decPurchasingPrice", "szUomId",
                                     "szCurrencyId", "decPurchasingPriceBase"},
                         .confirmFields = {"intStockId", "szProductName"},
                         .dialog = EditDialog<TDialogEditStockPrice>()},
                        parent)
{
    // Set before InitializeBrowser, as the other lists here do.
    AllowOlderDates = AllowsOlderEntries();
    InitializeBrowser();
    bEmpty->hide();
}

void TFrameDataBrowserStockPrice::Refresh()
{
    TBrowseFilter filter = Filter();
    // The copy keeps the date range and keyword; with no user the workplace is empty.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    StockPrice()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserStockPrice::DeleteEntry()
{
    // Past the last row or on No, nothing is deleted.
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")),
                                            {Value("intStockId"), Value("szProductName")}))
        return;
    DeleteRecord();
    RefreshAgain();
}

void TFrameDataBrowserStockPrice::DeleteRecord()
{
    StockPrice()->DeleteEntry(Value("intStockPriceId"));
}
