/*
 * Adds or edits a transfer of funds between two cash or bank accounts of the user's workplace,
 * using the chart of accounts, currency, object, balance and transfer managers. The constructor
 * builds the form, binds the fields and fills both account lists, and signal handlers then keep
 * the pair consistent: choosing an account shows its currency, a currency change enables the base
 * amount and proposes a rate, and the amount and base amount follow each other through the rate.
 * Validate checks the header, the accounts and the source balance before SaveDocument adds or
 * updates the transfer. After an add, RestoreAfterAdd refills the form from fLastAdd for the next
 * transfer.
 */
#include "cash/Dialog_EditCashTransfer.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "admin/InterfaceConfiguration.h"
#include "cash/CashDocument.h"
#include "cash/InterfaceCashBalance.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceCoa.h"
#include "ledger/InterfaceCoo.h"
#include "reference/InterfaceCurrency.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
// Multiplies with half-even rounding; every amount-by-rate figure in the dialog goes through here.
TAmount Product(TAmount amount, double rate)
{
    return amount.MultipliedHalfEven(rate);
}

// Ignores surrounding spaces and letter case, so " usd" and "USD" count as the same code or key.
bool Same(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

ICoa* Coa()
{
    return TAncestorBase::Manager<ICoa>(TCoaConstants::ManagerClassName());
}

ICurrency* Currency()
{
    return TAncestorBase::Manager<ICurrency>(TCurrencyConstants::ManagerClassName());
}
}  // namespace

