#pragma once

#include "cash/InterfaceCashInitiation.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class ICoa;
class TCurrencyEdit;
class TDateEdit;
class TFloatEdit;
class TPickEdit;

// Adds or edits the opening cash of a cash or bank account of the user's workplace. No rate is
// proposed: the user types it, for the base currency too. The next entry keeps the date.
class TDialogEditCashInitiation : public TDialogEditEntry<TEntryCashInitiation>
{
    Q_OBJECT
public:
    TDialogEditCashInitiation(const QString& entryKey, const QString& title, int mode);

    TDateEdit* dateDate;
    TPickEdit* edAccount_DropdownList;
    TCurrencyEdit* edAmount;
    QLineEdit* edCurrencyId;
    TFloatEdit* edExchangeRate_Float;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryCashInitiation> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryCashInitiation& entry) override;
    void NewEntry(TEntryCashInitiation& entry) override;
    void EntryLoaded(const TEntryCashInitiation& entry) override;

private:
    ICashInitiation* CashInitiation() const;
    ICoa* Coa() const;

    QDate fLastDate;
};
