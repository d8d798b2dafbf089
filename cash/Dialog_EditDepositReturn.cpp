/*
 * Builds the add/edit form for one deposit return and wires its fields into a chain. Choosing an
 * account sets the currency, a new currency resets the amount format and refills the customer's
 * deposit rows, and in add mode choosing a row copies its amount and rate. Loading an existing
 * return sets fLoaded. From then on the refill and row-choice handlers do nothing, and the list
 * holds only the row text stored with the return. Saving stamps the workplace and the row text,
 * then adds or updates the return. After an add, the date, account and object are remembered for
 * the next blank form.
 */
#include "cash/Dialog_EditDepositReturn.h"

#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "admin/InterfaceConfiguration.h"
#include "cash/CashDocument.h"
#include "cash/DepositTexts.h"
#include "cash/Dialog_DepositCommon.h"
#include "cash/InterfaceDepositBalance.h"
#include "framework/InterfaceCommon.h"
#include "reference/InterfaceCurrency.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
// Each accessor below looks its manager up by class name at every call; the dialog keeps no
// pointer to any of them.
IConfiguration* Configuration()
{
    return TAncestorBase::Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
}
ICurrency* Currency()
{
    return TAncestorBase::Manager<ICurrency>(TCurrencyConstants::ManagerClassName());
}
IDepositBalance* Deposits()
{
    return TAncestorBase::Manager<IDepositBalance>(TDepositBalanceConstants::ManagerClassName());
}

// A number with thousands separators and the given decimals.
QString Grouped(double value, int decimals)
{
    // The pattern is "#,##0." followed by one zero per decimal, and the text is the value fixed to
    // that many decimals. For example, 2 decimals and 1234.5 give the pattern "#,##0.00" and the
    // text "1234.50". With 0 decimals the pattern ends in a bare point and the text is "1234".
    return TUtils::FormatNumber(QStringLiteral("#,##0.") + QString(decimals, QLatin1Char('0')),
                                QString::number(value, 'f', decimals));
}
}  // namespace