TDialogEditCashTransfer::TDialogEditCashTransfer(const QString& entryKey, const QString& title, int mode)
    : TDialogEditDocument(QStringLiteral("DialogEditCashTransfer"), entryKey, title, mode, kCashTransferFields)
{
    auto* form = new QFormLayout;
    dateDate = NewNamed<TDateEdit>(this, "dateDate");
    edReferenceId = NewNamed<QLineEdit>(this, "edReferenceId");
    edReferenceId->setReadOnly(true);
    edObjectId = NewNamed<TButtonEdit>(this, "edObjectId");
    edObjectName = NewNamed<QLineEdit>(this, "edObjectName");
    edObjectName->setReadOnly(true);
    edFromAccountId = NewNamed<TPickEdit>(this, "edFromAccountId");
    edFromAccountId->SetDropDownList(true);
    edFromCurrencyId = NewNamed<QLineEdit>(this, "edFromCurrencyId");
    edFromCurrencyId->setReadOnly(true);
    edToAccountId = NewNamed<TPickEdit>(this, "edToAccountId");
    edToAccountId->SetDropDownList(true);
    edToCurrencyId = NewNamed<QLineEdit>(this, "edToCurrencyId");
    edToCurrencyId->setReadOnly(true);
    edAmount = NewNamed<TCurrencyEdit>(this, "edAmount");
    edBaseAmount = NewNamed<TCurrencyEdit>(this, "edBaseAmount");
    edExchangeRate = NewNamed<TFloatEdit>(this, "edExchangeRate");
    edNote = NewNamed<QLineEdit>(this, "edNote");
    AddCaptionedRow(form, dateDate);
    AddCaptionedRow(form, edReferenceId);
    auto* object = new QHBoxLayout;
    object->addWidget(edObjectId);
    object->addWidget(edObjectName, 1);
    form->addRow(NewNamed<QLabel>(this, "lblObjectId"), object);
    // These rows are captioned in this order below the object row.
    for (QWidget* w : QList<QWidget*>{edFromAccountId, edFromCurrencyId, edToAccountId, edToCurrencyId, edAmount,
                                      edBaseAmount, edExchangeRate, edNote})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    // The stored rate is loaded after the accounts and currencies, whose handlers propose one.
    Bind(dateDate, &TEntryCashTransfer::dtmDate);
    Bind(edReferenceId, &TEntryCashTransfer::szReferenceId);
    Bind(edObjectId, &TEntryCashTransfer::szObjectId);
    Bind(edObjectName, &TEntryCashTransfer::szObjectName);
    Bind(edFromAccountId, &TEntryCashTransfer::szFromAccountId);
    Bind(edFromCurrencyId, &TEntryCashTransfer::szFromCurrencyId);
    Bind(edToAccountId, &TEntryCashTransfer::szToAccountId);
    Bind(edToCurrencyId, &TEntryCashTransfer::szToCurrencyId);
    Bind(edAmount, &TEntryCashTransfer::decAmount);
    Bind(edExchangeRate, &TEntryCashTransfer::decExchangeRate);
    Bind(edNote, &TEntryCashTransfer::szNote);

    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    fNewIdText = FormTexts().Value(QStringLiteral("Caption__DocumentIdNew"));
    // The object id is checked on focus-out through eventFilter rather than on each keystroke.
    edObjectId->installEventFilter(this);
    connect(edFromAccountId, &QComboBox::currentTextChanged, this,
            [this] { Attempt([this] { AccountChanged(edFromAccountId, edFromCurrencyId, edToAccountId); }); });
    connect(edToAccountId, &QComboBox::currentTextChanged, this,
            [this] { Attempt([this] { AccountChanged(edToAccountId, edToCurrencyId, edFromAccountId); }); });
    // Both currency fields share one handler because the base amount and the rate depend on the
    // pair, not on either side alone.
    for (QLineEdit* currency : {edFromCurrencyId, edToCurrencyId})
        connect(currency, &QLineEdit::textChanged, this, [this] { Attempt([this] { CurrencyChanged(); }); });
    connect(edAmount, &TCurrencyEdit::valueChanged, this, [this] { AmountChanged(); });
    connect(edExchangeRate, &TFloatEdit::valueChanged, this, [this] { AmountChanged(); });
    connect(edBaseAmount, &TCurrencyEdit::valueChanged, this, [this] { BaseAmountChanged(); });
    connect(dateDate, &TDateEdit::dateChanged, this, [this] { Attempt([this] { DeriveDefaultRate(); }); });
    // An emptied date is put back to today when editing finishes, so the rate lookup and the saved
    // document always see a valid date.
    connect(dateDate, &QLineEdit::editingFinished, this, [this] {
        if (!dateDate->Date().isValid())
            dateDate->SetDate(QDate::currentDate());
    });

    // Without a factory no manager can be reached: the form stays unfilled and only the base
    // amount is disabled.
    if (!Factory())
        return;
    Attempt([this] {
        auto* config = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
        const QString common = TCommonConstants::ConfigurationOwner();
        const QString workplace = CashDocument::UserWorkplace(CurrentUser());
        const QString parent = config->GetConfig(common, workplace, TCommonConstants::CashAndBankParentAccountIdKey());
        fAmountFormat = config->GetConfig(common, workplace, TCommonConstants::CurrencyViewFormatKey());
        fDefaultObjectId = config->GetConfig(common, workplace, TCommonConstants::DefaultIdForTheObjectKey());
        edExchangeRate->SetDisplayFormat(config->GetConfig(TCurrencyConstants::ManagerClassName(), workplace,
                                                           TCurrencyConstants::ExchangeRateDisplayFormatKey()));
        edExchangeRate->SetDecimalPlaces(config
                                             ->GetConfig(TCurrencyConstants::ManagerClassName(), workplace,
                                                         TCurrencyConstants::ExchangeRateDecimalPlacesKey())
                                             .trimmed()
                                             .toInt());
        // A rate of 1 is the starting value; it is also the lowest that Validate accepts.
        edExchangeRate->SetValue(1);
        if (IsAddMode()) {
            dateDate->SetDate(QDate::currentDate());
            edReferenceId->setText(fNewIdText);
            edObjectId->setText(fDefaultObjectId);
            // Runs the focus-out lookup once so the default object's name is shown at once.
            edObjectIdExit();
        }
        // Both lists hold the same accounts under the configured cash-and-bank parent; ClearText
        // leaves neither side chosen, so the user must pick both.
        const auto accounts = Coa()->GetAccountPairData(parent);
        for (TPickEdit* pick : {edFromAccountId, edToAccountId}) {
            THelper::FillPickEdit(pick, accounts.get(), false);
            pick->ClearText();
        }
    });
    // Stays disabled until CurrencyChanged finds the two currencies differ.
    edBaseAmount->setEnabled(false);
}

