/*
 * Enters or changes a supplier payable. In add mode a known order id fills the supplier, currency,
 * amounts and rates from that purchase order; without an order, the supplier lookup and the typed
 * amount drive the form, while edit mode loads the stored payable and locks its order, supplier
 * and flags. ShowPayable fills the controls while fShowing is raised so the change handlers stay
 * quiet, then reruns the dependent ones once. ReadControls builds the record that AddEntry and
 * UpdateEntry save, and after each save ResetForNext carries the invoice date and flags into the
 * next entry.
 */
#include "purchasing/Dialog_EditPayable.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "admin/InterfaceConfiguration.h"
#include "framework/Errors.h"
#include "framework/InterfaceCommon.h"
#include "framework/Query.h"
#include "purchasing/Dialog_EditSupplier.h"
#include "purchasing/InterfacePayable.h"
#include "purchasing/InterfacePurchaseOrder.h"
#include "purchasing/InterfaceSupplier.h"
#include "reference/InterfaceCurrency.h"
#include "reference/InterfacePaymentTerm.h"
#include "ui/ButtonEdit.h"
#include "ui/ControlExit.h"
#include "ui/ControlValue.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
// Fetches the payable manager by its registered class name on every call; the next three helpers
// do the same for suppliers, orders and currencies.
IPayable* Payables()
{
    return TAncestorBase::Manager<IPayable>(TPayableConstants::ManagerClassName());
}

ISupplier* Suppliers()
{
    return TAncestorBase::Manager<ISupplier>(TSupplierConstants::ManagerClassName());
}

IPurchaseOrder* Orders()
{
    return TAncestorBase::Manager<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName());
}

ICurrency* Currencies()
{
    return TAncestorBase::Manager<ICurrency>(TCurrencyConstants::ManagerClassName());
}

// Shared by AddPaymentGrid and ShowPayments, so the grid and its filling read the same payable and
// order columns.
const TOpenItemPaymentColumns kPaymentColumns{"intPayableId", "POId", true};
}  // namespace

