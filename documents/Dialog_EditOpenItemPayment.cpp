/*
 * Shared base of the two open-item payment pages. It builds the payment controls in an order set
 * by the page's TShape and reads the workplace's payment settings. It proposes accounts as the
 * currency, bank and giro id change, and checks a payment before a descendant stores it.
 * CreateControls must run before ReadSettings and SetStartValues, because those fill and set the
 * controls it creates. Validate runs its checks in a fixed order and returns the first refusal.
 * AddEntry then stores the payment with a giro status and keeps the values it was made with in
 * fRemembered.
 */
#include "documents/Dialog_EditOpenItemPayment.h"

#include <QFormLayout>
#include <QLocale>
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
#include "ui/Dialogs.h"
#include "ui/NamedControl.h"
#include "ui/WindowOpen.h"

namespace {
// Each helper looks its manager up by class name on every call; nothing is cached in this file.
ICoa* Coa()
{
    return TAncestorBase::Manager<ICoa>(TCoaConstants::ManagerClassName());
}

IBankAccount* BankAccounts()
{
    return TAncestorBase::Manager<IBankAccount>(TBankAccountConstants::ManagerClassName());
}

ICurrency* Currencies()
{
    return TAncestorBase::Manager<ICurrency>(TCurrencyConstants::ManagerClassName());
}
}  // namespace

// The shape is copied into a const member, so a page's row order and change behaviour stay fixed
// for the dialog's whole life.
TDialogEditOpenItemPayment::TDialogEditOpenItemPayment(const QString& name, const QString& entryKey,
                                                       const QString& title, int mode, const TShape& shape)
    : TDialogEditOpenItem(name, entryKey, title, mode), fShape(shape)
{
}

// Created in the order of their rows, which is the order the user tabs through them.
void TDialogEditOpenItemPayment::CreateControls(QWidget* documentId)
{
    // The giro box and its four rows are made by two lambdas, so that each shape creates them
    // exactly once, each at its own place in the sequence.
    const auto createGiroBox = [this] { checkGiroPayment = NewNamed<QCheckBox>(this, "checkGiroPayment"); };
    const auto createGiroRows = [this] {
        edGiroNumber = NewNamed<QLineEdit>(this, "edGiroNumber");
        edGiroNumber->setMaxLength(50);
        dateDueDate = NewNamed<TDateEdit>(this, "dateDueDate");
        edBank = NewNamed<TPickEdit>(this, "edBank");
        edBank->SetDropDownList(true);
        edGiroId = NewNamed<TPickEdit>(this, "edGiroId");
        edGiroId->SetDropDownList(true);
    };
    datePaymentDate = NewNamed<TDateEdit>(this, "datePaymentDate");
    // With giroRowsLast (payables), the giro box is created right after the payment date, and its
    // rows wait until after the note.
    if (fShape.giroRowsLast)
        createGiroBox();
    checkFiscalPayment = NewNamed<QCheckBox>(this, "checkFiscalPayment");
    edCurrencyId = NewNamed<TPickEdit>(this, "edCurrencyId");
    edCurrencyId->SetDropDownList(true);
    edAmount = NewNamed<TCurrencyEdit>(this, "edAmount");
    // Without giroRowsLast (receivables), the box and its rows are created together, directly
    // below the amount.
    if (!fShape.giroRowsLast) {
        createGiroBox();
        createGiroRows();
    }
    edAccountId = NewNamed<TButtonEdit>(this, "edAccountId");
    edAccountName = NewNamed<QLineEdit>(this, "edAccountName");
    edAccountName->setReadOnly(true);
    edDiscountCashAccountId = NewNamed<TButtonEdit>(this, "edDiscountCashAccountId");
    edDiscountCashAccountName = NewNamed<QLineEdit>(this, "edDiscountCashAccountName");
    edDiscountCashAccountName->setReadOnly(true);
    edAnnotation = NewNamed<QLineEdit>(this, "edAnnotation");
    edAnnotation->setMaxLength(255);
    memoNote = NewNamed<QPlainTextEdit>(this, "memoNote");
    if (fShape.giroRowsLast)
        createGiroRows();

    // Built only after createGiroRows has run on both paths, because giroRows copies the pointers
    // that lambda sets. The rows list then repeats the creation order shape by shape.
    const QList<QWidget*> giroRows{edGiroNumber, dateDueDate, edBank, edGiroId};
    QList<QWidget*> rows{documentId, datePaymentDate};
    if (fShape.giroRowsLast)
        rows << checkGiroPayment;
    rows << checkFiscalPayment << edCurrencyId << edAmount;
    if (!fShape.giroRowsLast)
        rows << checkGiroPayment << giroRows;
    rows << edAccountId << edAccountName << edDiscountCashAccountId << edDiscountCashAccountName << edAnnotation
         << memoNote;
    if (fShape.giroRowsLast)
        rows << giroRows;
    auto* form = new QFormLayout;
    for (QWidget* w : rows)
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    // The giro box reacts to toggled, which also fires when the box is changed in code. The fiscal
    // box uses clicked, so only a user's click runs checkFiscalPaymentChange.
    connect(checkGiroPayment, &QCheckBox::toggled, this, [this] { checkGiroPaymentChange(); });
    connect(checkFiscalPayment, &QCheckBox::clicked, this, [this] { checkFiscalPaymentChange(); });
    connect(edCurrencyId, &TPickEdit::currentTextChanged, this, [this] { edCurrencyIdChange(); });
    connect(edBank, &TPickEdit::currentTextChanged, this, [this] { edBankChange(); });
    connect(edGiroId, &TPickEdit::currentTextChanged, this, [this] { edGiroIdChange(); });
}

