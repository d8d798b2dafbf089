/*
 * Enters a deposit in transit or an outstanding check against a bank account, each saved as a
 * one-line cash-in or cash-out document rather than a row of its own. The bank list feeds the bank
 * account list, and the chosen bank account fills the ledger account, its name and its currency;
 * the currency in turn sets the amount's format and pulls the day's rate for the date. The
 * accounts, annotations, object and subject the saved document uses come from workplace settings
 * read once in the constructor. Editing reads the stored cash-in or cash-out back through the cash
 * flow layer row.
 */
#include "cash/Dialog_EditCashOtherTransaction.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QScopeGuard>

#include "admin/InterfaceConfiguration.h"
#include "cash/CashDocument.h"
#include "cash/InterfaceBank.h"
#include "cash/InterfaceBankAccount.h"
#include "cash/InterfaceCashBalance.h"
#include "cash/InterfaceCashFlowLayer.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "cash/InterfaceCashType.h"
#include "cash/InterfaceGiroStatus.h"
#include "framework/InterfaceCommon.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
// The settings, in the order they are read.
enum { kTypes, kBlankEntry, kObject, kSubject, kDepositAccount, kDepositAnnotation, kCheckAccount, kCheckAnnotation };

// Case-insensitive match that trims only the first argument; callers trim the second themselves
// where needed, as IsBlank does.
bool Same(const QString& a, const QString& b)
{
    return a.trimmed().compare(b, Qt::CaseInsensitive) == 0;
}

bool IsDeposit(const QString& type)
{
    return Same(type, TCashTypeConstants::DepositInTransit());
}

bool IsCheck(const QString& type)
{
    return Same(type, TCashTypeConstants::OutstandingChecks());
}

ICashIn* CashIn()
{
    return TAncestorBase::Manager<ICashIn>(TCashInConstants::ManagerClassName());
}

ICashOut* CashOut()
{
    return TAncestorBase::Manager<ICashOut>(TCashOutConstants::ManagerClassName());
}

// The header both documents share, the cash-in's names taken for the two that differ.
template <typename TDocument>
void FillHeader(TDocument& d, const TEntryCashOtherTransaction& e, const QString& workplace, const QString& object)
{
    // Every document is stamped with the workplace and object passed in, a midnight time on the
    // entry's date, and a cleared giro status, whatever the entry carried.
    d.szWorkplaceId = workplace;
    d.szCashTypeId = e.szCashTypeId;
    d.szObjectId = object;
    d.dtmDate = QDateTime(e.dtmDate, QTime(0, 0));
    d.szGiroStatusId = TGiroStatusConstants::Cleared();
    d.szAnnotation = e.szAnnotation;
    d.szAccountId = e.szAccountId;
    d.szBankId = e.szBankId;
    d.szBankAccountId = e.szBankAccountId;
    d.decAmount = e.decAmount;
    d.szCurrencyId = e.szCurrencyId;
    d.decExchangeRate = e.decExchangeRate;
    d.szJournalReferenceId = e.szJournalReferenceId;
}

template <typename TItem, typename TDocument>
void AddLine(TDocument& d, const QString& account, const QString& annotation, const QString& subject)
{
    // One line carries the whole header amount, so the document's lines total its amount; the
    // account and annotation are passed in from the settings for the document's type.
    auto item = std::make_unique<TItem>();
    item->szWorkplaceId = d.szWorkplaceId;
    item->szAccountId = account;
    item->szAnnotation = annotation;
    item->szSubjectId = subject;
    item->decAmount = d.decAmount;
    d.Items.push_back(std::move(item));
}

template <typename TDocument>
std::unique_ptr<TEntryCashOtherTransaction> FromDocument(const TDocument& d, const QString& number)
{
    // Reverses FillHeader for the fields the dialog shows: the time of day is dropped from the
    // date, and the number comes from whichever id field the document type uses.
    auto e = std::make_unique<TEntryCashOtherTransaction>();
    e->szCashTypeId = d.szCashTypeId;
    e->szCashId = number;
    e->dtmDate = d.dtmDate.date();
    e->szBankId = d.szBankId;
    e->szBankAccountId = d.szBankAccountId;
    e->szAccountId = d.szAccountId;
    e->szAccountName = d.szAccountName;
    e->szAnnotation = d.szAnnotation;
    e->decAmount = d.decAmount;
    e->szCurrencyId = d.szCurrencyId;
    e->decExchangeRate = d.decExchangeRate;
    e->szJournalReferenceId = d.szJournalReferenceId;
    return e;
}
}  // namespace

