/*
 * Edits the purchasing price of one stock row in edit mode only. The constructor builds the form,
 * reads the currency view format and default currency, and wires currency and date changes to the
 * price format and the multiplier. LoadEntry fills the edits from the stored row with those
 * signals blocked, so the stored multiplier is shown unchanged. Validate requires a currency and a
 * unit. UpdateEntry then passes the stock id, the price id, the currency, the price and the
 * multiplier to the stock price manager and refreshes the browser.
 */
#include "inventory/Dialog_EditStockPrice.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSignalBlocker>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "inventory/InterfaceProduct.h"
#include "reference/InterfaceCurrency.h"
#include "reference/InterfaceUom.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

TDialogEditStockPrice::TDialogEditStockPrice(const QString& entryKey, const QString& title, int mode)
    : TDialogEdit(QStringLiteral("DialogEditStockPrice"), entryKey, title, mode)
{
    auto* form = new QFormLayout;
    dateReceiptDate = NewNamed<TDateEdit>(this, "dateReceiptDate");
    edProductId = NewNamed<QLineEdit>(this, "edProductId");
    edProductName = NewNamed<QLineEdit>(this, "edProductName");
    edLotId = NewNamed<QLineEdit>(this, "edLotId");
    edProductCurrencyId = NewNamed<QLineEdit>(this, "edProductCurrencyId");
    edUomId_DropdownList = NewNamed<TPickEdit>(this, "edUomId_DropdownList");
    edCurrency_DropdownList = NewNamed<TPickEdit>(this, "edCurrency_DropdownList");
    edPurchasingPrice = NewNamed<TCurrencyEdit>(this, "edPurchasingPrice");
    edMultiplier_Float = NewNamed<TFloatEdit>(this, "edMultiplier_Float");
    edSavedMultiplier_Float = NewNamed<TFloatEdit>(this, "edSavedMultiplier_Float");
    // Each widget gets a captioned row in this order, which is the order the form shows.
    for (QWidget* w : QList<QWidget*>{dateReceiptDate, edProductId, edProductName, edLotId, edProductCurrencyId,
                                      edUomId_DropdownList, edCurrency_DropdownList, edPurchasingPrice,
                                      edMultiplier_Float, edSavedMultiplier_Float})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);
    edUomId_DropdownList->SetDropDownList(true);
    edCurrency_DropdownList->SetDropDownList(true);
    edPurchasingPrice->SetDecimalPlaces(4);
    // Stored at four decimals: the edit shows what will be kept.
    edMultiplier_Float->SetDecimalPlaces(4);
    edSavedMultiplier_Float->SetDecimalPlaces(4);

    // The browser frame and the current user are read only after InitializeForm, and everything
    // below depends on them.
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    const TEntryUser* user = CurrentUser();
    const QString workplaceId = user ? user->szWorkplaceId : QString();
    auto* config = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    // The two settings come back in request order. QStringList::value gives an empty string for a
    // missing index, so a missing setting leaves the format empty and no default currency.
    const QStringList settings = config->GetConfigs(
        workplaceId, {{TCommonConstants::ConfigurationOwner(), TCommonConstants::CurrencyViewFormatKey()},
                      {TStockPriceConstants::ManagerClassName(), TStockPriceConstants::DefaultCurrencyIdKey()}});
    fCurrencyViewFormat = settings.value(0);
    const QString defaultCurrencyId = settings.value(1).trimmed();
    auto currencies = Currency()->GetEntryPairData();
    THelper::FillPickEdit(edCurrency_DropdownList, currencies.get(), false);
    // Without a default currency the picker stays unset and the price keeps the plain view format.
    if (!defaultCurrencyId.isEmpty()) {
        edCurrency_DropdownList->SetText(
            THelper::PickText(defaultCurrencyId, Currency()->GetCurrencyName(defaultCurrencyId)));
        FollowCurrencyFormat(defaultCurrencyId);
    }

    // A new currency changes both the price's symbol and the multiplier, in that order. A date
    // change below only recomputes the multiplier.
    connect(edCurrency_DropdownList, &QComboBox::currentIndexChanged, this, [this] {
        Attempt([this] {
            FollowCurrencyFormat(THelper::GetPickKey(edCurrency_DropdownList));
            UpdateMultiplier();
        });
    });
    connect(dateReceiptDate, &TDateEdit::dateChanged, this, [this] { Attempt([this] { UpdateMultiplier(); }); });

    // Only the currency, the price and the multiplier stay editable, so the multiplier can still
    // be typed over by hand after it is computed.
    for (QWidget* w : QList<QWidget*>{dateReceiptDate, edProductId, edProductName, edLotId, edProductCurrencyId,
                                      edUomId_DropdownList, edSavedMultiplier_Float})
        THelper::SetReadOnly(w, true);
}

IStockPrice* TDialogEditStockPrice::StockPrice() const
{
    return Manager<IStockPrice>(TStockPriceConstants::ManagerClassName());
}

ICurrency* TDialogEditStockPrice::Currency() const
{
    return Manager<ICurrency>(TCurrencyConstants::ManagerClassName());
}

QString TDialogEditStockPrice::ListValue(const QString& field) const
{
    // If the frame is not a data browser, every field reads as empty, and LoadEntry then falls
    // back to EntryKey.
    auto* list = qobject_cast<TFrameDataBrowser*>(BrowserFrame);
    return list ? list->Value(field) : QString();
}