TDialogEditPayable::TDialogEditPayable(const QString& entryKey, const QString& title, int mode)
    : TDialogEditOpenItem(QStringLiteral("DialogEditPayable"), entryKey, title, mode),
      tbmPayment(std::make_unique<TMemTable>())
{
    auto* form = new QFormLayout;
    checkBeginningBalance = NewNamed<QCheckBox>(this, "checkBeginningBalance");
    edInvoiceId = NewNamed<QLineEdit>(this, "edInvoiceId");
    edInvoiceId->setMaxLength(50);
    checkUsePOReference = NewNamed<QCheckBox>(this, "checkUsePOReference");
    edPOId = NewNamed<TButtonEdit>(this, "edPOId");
    edPOId->setMaxLength(50);
    checkIsReturn = NewNamed<QCheckBox>(this, "checkIsReturn");
    checkIsImport = NewNamed<QCheckBox>(this, "checkIsImport");
    memoAnnotation = NewNamed<QPlainTextEdit>(this, "memoAnnotation");
    memoAnnotation->setMaximumHeight(60);
    edSupplierId = NewNamed<TButtonEdit>(this, "edSupplierId");
    edSupplierId->setMaxLength(50);
    edSupplierName = NewNamed<QLineEdit>(this, "edSupplierName");
    // Read-only: the name comes from the supplier lookup on exit, and Validate takes an empty name
    // as an unknown supplier.
    edSupplierName->setReadOnly(true);
    lblAddNewSupplier = NewNamed<TLinkLabel>(this, "lblAddNewSupplier");
    lblAddNewSupplier->setCursor(Qt::PointingHandCursor);
    lblAddNewSupplier->onClick = [this] { lblAddNewSupplierClick(); };
    dateInvoiceDate = NewNamed<TDateEdit>(this, "dateInvoiceDate");
    edPaymentTermId_DropdownList = NewNamed<TPickEdit>(this, "edPaymentTermId_DropdownList");
    edPaymentTermId_DropdownList->SetDropDownList(true);
    edCurrencyId = NewNamed<QLineEdit>(this, "edCurrencyId");
    // Never typed: the currency comes from the supplier, the order or the base-currency checkbox.
    edCurrencyId->setReadOnly(true);
    checkUseBaseCurrency = NewNamed<QCheckBox>(this, "checkUseBaseCurrency");
    edExchangeRate_Float = NewNamed<TFloatEdit>(this, "edExchangeRate_Float");
    edCurrentExchangeRate_Float = NewNamed<TFloatEdit>(this, "edCurrentExchangeRate_Float");
    // The read-only "current" rates hold the last proposed or loaded rate; RateExit restores it
    // when the editable rate is left at 0.
    edCurrentExchangeRate_Float->setReadOnly(true);
    edTaxationExchangeRate_Float = NewNamed<TFloatEdit>(this, "edTaxationExchangeRate_Float");
    edCurrentTaxationExchangeRate_Float = NewNamed<TFloatEdit>(this, "edCurrentTaxationExchangeRate_Float");
    edCurrentTaxationExchangeRate_Float->setReadOnly(true);
    checkSubjectToVAT = NewNamed<QCheckBox>(this, "checkSubjectToVAT");
    edAmount = NewNamed<TCurrencyEdit>(this, "edAmount");
    edBaseAmount = NewNamed<TCurrencyEdit>(this, "edBaseAmount");
    // Computed only, by UpdateBaseAmount.
    edBaseAmount->setReadOnly(true);
    for (QWidget* w : QList<QWidget*>{checkBeginningBalance, edInvoiceId, checkUsePOReference, edPOId, checkIsReturn,
                                      checkIsImport, memoAnnotation, edSupplierId, edSupplierName})
        AddCaptionedRow(form, w);
    // The add-supplier link sits under the supplier fields in an uncaptioned row.
    form->addRow(QString(), lblAddNewSupplier);
    for (QWidget* w : QList<QWidget*>{dateInvoiceDate, edPaymentTermId_DropdownList, edCurrencyId, checkUseBaseCurrency,
                                      edExchangeRate_Float, edCurrentExchangeRate_Float, edTaxationExchangeRate_Float,
                                      edCurrentTaxationExchangeRate_Float, checkSubjectToVAT, edAmount, edBaseAmount})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    lblPayment = NewNamed<QLabel>(this, "lblPayment");
    dbgPayment = AddPaymentGrid(lblPayment, tbmPayment.get(), kPaymentColumns);

    OnExit(edPOId, [this] { edPOIdExit(); });
    OnExit(edSupplierId, [this] { edSupplierIdExit(); });
    OnExit(dateInvoiceDate, [this] { FillEmptyDate(dateInvoiceDate); });
    OnExit(edExchangeRate_Float, [this] { RateExit(edExchangeRate_Float, edCurrentExchangeRate_Float); });
    OnExit(edTaxationExchangeRate_Float,
           [this] { RateExit(edTaxationExchangeRate_Float, edCurrentTaxationExchangeRate_Float); });
    connect(edSupplierId, &QLineEdit::textChanged, this, [this] { edSupplierIdChange(); });
    // The invoice date can be edited only while a supplier name is shown.
    connect(edSupplierName, &QLineEdit::textChanged, this,
            [this] { dateInvoiceDate->setEnabled(!edSupplierName->text().trimmed().isEmpty()); });
    connect(edCurrencyId, &QLineEdit::textChanged, this, [this] { edCurrencyIdChange(); });
    connect(dateInvoiceDate, &TDateEdit::dateChanged, this, [this] { dateInvoiceDateChange(); });
    // These two boxes listen to clicked, which setChecked never emits, so code that sets them
    // (currency change, ShowPayable, ResetForNext) does not rerun their handlers; the order and
    // opening-balance boxes use toggled and react to code as well.
    connect(checkUseBaseCurrency, &QCheckBox::clicked, this, [this] { checkUseBaseCurrencyChange(); });
    connect(checkSubjectToVAT, &QCheckBox::clicked, this, [this] { checkSubjectToVATChange(); });
    connect(checkUsePOReference, &QCheckBox::toggled, this, [this] { checkUsePOReferenceChange(); });
    connect(checkBeginningBalance, &QCheckBox::toggled, this, [this] { checkBeginningBalanceChange(); });
    connect(edExchangeRate_Float, &TFloatEdit::valueChanged, this,
            [this] { RateChange(edExchangeRate_Float, edCurrentExchangeRate_Float); });
    connect(edTaxationExchangeRate_Float, &TFloatEdit::valueChanged, this,
            [this] { RateChange(edTaxationExchangeRate_Float, edCurrentTaxationExchangeRate_Float); });
    connect(edAmount, &TCurrencyEdit::valueChanged, this, [this] { UpdateBaseAmount(); });

    // After every save the form is reset for the next entry instead of emptied.
    OnSaved = [this](TDialogEdit*) { ResetForNext(); };
    InitializeForm();
    dbgPayment->SetCaptions(FormTexts());
    BrowserFrame = FindBrowserFrame();
    // Currency format and payment terms are read only when a factory and a user are present;
    // otherwise the dropdown stays empty.
    if (Factory() && CurrentUser()) {
        fCurrencyViewFormat = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                  ->GetConfig(TCommonConstants::ConfigurationOwner(), UserWorkplace(),
                                              TCommonConstants::CurrencyViewFormatKey());
        THelper::FillPickEdit(
            edPaymentTermId_DropdownList,
            Manager<IPaymentTerm>(TPaymentTermConstants::ManagerClassName())->GetPairEntries(UserWorkplace()).get(),
            false);
        // No term is preselected: the supplier or the order supplies it, and Validate refuses an
        // empty one.
        edPaymentTermId_DropdownList->setCurrentIndex(-1);
    }
    checkIsReturn->setEnabled(false);
    dateInvoiceDate->setEnabled(false);
    {
        // Blocked so that setting today's date runs no rate lookup before a currency is set.
        const QSignalBlocker quiet(dateInvoiceDate);
        dateInvoiceDate->SetDate(QDate::currentDate());
    }
    fLastInvoiceDate = dateInvoiceDate->Date();
    checkSubjectToVAT->setChecked(true);
    // Starts ticked and locked; checkBeginningBalanceChange clears and locks it for an opening
    // balance, and ticks it again, now unlocked, when that box is cleared.
    checkUsePOReference->setChecked(true);
    checkUsePOReference->setEnabled(false);
    // A payable that is still being added has no payments to show.
    lblPayment->setEnabled(!IsAddMode());
    dbgPayment->setEnabled(!IsAddMode());
    checkUsePOReferenceChange();
}

