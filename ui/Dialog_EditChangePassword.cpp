/*
 * Changes a user's password. The user is the one whose id is the entry key. On Save, Validate asks
 * the user manager whether the old password is right for that user and then compares the new
 * password with its confirmation; only then does UpdateEntry change the password and report it.
 * The edit-mode save then closes the dialog. LoadEntry does nothing, so opening reads nothing from
 * the server.
 */
#include "ui/Dialog_EditChangePassword.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "admin/InterfaceUser.h"
#include "framework/InterfaceFactoryObject.h"
#include "ui/Dialogs.h"

namespace {
QLineEdit* NewPasswordEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QLabel* NewLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}
}  // namespace

TDialogEditChangePassword::TDialogEditChangePassword(const QString& userId, const QString& title, int mode)
    : TDialogEdit(QStringLiteral("DialogEditChangePassword"), userId, title, mode)
{
    if (IFactoryObject* factory = Factory())
        fUser = factory->Get<IUser>(TUserConstants::ManagerClassName());
    edOldPassword = NewPasswordEdit(this, "edOldPassword");
    edNewPassword = NewPasswordEdit(this, "edNewPassword");
    edConfirmation = NewPasswordEdit(this, "edConfirmation");
    lblOldPassword = NewLabel(this, "lblOldPassword");
    lblNewPassword = NewLabel(this, "lblNewPassword");
    lblConfirmation = NewLabel(this, "lblConfirmation");
    auto* fields = new QFormLayout;
    fields->addRow(lblOldPassword, edOldPassword);
    fields->addRow(lblNewPassword, edNewPassword);
    fields->addRow(lblConfirmation, edConfirmation);
    BodyLayout()->addLayout(fields);
    InitializeForm();
    setMinimumWidth(360);
}

TRefusal TDialogEditChangePassword::Validate()
{
    // The old password is checked first, so a wrong one is reported even when the confirmation
    // also differs.
    if (!fUser->IsPasswordValid(EntryKey.trimmed(), edOldPassword->text()))
        return Refuse(QStringLiteral("MessageError__WrongOldPassword"), edOldPassword);
    // Example: new "abc" and confirmation "abd" are refused with the focus on edConfirmation. Two
    // empty boxes match and pass.
    if (edNewPassword->text() != edConfirmation->text())
        return Refuse(QStringLiteral("MessageError__ConfirmedPasswordDoesntMatch"), edConfirmation);
    return Accepted();
}

void TDialogEditChangePassword::UpdateEntry()
{
    // A throw here is shown by the base, which keeps the dialog open with mrNone and the typed
    // passwords intact.
    fUser->ChangePassword(EntryKey, edOldPassword->text(), edNewPassword->text());
    TDialogs::Information(FormTexts().Value(QStringLiteral("MessageDialog__PasswordChanged")));
}