ICashTransfer* TDialogEditCashTransfer::CashTransfer() const
{
    return Manager<ICashTransfer>(TCashTransferConstants::ManagerClassName());
}

QString TDialogEditCashTransfer::BaseCurrencyId() const
{
    // The inherited base currency record wins; the workplace configuration is read only when it is
    // absent.
    if (BaseCurrency)
        return BaseCurrency->szCurrencyId;
    return Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
        ->GetConfig(TCurrencyConstants::ManagerClassName(), CashDocument::UserWorkplace(CurrentUser()),
                    TCurrencyConstants::BaseCurrencyIdKey());
}

bool TDialogEditCashTransfer::IsBase(const QLineEdit* currency) const
{
    return Same(currency->text(), BaseCurrencyId());
}

bool TDialogEditCashTransfer::eventFilter(QObject* watched, QEvent* event)
{
    // A read-only object id (edit mode after PrepareControls) is not looked up again; the event is
    // always passed on to the base filter.
    if (watched == edObjectId && event->type() == QEvent::FocusOut && !edObjectId->isReadOnly())
        Attempt([this] { edObjectIdExit(); });
    return TDialogEditDocument::eventFilter(watched, event);
}

void TDialogEditCashTransfer::edObjectIdExit()
{
    // An emptied id falls back to the configured default before the name lookup; an unknown id
    // leaves the name empty, which Validate refuses.
    if (edObjectId->text().trimmed().isEmpty())
        edObjectId->setText(fDefaultObjectId);
    edObjectName->setText(
        Manager<ICoo>(TCooConstants::ManagerClassName())
            ->GetObjectName(CashDocument::UserWorkplace(CurrentUser()), edObjectId->text().trimmed()));
}

void TDialogEditCashTransfer::AccountChanged(TPickEdit* chosen, QLineEdit* currency, TPickEdit* other)
{
    const auto account = Coa()->GetEntry(THelper::GetPickKey(chosen).trimmed());
    // An unknown or empty key leaves the currency field and the amount format as they were.
    if (!account)
        return;
    currency->setText(account->szCurrencyId);
    // The amount is in the non-base side's currency: the other account's when this one is in base.
    QString shown = account->szCurrencyId;
    if (Same(shown, BaseCurrencyId())) {
        const QString otherKey = THelper::GetPickKey(other).trimmed();
        const auto otherAccount = otherKey.isEmpty() ? nullptr : Coa()->GetEntry(otherKey);
        // With the other side not yet chosen there is no non-base currency to show, so the amount
        // keeps its previous symbol.
        if (!otherAccount)
            return;
        shown = otherAccount->szCurrencyId;
    }
    edAmount->SetDisplayFormat(THelper::PrefixList(fAmountFormat, Currency()->GetCurrencySymbol(shown), true));
}

void TDialogEditCashTransfer::CurrencyChanged()
{
    // The base amount is only editable when a conversion exists; two accounts in the same currency
    // have none.
    edBaseAmount->setEnabled(!Same(edFromCurrencyId->text(), edToCurrencyId->text()));
    DeriveDefaultRate();
}

