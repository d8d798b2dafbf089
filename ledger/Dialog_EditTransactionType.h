/*
 * Declares the transaction type dialog, whose id is limited to MaxIdLength characters both by the
 * edit and by Validate.
 */
#pragma once

#include "ledger/InterfaceTransactionType.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;

// Adds or edits one transaction type; the id is typed in capitals.
class TDialogEditTransactionType : public TDialogEditEntry<TEntryTransactionType>
{
    Q_OBJECT
public:
    TDialogEditTransactionType(const QString& entryKey, const QString& title, int mode);

    // Used as the edit's maximum length and as the limit in the refusal message.
    static constexpr int MaxIdLength = 4;

    QLineEdit* edTransactionTypeId;
    QPlainTextEdit* memoTransactionTypeName;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryTransactionType> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryTransactionType& entry) override;
    void EntryLoaded(const TEntryTransactionType& entry) override;

private:
    ITransactionType* TransactionType() const;
};
