/*
 * Adds or edits one transaction type: the constructor builds a two-field form bound to the entry's
 * key and name, Validate checks them, and SaveEntry adds or updates through the transaction type
 * manager. In edit mode the entry is read by its key and the id is then locked.
 */
#include "ledger/Dialog_EditTransactionType.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

#include "ui/NamedControl.h"

namespace {
// Turns every typed or pasted letter into its capital.
class TUpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // Upper-cases the whole text on every edit and never rejects it; the cursor position is
    // ignored.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};
}  // namespace

TDialogEditTransactionType::TDialogEditTransactionType(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditTransactionType"), entryKey, title, mode, kTransactionTypeFields)
{
    auto* form = new QFormLayout;
    edTransactionTypeId = NewNamed<QLineEdit>(this, "edTransactionTypeId");
    edTransactionTypeId->setMaxLength(MaxIdLength);
    // The validator is parented to the edit, so Qt deletes it together with the edit.
    edTransactionTypeId->setValidator(new TUpperCaseValidator(edTransactionTypeId));
    memoTransactionTypeName = NewNamed<QPlainTextEdit>(this, "memoTransactionTypeName");
    AddCaptionedRow(form, edTransactionTypeId);
    AddCaptionedRow(form, memoTransactionTypeName);
    BodyLayout()->addLayout(form);

    // The cast names the QString key member of TEntry as a member of TEntryTransactionType, the
    // entry type this dialog binds to.
    Bind(edTransactionTypeId, static_cast<QString TEntryTransactionType::*>(&TEntry::Key));
    Bind(memoTransactionTypeName, &TEntryTransactionType::szTranscTypeName);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

ITransactionType* TDialogEditTransactionType::TransactionType() const
{
    return Manager<ITransactionType>(TTransactionTypeConstants::ManagerClassName());
}

TRefusal TDialogEditTransactionType::Validate()
{
    const QString id = edTransactionTypeId->text().trimmed();
    const QString name = memoTransactionTypeName->toPlainText().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__InputTextTranscTypeIdEmpty"), edTransactionTypeId);
    // The refusal message gets the limit, 4, as its one argument.
    if (id.size() > MaxIdLength)
        return Refuse(QStringLiteral("MsgErr__MaxLengthReached"), edTransactionTypeId, {QString::number(MaxIdLength)});
    if (name.isEmpty())
        return Refuse(QStringLiteral("MessageError__InputTextTranscTypeNameEmpty"), memoTransactionTypeName);
    // Duplicate ids are checked only on add, since on edit the id is read-only; the message
    // receives both id and name.
    if (IsAddMode() && TransactionType()->IsEntryExist(id))
        return Refuse(QStringLiteral("MessageError__TranscTypeIdAlreadyExist"), edTransactionTypeId, {id, name});
    return Accepted();
}

std::unique_ptr<TEntryTransactionType> TDialogEditTransactionType::ReadEntry(const QString& key)
{
    return TransactionType()->GetEntry(key);
}

void TDialogEditTransactionType::EntryLoaded(const TEntryTransactionType&)
{
    // Locks the key after loading, so an update cannot move the row to another id.
    edTransactionTypeId->setReadOnly(true);
    PrepareControls(this, false);
}

void TDialogEditTransactionType::SaveEntry(const TEntryTransactionType& entry)
{
    // The mode alone picks add or update; on add Validate has already refused an existing id.
    if (IsAddMode())
        TransactionType()->AddEntry(entry);
    else
        TransactionType()->UpdateEntry(entry);
}