void TDialogEditOpenItemPayment::InitializePage()
{
    // Every save hands the dialog to the descendant's ResetForNext to prepare the next payment.
    OnSaved = [this](TDialogEdit*) { ResetForNext(); };
    InitializeForm();
    edAmount->SetDecimalPlaces(4);  // the guard compares down to the last of the four stored decimals
}

void TDialogEditOpenItemPayment::ReadSettings(const TSettingKeys& keys)
{
    auto* config = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const QString common = TCommonConstants::ConfigurationOwner();
    // The default cash account and annotation are read under the page's own owner key. The fiscal
    // cash account and the cash-and-bank parent are read under the common owner, which both pages
    // share. Account ids are trimmed; the annotation is kept as stored.
    fDefaultCashAccountId = config->GetConfig(keys.owner, UserWorkplace(), keys.cashAccount).trimmed();
    fFiscalCashAccountId =
        config->GetConfig(common, UserWorkplace(), TCommonConstants::CashAccountIdForFiscalPaymentKey()).trimmed();
    fDefaultAnnotation = config->GetConfig(keys.owner, UserWorkplace(), keys.annotation);
    // Read strictly: a guard nobody can tell on or off is no guard.
    const QString guard = config->GetConfig(keys.owner, UserWorkplace(), keys.guard);
    // The value is trimmed before parsing, but the error message quotes the raw text. A value that
    // does not parse stops ReadSettings here, so nothing after this point is read.
    const auto parsed = TUtils::TryParseBoolean(guard.trimmed());
    if (!parsed)
        throw EAppError(QStringLiteral("'%1' is not a valid boolean value").arg(guard));
    fGuard = *parsed;
    // The account lookups list what lies under the cash-and-bank parent.
    fCashAndBankParentId =
        config->GetConfig(common, UserWorkplace(), TCommonConstants::CashAndBankParentAccountIdKey()).trimmed();
    fCurrencyViewFormat = WindowSetting(config, UserWorkplace(), common, TCommonConstants::CurrencyViewFormatKey());
    // The bank list is filled and then left with no selection, so the user must pick a bank.
    THelper::FillPickEdit(
        edBank, Manager<IBank>(TBankConstants::ManagerClassName())->GetPairEntries(UserWorkplace()).get(), false);
    edBank->setCurrentIndex(-1);
}

void TDialogEditOpenItemPayment::SetStartValues()
{
    // The giro box can be changed only in add mode; in edit mode it is disabled.
    checkGiroPayment->setEnabled(IsAddMode());
    datePaymentDate->SetDate(QDate::currentDate());
    dateDueDate->SetDate(QDate::currentDate());
    // Called directly, so that the account's read-only state and the giro rows match the box even
    // when it never toggles.
    checkGiroPaymentChange();
}

