/*
 * The purchase order list of the user's workplace, keyed by workplace and order number, with
 * return orders in red and edits in the purchase order dialog. The constructor adds a status pick
 * list and a change-status button after Print and fills the pick list from the document status
 * manager. After each open and scroll the pick list shows the current row's status. The button
 * writes the chosen status to that order through the purchase order manager and searches again.
 */
#include "purchasing/Frame_DataBrowserPurchaseOrder.h"

#include <QColor>
#include <QHBoxLayout>
#include <QPushButton>

#include "admin/InterfaceConfiguration.h"
#include "framework/Utils.h"
#include "purchasing/Dialog_EditPurchaseOrder.h"
#include "purchasing/InterfacePurchaseOrder.h"
#include "reference/InterfaceDocumentStatus.h"
#include "ui/CellText.h"
#include "ui/ControlValue.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"
#include "ui/WindowOpen.h"
#include "ui/WindowRegistry.h"

namespace {
IPurchaseOrder* Orders()
{
    return TAncestorBase::Manager<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName());
}

bool IsReturnRow(const TQuery& dataset, int row)
{
    const QString flag = CellText(dataset, row, "isReturn");
    return !flag.isEmpty() && flag != QLatin1String("0");
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserPurchaseOrder)
// Comes with the settings every window base reads.
static const bool purchaseOrderOlderEntriesDeclared = TWindowOpen::DeclareSetting(
    TPurchaseOrderConstants::ManagerClassName(), TPurchaseOrderConstants::ViewOlderEntriesKey());

TFrameDataBrowserPurchaseOrder::TFrameDataBrowserPurchaseOrder(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserPurchaseOrder"),
                        {.keyFields = {"szWorkplaceId", "szPOId"},
                         .calculated = {{"CompositeKey", TCalculatedColumn::Concat({"szWorkplaceId", "szPOId"})},
                                        {"Return",
                                         [](const TQuery& dataset, int row) {
                                             // Any non-empty value other than "0" marks a return.
                                             return IsReturnRow(dataset, row) ? QStringLiteral("True")
                                                                              : QStringLiteral("False");
                                         },
                                         TColumnKind::Boolean}},
                         .columns = {"dtmDate", "szPOId", "szStatusId", "Return", "szSupplierId", "szSupplierName",
                                     "szCurrencyId", "szEmployeeId", "szEmployeeName"},
                         .dialog = EditDialog<TDialogEditPurchaseOrder>()},
                        parent)
{
    edDocumentStatus = NewNamed<TPickEdit>(pnlAction, "edDocumentStatus");
    edDocumentStatus->SetDropDownList(true);
    bChangeStatus = NewNamed<QPushButton>(pnlAction, "bChangeStatus");
    if (auto* actions = qobject_cast<QHBoxLayout*>(pnlAction->layout())) {
        // The status pick list goes right after Print and the button right after it; without a
        // horizontal layout neither is placed.
        actions->insertWidget(actions->indexOf(bPrint) + 1, edDocumentStatus);
        actions->insertWidget(actions->indexOf(edDocumentStatus) + 1, bChangeStatus);
    }
    // Both stay off until a query with rows opens.
    edDocumentStatus->setEnabled(false);
    bChangeStatus->setEnabled(false);
    connect(bChangeStatus, &QPushButton::clicked, this,
            [this] { Guard(bChangeStatus, [this] { bChangeStatusClick(); }); });
    if (Factory() && CurrentUser()) {
        // A setting that is no Boolean text stops the list: it would show a range nobody chose.
        const QString allow = WindowSetting(Manager<IConfiguration>(TConfigurationConstants::ManagerClassName()),
                                            CurrentUser()->szWorkplaceId, TPurchaseOrderConstants::ManagerClassName(),
                                            TPurchaseOrderConstants::ViewOlderEntriesKey())
                                  .trimmed();
        // The older-entries value is parsed from the trimmed text of the window setting.
        AllowOlderDates = TUtils::ParseBoolean(allow);
        const auto statuses =
            Manager<IDocumentStatus>(TDocumentStatusConstants::ManagerClassName())->GetEntryPairData();
        // The statuses are filled only when there is a factory and a user; otherwise the pick list
        // stays empty.
        THelper::FillPickEdit(edDocumentStatus, statuses.get(), false);
    }
    InitializeBrowser();
    bEmpty->hide();
    // Return orders stand out; the list grid colours a row's text, so a red that reads well.
    dbgBrowser->SetCellColor(
        [this](int row, const QString&) { return IsReturnRow(*qryBrowser, row) ? QColor(176, 0, 0) : QColor(); });
}

void TFrameDataBrowserPurchaseOrder::Refresh()
{
    TBrowseFilter filter = Filter();
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    Orders()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserPurchaseOrder::DeleteEntry()
{
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")), {}))
        return;
    // Searching again drops the deleted order from the list.
    DeleteRecord();
    RefreshAgain();
}

void TFrameDataBrowserPurchaseOrder::DeleteRecord()
{
    // Deletes by the row's workplace and order number.
    Orders()->DeleteEntry(Value(QStringLiteral("szWorkplaceId")), Value(QStringLiteral("szPOId")));
}

void TFrameDataBrowserPurchaseOrder::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // The status controls are enabled only while the grid has rows.
    const bool rows = dbgBrowser->RowCount() > 0;
    edDocumentStatus->setEnabled(rows);
    bChangeStatus->setEnabled(rows);
    ShowRowStatus();
}

void TFrameDataBrowserPurchaseOrder::QueryAfterScroll()
{
    TFrameDataBrowser::QueryAfterScroll();
    ShowRowStatus();
}

void TFrameDataBrowserPurchaseOrder::ShowRowStatus()
{
    // At the end of the dataset the pick list keeps the last status shown.
    if (!qryBrowser->Eof())
        SetControlValue(edDocumentStatus, Value(QStringLiteral("szStatusId")));
}

void TFrameDataBrowserPurchaseOrder::bChangeStatusClick()
{
    if (qryBrowser->Eof())
        return;
    // An empty pick leaves the order unchanged.
    const QString status = THelper::GetPickKey(edDocumentStatus).trimmed();
    if (status.isEmpty())
        return;
    // The status is set under the user's workplace and the row's order number, unlike
    // DeleteRecord, which uses the row's workplace.
    Orders()->SetStatus(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(), Value(QStringLiteral("szPOId")),
                        status);
    RefreshAgain();
}
