/*
 * Adds or edits a receivable, the amount a customer owes, either typed in or taken from a sales
 * invoice. The constructor builds the form and the payment grid, reads the VAT id and currency
 * view format, and sets add-mode defaults. In add mode, leaving the invoice id fetches the
 * invoice, turns it into a receivable with ReceivableFromInvoice and shows it with ShowReceivable;
 * LoadEntry shows a stored one. The kept fields (tax base, discount, deposit, tax, amount
 * excluding tax, payment term, journal reference) are filled by ShowReceivable, read by
 * ReadControls and edAmountChange, and cleared by ResetForNext. AddEntry and UpdateEntry pass
 * ReadControls' record to the receivable manager; saving then calls ResetForNext through OnSaved.
 */
#include "selling/Dialog_EditReceivable.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

#include "admin/InterfaceConfiguration.h"
#include "framework/Errors.h"
#include "framework/InterfaceCommon.h"
#include "reference/InterfaceCurrency.h"
#include "reference/InterfaceTax.h"
#include "selling/Dialog_EditCustomer.h"
#include "selling/InterfaceCustomer.h"
#include "selling/InterfaceReceivable.h"
#include "selling/InterfaceSalesInvoice.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/NamedControl.h"

namespace {
// Each helper looks its manager up by class name on every call; nothing is cached.
IReceivable* Receivables()
{
    return TAncestorBase::Manager<IReceivable>(TReceivableConstants::ManagerClassName());
}

ICustomer* Customers()
{
    return TAncestorBase::Manager<ICustomer>(TCustomerConstants::ManagerClassName());
}

ISalesInvoice* Invoices()
{
    return TAncestorBase::Manager<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName());
}

// The same columns go to AddPaymentGrid and to ShowPayments, so the grid and the rows put into it
// agree.
const TOpenItemPaymentColumns kPaymentColumns{"intReceivableId", "InvoiceId", false};
}  // namespace

