/*
 * A dialog for adding or editing one cash advance, with fields for date, id, customer, object,
 * account, amount, currency, rate and remarks, each bound to a field of TEntryCashAdvance. The
 * constructor builds and binds the controls and wires the handlers. It then calls InitializeForm
 * and, when a factory is present, fills the account and currency lists and seeds add mode. Picking
 * an account sets its currency, and a change of currency or date proposes a new rate. Each save in
 * add mode keeps the date and object in fLastDate and fLastObjectId, and StartNew carries them
 * into the next advance.
 */
#include "cash/Dialog_EditCashAdvance.h"

#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "admin/InterfaceConfiguration.h"
#include "cash/CashDocument.h"
#include "cash/Dialog_DepositCommon.h"
#include "framework/InterfaceCommon.h"
#include "reference/InterfaceCurrency.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
// The manager is looked up by its class name on each call instead of being held.
IConfiguration* Configuration()
{
    return TAncestorBase::Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
}
ICurrency* Currency()
{
    return TAncestorBase::Manager<ICurrency>(TCurrencyConstants::ManagerClassName());
}
}  // namespace

TDialogEditCashAdvance::TDialogEditCashAdvance(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditCashAdvance"), entryKey, title, mode, kCashAdvanceFields)
{
    auto* form = new QFormLayout;
    dateDate = NewNamed<TDateEdit>(this, "dateDate");
    edCashAdvanceId = NewNamed<QLineEdit>(this, "edCashAdvanceId");
    // Read-only because the dialog fills the id: add mode shows the new-document caption, and edit
    // mode shows the stored id.
    edCashAdvanceId->setReadOnly(true);
    edCustomerId = NewNamed<TButtonEdit>(this, "edCustomerId");
    edCustomerName = NewNamed<QLineEdit>(this, "edCustomerName");
    edCustomerName->setReadOnly(true);
    edObjectId = NewNamed<TButtonEdit>(this, "edObjectId");
    edObjectName = NewNamed<QLineEdit>(this, "edObjectName");
    edObjectName->setReadOnly(true);
    edAccount_DropdownList = NewNamed<TPickEdit>(this, "edAccount_DropdownList");
    edAccount_DropdownList->SetDropDownList(true);
    edAmount = NewNamed<TCurrencyEdit>(this, "edAmount");
    edCurrencyId_DropdownList = NewNamed<TPickEdit>(this, "edCurrencyId_DropdownList");
    edCurrencyId_DropdownList->SetDropDownList(true);
    // The currency cannot be picked by hand; the account handler below sets it from the chosen
    // account.
    edCurrencyId_DropdownList->SetReadOnly(true);
    edExchangeRate_Float = NewNamed<TFloatEdit>(this, "edExchangeRate_Float");
    edExchangeRate_Float->setReadOnly(true);
    memoRemarks = NewNamed<QPlainTextEdit>(this, "memoRemarks");
    AddCaptionedRow(form, dateDate);
    AddCaptionedRow(form, edCashAdvanceId);
    DepositDialog::AddPartyRows(this, form, edCustomerId, edCustomerName, edObjectId, edObjectName);
    for (QWidget* w : QList<QWidget*>{edAccount_DropdownList, edAmount, edCurrencyId_DropdownList, edExchangeRate_Float,
                                      memoRemarks})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(dateDate, &TEntryCashAdvance::dtmDate);
    Bind(edCashAdvanceId, &TEntryCashAdvance::szCashAdvanceId);
    Bind(edCustomerId, &TEntryCashAdvance::szCustomerId);
    Bind(edCustomerName, &TEntryCashAdvance::szCustomerName);
    Bind(edObjectId, &TEntryCashAdvance::szObjectId);
    Bind(edObjectName, &TEntryCashAdvance::szObjectName);
    Bind(edAccount_DropdownList, &TEntryCashAdvance::szAccountId);
    Bind(edAmount, &TEntryCashAdvance::decAmount);
    Bind(edCurrencyId_DropdownList, &TEntryCashAdvance::szCurrencyId);
    Bind(edExchangeRate_Float, &TEntryCashAdvance::decExchangeRate);
    Bind(memoRemarks, &TEntryCashAdvance::szRemarks);

    // Setting the currency text fires the currency handler in turn, so picking an account also
    // refreshes the amount format and the rate.
    connect(edAccount_DropdownList, &QComboBox::currentTextChanged, this, [this] {
        if (Factory())
            Attempt(
                [this] { edCurrencyId_DropdownList->SetText(DepositDialog::AccountCurrency(edAccount_DropdownList)); });
    });
    connect(edCurrencyId_DropdownList, &QComboBox::currentTextChanged, this,
            [this] { Attempt([this] { CurrencyChanged(); }); });
    // A new date asks for that day's rate for the current currency; see DateChanged.
    connect(dateDate, &TDateEdit::dateChanged, this, [this] { Attempt([this] { DateChanged(); }); });
    DepositDialog::KeepDateValid(dateDate);
    // Focus leaving either id fills in its name; eventFilter handles this.
    edCustomerId->installEventFilter(this);
    edObjectId->installEventFilter(this);
    // The next advance starts on the date and object of the last one.
    OnSaved = [this](TDialogEdit*) {
        if (IsAddMode())
            StartNew();
    };

    InitializeForm();
    // Ten decimal places so that a derived mean rate is shown without rounding.
    edExchangeRate_Float->SetDecimalPlaces(10);
    BrowserFrame = FindBrowserFrame();
    if (Factory()) {
        DepositDialog::FillAccounts(CurrentUser(), edAccount_DropdownList);
        if (const auto ids = Currency()->GetListCurrencyId())
            edCurrencyId_DropdownList->addItems(*ids);
        // Add mode starts on today and on the workplace's configured default object; StartNew then
        // shows both.
        if (IsAddMode()) {
            fLastDate = QDate::currentDate();
            fLastObjectId = Configuration()->GetConfig(TCashAdvanceConstants::ManagerClassName(),
                                                       CashDocument::UserWorkplace(CurrentUser()),
                                                       TCashAdvanceConstants::DefaultObjectKey());
            StartNew();
        }
    }
}

ICashAdvance* TDialogEditCashAdvance::CashAdvance() const
{
    return Manager<ICashAdvance>(TCashAdvanceConstants::ManagerClassName());
}

QString TDialogEditCashAdvance::BaseCurrency() const
{
    return DepositDialog::BaseCurrency(CurrentUser());
}

// Empty currency falls back to the base currency; setting it fires CurrencyChanged, so a fresh
// advance also gets the base rate and format. A currency already chosen is kept from the last
// advance.
void TDialogEditCashAdvance::StartNew()
{
    edCashAdvanceId->setText(FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    dateDate->SetDate(fLastDate);
    edObjectId->setText(fLastObjectId);
    ObjectExit();
    if (edCurrencyId_DropdownList->currentText().isEmpty())
        edCurrencyId_DropdownList->SetText(BaseCurrency());
}

void TDialogEditCashAdvance::CustomerExit()
{
    // The name is looked up from the trimmed id, so stray spaces in the id do not break the
    // lookup.
    edCustomerName->setText(DepositDialog::CustomerName(edCustomerId->text().trimmed()));
}

void TDialogEditCashAdvance::ObjectExit()
{
    edObjectName->setText(DepositDialog::ObjectName(CurrentUser(), edObjectId->text().trimmed()));
}

// Without a factory, nothing is looked up.
void TDialogEditCashAdvance::DateChanged()
{
    if (!Factory())
        return;
    const QString currency = edCurrencyId_DropdownList->currentText().trimmed();
    if (const auto rate = Currency()->GetEntryExchangeRate(CashDocument::UserWorkplace(CurrentUser()), currency,
                                                           BaseCurrency(), dateDate->Date()))
        edExchangeRate_Float->SetValue((rate->decSellingRate + rate->decBuyingRate) / 2);
}

void TDialogEditCashAdvance::CurrencyChanged()
{
    if (!Factory())
        return;
    const QString currency = edCurrencyId_DropdownList->currentText().trimmed();
    edAmount->SetDisplayFormat(DepositDialog::AmountFormat(CurrentUser(), currency));
    edExchangeRate_Float->SetValue(
        Currency()->GetExchangeRate(CashDocument::UserWorkplace(CurrentUser()), currency, dateDate->Date()));
    // The rate is editable only for a foreign currency, compared ignoring case, so "usd" and "USD"
    // count as the same.
    edExchangeRate_Float->setEnabled(currency.compare(BaseCurrency(), Qt::CaseInsensitive) != 0);
}

bool TDialogEditCashAdvance::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == edCustomerId)
            Attempt([this] { CustomerExit(); });
        else if (watched == edObjectId)
            Attempt([this] { ObjectExit(); });
    }
    // The event always goes on to the base filter after the name lookups, so focus handling is
    // never swallowed here.
    return TDialogEditEntry::eventFilter(watched, event);
}

