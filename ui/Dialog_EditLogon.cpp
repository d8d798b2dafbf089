/*
 * A log-on dialog in edit mode. The constructor lays out the id and password fields, looks up the
 * user manager through the object factory and may show the before-log-on tips first. Validate asks
 * the user manager to try the id and password against the wrong-password limit and the lock time,
 * and turns each outcome into a refusal, an accepted result or a thrown error. UpdateEntry then
 * makes the user current in the data module and updates the main window when one exists.
 */
#include "ui/Dialog_EditLogon.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "admin/InterfaceTips.h"
#include "admin/InterfaceUser.h"
#include "framework/DataModule.h"
#include "framework/Errors.h"
#include "framework/InterfaceFactoryObject.h"
#include "ui/Dialog_EditTips.h"
#include "ui/Dialogs.h"
#include "ui/Form_Main.h"

namespace {
QLabel* NewLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QLineEdit* NewEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}
}  // namespace

TDialogEditLogon::TDialogEditLogon(const QString& entryKey, const QString& title, int mode)
    : TDialogEdit(QStringLiteral("DialogEditLogon"), entryKey, title, mode)
{
    Image1 = NewLabel(this, "Image1");
    // Image1 is a label showing a 48 by 48 pixmap of the style's standard Yes icon.
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(48, 48));
    stLogon = NewLabel(this, "stLogon");
    stLogon->setWordWrap(true);
    lblUserId = NewLabel(this, "lblUserId");
    lblPassword = NewLabel(this, "lblPassword");
    edUserId = NewEdit(this, "edUserId");
    edPassword = NewEdit(this, "edPassword");
    edPassword->setEchoMode(QLineEdit::Password);

    auto* fields = new QFormLayout;
    fields->addRow(lblUserId, edUserId);
    fields->addRow(lblPassword, edPassword);
    auto* right = new QVBoxLayout;
    right->addWidget(stLogon);
    right->addLayout(fields);
    auto* body = new QHBoxLayout;
    body->addWidget(Image1, 0, Qt::AlignTop);
    body->addLayout(right, 1);
    BodyLayout()->addLayout(body);
    InitializeForm();
    bAdd->hide();
    pnlTitle->hide();
    setMinimumWidth(380);
    edUserId->setFocus();

    // Without a factory fUser keeps its nullptr default.
    if (IFactoryObject* factory = Factory())
        fUser = factory->Get<IUser>(TUserConstants::ManagerClassName());
    // This runs inside the constructor, so the tips come before the log-on dialog itself is shown.
    ShowTipsBeforeLogon();
}

void TDialogEditLogon::ShowTipsBeforeLogon()
{
    TdmApp* dm = TdmApp::Instance();
    // Only the exact setting "1" shows the tips; no data module, a missing setting or any other
    // value skips them.
    if (!dm || dm->ApplicationSettings.Value(QStringLiteral("TipsBeforeLogonShowInFuture")) != QLatin1String("1"))
        return;
    TDialogEditTips tips(nullptr, dm->LanguageSettings.Value(QStringLiteral("Language")),
                         TTipsConstants::BeforeLogonClassId());
    // The reader's choice is written back as "1" or "0" and the application section is saved at
    // once, so the next start reads it.
    tips.OnClosed = [dm](int, bool showInFuture) {
        dm->ApplicationSettings.SetValue(QStringLiteral("TipsBeforeLogonShowInFuture"),
                                         showInFuture ? QStringLiteral("1") : QStringLiteral("0"));
        dm->SaveConfiguration(TdmApp::TSection::Application);
    };
    tips.ShowTips();
}

QString TDialogEditLogon::BlockedText(qint64 minutes) const
{
    // The language text is a format with one "%d"; it is filled here, never used as a format.
    QString text = FormTexts().Value(QStringLiteral("MessageError__UserIdIsBlocked"));
    // Only the first "%d" is replaced; a text without one comes back unchanged. For example
    // "locked for %d minutes" with 30 gives "locked for 30 minutes".
    const qsizetype at = text.indexOf(QLatin1String("%d"));
    if (at >= 0)
        text.replace(at, 2, QString::number(minutes));
    return text;
}

TRefusal TDialogEditLogon::Validate()
{
    if (edUserId->text().isEmpty())
        return Refuse(QStringLiteral("MessageError__UserIdCannotBeEmpty"), edUserId);
    const QString userId = edUserId->text().trimmed();
    // The password is trimmed as well, so spaces at its ends are not part of what is checked.
    const QString password = edPassword->text().trimmed();
    qint64 minutes = 0;
    // minutes starts at 0 and holds what TryLogon gives back; an id already locked reports it
    // through BlockedText.
    switch (fUser->TryLogon(userId, password, WrongPasswordLimit(), LockMinutes(), minutes)) {
        case TLogonTry::Accepted:
            return Accepted();
        case TLogonTry::Locked:
            throw EAppError(BlockedText(minutes));
        case TLogonTry::WrongPassword:
            return Refuse(QStringLiteral("MessageError__InvalidPassword"), edPassword);
        // This wrong password reached the limit: break leads to both messages below.
        case TLogonTry::LockedNow:
            break;
    }
    // The password error is shown in its own box first, then the lock error is thrown with the
    // full LockMinutes, 30, because the lock has just begun.
    TDialogs::Error(FormTexts().Value(QStringLiteral("MessageError__InvalidPassword")));
    throw EAppError(BlockedText(LockMinutes()));
}

void TDialogEditLogon::UpdateEntry()
{
    TdmApp& dm = *TdmApp::Instance();
    // The trimmed id is the same one Validate accepted.
    dm.CurrentUser = fUser->Logon(edUserId->text().trimmed());
    // Without a main window only the data module's current user is set and the success message
    // shown.
    if (TFormMain* main = TFormMain::Instance()) {
        main->bLogon->setText(FormTexts().Value(QStringLiteral("Caption__ButtonLogoff")));
        main->SetStatusText(4, dm.CurrentUser->szUserId);
        main->SetStatusText(3, dm.CurrentUser->szWorkplaceId);
    }
    TDialogs::Information(FormTexts().Value(QStringLiteral("Message__LogonSucceeded")));
}