TDialogEditReceivable::TDialogEditReceivable(const QString& entryKey, const QString& title, int mode)
    : TDialogEditOpenItem(QStringLiteral("DialogEditReceivable"), entryKey, title, mode),
      tbmPayment(std::make_unique<TMemTable>())
{
    auto* form = new QFormLayout;
    checkBeginningBalance = NewNamed<QCheckBox>(this, "checkBeginningBalance");
    checkUseReference = NewNamed<QCheckBox>(this, "checkUseReference");
    checkIsReturn = NewNamed<QCheckBox>(this, "checkIsReturn");
    edInvoiceId = NewNamed<QLineEdit>(this, "edInvoiceId");
    edInvoiceId->setMaxLength(50);
    dateInvoiceDate = NewNamed<TDateEdit>(this, "dateInvoiceDate");
    edAnnotation = NewNamed<QLineEdit>(this, "edAnnotation");
    edAnnotation->setMaxLength(255);
    edCustomerId = NewNamed<TButtonEdit>(this, "edCustomerId");
    edCustomerId->setMaxLength(25);
    edCustomerName = NewNamed<QLineEdit>(this, "edCustomerName");
    edCustomerName->setReadOnly(true);
    lblAddNewCustomer = NewNamed<TLinkLabel>(this, "lblAddNewCustomer");
    lblAddNewCustomer->setCursor(Qt::PointingHandCursor);
    lblAddNewCustomer->onClick = [this] { lblAddNewCustomerClick(); };
    edCurrencyId = NewNamed<TButtonEdit>(this, "edCurrencyId");
    edCurrencyId->setMaxLength(25);
    // Holds the symbol the amount is shown with; not a control of its own.
    lblCurrencySymbol = NewNamed<QLabel>(this, "lblCurrencySymbol");
    lblCurrencySymbol->hide();
    checkUseBaseCurrency = NewNamed<QCheckBox>(this, "checkUseBaseCurrency");
    edAmount = NewNamed<TCurrencyEdit>(this, "edAmount");
    checkSubjectToVAT = NewNamed<QCheckBox>(this, "checkSubjectToVAT");
    edExchangeRate = NewNamed<TFloatEdit>(this, "edExchangeRate");
    edTaxationExchangeRate = NewNamed<TFloatEdit>(this, "edTaxationExchangeRate");
    edCurrentRate = NewNamed<TFloatEdit>(this, "edCurrentRate");
    // Hidden holder of the last usable exchange rate, which edExchangeRateExit puts back when the
    // rate is left at zero.
    edCurrentRate->hide();
    edBaseAmount = NewNamed<TCurrencyEdit>(this, "edBaseAmount");
    edBaseAmount->setReadOnly(true);
    // The list order is the row order of the form; the add-customer link sits in its own
    // uncaptioned row under the customer name.
    for (QWidget* w : QList<QWidget*>{checkBeginningBalance, checkUseReference, checkIsReturn, edInvoiceId,
                                      dateInvoiceDate, edAnnotation, edCustomerId, edCustomerName})
        AddCaptionedRow(form, w);
    form->addRow(QString(), lblAddNewCustomer);
    for (QWidget* w : QList<QWidget*>{edCurrencyId, checkUseBaseCurrency, edAmount, checkSubjectToVAT, edExchangeRate,
                                      edTaxationExchangeRate, edBaseAmount})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);
    lblPayment = NewNamed<QLabel>(this, "lblPayment");
    dbgPayment = AddPaymentGrid(lblPayment, tbmPayment.get(), kPaymentColumns);

    connect(dateInvoiceDate, &QLineEdit::editingFinished, this, [this] { FillEmptyDate(dateInvoiceDate); });
    connect(edCustomerId, &QLineEdit::editingFinished, this, [this] { edCustomerIdExit(); });
    connect(edInvoiceId, &QLineEdit::editingFinished, this, [this] { edInvoiceIdExit(); });
    // Every change to the currency text, including one made by code, reruns edCurrencyIdChange and
    // may overwrite the exchange rates.
    connect(edCurrencyId, &QLineEdit::textChanged, this, [this] { edCurrencyIdChange(); });
    connect(checkUseBaseCurrency, &QCheckBox::clicked, this, [this] { checkUseBaseCurrencyChange(); });
    connect(edExchangeRate, &QLineEdit::textChanged, this, [this] { edExchangeRateChange(); });
    connect(edExchangeRate, &QLineEdit::editingFinished, this, [this] { edExchangeRateExit(); });
    // A taxation rate change only recomputes the base amount; it has no handler of its own.
    connect(edTaxationExchangeRate, &QLineEdit::textChanged, this, [this] { edAmountChange(); });
    connect(edAmount, &TCurrencyEdit::valueChanged, this, [this] { edAmountChange(); });
    connect(checkUseReference, &QCheckBox::toggled, this, [this] { checkUseReferenceChange(); });
    // Both checkboxes run the same handler; it reads only the reference checkbox.
    connect(checkIsReturn, &QCheckBox::toggled, this, [this] { checkUseReferenceChange(); });
    connect(checkBeginningBalance, &QCheckBox::toggled, this, [this] { checkBeginningBalanceChange(); });

    OnSaved = [this](TDialogEdit*) { ResetForNext(); };
    InitializeForm();
    dbgPayment->SetCaptions(FormTexts());
    BrowserFrame = FindBrowserFrame();
    // Without a factory no configuration is read, so fVatId and fCurrencyViewFormat stay empty;
    // value() yields an empty string for a missing setting.
    if (Factory()) {
        auto* config = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
        const QString common = TCommonConstants::ConfigurationOwner();
        const QStringList settings = config->GetConfigs(
            UserWorkplace(),
            {{common, TCommonConstants::ValueAddedTaxVATIdKey()}, {common, TCommonConstants::CurrencyViewFormatKey()}});
        fVatId = settings.value(0).trimmed();
        fCurrencyViewFormat = settings.value(1);
    }
    // Add-mode defaults: today, VAT subject, by reference; fLastInvoiceDate starts at today so the
    // first ResetForNext shows it.
    dateInvoiceDate->SetDate(QDate::currentDate());
    checkSubjectToVAT->setChecked(true);
    checkUseReference->setChecked(true);
    fLastInvoiceDate = dateInvoiceDate->Date();
    checkUseBaseCurrency->setEnabled(IsAddMode() && !checkUseReference->isChecked());
    // A new receivable has no payments yet, so the payment grid is usable only when editing.
    lblPayment->setEnabled(!IsAddMode());
    dbgPayment->setEnabled(!IsAddMode());
    // Applies the reference defaults to the controls right away, as the toggled signal does not
    // fire if the box was already checked.
    checkUseReferenceChange();
}