TRefusal TDialogEditCashAdvance::Validate()
{
    // The customer name is refreshed first so that the party check sees the name of the id now
    // typed. The checks run in order, and the first failure refuses with its message key and moves
    // to its control.
    CustomerExit();
    // In add mode this holds the new-document caption, so the check only bites when an edited id
    // is blanked.
    if (edCashAdvanceId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CashAdvanceIdMustBeDefined"), edCashAdvanceId);
    if (const TRefusal parties = DepositDialog::CheckParties(CurrentUser(), edCustomerId, edCustomerName, edObjectId,
                                                             edAccount_DropdownList);
        parties.Refused())
        return parties;
    // Below zero as well: the server's check would refuse it with a text of its own.
    if (edAmount->Value() <= TAmount())
        return Refuse(QStringLiteral("MsgErr__AmountMustBeDefined"), edAmount);
    if (edCurrencyId_DropdownList->currentText().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CurrencyIdMustBeDefined"), edCurrencyId_DropdownList);
    // Only an exact zero is refused here; any other rate passes.
    if (edExchangeRate_Float->Value() == 0.0)
        return Refuse(QStringLiteral("MsgErr__ExchangeMustBeDefined"), edExchangeRate_Float);
    return Accepted();
}

std::unique_ptr<TEntryCashAdvance> TDialogEditCashAdvance::ReadEntry(const QString& key)
{
    return CashAdvance()->GetEntry(CashDocument::UserWorkplace(CurrentUser()), key);
}

void TDialogEditCashAdvance::SaveEntry(const TEntryCashAdvance& entry)
{
    // The bound entry is const, so a copy takes the user's workplace before it is written.
    TEntryCashAdvance advance = entry;
    advance.szWorkplaceId = CashDocument::UserWorkplace(CurrentUser());
    if (IsAddMode()) {
        CashAdvance()->AddEntry(advance);
        // Only adds remember the date and object; OnSaved then passes them to StartNew for the
        // next advance. Updates leave them untouched.
        fLastDate = advance.dtmDate.date();
        fLastObjectId = advance.szObjectId;
    } else {
        CashAdvance()->UpdateEntry(advance);
    }
}

void TDialogEditCashAdvance::NewEntry(TEntryCashAdvance& entry)
{
    entry.szWorkplaceId = CashDocument::UserWorkplace(CurrentUser());
}

void TDialogEditCashAdvance::EntryLoaded(const TEntryCashAdvance& entry)
{
    // The handlers that ran while the controls were loaded may have proposed another rate.
    edExchangeRate_Float->SetValue(entry.decExchangeRate);
    // Once an advance is stored, its date, customer and account can no longer be changed in edit
    // mode.
    for (QWidget* w : QList<QWidget*>{dateDate, edCustomerId, edAccount_DropdownList})
        THelper::SetReadOnly(w, true);
    PrepareControls(this, false);
}