void TDialogEditOpenItemPayment::checkGiroPaymentChange()
{
    const bool giro = checkGiroPayment->isChecked();
    // A giro payment takes its account from the chosen bank account (edGiroIdChange), so the
    // account id cannot be typed while the box is checked.
    edAccountId->setReadOnly(giro);
    if (fShape.prepareOnGiroChange)
        PrepareControls(this, false);
    // Each toggle resets the payment date to today, replacing any date typed before.
    datePaymentDate->SetDate(QDate::currentDate());
    for (QWidget* w : QList<QWidget*>{edGiroNumber, dateDueDate, edBank, edGiroId})
        w->setEnabled(giro);
}

void TDialogEditOpenItemPayment::edCurrencyIdChange()
{
    // Returns before any manager is asked when Factory() gives nothing.
    if (!Factory())
        return;
    const QString currency = THelper::GetPickKey(edCurrencyId).trimmed();
    const QString symbol = Currencies()->GetCurrencySymbol(currency);
    edAmount->setToolTip(symbol);
    // The amount is in the payment's currency, and shown with its symbol.
    if (!fCurrencyViewFormat.isEmpty())
        edAmount->SetDisplayFormat(symbol.isEmpty() ? fCurrencyViewFormat
                                                    : THelper::PrefixList(fCurrencyViewFormat, symbol, true));
    // A fiscal payment prefers the fiscal cash account, any other payment the default cash
    // account. PaymentAccountFor receives that preference, the cash-and-bank parent and the
    // currency, and its result goes into the account box.
    const QString preferred = checkFiscalPayment->isChecked() ? fFiscalCashAccountId : fDefaultCashAccountId;
    edAccountId->setText(Documents::PaymentAccountFor(*Coa(), preferred, fCashAndBankParentId, currency));
    // AccountExit fills a still-empty account from the giro bank account or the default cash
    // account, then shows the account's name.
    AccountExit(edAccountId, edAccountName);
    // The amount is reset to the whole outstanding sum in the new currency, replacing what was
    // typed.
    edAmount->SetValue(Outstanding());
}