// Builds the receivable a new entry would get from the invoice; the caller shows it and nothing is
// saved here.
std::unique_ptr<TEntryReceivable> TDialogEditReceivable::ReceivableFromInvoice(const TEntrySalesInvoice& invoice)
{
    auto r = std::make_unique<TEntryReceivable>();
    r->dtmInvoiceDate = invoice.dtmDate;
    r->isReturn = invoice.isReturn;
    r->szWorkplaceId = invoice.szWorkplaceId.isEmpty() ? UserWorkplace() : invoice.szWorkplaceId;
    // The invoice id comes from the edit, which is the id the invoice was fetched by.
    r->szInvoiceId = edInvoiceId->text().trimmed();
    r->szCustomerId = invoice.szCustomerId;
    r->szCustomerName = invoice.szCustomerName;
    r->szPaymentTermId = invoice.szPaymentTermId;
    r->decDiscountAmount = invoice.decDiscount;
    r->decTaxBaseAmount = invoice.decTaxBase;
    r->decDeposit = invoice.decDeposit;
    r->szCurrencyId = invoice.szCurrencyId;
    // An invoice in the base currency is worth its amounts, whatever rate it was stored with.
    const bool base = invoice.szCurrencyId.compare(BaseCurrencyId(), Qt::CaseInsensitive) == 0;
    r->decExchangeRate = base ? 1 : invoice.decExchangeRate;
    r->decTaxationExchangeRate = base ? 1 : invoice.decTaxationExchangeRate;
    const bool bonded = Customers()->IsBondedZone(invoice.szCustomerId);
    const double vat = Manager<ITax>(TTaxConstants::ManagerClassName())->GetTaxValue(fVatId);
    // The amount with VAT (none in a bonded zone) less deposit and discount.
    const TAmount gross = bonded ? invoice.decAmount : invoice.decTaxBase.MultipliedBy(vat) + invoice.decAmount;
    r->decAmount = gross - invoice.decDeposit - invoice.decDiscount;
    // An invoice from before the financial year becomes an opening balance without journal.
    r->isBeginningBalance = QDate(FinancialYear(UserWorkplace()), 1, 1) > invoice.dtmDate.date();
    r->isTaxable = !bonded;
    return r;
}

// Fills the kept fields first, so that edAmountChange at the end computes from this record's
// values.
void TDialogEditReceivable::ShowReceivable(const TEntryReceivable& entry)
{
    fLastInvoiceDate = entry.dtmInvoiceDate.date();
    fJournalReferenceId = entry.szJournalReferenceId;
    fCurrencyId = entry.szCurrencyId;
    fPaymentTermId = entry.szPaymentTermId;
    fTaxBase = entry.decTaxBaseAmount;
    fDiscount = entry.decDiscountAmount;
    fDeposit = entry.decDeposit;
    // Only a receivable with an invoice has an amount excluding tax; a typed-in one keeps zero, so
    // its base amount comes from the tax alone.
    fAmountExcludingTax = entry.szInvoiceId.isEmpty()
                              ? TAmount()
                              : Invoices()->CalculateAmountExcludingTax(entry.szWorkplaceId, entry.szInvoiceId);
    // The tax uses the VAT rate the tax manager returns now, not a rate stored with the
    // receivable.
    fVatRate = Manager<ITax>(TTaxConstants::ManagerClassName())->GetTaxValue(fVatId);
    fTax = entry.decTaxBaseAmount.MultipliedBy(fVatRate);
    fTaxable = !Customers()->IsBondedZone(entry.szCustomerId);

    checkBeginningBalance->setChecked(entry.isBeginningBalance);
    // Checking this runs checkUseReferenceChange, which sets the read-only state of the
    // invoice-driven controls.
    checkUseReference->setChecked(!entry.szInvoiceId.isEmpty());
    checkIsReturn->setChecked(entry.isReturn);
    edCurrencyId->setText(entry.szCurrencyId);
    // The rates are set after the currency text because edCurrencyIdChange resets them; set
    // earlier they would be overwritten.
    edTaxationExchangeRate->SetValue(entry.decTaxationExchangeRate);
    edCurrentRate->SetValue(entry.decExchangeRate);
    // SetDate is called with the date writable, and the read-only state is then put back, so
    // showing a record does not change whether the date can be edited.
    const bool readOnly = dateInvoiceDate->isReadOnly();
    dateInvoiceDate->setReadOnly(false);
    dateInvoiceDate->SetDate(entry.dtmInvoiceDate.date());
    dateInvoiceDate->setReadOnly(readOnly);
    edInvoiceId->setText(entry.szInvoiceId);
    edAnnotation->setText(entry.szAnnotation);
    edCustomerId->setText(entry.szCustomerId);
    edCustomerName->setText(entry.szCustomerName);
    // A return is stored negated; the dialog shows what the customer is owed as typed.
    edAmount->SetValue(entry.isReturn && entry.decAmount < TAmount() ? TAmount() - entry.decAmount : entry.decAmount);
    checkSubjectToVAT->setChecked(entry.isTaxable);
    edExchangeRate->SetValue(entry.decExchangeRate);

    ShowPayments(dbgPayment, tbmPayment.get(), kPaymentColumns, entry.Payments,
                 &TEntryReceivablePayment::intReceivableId, entry.szInvoiceId);
    edAmountChange();
}

