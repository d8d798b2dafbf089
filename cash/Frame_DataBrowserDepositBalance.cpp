#include "cash/Frame_DataBrowserDepositBalance.h"

#include <QPushButton>

#include "cash/InterfaceDepositBalance.h"
#include "ui/WindowRegistry.h"

namespace {
IDepositBalance* DepositBalance()
{
    return TAncestorBase::Manager<IDepositBalance>(TDepositBalanceConstants::ManagerClassName());
}

QString Cell(const TQuery& dataset, int row, const char* field)
{
    const int column = dataset.FieldIndex(QString::fromLatin1(field));
    return column < 0 ? QString() : dataset.Cell(row, column).value_or(QString());
}

QString CompositeKey(const TQuery& dataset, int row)
{
    return Cell(dataset, row, "szWorkplaceId") + Cell(dataset, row, "szCustomerId") +
           Cell(dataset, row, "szCurrencyId");
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserDepositBalance)

TFrameDataBrowserDepositBalance::TFrameDataBrowserDepositBalance(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserDepositBalance"),
                        {.keyFields = {"szWorkplaceId", "szCustomerId", "szCurrencyId"},
                         .calculated = {{"CompositeKey", CompositeKey},
                                        {"Customer",
                                         [](const TQuery& dataset, int row) {
                                             return Cell(dataset, row, "szCustomerId") + QStringLiteral(" ~ ") +
                                                    Cell(dataset, row, "szCustomerName");
                                         }}},
                         .columns = {"szCurrencyId", "decAmount"},
                         .groupFields = {"Customer"},
                         .simpleSearchOnly = true},
                        parent),
      fTracker(CompositeKey)
{
    InitializeBrowser();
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
    fTracker.Remember(*qryBrowser, *dbgBrowser);
}

void TFrameDataBrowserDepositBalance::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    fTracker.Restore(*qryBrowser, *dbgBrowser);
}
