/*
 * Lists transaction types with their id and name, and deletes them. Refresh has the transaction
 * type manager fill the query from the filter. DeleteRecord sends the current row's id and name
 * and, when the manager refuses, shows the manager's in-use text with the quoted id and the name.
 */
#include "ledger/Frame_DataBrowserTransactionType.h"

#include "ledger/Dialog_EditTransactionType.h"
#include "ledger/InterfaceTransactionType.h"
#include "ui/Dialogs.h"
#include "ui/LanguageCaptions.h"
#include "ui/WindowRegistry.h"

namespace {
ITransactionType* TransactionType()
{
    return TAncestorBase::Manager<ITransactionType>(TTransactionTypeConstants::ManagerClassName());
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserTransactionType)

TFrameDataBrowserTransactionType::TFrameDataBrowserTransactionType(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserTransactionType"),
                        {.keyFields = {"szTranscTypeId"},
                         .columns = {"szTranscTypeId", "szTranscTypeName"},
                         .confirmFields = {"szTranscTypeId", "szTranscTypeName"},
                         .dialog = EditDialog<TDialogEditTransactionType>(),
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserTransactionType::Refresh()
{
    TransactionType()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserTransactionType::DeleteRecord()
{
    TEntryTransactionType entry;
    entry.Key = Value(QStringLiteral("szTranscTypeId"));
    entry.szTranscTypeName = Value(QStringLiteral("szTranscTypeName"));
    ITransactionType* types = TransactionType();
    // A false result means the manager kept the type; for id X named Y, the message gets 'X' and Y
    // as its two values.
    if (!types->DeleteEntry(entry))
        TDialogs::Information(FormatText(types->Text(TTransactionTypeConstants::TypeIsUsedKey()),
                                         {QLatin1Char('\'') + entry.Key + QLatin1Char('\''), entry.szTranscTypeName}));
}