void TDialogEditCashTransfer::DeriveDefaultRate()
{
    // Edit mode keeps the stored rate, and without managers there is nothing to look up.
    if (!Factory() || !IsAddMode())
        return;
    const QString base = BaseCurrencyId();
    // The rate is always of the non-base side against the base currency; with both sides in base,
    // the check below returns early.
    const QString currency = IsBase(edFromCurrencyId) ? edToCurrencyId->text() : edFromCurrencyId->text();
    if (currency.trimmed().isEmpty() || Same(currency, base))
        return;
    const auto rate = Currency()->GetEntryExchangeRate(CashDocument::UserWorkplace(CurrentUser()), currency.trimmed(),
                                                       base, dateDate->Date());
    if (!rate)
        return;
    // The base destination takes the buying rate, two accounts in the same foreign currency the
    // mid rate, and a base source paying into foreign the selling rate.
    if (IsBase(edToCurrencyId))
        edExchangeRate->SetValue(rate->decBuyingRate);
    else if (Same(edFromCurrencyId->text(), edToCurrencyId->text()))
        edExchangeRate->SetValue((rate->decSellingRate + rate->decBuyingRate) * 0.5);
    else
        edExchangeRate->SetValue(rate->decSellingRate);
}

void TDialogEditCashTransfer::AmountChanged()
{
    // fLinking stops the base-amount handler from writing back into the amount while the base
    // amount is being set here.
    if (fLinking)
        return;
    fLinking = true;
    edBaseAmount->SetValue(Product(edAmount->Value(), edExchangeRate->Value()));
    fLinking = false;
}

void TDialogEditCashTransfer::BaseAmountChanged()
{
    if (fLinking)
        return;
    const double rate = edExchangeRate->Value();
    // The amount is the base amount divided by the rate, rounded half-even, and then the base
    // amount is recomputed from it, so the shown base amount can move to a value the rounded
    // amount yields exactly; a rate below 1 gives zero.
    edAmount->SetValue(rate >= 1 ? edBaseAmount->Value().DividedHalfEven(rate) : TAmount());
    AmountChanged();
}

void TDialogEditCashTransfer::RestoreAfterAdd()
{
    if (!IsAddMode())
        return;
    // A cleared date would reach the manager as no date: the next transfer is dated as the last.
    if (!dateDate->Date().isValid())
        dateDate->SetDate(fLastAdd.date);
    // Object, accounts and rate come from the transfer just saved; setting the accounts fires
    // AccountChanged for each side.
    edObjectId->setText(fLastAdd.objectId);
    edObjectName->setText(fLastAdd.objectName);
    edReferenceId->setText(fNewIdText);
    edFromAccountId->SetText(fLastAdd.fromAccount);
    edToAccountId->SetText(fLastAdd.toAccount);
    DeriveDefaultRate();
    // The rate of the last transfer replaces the one DeriveDefaultRate proposed.
    edExchangeRate->SetValue(fLastAdd.rate);
    edAmount->setFocus();
}

TAmount TDialogEditCashTransfer::Payment(const TEntryCashTransfer& entry) const
{
    // A base source pays the amount converted at the document rate; any other pays it as it stands.
    const bool fromBase = Same(entry.szFromCurrencyId, BaseCurrencyId());
    const bool toBase = Same(entry.szToCurrencyId, BaseCurrencyId());
    return fromBase && !toBase ? Product(entry.decAmount, entry.decExchangeRate) : entry.decAmount;
}

