#pragma once

#include "reference/InterfaceCurrency.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class TButtonEdit;
class TDateEdit;
class TFloatEdit;

// Adds or edits the rate of a currency in the workplace's base currency from a day on.
class TDialogEditExchangeRate : public TDialogEditEntry<TEntryExchangeRate>
{
    Q_OBJECT
public:
    // Throws EAppError naming the setting when the user's workplace has no base currency.
    TDialogEditExchangeRate(const QString& entryKey, const QString& title, int mode);

    TButtonEdit* edFromCurrencyId;
    QLineEdit* edFromCurrencyName;
    TButtonEdit* edToCurrencyId;
    QLineEdit* edToCurrencyName;
    TDateEdit* dateDate;
    TFloatEdit* edSellingRate;
    TFloatEdit* edBuyingRate;
    TFloatEdit* edTaxationRate;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryExchangeRate> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryExchangeRate& entry) override;
    void NewEntry(TEntryExchangeRate& entry) override;
    void EntryLoaded(const TEntryExchangeRate& entry) override;

private:
    ICurrency* Currency() const;
    QString BaseCurrencyId() const;
    QString WorkplaceId() const;
    void FromCurrencyLeft();
    void ToCurrencyLeft();
    void DateLeft();
    void ShowNames();
    QString fRememberedToId;
    QString fRememberedToName;
};
