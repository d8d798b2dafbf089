/*
 * Holds three receivable browsers. The viewer lists receivables with what is open of each part,
 * and after each open or scroll it hands its current receivable to PaymentList. The payment list
 * keeps that receivable and invoice id, searches, and its Refresh fetches only that receivable's
 * payments. Adding, editing, deleting or paying off there makes the viewer search again, which
 * shows the payments anew. The paid-off browser lists receivables of the user's workplace in the
 * paid-off status, shows one's payment history and cancels its payment.
 */
#include "selling/Frame_DataBrowserARPayment.h"

#include <QBoxLayout>
#include <QColor>
#include <QPushButton>
#include <QToolButton>

#include "admin/InterfaceConfiguration.h"
#include "framework/Utils.h"
#include "purchasing/Dialog_EditPayOff.h"
#include "selling/Dialog_EditARPayment.h"
#include "selling/Dialog_EditReceivablePaymentHistory.h"
#include "selling/InterfaceReceivable.h"
#include "ui/CellText.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"

namespace {
IReceivable* Receivables()
{
    return TAncestorBase::Manager<IReceivable>(TReceivableConstants::ManagerClassName());
}

bool IsFiscalRow(const TQuery& dataset, int row)
{
    // Any non-empty value other than "0" counts as fiscal: "1" does, "" and "0" do not.
    const QString flag = CellText(dataset, row, "isFiscalPayment");
    return !flag.isEmpty() && flag != QLatin1String("0");
}

bool AllowsOlderEntries()
{
    // Nobody logged on: no settings to read, and the list keeps the financial year's limit.
    const TEntryUser* user = THelper::CurrentUser();
    if (!user)
        return false;
    // The setting is read for the user's workplace and trimmed before parsing.
    return TUtils::ParseBoolean(TAncestorBase::Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                    ->GetConfig(TReceivableConstants::ManagerClassName(), user->szWorkplaceId,
                                                TReceivableConstants::ViewOlderEntriesKey())
                                    .trimmed());
}
}  // namespace

// The viewer only chooses the receivable: it is searched, never edited, and its rows show what is
// still open of both parts. The search stays: a viewer without it would only ever reach the rows of
// the current financial year, and an opening balance is dated before it.
TFrameDataBrowserReceivableViewer::TFrameDataBrowserReceivableViewer(QWidget* parent)
    : TFrameDataBrowserReceivable(QStringLiteral("FrameDataBrowserReceivableViewer"), parent)
{
    // The viewer has neither header nor action panel, and only the base-currency columns get
    // summaries.
    pnlHeader->hide();
    pnlAction->hide();
    dbgBrowser->SetColumns({"dtmInvoiceDate", "szInvoiceId", "szCustomerId", "szCustomerName", "decAmount",
                            "szCurrencyId", "decBaseAmount", "decBalance", "decBaseBalance", "decBalanceFiscal",
                            "decBalanceFiscalBase", "Return"});
    dbgBrowser->SetSummaries({{QStringLiteral("decBaseAmount")},
                              {QStringLiteral("decBaseBalance")},
                              {QStringLiteral("decBalanceFiscalBase")}});
}

void TFrameDataBrowserReceivableViewer::QueryAfterOpen()
{
    TFrameDataBrowserReceivable::QueryAfterOpen();
    ShowPayments();
}

void TFrameDataBrowserReceivableViewer::QueryAfterScroll()
{
    TFrameDataBrowserReceivable::QueryAfterScroll();
    ShowPayments();
}

void TFrameDataBrowserReceivableViewer::ShowPayments()
{
    // With no payment list attached the viewer only browses.
    if (!PaymentList)
        return;
    // Past the last row the list gets receivable 0 and no invoice id, which empties it.
    if (qryBrowser->Eof())
        PaymentList->ShowReceivable(0, QString());
    else
        PaymentList->ShowReceivable(Value(QStringLiteral("intReceivableId")).toLongLong(),
                                    Value(QStringLiteral("szInvoiceId")));
}

TFrameDataBrowserARPayment::TFrameDataBrowserARPayment(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserARPayment"),
                        {.keyFields = {"intPaymentId"},
                         .calculated = {{"InvoiceId", [this](const TQuery&, int) { return InvoiceId; }},
                                        {"FiscalPayment",
                                         [](const TQuery& dataset, int row) {
                                             return IsFiscalRow(dataset, row) ? QStringLiteral("True")
                                                                              : QStringLiteral("False");
                                         },
                                         TColumnKind::Boolean}},
                         .columns = {"InvoiceId", "dtmPaymentDate", "decAmount", "decGiroAmount", "decAmountBase",
                                     "szCurrencyId", "szGiroStatusId", "FiscalPayment"},
                         .simpleSearchOnly = true},
                        parent)
{
    bPayOff = NewNamed<QPushButton>(pnlAction, "bPayOff");
    // The pay-off button goes before the last two widgets of the action row; a layout that is not
    // a QBoxLayout leaves it unplaced.
    if (auto* row = qobject_cast<QBoxLayout*>(pnlAction->layout()))
        row->insertWidget(row->count() - 2, bPayOff);
    // Set before InitializeBrowser so the browser is initialized with it.
    AllowOlderDates = AllowsOlderEntries();
    InitializeBrowser();
    bEmpty->hide();
    pnlSearch->hide();
    // Add and pay off wait for a receivable; QueryAfterOpen enables them when ReceivableId is not
    // 0.
    bAdd->setEnabled(false);
    bPayOff->setEnabled(false);
    connect(bPayOff, &QPushButton::clicked, this, [this] {
        if (bPayOff->isEnabled())
            Guard(bPayOff, [this] { PayOff(); });
    });
    // Fiscal payments (the VAT part) stand out in light green.
    dbgBrowser->SetCellColor(
        [this](int row, const QString&) { return IsFiscalRow(*qryBrowser, row) ? QColor(0, 128, 0) : QColor(); });
}