// Only the controls and kept fields go into the record; the amount goes as shown, without negating
// a return.
std::unique_ptr<TEntryReceivable> TDialogEditReceivable::ReadControls() const
{
    auto r = std::make_unique<TEntryReceivable>();
    r->szWorkplaceId = UserWorkplace();
    r->szInvoiceId = edInvoiceId->text().trimmed();
    r->szAnnotation = edAnnotation->text().trimmed();
    r->szCustomerId = edCustomerId->text().trimmed();
    r->szCurrencyId = edCurrencyId->text().trimmed();
    r->isReturn = checkIsReturn->isChecked();
    r->isBeginningBalance = checkBeginningBalance->isChecked();
    r->isTaxable = checkSubjectToVAT->isChecked();
    r->decAmount = edAmount->Value();
    r->decExchangeRate = edExchangeRate->Value();
    r->decTaxationExchangeRate = edTaxationExchangeRate->Value();
    r->dtmInvoiceDate = QDateTime(dateInvoiceDate->Date(), QTime());
    // The kept values carry what no control shows, so an edit does not clear the invoice-derived
    // amounts.
    r->szPaymentTermId = fPaymentTermId;
    r->szJournalReferenceId = fJournalReferenceId;
    r->decDiscountAmount = fDiscount;
    r->decTaxBaseAmount = fTaxBase;
    r->decDeposit = fDeposit;
    // No payments: they are made, changed and cancelled on the payment page only.
    return r;
}

