#include "selling/Frame_DataBrowserReceivable.h"

#include <QColor>

#include "admin/InterfaceConfiguration.h"
#include "framework/Utils.h"
#include "selling/Dialog_EditReceivable.h"
#include "selling/InterfaceReceivable.h"
#include "ui/WindowRegistry.h"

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

bool IsReturnRow(const TQuery& dataset, int row)
{
    const QString flag = Cell(dataset, row, "isReturn");
    return !flag.isEmpty() && flag != QLatin1String("0");
}

TBrowserShape ReceivableShape()
{
    return {.keyFields = {"intReceivableId"},
            .calculated = {{"Customer",
                            [](const TQuery& dataset, int row) {
                                return Cell(dataset, row, "szCustomerId") + QStringLiteral(" ~ ") +
                                       Cell(dataset, row, "szCustomerName");
                            }},
                           {"Return",
                            [](const TQuery& dataset, int row) {
                                return IsReturnRow(dataset, row) ? QStringLiteral("True") : QStringLiteral("False");
                            },
                            TColumnKind::Boolean}},
            .columns = {"dtmInvoiceDate", "szInvoiceId", "szCustomerId", "szCustomerName", "decAmount", "szCurrencyId",
                        "decBaseAmount", "Return"},
            .groupFields = {"Customer"},
            .dialog = TFrameDataBrowser::EditDialog<TDialogEditReceivable>(),
            .document = {.statuses = {TReceivableConstants::OpenStatus()}}};
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserReceivable)

TFrameDataBrowserReceivable::TFrameDataBrowserReceivable(QWidget* parent)
    : TFrameDataBrowserReceivable(QStringLiteral("FrameDataBrowserReceivable"), parent)
{
}

TFrameDataBrowserReceivable::TFrameDataBrowserReceivable(const QString& name, QWidget* parent)
    : TFrameDataBrowser(name, ReceivableShape(), parent)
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
    dbgBrowser->SetSummaries({{QStringLiteral("decBaseAmount")}});
    // Returns stand out; the list grid colours a row's text, so a red that reads well.
    dbgBrowser->SetCellColor(
        [this](int row, const QString&) { return IsReturnRow(*qryBrowser, row) ? QColor(176, 0, 0) : QColor(); });
}

// The workplace, the date range and the open state go to the manager as values.
void TFrameDataBrowserReceivable::Refresh()
{
    TBrowseFilter filter = Filter();
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    Receivables()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserReceivable::DeleteEntry()
{
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")), {}))
        return;
    DeleteRecord();
    RefreshAgain();
}

void TFrameDataBrowserReceivable::DeleteRecord()
{
    Receivables()->DeleteEntry(Value(QStringLiteral("szJournalReferenceId")),
                               Value(QStringLiteral("intReceivableId")).toLongLong());
}
