/*
 * Lists the receivables of the user's workplace, grouped by a calculated Customer column, with
 * returns shown as True in a Return column and coloured, and a footer sum on decBaseAmount.
 * ReceivableShape fixes the key intReceivableId, the grid columns and the document status list,
 * which holds only the open status. The protected constructor takes the frame name, so a
 * descendant can reuse the whole set-up under its own name; the public one passes
 * FrameDataBrowserReceivable. Delete confirms, removes the receivable by journal reference and
 * receivable id, then searches again.
 */
#include "selling/Frame_DataBrowserReceivable.h"

#include <QColor>

#include "admin/InterfaceConfiguration.h"
#include "framework/Utils.h"
#include "selling/Dialog_EditReceivable.h"
#include "selling/InterfaceReceivable.h"
#include "ui/CellText.h"
#include "ui/WindowOpen.h"
#include "ui/WindowRegistry.h"

namespace {
// The manager is fetched by class name on every call.
IReceivable* Receivables()
{
    return TAncestorBase::Manager<IReceivable>(TReceivableConstants::ManagerClassName());
}

// Same test as the order lists: a non-empty flag other than "0" marks a return.
bool IsReturnRow(const TQuery& dataset, int row)
{
    const QString flag = CellText(dataset, row, "isReturn");
    return !flag.isEmpty() && flag != QLatin1String("0");
}

TBrowserShape ReceivableShape()
{
    return {.keyFields = {"intReceivableId"},
            .calculated = {{"Customer",
                            [](const TQuery& dataset, int row) {
                                // Customer C01 named Alpha gives "C01 ~ Alpha"; this text is the
                                // grouping key, so a customer's rows group only when both id and
                                // name match.
                                return CellText(dataset, row, "szCustomerId") + QStringLiteral(" ~ ") +
                                       CellText(dataset, row, "szCustomerName");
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
// Comes with the settings every window base reads.
static const bool receivableOlderEntriesDeclared =
    TWindowOpen::DeclareSetting(TReceivableConstants::ManagerClassName(), TReceivableConstants::ViewOlderEntriesKey());

TFrameDataBrowserReceivable::TFrameDataBrowserReceivable(QWidget* parent)
    : TFrameDataBrowserReceivable(QStringLiteral("FrameDataBrowserReceivable"), parent)
{
}

TFrameDataBrowserReceivable::TFrameDataBrowserReceivable(const QString& name, QWidget* parent)
    : TFrameDataBrowser(name, ReceivableShape(), parent)
{
    // Without a factory or a signed-in user, AllowOlderDates keeps the value it has from the base.
    if (Factory() && CurrentUser()) {
        const QString allow = WindowSetting(Manager<IConfiguration>(TConfigurationConstants::ManagerClassName()),
                                            CurrentUser()->szWorkplaceId, TReceivableConstants::ManagerClassName(),
                                            TReceivableConstants::ViewOlderEntriesKey())
                                  .trimmed();
        // The trimmed setting text is parsed as a Boolean.
        AllowOlderDates = TUtils::ParseBoolean(allow);
    }
    InitializeBrowser();
    bEmpty->hide();
    // Only decBaseAmount is summed; decAmount is in each row's own szCurrencyId, so adding it up
    // would mix currencies.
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
    // Nothing is asked on an empty list.
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")), {}))
        return;
    DeleteRecord();
    RefreshAgain();
}

void TFrameDataBrowserReceivable::DeleteRecord()
{
    // toLongLong gives 0 when the id text is not a number, and 0 is then what the manager gets.
    Receivables()->DeleteEntry(Value(QStringLiteral("szJournalReferenceId")),
                               Value(QStringLiteral("intReceivableId")).toLongLong());
}