void TDialogEditStockPrice::FollowCurrencyFormat(const QString& currencyId)
{
    // An empty currency id, or a currency without a symbol, keeps the plain view format.
    const QString symbol = currencyId.isEmpty() ? QString() : Currency()->GetCurrencySymbol(currencyId);
    edPurchasingPrice->SetDisplayFormat(symbol.isEmpty() ? fCurrencyViewFormat
                                                         : THelper::PrefixList(fCurrencyViewFormat, symbol, true));
}

void TDialogEditStockPrice::UpdateMultiplier()
{
    const QString currencyId = THelper::GetPickKey(edCurrency_DropdownList);
    const TEntryUser* user = CurrentUser();
    std::unique_ptr<TEntryExchangeRate> rate;
    // The base currency compared case-insensitively gives 1 at once, without looking up a rate.
    if (BaseCurrency && !currencyId.isEmpty() &&
        currencyId.compare(BaseCurrency->szCurrencyId, Qt::CaseInsensitive) == 0) {
        edMultiplier_Float->SetValue(1);
        return;
    }
    // No lookup is made without a currency or a base currency, so the rate stays null and the
    // multiplier becomes 0.
    if (!currencyId.isEmpty() && BaseCurrency)
        rate = Currency()->GetEntryExchangeRate(user ? user->szWorkplaceId : QString(), currencyId,
                                                BaseCurrency->szCurrencyId, dateReceiptDate->Date());
    // For example, a selling rate of 15000 and a buying rate of 14800 give (15000 + 14800) × 0.5 =
    // 14900.
    edMultiplier_Float->SetValue(rate ? (rate->decSellingRate + rate->decBuyingRate) * 0.5 : 0.0);
}

void TDialogEditStockPrice::LoadEntry()
{
    // The selected list row names the stock. The dialog's entry key is used only when the list
    // gives none.
    fStockId = ListValue("intStockId");
    if (fStockId.isEmpty())
        fStockId = EntryKey;
    fStockPriceId = ListValue("intStockPriceId");
    auto entry = StockPrice()->GetEntry(fStockId);
    if (!entry)
        throw EAppError(FormTexts().Value(QStringLiteral("MessageError__EntryNotFound")));
    // The unit picker offers only the units of the row's unit class.
    auto units = Manager<IUom>(TUomConstants::ManagerClassName())->GetUomPairData(entry->szUomClassId);
    THelper::FillPickEdit(edUomId_DropdownList, units.get(), false);
    // A price id from the list wins over the one stored with the stock row.
    if (fStockPriceId.isEmpty())
        fStockPriceId = entry->intStockPriceId;
    // Loading is not a change of currency or date: the stored multiplier stays as it is.
    const QSignalBlocker dateBlocker(dateReceiptDate);
    const QSignalBlocker currencyBlocker(edCurrency_DropdownList);
    dateReceiptDate->SetDate(entry->dtmDate.date());
    edProductId->setText(entry->szProductId);
    edProductName->setText(entry->szProductName);
    edLotId->setText(entry->szLotId);
    const TEntryUser* user = CurrentUser();
    edProductCurrencyId->setText(
        Manager<IProduct>(TProductConstants::ManagerClassName())
            ->GetProductCurrencyId(user ? user->szWorkplaceId : QString(), entry->szProductId));
    edPurchasingPrice->SetValue(entry->decPurchasingPrice);
    // A row without a currency leaves the currency picker, the format and both multiplier edits as
    // the constructor set them.
    if (!entry->szCurrencyId.isEmpty()) {
        edCurrency_DropdownList->SetText(THelper::PickText(entry->szCurrencyId, entry->szCurrencyName));
        FollowCurrencyFormat(entry->szCurrencyId);
        edMultiplier_Float->SetValue(entry->decMultiplier);
        edSavedMultiplier_Float->SetValue(entry->decMultiplier);
    }
    // The unit picker shows the smallest unit, and is cleared when the row has none.
    if (entry->szUomIdSmallest.isEmpty())
        edUomId_DropdownList->ClearText();
    else
        edUomId_DropdownList->SetText(THelper::PickText(entry->szUomIdSmallest, entry->szUomNameSmallest));
}

TRefusal TDialogEditStockPrice::Validate()
{
    if (THelper::GetPickKey(edCurrency_DropdownList).isEmpty())
        return Refuse(QStringLiteral("MsgErr__CurrencyIdMustBeDefined"), edCurrency_DropdownList);
    // The unit is checked by its text, not by its pick key.
    if (edUomId_DropdownList->Text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__UomIdMustBeDefined"), edUomId_DropdownList);
    return Accepted();
}

void TDialogEditStockPrice::UpdateEntry()
{
    TEntryStockPrice price;
    price.intStockPriceId = fStockPriceId;
    price.intStockId = fStockId;
    price.szCurrencyId = THelper::GetPickKey(edCurrency_DropdownList);
    price.decPurchasingPrice = edPurchasingPrice->Value();
    price.decMultiplier = edMultiplier_Float->Value();
    // Only the ids, the currency, the price and the multiplier are written. The date, product, lot
    // and unit are display only.
    StockPrice()->AddEntry(price);
    RefreshBrowser();
}
