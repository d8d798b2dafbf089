/*
 * Runs the accounts-receivable payment dialog on top of the shared open-item payment dialog. Each
 * payment belongs to one receivable, found through ReceivableId, and that receivable supplies the
 * currency, discount account, annotation and due amount. Receivable() asks the receivable manager
 * again on each call instead of keeping a copy. A fiscal payment switches to the base currency and
 * to the fiscal balance. Amounts are checked for sign against whether the receivable is a return,
 * compared by magnitude with what is due, and saved through AddEntryPayment or UpdateEntryPayment.
 */
#include "selling/Dialog_EditARPayment.h"

#include <QSignalBlocker>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceGiroStatus.h"
#include "documents/DocumentServices.h"
#include "framework/Utils.h"
#include "ledger/InterfaceCoa.h"
#include "selling/InterfaceCustomer.h"
#include "selling/InterfaceReceivable.h"
#include "selling/InterfaceSalesInvoice.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/NamedControl.h"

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
    // Gives the absolute value by subtracting from a zero TAmount. For example, -150 becomes 150
    // and 150 stays 150.
    return value < TAmount() ? TAmount() - value : value;
}
}  // namespace

TDialogEditARPayment::TDialogEditARPayment(const QString& entryKey, const QString& title, int mode)
    : TDialogEditOpenItemPayment(QStringLiteral("DialogEditARPayment"), entryKey, title, mode, {})
{
    edInvoiceId = NewNamed<QLineEdit>(this, "edInvoiceId");
    edInvoiceId->setReadOnly(true);
    CreateControls(edInvoiceId);

    connect(edAccountId, &QLineEdit::editingFinished, this, [this] { AccountExit(edAccountId, edAccountName); });
    connect(edDiscountCashAccountId, &QLineEdit::editingFinished, this, [this] { edDiscountCashAccountIdExit(); });
    // The account name is looked up on every text change, so an id that is typed or loaded shows
    // its name without the field being left.
    connect(edAccountId, &QLineEdit::textChanged, this,
            [this] { edAccountName->setText(Coa()->GetAccountName(edAccountId->text().trimmed())); });
    connect(edDiscountCashAccountId, &QLineEdit::textChanged, this, [this] {
        edDiscountCashAccountName->setText(Coa()->GetAccountName(edDiscountCashAccountId->text().trimmed()));
    });
    connect(edAnnotation, &QLineEdit::editingFinished, this, [this] { edAnnotationExit(); });

    InitializePage();
    // Settings are read only when a manager factory exists. Only in that case does
    // LookupAdditional take fCashAndBankParentId.
    if (Factory()) {
        ReadSettings({TReceivableConstants::ManagerClassName(), TReceivableConstants::PaymentCashAccountKey(),
                      TReceivableConstants::DefaultPaymentAnnotationKey(),
                      TReceivableConstants::PaymentAmountGuardKey()});
        LookupAdditional = fCashAndBankParentId;
    }
    SetStartValues();
}

std::unique_ptr<TEntryReceivable> TDialogEditARPayment::Receivable() const
{
    // Zero means no receivable is chosen. Then no manager call is made and null is returned, which
    // each caller in this file checks.
    return ReceivableId == 0 ? nullptr : Receivables()->GetEntry(ReceivableId);
}

void TDialogEditARPayment::PrepareForReceivable()
{
    edInvoiceId->setText(InvoiceId);
    const auto r = Receivable();
    if (!r)
        return;
    // A fiscal payment is offered only for a taxable receivable.
    checkFiscalPayment->setEnabled(r->isTaxable);
    edCurrencyId->clear();
    // The receivable's currency always comes first, and the base currency is added only if it
    // differs. A foreign-currency receivable therefore lists its own currency and then the base,
    // while a base-currency receivable lists it once.
    edCurrencyId->addItem(r->szCurrencyId);
    if (r->szCurrencyId.compare(BaseCurrencyId(), Qt::CaseInsensitive) != 0)
        edCurrencyId->addItem(BaseCurrencyId());
    if (IsAddMode()) {
        edCurrencyId->setCurrentIndex(0);
        // The discount goes out in the receivable's currency.
        edDiscountCashAccountId->setText(
            Documents::PaymentAccountFor(*Coa(), fDefaultCashAccountId, fCashAndBankParentId, r->szCurrencyId));
        edAnnotation->setText(DefaultAnnotation(*r));
    }
    // Runs in both add and edit mode, so the controls that depend on the currency follow the
    // choice made above.
    edCurrencyIdChange();
}