TRefusal TDialogEditCashTransfer::Validate()
{
    // The checks run in this order and the first refusal focuses the control named with it.
    const QString referenceId = edReferenceId->text().trimmed();
    if (referenceId.isEmpty())
        return Refuse(QStringLiteral("MessageError__ReferenceIdMustBeFilled"), edReferenceId);
    if (IsAddMode() && CashTransfer()->IsEntryExist(referenceId))
        return Refuse(QStringLiteral("MessageError__ReferenceIdAlreadyUsed"), edReferenceId);
    if (edObjectName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__ObjectIdDoesNotExist"), edObjectId);
    // Only a leaf object can carry the transfer.
    if (Manager<ICoo>(TCooConstants::ManagerClassName())
            ->IsHasChild(CashDocument::UserWorkplace(CurrentUser()), edObjectId->text().trimmed()))
        return Refuse(QStringLiteral("MsgErr__CannotUseParentObject"), edObjectId);
    const QString from = THelper::GetPickKey(edFromAccountId).trimmed();
    const QString to = THelper::GetPickKey(edToAccountId).trimmed();
    if (from.isEmpty())
        return Refuse(QStringLiteral("MessageError__SourceAccountMustBeDefined"), edFromAccountId);
    if (to.isEmpty())
        return Refuse(QStringLiteral("MessageError__DestinationAccountMustBeDefined"), edToAccountId);
    if (Same(from, to))
        return Refuse(QStringLiteral("MessageError__SourceAndDestinationAccountMustBeDifferent"), edToAccountId);
    // At least one side must be in the base currency unless both share a currency.
    if (!IsBase(edFromCurrencyId) && !IsBase(edToCurrencyId) && !Same(edFromCurrencyId->text(), edToCurrencyId->text()))
        return Refuse(QStringLiteral("MessageError__TransferBetweenForeignIsNotAllowed"), edToAccountId);
    if (edAmount->Value() <= TAmount())
        return Refuse(QStringLiteral("MsgErr__TransferAmountMustBeGreaterThanZero"), edAmount);
    // What the source holds, plus in edit mode what the stored transfer took from it, must cover
    // what it pays now.
    TAmount available = Manager<ICashBalance>(TCashBalanceConstants::ManagerClassName())->GetAccountBalance(from);
    // The balance check compares what the entry as now typed would take, not the raw amount field.
    const TEntryCashTransfer entry = *BuildDocument();
    // The stored transfer's payment is added back only when it came from the same source account;
    // if the source was changed, the new source must cover the full payment.
    if (!IsAddMode())
        if (const auto stored = CashTransfer()->GetEntry(entry.intTransferId);
            stored && Same(stored->szFromAccountId, from))
            available += Payment(*stored);
    if (available < Payment(entry))
        return Refuse(QStringLiteral("MessageError__InsufficientCashBalance"), edAmount);
    if (edExchangeRate->Value() < 1)
        return Refuse(QStringLiteral("MessageError__ExchangeRateCannotBeLessThanOne"), edExchangeRate);
    return Accepted();
}

std::unique_ptr<TEntryCashTransfer> TDialogEditCashTransfer::ReadDocument(const QString& key)
{
    // An empty key means no stored transfer to load.
    return key.isEmpty() ? nullptr : CashTransfer()->GetEntry(key.toLongLong());
}

void TDialogEditCashTransfer::CompleteDocument(TEntryCashTransfer& entry)
{
    entry.szWorkplaceId = CashDocument::UserWorkplace(CurrentUser());
}

void TDialogEditCashTransfer::SaveDocument(TEntryCashTransfer& entry)
{
    if (!IsAddMode()) {
        CashTransfer()->UpdateEntry(entry);
        return;
    }
    CashTransfer()->AddEntry(entry);
    // Recorded only once AddEntry returns; if it throws, the previous fLastAdd is kept for the
    // next form.
    fLastAdd = {edObjectId->text(),    edObjectName->text(),    edFromAccountId->Text(),
                edToAccountId->Text(), edExchangeRate->Value(), entry.dtmDate};
}

void TDialogEditCashTransfer::DocumentLoaded(const TEntryCashTransfer&)
{
    // Once a stored transfer is loaded, the accounts, the date and the rate cannot change, so the
    // balance check against the stored payment stays valid.
    edFromAccountId->SetReadOnly(true);
    edToAccountId->SetReadOnly(true);
    dateDate->setReadOnly(true);
    edExchangeRate->setReadOnly(true);
    PrepareControls(this, false);
}
