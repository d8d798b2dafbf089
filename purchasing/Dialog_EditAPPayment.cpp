/*
 * Dialog for entering or editing a payment against an accounts-payable item, built on the shared
 * open-item payment dialog. The constructor adds the read-only PO field, wires exit handlers,
 * reads the payable settings and sets start values. PrepareForPayable loads the payable and limits
 * the currency choice to the payable's currency and the base currency. checkFiscalPaymentChange
 * switches between those two currencies, and Outstanding gives the open amount for the chosen
 * mode. LoadEntry fills the controls from a stored payment, ReadControls collects them for
 * AddPayment and UpdateEntry, and ResetForNext restores the remembered values for the next
 * payment.
 */
#include "purchasing/Dialog_EditAPPayment.h"

#include <QSignalBlocker>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceGiroStatus.h"
#include "documents/DocumentServices.h"
#include "framework/InterfaceCommon.h"
#include "framework/Sql.h"
#include "framework/Utils.h"
#include "ledger/InterfaceCoa.h"
#include "purchasing/InterfacePayable.h"
#include "purchasing/InterfaceSupplier.h"
#include "ui/ControlExit.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/NamedControl.h"

namespace {
IPayable* Payables()
{
    return TAncestorBase::Manager<IPayable>(TPayableConstants::ManagerClassName());
}

ICoa* Coa()
{
    return TAncestorBase::Manager<ICoa>(TCoaConstants::ManagerClassName());
}

void SelectText(TPickEdit* pick, const QString& text)
{
    // There is no break, so the last case-insensitive match is selected. With no match, the
    // current selection is kept.
    for (int i = 0; i < pick->count(); ++i)
        if (pick->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            pick->setCurrentIndex(i);
}
}  // namespace

TDialogEditAPPayment::TDialogEditAPPayment(const QString& entryKey, const QString& title, int mode)
    : TDialogEditOpenItemPayment(QStringLiteral("DialogEditAPPayment"), entryKey, title, mode,
                                 {.giroRowsLast = true, .quietBankChange = true, .prepareOnGiroChange = true})
{
    edPOId = NewNamed<QLineEdit>(this, "edPOId");
    edPOId->setReadOnly(true);
    // The PO field is created and set read-only before CreateControls receives it.
    CreateControls(edPOId);
    memoNote->setMaximumHeight(60);

    OnExit(edAccountId, [this] { AccountExit(edAccountId, edAccountName); });
    OnExit(edDiscountCashAccountId, [this] { AccountExit(edDiscountCashAccountId, edDiscountCashAccountName); });
    OnExit(edAnnotation, [this] { edAnnotationExit(); });
    // Each date fills itself when left empty on exit.
    for (TDateEdit* date : {datePaymentDate, dateDueDate})
        OnExit(date, [date] { FillEmptyDate(date); });

    InitializePage();
    // Settings and the cash-and-bank lookup filter are set only when a factory and a logged-on
    // user exist. Otherwise the dialog starts with the defaults that SetStartValues gives.
    if (Factory() && CurrentUser()) {
        ReadSettings({TPayableConstants::ManagerClassName(), TPayableConstants::PaymentCashAccountKey(),
                      TPayableConstants::DefaultPaymentAnnotationKey(), TPayableConstants::PaymentAmountGuardKey()});
        // A typed value: the lookup's placeholder takes it as a literal.
        LookupAdditionalEx = TSql::Text(fCashAndBankParentId);
    }
    SetStartValues();
}

std::unique_ptr<TEntryPayable> TDialogEditAPPayment::Payable() const
{
    // A PayableId of 0 means no payable, so nothing is looked up.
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
        // The blocker keeps the rebuild of the list from firing currency-change handling half-way
        // through. In add mode edCurrencyIdChange is called explicitly once the accounts are set.
        const QSignalBlocker quiet(edCurrencyId);
        edCurrencyId->clear();
        edCurrencyId->addItem(p->szCurrencyId);
        // For example, a USD payable with base currency IDR offers USD and IDR, while an IDR
        // payable offers only IDR. Index 0 is always the payable's own currency.
        if (p->szCurrencyId.compare(BaseCurrencyId(), Qt::CaseInsensitive) != 0)
            edCurrencyId->addItem(BaseCurrencyId());
        edCurrencyId->setCurrentIndex(0);
    }
    edCurrencyId->SetReadOnly(true);
    // Accounts, annotation and currency follow-up are filled only for a new payment; an edited one
    // keeps its stored values.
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
    const QString nickname = Manager<ISupplier>(TSupplierConstants::ManagerClassName())
                                 ->GetSupplierNickname(p.szWorkplaceId, p.szSupplierId);
    return TUtils::FillAnnotation(fDefaultAnnotation, {{QStringLiteral("PartyId"), p.szSupplierId},
                                                       {QStringLiteral("PartyName"), p.szSupplierName},
                                                       {QStringLiteral("PartyNickname"), nickname},
                                                       {QStringLiteral("InvoiceId"), p.szInvoiceId},
                                                       {QStringLiteral("PoId"), p.szPOId}});
}