QString TDialogEditARPayment::DefaultAnnotation(const TEntryReceivable& r) const
{
    // A negative amount marks a sales return. Its template comes from the configuration of the
    // receivable's workplace instead of the default annotation.
    const QString text = r.decAmount < TAmount()
                             ? Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                   ->GetConfig(TReceivableConstants::ManagerClassName(), r.szWorkplaceId,
                                               TReceivableConstants::SalesReturnAnnotationKey())
                             : fDefaultAnnotation;
    const QString nickname = Manager<ICustomer>(TCustomerConstants::ManagerClassName())
                                 ->GetCustomerNickname(r.szWorkplaceId, r.szCustomerId);
    // The sales order is asked for only when the text names it.
    const bool namesOrder = text.contains(QLatin1String("@SoId"), Qt::CaseInsensitive);
    return TUtils::FillAnnotation(
        text, {{QStringLiteral("PartyId"), r.szCustomerId},
               {QStringLiteral("PartyName"), r.szCustomerName},
               {QStringLiteral("PartyNickname"), nickname},
               {QStringLiteral("InvoiceId"), r.szInvoiceId},
               {QStringLiteral("SoId"), namesOrder && !r.szInvoiceId.isEmpty()
                                            ? Manager<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName())
                                                  ->GetSOId(r.szWorkplaceId, r.szInvoiceId)
                                            : QString()}});
}

QString TDialogEditARPayment::DefaultAnnotationText() const
{
    const auto r = Receivable();
    // With no receivable, the text comes from the base dialog.
    return r ? DefaultAnnotation(*r) : TDialogEditOpenItemPayment::DefaultAnnotationText();
}

TAmount TDialogEditARPayment::DueAmount() const
{
    const auto r = Receivable();
    if (!r)
        return TAmount();
    // A non-fiscal payment owes the base balance in the receivable's currency.
    if (!checkFiscalPayment->isChecked())
        return r->decBalance;
    // A fiscal payment in the base currency converts the fiscal balance by the taxation rate,
    // rounding half to even; for example, 10 at a rate of 1.5 gives 15. In any other currency the
    // fiscal balance is owed as stored.
    if (THelper::GetPickKey(edCurrencyId).trimmed().compare(BaseCurrencyId(), Qt::CaseInsensitive) == 0)
        return TAmount::FromDoubleHalfEven(r->decBalanceFiscal.ToDouble() * r->decTaxationExchangeRate);
    return r->decBalanceFiscal;
}

void TDialogEditARPayment::checkFiscalPaymentChange()
{
    const auto r = Receivable();
    if (!r)
        return;
    // The base currency is used for a fiscal payment and the receivable's own otherwise. If
    // several items match, the loop leaves the last one selected.
    const QString currency = checkFiscalPayment->isChecked() ? BaseCurrencyId() : r->szCurrencyId;
    for (int i = 0; i < edCurrencyId->count(); ++i)
        if (edCurrencyId->itemText(i).compare(currency, Qt::CaseInsensitive) == 0)
            edCurrencyId->setCurrentIndex(i);
    edCurrencyIdChange();
}

void TDialogEditARPayment::edDiscountCashAccountIdExit()
{
    // An empty discount account falls back to the default cash account, except on a giro payment,
    // where it stays empty.
    if (edDiscountCashAccountId->text().trimmed().isEmpty() && !checkGiroPayment->isChecked())
        edDiscountCashAccountId->setText(fDefaultCashAccountId);
    edDiscountCashAccountName->setText(Coa()->GetAccountName(edDiscountCashAccountId->text().trimmed()));
}

