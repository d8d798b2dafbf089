/*
 * Binds the order-document browser to sales orders: szSOId as the id, a currency column in the
 * grid, the sales order edit dialog and manager with its older-entries setting, and skipSameStatus
 * off. The delete, status and print hooks fetch the sales order manager by class name and pass the
 * workplace and id through unchanged.
 */
#include "selling/Frame_DataBrowserSalesOrder.h"

#include "selling/Dialog_EditSalesOrder.h"
#include "selling/InterfaceSalesOrder.h"
#include "selling/PrintOut_SalesOrder.h"
#include "ui/WindowOpen.h"
#include "ui/WindowRegistry.h"

namespace {
// The manager is fetched by class name on every call.
ISalesOrder* Orders()
{
    return TAncestorBase::Manager<ISalesOrder>(TSalesOrderConstants::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserSalesOrder)
// Comes with the settings every window base reads.
static const bool salesOrderOlderEntriesDeclared =
    TWindowOpen::DeclareSetting(TSalesOrderConstants::ManagerClassName(), TSalesOrderConstants::ViewOlderEntriesKey());

TFrameDataBrowserSalesOrder::TFrameDataBrowserSalesOrder(QWidget* parent)
    : TFrameDataBrowserOrderDocument(
          {.frameName = QStringLiteral("FrameDataBrowserSalesOrder"),
           .idField = QStringLiteral("szSOId"),
           .columns = {"dtmDate", "szSOId", "szCustomerId", "szCustomerName", "szCurrencyId", "szStatusId", "Return"},
           .dialog = EditDialog<TDialogEditSalesOrder>(),
           .managerClassName = TSalesOrderConstants::ManagerClassName(),
           .viewOlderEntriesKey = TSalesOrderConstants::ViewOlderEntriesKey(),
           .skipSameStatus = false},
          parent)
{
}

void TFrameDataBrowserSalesOrder::DeleteOrder(const QString& workplaceId, const QString& id)
{
    Orders()->DeleteEntry(workplaceId, id);
}

void TFrameDataBrowserSalesOrder::SetOrderStatus(const QString& workplaceId, const QString& id, const QString& statusId)
{
    Orders()->SetStatus(workplaceId, id, statusId);
}

void TFrameDataBrowserSalesOrder::PrintOrder(const QString& workplaceId, const QString& id)
{
    // When GetEntry gives nothing back nothing prints; order lives until the block ends, so the
    // print-out's pointer stays valid while it prints.
    if (auto order = Orders()->GetEntry(workplaceId, id)) {
        auto printOut = TPrintOutAncestor::New<TPrintOutSalesOrder>(order.get());
        printOut->Print();
    }
}
