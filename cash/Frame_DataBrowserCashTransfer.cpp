#include "cash/Frame_DataBrowserCashTransfer.h"

#include "cash/Dialog_EditCashTransfer.h"
#include "cash/InterfaceCashTransfer.h"
#include "ui/WindowRegistry.h"

namespace {
ICashTransfer* CashTransfer()
{
    return TAncestorBase::Manager<ICashTransfer>(TCashTransferConstants::ManagerClassName());
}

QString Cell(const TQuery& dataset, int row, const char* field)
{
    const int column = dataset.FieldIndex(QString::fromLatin1(field));
    return column < 0 ? QString() : dataset.Cell(row, column).value_or(QString());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserCashTransfer)

TFrameDataBrowserCashTransfer::TFrameDataBrowserCashTransfer(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserCashTransfer"),
                        {.keyFields = {"intTransferId"},
                         .calculated = {{"Workplace",
                                         [](const TQuery& dataset, int row) {
                                             return Cell(dataset, row, "szWorkplaceId") + QStringLiteral(" ~ ") +
                                                    Cell(dataset, row, "szWpName");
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
    CashTransfer()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserCashTransfer::DeleteRecord()
{
    CashTransfer()->DeleteEntry(Value("intTransferId").toLongLong());
}