// Checks run in this order and the first refusal is returned, its message keyed by text id and the
// focus set on the given control.
TRefusal TDialogEditReceivable::Validate()
{
    if (checkBeginningBalance->isChecked())
        if (auto refusal = RefuseOpeningBalanceDate(dateInvoiceDate); refusal.Refused())
            return refusal;
    if (checkUseReference->isChecked()) {
        const QString invoiceId = edInvoiceId->text().trimmed();
        if (invoiceId.isEmpty())
            return Refuse(QStringLiteral("MessageError__InvoiceIdMustBeFilled"), edInvoiceId);
        if (!Invoices()->IsEntryExist(UserWorkplace(), invoiceId))
            return Refuse(QStringLiteral("MsgErr__InvoiceIdCannotBeFound"), edInvoiceId);
        // Only a new receivable is refused for an invoice that already has one; an edited
        // receivable already holds its own.
        if (IsAddMode() && Receivables()->IsEntryExistByInvoiceId(invoiceId))
            return Refuse(QStringLiteral("MessageError__InvoiceIdAlreadyExist"), edInvoiceId);
    }
    if (edCustomerId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__CustomerIdMustBeFilled"), edCustomerId);
    // An empty name means the customer lookup on leaving the id found nothing.
    if (edCustomerName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__CustomerDoesNotExist"), edCustomerId);
    // Zero is refused as well as a negative amount.
    if (!(edAmount->Value() > TAmount()))
        return Refuse(QStringLiteral("MsgErr__ReceivableAmountMustBeGreaterThanZero"), edAmount);
    return Accepted();
}

// In edit mode the browser's current row decides which receivable is loaded, when it has one;
// otherwise the dialog's entry key is used.
void TDialogEditReceivable::LoadEntry()
{
    checkBeginningBalance->setEnabled(false);
    edCustomerId->setReadOnly(true);
    PrepareControls(this, false);
    qint64 id = EntryKey.toLongLong();
    if (auto* browser = qobject_cast<TFrameDataBrowser*>(BrowserFrame); browser && !browser->qryBrowser->Eof())
        id = browser->Value(QStringLiteral("intReceivableId")).toLongLong();
    const auto entry = Receivables()->GetEntry(id);
    // A missing receivable stops loading with an error instead of showing empty controls.
    if (!entry)
        throw EAppError(FormTexts().Value(QStringLiteral("MessageError__EntryNotFound")));
    ShowReceivable(*entry);
    // Kept for UpdateEntry, which writes it into the record because ReadControls leaves the id
    // out.
    fKeyId = id;
}

void TDialogEditReceivable::AddEntry()
{
    auto entry = ReadControls();
    // An empty user id is passed when no user is signed in.
    Receivables()->AddEntry(*entry, CurrentUser() ? CurrentUser()->szUserId : QString());
    // Remembers the date, VAT flag and reference choice so that ResetForNext proposes them for the
    // next receivable.
    fLastInvoiceDate = dateInvoiceDate->Date();
    fLastSubjectToVat = checkSubjectToVAT->isChecked();
    fLastUseReference = checkUseReference->isChecked();
    RefreshBrowser();
}

void TDialogEditReceivable::UpdateEntry()
{
    auto entry = ReadControls();
    entry->intReceivableId = fKeyId;
    Receivables()->UpdateEntry(*entry, CurrentUser() ? CurrentUser()->szUserId : QString());
    RefreshBrowser();
}

void TDialogEditReceivable::ResetForNext()
{
    dateInvoiceDate->SetDate(fLastInvoiceDate);
    checkUseReference->setChecked(fLastUseReference);
    // In add mode VAT is always proposed again; the remembered flag is used only in other modes.
    checkSubjectToVAT->setChecked(IsAddMode() ? true : fLastSubjectToVat);
    // Clears the kept invoice values so that the next receivable does not inherit the last one's
    // amounts.
    fJournalReferenceId.clear();
    fPaymentTermId.clear();
    fTaxBase = fDiscount = fAmountExcludingTax = fTax = fDeposit = TAmount();
    fTaxable = true;
    (checkUseReference->isChecked() ? static_cast<QWidget*>(edInvoiceId) : edAnnotation)->setFocus();
}

void TDialogEditReceivable::edCustomerIdExit()
{
    if (!Factory())
        return;
    // Outside add mode the customer cannot change, so only the stored currency is shown again.
    if (!IsAddMode()) {
        edCurrencyId->setText(fCurrencyId);
        return;
    }
    const QString id = edCustomerId->text().trimmed();
    edCustomerName->setText(Customers()->GetCustomerName(id));
    // With a reference the currency comes from the invoice; otherwise it is the customer's own, or
    // the base currency if the customer has none.
    if (!checkUseReference->isChecked()) {
        const QString currency = Customers()->GetCustomerCurrency(id);
        edCurrencyId->setText(currency.isEmpty() ? BaseCurrencyId() : currency);
    }
}

void TDialogEditReceivable::edInvoiceIdExit()
{
    if (!IsAddMode() || !Factory())
        return;
    const QString invoiceId = edInvoiceId->text().trimmed();
    if (invoiceId.isEmpty())
        return;
    // A missing invoice leaves the controls as they are; validation refuses the id later.
    Attempt([&] {
        const auto invoice = Invoices()->GetEntry(UserWorkplace(), invoiceId);
        if (!invoice)
            return;
        const auto receivable = ReceivableFromInvoice(*invoice);
        ShowReceivable(*receivable);
    });
}

void TDialogEditReceivable::edCurrencyIdChange()
{
    if (!Factory())
        return;
    const QString currency = edCurrencyId->text().trimmed();
    auto* currencies = Manager<ICurrency>(TCurrencyConstants::ManagerClassName());
    lblCurrencySymbol->setText(currencies->GetCurrencySymbol(currency));
    // The amount shows its currency's symbol in front of it.
    if (!fCurrencyViewFormat.isEmpty())
        edAmount->SetDisplayFormat(lblCurrencySymbol->text().isEmpty()
                                       ? fCurrencyViewFormat
                                       : THelper::PrefixList(fCurrencyViewFormat, lblCurrencySymbol->text(), true));
    const bool base = currency.compare(BaseCurrencyId(), Qt::CaseInsensitive) == 0;
    checkUseBaseCurrency->setChecked(base);
    // The base currency always has rate 1, and a rate taken from an invoice is not to be typed
    // over, so both make the rate read-only.
    edExchangeRate->setReadOnly(base || checkUseReference->isChecked());
    if (base) {
        edExchangeRate->SetValue(1);
        // The taxation rate is forced to 1 only for a VAT-subject receivable; otherwise it keeps
        // its value.
        if (checkSubjectToVAT->isChecked())
            edTaxationExchangeRate->SetValue(1);
    } else if (const auto rate =
                   currencies->GetEntryExchangeRate(UserWorkplace(), currency, BaseCurrencyId(), QDate::currentDate()))
        edExchangeRate->SetValue((rate->decSellingRate + rate->decBuyingRate) / 2);
}

void TDialogEditReceivable::checkUseBaseCurrencyChange()
{
    // The lambda supplies the customer's currency for the shared handler to switch back to when
    // the base currency is unchecked.
    UseBaseCurrencyChange(checkUseBaseCurrency, edCurrencyId, fCurrencyId,
                          [this] { return Customers()->GetCustomerCurrency(edCustomerId->text().trimmed()); });
}

void TDialogEditReceivable::edExchangeRateChange()
{
    edAmountChange();
    // Only in add mode does the hidden rate follow the typed one; when editing it holds the stored
    // rate from ShowReceivable.
    if (IsAddMode())
        edCurrentRate->SetValue(edExchangeRate->Value());
}

void TDialogEditReceivable::edExchangeRateExit()
{
    if (edExchangeRate->Value() == 0)
        edExchangeRate->SetValue(edCurrentRate->Value());
}

// The base amount from the kept invoice values and the rates, not from the typed amount.
void TDialogEditReceivable::edAmountChange()
{
    // Example: amount excluding tax 1000, discount 100, tax 90 give g = 900 and gt = 990. With
    // deposit 200, rate 2 and taxation rate 3 the base is 700 × 2 + 90 × 3 = 1670; with deposit
    // 950 it is (90 − 50) × 3 = 120.
    const TAmount g = fAmountExcludingTax - fDiscount;
    const TAmount t = fTaxable ? fTax : TAmount();
    const TAmount absG = g < TAmount() ? TAmount() - g : g;
    const TAmount gt = g + t;
    const TAmount absGT = gt < TAmount() ? TAmount() - gt : gt;
    // A negative deposit, or one above g + t, matches neither case and leaves the base amount as
    // it was.
    if (TAmount() <= fDeposit && fDeposit < absG)
        edBaseAmount->SetValue((g - fDeposit).MultipliedBy(edExchangeRate->Value()) +
                               t.MultipliedBy(edTaxationExchangeRate->Value()));
    else if (absG <= fDeposit && fDeposit <= absGT)
        edBaseAmount->SetValue((t - (fDeposit - g)).MultipliedBy(edTaxationExchangeRate->Value()));
}

void TDialogEditReceivable::checkUseReferenceChange()
{
    const bool reference = checkUseReference->isChecked();
    edInvoiceId->setEnabled(reference);
    checkUseBaseCurrency->setEnabled(IsAddMode() && !reference);
    dateInvoiceDate->setReadOnly(reference);
    // The customer stays fixed outside add mode whatever the reference choice.
    edCustomerId->setReadOnly(reference || !IsAddMode());
    edAmount->setReadOnly(reference);
    edExchangeRate->setReadOnly(reference);
    // Again, so that a control made writable takes the focus instead of passing it on.
    PrepareControls(this, false);
}

void TDialogEditReceivable::checkBeginningBalanceChange()
{
    // An opening balance cannot refer to an invoice: checking it turns the reference off and locks
    // it; unchecking turns the reference back on.
    checkUseReference->setEnabled(!checkBeginningBalance->isChecked());
    checkUseReference->setChecked(!checkBeginningBalance->isChecked());
}

void TDialogEditReceivable::lblAddNewCustomerClick()
{
    // The right is checked, not recorded: the customer dialog records itself.
    Attempt([&] {
        // CheckAccess runs first, so the customer dialog opens only if it returns normally.
        CheckAccess(lblAddNewCustomer);
        TDialogEditCustomer dialog(QString(), FormTexts().Value(QStringLiteral("DialogEditCustomer__TitleAdd")), 0);
        dialog.BrowserFrame = nullptr;
        // Modal; the new customer's id is not put into edCustomerId afterwards.
        dialog.exec();
    });
}