TDialogEditCashOtherTransaction::TDialogEditCashOtherTransaction(const QString& entryKey, const QString& title,
                                                                 int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditCashOtherTransaction"), entryKey, title, mode,
                       kCashOtherTransactionFields)
{
    auto* form = new QFormLayout;
    edCashTypeId = NewNamed<TPickEdit>(this, "edCashTypeId");
    edCashTypeId->SetDropDownList(true);
    edCashId = NewNamed<QLineEdit>(this, "edCashId");
    edCashId->setReadOnly(true);
    dateDate = NewNamed<TDateEdit>(this, "dateDate");
    edBankId = NewNamed<TPickEdit>(this, "edBankId");
    edBankId->SetDropDownList(true);
    edBankAccountId = NewNamed<TPickEdit>(this, "edBankAccountId");
    edBankAccountId->SetDropDownList(true);
    edAccountId = NewNamed<QLineEdit>(this, "edAccountId");
    edAccountName = NewNamed<QLineEdit>(this, "edAccountName");
    edAnnotation = NewNamed<QLineEdit>(this, "edAnnotation");
    edAmount = NewNamed<TCurrencyEdit>(this, "edAmount");
    edCurrencyId = NewNamed<QLineEdit>(this, "edCurrencyId");
    // These three are filled from the chosen bank account and never typed.
    for (QLineEdit* w : {edAccountId, edAccountName, edCurrencyId})
        w->setReadOnly(true);
    for (QWidget* w : QList<QWidget*>{edCashTypeId, edCashId, dateDate, edBankId, edBankAccountId, edAccountId,
                                      edAccountName, edAnnotation, edAmount, edCurrencyId})
        AddCaptionedRow(form, w);
    // The rate is the day's middle rate: kept out of sight, as the base amount.
    checkUseBaseCurrency = NewNamed<QCheckBox>(this, "checkUseBaseCurrency");
    // Hidden controls still take part: the rate is bound to the entry and saved, the check box
    // steers the balance check in Validate, and the current rate is set by TakeDayRate.
    edExchangeRate = NewNamed<TFloatEdit>(this, "edExchangeRate");
    edCurrentExchangeRate = NewNamed<TFloatEdit>(this, "edCurrentExchangeRate");
    edBaseAmount = NewNamed<TCurrencyEdit>(this, "edBaseAmount");
    for (QWidget* w : QList<QWidget*>{checkUseBaseCurrency, edExchangeRate, edCurrentExchangeRate, edBaseAmount})
        w->hide();
    BodyLayout()->addLayout(form);

    Bind(edCashTypeId, &TEntryCashOtherTransaction::szCashTypeId);
    Bind(edCashId, &TEntryCashOtherTransaction::szCashId);
    Bind(dateDate, &TEntryCashOtherTransaction::dtmDate);
    Bind(edBankId, &TEntryCashOtherTransaction::szBankId);
    Bind(edBankAccountId, &TEntryCashOtherTransaction::szBankAccountId);
    Bind(edAccountId, &TEntryCashOtherTransaction::szAccountId);
    Bind(edAccountName, &TEntryCashOtherTransaction::szAccountName);
    Bind(edAnnotation, &TEntryCashOtherTransaction::szAnnotation);
    Bind(edAmount, &TEntryCashOtherTransaction::decAmount);
    Bind(edCurrencyId, &TEntryCashOtherTransaction::szCurrencyId);
    Bind(edExchangeRate, &TEntryCashOtherTransaction::decExchangeRate);

    // Changing the bank refills the bank accounts, the bank account fills account and currency,
    // the currency pulls the rate; a new date pulls the rate again, and any change of amount or
    // rate recomputes the base amount.
    connect(edBankId, &QComboBox::currentTextChanged, this, [this] { BankChanged(); });
    connect(edBankAccountId, &QComboBox::currentTextChanged, this, [this] { BankAccountChanged(); });
    connect(edCurrencyId, &QLineEdit::textChanged, this, [this] { CurrencyChanged(); });
    connect(dateDate, &TDateEdit::dateChanged, this, [this] { TakeDayRate(); });
    connect(edAmount, &TCurrencyEdit::valueChanged, this, [this] { ShowBaseAmount(); });
    connect(edExchangeRate, &TFloatEdit::valueChanged, this, [this] { ShowBaseAmount(); });
    // Checking the box writes the base currency's id, which runs CurrencyChanged through
    // textChanged when the text changes; unchecking puts back the bank account's own currency.
    connect(checkUseBaseCurrency, &QCheckBox::toggled, this, [this](bool on) {
        if (on && BaseCurrency)
            edCurrencyId->setText(BaseCurrency->szCurrencyId);
        else if (!on)
            BankAccountChanged();
    });

    if (Factory()) {
        const QString common = TCommonConstants::ConfigurationOwner();
        // Settings come back in the order of these pairs, which is the order of the enum at the
        // top, so both must change together; the blank-entry id is kept so that key counts as no
        // choice.
        fSettings = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                        ->GetConfigs(CashDocument::UserWorkplace(CurrentUser()),
                                     {{common, TCommonConstants::CashTypeIdsForOtherCashTransactionKey()},
                                      {common, TCommonConstants::IdForComboBoxBlankEntryKey()},
                                      {common, TCommonConstants::DefaultIdForTheObjectKey()},
                                      {common, TCommonConstants::DefaultIdForTheSubjectKey()},
                                      {common, TCommonConstants::AccountIdForRevenueFromTheDepositInTransitKey()},
                                      {common, TCommonConstants::AnnotationForDepositInTransitTransactionKey()},
                                      {common, TCommonConstants::AccountIdForPaymentFromTheOutstandingChecksKey()},
                                      {common, TCommonConstants::AnnotationForOutstandingCheckTransactionKey()}});
        fBlankEntry = fSettings.value(kBlankEntry);
        // A list such as "A, ,B" yields the two items A and B: empty parts and parts of spaces are
        // dropped, the rest trimmed.
        for (const QString& type : fSettings.value(kTypes).split(QLatin1Char(','), Qt::SkipEmptyParts))
            if (!type.trimmed().isEmpty())
                edCashTypeId->addItem(type.trimmed());
    }
    OnSaved = [this](TDialogEdit*) {
        if (IsAddMode())
            RestoreAfterAdd();
    };
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    // The caption is shown in the read-only number field of each new document.
    fNewIdCaption = FormTexts().Value(QStringLiteral("Caption__DocumentIdNew"));
    if (Factory())
        FillBanks();
    if (IsAddMode()) {
        dateDate->SetDate(QDate::currentDate());
        edCashId->setText(fNewIdCaption);
        // No type is preselected, so the user has to choose deposit or check.
        edCashTypeId->setCurrentIndex(-1);
    } else {
        // In edit mode type and date are locked: the type decides whether the document is a
        // cash-in or a cash-out.
        edCashTypeId->SetReadOnly(true);
        dateDate->setReadOnly(true);
    }
}

