/*
 * Adds a bank account of the user's workplace. The user picks a bank, or adds one on the way
 * through TDialogEditBank, then enters the account number, the opening date and the ledger
 * account, whose name and currency are shown read-only. When Factory() is set, the default account
 * and the blank-entry text are read once at construction, and the bank list is filled. ReadEntry
 * returns nothing, so the dialog only adds. After each save in add mode the form is reset, keeping
 * the last chosen bank.
 */
#include "cash/Dialog_EditBankAccount.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include "admin/InterfaceConfiguration.h"
#include "cash/CashDocument.h"
#include "cash/Dialog_EditBank.h"
#include "cash/InterfaceBank.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceCoa.h"
#include "ui/ButtonEdit.h"
#include "ui/DateEdit.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

TDialogEditBankAccount::TDialogEditBankAccount(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditBankAccount"), entryKey, title, mode, kBankAccountFields)
{
    auto* form = new QFormLayout;
    edBank = NewNamed<TPickEdit>(this, "edBank");
    edBank->SetDropDownList(true);
    lblAddNewBank = NewNamed<TLinkLabel>(this, "lblAddNewBank");
    lblAddNewBank->setCursor(Qt::PointingHandCursor);
    lblAddNewBank->onClick = [this] { lblAddNewBankClick(); };
    edBankAccountId = NewNamed<QLineEdit>(this, "edBankAccountId");
    edBankAccountId->setMaxLength(25);
    dateOpeningDate = NewNamed<TDateEdit>(this, "dateOpeningDate");
    edAccountId = NewNamed<TButtonEdit>(this, "edAccountId");
    edAccountId->setMaxLength(30);
    edAccountName = NewNamed<QLineEdit>(this, "edAccountName");
    edCurrencyId = NewNamed<QLineEdit>(this, "edCurrencyId");
    edCurrencyName = NewNamed<QLineEdit>(this, "edCurrencyName");
    // These three boxes are filled only by ShowAccount from the account id.
    for (QLineEdit* w : {edAccountName, edCurrencyId, edCurrencyName})
        w->setReadOnly(true);
    AddCaptionedRow(form, edBank);
    // The add-bank link sits under the bank list without a caption.
    form->addRow(QString(), lblAddNewBank);
    for (QWidget* w :
         QList<QWidget*>{edBankAccountId, dateOpeningDate, edAccountId, edAccountName, edCurrencyId, edCurrencyName})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edBank, &TEntryBankAccount::szBankId);
    Bind(edBankAccountId, &TEntryBankAccount::szBankAccountId);
    Bind(dateOpeningDate, &TEntryBankAccount::dtmOpeningDate);
    Bind(edAccountId, &TEntryBankAccount::szAccountId);
    Bind(edAccountName, &TEntryBankAccount::szAccountName);
    Bind(edCurrencyId, &TEntryBankAccount::szCurrencyId);
    Bind(edCurrencyName, &TEntryBankAccount::szCurrencyName);

    // Name and currency follow every change of the id, so validation never reads a stale name.
    connect(edAccountId, &QLineEdit::textChanged, this, [this] { ShowAccount(); });
    connect(edAccountId, &QLineEdit::editingFinished, this, [this] { edAccountIdExit(); });
    connect(dateOpeningDate, &TDateEdit::editingFinished, this, [this] { dateOpeningDateExit(); });

    // Both settings are read in one call. QStringList::value returns an empty string for a missing
    // position, so a short result leaves empty defaults.
    if (Factory()) {
        const QStringList settings =
            Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                ->GetConfigs(
                    CashDocument::UserWorkplace(CurrentUser()),
                    {{TBankAccountConstants::ManagerClassName(), TBankAccountConstants::DefaultAccountIdKey()},
                     {TCommonConstants::ConfigurationOwner(), TCommonConstants::IdForComboBoxBlankEntryKey()}});
        fDefaultAccountId = settings.value(0).trimmed();
        fBlankEntry = settings.value(1);
    }
    // After a save in add mode the bank text remembered by SaveEntry is put back and the other
    // fields are reset, so the next account of the same bank can be entered at once.
    OnSaved = [this](TDialogEdit*) {
        if (IsAddMode())
            SetDefaults(fLastBankText);
    };
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    // When editing, the bank and the account number form the key and are locked.
    if (!IsAddMode()) {
        edBank->SetReadOnly(true);
        edBankAccountId->setReadOnly(true);
    }
    // The banks are listed before SetDefaults sets the list's text to the blank entry.
    if (Factory()) {
        FillBanks();
        SetDefaults(fBlankEntry);
    }
}

IBankAccount* TDialogEditBankAccount::BankAccount() const
{
    return Manager<IBankAccount>(TBankAccountConstants::ManagerClassName());
}

IBank* TDialogEditBankAccount::Bank() const
{
    return Manager<IBank>(TBankConstants::ManagerClassName());
}