QString TDialogEditARPayment::ItemCurrencyId() const
{
    return Receivables()->GetCurrencyId(ReceivableId);
}

// A return is refunded: its payments go out, so they are negative; any other is positive.
TRefusal TDialogEditARPayment::RefuseAmount(const TAmount& amount)
{
    // A zero amount is refused before the manager is asked whether the receivable is a return.
    if (amount.IsZero())
        return Refuse(QStringLiteral("MsgErr__PaymentAmountNeverDefined"), edAmount);
    const bool isReturn = Receivables()->IsReturn(ReceivableId);
    if (isReturn && amount > TAmount())
        return Refuse(QStringLiteral("MsgErr__ReturnPaymentAmountMustBeNegative"), edAmount);
    if (!isReturn && amount < TAmount())
        return Refuse(QStringLiteral("MsgErr__NegativePaymentAmountOnlyAllowedForReturn"), edAmount);
    return Accepted();
}

bool TDialogEditARPayment::Exceeds(const TAmount& amount, const TAmount& due) const
{
    // The comparison uses magnitudes, so negative refunds are checked the same way. Against a due
    // amount of -100, an amount of -120 exceeds it and -80 does not.
    return Magnitude(due) < Magnitude(amount);
}

std::unique_ptr<TEntryReceivablePayment> TDialogEditARPayment::ReadControls() const
{
    auto p = std::make_unique<TEntryReceivablePayment>();
    // Only the receivable id is set here; every other field comes from ReadCommonFields.
    p->intReceivableId = ReceivableId;
    ReadCommonFields(*p);
    return p;
}

void TDialogEditARPayment::AddPayment(const QString& giroStatusId)
{
    auto payment = ReadControls();
    // The giro status chosen by the caller is stamped on the new payment before it is added.
    payment->szGiroStatusId = giroStatusId;
    Receivables()->AddEntryPayment(*payment);
}

// The stored payment is shown as it is: the currency update that proposes the due amount and the
// default account runs first, then the payment's own amount, accounts and dates replace them.
void TDialogEditARPayment::LoadEntry()
{
    // The entry key is the payment id as text. A key that does not parse gives 0.
    const auto p = Receivables()->GetEntryPayment(EntryKey.toLongLong());
    if (!p)
        return;
    const auto r = Receivable();
    checkFiscalPayment->setChecked(p->isFiscalPayment);
    // A fiscal payment was made in the base currency. Otherwise the receivable's currency is
    // preferred, and the payment's own currency is used only when no receivable is found.
    const QString currency = p->isFiscalPayment ? BaseCurrencyId() : (r ? r->szCurrencyId : p->szCurrencyId);
    {
        // Blocked so that setting the text fires no change handler; edCurrencyIdChange then runs
        // once, below, before the stored values overwrite what it proposes.
        const QSignalBlocker quiet(edCurrencyId);
        edCurrencyId->SetText(currency);
    }
    edCurrencyIdChange();
    // A nonzero giro amount marks a giro payment. The amount shown is the giro amount whenever the
    // plain amount is zero.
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
    // The stored value is recorded only for a cleared giro status. It takes the giro amount when
    // one is present, else the plain amount.
    if (TGiroStatusConstants::IsCleared(p->szGiroStatusId))
        fStoredValue = p->decGiroAmount.IsZero() ? p->decAmount : p->decGiroAmount;
}

void TDialogEditARPayment::UpdateEntry()
{
    auto payment = ReadControls();
    payment->intPaymentId = EntryKey.toLongLong();
    // The giro status loaded with the payment is written back unchanged.
    payment->szGiroStatusId = fGiroStatusId;
    Receivables()->UpdateEntryPayment(*payment);
    // Viewer is optional; when it is set, the list of open receivables is searched again after the
    // update.
    if (Viewer)
        Viewer->RefreshAgain();
}

void TDialogEditARPayment::ResetForNext()
{
    // Restores the values kept in fRemembered from the last payment, except the due date, which
    // resets to today.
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
