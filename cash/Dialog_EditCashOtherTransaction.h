#pragma once

#include <QDate>

#include "framework/Amount.h"
#include "framework/FieldMap.h"
#include "ui/Dialog_EditEntry.h"

class QCheckBox;
class QLineEdit;
class TCurrencyEdit;
class TDateEdit;
class TFloatEdit;
class TPickEdit;

// What the dialog shows of a deposit in transit (a cash-in) or an outstanding check (a cash-out).
// Not stored as such: the dialog writes the cash document.
class TEntryCashOtherTransaction : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCashOtherTransaction)
public:
    QString szCashTypeId;
    QString szCashId;
    QDate dtmDate;
    QString szBankId;
    QString szBankAccountId;
    QString szAccountId;
    QString szAccountName;
    QString szAnnotation;
    TAmount decAmount;
    QString szCurrencyId;
    double decExchangeRate = 0;
    QString szJournalReferenceId;
};

inline const TFieldMap<TEntryCashOtherTransaction> kCashOtherTransactionFields = {
    {"szCashTypeId", &TEntryCashOtherTransaction::szCashTypeId, TFieldUse::Read},
    {"szCashId", &TEntryCashOtherTransaction::szCashId, TFieldUse::Read},
    {"dtmDate", &TEntryCashOtherTransaction::dtmDate, TFieldUse::Read},
    {"szBankId", &TEntryCashOtherTransaction::szBankId, TFieldUse::Read},
    {"szBankAccountId", &TEntryCashOtherTransaction::szBankAccountId, TFieldUse::Read},
    {"szAccountId", &TEntryCashOtherTransaction::szAccountId, TFieldUse::Read},
    {"szAccountName", &TEntryCashOtherTransaction::szAccountName, TFieldUse::Read},
    {"szAnnotation", &TEntryCashOtherTransaction::szAnnotation, TFieldUse::Read},
    {"decAmount", &TEntryCashOtherTransaction::decAmount, TFieldUse::Read},
    {"szCurrencyId", &TEntryCashOtherTransaction::szCurrencyId, TFieldUse::Read},
    {"decExchangeRate", &TEntryCashOtherTransaction::decExchangeRate, TFieldUse::Read},
    {"szJournalReferenceId", &TEntryCashOtherTransaction::szJournalReferenceId, TFieldUse::Read},
};

// Adds or edits a deposit in transit or an outstanding check of the user's workplace: a cleared
// cash document on a bank account with one line to the configured account, numbered by its
// manager.
//
// Opened from its list (edit mode gets the row's intCashFlowId as key), or by another window in
// add mode with the type chosen in advance:
//     TDialogEditCashOtherTransaction dialog(QString(), title, 0);
//     dialog.SetCashType(TCashTypeConstants::OutstandingChecks());
//     dialog.exec();
class TDialogEditCashOtherTransaction : public TDialogEditEntry<TEntryCashOtherTransaction>
{
    Q_OBJECT
public:
    TDialogEditCashOtherTransaction(const QString& entryKey, const QString& title, int mode);

    // Selects the type in the type list (add mode).
    void SetCashType(const QString& cashTypeId);

    TPickEdit* edCashTypeId;
    QLineEdit* edCashId;
    TDateEdit* dateDate;
    TPickEdit* edBankId;
    TPickEdit* edBankAccountId;
    QLineEdit* edAccountId;
    QLineEdit* edAccountName;
    QLineEdit* edAnnotation;
    TCurrencyEdit* edAmount;
    QLineEdit* edCurrencyId;
    QCheckBox* checkUseBaseCurrency;
    TFloatEdit* edExchangeRate;
    TFloatEdit* edCurrentExchangeRate;
    TCurrencyEdit* edBaseAmount;

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    std::unique_ptr<TEntryCashOtherTransaction> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryCashOtherTransaction& entry) override;

private:
    bool IsBlank(const QString& key) const;
    void FillBanks();
    void BankChanged();
    void BankAccountChanged();
    void CurrencyChanged();
    void TakeDayRate();
    void ShowBaseAmount();
    void RestoreAfterAdd();

    QStringList fSettings;
    QString fBlankEntry;
    QString fNewIdCaption;
    struct
    {
        QString type, bank, bankAccount;
        QDate date;
    } fLastAdd;
};
