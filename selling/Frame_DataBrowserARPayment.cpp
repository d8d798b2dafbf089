#include "selling/Frame_DataBrowserARPayment.h"

#include <QColor>

#include "admin/InterfaceConfiguration.h"
#include "framework/Utils.h"
#include "selling/Dialog_EditARPayment.h"
#include "selling/InterfaceReceivable.h"
#include "ui/DataGrid.h"

namespace {
IReceivable* Receivables()
{
    return TAncestorBase::Manager<IReceivable>(TReceivableConstants::ManagerClassName());
}

QString Cell(const TQuery& dataset, int row, const char* field)
{
    const int column = dataset.FieldIndex(QString::fromLatin1(field));
    return column < 0 ? QString() : dataset.Cell(row, column).value_or(QString());
}

bool IsFiscalRow(const TQuery& dataset, int row)
{
    const QString flag = Cell(dataset, row, "isFiscalPayment");
    return !flag.isEmpty() && flag != QLatin1String("0");
}
}  // namespace

TFrameDataBrowserReceivableViewer::TFrameDataBrowserReceivableViewer(QWidget* parent)
    : TFrameDataBrowserReceivable(QStringLiteral("FrameDataBrowserReceivableViewer"), parent)
{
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
    if (!PaymentList)
        return;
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
    InitializeBrowser();
    bEmpty->hide();
    pnlSearch->hide();
    bAdd->setEnabled(false);
    // Fiscal payments (the VAT part) stand out in light green.
    dbgBrowser->SetCellColor(
        [this](int row, const QString&) { return IsFiscalRow(*qryBrowser, row) ? QColor(0, 128, 0) : QColor(); });
}

void TFrameDataBrowserARPayment::ShowReceivable(qint64 receivableId, const QString& invoiceId)
{
    ReceivableId = receivableId;
    InvoiceId = invoiceId;
    Search();
}

void TFrameDataBrowserARPayment::Refresh()
{
    Receivables()->FetchPayment(*qryBrowser, ReceivableId);
}

void TFrameDataBrowserARPayment::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // Payments are entered, never edited here.
    bEdit->setEnabled(false);
    const bool receivable = ReceivableId != 0;
    bAdd->setEnabled(receivable);
    if (Viewer) {
        ExportSource = Viewer;
        tbSaveTo->setEnabled(Viewer->dbgBrowser->RowCount() > 0);
    }
}

void TFrameDataBrowserARPayment::AddEntry()
{
    if (ReceivableId == 0)
        return;
    TDialogEditARPayment dialog(QString(), fTexts.Value(QStringLiteral("DialogEditARPayment__TitleAdd")), 0);
    dialog.ReceivableId = ReceivableId;
    dialog.InvoiceId = InvoiceId;
    dialog.PrepareForReceivable();
    dialog.exec();
}

void TFrameDataBrowserARPayment::DeleteEntry()
{
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")), {}))
        return;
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
    if (Factory() && CurrentUser()) {
        const QString allow = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                  ->GetConfig(TReceivableConstants::ManagerClassName(), CurrentUser()->szWorkplaceId,
                                              TReceivableConstants::ViewOlderEntriesKey())
                                  .trimmed();
        AllowOlderDates = TUtils::ParseBoolean(allow);
    }
    InitializeBrowser();
    bEmpty->hide();
    bAdd->hide();
    bEdit->hide();
}

void TFrameDataBrowserReceivablePaidOff::Refresh()
{
    TBrowseFilter filter = Filter();
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    Receivables()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserReceivablePaidOff::DeleteEntry()
{
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__CancelPayment")), {}))
        return;
    Receivables()->CancelPayment(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(),
                                 Value(QStringLiteral("intReceivableId")).toLongLong());
    RefreshAgain();
}
