/*
 * Three list frames over payables. The viewer of open payables drives the payment list below it:
 * on every open and scroll it passes the current payable id and order number to ShowPayable. The
 * payment list keeps them in PayableId and POId, fetches that payable's payments through the
 * payables manager and opens the payment dialog with them. Deletes and pay-offs made in the list
 * refresh the viewer rather than the list itself. The paid-off list shows the workplace's settled
 * payables, grouped by workplace, opens their payment history and cancels a payment.
 */
#include "purchasing/Frame_DataBrowserAPPayment.h"

#include <QBoxLayout>
#include <QColor>
#include <QPushButton>
#include <QToolButton>

#include "admin/InterfaceConfiguration.h"
#include "framework/Utils.h"
#include "purchasing/Dialog_EditAPPayment.h"
#include "purchasing/Dialog_EditPayOff.h"
#include "purchasing/Dialog_EditPayablePaymentHistory.h"
#include "purchasing/InterfacePayable.h"
#include "ui/CellText.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/NamedControl.h"

namespace {
// Looked up by class name on each call.
IPayable* Payables()
{
    return TAncestorBase::Manager<IPayable>(TPayableConstants::ManagerClassName());
}

// The flag as the server sends it: "1" or "0".
bool IsFiscalRow(const TQuery& dataset, int row)
{
    // Any non-empty value other than "0" counts as fiscal, so an empty cell reads as not fiscal.
    const QString flag = CellText(dataset, row, "isFiscalPayment");
    return !flag.isEmpty() && flag != QLatin1String("0");
}
}  // namespace

TFrameDataBrowserPayableViewer::TFrameDataBrowserPayableViewer(QWidget* parent)
    : TFrameDataBrowserPayable(QStringLiteral("FrameDataBrowserPayableViewer"), parent)
{
}

void TFrameDataBrowserPayableViewer::QueryAfterOpen()
{
    TFrameDataBrowserPayable::QueryAfterOpen();
    ShowPayments();
}

void TFrameDataBrowserPayableViewer::QueryAfterScroll()
{
    TFrameDataBrowserPayable::QueryAfterScroll();
    ShowPayments();
}

void TFrameDataBrowserPayableViewer::ShowPayments()
{
    // Without a linked payment list there is nothing to drive.
    if (!PaymentList)
        return;
    // An empty result empties the list with payable 0, which also makes AddEntry, EditEntry and
    // the pay-off refuse.
    if (qryBrowser->Eof()) {
        PaymentList->ShowPayable(0, QString());
        return;
    }
    // A payable with no order shows "-" in the POId column of each payment.
    const QString poId = Value(QStringLiteral("szPOId"));
    PaymentList->ShowPayable(Value(QStringLiteral("intPayableId")).toLongLong(),
                             poId.isEmpty() ? QStringLiteral("-") : poId);
}

TFrameDataBrowserAPPayment::TFrameDataBrowserAPPayment(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserAPPayment"),
                        {.keyFields = {"intPaymentId"},
                         .calculated = {{"POId", [this](const TQuery&, int) { return POId; }},
                                        {"FiscalPayment",
                                         [](const TQuery& dataset, int row) {
                                             return IsFiscalRow(dataset, row) ? QStringLiteral("True")
                                                                              : QStringLiteral("False");
                                         },
                                         TColumnKind::Boolean}},
                         .columns = {"POId", "dtmPaymentDate", "decAmount", "decGiroAmount", "szCurrencyId",
                                     "decAmountBase", "szGiroStatusId", "FiscalPayment"},
                         .simpleSearchOnly = true},
                        parent)
{
    // The pay-off button goes two places before the end of the action row; for example, with five
    // items it lands at index 3. Without a box layout it stays unplaced.
    bPayOff = NewNamed<QPushButton>(pnlAction, "bPayOff");
    if (auto* row = qobject_cast<QBoxLayout*>(pnlAction->layout()))
        row->insertWidget(row->count() - 2, bPayOff);
    connect(bPayOff, &QPushButton::clicked, this, [this] { Guard(bPayOff, [this] { bPayOffClick(); }); });
    InitializeBrowser();
    // This list has no empty-all or search panel, and adding and paying off wait until a payable
    // is shown.
    bEmpty->hide();
    pnlSearch->hide();
    bAdd->setEnabled(false);
    bPayOff->setEnabled(false);
    // Fiscal payments (the VAT part) stand out in green.
    dbgBrowser->SetCellColor(
        [this](int row, const QString&) { return IsFiscalRow(*qryBrowser, row) ? QColor(0, 128, 0) : QColor(); });
}

void TFrameDataBrowserAPPayment::ShowPayable(qint64 payableId, const QString& poId)
{
    // Both fields are set before Search, since Refresh reads PayableId and the POId column reads
    // POId.
    PayableId = payableId;
    POId = poId;
    Search();
}

void TFrameDataBrowserAPPayment::Refresh()
{
    // Fetches by payable id only; id 0 asks for the payments of payable 0.
    Payables()->FetchPayment(*qryBrowser, PayableId);
}