void TFrameDataBrowserARPayment::ShowReceivable(qint64 receivableId, const QString& invoiceId)
{
    // Both are stored before Search, since Refresh and the InvoiceId column read them.
    ReceivableId = receivableId;
    InvoiceId = invoiceId;
    Search();
}

void TFrameDataBrowserARPayment::Refresh()
{
    // The list ignores any filter: it is always exactly that receivable's payments.
    Receivables()->FetchPayment(*qryBrowser, ReceivableId);
}

void TFrameDataBrowserARPayment::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // Edit needs a current payment. Export takes the viewer's rows, so the save button follows the
    // viewer's row count, not the payments'.
    bEdit->setEnabled(!qryBrowser->Eof());
    const bool receivable = ReceivableId != 0;
    bAdd->setEnabled(receivable);
    bPayOff->setEnabled(receivable);
    if (Viewer) {
        ExportSource = Viewer;
        tbSaveTo->setEnabled(Viewer->dbgBrowser->RowCount() > 0);
    }
}

void TFrameDataBrowserARPayment::OpenDialog(const QString& key, const QString& titleKey, int mode)
{
    // Without a receivable no dialog opens; the dialog gets the receivable, invoice and viewer
    // before PrepareForReceivable.
    if (ReceivableId == 0)
        return;
    TDialogEditARPayment dialog(key, fTexts.Value(titleKey), mode);
    dialog.ReceivableId = ReceivableId;
    dialog.InvoiceId = InvoiceId;
    dialog.Viewer = Viewer;
    dialog.PrepareForReceivable();
    dialog.exec();
}

void TFrameDataBrowserARPayment::AddEntry()
{
    // Mode 0 adds, mode 1 edits.
    OpenDialog(QString(), QStringLiteral("DialogEditARPayment__TitleAdd"), 0);
}

void TFrameDataBrowserARPayment::EditEntry()
{
    if (!qryBrowser->Eof())
        OpenDialog(Value(QStringLiteral("intPaymentId")), QStringLiteral("DialogEditARPayment__TitleEdit"), 1);
}

void TFrameDataBrowserARPayment::PayOff()
{
    // Without a receivable nothing is asked; only a Yes goes on to the pay-off date.
    if (ReceivableId == 0 ||
        TDialogs::Confirm(fTexts.Value(QStringLiteral("Confirmation__PayOff"))) != TModalResult::mrYes)
        return;
    TDialogEditPayOff dialog(fTexts.Value(QStringLiteral("DialogEditPayOff__TitleAdd")), 1);
    const QDate date = dialog.GetPayOffDate();
    // An invalid date pays nothing off.
    if (!date.isValid())
        return;
    Receivables()->DirectPayOff(ReceivableId, date);
    // The viewer's new search reaches this list again through ShowPayments.
    if (Viewer)
        Viewer->RefreshAgain();
}

void TFrameDataBrowserARPayment::DeleteEntry()
{
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")), {}))
        return;
    // With nobody logged on the workplace passed is empty; both ids come from the current payment
    // row.
    Receivables()->DeleteEntryPayment(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(),
                                      Value(QStringLiteral("intPaymentId")).toLongLong(),
                                      Value(QStringLiteral("intReceivableId")).toLongLong());
    if (Viewer)
        Viewer->RefreshAgain();
}

TFrameDataBrowserReceivablePaidOff::TFrameDataBrowserReceivablePaidOff(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserReceivablePaidOff"),
                        {.keyFields = {"intReceivableId"},
                         .columns = {"szInvoiceId", "dtmPaidDate", "szCustomerId", "szCustomerName", "decAmount",
                                     "decPaymentDiscount", "szCurrencyId", "decBaseAmount", "decBasePaymentDiscount"},
                         .document = {.statuses = {TReceivableConstants::PaidOffStatus()}}},
                        parent)
{
    // Read before InitializeBrowser, as in the payment list.
    AllowOlderDates = AllowsOlderEntries();
    InitializeBrowser();
    bEmpty->hide();
    bAdd->hide();
}

void TFrameDataBrowserReceivablePaidOff::Refresh()
{
    TBrowseFilter filter = Filter();
    // The filter is narrowed to the user's workplace; the paid-off status comes from the browser's
    // document statuses.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    Receivables()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserReceivablePaidOff::EditEntry()
{
    if (qryBrowser->Eof())
        return;
    TDialogEditReceivablePaymentHistory dialog(
        Value(QStringLiteral("intReceivableId")), Value(QStringLiteral("szInvoiceId")),
        fTexts.Value(QStringLiteral("DialogEditReceivablePaymentHistory__TitleEdit")), 1);
    dialog.exec();
}

void TFrameDataBrowserReceivablePaidOff::DeleteEntry()
{
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__CancelPayment")), {}))
        return;
    Receivables()->CancelPayment(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(),
                                 Value(QStringLiteral("intReceivableId")).toLongLong());
    // The list is searched again after the cancellation.
    RefreshAgain();
}