QString TDialogEditAPPayment::DefaultAnnotationText() const
{
    const auto p = Payable();
    return p ? DefaultAnnotation(*p) : TDialogEditOpenItemPayment::DefaultAnnotationText();
}

TAmount TDialogEditAPPayment::Outstanding() const
{
    const auto p = Payable();
    if (!p)
        return TAmount();
    // A non-fiscal payment is compared with the balance in the payable's currency.
    if (!checkFiscalPayment->isChecked())
        return p->decBalance;
    // A fiscal payment in the base currency converts the fiscal balance. For example, 100 at a
    // taxation rate of 15000 gives 1,500,000. In any other currency the fiscal balance is used as
    // it is.
    if (THelper::GetPickKey(edCurrencyId).trimmed().compare(BaseCurrencyId(), Qt::CaseInsensitive) == 0)
        return p->decBalanceFiscal.MultipliedBy(p->decTaxationExchangeRate);
    return p->decBalanceFiscal;
}

void TDialogEditAPPayment::checkFiscalPaymentChange()
{
    const auto p = Payable();
    if (!p)
        return;
    const bool fiscal = checkFiscalPayment->isChecked();
    // The currency can be chosen only for a fiscal payment; otherwise it stays read-only.
    edCurrencyId->SetReadOnly(!fiscal);
    PrepareControls(this, false);
    const QString before = edCurrencyId->Text();
    SelectText(edCurrencyId, fiscal ? BaseCurrencyId() : p->szCurrencyId);
    // The same currency raises no change: the account and the open amount follow the box here.
    if (edCurrencyId->Text() == before)
        edCurrencyIdChange();
}

QString TDialogEditAPPayment::ItemCurrencyId() const
{
    return Payables()->GetCurrencyId(PayableId);
}

// A return's balances are positive too: its refund is compared with the open refund.
TRefusal TDialogEditAPPayment::RefuseAmount(const TAmount& amount)
{
    // Zero and negative amounts are refused, and the amount control gets the message.
    if (!(amount > TAmount()))
        return Refuse(QStringLiteral("MsgErr__PaymentAmountMustBeGreaterThanZero"), edAmount);
    return Accepted();
}

bool TDialogEditAPPayment::Exceeds(const TAmount& amount, const TAmount& open) const
{
    // Strictly greater, so paying exactly the open amount is allowed.
    return amount > open;
}

std::unique_ptr<TEntryPayablePayment> TDialogEditAPPayment::ReadControls() const
{
    auto p = std::make_unique<TEntryPayablePayment>();
    p->intPayableId = PayableId;
    ReadCommonFields(*p);
    return p;
}

void TDialogEditAPPayment::LoadEntry()
{
    // The key is the starting point; the payment list's current row, when there is one, takes its
    // place.
    fPaymentId = EntryKey.toLongLong();
    if (PaymentList && !PaymentList->qryBrowser->Eof())
        fPaymentId = PaymentList->Value(QStringLiteral("intPaymentId")).toLongLong();
    const auto p = Payables()->GetEntryPayment(fPaymentId);
    if (!p)
        return;
    // fStoredValue is set only for a cleared giro. It takes the giro amount when that is positive
    // and the payment amount otherwise.
    if (TGiroStatusConstants::IsCleared(p->szGiroStatusId))
        fStoredValue = p->decGiroAmount > TAmount() ? p->decGiroAmount : p->decAmount;
    datePaymentDate->SetDate(p->dtmPaymentDate.date());
    checkGiroPayment->setChecked(p->decGiroAmount > TAmount());
    checkFiscalPayment->setChecked(p->isFiscalPayment);
    SelectText(edCurrencyId, p->szCurrencyId);
    // When the payment amount is zero, the giro amount is shown instead.
    edAmount->SetValue(p->decAmount > TAmount() ? p->decAmount : p->decGiroAmount);
    edGiroNumber->setText(p->szGiroNumber);
    if (p->dtmDueDate.isValid())
        dateDueDate->SetDate(p->dtmDueDate.date());
    edBank->SetText(p->szBankId);
    // An empty giro id clears the selection instead of looking for an empty item.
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

void TDialogEditAPPayment::AddPayment(const QString& giroStatusId)
{
    auto payment = ReadControls();
    payment->szGiroStatusId = giroStatusId;
    Payables()->AddEntryPayment(*payment);
}

void TDialogEditAPPayment::UpdateEntry()
{
    auto payment = ReadControls();
    payment->intPaymentId = fPaymentId;
    // The giro status comes from the list's current row; without a row, it stays as ReadControls
    // left it.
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
    // Dates go back to today and the other fields to the values in fRemembered, so consecutive
    // payments keep the bank, currency, accounts and annotation.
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
