/*
 * Binds the shared order-document browser to delivery orders. The constructor names the id column
 * szDOId, the grid columns, the edit dialog, the manager and its older-entries setting, and turns
 * on skipping a status the order already has. The three hooks the base calls (delete, set status,
 * print) each fetch the delivery order manager by class name and pass the workplace and id
 * straight through.
 */
#include "selling/Frame_DataBrowserDeliveryOrder.h"

#include "selling/Dialog_EditDeliveryOrder.h"
#include "selling/InterfaceDeliveryOrder.h"
#include "selling/PrintOut_DeliveryOrder.h"
#include "ui/WindowOpen.h"
#include "ui/WindowRegistry.h"

namespace {
// The manager is looked up by class name on every call; no pointer is kept in the frame.
IDeliveryOrder* Orders()
{
    return TAncestorBase::Manager<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserDeliveryOrder)
// Comes with the settings every window base reads.
static const bool deliveryOrderOlderEntriesDeclared = TWindowOpen::DeclareSetting(
    TDeliveryOrderConstants::ManagerClassName(), TDeliveryOrderConstants::ViewOlderEntriesKey());

TFrameDataBrowserDeliveryOrder::TFrameDataBrowserDeliveryOrder(QWidget* parent)
    : TFrameDataBrowserOrderDocument(
          {.frameName = QStringLiteral("FrameDataBrowserDeliveryOrder"),
           .idField = QStringLiteral("szDOId"),
           .columns = {"dtmDate", "szDOId", "szCustomerId", "szCustomerName", "szStatusId", "Return"},
           .dialog = EditDialog<TDialogEditDeliveryOrder>(),
           .managerClassName = TDeliveryOrderConstants::ManagerClassName(),
           .viewOlderEntriesKey = TDeliveryOrderConstants::ViewOlderEntriesKey(),
           .skipSameStatus = true},
          parent)
{
}

void TFrameDataBrowserDeliveryOrder::DeleteOrder(const QString& workplaceId, const QString& id)
{
    Orders()->DeleteEntry(workplaceId, id);
}

void TFrameDataBrowserDeliveryOrder::SetOrderStatus(const QString& workplaceId, const QString& id,
                                                    const QString& statusId)
{
    Orders()->SetStatus(workplaceId, id, statusId);
}

void TFrameDataBrowserDeliveryOrder::PrintOrder(const QString& workplaceId, const QString& id)
{
    // When GetEntry gives nothing back the block is skipped and nothing prints; order lives until
    // the block ends, so the pointer given to the print-out stays valid while it prints.
    if (auto order = Orders()->GetEntry(workplaceId, id)) {
        auto printOut = TPrintOutAncestor::New<TPrintOutDeliveryOrder>(order.get());
        printOut->Print();
    }
}