TDialogEditPayable::~TDialogEditPayable() = default;

// Case-insensitive, so "usd" matches a base currency of "USD".
bool TDialogEditPayable::IsBase(const QString& currencyId) const
{
    return currencyId.compare(BaseCurrencyId(), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<TEntryPayable> TDialogEditPayable::PayableFromOrder(const TEntryPurchaseOrder& order) const
{
    // Copies the order header into a new payable, taxable by default; invoice id, invoice date and
    // annotation stay empty, which is why edPOIdExit keeps the typed ones.
    auto r = std::make_unique<TEntryPayable>();
    r->szWorkplaceId = order.szWorkplaceId;
    r->szPOId = order.szPOId;
    r->isReturn = order.isReturn;
    r->isImport = order.isImport;
    r->szSupplierId = order.szSupplierId;
    r->szSupplierName = order.szSupplierName;
    r->szPaymentTermId = order.szPaymentTermId;
    r->szCurrencyId = order.szCurrencyId;
    r->decExchangeRate = order.decExchangeRate;
    r->decDiscountAmount = order.decDiscount;
    r->decTaxBaseAmount = order.decTaxBase;
    r->decAmount = order.decAmount;
    r->isTaxable = true;
    // An order from before the financial year becomes an opening balance without journal.
    r->isBeginningBalance = order.dtmDate < QDate(FinancialYear(order.szWorkplaceId), 1, 1);
    return r;
}

void TDialogEditPayable::ShowPayable(const TEntryPayable& entry)
{
    // The cached order amounts are set first because UpdateBaseAmount, run at the end, reads them.
    fDiscount = entry.decDiscountAmount;
    fTaxBase = entry.decTaxBaseAmount;
    fJournalReferenceId = entry.szJournalReferenceId;
    fCurrencyId = entry.szCurrencyId;
    // The goods value is recomputed from the order each time; a payable without order keeps zero,
    // which UpdateBaseAmount reads as having no order.
    fAmountExcludingTax =
        entry.szPOId.isEmpty() ? TAmount() : Orders()->CalculateAmountExcludingTax(entry.szWorkplaceId, entry.szPOId);
    // The order's rate first: a stored payable knows no rate of its own, and the VAT computed with
    // a rate still 0 would leave the VAT part out of the base amount.
    if (fTaxRate == 0 && !entry.szPOId.isEmpty())
        fTaxRate = Orders()->GetTaxRate(entry.szWorkplaceId, entry.szPOId);
    // fTaxRate lasts until ResetForNext clears it, so a rate that edPOIdExit set just before this
    // call is the one used here.
    fTax = fTaxBase.MultipliedBy(fTaxRate);
    // Remembered so that ticking VAT again restores this rate instead of 0.
    fProposedTaxationRate = entry.decTaxationExchangeRate;

    // While raised, the change handlers triggered by the setters below return at once.
    fShowing = true;
    edInvoiceId->setText(entry.szInvoiceId);
    // An invalid stored date leaves the date already in the control, as when an order passes no
    // invoice date.
    if (entry.dtmInvoiceDate.isValid())
        dateInvoiceDate->SetDate(entry.dtmInvoiceDate.date());
    checkIsReturn->setChecked(entry.isReturn);
    checkIsImport->setChecked(entry.isImport);
    checkBeginningBalance->setChecked(entry.isBeginningBalance);
    edTaxationExchangeRate_Float->SetValue(entry.decTaxationExchangeRate);
    edCurrentTaxationExchangeRate_Float->SetValue(entry.decTaxationExchangeRate);
    // The order box follows whether the payable carries an order id.
    checkUsePOReference->setChecked(!entry.szPOId.isEmpty());
    edPOId->setText(entry.szPOId);
    memoAnnotation->setPlainText(entry.szAnnotation);
    edSupplierId->setText(entry.szSupplierId);
    edSupplierName->setText(entry.szSupplierName);
    edCurrencyId->setText(entry.szCurrencyId);
    edAmount->SetValue(entry.decAmount);
    edExchangeRate_Float->SetValue(entry.decExchangeRate);
    edCurrentExchangeRate_Float->SetValue(entry.decExchangeRate);
    checkSubjectToVAT->setChecked(entry.isTaxable);
    fShowing = false;
    // Run after fShowing is lowered, because both calls return early while it is set.
    checkUsePOReferenceChange();
    ShowPayments(dbgPayment, tbmPayment.get(), kPaymentColumns, entry.Payments, &TEntryPayablePayment::intPayableId,
                 entry.szPOId);
    UpdateBaseAmount();
}

std::unique_ptr<TEntryPayable> TDialogEditPayable::ReadControls() const
{
    auto r = std::make_unique<TEntryPayable>();
    r->szWorkplaceId = UserWorkplace();
    // The order id is saved only while the order box is ticked; otherwise any typed id is dropped.
    r->szPOId = checkUsePOReference->isChecked() ? edPOId->text().trimmed() : QString();
    r->isReturn = checkIsReturn->isChecked();
    r->isImport = checkIsImport->isChecked();
    r->szInvoiceId = edInvoiceId->text().trimmed();
    r->szAnnotation = memoAnnotation->toPlainText().trimmed();
    r->szSupplierId = edSupplierId->text().trimmed();
    r->szPaymentTermId = THelper::GetPickKey(edPaymentTermId_DropdownList).trimmed();
    r->decAmount = edAmount->Value();
    r->szCurrencyId = edCurrencyId->text().trimmed();
    r->decExchangeRate = edExchangeRate_Float->Value();
    r->decTaxationExchangeRate = edTaxationExchangeRate_Float->Value();
    r->dtmInvoiceDate = QDateTime(dateInvoiceDate->Date(), QTime());
    r->isTaxable = checkSubjectToVAT->isChecked();
    r->isBeginningBalance = checkBeginningBalance->isChecked();
    // Journal reference, discount and tax base come from the cached fields, not from controls, so
    // they go back as loaded or taken from the order.
    r->szJournalReferenceId = fJournalReferenceId;
    r->decDiscountAmount = fDiscount;
    r->decTaxBaseAmount = fTaxBase;
    // No payments: the manager leaves them and their cash documents as they are.
    return r;
}

TRefusal TDialogEditPayable::Validate()
{
    // Checks run in screen order and stop at the first refusal, which names the control to focus.
    if (checkBeginningBalance->isChecked())
        if (auto refusal = RefuseOpeningBalanceDate(dateInvoiceDate); refusal.Refused())
            return refusal;
    if (edInvoiceId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__InvoiceIdMustBeFilled"), edInvoiceId);
    if (checkUsePOReference->isChecked()) {
        const QString poId = edPOId->text().trimmed();
        if (poId.isEmpty())
            return Refuse(QStringLiteral("MessageError__POIdMustBeFilled"), edPOId);
        if (!Orders()->IsEntryExist(UserWorkplace(), poId))
            return Refuse(QStringLiteral("MsgErr__POIdCannotBeFound"), edPOId);
        // Only in add mode, because in edit mode the payable itself already holds this order id.
        if (IsAddMode() && Payables()->IsEntryExistByPOId(poId))
            return Refuse(QStringLiteral("MessageError__POIdAlreadyExist"), edPOId);
    }
    if (edSupplierId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__SupplierIdMustBeFilled"), edSupplierId);
    // An empty name means the id matched no supplier, since edSupplierIdExit fills the name from
    // the lookup.
    if (edSupplierName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__SupplierDoesNotExist"), edSupplierId);
    if (THelper::GetPickKey(edPaymentTermId_DropdownList).trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__PaymentTermMustBeDefined"), edPaymentTermId_DropdownList);
    // Written as not greater than zero, so zero and negative amounts are both refused.
    if (!(edAmount->Value() > TAmount()))
        return Refuse(QStringLiteral("MsgErr__AmountMustBePositive"), edAmount);
    // A taxation rate is demanded only for new taxable entries; a stored payable may keep 0.
    if (IsAddMode() && checkSubjectToVAT->isChecked() && !(edTaxationExchangeRate_Float->Value() > 0))
        return Refuse(QStringLiteral("MsgErr__TaxationExchangeRateMustBeDefined"), edTaxationExchangeRate_Float);
    // A foreign invoice without a rate would book 0 in the journal.
    if (!IsBase(edCurrencyId->text().trimmed()) && !(edExchangeRate_Float->Value() > 0))
        return Refuse(QStringLiteral("MsgErr__ExchangeRateMustBeDefined"), edExchangeRate_Float);
    return Accepted();
}

void TDialogEditPayable::LoadEntry()
{
    checkSubjectToVAT->setEnabled(false);
    checkUsePOReference->setEnabled(false);
    checkBeginningBalance->setEnabled(false);
    edPOId->setReadOnly(true);
    edSupplierId->setReadOnly(true);
    qint64 id = EntryKey.toLongLong();
    // A browser positioned on a row wins over the entry key.
    if (auto* browser = qobject_cast<TFrameDataBrowser*>(BrowserFrame); browser && !browser->qryBrowser->Eof())
        id = browser->Value(QStringLiteral("intPayableId")).toLongLong();
    const auto entry = Payables()->GetEntry(id);
    // A missing payable aborts loading with the manager's own message.
    if (!entry)
        throw EAppError(Payables()->Text(TPayableConstants::PayableDoesnotExistKey()));
    fKeyId = id;
    ShowPayable(*entry);
    // Only a payable without an order gets an editable exchange rate.
    if (entry->szPOId.isEmpty())
        edExchangeRate_Float->setReadOnly(false);
    // The term is set here because ShowPayable does not fill the dropdown.
    SetControlValue(edPaymentTermId_DropdownList, entry->szPaymentTermId);
    // Run explicitly because the currency text was set while fShowing silenced the handler: this
    // applies the symbol format, the rate enabling and, for the base currency, rates of 1.
    edCurrencyIdChange();
    // Edit mode keeps what was stored: the order, the supplier and both flags are fixed.
    checkBeginningBalance->setEnabled(false);
    checkUsePOReference->setEnabled(false);
    checkSubjectToVAT->setEnabled(false);
}

void TDialogEditPayable::AddEntry()
{
    auto entry = ReadControls();
    Payables()->AddEntry(*entry, CurrentUser() ? CurrentUser()->szUserId : QString(), true);
    (checkUsePOReference->isChecked() ? static_cast<QWidget*>(edPOId) : memoAnnotation)->setFocus();
    // Remembered so that ResetForNext can start the next entry from these values.
    fLastInvoiceDate = dateInvoiceDate->Date();
    fLastSubjectToVat = checkSubjectToVAT->isChecked();
    fLastUsePO = checkUsePOReference->isChecked();
    fLastImport = checkIsImport->isChecked();
    RefreshBrowser();
}

void TDialogEditPayable::UpdateEntry()
{
    auto entry = ReadControls();
    // The key chosen in LoadEntry, which may come from the browser row rather than the entry key.
    entry->intPayableId = fKeyId;
    Payables()->UpdateEntry(*entry, CurrentUser() ? CurrentUser()->szUserId : QString());
    RefreshBrowser();
}

void TDialogEditPayable::ResetForNext()
{
    dateInvoiceDate->SetDate(fLastInvoiceDate);
    // In add mode VAT is always ticked again; fLastSubjectToVat matters only outside add mode.
    checkSubjectToVAT->setChecked(IsAddMode() ? true : fLastSubjectToVat);
    checkUsePOReference->setChecked(fLastUsePO);
    checkIsImport->setChecked(fLastImport);
    fJournalReferenceId.clear();
    // Cleared so that a next entry without an order is not priced with the previous order's goods
    // and VAT.
    fAmountExcludingTax = fDiscount = fTaxBase = fTax = TAmount();
    // A zero rate makes the next ShowPayable fetch the order's tax rate again.
    fTaxRate = 0;
    fProposedTaxationRate = 0;
}

void TDialogEditPayable::edPOIdExit()
{
    // Add mode only: fills the form from the order but keeps the invoice id and date the user
    // already typed.
    if (!IsAddMode() || !Factory())
        return;
    const QString poId = edPOId->text().trimmed();
    if (poId.isEmpty())
        return;
    const auto order = Orders()->GetEntry(UserWorkplace(), poId);
    // An unknown order id changes nothing here; Validate refuses it on save.
    if (!order)
        return;
    const QDate keptDate = dateInvoiceDate->Date();
    const QString keptInvoiceId = edInvoiceId->text();
    const auto payable = PayableFromOrder(*order);
    // Set before ShowPayable so that fTax uses this order's rate and not a stale one.
    fTaxRate = order->decTaxRate;
    ShowPayable(*payable);
    // Needed after ShowPayable because the currency text was set while the handlers were silenced;
    // for a foreign currency it proposes today's taxation rate, while the order keeps its exchange
    // rate.
    edCurrencyIdChange();
    {
        // Blocked so that restoring the kept date does not rerun the rate lookup for that date.
        const QSignalBlocker quiet(dateInvoiceDate);
        dateInvoiceDate->SetDate(keptDate);
    }
    edInvoiceId->setText(keptInvoiceId);
    SetControlValue(edPaymentTermId_DropdownList, payable->szPaymentTermId);
}

void TDialogEditPayable::edSupplierIdExit()
{
    // Applies only to entries without an order. In edit mode the supplier is fixed, so only the
    // stored currency is put back.
    if (!Factory() || checkUsePOReference->isChecked())
        return;
    if (!IsAddMode()) {
        edCurrencyId->setText(fCurrencyId);
        return;
    }
    const QString id = edSupplierId->text().trimmed();
    edSupplierName->setText(Suppliers()->GetSupplierName(id));
    const QString currency = Suppliers()->GetSupplierCurrency(id);
    // A supplier without its own currency is billed in the base currency.
    edCurrencyId->setText(currency.isEmpty() ? BaseCurrencyId() : currency);
}

void TDialogEditPayable::edSupplierIdChange()
{
    // Skipped while ShowPayable fills the controls, so a stored payable keeps its own term.
    if (fShowing || !Factory() || !CurrentUser())
        return;
    // Only a supplier with a non-empty default term replaces the chosen one.
    if (const auto term = Suppliers()->GetSupplierPaymentTerm(UserWorkplace(), edSupplierId->text().trimmed());
        term && !term->szPaymentTermId.isEmpty())
        SetControlValue(edPaymentTermId_DropdownList, term->szPaymentTermId);
}

// The day's middle rate and its taxation rate; the rate of an order stays the order's.
void TDialogEditPayable::SetRatesFor(const QDate& date)
{
    const QString currency = edCurrencyId->text().trimmed();
    const auto rate = Currencies()->GetEntryExchangeRate(UserWorkplace(), currency, BaseCurrencyId(), date);
    // With no rate for that currency and date, every rate stays as it was.
    if (!rate)
        return;
    if (!checkUsePOReference->isChecked())
        edExchangeRate_Float->SetValue((rate->decSellingRate + rate->decBuyingRate) / 2);
    // Without VAT the taxation rate stays 0; the proposal waits for VAT to be ticked again.
    edTaxationExchangeRate_Float->SetValue(checkSubjectToVAT->isChecked() ? rate->decTaxationRate : 0);
    // Kept even when VAT is off, so that ticking VAT later restores it.
    fProposedTaxationRate = rate->decTaxationRate;
}

void TDialogEditPayable::edCurrencyIdChange()
{
    if (fShowing || !Factory())
        return;
    const QString currency = edCurrencyId->text().trimmed();
    const QString symbol = Currencies()->GetCurrencySymbol(currency);
    const bool base = IsBase(currency);
    // setChecked emits no clicked, so checkUseBaseCurrencyChange does not run again from here.
    checkUseBaseCurrency->setChecked(base);
    edExchangeRate_Float->setEnabled(!base);
    edTaxationExchangeRate_Float->setEnabled(!base);
    // With a configured view format, the amount is shown with the currency symbol as its prefix.
    if (!fCurrencyViewFormat.isEmpty())
        edAmount->SetDisplayFormat(THelper::PrefixList(fCurrencyViewFormat, symbol, true));
    if (base) {
        // A payable in the base currency is worth its amounts, whatever rate its order was stored with.
        fProposedTaxationRate = 1;
        const double taxationRate = checkSubjectToVAT->isChecked() ? 1 : 0;
        edExchangeRate_Float->SetValue(1);
        edCurrentExchangeRate_Float->SetValue(1);
        edTaxationExchangeRate_Float->SetValue(taxationRate);
        edCurrentTaxationExchangeRate_Float->SetValue(taxationRate);
    } else if (IsAddMode()) {
        SetRatesFor(QDate::currentDate());
    }
    UpdateBaseAmount();
}

void TDialogEditPayable::dateInvoiceDateChange()
{
    // Only for a valid invoice date in add mode: it proposes that day's rates for a foreign
    // currency.
    if (fShowing || !IsAddMode() || !Factory() || !dateInvoiceDate->Date().isValid())
        return;
    if (!IsBase(edCurrencyId->text().trimmed()))
        SetRatesFor(dateInvoiceDate->Date());
}

void TDialogEditPayable::checkUseBaseCurrencyChange()
{
    // The shared base-currency toggle gets the supplier's own currency through the callback.
    UseBaseCurrencyChange(checkUseBaseCurrency, edCurrencyId, fCurrencyId,
                          [this] { return Suppliers()->GetSupplierCurrency(edSupplierId->text().trimmed()); });
}

void TDialogEditPayable::checkSubjectToVATChange()
{
    const bool vat = checkSubjectToVAT->isChecked();
    edTaxationExchangeRate_Float->setReadOnly(!vat);
    // In edit mode only the base amount follows, because the amount and rate were stored.
    if (!IsAddMode()) {
        UpdateBaseAmount();
        return;
    }
    // Without an order there is no computed amount to switch between: the typed amount stays.
    if (checkUsePOReference->isChecked() && !edPOId->text().trimmed().isEmpty())
        edAmount->SetValue(vat ? fAmountExcludingTax - fDiscount + fTax : fAmountExcludingTax - fDiscount);
    // The taxation rate drops to 0 without VAT and returns to the proposed rate with it.
    edTaxationExchangeRate_Float->SetValue(vat ? fProposedTaxationRate : 0);
    UpdateBaseAmount();
}

void TDialogEditPayable::checkUsePOReferenceChange()
{
    if (fShowing)
        return;
    const bool po = checkUsePOReference->isChecked();
    edPOId->setEnabled(po);
    // The base-currency box works only for new entries without an order, because an order fixes
    // the currency.
    checkUseBaseCurrency->setEnabled(IsAddMode() && !po);
    checkIsImport->setEnabled(!po);
    // The return flag comes from an order only.
    checkIsReturn->setEnabled(false);
    // An order supplies the supplier; a stored payable keeps its own.
    edSupplierId->setReadOnly(po || !IsAddMode());
    edExchangeRate_Float->setReadOnly(po);
    PrepareControls(this, false);
}

void TDialogEditPayable::checkBeginningBalanceChange()
{
    if (fShowing)
        return;
    const bool opening = checkBeginningBalance->isChecked();
    checkUsePOReference->setEnabled(!opening);
    // Unticking the order box fires its toggled handler, which unlocks the supplier and the
    // exchange rate for typing.
    checkUsePOReference->setChecked(!opening);
}

void TDialogEditPayable::RateExit(TFloatEdit* rate, TFloatEdit* current)
{
    // A rate left at 0 takes back the current rate: clearing 14,900 restores it when the field is
    // left.
    if (rate->Value() == 0)
        rate->SetValue(current->Value());
}

void TDialogEditPayable::RateChange(TFloatEdit* rate, TFloatEdit* current)
{
    // In add mode the typed rate becomes the new current rate that RateExit falls back on; in edit
    // mode the current rate stays the stored one.
    if (IsAddMode() && !fShowing)
        current->SetValue(rate->Value());
    UpdateBaseAmount();
}

// From the order's values and the rates: the goods part at the exchange rate, the VAT at the
// taxation rate. Without an order the typed amount is the goods part.
void TDialogEditPayable::UpdateBaseAmount()
{
    if (fShowing)
        return;
    // Any non-zero goods value or tax base counts as an order; both are cleared by ResetForNext.
    const bool order = !fAmountExcludingTax.IsZero() || !fTaxBase.IsZero();
    const TAmount goods = order ? fAmountExcludingTax - fDiscount : edAmount->Value();
    const TAmount vat = order && checkSubjectToVAT->isChecked() ? fTax : TAmount();
    // Goods of 950 at rate 2 plus VAT of 95 at taxation rate 2.1 gives 1,900 + 199.5 = 2,099.5.
    edBaseAmount->SetValue(goods.MultipliedBy(edExchangeRate_Float->Value()) +
                           vat.MultipliedBy(edTaxationExchangeRate_Float->Value()));
}

void TDialogEditPayable::lblAddNewSupplierClick()
{
    // Opens an add-supplier dialog after the access check, inside Attempt; the new supplier is not
    // copied into this form, so its id must still be typed.
    Attempt([&] {
        RecordAction(lblAddNewSupplier);
        CheckAccess(lblAddNewSupplier);
        TDialogEditSupplier dialog(QString(), FormTexts().Value(QStringLiteral("DialogEditSupplier__TitleAdd")), 0);
        dialog.BrowserFrame = nullptr;
        dialog.exec();
    });
}
