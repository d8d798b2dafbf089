#pragma once

#include <QDate>
#include <vector>

#include "cash/InterfaceBankReconciliation.h"
#include "framework/Query.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class TCurrencyEdit;
class TDataGrid;
class TDateEdit;
class TLinkLabel;
class TPickEdit;

// Ticks a bank account's cash flow rows against the bank's statement. Lists the rows after the
// workplace's last reconciliation date up to the chosen date; the totals follow every tick.
class TDialogEditBankReconciliation : public TDialogEditEntry<TEntryBankReconciliation>
{
    Q_OBJECT
public:
    TDialogEditBankReconciliation(const QString& entryKey, const QString& title, int mode);
    ~TDialogEditBankReconciliation() override;

    // Inverts the tick of the current row (what a double click on the grid does).
    void ToggleCurrentRow();

    TDateEdit* dateLastReconciliationDate;
    TDateEdit* dateDate;
    TPickEdit* edBank;
    TPickEdit* edBankAccountId;
    QLineEdit* edAccountId;
    QLineEdit* edAccountName;
    QLineEdit* edCurrencyId;
    TCurrencyEdit* edAccountBalance;
    TDataGrid* dbgBankReconciliation;
    TCurrencyEdit* edInTotal_Resume;
    TCurrencyEdit* edOutTotal_Resume;
    TCurrencyEdit* edOutstandingChecks_Resume;
    TCurrencyEdit* edDepositInTransit_Resume;
    TCurrencyEdit* edEndingBalance_Resume;
    TCurrencyEdit* edDifference_Resume;
    TLinkLabel* lblAddOutstandingChecks_Link;
    TLinkLabel* lblAddDepositInTransit_Link;
    TMemTable tbmBankReconciliation;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryBankReconciliation> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryBankReconciliation& entry) override;
    void NewEntry(TEntryBankReconciliation& entry) override;
    void EntryLoaded(const TEntryBankReconciliation& entry) override;

private:
    IBankReconciliation* Reconciliation() const;
    bool IsBlank(const QString& key) const;
    QDate LastReconciliationDate();
    void ShowLastReconciliationDate(const QDate& date);
    // The date the rows are listed after: the shown one, the zero date when none is shown.
    QDate ListedAfter() const;
    static QDate ZeroDate();
    void BuildControls();
    void BankChanged();
    void BankAccountChanged();
    void CurrencyChanged();
    void LoadRows();
    void LoadTotals();
    void Recompute(int factor);
    void ShowSign(TCurrencyEdit* edit);
    void OpenLink(TLinkLabel* link, const QString& cashTypeId);
    void RestoreAfterAdd();
    const TEntryBankReconciliationItem* TickOf(qint64 cashFlowId) const;

    QString fBlankEntry;
    QString fCurrencyViewFormat;
    // The ticked rows of this dialog; kept across reloads of the rows.
    std::vector<TEntryBankReconciliationItem> fTicks;
    // The items stored with the reconciliation being edited (their ids are kept).
    std::vector<TEntryBankReconciliationItem> fStored;
    bool fStoredLoaded = false;
    QString fLastBank;
    QString fLastBankAccount;
};
