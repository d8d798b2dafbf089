#pragma once

#include "reference/InterfaceCurrency.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;

// Adds or edits one currency; other areas open it in add mode to create a missing currency.
class TDialogEditCurrency : public TDialogEditEntry<TEntryCurrency>
{
    Q_OBJECT
public:
    TDialogEditCurrency(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edCurrencyId;
    QLineEdit* edCurrencyName;
    QLineEdit* edSymbol;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryCurrency> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryCurrency& entry) override;
    void EntryLoaded(const TEntryCurrency& entry) override;

private:
    ICurrency* Currency() const;
};
