#pragma once

#include "inventory/InterfaceStockPrice.h"
#include "ui/Dialog_Edit.h"

class ICurrency;
class IStockPrice;
class QLineEdit;
class TCurrencyEdit;
class TDateEdit;
class TFloatEdit;
class TPickEdit;

// Sets the purchasing price of the stock row chosen in the price list: the price per smallest unit,
// its currency and the multiplier into the base currency, which follows the mean rate of the
// currency on the receipt date. Edit mode only.
class TDialogEditStockPrice : public TDialogEdit
{
    Q_OBJECT
public:
    TDialogEditStockPrice(const QString& entryKey, const QString& title, int mode);

    TDateEdit* dateReceiptDate;
    QLineEdit* edProductId;
    QLineEdit* edProductName;
    QLineEdit* edLotId;
    QLineEdit* edProductCurrencyId;
    TPickEdit* edUomId_DropdownList;
    TPickEdit* edCurrency_DropdownList;
    TCurrencyEdit* edPurchasingPrice;
    TFloatEdit* edMultiplier_Float;
    TFloatEdit* edSavedMultiplier_Float;

    // The multiplier of the chosen currency on the receipt date: the mean of its selling and buying
    // rate into the base currency, 0 without a rate.
    void UpdateMultiplier();

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    void UpdateEntry() override;
    void AddEntry() override {}

private:
    IStockPrice* StockPrice() const;
    ICurrency* Currency() const;
    // The price's display format with the currency's symbol in front of each section.
    void FollowCurrencyFormat(const QString& currencyId);
    QString ListValue(const QString& field) const;

    QString fCurrencyViewFormat;
    QString fStockPriceId;
    QString fStockId;
};
