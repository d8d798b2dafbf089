/*
 * Backs the dialog that adds or edits one exchange rate: a from currency, a to currency (the
 * workplace's base currency), a day, and selling, buying and taxation rates. The constructor
 * builds and binds the widgets, wires the leave handlers, then prefills the to currency and
 * today's date and applies the configured rate format. The currency ids are checked only by name
 * lookup through the currency manager. The leave handlers and Validate fill the read-only name
 * fields, which are not bound to the entry. After each add, SaveEntry remembers the to currency,
 * and OnSaved puts it back into the cleared form.
 */
#include "reference/Dialog_EditExchangeRate.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>

#include "admin/InterfaceConfiguration.h"
#include "ui/ButtonEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/NamedControl.h"

// The base currency is checked before any widget is built, so a failing construction creates no
// form.
TDialogEditExchangeRate::TDialogEditExchangeRate(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditExchangeRate"), entryKey, title, mode, kExchangeRateFields)
{
    // Every rate is priced in the base currency: without one there is nothing to enter.
    if (BaseCurrencyId().isEmpty())
        throw EAppError(FormTexts()
                            .Value(QStringLiteral("MessageError__BaseCurrencyNotDefined"))
                            .replace(QStringLiteral("%s"), TCurrencyConstants::BaseCurrencyIdKey()));

    auto* form = new QFormLayout;
    edFromCurrencyId = NewNamed<TButtonEdit>(this, "edFromCurrencyId");
    edFromCurrencyId->setMaxLength(25);
    edFromCurrencyName = NewNamed<QLineEdit>(this, "edFromCurrencyName");
    edFromCurrencyName->setReadOnly(true);
    edToCurrencyId = NewNamed<TButtonEdit>(this, "edToCurrencyId");
    // The to currency cannot be typed in; it is set in code, and in practice it is the base
    // currency.
    edToCurrencyId->setReadOnly(true);
    edToCurrencyName = NewNamed<QLineEdit>(this, "edToCurrencyName");
    edToCurrencyName->setReadOnly(true);
    dateDate = NewNamed<TDateEdit>(this, "dateDate");
    edSellingRate = NewNamed<TFloatEdit>(this, "edSellingRate");
    edBuyingRate = NewNamed<TFloatEdit>(this, "edBuyingRate");
    edTaxationRate = NewNamed<TFloatEdit>(this, "edTaxationRate");
    for (QWidget* w : QList<QWidget*>{edFromCurrencyId, edFromCurrencyName, edToCurrencyId, edToCurrencyName, dateDate,
                                      edSellingRate, edBuyingRate, edTaxationRate})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    // Only ids, date and rates are bound; the name fields are filled by ShowNames and the leave
    // handlers.
    Bind(edFromCurrencyId, &TEntryExchangeRate::szFromCurrencyId);
    Bind(edToCurrencyId, &TEntryExchangeRate::szToCurrencyId);
    Bind(dateDate, &TEntryExchangeRate::dtmDate);
    Bind(edSellingRate, &TEntryExchangeRate::decSellingRate);
    Bind(edBuyingRate, &TEntryExchangeRate::decBuyingRate);
    Bind(edTaxationRate, &TEntryExchangeRate::decTaxationRate);

    // editingFinished fires on Return or when the edit loses focus, so the name and taxation rate
    // follow the id as soon as it is left.
    connect(edFromCurrencyId, &QLineEdit::editingFinished, this, [this] { Attempt([this] { FromCurrencyLeft(); }); });
    connect(edToCurrencyId, &QLineEdit::editingFinished, this, [this] { Attempt([this] { ToCurrencyLeft(); }); });
    // An empty date mask never finishes editing: its leaving is seen as a focus change.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        // Only the widget losing focus matters here, so moving between other fields never touches
        // the date.
        if (old == dateDate)
            DateLeft();
    });
    // The add-mode base clears the edits after each save; the next rate is priced in the same currency.
    OnSaved = [this](TDialogEdit*) {
        // Restores the values SaveEntry stored after the add.
        edToCurrencyId->setText(fRememberedToId);
        edToCurrencyName->setText(fRememberedToName);
    };

    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    // The to currency is prefilled after InitializeForm. ToCurrencyLeft then looks up its name,
    // and the pair is remembered so that the first save can restore it.
    edToCurrencyId->setText(BaseCurrencyId());
    ToCurrencyLeft();
    fRememberedToId = edToCurrencyId->text();
    fRememberedToName = edToCurrencyName->text();
    dateDate->SetDate(QDate::currentDate());
    auto* config = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const QString owner = TCurrencyConstants::ManagerClassName();
    // The display format is applied even when the setting is empty.
    const QString format = config->GetConfig(owner, WorkplaceId(), TCurrencyConstants::ExchangeRateDisplayFormatKey());
    bool isNumber = false;
    // The places are applied only when the setting parses as an integer: "4" gives four places,
    // while "" or "x" leaves each edit's own places.
    const int decimals =
        config->GetConfig(owner, WorkplaceId(), TCurrencyConstants::ExchangeRateDecimalPlacesKey()).toInt(&isNumber);
    for (TFloatEdit* rate : {edSellingRate, edBuyingRate, edTaxationRate}) {
        rate->SetDisplayFormat(format);
        if (isNumber)
            rate->SetDecimalPlaces(decimals);
    }
}

ICurrency* TDialogEditExchangeRate::Currency() const
{
    // The manager is looked up on every call, not cached.
    return Manager<ICurrency>(TCurrencyConstants::ManagerClassName());
}

