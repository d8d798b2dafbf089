/*
 * Lets the user tick a bank account's cash flow rows, held in the in-memory table that the grid
 * shows, and keeps the in, out, ending and difference totals in step with each tick. Picking a
 * bank fills its accounts, and picking an account fills the account id, name and currency. A new
 * account id or date reloads the rows listed after ListedAfter up to the chosen date. fTicks is
 * the state that loading, toggling and saving share: rows are ticked from it by cash flow id, so
 * ticks survive reloads. Saving writes an item for each ticked row still listed, and after an add
 * the form resets for the next reconciliation.
 */
#include "cash/Dialog_EditBankReconciliation.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <algorithm>

#include "admin/InterfaceConfiguration.h"
#include "cash/CashDocument.h"
#include "cash/Dialog_EditCashOtherTransaction.h"
#include "cash/InterfaceBank.h"
#include "cash/InterfaceBankAccount.h"
#include "cash/InterfaceCashFlowLayer.h"
#include "cash/InterfaceCashType.h"
#include "framework/Errors.h"
#include "framework/InterfaceCommon.h"
#include "reference/InterfaceCurrency.h"
#include "ui/CurrencyEdit.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/LanguageCaptions.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
// Only the row's type is trimmed; the listed constants are compared as they stand, ignoring case.
bool IsOneOf(const QString& type, const QStringList& types)
{
    for (const QString& t : types)
        if (type.trimmed().compare(t, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Recompute adds the debit of rows of these types to the in total and the credit of rows of the
// out types to the out total; a row of a type in neither list can be listed and ticked but moves
// no total.
const QStringList kInTypes = {TCashTypeConstants::CashIn(), TCashTypeConstants::DepositInTransit(),
                              TCashTypeConstants::CashTransferIn(), TCashTypeConstants::ReceivablePayment()};
const QStringList kOutTypes = {TCashTypeConstants::CashOut(), TCashTypeConstants::OutstandingChecks(),
                               TCashTypeConstants::CashTransferOut(), TCashTypeConstants::PayablePayment()};

// The manager is fetched anew on each call rather than kept.
ICashFlowLayer* CashFlow()
{
    return TAncestorBase::Manager<ICashFlowLayer>(TCashFlowLayerConstants::ManagerClassName());
}
}  // namespace

// Order matters here: the table is opened before BuildControls gives it to the grid, and the
// controls exist before Bind and connect use them. Settings are read before the banks are filled,
// so IsBlank already knows the blank entry when BankChanged runs.
TDialogEditBankReconciliation::TDialogEditBankReconciliation(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditBankReconciliation"), entryKey, title, mode, kBankReconciliationFields)
{
    // These field names are the ones LoadRows, Recompute, ToggleCurrentRow and SaveEntry read by
    // name and that BuildControls lists as grid columns; a renamed field must change in all of
    // them.
    for (const auto& [name, type] :
         std::initializer_list<std::pair<const char*, TFieldType>>{{"intItemId", TFieldType::Integer},
                                                                   {"intReconciliationId", TFieldType::Integer},
                                                                   {"dtmDate", TFieldType::DateTime},
                                                                   {"szCashTypeId", TFieldType::String},
                                                                   {"szCashId", TFieldType::String},
                                                                   {"szAnnotation", TFieldType::String},
                                                                   {"decDebit", TFieldType::Decimal},
                                                                   {"decCredit", TFieldType::Decimal},
                                                                   {"isReconciled", TFieldType::Boolean},
                                                                   {"intCashFlowId", TFieldType::Integer}})
        tbmBankReconciliation.AddField(QString::fromLatin1(name), type);
    // Opened only after every field is added.
    tbmBankReconciliation.Open();
    BuildControls();

    Bind(dateLastReconciliationDate, &TEntryBankReconciliation::dtmPrevReconciliationDate);
    Bind(dateDate, &TEntryBankReconciliation::dtmDate);
    Bind(edBank, &TEntryBankReconciliation::szBankId);
    Bind(edBankAccountId, &TEntryBankReconciliation::szBankAccountId);
    Bind(edAccountId, &TEntryBankReconciliation::szAccountId);
    Bind(edCurrencyId, &TEntryBankReconciliation::szCurrencyId);
    Bind(edAccountBalance, &TEntryBankReconciliation::decAccountBalance);

    // Each pick ripples on: a new bank refills the accounts, a new account refills the account id,
    // name and currency, and a new account id or date reloads the rows and totals.
    connect(edBank, &QComboBox::currentTextChanged, this, [this] { BankChanged(); });
    connect(edBankAccountId, &QComboBox::currentTextChanged, this, [this] { BankAccountChanged(); });
    connect(edCurrencyId, &QLineEdit::textChanged, this, [this] { CurrencyChanged(); });
    connect(edAccountId, &QLineEdit::textChanged, this, [this] { LoadRows(); });
    connect(dateDate, &TDateEdit::dateChanged, this, [this] { LoadRows(); });
    // The edit commits its value when it is left (or on Enter).
    connect(edAccountBalance, &TCurrencyEdit::valueChanged, this, [this] { Recompute(0); });
    // A double click inverts the tick of the grid's current row, and that row is also the record
    // Recompute reads.
    connect(dbgBankReconciliation, &TDataGrid::DoubleClicked, this, [this] { ToggleCurrentRow(); });
    connect(dateDate, &TDateEdit::editingFinished, this, [this] {
        // An emptied date means today, never the year 0.
        if (!dateDate->Date().isValid())
            dateDate->SetDate(QDate::currentDate());
    });

    // Without a factory no settings are read, so fBlankEntry stays empty and IsBlank then counts
    // only empty keys as blank. QStringList::value returns an empty string for a missing index, so
    // a short result leaves a setting empty instead of failing.
    if (Factory()) {
        const QString common = TCommonConstants::ConfigurationOwner();
        const QStringList settings = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                         ->GetConfigs(CashDocument::UserWorkplace(THelper::CurrentUser()),
                                                      {{common, TCommonConstants::IdForComboBoxBlankEntryKey()},
                                                       {common, TCommonConstants::CurrencyViewFormatKey()}});
        fBlankEntry = settings.value(0).trimmed();
        fCurrencyViewFormat = settings.value(1);
    }
    // After a save in add mode the dialog clears itself but keeps the bank and account just saved,
    // ready for the next reconciliation.
    OnSaved = [this](TDialogEdit*) {
        if (IsAddMode())
            RestoreAfterAdd();
    };
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    if (Factory()) {
        // No bank is chosen at first: with index -1 BankChanged finds a blank key and leaves the
        // account list empty.
        if (const auto banks = Manager<IBank>(TBankConstants::ManagerClassName())
                                   ->GetPairEntries(CashDocument::UserWorkplace(THelper::CurrentUser())))
            THelper::FillPickEdit(edBank, banks.get(), false);
        edBank->setCurrentIndex(-1);
        // A new reconciliation lists rows after the configured last reconciliation date, up to
        // today; LastReconciliationDate throws when the setting is not a date.
        if (IsAddMode()) {
            ShowLastReconciliationDate(LastReconciliationDate());
            dateDate->SetDate(QDate::currentDate());
        }
    }
}

// Members are destroyed after this body runs and before the base class deletes its child widgets,
// so without this delete the grid would outlive the table it shows.
TDialogEditBankReconciliation::~TDialogEditBankReconciliation()
{
    // The grid shows the row table: it goes first.
    delete dbgBankReconciliation;
}

void TDialogEditBankReconciliation::BuildControls()
{
    // Captions appear in the order the widgets are listed below.
    auto* head = new QFormLayout;
    dateLastReconciliationDate = NewNamed<TDateEdit>(this, "dateLastReconciliationDate");
    dateDate = NewNamed<TDateEdit>(this, "dateDate");
    edBank = NewNamed<TPickEdit>(this, "edBank");
    edBank->SetDropDownList(true);
    edBankAccountId = NewNamed<TPickEdit>(this, "edBankAccountId");
    edBankAccountId->SetDropDownList(true);
    edAccountId = NewNamed<QLineEdit>(this, "edAccountId");
    edAccountName = NewNamed<QLineEdit>(this, "edAccountName");
    edCurrencyId = NewNamed<QLineEdit>(this, "edCurrencyId");
    edAccountBalance = NewNamed<TCurrencyEdit>(this, "edAccountBalance");
    for (QWidget* w : QList<QWidget*>{dateLastReconciliationDate, dateDate, edBank, edBankAccountId, edAccountId,
                                      edAccountName, edCurrencyId, edAccountBalance})
        AddCaptionedRow(head, w);
    BodyLayout()->addLayout(head);

    dbgBankReconciliation = NewNamed<TDataGrid>(this, "dbgBankReconciliation");
    dbgBankReconciliation->SetDataSet(&tbmBankReconciliation);
    dbgBankReconciliation->SetColumns(
        {"dtmDate", "szCashTypeId", "szCashId", "szAnnotation", "decDebit", "decCredit", "isReconciled"});
    BodyLayout()->addWidget(dbgBankReconciliation, 1);

    auto* totals = new QFormLayout;
    edInTotal_Resume = NewNamed<TCurrencyEdit>(this, "edInTotal_Resume");
    edOutTotal_Resume = NewNamed<TCurrencyEdit>(this, "edOutTotal_Resume");
    edOutstandingChecks_Resume = NewNamed<TCurrencyEdit>(this, "edOutstandingChecks_Resume");
    edDepositInTransit_Resume = NewNamed<TCurrencyEdit>(this, "edDepositInTransit_Resume");
    edEndingBalance_Resume = NewNamed<TCurrencyEdit>(this, "edEndingBalance_Resume");
    edDifference_Resume = NewNamed<TCurrencyEdit>(this, "edDifference_Resume");
    for (TCurrencyEdit* w : {edInTotal_Resume, edOutTotal_Resume, edOutstandingChecks_Resume, edDepositInTransit_Resume,
                             edEndingBalance_Resume, edDifference_Resume})
        AddCaptionedRow(totals, w);
    lblAddOutstandingChecks_Link = NewNamed<TLinkLabel>(this, "lblAddOutstandingChecks_Link");
    lblAddDepositInTransit_Link = NewNamed<TLinkLabel>(this, "lblAddDepositInTransit_Link");
    auto* links = new QHBoxLayout;
    for (TLinkLabel* link : {lblAddOutstandingChecks_Link, lblAddDepositInTransit_Link}) {
        link->setCursor(Qt::PointingHandCursor);
        links->addWidget(link);
    }
    links->addStretch();
    // Each link opens an add dialog preset to its cash type, then reloads the rows.
    lblAddOutstandingChecks_Link->onClick = [this] {
        OpenLink(lblAddOutstandingChecks_Link, TCashTypeConstants::OutstandingChecks());
    };
    lblAddDepositInTransit_Link->onClick = [this] {
        OpenLink(lblAddDepositInTransit_Link, TCashTypeConstants::DepositInTransit());
    };
    BodyLayout()->addLayout(totals);
    BodyLayout()->addLayout(links);
    // These are shown, not typed: the last date comes from the configuration or the stored entry,
    // the account fields from the chosen bank account, and the totals from Recompute.
    for (QLineEdit* w : std::initializer_list<QLineEdit*>{
             dateLastReconciliationDate, edAccountId, edAccountName, edCurrencyId, edInTotal_Resume, edOutTotal_Resume,
             edOutstandingChecks_Resume, edDepositInTransit_Resume, edEndingBalance_Resume, edDifference_Resume})
        w->setReadOnly(true);
}

IBankReconciliation* TDialogEditBankReconciliation::Reconciliation() const
{
    return Manager<IBankReconciliation>(TBankReconciliationConstants::ManagerClassName());
}

// A key is blank when it is empty after trimming or equals the configured blank-entry id ignoring
// case, so the configured blank entry of a pick list counts as no choice.
bool TDialogEditBankReconciliation::IsBlank(const QString& key) const
{
    return key.trimmed().isEmpty() || key.trimmed().compare(fBlankEntry, Qt::CaseInsensitive) == 0;
}

// Read from the configuration on each call, under the reconciliation manager's name, for the
// user's workplace.
QDate TDialogEditBankReconciliation::LastReconciliationDate()
{
    const QString key = TBankReconciliationConstants::LastReconciliationDateKey();
    const QString text = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                             ->GetConfig(TBankReconciliationConstants::ManagerClassName(),
                                         CashDocument::UserWorkplace(THelper::CurrentUser()), key);
    // A mistyped setting is named, so that the administrator knows what to correct.
    if (!THelper::IsValidValue(text, QStringLiteral("datetime")))
        throw EAppError(FormatText(FormTexts().Value(QStringLiteral("MessageError__InvalidSetting")), {key, text}));
    return THelper::ParseConfigurationDate(text);
}

// Before the first reconciliation the setting holds the zero date: the edit shows no date then,
// while the rows are still listed from that date on.
void TDialogEditBankReconciliation::ShowLastReconciliationDate(const QDate& date)
{
    dateLastReconciliationDate->SetDate(date == ZeroDate() ? QDate() : date);
}

QDate TDialogEditBankReconciliation::ListedAfter() const
{
    return dateLastReconciliationDate->IsEmpty() ? ZeroDate() : dateLastReconciliationDate->Date();
}

// Parsed from the constant as an ISO date on each call; ShowLastReconciliationDate and ListedAfter
// both compare against it.
QDate TDialogEditBankReconciliation::ZeroDate()
{
    return QDate::fromString(TBankReconciliationConstants::ZeroDate(), Qt::ISODate);
}

// Clears the accounts first, so an account of the previously chosen bank is never left selected.
// Setting the index to -1 afterwards leaves no account chosen, which blanks the account fields
// through BankAccountChanged.
void TDialogEditBankReconciliation::BankChanged()
{
    edBankAccountId->clear();
    const QString bank = THelper::GetPickKey(edBank).trimmed();
    if (IsBlank(bank) || !Factory())
        return;
    if (const auto accounts = Manager<IBankAccount>(TBankAccountConstants::ManagerClassName())
                                  ->GetEntryPairData(CashDocument::UserWorkplace(THelper::CurrentUser()), bank))
        THelper::FillPickEdit(edBankAccountId, accounts.get(), false);
    edBankAccountId->setCurrentIndex(-1);
}

// When the bank or account is blank, or there is no factory, account stays null and all three
// fields are cleared; the emptied account id then makes LoadRows return early.
void TDialogEditBankReconciliation::BankAccountChanged()
{
    const QString bank = THelper::GetPickKey(edBank).trimmed();
    const QString bankAccount = THelper::GetPickKey(edBankAccountId).trimmed();
    std::unique_ptr<TEntryBankAccount> account;
    if (!IsBlank(bank) && !IsBlank(bankAccount) && Factory())
        account = Manager<IBankAccount>(TBankAccountConstants::ManagerClassName())
                      ->GetEntry(CashDocument::UserWorkplace(THelper::CurrentUser()), bank, bankAccount);
    edAccountName->setText(account ? account->szAccountName : QString());
    edCurrencyId->setText(account ? account->szCurrencyId : QString());
    edAccountId->setText(account ? account->szAccountId : QString());
}

// Every amount edit gets the currency view format with the currency's symbol prefixed. An empty
// currency or no currency manager leaves the formats as they were.
void TDialogEditBankReconciliation::CurrencyChanged()
{
    const QString currency = edCurrencyId->text().trimmed();
    if (!CurrencyManager || currency.isEmpty())
        return;
    const QString format =
        THelper::PrefixList(fCurrencyViewFormat, CurrencyManager->GetCurrencySymbol(currency), false);
    for (TCurrencyEdit* w : {edAccountBalance, edInTotal_Resume, edOutTotal_Resume, edOutstandingChecks_Resume,
                             edDepositInTransit_Resume, edEndingBalance_Resume, edDifference_Resume})
        w->SetDisplayFormat(format);
}

// Linear search that returns the first tick with that cash flow id, or null. The pointer points
// into fTicks and holds only until fTicks next changes.
const TEntryBankReconciliationItem* TDialogEditBankReconciliation::TickOf(qint64 cashFlowId) const
{
    for (const auto& item : fTicks)
        if (item.intCashFlowId == cashFlowId)
            return &item;
    return nullptr;
}

// Rebuilds the table from the cash flow manager on each call and re-ticks every row found in
// fTicks by cash flow id, so ticks are kept when the date or account changes. A blank account
// returns before anything is emptied, leaving the rows shown as they were.
void TDialogEditBankReconciliation::LoadRows()
{
    const QString account = edAccountId->text().trimmed();
    if (IsBlank(account) || !Factory())
        return;
    if (!IsAddMode() && !fStoredLoaded) {
        // The stored ticks start the tick list; from then on the list alone says what is ticked,
        // so a tick taken off stays off when the rows are loaded again.
        fStoredLoaded = true;
        // EntryKey is the reconciliation id as text. fStored keeps the stored items so that
        // LoadTotals can tell changed ticks from stored ones.
        if (const auto stored = Reconciliation()->GetEntry(EntryKey.toLongLong()))
            for (const auto& item : stored->Items) {
                fStored.push_back(*item);
                fTicks.push_back(*item);
            }
    }
    tbmBankReconciliation.EmptyTable();
    const auto rows = CashFlow()->GetEntries(CashDocument::UserWorkplace(THelper::CurrentUser()), account,
                                             ListedAfter(), dateDate->Date());
    if (rows)
        for (const auto& row : *rows) {
            tbmBankReconciliation.Append();
            const TEntryBankReconciliationItem* tick = TickOf(row->intCashFlowId);
            // A ticked row carries the item ids of its tick; an unticked row leaves them as Append
            // set them.
            if (tick) {
                tbmBankReconciliation.FieldByName("intItemId").SetAsInteger(tick->intItemId);
                tbmBankReconciliation.FieldByName("intReconciliationId").SetAsInteger(tick->intReconciliationId);
            }
            tbmBankReconciliation.FieldByName("isReconciled").SetAsBoolean(tick != nullptr);
            tbmBankReconciliation.FieldByName("dtmDate").SetAsDateTime(row->dtmDate);
            tbmBankReconciliation.FieldByName("szCashTypeId").SetAsString(row->szCashTypeId);
            tbmBankReconciliation.FieldByName("szCashId").SetAsString(row->szCashId);
            tbmBankReconciliation.FieldByName("szAnnotation").SetAsString(row->szAnnotation);
            tbmBankReconciliation.FieldByName("decDebit").SetAsAmount(row->decDebit);
            tbmBankReconciliation.FieldByName("decCredit").SetAsAmount(row->decCredit);
            tbmBankReconciliation.FieldByName("intCashFlowId").SetAsInteger(row->intCashFlowId);
        }
    // The cursor goes back to the first row before the grid reloads and before LoadTotals walks
    // the table.
    tbmBankReconciliation.First();
    dbgBankReconciliation->Reload();
    LoadTotals();
}

// In add mode the in and out totals start at zero, while the outstanding checks and deposit in
// transit keep what they show. In edit mode all four come from the stored totals of the
// workplace's account.
void TDialogEditBankReconciliation::LoadTotals()
{
    const QString workplace = CashDocument::UserWorkplace(THelper::CurrentUser());
    const QString account = edAccountId->text().trimmed();
    if (IsAddMode()) {
        edInTotal_Resume->SetValue(TAmount());
        edOutTotal_Resume->SetValue(TAmount());
    } else {
        edInTotal_Resume->SetValue(Reconciliation()->CalculateCashInTotal(workplace, account));
        edOutTotal_Resume->SetValue(Reconciliation()->CalculateCashOutTotal(workplace, account));
        edOutstandingChecks_Resume->SetValue(CashFlow()->CalculateOutstandingChecks(workplace, account));
        edDepositInTransit_Resume->SetValue(CashFlow()->CalculateDepositInTransit(workplace, account));
    }
    // What is stored counts once; a listed row ticked or unticked since moves the totals. A tick
    // on a row the date or account no longer lists is not saved, so it does not count either.
    for (tbmBankReconciliation.First(); !tbmBankReconciliation.Eof(); tbmBankReconciliation.Next()) {
        const qint64 id = tbmBankReconciliation.FieldByName("intCashFlowId").AsInt64();
        const bool wasStored =
            std::any_of(fStored.begin(), fStored.end(), [id](const auto& s) { return s.intCashFlowId == id; });
        const bool ticked = tbmBankReconciliation.FieldByName("isReconciled").AsBoolean();
        if (ticked != wasStored)
            Recompute(ticked ? 1 : -1);
    }
    // Recompute(0) refreshes the ending balance and the difference even when no row changed.
    tbmBankReconciliation.First();
    Recompute(0);
}

// An empty table or a cursor at the end means there is no current row, so nothing toggles. A tick
// is appended to fTicks with the row's item ids; an untick removes every tick with that cash flow
// id. Then the grid row is repainted and the row's amount moves the totals.
void TDialogEditBankReconciliation::ToggleCurrentRow()
{
    if (tbmBankReconciliation.IsEmpty() || tbmBankReconciliation.Eof())
        return;
    const bool ticked = !tbmBankReconciliation.FieldByName("isReconciled").AsBoolean();
    tbmBankReconciliation.FieldByName("isReconciled").SetAsBoolean(ticked);
    const qint64 cashFlowId = tbmBankReconciliation.FieldByName("intCashFlowId").AsInt64();
    if (ticked) {
        TEntryBankReconciliationItem item;
        item.intItemId = tbmBankReconciliation.FieldByName("intItemId").AsInt64();
        item.intReconciliationId = tbmBankReconciliation.FieldByName("intReconciliationId").AsInt64();
        item.intCashFlowId = cashFlowId;
        // A row ticked anew in edit mode gets a new item id from the database.
        if (!IsAddMode() && item.intItemId == 0)
            item.intItemId = -1;
        fTicks.push_back(item);
    } else {
        std::erase_if(fTicks, [cashFlowId](const auto& t) { return t.intCashFlowId == cashFlowId; });
    }
    // The value changed in the table behind the model, so the whole row is announced across all
    // shown columns for the grid to repaint it.
    const int row = dbgBankReconciliation->CurrentRow();
    if (auto* model = dbgBankReconciliation->Model(); model && row >= 0)
        emit model->dataChanged(model->IndexOfRow(row, 0), model->IndexOfRow(row, model->DisplayColumnCount() - 1));
    Recompute(ticked ? 1 : -1);
}

// A factor of 1 adds the current row's amount, -1 takes it back and 0 only recomputes. Example: in
// is 1000 and out is 400, and the current row is of an out type with credit 50, factor 1. Out
// becomes 450 and ending becomes 550. With outstanding checks 30, deposit in transit 20 and
// account balance 540, the difference is 550 - 30 + 20 - 540 = 0.
void TDialogEditBankReconciliation::Recompute(int factor)
{
    TAmount in = edInTotal_Resume->Value();
    TAmount out = edOutTotal_Resume->Value();
    if (factor != 0 && !tbmBankReconciliation.IsEmpty() && !tbmBankReconciliation.Eof()) {
        const QString type = tbmBankReconciliation.FieldByName("szCashTypeId").AsString();
        if (IsOneOf(type, kInTypes))
            in += tbmBankReconciliation.FieldByName("decDebit").AsAmount() * factor;
        else if (IsOneOf(type, kOutTypes))
            out += tbmBankReconciliation.FieldByName("decCredit").AsAmount() * factor;
    }
    edInTotal_Resume->SetValue(in);
    edOutTotal_Resume->SetValue(out);
    const TAmount ending = in - out;
    edEndingBalance_Resume->SetValue(ending);
    edDifference_Resume->SetValue(ending - edOutstandingChecks_Resume->Value() + edDepositInTransit_Resume->Value() -
                                  edAccountBalance->Value());
    ShowSign(edEndingBalance_Resume);
    ShowSign(edDifference_Resume);
}

// A negative value turns red; any other value takes the application's window text colour.
void TDialogEditBankReconciliation::ShowSign(TCurrencyEdit* edit)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text,
                     edit->Value() < TAmount() ? QColor(Qt::red) : QApplication::palette().color(QPalette::WindowText));
    edit->setPalette(palette);
}

// The add dialog is modal and opened with an empty key; exec returns when it closes. The rows are
// then reloaded, so a transaction entered there shows up if its date falls in the listed range.
void TDialogEditBankReconciliation::OpenLink(TLinkLabel* link, const QString& cashTypeId)
{
    Guard(link, [this, cashTypeId] {
        TDialogEditCashOtherTransaction dialog(
            QString(), FormTexts().Value(QStringLiteral("DialogEditCashOtherTransaction__TitleAdd")), 0);
        dialog.SetCashType(cashTypeId);
        dialog.exec();
        LoadRows();
    });
}

// Checks run in this order and the first failure is the one reported. The date is checked only in
// add mode, where a reconciliation already stored on that date for the workplace refuses it; the
// bank comes next, then the account.
TRefusal TDialogEditBankReconciliation::Validate()
{
    if (IsAddMode() &&
        Reconciliation()->IsDateExist(CashDocument::UserWorkplace(THelper::CurrentUser()), dateDate->Date()))
        return Refuse(QStringLiteral("MessageError__DateAlreadyExist"), dateDate);
    if (IsBlank(THelper::GetPickKey(edBank)))
        return Refuse(QStringLiteral("MessageError__BankMustBeSelected"), edBank);
    if (IsBlank(THelper::GetPickKey(edBankAccountId)))
        return Refuse(QStringLiteral("MessageError__BankAccountMustBeSelected"), edBankAccountId);
    return Accepted();
}

// The key text is the numeric reconciliation id.
std::unique_ptr<TEntryBankReconciliation> TDialogEditBankReconciliation::ReadEntry(const QString& key)
{
    return Reconciliation()->GetEntry(key.toLongLong());
}

// A new reconciliation belongs to the user's workplace.
void TDialogEditBankReconciliation::NewEntry(TEntryBankReconciliation& entry)
{
    entry.szWorkplaceId = CashDocument::UserWorkplace(THelper::CurrentUser());
}

// Items are rebuilt from the ticked rows now listed in the table, not from fTicks, so a tick on a
// row no longer listed is dropped. Each item keeps the id of its tick: a stored id, -1 for a row
// ticked anew in edit mode, otherwise 0. The listed-after date is saved as the previous
// reconciliation date.
void TDialogEditBankReconciliation::SaveEntry(const TEntryBankReconciliation& entry)
{
    TEntryBankReconciliation saved = entry;
    saved.dtmPrevReconciliationDate = ListedAfter();
    saved.Items.clear();
    for (tbmBankReconciliation.First(); !tbmBankReconciliation.Eof(); tbmBankReconciliation.Next()) {
        if (!tbmBankReconciliation.FieldByName("isReconciled").AsBoolean())
            continue;
        const qint64 cashFlowId = tbmBankReconciliation.FieldByName("intCashFlowId").AsInt64();
        auto item = std::make_unique<TEntryBankReconciliationItem>();
        const TEntryBankReconciliationItem* tick = TickOf(cashFlowId);
        item->intItemId = tick ? tick->intItemId : 0;
        item->intReconciliationId = saved.intReconciliationId;
        item->intCashFlowId = cashFlowId;
        saved.Items.push_back(std::move(item));
    }
    // Only an add remembers the bank and account texts, which RestoreAfterAdd puts back.
    if (IsAddMode()) {
        Reconciliation()->AddEntry(saved);
        fLastBank = edBank->currentText();
        fLastBankAccount = edBankAccountId->currentText();
    } else {
        Reconciliation()->UpdateEntry(saved);
    }
}

// Setting the account id can reload the rows before the stored previous date is shown. The
// LoadRows at the end lists them again from that date, and fStoredLoaded keeps the stored items
// from being read twice. Date, bank and account become read-only because they decide which rows
// are listed.
void TDialogEditBankReconciliation::EntryLoaded(const TEntryBankReconciliation& entry)
{
    edAccountId->setText(entry.szAccountId);
    edCurrencyId->setText(entry.szCurrencyId);
    ShowLastReconciliationDate(entry.dtmPrevReconciliationDate);
    for (QWidget* w : QList<QWidget*>{dateDate, edBank, edBankAccountId})
        THelper::SetReadOnly(w, true);
    LoadRows();
}

// Clears the ticks, totals and rows, reads the last reconciliation date again and sets the date to
// today. The bank is set before the account because a new bank clears and refills the account
// list.
void TDialogEditBankReconciliation::RestoreAfterAdd()
{
    fTicks.clear();
    for (TCurrencyEdit* w : {edInTotal_Resume, edOutTotal_Resume, edOutstandingChecks_Resume, edDepositInTransit_Resume,
                             edEndingBalance_Resume, edDifference_Resume})
        w->SetValue(TAmount());
    tbmBankReconciliation.EmptyTable();
    dbgBankReconciliation->Reload();
    ShowLastReconciliationDate(LastReconciliationDate());
    dateDate->SetDate(QDate::currentDate());
    edBank->SetText(fLastBank);
    edBankAccountId->SetText(fLastBankAccount);
    // With the totals at zero the ending balance is zero, so the difference becomes the negated
    // account balance still entered.
    Recompute(0);
}
