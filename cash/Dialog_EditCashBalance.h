#pragma once

#include "cash/InterfaceCashBalance.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class TButtonEdit;
class TCurrencyEdit;
class TFloatEdit;
class ICoa;

// Adds an amount to a cash balance layer of the user's workplace at a rate, or sets the balance of
// the layer chosen in the list by hand.
class TDialogEditCashBalance : public TDialogEditEntry<TEntryCashBalance>
{
    Q_OBJECT
public:
    TDialogEditCashBalance(const QString& entryKey, const QString& title, int mode);

    TButtonEdit* edAccountId;
    QLineEdit* edAccountName;
    TFloatEdit* edExchangeRate_Float;
    TCurrencyEdit* edBalance;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryCashBalance> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryCashBalance& entry) override;
    void NewEntry(TEntryCashBalance& entry) override;
    void EntryLoaded(const TEntryCashBalance& entry) override;

private:
    ICashBalance* CashBalance() const;
    ICoa* Coa() const;
};