QString TDialogEditExchangeRate::BaseCurrencyId() const
{
    // With no base currency entry this returns an empty id, which makes the constructor throw.
    return BaseCurrency ? BaseCurrency->szCurrencyId.trimmed() : QString();
}

QString TDialogEditExchangeRate::WorkplaceId() const
{
    // Empty when no user is signed in.
    return CurrentUser() ? CurrentUser()->szWorkplaceId.trimmed() : QString();
}

void TDialogEditExchangeRate::ShowNames()
{
    // Validate reads an empty name as an id that does not exist.
    edFromCurrencyName->setText(Currency()->GetCurrencyName(edFromCurrencyId->text().trimmed()));
    edToCurrencyName->setText(Currency()->GetCurrencyName(edToCurrencyId->text().trimmed()));
}

void TDialogEditExchangeRate::FromCurrencyLeft()
{
    const QString from = edFromCurrencyId->text().trimmed();
    const QString to = edToCurrencyId->text().trimmed();
    // The name is refreshed even when the id is blank, so clearing the id also clears its name.
    edFromCurrencyName->setText(Currency()->GetCurrencyName(from));
    if (from.isEmpty() || to.isEmpty())
        return;
    // A new rate proposes the taxation rate in force the day before; an edited one that of its day.
    const QDate day = IsAddMode() ? dateDate->Date().addDays(-1) : dateDate->Date();
    // For a day D in add mode, the lookup uses D−1. In edit mode it uses D itself.
    edTaxationRate->SetValue(Currency()->GetTaxationExchangeRate(WorkplaceId(), from, to, day));
}

void TDialogEditExchangeRate::ToCurrencyLeft()
{
    // A blank to id falls back to the base currency rather than being left empty.
    if (edToCurrencyId->text().trimmed().isEmpty())
        edToCurrencyId->setText(BaseCurrencyId());
    edToCurrencyName->setText(Currency()->GetCurrencyName(edToCurrencyId->text().trimmed()));
}

void TDialogEditExchangeRate::DateLeft()
{
    // Only an empty date is refilled; a date the user typed is kept.
    if (dateDate->IsEmpty())
        dateDate->SetDate(QDate::currentDate());
}

TRefusal TDialogEditExchangeRate::Validate()
{
    // Names are refreshed first, so the existence checks below see lookups for the ids as they now
    // stand.
    ShowNames();
    const QString from = edFromCurrencyId->text().trimmed();
    if (from.isEmpty())
        return Refuse(QStringLiteral("MessageError__FromCurrencyIdMustBeFilled"), edFromCurrencyId);
    // The from currency is compared case-insensitively, so "eur" is refused when the base currency
    // is "EUR".
    if (from.compare(BaseCurrencyId(), Qt::CaseInsensitive) == 0)
        return Refuse(QStringLiteral("MsgErr__BaseCurrencyIsNotAllowed"), edFromCurrencyId);
    if (edFromCurrencyName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__FromCurrencyIdDoesNotExist"), edFromCurrencyId);
    if (edToCurrencyId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__ToCurrencyIdMustBeFilled"), edToCurrencyId);
    if (edToCurrencyName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__ToCurrencyIdDoesNotExist"), edToCurrencyId);
    // An empty or unparsable date gives an invalid QDate and is refused here.
    if (!dateDate->Date().isValid())
        return Refuse(QStringLiteral("MessageError__DateMustBeFilled"), dateDate);
    // A rate of 0 or below would turn every amount converted with it into 0 or less.
    for (TFloatEdit* rate : {edSellingRate, edBuyingRate})
        if (rate->Value() <= 0)
            return Refuse(QStringLiteral("MessageError__RateMustBeAboveZero"), rate);
    // The taxation rate is not checked and may be zero or empty.
    return Accepted();
}

// The key and the base currency are passed in the same places as from and to in FromCurrencyLeft's
// taxation lookup.
std::unique_ptr<TEntryExchangeRate> TDialogEditExchangeRate::ReadEntry(const QString& key)
{
    // Opened without its list: the newest rate of the currency in the base currency.
    return Currency()->GetEntryExchangeRate(WorkplaceId(), key, BaseCurrencyId(), QDate(9999, 12, 31));
}

void TDialogEditExchangeRate::SaveEntry(const TEntryExchangeRate& entry)
{
    if (IsAddMode()) {
        Currency()->AddEntryExchangeRate(entry);
        // The to currency is remembered only after a successful add, for OnSaved to restore.
        fRememberedToId = edToCurrencyId->text();
        fRememberedToName = edToCurrencyName->text();
    } else {
        Currency()->UpdateEntryExchangeRate(entry);
    }
}

void TDialogEditExchangeRate::NewEntry(TEntryExchangeRate& entry)
{
    // The workplace is not a bound field, so a new entry gets it here.
    entry.szWorkplaceId = WorkplaceId();
}

void TDialogEditExchangeRate::EntryLoaded(const TEntryExchangeRate&)
{
    // The from currency, to currency and date together identify the rate, so an edit may change
    // only the rates. The casts compile because these widgets derive from QLineEdit.
    for (QLineEdit* key : {static_cast<QLineEdit*>(edFromCurrencyId), static_cast<QLineEdit*>(edToCurrencyId),
                           static_cast<QLineEdit*>(dateDate)})
        key->setReadOnly(true);
    PrepareControls(this, false);
    // The names are not bound fields, so they are looked up from the loaded ids.
    ShowNames();
}
