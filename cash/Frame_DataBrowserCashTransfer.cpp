/*
 * Lists funds transfers grouped by a computed "Workplace" column, which also appears among the
 * shown columns. The "Delete all" button is hidden. Refresh hands the browser's filter to the
 * transfer manager without changing it, and deleting removes the selected transfer by its numeric
 * transfer id.
 */
#include "cash/Frame_DataBrowserCashTransfer.h"

#include "cash/Dialog_EditCashTransfer.h"
#include "cash/InterfaceCashTransfer.h"
#include "ui/CellText.h"
#include "ui/WindowRegistry.h"

namespace {
ICashTransfer* CashTransfer()
{
    // The manager is looked up by class name on each call.
    return TAncestorBase::Manager<ICashTransfer>(TCashTransferConstants::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserCashTransfer)

TFrameDataBrowserCashTransfer::TFrameDataBrowserCashTransfer(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserCashTransfer"),
                        {.keyFields = {"intTransferId"},
                         .calculated = {{"Workplace",
                                         [](const TQuery& dataset, int row) {
                                             // Joins the workplace id and name with " ~ ", for
                                             // example "W01 ~ Main".
                                             return CellText(dataset, row, "szWorkplaceId") + QStringLiteral(" ~ ") +
                                                    CellText(dataset, row, "szWpName");
                                         }}},
                         .columns = {"dtmDate", "szReferenceId", "Workplace", "szObjectId", "szObjectName",
                                     "szFromAccountId", "szFromAccountName", "szToAccountId", "szToAccountName"},
                         .groupFields = {"Workplace"},
                         .confirmFields = {"szReferenceId", "dtmDate"},
                         .dialog = EditDialog<TDialogEditCashTransfer>()},
                        parent)
{
    InitializeBrowser();
    bEmpty->hide();
}

void TFrameDataBrowserCashTransfer::Refresh()
{
    // No workplace is set on this filter, unlike the other cash lists.
    CashTransfer()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserCashTransfer::DeleteRecord()
{
    // The transfer id is converted to a 64-bit integer before it is passed on.
    CashTransfer()->DeleteEntry(Value("intTransferId").toLongLong());
}
