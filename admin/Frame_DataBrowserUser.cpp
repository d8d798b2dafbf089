/*
 * Lists every user in a data browser whose key, columns, confirmation fields and edit dialog are
 * handed to the base class, and adds a change-password button beside Print. Add and edit open the
 * user dialog. Delete and empty go through the user manager and then re-query the list. The
 * password button is enabled only while the last opened query has rows.
 */
#include "admin/Frame_DataBrowserUser.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "admin/Dialog_EditUser.h"
#include "admin/InterfaceUser.h"
#include "ui/Dialog_EditChangePassword.h"
#include "ui/Dialogs.h"
#include "ui/NamedControl.h"

namespace {
// Looks up the user manager by its factory key on each call; nothing is cached.
IUser* User()
{
    return TAncestorBase::Manager<IUser>(TUserConstants::ManagerClassName());
}
}  // namespace

TFrameDataBrowserUser::TFrameDataBrowserUser(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserUser"),
                        {.keyFields = {"szUserId"},
                         .columns = {"szUserId", "szName", "szWorkplaceId", "szWorkplaceName_J"},
                         .confirmFields = {"szUserId", "szName"},
                         .dialog = EditDialog<TDialogEditUser>(),
                         .simpleSearchOnly = true,
                         .canEmpty = true},
                        parent)
{
    pnlHeader->setVisible(false);  // the wrapper's tab shows the title
    bChangePassword = NewNamed<QPushButton>(pnlAction, "bChangePassword");
    bChangePassword->setEnabled(false);
    // The button goes right after Print only when the action panel has a horizontal layout; with
    // any other layout it stays an unplaced child of the panel.
    if (auto* actions = qobject_cast<QHBoxLayout*>(pnlAction->layout()))
        actions->insertWidget(actions->indexOf(bPrint) + 1, bChangePassword);
    connect(bChangePassword, &QPushButton::clicked, this, &TFrameDataBrowserUser::bChangePasswordClick);
    InitializeBrowser();
}

void TFrameDataBrowserUser::Refresh()
{
    User()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserUser::AddEntry()
{
    // The same dialog serves add and edit, told apart by the title and the last argument (0 here,
    // 1 in EditEntry).
    Shape().dialog(*this, Value("szUserId"), fTexts.Value(QStringLiteral("FrameDataBrowserUser__DialogEdit_Title_Add")),
                   0);
}

void TFrameDataBrowserUser::EditEntry()
{
    if (!qryBrowser->Eof())
        Shape().dialog(*this, Value("szUserId"),
                       fTexts.Value(QStringLiteral("FrameDataBrowserUser__DialogEdit_Title_Edit")), 1);
}

void TFrameDataBrowserUser::DeleteEntry()
{
    if (qryBrowser->Eof())
        return;
    // The confirmation shows the id and name of the current row; declining leaves the record and
    // the list untouched.
    if (!ConfirmDelete(fTexts.Value(QStringLiteral("Message__DataBrowserUserDeleteConfirmation")),
                       {Value("szUserId"), Value("szName")}))
        return;
    DeleteRecord();  // a default user's refusal reaches the error box; the list stays as it is
    RefreshAgain();
}

void TFrameDataBrowserUser::DeleteRecord()
{
    User()->DeleteEntry(Value("szUserId"));
}

void TFrameDataBrowserUser::EmptyEntries()
{
    // Any answer other than Yes returns before anything is deleted or re-read.
    if (TDialogs::Confirm(fTexts.Value(QStringLiteral("Message__DataBrowserEmptyUserListConfirmation"))) !=
        TModalResult::mrYes)
        return;
    User()->DeleteAllEntries();
    RefreshAgain();
}

void TFrameDataBrowserUser::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // Runs after the base's handling so the button follows the row count of the freshly opened
    // query: 0 rows disables it, 1 or more enables it.
    bChangePassword->setEnabled(qryBrowser->RecordCount() > 0);
}

void TFrameDataBrowserUser::bChangePasswordClick()
{
    // The slot is public, so it checks the button state and the cursor again itself; with no
    // current row it opens nothing.
    if (!bChangePassword->isEnabled() || qryBrowser->Eof())
        return;
    Guard(bChangePassword, [this] {
        TDialogEditChangePassword dialog(Value("szUserId"),
                                         fTexts.Value(QStringLiteral("Title_DialogEditChangePassword")), 1);
        dialog.exec();
    });
}