void TDialogEditCashOtherTransaction::SetCashType(const QString& cashTypeId)
{
    // With several items matching, the last one stays selected; no match leaves the selection as
    // it was.
    for (int i = 0; i < edCashTypeId->count(); ++i)
        if (Same(edCashTypeId->itemText(i), cashTypeId))
            edCashTypeId->setCurrentIndex(i);
}

bool TDialogEditCashOtherTransaction::IsBlank(const QString& key) const
{
    // Empty text and the configured blank-entry id both count as no choice.
    return key.trimmed().isEmpty() || Same(key, fBlankEntry.trimmed());
}

void TDialogEditCashOtherTransaction::FillBanks()
{
    edBankId->clear();
    if (const auto banks = Manager<IBank>(TBankConstants::ManagerClassName())
                               ->GetPairEntries(CashDocument::UserWorkplace(CurrentUser())))
        THelper::FillPickEdit(edBankId, banks.get(), false);
    // No bank is selected after filling, so BankChanged finds a blank key and the account list
    // stays empty until a bank is picked.
    edBankId->setCurrentIndex(-1);
}

void TDialogEditCashOtherTransaction::BankChanged()
{
    // The old accounts always go first, so a blank bank leaves an empty list.
    edBankAccountId->clear();
    const QString bank = THelper::GetPickKey(edBankId).trimmed();
    if (IsBlank(bank) || !Factory())
        return;
    if (const auto accounts = Manager<IBankAccount>(TBankAccountConstants::ManagerClassName())
                                  ->GetEntryPairData(CashDocument::UserWorkplace(CurrentUser()), bank))
        THelper::FillPickEdit(edBankAccountId, accounts.get(), false);
    // No account is preselected: BankAccountChanged then sees a blank key and leaves the account
    // fields as they are.
    edBankAccountId->setCurrentIndex(-1);
}

