#include "reference/Frame_DataBrowserExchangeRate.h"

#include "reference/Dialog_EditExchangeRate.h"
#include "reference/InterfaceCurrency.h"
#include "ui/CellText.h"
#include "ui/Helper.h"

namespace {
ICurrency* Currency()
{
    return TAncestorBase::Manager<ICurrency>(TCurrencyConstants::ManagerClassName());
}

// The date as yyyy-mm-dd, the from and the to currency: one rate of the workplace.
QString CompositeKey(const TQuery& dataset, int row)
{
    return CellText(dataset, row, "dtmDate").left(10) + CellText(dataset, row, "szFromCurrencyId") +
           CellText(dataset, row, "szToCurrencyId");
}

// A rate column, under the name the captions know it by, shown in the rate format of the window
// base as the rate editors show it.
TCalculatedColumn RateColumn(const char* field)
{
    return {QString::fromLatin1(field) + QStringLiteral("_Float"),
            [field](const TQuery& dataset, int row) { return CellText(dataset, row, field); }, TColumnKind::Rate};
}
}  // namespace

TFrameDataBrowserExchangeRate::TFrameDataBrowserExchangeRate(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserExchangeRate"),
                        {.keyFields = {"szFromCurrencyId"},
                         .calculated = {{"CompositeKey", CompositeKey},
                                        {"Workplace",
                                         [](const TQuery& dataset, int row) {
                                             return THelper::PickText(CellText(dataset, row, "szWorkplaceId"),
                                                                      CellText(dataset, row, "szWpName"));
                                         }},
                                        RateColumn("decSellingRate"),
                                        RateColumn("decBuyingRate"),
                                        RateColumn("decTaxationRate")},
                         .columns = {"dtmDate", "szFromCurrencyId", "szToCurrencyId", "decSellingRate_Float",
                                     "decBuyingRate_Float", "decTaxationRate_Float"},
                         .groupFields = {"dtmDate"},
                         .confirmFields = {"szFromCurrencyId", "szToCurrencyId"},
                         .dialog = EditDialog<TDialogEditExchangeRate>(),
                         .simpleSearchOnly = true},
                        parent),
      fTracker(CompositeKey)
{
    InitializeBrowser();
    dbgBrowser->SortBy(QStringLiteral("dtmDate"), Qt::DescendingOrder);
}

void TFrameDataBrowserExchangeRate::Refresh()
{
    TBrowseFilter filter = Filter();
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId.trimmed() : QString());
    Currency()->PrepareDataBrowserExchangeRate(*qryBrowser, filter);
}

void TFrameDataBrowserExchangeRate::DeleteRecord()
{
    Currency()->DeleteEntryExchangeRate(Value("szWorkplaceId"), Value("szFromCurrencyId"), Value("szToCurrencyId"),
                                        qryBrowser->FieldByName("dtmDate").AsDate());
}

// A from currency has a rate on many days: the row is found again by its whole key.
void TFrameDataBrowserExchangeRate::QueryAfterScroll()
{
    fTracker.Remember(*qryBrowser, *dbgBrowser);
}

void TFrameDataBrowserExchangeRate::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    fTracker.Restore(*qryBrowser, *dbgBrowser);
}