void TFrameDataBrowserAPPayment::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // Edit needs a current payment; Add and pay-off need only a chosen payable, even one with no
    // payments yet.
    bEdit->setEnabled(!qryBrowser->Eof());
    const bool payable = PayableId != 0;
    bAdd->setEnabled(payable);
    bPayOff->setEnabled(payable);
    if (Viewer) {
        // Export is taken from the viewer's grid, and enabled only while that grid has rows.
        ExportSource = Viewer;
        tbSaveTo->setEnabled(Viewer->dbgBrowser->RowCount() > 0);
    }
}

void TFrameDataBrowserAPPayment::AddEntry()
{
    if (PayableId == 0)
        return;
    // The add dialog opens with mode 0 and the add title.
    TDialogEditAPPayment dialog(QString(), fTexts.Value(QStringLiteral("DialogEditAPPayment__TitleAdd")), 0);
    dialog.PayableId = PayableId;
    dialog.POId = POId;
    // PrepareForPayable comes after PayableId and POId are set, so it sees them.
    dialog.PrepareForPayable();
    dialog.exec();
}

void TFrameDataBrowserAPPayment::EditEntry()
{
    if (PayableId == 0 || qryBrowser->Eof())
        return;
    TDialogEditAPPayment dialog(Value(QStringLiteral("intPaymentId")),
                                fTexts.Value(QStringLiteral("DialogEditAPPayment__TitleEdit")), 1);
    dialog.PayableId = PayableId;
    dialog.POId = POId;
    // Only the edit dialog gets links back to this list and the viewer.
    dialog.PaymentList = this;
    dialog.Viewer = Viewer;
    dialog.PrepareForPayable();
    dialog.exec();
}

void TFrameDataBrowserAPPayment::DeleteEntry()
{
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")), {}))
        return;
    // Deletes by the user's workplace (empty without a user), the row's payment id and its payable
    // id.
    Payables()->DeleteEntryPayment(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(),
                                   Value(QStringLiteral("intPaymentId")).toLongLong(),
                                   Value(QStringLiteral("intPayableId")).toLongLong());
    if (Viewer)
        Viewer->RefreshAgain();
}

void TFrameDataBrowserAPPayment::bPayOffClick()
{
    if (PayableId == 0)
        return;
    // Two steps are needed: the confirmation, then the pay-off date dialog.
    if (TDialogs::Confirm(fTexts.Value(QStringLiteral("Confirmation__PayOff"))) != TModalResult::mrYes)
        return;
    TDialogEditPayOff dialog(fTexts.Value(QStringLiteral("DialogEditPayOff__TitleAdd")), 1);
    const QDate date = dialog.GetPayOffDate();
    // The result is read after GetPayOffDate returns; anything but mrYes, or an invalid date,
    // stops before DirectPayOff.
    if (dialog.result() != TModalResult::mrYes || !date.isValid())
        return;
    Payables()->DirectPayOff(PayableId, date);
    if (Viewer)
        Viewer->RefreshAgain();
}

TFrameDataBrowserPayablePaidOff::TFrameDataBrowserPayablePaidOff(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserPayablePaidOff"),
                        {.keyFields = {"intPayableId"},
                         .calculated = {{"Workplace",
                                         [](const TQuery& dataset, int row) {
                                             return CellText(dataset, row, "szWorkplaceId") + QStringLiteral(" ~ ") +
                                                    CellText(dataset, row, "szWpName");
                                         }}},
                         .columns = {"szPOId", "dtmPaidDate", "szSupplierId", "szSupplierName", "decAmount",
                                     "szCurrencyId", "decBaseAmount"},
                         .groupFields = {"Workplace"},
                         .document = {.statuses = {TPayableConstants::PaidOffStatus()}}},
                        parent)
{
    // The older-entries setting is read only with a factory and a user; its trimmed text is parsed
    // as a Boolean.
    if (Factory() && CurrentUser()) {
        const QString allow = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                  ->GetConfig(TPayableConstants::ManagerClassName(), CurrentUser()->szWorkplaceId,
                                              TPayableConstants::ViewOlderEntriesKey())
                                  .trimmed();
        AllowOlderDates = TUtils::ParseBoolean(allow);
    }
    InitializeBrowser();
    bEmpty->hide();
    bAdd->hide();
    // The footer counts the currency ids and sums the base amounts.
    dbgBrowser->SetSummaries(
        {{QStringLiteral("szCurrencyId"), TSummaryKind::Count}, {QStringLiteral("decBaseAmount"), TSummaryKind::Sum}});
}

void TFrameDataBrowserPayablePaidOff::Refresh()
{
    TBrowseFilter filter = Filter();
    // Without a user the workplace is empty.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    Payables()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserPayablePaidOff::EditEntry()
{
    if (qryBrowser->Eof())
        return;
    TDialogEditPayablePaymentHistory dialog(Value(QStringLiteral("intPayableId")),
                                            fTexts.Value(QStringLiteral("DialogEditPayablePaymentHistory__TitleEdit")),
                                            1);
    // The history dialog gets a link back to this list.
    dialog.PaidOffList = this;
    dialog.exec();
}

void TFrameDataBrowserPayablePaidOff::DeleteEntry()
{
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__CancelPayment")), {}))
        return;
    // Cancels by the user's workplace and the row's payable id, then searches this list again.
    Payables()->CancelPayment(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(),
                              Value(QStringLiteral("intPayableId")).toLongLong());
    RefreshAgain();
}
