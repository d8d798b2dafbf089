/*
 * Records the opening amount of one cash or bank account of the user's workplace. The account list
 * offers the accounts under the configured cash-and-bank parent; picking an account fills its
 * currency, and the user types the rate. The workplace comes from the current user on both new and
 * saved rows, and once a row is loaded its account and rate are locked.
 */
#include "cash/Dialog_EditCashInitiation.h"

#include <QFormLayout>
#include <QLineEdit>

#include "admin/InterfaceConfiguration.h"
#include "cash/CashDocument.h"
#include "cash/InterfaceCashBalance.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceCoa.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

TDialogEditCashInitiation::TDialogEditCashInitiation(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditCashInitiation"), entryKey, title, mode, kCashInitiationFields)
{
    auto* form = new QFormLayout;
    dateDate = NewNamed<TDateEdit>(this, "dateDate");
    edAccount_DropdownList = NewNamed<TPickEdit>(this, "edAccount_DropdownList");
    edAccount_DropdownList->SetDropDownList(true);
    edAmount = NewNamed<TCurrencyEdit>(this, "edAmount");
    edCurrencyId = NewNamed<QLineEdit>(this, "edCurrencyId");
    edCurrencyId->setReadOnly(true);
    edExchangeRate_Float = NewNamed<TFloatEdit>(this, "edExchangeRate_Float");
    for (QWidget* w : QList<QWidget*>{dateDate, edAccount_DropdownList, edAmount, edCurrencyId, edExchangeRate_Float})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(dateDate, &TEntryCashInitiation::dtmDate);
    Bind(edAccount_DropdownList, &TEntryCashInitiation::szAccountId);
    Bind(edAmount, &TEntryCashInitiation::decAmount);
    Bind(edCurrencyId, &TEntryCashInitiation::szCurrencyId);
    Bind(edExchangeRate_Float, &TEntryCashInitiation::decExchangeRate);

    // The currency shown follows every change of the picked account; its field is read-only, so it
    // is never typed.
    connect(edAccount_DropdownList, &QComboBox::currentTextChanged, this, [this] {
        if (Factory())
            edCurrencyId->setText(Coa()->GetCurrencyId(THelper::GetPickKey(edAccount_DropdownList).trimmed()));
    });
    // Leaving the date empty or unreadable puts today's date back, so the field does not stay
    // empty.
    connect(dateDate, &QLineEdit::editingFinished, this, [this] {
        if (!dateDate->Date().isValid())
            dateDate->SetDate(QDate::currentDate());
    });
    // The next opening row starts on the date of the last one added.
    OnSaved = [this](TDialogEdit*) {
        if (IsAddMode())
            dateDate->SetDate(fLastDate);
    };

    InitializeForm();
    // Every decimal a cash balance layer's rate keeps: the opening amount lands in the layer it names.
    edExchangeRate_Float->SetDecimalPlaces(TCashBalanceConstants::kRateDecimals);
    BrowserFrame = FindBrowserFrame();
    if (Factory()) {
        const QString parent =
            Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                ->GetConfig(TCommonConstants::ConfigurationOwner(), CashDocument::UserWorkplace(CurrentUser()),
                            TCommonConstants::CashAndBankParentAccountIdKey());
        // Only accounts below the parent account configured for the workplace are offered.
        THelper::FillPickEdit(edAccount_DropdownList, Coa()->GetAccountPairData(parent).get(), false);
        // The box starts with no account chosen, so the user has to pick one.
        edAccount_DropdownList->ClearText();
    }
    if (IsAddMode())
        dateDate->SetDate(QDate::currentDate());
}

ICashInitiation* TDialogEditCashInitiation::CashInitiation() const
{
    return Manager<ICashInitiation>(TCashInitiationConstants::ManagerClassName());
}

ICoa* TDialogEditCashInitiation::Coa() const
{
    return Manager<ICoa>(TCoaConstants::ManagerClassName());
}

TRefusal TDialogEditCashInitiation::Validate()
{
    const QString account = THelper::GetPickKey(edAccount_DropdownList).trimmed();
    if (account.isEmpty())
        return Refuse(QStringLiteral("MsgErr__AccountMustBeFilled"), edAccount_DropdownList);
    // One opening row per workplace and account: a second add for the same account is refused,
    // while edit mode skips the check because the account is read-only there.
    if (IsAddMode() && CashInitiation()->IsEntryExist(CashDocument::UserWorkplace(CurrentUser()), account))
        return Refuse(QStringLiteral("MsgErr__AccountIdAlreadyExisting"), edAccount_DropdownList);
    // Zero is accepted; only a negative amount is refused.
    if (edAmount->Value() < TAmount())
        return Refuse(QStringLiteral("MsgErr__AmountCannotBeNegative"), edAmount);
    if (edCurrencyId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CurrencyIdMustBeDefined"), edCurrencyId);
    // The rate is tested after KeyRate turns it into the form a balance layer keeps, not as typed.
    if (!(TCashBalanceConstants::KeyRate(edExchangeRate_Float->Value()) > 0))
        return Refuse(QStringLiteral("MsgErr__ExchangeRateMustBeDefined"), edExchangeRate_Float);
    return Accepted();
}

// Opened without its list the dialog only adds: a row is chosen in the list.
std::unique_ptr<TEntryCashInitiation> TDialogEditCashInitiation::ReadEntry(const QString&)
{
    return nullptr;
}

void TDialogEditCashInitiation::SaveEntry(const TEntryCashInitiation& entry)
{
    // The entry is const, so a copy carries the workplace of the current user into the manager.
    TEntryCashInitiation row = entry;
    row.szWorkplaceId = CashDocument::UserWorkplace(CurrentUser());
    if (IsAddMode()) {
        CashInitiation()->AddEntry(row);
        // Set only after AddEntry returns, so OnSaved restores the date of the row actually
        // stored.
        fLastDate = row.dtmDate;
    } else {
        CashInitiation()->UpdateEntry(row);
    }
}

void TDialogEditCashInitiation::NewEntry(TEntryCashInitiation& entry)
{
    entry.szWorkplaceId = CashDocument::UserWorkplace(CurrentUser());
}

void TDialogEditCashInitiation::EntryLoaded(const TEntryCashInitiation&)
{
    // The account and the rate are locked once a row is loaded, since together they name the row
    // and the layer its amount lands in.
    edAccount_DropdownList->SetReadOnly(true);
    edExchangeRate_Float->setReadOnly(true);
    PrepareControls(this, false);
}