void TDialogEditOpenItemPayment::AccountExit(TButtonEdit* account, QLineEdit* name)
{
    // Only an empty account is filled; a typed id is kept and just its name is refreshed. With
    // giro, the bank account matching the chosen bank and giro id supplies the id. When none
    // matches, the box stays empty and the name is looked up for the empty id.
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

void TDialogEditOpenItemPayment::edBankChange()
{
    // With quietBankChange, the giro id box's signals are blocked for this scope, so clearing and
    // refilling it does not run edGiroIdChange and the account stays as it is. A null target makes
    // the blocker do nothing.
    const QSignalBlocker quiet(fShape.quietBankChange ? edGiroId : nullptr);
    edGiroId->clear();
    const QString bank = THelper::GetPickKey(edBank).trimmed();
    // An empty bank leaves the giro id list empty.
    if (bank.isEmpty() || !Factory())
        return;
    THelper::FillPickEdit(edGiroId, BankAccounts()->GetEntryPairData(UserWorkplace(), bank).get(), false);
    edGiroId->setCurrentIndex(-1);
}

void TDialogEditOpenItemPayment::edGiroIdChange()
{
    if (!Factory())
        return;
    // Looks up the bank account by bank and giro id. When none matches, both the account id and
    // its name are cleared.
    const auto account = BankAccounts()->GetEntry(UserWorkplace(), THelper::GetPickKey(edBank).trimmed(),
                                                  THelper::GetPickKey(edGiroId).trimmed());
    edAccountId->setText(account ? account->szAccountId : QString());
    edAccountName->setText(account ? account->szAccountName : QString());
}

void TDialogEditOpenItemPayment::edAnnotationExit()
{
    // Filled as the proposal is: a raw "@Name" would reach the cash document and the journal.
    if (edAnnotation->text().trimmed().isEmpty())
        edAnnotation->setText(DefaultAnnotationText());
}

QString TDialogEditOpenItemPayment::DefaultAnnotationText() const
{
    // The base has no open item, so FillAnnotation gets an empty value set.
    return TUtils::FillAnnotation(fDefaultAnnotation, {});
}

TRefusal TDialogEditOpenItemPayment::Validate()
{
    // The first refusal wins, checked in this order: giro details, cash account currency, discount
    // account currency, the page's amount rule, the overpayment guard, and for giro the account
    // itself.
    const bool giro = checkGiroPayment->isChecked();
    if (giro) {
        if (edGiroNumber->text().trimmed().isEmpty())
            return Refuse(QStringLiteral("MessageError__GiroNumberMustBeFilled"), edGiroNumber);
        // Only earlier dates are refused; a due date of today passes.
        if (dateDueDate->Date() < QDate::currentDate())
            return Refuse(QStringLiteral("MessageError__DueDateWasPast"), dateDueDate);
        if (THelper::GetPickKey(edBank).trimmed().isEmpty())
            return Refuse(QStringLiteral("MessageError__BankMustBeDefined"), edBank);
        if (THelper::GetPickKey(edGiroId).trimmed().isEmpty())
            return Refuse(QStringLiteral("MessageError__GiroIdMustBeFilled"), edGiroId);
    }
    const QString currency = THelper::GetPickKey(edCurrencyId).trimmed();
    // Compared case-insensitively: for example, an account in "usd" matches a payment in "USD".
    if (Coa()->GetCurrencyId(edAccountId->text().trimmed()).compare(currency, Qt::CaseInsensitive) != 0)
        return Refuse(QStringLiteral("MessageError__CashAccountCurrencyDoesNotMatch"), edAccountId);
    // The discount account must be in the open item's currency, not in the payment's, so it can
    // differ from the cash account's currency.
    if (Coa()
            ->GetCurrencyId(edDiscountCashAccountId->text().trimmed())
            .compare(ItemCurrencyId(), Qt::CaseInsensitive) != 0)
        return Refuse(QStringLiteral("MsgErr__DiscountCashAccountCurrencyDoesNotMatch"), edDiscountCashAccountId);
    const TAmount amount = edAmount->Value();
    if (auto refusal = RefuseAmount(amount); refusal.Refused())
        return refusal;
    if (fGuard) {
        // An edited payment that is settled is in the balance already: it may stay as large.
        const TAmount open = Outstanding() + fStoredValue;
        // Exceeds decides. For example, with 100 outstanding and an edited payment stored at 30,
        // open is 130. If 150 is refused, the amount box is set to 130 and the message shows the
        // symbol with "130.00".
        if (Exceeds(amount, open)) {
            const QString symbol = Currencies()->GetCurrencySymbol(currency);
            // English locale, 'f' format and two decimals, for example 12.5 shows as "12.50",
            // whatever the user's locale is.
            const QString shown = QLocale(QLocale::English).toString(open.ToDouble(), 'f', 2);
            edAmount->SetValue(open);
            return Refuse(QStringLiteral("MessageError__Overpayment"), edAmount,
                          {QStringLiteral("%1 %2").arg(symbol, shown)});
        }
    }
    // For giro, an empty account id is refused, and so is an id whose name box stayed empty, which
    // counts as an unknown account.
    if (giro) {
        if (edAccountId->text().trimmed().isEmpty())
            return Refuse(QStringLiteral("MessageError__AccountIdMustBeDefined"), edAccountId);
        if (edAccountName->text().trimmed().isEmpty())
            return Refuse(QStringLiteral("MessageError__AccountIdDoesNotExist"), edAccountId);
    }
    return Accepted();
}

void TDialogEditOpenItemPayment::AddEntry()
{
    // A giro payment is stored as pending, a cash payment as cleared.
    AddPayment(checkGiroPayment->isChecked() ? TGiroStatusConstants::Pending() : TGiroStatusConstants::Cleared());
    // Reached only when AddPayment returns; if it throws, neither the remembered values nor the
    // success message are set.
    fRemembered = {edBank->Text(),
                   edAccountId->text(),
                   edAccountName->text(),
                   edDiscountCashAccountId->text(),
                   edDiscountCashAccountName->text(),
                   edGiroId->Text(),
                   edCurrencyId->Text(),
                   edAnnotation->text(),
                   datePaymentDate->Date()};
    TDialogs::Information(FormTexts().Value(QStringLiteral("Info__PaymentProcessSucceeded")));
}