ICoa* TDialogEditBankAccount::Coa() const
{
    return Manager<ICoa>(TCoaConstants::ManagerClassName());
}

void TDialogEditBankAccount::FillBanks()
{
    if (const auto banks = Bank()->GetPairEntries(CashDocument::UserWorkplace(CurrentUser())))
        THelper::FillPickEdit(edBank, banks.get(), false);
}

void TDialogEditBankAccount::SetDefaults(const QString& bankText)
{
    edBank->SetText(bankText);
    dateOpeningDate->SetDate(QDate::currentDate());
    edAccountId->setText(fDefaultAccountId);
    ShowAccount();
}

void TDialogEditBankAccount::ShowAccount()
{
    // Without a factory no manager is reached and the boxes keep their text.
    if (!Factory())
        return;
    const QString id = edAccountId->text().trimmed();
    // The name is looked up even for an empty id. The currency boxes are cleared first, so an id
    // with no account shows no leftover currency.
    edAccountName->setText(Coa()->GetAccountName(id));
    edCurrencyId->clear();
    edCurrencyName->clear();
    if (const auto account = Coa()->GetEntry(id)) {
        edCurrencyId->setText(account->szCurrencyId);
        edCurrencyName->setText(account->szCurrencyName);
    }
}

void TDialogEditBankAccount::edAccountIdExit()
{
    // Leaving the id empty puts the default account back, when the setting has one.
    if (edAccountId->text().trimmed().isEmpty() && !fDefaultAccountId.isEmpty())
        edAccountId->setText(fDefaultAccountId);
}

void TDialogEditBankAccount::dateOpeningDateExit()
{
    if (dateOpeningDate->IsEmpty() || dateOpeningDate->IsInvalid())
        dateOpeningDate->SetDate(QDate::currentDate());
}

void TDialogEditBankAccount::lblAddNewBankClick()
{
    Guard(lblAddNewBank, [this] {
        // After the bank dialog closes, the list is refilled whatever its outcome, so a bank just
        // added can be picked.
        TDialogEditBank dialog(QString(), FormTexts().Value(QStringLiteral("DialogEditBank__TitleAdd")), 0);
        dialog.exec();
        FillBanks();
    });
}

TRefusal TDialogEditBankAccount::Validate()
{
    if (IsAddMode()) {
        const QString bank = THelper::GetPickKey(edBank).trimmed();
        // A key equal to the blank entry (trimmed, ignoring case) counts as no bank chosen.
        if (bank.isEmpty() || bank.compare(fBlankEntry.trimmed(), Qt::CaseInsensitive) == 0)
            return Refuse(QStringLiteral("MessageError__BankIdMustBeFilled"), edBank);
        if (edBankAccountId->text().trimmed().isEmpty())
            return Refuse(QStringLiteral("MessageError__BankAccountIdMustBeFilled"), edBankAccountId);
    }
    const QString account = edAccountId->text().trimmed();
    if (account.isEmpty())
        return Refuse(QStringLiteral("MessageError__AccountIdMustBeDefined"), edAccountId);
    // ShowAccount refreshes the name on every change of the id, so an empty name here means the
    // chart has no account with that id.
    if (edAccountName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__AccountIdDoesNotExist"), edAccountId);
    // The account must be a leaf and active.
    if (Coa()->IsHasChild(account))
        return Refuse(QStringLiteral("MessageError__ParentAccountIdCanNotBeUsed"), edAccountId);
    if (!Coa()->IsActive(account))
        return Refuse(QStringLiteral("MessageError__AccountIdDoesNotActive"), edAccountId);
    return Accepted();
}

// Opened without its list the dialog only adds.
std::unique_ptr<TEntryBankAccount> TDialogEditBankAccount::ReadEntry(const QString&)
{
    return nullptr;
}

// Saved for the user's workplace; the beginning balance and its rate are not kept from here.
void TDialogEditBankAccount::SaveEntry(const TEntryBankAccount& entry)
{
    TEntryBankAccount account = entry;
    account.szWorkplaceId = CashDocument::UserWorkplace(CurrentUser());
    // The beginning balance becomes zero and the rate 0 whatever the form held.
    account.decBeginningBalance = TAmount();
    account.decExchangeRate = 0;
    if (IsAddMode()) {
        // Taken before AddEntry; OnSaved restores this text.
        fLastBankText = edBank->Text();
        BankAccount()->AddEntry(account);
    } else {
        BankAccount()->UpdateEntry(account);
    }
}

void TDialogEditBankAccount::NewEntry(TEntryBankAccount& entry)
{
    // A new entry starts with the user's workplace.
    entry.szWorkplaceId = CashDocument::UserWorkplace(CurrentUser());
}

void TDialogEditBankAccount::EntryLoaded(const TEntryBankAccount&)
{
    // The same locks as in the constructor's edit branch, applied again once an entry is loaded.
    edBank->SetReadOnly(true);
    edBankAccountId->setReadOnly(true);
    PrepareControls(this, false);
}