void TDialogEditCashOtherTransaction::BankAccountChanged()
{
    const QString bank = THelper::GetPickKey(edBankId).trimmed();
    const QString bankAccount = THelper::GetPickKey(edBankAccountId).trimmed();
    // Runs only with both keys chosen; a pair the manager does not find leaves the fields
    // unchanged.
    if (IsBlank(bank) || IsBlank(bankAccount) || !Factory())
        return;
    if (const auto account = Manager<IBankAccount>(TBankAccountConstants::ManagerClassName())
                                 ->GetEntry(CashDocument::UserWorkplace(CurrentUser()), bank, bankAccount)) {
        edAccountId->setText(account->szAccountId);
        edAccountName->setText(account->szAccountName);
        // A new currency runs CurrencyChanged through textChanged, which takes the day's rate.
        edCurrencyId->setText(account->szCurrencyId);
    }
}

void TDialogEditCashOtherTransaction::CurrencyChanged()
{
    const QString currency = edCurrencyId->text().trimmed();
    const bool isBase = BaseCurrency && Same(currency, BaseCurrency->szCurrencyId);
    if (CurrencyManager && !currency.isEmpty())
        edAmount->SetDisplayFormat(
            THelper::PrefixList(FormatNumber.szCurrencyFormat, CurrencyManager->GetCurrencySymbol(currency), false));
    // The rate can be changed only for a foreign currency.
    edExchangeRate->setEnabled(!isBase);
    // Signals are blocked so marking the box does not run its toggled handler, which would write
    // the currency again or refill it from the bank account.
    checkUseBaseCurrency->blockSignals(true);
    checkUseBaseCurrency->setChecked(isBase);
    checkUseBaseCurrency->blockSignals(false);
    TakeDayRate();
}

// The document moves money at the day's middle rate of its currency (1 for the base currency).
void TDialogEditCashOtherTransaction::TakeDayRate()
{
    const QString currency = edCurrencyId->text().trimmed();
    // Nothing is read until there is a currency, a valid date and a currency manager; until then
    // the last rate stays in place.
    if (currency.isEmpty() || !dateDate->Date().isValid() || !CurrencyManager)
        return;
    const double rate =
        CurrencyManager->GetExchangeRate(CashDocument::UserWorkplace(CurrentUser()), currency, dateDate->Date());
    edExchangeRate->SetValue(rate);
    // The current rate is recorded only for a new document; in edit mode only the document's rate
    // changes.
    if (IsAddMode())
        edCurrentExchangeRate->SetValue(rate);
    ShowBaseAmount();
}

void TDialogEditCashOtherTransaction::ShowBaseAmount()
{
    // Worked through doubles: 100.00 at a rate of 15000 shows 1500000.00.
    edBaseAmount->SetValue(TAmount::FromDouble(edAmount->Value().ToDouble() * edExchangeRate->Value()));
}

TRefusal TDialogEditCashOtherTransaction::Validate()
{
    const QString type = THelper::GetPickKey(edCashTypeId).trimmed();
    // Only the two types book anything: another code of the configured list would save nothing.
    if (type.isEmpty() || (!IsDeposit(type) && !IsCheck(type)))
        return Refuse(QStringLiteral("MessageError__CashTypeIdMustBeDefined"), edCashTypeId);
    const QString number = edCashId->text().trimmed();
    if (number.isEmpty())
        return Refuse(QStringLiteral("MessageError__CashIdMustBeFilled"), edCashId);
    // The number must not already be used in the table the type writes to: cash-ins for a deposit,
    // cash-outs for a check.
    if (IsAddMode() && (IsDeposit(type) ? CashIn()->IsCashInIdExist(number) : CashOut()->IsCashOutIdExist(number)))
        return Refuse(QStringLiteral("MessageError__CashIdAlreadyExisting"), edCashId);
    if (IsBlank(THelper::GetPickKey(edBankId)))
        return Refuse(QStringLiteral("MessageError__BankIdMustBeDefined"), edBankId);
    if (IsBlank(THelper::GetPickKey(edBankAccountId)))
        return Refuse(QStringLiteral("MessageError__BankAccountIdMustBeDefined"), edBankAccountId);
    // A negative amount would book a journal the wrong way round (and at no cost for a check).
    if (edAmount->Value() <= TAmount())
        return Refuse(QStringLiteral("MsgErr__AmountMustBeDefined"), edAmount);
    // Without a rate on the date the whole value would go to the currency gain/loss line.
    if (edExchangeRate->Value() <= 0)
        return Refuse(QStringLiteral("MessageError__ExchangeRateMustBeDefined"), dateDate);
    // A check must be covered by the account's cash balance unless the base-currency box is
    // checked. When editing, the check's own saved amount is added back, since it is already out
    // of the balance: with 500 left and a 200 check raised to 600, 500 + 200 = 700 covers it.
    if (IsCheck(type) && !checkUseBaseCurrency->isChecked()) {
        TAmount balance = Manager<ICashBalance>(TCashBalanceConstants::ManagerClassName())
                              ->GetAccountBalance(edAccountId->text().trimmed());
        if (!IsAddMode())
            balance += CashOut()->GetAmount(CashOut()->GetTransactionId(number));
        if (balance < edAmount->Value())
            return Refuse(QStringLiteral("MessageError__InsufficientCashBalance"), edAmount);
    }
    return Accepted();
}

