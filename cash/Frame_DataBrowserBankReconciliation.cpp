/*
 * Lists bank reconciliations keyed by their numeric id, grouped under a workplace heading, and
 * editing through TDialogEditBankReconciliation. Refresh passes the frame's filter to the
 * reconciliation manager unchanged.
 */
#include "cash/Frame_DataBrowserBankReconciliation.h"

#include "cash/Dialog_EditBankReconciliation.h"
#include "cash/InterfaceBankReconciliation.h"
#include "ui/Helper.h"
#include "ui/WindowRegistry.h"

namespace {
IBankReconciliation* Reconciliation()
{
    return TAncestorBase::Manager<IBankReconciliation>(TBankReconciliationConstants::ManagerClassName());
}

// Builds the group heading from the row's workplace id and name.
QString WorkplaceText(const TQuery& dataset, int row)
{
    const auto cell = [&](const char* field) {
        const int column = dataset.FieldIndex(QString::fromLatin1(field));
        // A missing column or a null cell gives an empty string instead of an error, so the
        // heading still builds from a dataset without these fields.
        return column < 0 ? QString() : dataset.Cell(row, column).value_or(QString());
    };
    return THelper::PickText(cell("szWorkplaceId"), cell("szWpName"));
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserBankReconciliation)

TFrameDataBrowserBankReconciliation::TFrameDataBrowserBankReconciliation(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserBankReconciliation"),
                        {.keyFields = {"intReconciliationId"},
                         .calculated = {{"Workplace", WorkplaceText}},
                         .columns = {"dtmDate", "szBankId", "szBankAccountId", "decAccountBalance", "szCurrencyId"},
                         .groupFields = {"Workplace"},
                         .confirmFields = {"szBankId", "szBankAccountId"},
                         .dialog = EditDialog<TDialogEditBankReconciliation>()},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserBankReconciliation::Refresh()
{
    // The user's workplace alone: its last reconciliation date is the only one the dialog moves.
    Reconciliation()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserBankReconciliation::DeleteRecord()
{
    // The key is read as text and converted to a 64-bit id; text that does not parse gives 0.
    Reconciliation()->DeleteEntry(Value("intReconciliationId").toLongLong());
}
