/*
 * Lists the sales invoices of the user's workplace, keyed by workplace and szSIId, with a
 * True/False Return column and return rows coloured. Like the order lists, it puts a status picker
 * and a change button after Print, fills the picker with document statuses and reads the
 * older-dates setting in the constructor. Each open enables both controls when there are rows, and
 * each scroll shows the row's status in the picker. Refresh hands the frame filter and the
 * workplace to the sales invoice manager. Delete passes the journal reference along with workplace
 * and id; print and status change use the user's workplace and the row's invoice id.
 */
#include "selling/Frame_DataBrowserSalesInvoice.h"

#include <QColor>
#include <QHBoxLayout>
#include <QPushButton>

#include "admin/InterfaceConfiguration.h"
#include "framework/Utils.h"
#include "reference/InterfaceDocumentStatus.h"
#include "selling/Dialog_EditSalesInvoice.h"
#include "selling/InterfaceSalesInvoice.h"
#include "selling/PrintOut_SalesInvoice.h"
#include "ui/CellText.h"
#include "ui/ControlValue.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"
#include "ui/WindowOpen.h"
#include "ui/WindowRegistry.h"

namespace {
// The manager is fetched by class name on every call.
ISalesInvoice* Invoices()
{
    return TAncestorBase::Manager<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName());
}

// "1" or "True" in isReturn marks a return; "" and "0" do not.
bool IsReturnRow(const TQuery& dataset, int row)
{
    const QString flag = CellText(dataset, row, "isReturn");
    return !flag.isEmpty() && flag != QLatin1String("0");
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserSalesInvoice)
// Comes with the settings every window base reads.
static const bool salesInvoiceOlderEntriesDeclared = TWindowOpen::DeclareSetting(
    TSalesInvoiceConstants::ManagerClassName(), TSalesInvoiceConstants::ViewOlderEntriesKey());

TFrameDataBrowserSalesInvoice::TFrameDataBrowserSalesInvoice(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserSalesInvoice"),
                        {.keyFields = {"szWorkplaceId", "szSIId"},
                         .calculated = {{"CompositeKey", TCalculatedColumn::Concat({"szWorkplaceId", "szSIId"})},
                                        {"Return",
                                         [](const TQuery& dataset, int row) {
                                             return IsReturnRow(dataset, row) ? QStringLiteral("True")
                                                                              : QStringLiteral("False");
                                         },
                                         TColumnKind::Boolean}},
                         .columns = {"dtmDate", "szSIId", "szCustomerId", "szCustomerName", "szStatusId", "Return"},
                         .dialog = EditDialog<TDialogEditSalesInvoice>()},
                        parent)
{
    // The picker and button are moved right after Print only when the action panel has a
    // horizontal layout.
    edDocumentStatus = NewNamed<TPickEdit>(pnlAction, "edDocumentStatus");
    edDocumentStatus->SetDropDownList(true);
    bChangeStatus = NewNamed<QPushButton>(pnlAction, "bChangeStatus");
    if (auto* actions = qobject_cast<QHBoxLayout*>(pnlAction->layout())) {
        actions->insertWidget(actions->indexOf(bPrint) + 1, edDocumentStatus);
        actions->insertWidget(actions->indexOf(edDocumentStatus) + 1, bChangeStatus);
    }
    // Both stay off until a search returns rows.
    edDocumentStatus->setEnabled(false);
    bChangeStatus->setEnabled(false);
    connect(bChangeStatus, &QPushButton::clicked, this,
            [this] { Guard(bChangeStatus, [this] { bChangeStatusClick(); }); });
    // Without a factory or a signed-in user the picker stays empty and AllowOlderDates keeps the
    // value it has from the base.
    if (Factory() && CurrentUser()) {
        // A setting that is no Boolean text stops the list: it would show a range nobody chose.
        const QString allow = WindowSetting(Manager<IConfiguration>(TConfigurationConstants::ManagerClassName()),
                                            CurrentUser()->szWorkplaceId, TSalesInvoiceConstants::ManagerClassName(),
                                            TSalesInvoiceConstants::ViewOlderEntriesKey())
                                  .trimmed();
        AllowOlderDates = TUtils::ParseBoolean(allow);
        const auto statuses =
            Manager<IDocumentStatus>(TDocumentStatusConstants::ManagerClassName())->GetEntryPairData();
        THelper::FillPickEdit(edDocumentStatus, statuses.get(), false);
    }
    // Runs after the picker exists, since QueryAfterOpen and ShowRowStatus set it.
    InitializeBrowser();
    bEmpty->hide();
    bPrint->show();
    // Return invoices stand out; the list grid colours a row's text, so a red that reads well.
    dbgBrowser->SetCellColor(
        [this](int row, const QString&) { return IsReturnRow(*qryBrowser, row) ? QColor(176, 0, 0) : QColor(); });
}

void TFrameDataBrowserSalesInvoice::Refresh()
{
    TBrowseFilter filter = Filter();
    // With no signed-in user the workplace passed is empty.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    Invoices()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserSalesInvoice::DeleteEntry()
{
    // On an empty list or a refused confirmation nothing is deleted.
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")), {}))
        return;
    DeleteRecord();
    RefreshAgain();
}

// Uses the row's own workplace, where print and status change use the user's.
void TFrameDataBrowserSalesInvoice::DeleteRecord()
{
    // The invoice's journal goes with it.
    Invoices()->DeleteEntry(Value(QStringLiteral("szWorkplaceId")), Value(QStringLiteral("szSIId")),
                            Value(QStringLiteral("szJournalReferenceId")));
}

void TFrameDataBrowserSalesInvoice::PrintEntry()
{
    if (qryBrowser->Eof())
        return;
    // Reads the invoice with the user's workplace and the row's id; when nothing comes back
    // nothing prints, and invoice lives until the print is done.
    if (auto invoice = Invoices()->GetEntry(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(),
                                            Value(QStringLiteral("szSIId")))) {
        auto printOut = TPrintOutAncestor::New<TPrintOutSalesInvoice>(invoice.get());
        printOut->Print();
    }
}

void TFrameDataBrowserSalesInvoice::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // An empty result switches the picker and button off again.
    const bool rows = dbgBrowser->RowCount() > 0;
    edDocumentStatus->setEnabled(rows);
    bChangeStatus->setEnabled(rows);
    ShowRowStatus();
}

void TFrameDataBrowserSalesInvoice::QueryAfterScroll()
{
    TFrameDataBrowser::QueryAfterScroll();
    ShowRowStatus();
}

void TFrameDataBrowserSalesInvoice::ShowRowStatus()
{
    // At end of data the picker keeps its last value.
    if (!qryBrowser->Eof())
        SetControlValue(edDocumentStatus, Value(QStringLiteral("szStatusId")));
}

// No confirmation; the status the invoice has already is not written again.
void TFrameDataBrowserSalesInvoice::bChangeStatusClick()
{
    if (qryBrowser->Eof())
        return;
    const QString status = THelper::GetPickKey(edDocumentStatus).trimmed();
    // An empty key, or one equal to the row's status ignoring case ("closed" against "CLOSED"),
    // writes nothing and skips the search.
    if (status.isEmpty() || status.compare(Value(QStringLiteral("szStatusId")), Qt::CaseInsensitive) == 0)
        return;
    Invoices()->SetStatus(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(), Value(QStringLiteral("szSIId")),
                          status);
    // Searches again so that the grid shows the new status.
    RefreshAgain();
}