// The list's row lacks the bank and the amount: the document is always read.
void TDialogEditCashOtherTransaction::LoadEntry()
{
    // The scope guard puts the frame back on every exit from the base call, an exception included,
    // so clearing it lasts only for this one load.
    QWidget* list = BrowserFrame;
    BrowserFrame = nullptr;
    const auto restore = qScopeGuard([&] { BrowserFrame = list; });
    TDialogEditEntry::LoadEntry();
}

std::unique_ptr<TEntryCashOtherTransaction> TDialogEditCashOtherTransaction::ReadEntry(const QString& key)
{
    // The key is the cash flow layer row's id; the row gives the type and number used to read the
    // full document, and a type other than the two reads nothing.
    const auto row = Manager<ICashFlowLayer>(TCashFlowLayerConstants::ManagerClassName())->GetEntry(key.toLongLong());
    if (!row)
        return nullptr;
    if (IsDeposit(row->szCashTypeId)) {
        const auto document = CashIn()->GetEntryByCashInId(row->szCashId);
        return document ? FromDocument(*document, document->szCashInId) : nullptr;
    }
    if (IsCheck(row->szCashTypeId)) {
        const auto document = CashOut()->GetEntryByCashOutId(row->szCashId);
        return document ? FromDocument(*document, document->szCashOutId) : nullptr;
    }
    return nullptr;
}

void TDialogEditCashOtherTransaction::SaveEntry(const TEntryCashOtherTransaction& entry)
{
    const QString workplace = CashDocument::UserWorkplace(CurrentUser());
    // Object, subject and the line's account come from the settings, not from the form.
    const QString object = fSettings.value(kObject);
    const QString subject = fSettings.value(kSubject);
    if (IsDeposit(entry.szCashTypeId)) {
        TEntryCashIn document;
        FillHeader(document, entry, workplace, object);
        document.szCashInId = entry.szCashId;
        // The payer is the fixed id System; the cash-out below uses it as payee.
        document.szPayerId = QStringLiteral("System");
        AddLine<TEntryCashInItem>(document, fSettings.value(kDepositAccount), fSettings.value(kDepositAnnotation),
                                  subject);
        IsAddMode() ? CashIn()->AddEntry(document, true) : CashIn()->UpdateEntry(document);
    } else {
        TEntryCashOut document;
        FillHeader(document, entry, workplace, object);
        document.szCashOutId = entry.szCashId;
        document.szPayeeId = QStringLiteral("System");
        AddLine<TEntryCashOutItem>(document, fSettings.value(kCheckAccount), fSettings.value(kCheckAnnotation),
                                   subject);
        IsAddMode() ? CashOut()->AddEntry(document, true) : CashOut()->UpdateEntry(document);
    }
    // Remembered only after an add, so RestoreAfterAdd can start the next document on the same
    // type, bank, bank account and date.
    if (IsAddMode())
        fLastAdd = {edCashTypeId->Text(), edBankId->Text(), edBankAccountId->Text(), dateDate->Date()};
}

void TDialogEditCashOtherTransaction::RestoreAfterAdd()
{
    // Order matters: setting the bank runs BankChanged, which empties the account list, so the
    // bank account is set after it; the date change fetches the rate again.
    edCashTypeId->SetText(fLastAdd.type);
    dateDate->SetDate(fLastAdd.date);
    edBankId->SetText(fLastAdd.bank);
    edBankAccountId->SetText(fLastAdd.bankAccount);
    // Each new document starts on the new-number caption, with the cursor on the amount.
    edCashId->setText(fNewIdCaption);
    edAmount->setFocus();
}
