#include "purchasing/Dialog_EditAPPayment.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceBank.h"
#include "cash/InterfaceBankAccount.h"
#include "cash/InterfaceGiroStatus.h"
#include "documents/DocumentServices.h"
#include "framework/Errors.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "ledger/InterfaceCoa.h"
#include "purchasing/InterfacePayable.h"
#include "purchasing/InterfaceSupplier.h"
#include "reference/InterfaceCurrency.h"
#include "ui/ButtonEdit.h"
#include "ui/ControlExit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"
#include "ui/WindowOpen.h"

namespace {
IPayable* Payables()
{
    return TAncestorBase::Manager<IPayable>(TPayableConstants::ManagerClassName());
}

ICoa* Coa()
{
    return TAncestorBase::Manager<ICoa>(TCoaConstants::ManagerClassName());
}

IBankAccount* BankAccounts()
{
    return TAncestorBase::Manager<IBankAccount>(TBankAccountConstants::ManagerClassName());
}

void SelectText(TPickEdit* pick, const QString& text)
{
    for (int i = 0; i < pick->count(); ++i)
        if (pick->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            pick->setCurrentIndex(i);
}
}  // namespace

TDialogEditAPPayment::TDialogEditAPPayment(const QString& entryKey, const QString& title, int mode)
    : TDialogEdit(QStringLiteral("DialogEditAPPayment"), entryKey, title, mode)
{
    auto* form = new QFormLayout;
    edPOId = NewNamed<QLineEdit>(this, "edPOId");
    edPOId->setReadOnly(true);
    datePaymentDate = NewNamed<TDateEdit>(this, "datePaymentDate");
    checkGiroPayment = NewNamed<QCheckBox>(this, "checkGiroPayment");
    checkFiscalPayment = NewNamed<QCheckBox>(this, "checkFiscalPayment");
    edCurrencyId = NewNamed<TPickEdit>(this, "edCurrencyId");
    edCurrencyId->SetDropDownList(true);
    edAmount = NewNamed<TCurrencyEdit>(this, "edAmount");
    edAccountId = NewNamed<TButtonEdit>(this, "edAccountId");
    edAccountName = NewNamed<QLineEdit>(this, "edAccountName");
    edAccountName->setReadOnly(true);
    edDiscountCashAccountId = NewNamed<TButtonEdit>(this, "edDiscountCashAccountId");
    edDiscountCashAccountName = NewNamed<QLineEdit>(this, "edDiscountCashAccountName");
    edDiscountCashAccountName->setReadOnly(true);
    edAnnotation = NewNamed<QLineEdit>(this, "edAnnotation");
    edAnnotation->setMaxLength(255);
    memoNote = NewNamed<QPlainTextEdit>(this, "memoNote");
    memoNote->setMaximumHeight(60);
    edGiroNumber = NewNamed<QLineEdit>(this, "edGiroNumber");
    edGiroNumber->setMaxLength(50);
    dateDueDate = NewNamed<TDateEdit>(this, "dateDueDate");
    edBank = NewNamed<TPickEdit>(this, "edBank");
    edBank->SetDropDownList(true);
    edGiroId = NewNamed<TPickEdit>(this, "edGiroId");
    edGiroId->SetDropDownList(true);
    for (QWidget* w :
         QList<QWidget*>{edPOId, datePaymentDate, checkGiroPayment, checkFiscalPayment, edCurrencyId, edAmount,
                         edAccountId, edAccountName, edDiscountCashAccountId, edDiscountCashAccountName, edAnnotation,
                         memoNote, edGiroNumber, dateDueDate, edBank, edGiroId})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    connect(checkGiroPayment, &QCheckBox::toggled, this, [this] { checkGiroPaymentChange(); });
    connect(checkFiscalPayment, &QCheckBox::clicked, this, [this] { checkFiscalPaymentChange(); });
    connect(edCurrencyId, &TPickEdit::currentTextChanged, this, [this] { edCurrencyIdChange(); });
    OnExit(edAccountId, [this] { AccountExit(edAccountId, edAccountName); });
    OnExit(edDiscountCashAccountId, [this] { AccountExit(edDiscountCashAccountId, edDiscountCashAccountName); });
    connect(edBank, &TPickEdit::currentTextChanged, this, [this] { edBankChange(); });
    connect(edGiroId, &TPickEdit::currentTextChanged, this, [this] { edGiroIdChange(); });
    OnExit(edAnnotation, [this] { edAnnotationExit(); });
    for (TDateEdit* date : {datePaymentDate, dateDueDate})
        OnExit(date, [date] {
            if (date->IsEmpty() || date->IsInvalid())
                date->SetDate(QDate::currentDate());
        });

    OnSaved = [this](TDialogEdit*) { ResetForNext(); };
    InitializeForm();
    edAmount->SetDecimalPlaces(4);  // the guard compares down to the last of the four stored decimals
    if (Factory() && CurrentUser()) {
        auto* config = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
        const QString own = TPayableConstants::ManagerClassName();
        const QString common = TCommonConstants::ConfigurationOwner();
        fDefaultCashAccountId =
            config->GetConfig(own, UserWorkplace(), TPayableConstants::PaymentCashAccountKey()).trimmed();
        fFiscalCashAccountId =
            config->GetConfig(common, UserWorkplace(), TCommonConstants::CashAccountIdForFiscalPaymentKey()).trimmed();
        fDefaultAnnotation = config->GetConfig(own, UserWorkplace(), TPayableConstants::DefaultPaymentAnnotationKey());
        // Read strictly: a guard nobody can tell on or off is no guard.
        const QString guard = config->GetConfig(own, UserWorkplace(), TPayableConstants::PaymentAmountGuardKey());
        const auto parsed = TUtils::TryParseBoolean(guard.trimmed());
        if (!parsed)
            throw EAppError(QStringLiteral("'%1' is not a valid boolean value").arg(guard));
        fGuard = *parsed;
        // The account lookups list what lies under the cash-and-bank parent, a typed value.
        fCashAndBankParentId =
            config->GetConfig(common, UserWorkplace(), TCommonConstants::CashAndBankParentAccountIdKey()).trimmed();
        LookupAdditionalEx = TSql::Text(fCashAndBankParentId);
        fCurrencyViewFormat = WindowSetting(config, UserWorkplace(), common, TCommonConstants::CurrencyViewFormatKey());
        THelper::FillPickEdit(
            edBank, Manager<IBank>(TBankConstants::ManagerClassName())->GetPairEntries(UserWorkplace()).get(), false);
        edBank->setCurrentIndex(-1);
    }
    checkGiroPayment->setEnabled(IsAddMode());
    datePaymentDate->SetDate(QDate::currentDate());
    dateDueDate->SetDate(QDate::currentDate());
    checkGiroPaymentChange();
}

QString TDialogEditAPPayment::UserWorkplace() const
{
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

QString TDialogEditAPPayment::BaseCurrencyId() const
{
    return BaseCurrency ? BaseCurrency->szCurrencyId : QString();
}

std::unique_ptr<TEntryPayable> TDialogEditAPPayment::Payable() const
{
    return PayableId == 0 ? nullptr : Payables()->GetEntry(PayableId);
}

void TDialogEditAPPayment::PrepareForPayable()
{
    edPOId->setText(POId);
    const auto p = Payable();
    if (!p)
        return;
    checkFiscalPayment->setEnabled(p->isTaxable);
    {
        const QSignalBlocker quiet(edCurrencyId);
        edCurrencyId->clear();
        edCurrencyId->addItem(p->szCurrencyId);
        if (p->szCurrencyId.compare(BaseCurrencyId(), Qt::CaseInsensitive) != 0)
            edCurrencyId->addItem(BaseCurrencyId());
        edCurrencyId->setCurrentIndex(0);
    }
    edCurrencyId->SetReadOnly(true);
    if (IsAddMode()) {
        edAccountId->setText(fDefaultCashAccountId);
        AccountExit(edAccountId, edAccountName);
        // The discount comes back in the payable's currency.
        edDiscountCashAccountId->setText(
            Documents::PaymentAccountFor(*Coa(), fDefaultCashAccountId, fCashAndBankParentId, p->szCurrencyId));
        AccountExit(edDiscountCashAccountId, edDiscountCashAccountName);
        edAnnotation->setText(DefaultAnnotation(*p));
        edCurrencyIdChange();
    }
}

QString TDialogEditAPPayment::DefaultAnnotation(const TEntryPayable& p) const
{
    QString text = fDefaultAnnotation;
    const QString nickname = Manager<ISupplier>(TSupplierConstants::ManagerClassName())
                                 ->GetSupplierNickname(p.szWorkplaceId, p.szSupplierId);
    text.replace(QStringLiteral("@PartyId"), p.szSupplierId, Qt::CaseInsensitive);
    text.replace(QStringLiteral("@PartyName"), p.szSupplierName, Qt::CaseInsensitive);
    text.replace(QStringLiteral("@PartyNickname"), nickname, Qt::CaseInsensitive);
    text.replace(QStringLiteral("@InvoiceId"), p.szInvoiceId, Qt::CaseInsensitive);
    text.replace(QStringLiteral("@PoId"), p.szPOId, Qt::CaseInsensitive);
    return text;
}

TAmount TDialogEditAPPayment::Outstanding() const
{
    const auto p = Payable();
    if (!p)
        return TAmount();
    if (!checkFiscalPayment->isChecked())
        return p->decBalance;
    if (THelper::GetPickKey(edCurrencyId).trimmed().compare(BaseCurrencyId(), Qt::CaseInsensitive) == 0)
        return p->decBalanceFiscal.MultipliedBy(p->decTaxationExchangeRate);
    return p->decBalanceFiscal;
}

void TDialogEditAPPayment::checkGiroPaymentChange()
{
    const bool giro = checkGiroPayment->isChecked();
    edAccountId->setReadOnly(giro);
    PrepareControls(this, false);
    datePaymentDate->SetDate(QDate::currentDate());
    for (QWidget* w : QList<QWidget*>{edGiroNumber, dateDueDate, edBank, edGiroId})
        w->setEnabled(giro);
}

void TDialogEditAPPayment::checkFiscalPaymentChange()
{
    const auto p = Payable();
    if (!p)
        return;
    const bool fiscal = checkFiscalPayment->isChecked();
    edCurrencyId->SetReadOnly(!fiscal);
    PrepareControls(this, false);
    const QString before = edCurrencyId->Text();
    SelectText(edCurrencyId, fiscal ? BaseCurrencyId() : p->szCurrencyId);
    // The same currency raises no change: the account and the open amount follow the box here.
    if (edCurrencyId->Text() == before)
        edCurrencyIdChange();
}

void TDialogEditAPPayment::edCurrencyIdChange()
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
    edAccountId->setText(Documents::PaymentAccountFor(*Coa(), preferred, fCashAndBankParentId, currency));
    AccountExit(edAccountId, edAccountName);
    edAmount->SetValue(Outstanding());
}

void TDialogEditAPPayment::AccountExit(TButtonEdit* account, QLineEdit* name)
{
    if (account->text().trimmed().isEmpty()) {
        if (checkGiroPayment->isChecked()) {
            if (const auto bankAccount = BankAccounts()->GetEntry(
                    UserWorkplace(), THelper::GetPickKey(edBank).trimmed(), THelper::GetPickKey(edGiroId).trimmed()))
                account->setText(bankAccount->szAccountId);
        } else {
            account->setText(fDefaultCashAccountId);
        }
    }
    name->setText(Coa()->GetAccountName(account->text().trimmed()));
}

void TDialogEditAPPayment::edBankChange()
{
    const QSignalBlocker quiet(edGiroId);
    edGiroId->clear();
    const QString bank = THelper::GetPickKey(edBank).trimmed();
    if (bank.isEmpty() || !Factory())
        return;
    THelper::FillPickEdit(edGiroId, BankAccounts()->GetEntryPairData(UserWorkplace(), bank).get(), false);
    edGiroId->setCurrentIndex(-1);
}

void TDialogEditAPPayment::edGiroIdChange()
{
    if (!Factory())
        return;
    const auto account = BankAccounts()->GetEntry(UserWorkplace(), THelper::GetPickKey(edBank).trimmed(),
                                                  THelper::GetPickKey(edGiroId).trimmed());
    edAccountId->setText(account ? account->szAccountId : QString());
    edAccountName->setText(account ? account->szAccountName : QString());
}

void TDialogEditAPPayment::edAnnotationExit()
{
    if (edAnnotation->text().trimmed().isEmpty())
        edAnnotation->setText(fDefaultAnnotation);
}

TRefusal TDialogEditAPPayment::Validate()
{
    const bool giro = checkGiroPayment->isChecked();
    if (giro) {
        if (edGiroNumber->text().trimmed().isEmpty())
            return Refuse(QStringLiteral("MessageError__GiroNumberMustBeFilled"), edGiroNumber);
        if (dateDueDate->Date() < QDate::currentDate())
            return Refuse(QStringLiteral("MessageError__DueDateWasPast"), dateDueDate);
        if (THelper::GetPickKey(edBank).trimmed().isEmpty())
            return Refuse(QStringLiteral("MessageError__BankMustBeDefined"), edBank);
        if (THelper::GetPickKey(edGiroId).trimmed().isEmpty())
            return Refuse(QStringLiteral("MessageError__GiroIdMustBeFilled"), edGiroId);
    }
    const QString currency = THelper::GetPickKey(edCurrencyId).trimmed();
    if (Coa()->GetCurrencyId(edAccountId->text().trimmed()).compare(currency, Qt::CaseInsensitive) != 0)
        return Refuse(QStringLiteral("MessageError__CashAccountCurrencyDoesNotMatch"), edAccountId);
    if (Coa()
            ->GetCurrencyId(edDiscountCashAccountId->text().trimmed())
            .compare(Payables()->GetCurrencyId(PayableId), Qt::CaseInsensitive) != 0)
        return Refuse(QStringLiteral("MsgErr__DiscountCashAccountCurrencyDoesNotMatch"), edDiscountCashAccountId);
    const TAmount amount = edAmount->Value();
    if (!(amount > TAmount()))
        return Refuse(QStringLiteral("MsgErr__PaymentAmountMustBeGreaterThanZero"), edAmount);
    // A return's balances are positive too: its refund is compared with the open refund.
    if (fGuard) {
        // An edited payment that is settled is in the balance already: it may stay as large.
        const TAmount open = Outstanding() + fStoredValue;
        if (amount > open) {
            const QString symbol =
                Manager<ICurrency>(TCurrencyConstants::ManagerClassName())->GetCurrencySymbol(currency);
            const QString shown = QLocale(QLocale::English).toString(open.ToDouble(), 'f', 2);
            edAmount->SetValue(open);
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

std::unique_ptr<TEntryPayablePayment> TDialogEditAPPayment::ReadControls() const
{
    auto p = std::make_unique<TEntryPayablePayment>();
    p->intPayableId = PayableId;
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

void TDialogEditAPPayment::LoadEntry()
{
    fPaymentId = EntryKey.toLongLong();
    if (PaymentList && !PaymentList->qryBrowser->Eof())
        fPaymentId = PaymentList->Value(QStringLiteral("intPaymentId")).toLongLong();
    const auto p = Payables()->GetEntryPayment(fPaymentId);
    if (!p)
        return;
    if (TGiroStatusConstants::IsCleared(p->szGiroStatusId))
        fStoredValue = p->decGiroAmount > TAmount() ? p->decGiroAmount : p->decAmount;
    datePaymentDate->SetDate(p->dtmPaymentDate.date());
    checkGiroPayment->setChecked(p->decGiroAmount > TAmount());
    checkFiscalPayment->setChecked(p->isFiscalPayment);
    SelectText(edCurrencyId, p->szCurrencyId);
    edAmount->SetValue(p->decAmount > TAmount() ? p->decAmount : p->decGiroAmount);
    edGiroNumber->setText(p->szGiroNumber);
    if (p->dtmDueDate.isValid())
        dateDueDate->SetDate(p->dtmDueDate.date());
    edBank->SetText(p->szBankId);
    if (p->szGiroId.isEmpty())
        edGiroId->setCurrentIndex(-1);
    else
        edGiroId->SetText(p->szGiroId);
    edAccountId->setText(p->szAccountId);
    edDiscountCashAccountId->setText(p->szAccountIdDiscount);
    edAccountName->setText(p->szAccountName);
    edDiscountCashAccountName->setText(p->szAccountNameDiscount);
    edAnnotation->setText(p->szAnnotation);
    memoNote->setPlainText(p->szNote);
}

void TDialogEditAPPayment::AddEntry()
{
    auto payment = ReadControls();
    payment->szGiroStatusId =
        checkGiroPayment->isChecked() ? TGiroStatusConstants::Pending() : TGiroStatusConstants::Cleared();
    Payables()->AddEntryPayment(*payment);
    fRemembered = {edBank->Text(),
                   edAccountId->text(),
                   edAccountName->text(),
                   edDiscountCashAccountId->text(),
                   edDiscountCashAccountName->text(),
                   edGiroId->Text(),
                   edCurrencyId->Text(),
                   edAnnotation->text()};
    TDialogs::Information(FormTexts().Value(QStringLiteral("Info__PaymentProcessSucceeded")));
}

void TDialogEditAPPayment::UpdateEntry()
{
    auto payment = ReadControls();
    payment->intPaymentId = fPaymentId;
    if (PaymentList && !PaymentList->qryBrowser->Eof())
        payment->szGiroStatusId = PaymentList->Value(QStringLiteral("szGiroStatusId"));
    Payables()->UpdateEntryPayment(*payment);
    // The payable's balances change with its payment: the viewer above searches again, and with it
    // the payment list.
    if (Viewer)
        Viewer->RefreshAgain();
    else if (PaymentList)
        PaymentList->RefreshAgain();
}

void TDialogEditAPPayment::ResetForNext()
{
    edPOId->setText(POId);
    datePaymentDate->SetDate(QDate::currentDate());
    dateDueDate->SetDate(QDate::currentDate());
    edBank->SetText(fRemembered.bank);
    edGiroId->SetText(fRemembered.giroId);
    edCurrencyId->SetText(fRemembered.currency);
    edAccountId->setText(fRemembered.account);
    edAccountName->setText(fRemembered.accountName);
    edDiscountCashAccountId->setText(fRemembered.discountAccount);
    edDiscountCashAccountName->setText(fRemembered.discountAccountName);
    edAnnotation->setText(fRemembered.annotation);
}
