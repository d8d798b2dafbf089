#include "selling/Dialog_EditARPayment.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceBank.h"
#include "cash/InterfaceBankAccount.h"
#include "cash/InterfaceGiroStatus.h"
#include "documents/DocumentServices.h"
#include "framework/Errors.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "ledger/InterfaceCoa.h"
#include "reference/InterfaceCurrency.h"
#include "selling/InterfaceCustomer.h"
#include "selling/InterfaceReceivable.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"
#include "ui/WindowOpen.h"

namespace {
IReceivable* Receivables()
{
    return TAncestorBase::Manager<IReceivable>(TReceivableConstants::ManagerClassName());
}

ICoa* Coa()
{
    return TAncestorBase::Manager<ICoa>(TCoaConstants::ManagerClassName());
}

// Selects the item whose key is the stored id; none matching leaves the list empty.
void SelectKey(TPickEdit* edit, const QString& key)
{
    edit->setCurrentIndex(-1);
    for (int i = 0; !key.isEmpty() && i < edit->count(); ++i)
        if (THelper::GetPickItemPart(edit->itemText(i), 0).trimmed().compare(key, Qt::CaseInsensitive) == 0) {
            edit->setCurrentIndex(i);
            return;
        }
}

TAmount Magnitude(TAmount value)
{
    return value < TAmount() ? TAmount() - value : value;
}
}  // namespace

TDialogEditARPayment::TDialogEditARPayment(const QString& entryKey, const QString& title, int mode)
    : TDialogEdit(QStringLiteral("DialogEditARPayment"), entryKey, title, mode)
{
    auto* form = new QFormLayout;
    edInvoiceId = NewNamed<QLineEdit>(this, "edInvoiceId");
    edInvoiceId->setReadOnly(true);
    datePaymentDate = NewNamed<TDateEdit>(this, "datePaymentDate");
    checkFiscalPayment = NewNamed<QCheckBox>(this, "checkFiscalPayment");
    edCurrencyId = NewNamed<TPickEdit>(this, "edCurrencyId");
    edCurrencyId->SetDropDownList(true);
    edAmount = NewNamed<TCurrencyEdit>(this, "edAmount");
    checkGiroPayment = NewNamed<QCheckBox>(this, "checkGiroPayment");
    edGiroNumber = NewNamed<QLineEdit>(this, "edGiroNumber");
    edGiroNumber->setMaxLength(50);
    dateDueDate = NewNamed<TDateEdit>(this, "dateDueDate");
    edBank = NewNamed<TPickEdit>(this, "edBank");
    edBank->SetDropDownList(true);
    edGiroId = NewNamed<TPickEdit>(this, "edGiroId");
    edGiroId->SetDropDownList(true);
    edAccountId = NewNamed<TButtonEdit>(this, "edAccountId");
    edAccountName = NewNamed<QLineEdit>(this, "edAccountName");
    edAccountName->setReadOnly(true);
    edDiscountCashAccountId = NewNamed<TButtonEdit>(this, "edDiscountCashAccountId");
    edDiscountCashAccountName = NewNamed<QLineEdit>(this, "edDiscountCashAccountName");
    edDiscountCashAccountName->setReadOnly(true);
    edAnnotation = NewNamed<QLineEdit>(this, "edAnnotation");
    edAnnotation->setMaxLength(255);
    memoNote = NewNamed<QPlainTextEdit>(this, "memoNote");
    for (QWidget* w :
         QList<QWidget*>{edInvoiceId, datePaymentDate, checkFiscalPayment, edCurrencyId, edAmount, checkGiroPayment,
                         edGiroNumber, dateDueDate, edBank, edGiroId, edAccountId, edAccountName,
                         edDiscountCashAccountId, edDiscountCashAccountName, edAnnotation, memoNote})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    connect(checkGiroPayment, &QCheckBox::toggled, this, [this] { checkGiroPaymentChange(); });
    connect(checkFiscalPayment, &QCheckBox::clicked, this, [this] { checkFiscalPaymentChange(); });
    connect(edCurrencyId, &TPickEdit::currentTextChanged, this, [this] { edCurrencyIdChange(); });
    connect(edAccountId, &QLineEdit::editingFinished, this, [this] { edAccountIdExit(); });
    connect(edDiscountCashAccountId, &QLineEdit::editingFinished, this, [this] { edDiscountCashAccountIdExit(); });
    connect(edAccountId, &QLineEdit::textChanged, this,
            [this] { edAccountName->setText(Coa()->GetAccountName(edAccountId->text().trimmed())); });
    connect(edDiscountCashAccountId, &QLineEdit::textChanged, this, [this] {
        edDiscountCashAccountName->setText(Coa()->GetAccountName(edDiscountCashAccountId->text().trimmed()));
    });
    connect(edBank, &TPickEdit::currentTextChanged, this, [this] { edBankChange(); });
    connect(edGiroId, &TPickEdit::currentTextChanged, this, [this] { edGiroIdChange(); });
    connect(edAnnotation, &QLineEdit::editingFinished, this, [this] { edAnnotationExit(); });

    OnSaved = [this](TDialogEdit*) { ResetForNext(); };
    InitializeForm();
    edAmount->SetDecimalPlaces(4);  // the guard compares down to the last of the four stored decimals
    if (Factory()) {
        auto* config = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
        const QString own = TReceivableConstants::ManagerClassName();
        const QString common = TCommonConstants::ConfigurationOwner();
        fDefaultCashAccountId =
            config->GetConfig(own, UserWorkplace(), TReceivableConstants::PaymentCashAccountKey()).trimmed();
        fFiscalCashAccountId =
            config->GetConfig(common, UserWorkplace(), TCommonConstants::CashAccountIdForFiscalPaymentKey()).trimmed();
        fDefaultAnnotation =
            config->GetConfig(own, UserWorkplace(), TReceivableConstants::DefaultPaymentAnnotationKey());
        // The account lookups offer the accounts under the cash-and-bank parent.
        LookupAdditional =
            config->GetConfig(common, UserWorkplace(), TCommonConstants::CashAndBankParentAccountIdKey()).trimmed();
        fCurrencyViewFormat = WindowSetting(config, UserWorkplace(), common, TCommonConstants::CurrencyViewFormatKey());
        // Read strictly: a guard nobody can tell on or off is no guard.
        const QString guard = config->GetConfig(own, UserWorkplace(), TReceivableConstants::PaymentAmountGuardKey());
        const auto parsed = TUtils::TryParseBoolean(guard.trimmed());
        if (!parsed)
            throw EAppError(QStringLiteral("'%1' is not a valid boolean value").arg(guard));
        fGuard = *parsed;
        THelper::FillPickEdit(
            edBank, Manager<IBank>(TBankConstants::ManagerClassName())->GetPairEntries(UserWorkplace()).get(), false);
        edBank->setCurrentIndex(-1);
    }
    checkGiroPayment->setEnabled(IsAddMode());
    datePaymentDate->SetDate(QDate::currentDate());
    dateDueDate->SetDate(QDate::currentDate());
    checkGiroPaymentChange();
}

