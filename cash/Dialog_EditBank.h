#pragma once

#include "cash/InterfaceBank.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;

// Adds or edits one bank of the user's workplace. Other dialogs open it in add mode with a title of
// their own to add a bank on the way.
class TDialogEditBank : public TDialogEditEntry<TEntryBank>
{
    Q_OBJECT
public:
    TDialogEditBank(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edBankId;
    QPlainTextEdit* memoAddress;
    QLineEdit* edPhoneNumber;
    QLineEdit* edFaxNumber;
    QLineEdit* edEmail;
    QLineEdit* edUrl;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryBank> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryBank& entry) override;
    void EntryLoaded(const TEntryBank& entry) override;

private:
    IBank* Bank() const;
};
