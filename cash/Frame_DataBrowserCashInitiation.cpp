#include "cash/Frame_DataBrowserCashInitiation.h"

#include "cash/Dialog_EditCashInitiation.h"
#include "cash/InterfaceCashInitiation.h"
#include "ui/WindowRegistry.h"

namespace {
ICashInitiation* CashInitiation()
{
    return TAncestorBase::Manager<ICashInitiation>(TCashInitiationConstants::ManagerClassName());
}

QString Cell(const TQuery& dataset, int row, const char* field)
{
    const int column = dataset.FieldIndex(QString::fromLatin1(field));
    return column < 0 ? QString() : dataset.Cell(row, column).value_or(QString());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserCashInitiation)

TFrameDataBrowserCashInitiation::TFrameDataBrowserCashInitiation(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserCashInitiation"),
          {.keyFields = {"szAccountId"},  // one row per account in the user's workplace
           .calculated = {{"Workplace",
                           [](const TQuery& dataset, int row) {
                               return Cell(dataset, row, "szWorkplaceId") + QStringLiteral(" ~ ") +
                                      Cell(dataset, row, "szWorkplaceName");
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
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    CashInitiation()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserCashInitiation::DeleteRecord()
{
    CashInitiation()->DeleteEntry(Value("intInitiationId"));
}
