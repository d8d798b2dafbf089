#pragma once

#include "cash/InterfaceBankAccount.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class IBank;
class ICoa;
class TButtonEdit;
class TDateEdit;
class TLinkLabel;
class TPickEdit;

// Adds or edits a bank account of the user's workplace. In edit mode the bank and the number are
// the key and stay as they are. Other dialogs open it in add mode with a title of their own.
class TDialogEditBankAccount : public TDialogEditEntry<TEntryBankAccount>
{
    Q_OBJECT
public:
    TDialogEditBankAccount(const QString& entryKey, const QString& title, int mode);

    TPickEdit* edBank;
    TLinkLabel* lblAddNewBank;
    QLineEdit* edBankAccountId;
    TDateEdit* dateOpeningDate;
    TButtonEdit* edAccountId;
    QLineEdit* edAccountName;
    QLineEdit* edCurrencyId;
    QLineEdit* edCurrencyName;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryBankAccount> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryBankAccount& entry) override;
    void NewEntry(TEntryBankAccount& entry) override;
    void EntryLoaded(const TEntryBankAccount& entry) override;

private:
    IBankAccount* BankAccount() const;
    IBank* Bank() const;
    ICoa* Coa() const;
    void FillBanks();
    void SetDefaults(const QString& bankText);
    void ShowAccount();
    void edAccountIdExit();
    void dateOpeningDateExit();
    void lblAddNewBankClick();

    QString fDefaultAccountId;
    QString fBlankEntry;
    QString fLastBankText;
};
