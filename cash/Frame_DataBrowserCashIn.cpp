/*
 * Builds the receipts list page. The constructor tells the shared browser its key, a computed
 * "Workplace" column used for grouping, the shown columns, the edit dialog and the document kind.
 * It then reads the older-entries setting and initializes the browser. Refresh limits the
 * browser's filter to the current user's workplace and lets the cash-in manager fill the query.
 * Deleting asks the user first, removes the selected receipt through the manager by its
 * transaction id and then runs the search again.
 */
#include "cash/Frame_DataBrowserCashIn.h"

#include <QPushButton>

#include "cash/Dialog_EditCashIn.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashType.h"
#include "ui/CellText.h"
#include "ui/WindowRegistry.h"

namespace {
// Looks the cash-in manager up by its registered class name on every call; no pointer is kept.
ICashIn* CashIn()
{
    return TAncestorBase::Manager<ICashIn>(TCashInConstants::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserCashIn)

TFrameDataBrowserCashIn::TFrameDataBrowserCashIn(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserCashIn"),
                        {.keyFields = {"intTransactionId"},
                         .calculated = {{"Workplace",
                                         [](const TQuery& dataset, int row) {
                                             // Id and name are joined with " ~ ", so "W01" and
                                             // "Main" give "W01 ~ Main", and rows are grouped by
                                             // this text.
                                             return CellText(dataset, row, "szWorkplaceId") + QStringLiteral(" ~ ") +
                                                    CellText(dataset, row, "szWpName");
                                         }}},
                         .columns = {"dtmDate", "szCashInId", "szAnnotation", "decAmount", "szCurrencyId", "szPayerId",
                                     "szGiroStatusId"},
                         .groupFields = {"Workplace"},
                         .dialog = EditDialog<TDialogEditCashIn>(),
                         .document = {.kind = TCashTypeConstants::CashIn()}},
                        parent)
{
    // Is false when no user is logged in, because CashListAllowsOlderEntries returns false before
    // it reads any setting.
    AllowOlderDates =
        CashListAllowsOlderEntries(TCashInConstants::ManagerClassName(), TCashInConstants::ViewOlderEntriesKey());
    InitializeBrowser();
    // The "Delete all" button is hidden because EmptyEntries does nothing for this list.
    bEmpty->hide();
    dbgBrowser->SortBy(QStringLiteral("dtmDate"));
}

void TFrameDataBrowserCashIn::Refresh()
{
    TBrowseFilter filter = Filter();
    // With no current user the workplace is set to an empty string.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    CashIn()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserCashIn::DeleteEntry()
{
    // Stops without doing anything when no row is selected (Eof) or when the user declines the
    // confirmation.
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")), {}))
        return;
    DeleteRecord();
    // Runs the search again so that the deleted receipt leaves the grid.
    RefreshAgain();
}

// The amount leaves the layer at the receipt's own rate.
void TFrameDataBrowserCashIn::DeleteRecord()
{
    CashIn()->DeleteEntry(true, Value("intTransactionId").toLongLong());
}