// The order matters: controls are built and laid out, bound to entry fields, connected, and only
// then filled. In add mode, filling the lists and setting the currency already runs the handlers
// connected here.
TDialogEditDepositReturn::TDialogEditDepositReturn(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditDepositReturn"), entryKey, title, mode, kDepositReturnFields)
{
    auto* form = new QFormLayout;
    dateDate = NewNamed<TDateEdit>(this, "dateDate");
    edDepositReturnId = NewNamed<QLineEdit>(this, "edDepositReturnId");
    // StartNew writes a caption here for a new document; a loaded return shows its stored id.
    edDepositReturnId->setReadOnly(true);
    edCustomerId = NewNamed<TButtonEdit>(this, "edCustomerId");
    edCustomerName = NewNamed<QLineEdit>(this, "edCustomerName");
    edCustomerName->setReadOnly(true);
    edObjectId = NewNamed<TButtonEdit>(this, "edObjectId");
    edObjectName = NewNamed<QLineEdit>(this, "edObjectName");
    edObjectName->setReadOnly(true);
    edAccount_DropdownList = NewNamed<TPickEdit>(this, "edAccount_DropdownList");
    edAccount_DropdownList->SetDropDownList(true);
    edDepositBalance_DropdownList = NewNamed<TPickEdit>(this, "edDepositBalance_DropdownList");
    edDepositBalance_DropdownList->SetDropDownList(true);
    edAmount = NewNamed<TCurrencyEdit>(this, "edAmount");
    edCurrencyId_DropdownList = NewNamed<TPickEdit>(this, "edCurrencyId_DropdownList");
    edCurrencyId_DropdownList->SetDropDownList(true);
    // The currency is not picked by hand: the account handler below sets it to the account's
    // currency.
    edCurrencyId_DropdownList->SetReadOnly(true);
    edExchangeRate_Float = NewNamed<TFloatEdit>(this, "edExchangeRate_Float");
    // The rate comes only from the chosen deposit row or from the loaded return.
    edExchangeRate_Float->setReadOnly(true);
    memoRemarks = NewNamed<QPlainTextEdit>(this, "memoRemarks");
    AddCaptionedRow(form, dateDate);
    AddCaptionedRow(form, edDepositReturnId);
    DepositDialog::AddPartyRows(this, form, edCustomerId, edCustomerName, edObjectId, edObjectName);
    // These rows follow the customer and object rows, in the order of this list.
    for (QWidget* w : QList<QWidget*>{edAccount_DropdownList, edDepositBalance_DropdownList, edAmount,
                                      edCurrencyId_DropdownList, edExchangeRate_Float, memoRemarks})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(dateDate, &TEntryDepositReturn::dtmDate);
    Bind(edDepositReturnId, &TEntryDepositReturn::szDepositReturnId);
    Bind(edCustomerId, &TEntryDepositReturn::szCustomerId);
    Bind(edCustomerName, &TEntryDepositReturn::szCustomerName);
    Bind(edObjectId, &TEntryDepositReturn::szObjectId);
    Bind(edObjectName, &TEntryDepositReturn::szObjectName);
    Bind(edAccount_DropdownList, &TEntryDepositReturn::szAccountId);
    Bind(edCurrencyId_DropdownList, &TEntryDepositReturn::szCurrencyId);
    // The row list is bound to the row's id, not to the text shown in the list.
    Bind(edDepositBalance_DropdownList, &TEntryDepositReturn::intDepositBalanceId);
    Bind(edAmount, &TEntryDepositReturn::decAmount);
    Bind(edExchangeRate_Float, &TEntryDepositReturn::decExchangeRate);
    Bind(memoRemarks, &TEntryDepositReturn::szRemarks);

    // Setting the currency text here fires the currency handler in turn, so choosing an account
    // also refills the deposit rows.
    connect(edAccount_DropdownList, &QComboBox::currentTextChanged, this, [this] {
        if (Factory())
            Attempt(
                [this] { edCurrencyId_DropdownList->SetText(DepositDialog::AccountCurrency(edAccount_DropdownList)); });
    });
    connect(edCurrencyId_DropdownList, &QComboBox::currentTextChanged, this,
            [this] { Attempt([this] { CurrencyChanged(); }); });
    // This fires on every change of the text, so each keystroke in the customer id refills the row
    // list.
    connect(edCustomerId, &QLineEdit::textChanged, this, [this] { Attempt([this] { FillDeposits(); }); });
    // A refill leaves the index at -1, which also lands here; DepositChosen then only acts if a
    // row is found for the pick key.
    connect(edDepositBalance_DropdownList, &QComboBox::currentIndexChanged, this,
            [this] { Attempt([this] { DepositChosen(); }); });
    DepositDialog::KeepDateValid(dateDate);
    // The rate is the chosen row's: a new date does not replace it (the return would then
    // consume whatever row has the day's rate).
    edCustomerId->installEventFilter(this);
    edObjectId->installEventFilter(this);
    // After each save in add mode, the form restarts blank with the remembered date, account and
    // object.
    OnSaved = [this](TDialogEdit*) {
        if (IsAddMode())
            StartNew();
    };

    InitializeForm();
    // Ten decimals let a small rate such as 0.0000712345 be shown without rounding.
    edExchangeRate_Float->SetDecimalPlaces(10);
    // LoadEntry reads the transaction id of the selected list row from this frame.
    BrowserFrame = FindBrowserFrame();
    if (Factory()) {
        DepositDialog::FillAccounts(CurrentUser(), edAccount_DropdownList);
        // No account is preselected; StartNew sets one only after an earlier save remembered it.
        edAccount_DropdownList->ClearText();
        // If the currency manager returns no list, the currency list stays empty.
        if (const auto ids = Currency()->GetListCurrencyId())
            edCurrencyId_DropdownList->addItems(*ids);
        if (IsAddMode()) {
            // The first new return is dated today, and its object comes from the workplace's
            // configured default.
            fLastDate = QDate::currentDate();
            fLastObjectId = Configuration()->GetConfig(TDepositReturnConstants::ManagerClassName(),
                                                       CashDocument::UserWorkplace(CurrentUser()),
                                                       TDepositReturnConstants::DefaultObjectKey());
            // The base currency is set before StartNew. Its handler runs FillDeposits, which
            // clears the rows and stops there because no customer is entered yet.
            edCurrencyId_DropdownList->SetText(BaseCurrency());
            StartNew();
        }
    }
}

IDepositReturn* TDialogEditDepositReturn::DepositReturn() const
{
    return Manager<IDepositReturn>(TDepositReturnConstants::ManagerClassName());
}

QString TDialogEditDepositReturn::BaseCurrency() const
{
    return DepositDialog::BaseCurrency(CurrentUser());
}

void TDialogEditDepositReturn::StartNew()
{
    // Validate only checks that the id is not empty, so this caption passes the check for a new
    // return.
    edDepositReturnId->setText(FormTexts().Value(QStringLiteral("Caption__DocumentIdNew")));
    dateDate->SetDate(fLastDate);
    // With nothing remembered, the account keeps its current text.
    if (!fLastAccount.isEmpty())
        edAccount_DropdownList->SetText(fLastAccount);
    edObjectId->setText(fLastObjectId);
    // Called directly so the restored object id shows its name without a focus change.
    ObjectExit();
    // Clearing the rows makes the user pick a row again; Validate refuses an empty choice.
    edDepositBalance_DropdownList->clear();
}

void TDialogEditDepositReturn::CustomerExit()
{
    edCustomerName->setText(DepositDialog::CustomerName(edCustomerId->text().trimmed()));
}

void TDialogEditDepositReturn::ObjectExit()
{
    edObjectName->setText(DepositDialog::ObjectName(CurrentUser(), edObjectId->text().trimmed()));
}

void TDialogEditDepositReturn::CurrencyChanged()
{
    if (!Factory())
        return;
    const QString currency = edCurrencyId_DropdownList->currentText().trimmed();
    // The amount's display format follows the currency, for example its number of decimals.
    edAmount->SetDisplayFormat(DepositDialog::AmountFormat(CurrentUser(), currency));
    FillDeposits();
}

// The customer's rows that hold money in the currency, lowest rate first, as "id ~ description".
void TDialogEditDepositReturn::FillDeposits()
{
    // A loaded return keeps the single stored row text that EntryLoaded put in the list.
    if (!Factory() || fLoaded)
        return;
    edDepositBalance_DropdownList->clear();
    const QString customer = edCustomerId->text().trimmed();
    const QString currency = edCurrencyId_DropdownList->currentText().trimmed();
    // Without both a customer and a currency, the list stays cleared.
    if (customer.isEmpty() || currency.isEmpty())
        return;
    const auto rows = Deposits()->GetListDepositBalance(CashDocument::UserWorkplace(CurrentUser()), customer, currency);
    if (!rows)
        return;
    bool ok = false;
    // The decimals come from the workplace's grid setting. A value of "4" gives 4; an empty or
    // non-numeric value fails toInt and falls back to 2.
    int decimals = Configuration()
                       ->GetConfig(TCommonConstants::ConfigurationOwner(), CashDocument::UserWorkplace(CurrentUser()),
                                   TCommonConstants::CurrencyDecimalPlacesForGridKey())
                       .trimmed()
                       .toInt(&ok);
    if (!ok)
        decimals = 2;
    const QString format = FormTexts().Value(QStringLiteral("Caption__DepositBalanceEntry"));
    for (const auto& row : *rows)
        if (row->decAmount > TAmount())
            edDepositBalance_DropdownList->addItem(
                row->intRecId + QStringLiteral(" ~ ") +
                DepositTexts::FillPlaces(format, {Grouped(row->decExchangeRate, decimals), row->szCurrencyId,
                                                  Grouped(row->decAmount.ToDouble(), decimals)}));
    // No row stays chosen after a refill, so the user must pick one.
    edDepositBalance_DropdownList->setCurrentIndex(-1);
}

void TDialogEditDepositReturn::DepositChosen()
{
    // In edit mode, or once a return is loaded, the amount and rate stay as stored.
    if (!Factory() || !IsAddMode() || fLoaded)
        return;
    const auto row = Deposits()->GetEntry(THelper::GetPickKey(edDepositBalance_DropdownList).trimmed());
    if (!row)
        return;
    // The whole amount of the row is proposed; the rate is copied and stays read-only.
    edAmount->SetValue(row->decAmount);
    edExchangeRate_Float->SetValue(row->decExchangeRate);
}

bool TDialogEditDepositReturn::eventFilter(QObject* watched, QEvent* event)
{
    // Focus leaving the customer or object id refreshes its name; every event still goes to the
    // base filter.
    if (event->type() == QEvent::FocusOut) {
        if (watched == edCustomerId)
            Attempt([this] { CustomerExit(); });
        else if (watched == edObjectId)
            Attempt([this] { ObjectExit(); });
    }
    return TDialogEditEntry::eventFilter(watched, event);
}

TRefusal TDialogEditDepositReturn::Validate()
{
    // The name is refreshed first so CheckParties sees the name for the current customer id.
    CustomerExit();
    // Checks run in this order, and the first one that fails names its message and the control to
    // fix.
    if (edDepositReturnId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__DepositReturnIdMustBeDefined"), edDepositReturnId);
    if (const TRefusal parties = DepositDialog::CheckParties(CurrentUser(), edCustomerId, edCustomerName, edObjectId,
                                                             edAccount_DropdownList);
        parties.Refused())
        return parties;
    if (edDepositBalance_DropdownList->currentText().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__UsedDepositBalanceEntryMustBeFilled"), edDepositBalance_DropdownList);
    // Below zero as well: the server's check would refuse it with a text of its own.
    if (edAmount->Value() <= TAmount())
        return Refuse(QStringLiteral("MsgErr__AmountMustBeDefined"), edAmount);
    if (edCurrencyId_DropdownList->currentText().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CurrencyIdMustBeDefined"), edCurrencyId_DropdownList);
    // Only an exact zero rate is refused.
    if (edExchangeRate_Float->Value() == 0.0)
        return Refuse(QStringLiteral("MsgErr__ExchangeMustBeDefined"), edExchangeRate_Float);
    return Accepted();
}

// The list shows a few columns of the return only: the record is read whole by the row's
// transaction id.
void TDialogEditDepositReturn::LoadEntry()
{
    // The transaction id comes from the list's current row when there is a list not at its end;
    // otherwise the dialog's entry key is used.
    auto* browser = qobject_cast<TFrameDataBrowser*>(BrowserFrame);
    fTransactionId =
        browser && !browser->qryBrowser->Eof() ? browser->Value(QStringLiteral("intTransactionId")) : EntryKey;
    // The guard clears BrowserFrame only while the base load runs. Its destructor puts the frame
    // back on a normal return and also when an exception leaves the base call.
    struct TRestore
    {
        QWidget*& frame;
        QWidget* list;
        ~TRestore() { frame = list; }
    } restore{BrowserFrame, BrowserFrame};
    BrowserFrame = nullptr;
    TDialogEditEntry::LoadEntry();
}

std::unique_ptr<TEntryDepositReturn> TDialogEditDepositReturn::ReadEntry(const QString&)
{
    // The key passed in is ignored; the return is read by the transaction id set in LoadEntry.
    return DepositReturn()->GetEntry(fTransactionId);
}

void TDialogEditDepositReturn::SaveEntry(const TEntryDepositReturn& entry)
{
    // A copy is made so the workplace and row text can be added to what the bound controls hold.
    TEntryDepositReturn document = entry;
    document.szWorkplaceId = CashDocument::UserWorkplace(CurrentUser());
    // The row text is stored so EntryLoaded can show the row later as it appeared here.
    document.szDepositBalanceText = edDepositBalance_DropdownList->currentText().trimmed();
    if (IsAddMode()) {
        DepositReturn()->AddEntry(document);
        // These values seed the next StartNew, which OnSaved calls after each add.
        fLastDate = document.dtmDate;
        fLastAccount = edAccount_DropdownList->currentText();
        fLastObjectId = document.szObjectId;
    } else {
        DepositReturn()->UpdateEntry(document);
    }
}

void TDialogEditDepositReturn::NewEntry(TEntryDepositReturn& entry)
{
    // A new entry starts with the user's workplace.
    entry.szWorkplaceId = CashDocument::UserWorkplace(CurrentUser());
}

void TDialogEditDepositReturn::EntryLoaded(const TEntryDepositReturn& entry)
{
    // The flag is set first, so clearing and refilling the row list below makes FillDeposits and
    // DepositChosen return at once.
    fLoaded = true;
    // The row as the user saw it when the return was made.
    edDepositBalance_DropdownList->clear();
    edDepositBalance_DropdownList->addItem(entry.szDepositBalanceText);
    edDepositBalance_DropdownList->setCurrentIndex(0);
    edAmount->SetValue(entry.decAmount);
    edExchangeRate_Float->SetValue(entry.decExchangeRate);
    // These fields stay fixed once a return exists.
    for (QWidget* w : QList<QWidget*>{dateDate, edCustomerId, edAccount_DropdownList, edDepositBalance_DropdownList})
        THelper::SetReadOnly(w, true);
    PrepareControls(this, false);
}