QString TDialogEditARPayment::UserWorkplace() const
{
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

QString TDialogEditARPayment::BaseCurrencyId() const
{
    return BaseCurrency ? BaseCurrency->szCurrencyId : QString();
}

std::unique_ptr<TEntryReceivable> TDialogEditARPayment::Receivable() const
{
    return ReceivableId == 0 ? nullptr : Receivables()->GetEntry(ReceivableId);
}

void TDialogEditARPayment::PrepareForReceivable()
{
    edInvoiceId->setText(InvoiceId);
    const auto r = Receivable();
    if (!r)
        return;
    checkFiscalPayment->setEnabled(r->isTaxable);
    edCurrencyId->clear();
    edCurrencyId->addItem(r->szCurrencyId);
    if (r->szCurrencyId.compare(BaseCurrencyId(), Qt::CaseInsensitive) != 0)
        edCurrencyId->addItem(BaseCurrencyId());
    if (IsAddMode()) {
        edCurrencyId->setCurrentIndex(0);
        // The discount goes out in the receivable's currency.
        edDiscountCashAccountId->setText(
            Documents::PaymentAccountFor(*Coa(), fDefaultCashAccountId, LookupAdditional, r->szCurrencyId));
        edAnnotation->setText(DefaultAnnotation(*r));
    }
    edCurrencyIdChange();
}

QString TDialogEditARPayment::DefaultAnnotation(const TEntryReceivable& r) const
{
    QString text = r.decAmount < TAmount() ? Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                                 ->GetConfig(TReceivableConstants::ManagerClassName(), r.szWorkplaceId,
                                                             TReceivableConstants::SalesReturnAnnotationKey())
                                           : fDefaultAnnotation;
    const QString nickname = Manager<ICustomer>(TCustomerConstants::ManagerClassName())
                                 ->GetCustomerNickname(r.szWorkplaceId, r.szCustomerId);
    text.replace(QStringLiteral("@PartyId"), r.szCustomerId, Qt::CaseInsensitive);
    text.replace(QStringLiteral("@PartyNickname"), nickname, Qt::CaseInsensitive);
    text.replace(QStringLiteral("@PartyName"), r.szCustomerName, Qt::CaseInsensitive);
    text.replace(QStringLiteral("@InvoiceId"), r.szInvoiceId, Qt::CaseInsensitive);
    return text;
}

TAmount TDialogEditARPayment::DueAmount() const
{
    const auto r = Receivable();
    if (!r)
        return TAmount();
    if (!checkFiscalPayment->isChecked())
        return r->decBalance;
    if (THelper::GetPickKey(edCurrencyId).trimmed().compare(BaseCurrencyId(), Qt::CaseInsensitive) == 0)
        return TAmount::FromDoubleHalfEven(r->decBalanceFiscal.ToDouble() * r->decTaxationExchangeRate);
    return r->decBalanceFiscal;
}

void TDialogEditARPayment::checkGiroPaymentChange()
{
    const bool giro = checkGiroPayment->isChecked();
    edAccountId->setReadOnly(giro);
    datePaymentDate->SetDate(QDate::currentDate());
    for (QWidget* w : QList<QWidget*>{edGiroNumber, dateDueDate, edGiroId, edBank})
        w->setEnabled(giro);
}

void TDialogEditARPayment::checkFiscalPaymentChange()
{
    const auto r = Receivable();
    if (!r)
        return;
    const QString currency = checkFiscalPayment->isChecked() ? BaseCurrencyId() : r->szCurrencyId;
    for (int i = 0; i < edCurrencyId->count(); ++i)
        if (edCurrencyId->itemText(i).compare(currency, Qt::CaseInsensitive) == 0)
            edCurrencyId->setCurrentIndex(i);
    edCurrencyIdChange();
}

void TDialogEditARPayment::edCurrencyIdChange()
{
    if (!Factory())
        return;
    const QString currency = THelper::GetPickKey(edCurrencyId).trimmed();
    const QString symbol = Manager<ICurrency>(TCurrencyConstants::ManagerClassName())->GetCurrencySymbol(currency);
    edAmount->setToolTip(symbol);
    // The amount is in the payment's currency, and shown with its symbol.
    if (!fCurrencyViewFormat.isEmpty())
        edAmount->SetDisplayFormat(symbol.isEmpty() ? fCurrencyViewFormat
                                                    : THelper::PrefixList(fCurrencyViewFormat, symbol, true));
    const QString preferred = checkFiscalPayment->isChecked() ? fFiscalCashAccountId : fDefaultCashAccountId;
    edAccountId->setText(Documents::PaymentAccountFor(*Coa(), preferred, LookupAdditional, currency));
    edAccountIdExit();
    edAmount->SetValue(DueAmount());
}

void TDialogEditARPayment::edAccountIdExit()
{
    if (edAccountId->text().trimmed().isEmpty()) {
        if (checkGiroPayment->isChecked()) {
            if (const auto account = Manager<IBankAccount>(TBankAccountConstants::ManagerClassName())
                                         ->GetEntry(UserWorkplace(), THelper::GetPickKey(edBank).trimmed(),
                                                    THelper::GetPickKey(edGiroId).trimmed()))
                edAccountId->setText(account->szAccountId);
        } else {
            edAccountId->setText(fDefaultCashAccountId);
        }
    }
    edAccountName->setText(Coa()->GetAccountName(edAccountId->text().trimmed()));
}

void TDialogEditARPayment::edDiscountCashAccountIdExit()
{
    if (edDiscountCashAccountId->text().trimmed().isEmpty() && !checkGiroPayment->isChecked())
        edDiscountCashAccountId->setText(fDefaultCashAccountId);
    edDiscountCashAccountName->setText(Coa()->GetAccountName(edDiscountCashAccountId->text().trimmed()));
}

void TDialogEditARPayment::edBankChange()
{
    edGiroId->clear();
    const QString bank = THelper::GetPickKey(edBank).trimmed();
    if (bank.isEmpty() || !Factory())
        return;
    THelper::FillPickEdit(
        edGiroId,
        Manager<IBankAccount>(TBankAccountConstants::ManagerClassName())->GetEntryPairData(UserWorkplace(), bank).get(),
        false);
    edGiroId->setCurrentIndex(-1);
}

void TDialogEditARPayment::edGiroIdChange()
{
    if (!Factory())
        return;
    const auto account =
        Manager<IBankAccount>(TBankAccountConstants::ManagerClassName())
            ->GetEntry(UserWorkplace(), THelper::GetPickKey(edBank).trimmed(), THelper::GetPickKey(edGiroId).trimmed());
    edAccountId->setText(account ? account->szAccountId : QString());
    edAccountName->setText(account ? account->szAccountName : QString());
}

void TDialogEditARPayment::edAnnotationExit()
{
    if (edAnnotation->text().trimmed().isEmpty())
        edAnnotation->setText(fDefaultAnnotation);
}

TRefusal TDialogEditARPayment::Validate()
{
    const bool giro = checkGiroPayment->isChecked();
    if (giro) {
        if (edGiroNumber->text().trimmed().isEmpty())
            return Refuse(QStringLiteral("MessageError__GiroNumberMustBeFilled"), edGiroNumber);
        if (QDate::currentDate() > dateDueDate->Date())
            return Refuse(QStringLiteral("MessageError__DueDateWasPast"), dateDueDate);
        if (THelper::GetPickKey(edBank).trimmed().isEmpty())
            return Refuse(QStringLiteral("MessageError__BankMustBeDefined"), edBank);
        if (THelper::GetPickKey(edGiroId).trimmed().isEmpty())
            return Refuse(QStringLiteral("MessageError__GiroIdMustBeFilled"), edGiroId);
    }
    const QString currency = THelper::GetPickKey(edCurrencyId).trimmed();
    if (Coa()->GetCurrencyId(edAccountId->text().trimmed()).toLower() != currency.toLower())
        return Refuse(QStringLiteral("MessageError__CashAccountCurrencyDoesNotMatch"), edAccountId);
    if (Coa()
            ->GetCurrencyId(edDiscountCashAccountId->text().trimmed())
            .compare(Receivables()->GetCurrencyId(ReceivableId), Qt::CaseInsensitive) != 0)
        return Refuse(QStringLiteral("MsgErr__DiscountCashAccountCurrencyDoesNotMatch"), edDiscountCashAccountId);

    // A return is refunded: its payments go out, so they are negative; any other is positive.
    const TAmount amount = edAmount->Value();
    if (amount.IsZero())
        return Refuse(QStringLiteral("MsgErr__PaymentAmountNeverDefined"), edAmount);
    const bool isReturn = Receivables()->IsReturn(ReceivableId);
    if (isReturn && amount > TAmount())
        return Refuse(QStringLiteral("MsgErr__ReturnPaymentAmountMustBeNegative"), edAmount);
    if (!isReturn && amount < TAmount())
        return Refuse(QStringLiteral("MsgErr__NegativePaymentAmountOnlyAllowedForReturn"), edAmount);

    if (fGuard) {
        // An edited payment that is settled is in the balance already: it may stay as large.
        const TAmount due = DueAmount() + fStoredValue;
        if (Magnitude(due) < Magnitude(amount)) {
            const QString symbol =
                Manager<ICurrency>(TCurrencyConstants::ManagerClassName())->GetCurrencySymbol(currency);
            const QString shown = QLocale(QLocale::English).toString(due.ToDouble(), 'f', 2);
            edAmount->SetValue(due);
            return Refuse(QStringLiteral("MessageError__Overpayment"), edAmount,
                          {QStringLiteral("%1 %2").arg(symbol, shown)});
        }
    }
    if (giro) {
        if (edAccountId->text().trimmed().isEmpty())
            return Refuse(QStringLiteral("MessageError__AccountIdMustBeDefined"), edAccountId);
        if (edAccountName->text().trimmed().isEmpty())
            return Refuse(QStringLiteral("MessageError__AccountIdDoesNotExist"), edAccountId);
    }
    return Accepted();
}

std::unique_ptr<TEntryReceivablePayment> TDialogEditARPayment::ReadControls() const
{
    auto p = std::make_unique<TEntryReceivablePayment>();
    p->intReceivableId = ReceivableId;
    p->isFiscalPayment = checkFiscalPayment->isChecked();
    p->dtmPaymentDate = QDateTime(datePaymentDate->Date(), QTime());
    (checkGiroPayment->isChecked() ? p->decGiroAmount : p->decAmount) = edAmount->Value();
    p->szCurrencyId = THelper::GetPickKey(edCurrencyId).trimmed();
    p->szGiroNumber = edGiroNumber->text().trimmed();
    p->dtmDueDate = QDateTime(dateDueDate->Date(), QTime());
    p->szWorkplaceId = UserWorkplace();
    p->szGiroId = THelper::GetPickKey(edGiroId).trimmed();
    p->szBankId = p->szGiroId.isEmpty() ? QString() : THelper::GetPickKey(edBank).trimmed();
    p->szAccountId = edAccountId->text().trimmed();
    p->szAccountIdDiscount = edDiscountCashAccountId->text().trimmed();
    p->szAnnotation = edAnnotation->text().trimmed();
    p->szNote = memoNote->toPlainText().trimmed();
    return p;
}

void TDialogEditARPayment::AddEntry()
{
    auto payment = ReadControls();
    payment->szGiroStatusId =
        checkGiroPayment->isChecked() ? TGiroStatusConstants::Pending() : TGiroStatusConstants::Cleared();
    Receivables()->AddEntryPayment(*payment);
    fRemembered = {edBank->Text(),
                   edAccountId->text(),
                   edDiscountCashAccountId->text(),
                   edAccountName->text(),
                   edDiscountCashAccountName->text(),
                   edGiroId->Text(),
                   edCurrencyId->Text(),
                   edAnnotation->text(),
                   datePaymentDate->Date()};
    TDialogs::Information(FormTexts().Value(QStringLiteral("Info__PaymentProcessSucceeded")));
}

// The stored payment is shown as it is: the currency update that proposes the due amount and the
// default account runs first, then the payment's own amount, accounts and dates replace them.
void TDialogEditARPayment::LoadEntry()
{
    const auto p = Receivables()->GetEntryPayment(EntryKey.toLongLong());
    if (!p)
        return;
    const auto r = Receivable();
    checkFiscalPayment->setChecked(p->isFiscalPayment);
    const QString currency = p->isFiscalPayment ? BaseCurrencyId() : (r ? r->szCurrencyId : p->szCurrencyId);
    {
        const QSignalBlocker quiet(edCurrencyId);
        edCurrencyId->SetText(currency);
    }
    edCurrencyIdChange();
    checkGiroPayment->setChecked(!p->decGiroAmount.IsZero());
    edAmount->SetValue(p->decAmount.IsZero() ? p->decGiroAmount : p->decAmount);
    edGiroNumber->setText(p->szGiroNumber);
    dateDueDate->SetDate(p->dtmDueDate.date());
    SelectKey(edBank, p->szBankId);
    SelectKey(edGiroId, p->szGiroId);
    edAccountId->setText(p->szAccountId);
    edDiscountCashAccountId->setText(p->szAccountIdDiscount);
    edAccountName->setText(Coa()->GetAccountName(p->szAccountId));
    edAnnotation->setText(p->szAnnotation);
    memoNote->setPlainText(p->szNote);
    datePaymentDate->SetDate(p->dtmPaymentDate.date());
    fGiroStatusId = p->szGiroStatusId;
    if (TGiroStatusConstants::IsCleared(p->szGiroStatusId))
        fStoredValue = p->decGiroAmount.IsZero() ? p->decAmount : p->decGiroAmount;
}

void TDialogEditARPayment::UpdateEntry()
{
    auto payment = ReadControls();
    payment->intPaymentId = EntryKey.toLongLong();
    payment->szGiroStatusId = fGiroStatusId;
    Receivables()->UpdateEntryPayment(*payment);
    if (Viewer)
        Viewer->RefreshAgain();
}

void TDialogEditARPayment::ResetForNext()
{
    edInvoiceId->setText(InvoiceId);
    datePaymentDate->SetDate(fRemembered.paymentDate);
    dateDueDate->SetDate(QDate::currentDate());
    edCurrencyId->SetText(fRemembered.currency);
    edAccountId->setText(fRemembered.account);
    edDiscountCashAccountId->setText(fRemembered.discountAccount);
    edAccountName->setText(fRemembered.accountName);
    edDiscountCashAccountName->setText(fRemembered.discountAccountName);
    edAnnotation->setText(fRemembered.annotation);
    edBank->SetText(fRemembered.bank);
    edGiroId->SetText(fRemembered.giroId);
}
