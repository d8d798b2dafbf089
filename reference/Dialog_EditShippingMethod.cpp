/*
 * Backs the dialog that adds or edits one shipping method of the user's workplace, an id and a
 * description. Every manager call passes the current user's workplace. A new entry gets that
 * workplace in NewEntry. Validate refuses a blank id, and a duplicate one only when adding. Once
 * an entry is loaded its id is locked, so an update keeps its key.
 */
#include "reference/Dialog_EditShippingMethod.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/NamedControl.h"

TDialogEditShippingMethod::TDialogEditShippingMethod(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditShippingMethod"), entryKey, title, mode, kShippingMethodFields)
{
    auto* form = new QFormLayout;
    edShippingMethodId = NewNamed<QLineEdit>(this, "edShippingMethodId");
    edShippingMethodId->setMaxLength(25);
    memoDescription = NewNamed<QPlainTextEdit>(this, "memoDescription");
    AddCaptionedRow(form, edShippingMethodId);
    AddCaptionedRow(form, memoDescription);
    BodyLayout()->addLayout(form);

    Bind(edShippingMethodId, &TEntryShippingMethod::szShippingMethodId);
    Bind(memoDescription, &TEntryShippingMethod::szDescription);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

IShippingMethod* TDialogEditShippingMethod::ShippingMethod() const
{
    return Manager<IShippingMethod>(TShippingMethodConstants::ManagerClassName());
}

TRefusal TDialogEditShippingMethod::Validate()
{
    const QString id = edShippingMethodId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__ShippingMethodMustBeFilled"), edShippingMethodId);
    // Only add mode can clash with an existing id, because editing locks the id.
    if (IsAddMode() && ShippingMethod()->IsEntryExist(UserWorkplaceId(), id))
        return Refuse(QStringLiteral("MessageError__ShippingMethodEntryAlreadyExist"), edShippingMethodId);
    return Accepted();
}

std::unique_ptr<TEntryShippingMethod> TDialogEditShippingMethod::ReadEntry(const QString& key)
{
    // Lookup is scoped to the current user's workplace.
    return ShippingMethod()->GetEntry(UserWorkplaceId(), key);
}

void TDialogEditShippingMethod::NewEntry(TEntryShippingMethod& entry)
{
    // The workplace is not a bound field, so a new entry gets it here.
    entry.szWorkplaceId = UserWorkplaceId();
}

void TDialogEditShippingMethod::EntryLoaded(const TEntryShippingMethod&)
{
    // The id is the key and cannot change once an entry is loaded.
    edShippingMethodId->setReadOnly(true);
    PrepareControls(this, false);  // the read-only look
}

void TDialogEditShippingMethod::SaveEntry(const TEntryShippingMethod& entry)
{
    if (IsAddMode())
        ShippingMethod()->AddEntry(entry);
    else
        ShippingMethod()->UpdateEntry(entry);
}

QString TDialogEditShippingMethod::UserWorkplaceId()
{
    const TEntryUser* user = CurrentUser();
    // Empty when no user is signed in.
    return user ? user->szWorkplaceId : QString();
}
