/*
 * Lists the deliveries of the user's workplace, grouped by status, with Boolean Return and Sample
 * columns computed from the row flags. Returns and samples are coloured. A status picker and a
 * button in the action panel set a new status on the selected delivery. The picker follows the
 * selected row through QueryAfterOpen and QueryAfterScroll, and both controls are enabled only
 * while the list has rows.
 */
#include "inventory/Frame_DataBrowserDeliveryGood.h"

#include <QColor>
#include <QHBoxLayout>
#include <QPushButton>

#include "admin/InterfaceConfiguration.h"
#include "framework/Utils.h"
#include "inventory/Dialog_EditDeliveryGood.h"
#include "inventory/InterfaceDeliveryGood.h"
#include "reference/InterfaceDocumentStatus.h"
#include "ui/CellText.h"
#include "ui/ControlValue.h"
#include "ui/DataGrid.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"
#include "ui/WindowOpen.h"
#include "ui/WindowRegistry.h"

namespace {
IDeliveryGood* Deliveries()
{
    return TAncestorBase::Manager<IDeliveryGood>(TDeliveryGoodConstants::ManagerClassName());
}

// Any text other than empty or "0" counts as set, so "1" and "T" both do.
bool IsSet(const TQuery& dataset, int row, const char* field)
{
    const QString flag = CellText(dataset, row, field);
    return !flag.isEmpty() && flag != QLatin1String("0");
}

QString BooleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserDeliveryGood)
// Comes with the settings every window base reads.
static const bool deliveryGoodOlderEntriesDeclared = TWindowOpen::DeclareSetting(
    TDeliveryGoodConstants::ManagerClassName(), TDeliveryGoodConstants::ViewOlderEntriesKey());

TFrameDataBrowserDeliveryGood::TFrameDataBrowserDeliveryGood(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserDeliveryGood"),
          {.keyFields = {"szWorkplaceId", "szDeliveryId"},
           .calculated = {{"CompositeKey", TCalculatedColumn::Concat({"szWorkplaceId", "szDeliveryId"})},
                          {"Return",
                           [](const TQuery& dataset, int row) { return BooleanText(IsSet(dataset, row, "isReturn")); },
                           TColumnKind::Boolean},
                          {"Sample",
                           [](const TQuery& dataset, int row) { return BooleanText(IsSet(dataset, row, "isSample")); },
                           TColumnKind::Boolean}},
           .columns = {"dtmDate", "szDeliveryId", "szReferenceId", "szCustomerId", "szCustomerName", "Return",
                       "Sample"},
           .groupFields = {"szStatusId"},
           .dialog = EditDialog<TDialogEditDeliveryGood>()},
          parent)
{
    edDocumentStatus = NewNamed<TPickEdit>(pnlAction, "edDocumentStatus");
    edDocumentStatus->SetDropDownList(true);
    bChangeStatus = NewNamed<QPushButton>(pnlAction, "bChangeStatus");
    // The picker is placed right after the print button and the button right after the picker, but
    // only when the panel uses a horizontal layout.
    if (auto* actions = qobject_cast<QHBoxLayout*>(pnlAction->layout())) {
        actions->insertWidget(actions->indexOf(bPrint) + 1, edDocumentStatus);
        actions->insertWidget(actions->indexOf(edDocumentStatus) + 1, bChangeStatus);
    }
    // Both controls stay disabled until a query opens with rows.
    edDocumentStatus->setEnabled(false);
    bChangeStatus->setEnabled(false);
    connect(bChangeStatus, &QPushButton::clicked, this,
            [this] { Guard(bChangeStatus, [this] { bChangeStatusClick(); }); });
    // Without a factory or a user, AllowOlderDates is not set from the setting and the status
    // picker stays empty.
    if (Factory() && CurrentUser()) {
        // A setting that is no Boolean text stops the list: it would show a range nobody chose.
        const QString allow = WindowSetting(Manager<IConfiguration>(TConfigurationConstants::ManagerClassName()),
                                            CurrentUser()->szWorkplaceId, TDeliveryGoodConstants::ManagerClassName(),
                                            TDeliveryGoodConstants::ViewOlderEntriesKey())
                                  .trimmed();
        AllowOlderDates = TUtils::ParseBoolean(allow);
        const auto statuses =
            Manager<IDocumentStatus>(TDocumentStatusConstants::ManagerClassName())->GetEntryPairData();
        THelper::FillPickEdit(edDocumentStatus, statuses.get(), false);
    }
    InitializeBrowser();
    bEmpty->hide();
    // Returns and samples stand out but on the selected row, where the selection shows; the list
    // grid colours a row's text, so colours that read well on white (the sample colour wins).
    dbgBrowser->SetCellColor([this](int row, const QString&) {
        // The current row gets the default colour so the selection colour shows through.
        if (row == dbgBrowser->CurrentRow())
            return QColor();
        if (IsSet(*qryBrowser, row, "isSample"))
            return QColor(0, 128, 0);
        if (IsSet(*qryBrowser, row, "isReturn"))
            return QColor(176, 0, 0);
        return QColor();
    });
}

void TFrameDataBrowserDeliveryGood::Refresh()
{
    TBrowseFilter filter = Filter();
    // With no user, the filter gets an empty workplace.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    Deliveries()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserDeliveryGood::DeleteEntry()
{
    // The confirmation shows no field values, unlike lists keyed by a single id.
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")), {}))
        return;
    DeleteRecord();
    RefreshAgain();
}

void TFrameDataBrowserDeliveryGood::DeleteRecord()
{
    // Both key fields are needed to name the delivery.
    Deliveries()->DeleteEntry(Value(QStringLiteral("szWorkplaceId")), Value(QStringLiteral("szDeliveryId")));
}

void TFrameDataBrowserDeliveryGood::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // The controls follow the row count on each open, so an empty result disables them again.
    const bool rows = dbgBrowser->RowCount() > 0;
    edDocumentStatus->setEnabled(rows);
    bChangeStatus->setEnabled(rows);
    ShowRowStatus();
}

void TFrameDataBrowserDeliveryGood::QueryAfterScroll()
{
    TFrameDataBrowser::QueryAfterScroll();
    ShowRowStatus();
}

void TFrameDataBrowserDeliveryGood::ShowRowStatus()
{
    // At the end of the data the picker keeps its last value.
    if (!qryBrowser->Eof())
        SetControlValue(edDocumentStatus, Value(QStringLiteral("szStatusId")));
}

void TFrameDataBrowserDeliveryGood::bChangeStatusClick()
{
    if (qryBrowser->Eof())
        return;
    const QString status = THelper::GetPickKey(edDocumentStatus).trimmed();
    // With no status picked, nothing is changed.
    if (status.isEmpty())
        return;
    // The row's own workplace: the list may show a delivery of another one.
    Deliveries()->SetStatus(Value(QStringLiteral("szWorkplaceId")), Value(QStringLiteral("szDeliveryId")), status);
    // The reload shows the new status, which may also move the row into another status group.
    RefreshAgain();
}
