/*
 * Adds or edits one bank of the current user's workplace. The constructor builds the form and
 * binds each control to a TEntryBank field. Validate, ReadEntry and SaveEntry work through the
 * bank manager and always use the user's workplace, so a bank of another workplace is never read
 * or written here.
 */
#include "cash/Dialog_EditBank.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "cash/CashDocument.h"
#include "ui/NamedControl.h"

TDialogEditBank::TDialogEditBank(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditBank"), entryKey, title, mode, kBankFields)
{
    auto* form = new QFormLayout;
    edBankId = NewNamed<QLineEdit>(this, "edBankId");
    edBankId->setMaxLength(100);
    memoAddress = NewNamed<QPlainTextEdit>(this, "memoAddress");
    edPhoneNumber = NewNamed<QLineEdit>(this, "edPhoneNumber");
    edPhoneNumber->setMaxLength(25);
    edFaxNumber = NewNamed<QLineEdit>(this, "edFaxNumber");
    edFaxNumber->setMaxLength(25);
    edEmail = NewNamed<QLineEdit>(this, "edEmail");
    edEmail->setMaxLength(100);
    edUrl = NewNamed<QLineEdit>(this, "edUrl");
    edUrl->setMaxLength(255);
    for (QWidget* w : QList<QWidget*>{edBankId, memoAddress, edPhoneNumber, edFaxNumber, edEmail, edUrl})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edBankId, &TEntryBank::szBankId);
    Bind(memoAddress, &TEntryBank::szAddress);
    Bind(edPhoneNumber, &TEntryBank::szPhoneNumber);
    Bind(edFaxNumber, &TEntryBank::szFaxNumber);
    Bind(edEmail, &TEntryBank::szEmail);
    Bind(edUrl, &TEntryBank::szUrl);

    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

IBank* TDialogEditBank::Bank() const
{
    return Manager<IBank>(TBankConstants::ManagerClassName());
}

TRefusal TDialogEditBank::Validate()
{
    const QString id = edBankId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__BankIdMustBeFilled"), edBankId);
    // Uniqueness is checked only when adding; when editing, the id is read-only after loading and
    // cannot change.
    if (IsAddMode() && Bank()->IsEntryExist(CashDocument::UserWorkplace(CurrentUser()), id))
        return Refuse(QStringLiteral("MessageError__BankIdAlreadyExist"), edBankId);
    return Accepted();
}

std::unique_ptr<TEntryBank> TDialogEditBank::ReadEntry(const QString& key)
{
    // The key is looked up only within the user's workplace.
    return Bank()->GetEntry(CashDocument::UserWorkplace(CurrentUser()), key);
}

// Added and updated banks always belong to the user's own workplace.
void TDialogEditBank::SaveEntry(const TEntryBank& entry)
{
    // A copy is taken so that the workplace can be overwritten without touching the caller's
    // entry.
    TEntryBank bank = entry;
    bank.szWorkplaceId = CashDocument::UserWorkplace(CurrentUser());
    if (IsAddMode())
        Bank()->AddEntry(bank);
    else
        Bank()->UpdateEntry(bank);
}

void TDialogEditBank::EntryLoaded(const TEntryBank&)
{
    // The id is the key the bank was read by, so it is locked once a stored bank is shown.
    edBankId->setReadOnly(true);
    PrepareControls(this, false);
}
