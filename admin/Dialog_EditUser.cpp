/*
 * Builds the user dialog: a captioned form of user fields, two group lists with move buttons
 * between them, and a change-password button. Validate, ReadEntry, SaveEntry and EntryLoaded
 * override the base dialog's hooks. EntryLoaded switches the form to its edit look and fills both
 * group lists from the stored record. SaveEntry copies the shown entry, fixes its expiry and
 * rebuilds its groups from lvGroup. FillExistingGroups and MoveSelected keep one rule across the
 * two lists: each group name sits in lvGroup or in lvExistingGroup, never both.
 */
#include "admin/Dialog_EditUser.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "admin/InterfaceGroup.h"
#include "reference/InterfaceEmployee.h"
#include "reference/InterfaceWorkplace.h"
#include "ui/ButtonEdit.h"
#include "ui/DateEdit.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
// Both group lists are built the same way: one row selectable at a time and no in-place editing,
// so a name only changes lists by being moved.
QListWidget* NewGroupList(QWidget* parent, const char* name)
{
    auto* list = NewNamed<QListWidget>(parent, name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}
}  // namespace

TDialogEditUser::TDialogEditUser(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditUser"), entryKey, title, mode, kUserFields)
{
    auto* form = new QFormLayout;
    edUserName = NewNamed<QLineEdit>(this, "edUserName");
    edUserName->setMaxLength(25);
    edName = NewNamed<QLineEdit>(this, "edName");
    edName->setMaxLength(100);
    edPassword = NewNamed<QLineEdit>(this, "edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    edConfirmation = NewNamed<QLineEdit>(this, "edConfirmation");
    edConfirmation->setEchoMode(QLineEdit::Password);
    cbWorkplace = NewNamed<TPickEdit>(this, "cbWorkplace");
    cbWorkplace->SetDropDownList(true);
    edEmployeeId = NewNamed<TButtonEdit>(this, "edEmployeeId");
    edEmployeeId->setMaxLength(25);
    edEmployeeName = NewNamed<QLineEdit>(this, "edEmployeeName");
    // Filled only by edEmployeeIdExit from the employee id, and not bound to the entry.
    edEmployeeName->setReadOnly(true);
    dateExpired = NewNamed<TDateEdit>(this, "dateExpired");
    checkUnlimited = NewNamed<QCheckBox>(this, "checkUnlimited");
    AddCaptionedRow(form, edUserName);
    AddCaptionedRow(form, edName);
    // The password captions are kept so that EntryLoaded can hide them together with their boxes.
    lblPassword = AddCaptionedRow(form, edPassword);
    lblConfirmation = AddCaptionedRow(form, edConfirmation);
    for (QWidget* w : QList<QWidget*>{cbWorkplace, edEmployeeId, edEmployeeName, dateExpired, checkUnlimited})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    auto* groups = new QGridLayout;
    lvExistingGroup = NewGroupList(this, "lvExistingGroup");
    lvGroup = NewGroupList(this, "lvGroup");
    bAddGroup = NewNamed<QPushButton>(this, "bAddGroup");
    bRemoveGroup = NewNamed<QPushButton>(this, "bRemoveGroup");
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(bAddGroup);
    moves->addWidget(bRemoveGroup);
    moves->addStretch();
    groups->addWidget(NewNamed<QLabel>(this, "lblExistingGroup"), 0, 0);
    groups->addWidget(NewNamed<QLabel>(this, "lblGroup"), 0, 2);
    groups->addWidget(lvExistingGroup, 1, 0);
    groups->addLayout(moves, 1, 1);
    groups->addWidget(lvGroup, 1, 2);
    BodyLayout()->addLayout(groups);
    bChangePassword = NewNamed<QPushButton>(this, "bChangePassword");
    // Hidden until EntryLoaded runs, so it shows only when a stored user is being edited.
    bChangePassword->setVisible(false);
    BodyLayout()->addWidget(bChangePassword, 0, Qt::AlignLeft);

    // Only these five controls are bound. SaveEntry reads the password, the unlimited box and the
    // groups itself.
    Bind(edUserName, &TEntryUser::szUserId);
    Bind(edName, &TEntryUser::szName);
    Bind(cbWorkplace, &TEntryUser::szWorkplaceId);
    Bind(edEmployeeId, &TEntryUser::szEmployeeId);
    Bind(dateExpired, &TEntryUser::dtmExpired);
    connect(bAddGroup, &QPushButton::clicked, this, &TDialogEditUser::bAddGroupClick);
    connect(bRemoveGroup, &QPushButton::clicked, this, &TDialogEditUser::bRemoveGroupClick);
    // A double click on a row acts like the matching move button and goes through the same
    // Attempt.
    connect(lvExistingGroup, &QListWidget::itemDoubleClicked, bAddGroup, &QPushButton::click);
    connect(lvGroup, &QListWidget::itemDoubleClicked, bRemoveGroup, &QPushButton::click);
    connect(edEmployeeId, &QLineEdit::editingFinished, this, &TDialogEditUser::edEmployeeIdExit);
    connect(bChangePassword, &QPushButton::clicked, this, &TDialogEditUser::bChangePasswordClick);

    // Without Factory() the workplace box stays unfilled, and in add mode the available group list
    // does too.
    if (Factory()) {
        auto workplaces = Manager<IWorkplace>(TWorkplaceConstants::ManagerClassName())->GetEntryPairData();
        THelper::FillPickEdit(cbWorkplace, workplaces.get(), false);
    }
    InitializeForm();
    // The browser is looked up once and kept for bChangePasswordClick. When it is a
    // TFrameDataBrowser it is also refreshed here.
    BrowserFrame = FindBrowserFrame();
    if (auto* list = qobject_cast<TFrameDataBrowser*>(BrowserFrame))
        list->RefreshAgain();
    // In add mode the available list holds all groups. In edit mode EntryLoaded fills both lists.
    if (IsAddMode() && Factory())
        FillExistingGroups();
    // In add mode, after a save the dialog is reset for the next user: the chosen groups are
    // cleared, all groups are offered again and focus goes back to the id.
    OnSaved = [this](TDialogEdit*) {
        if (IsAddMode()) {
            lvGroup->clear();
            FillExistingGroups();
            edUserName->setFocus();
        }
    };
}

// The employee box loses the focus while the dialog is destroyed; its name is no longer wanted then.
TDialogEditUser::~TDialogEditUser()
{
    disconnect(edEmployeeId, nullptr, this, nullptr);
}

// Each of these three looks up its manager by class name on every call. Nothing is cached.
IUser* TDialogEditUser::User() const
{
    return Manager<IUser>(TUserConstants::ManagerClassName());
}

IGroup* TDialogEditUser::Group() const
{
    return Manager<IGroup>(TGroupConstants::ManagerClassName());
}

IEmployee* TDialogEditUser::Employee() const
{
    return Manager<IEmployee>(TEmployeeConstants::ManagerClassName());
}

// Compares the names exactly, case included. Example: with the groups A, B and C and lvGroup
// holding B, the list becomes A, C. If GetEntries returns null, the list is left empty after the
// clear.
void TDialogEditUser::FillExistingGroups()
{
    QStringList chosen;
    for (int i = 0; i < lvGroup->count(); ++i)
        chosen << lvGroup->item(i)->text();
    lvExistingGroup->clear();
    if (auto all = Group()->GetEntries())
        for (const auto& group : *all)
            if (!chosen.contains(group->Key))
                lvExistingGroup->addItem(group->Key);
}

// Appends the current item's text to the end of the other list. If no current item is selected it
// throws EAppError, and the callers run it under Attempt.
void TDialogEditUser::MoveSelected(QListWidget* from, QListWidget* to)
{
    QListWidgetItem* item = from->currentItem();
    if (!item || !item->isSelected())
        throw EAppError(FormTexts().Value(QStringLiteral("MessageError__NoGroupSelected")));
    to->addItem(item->text());
    // takeItem detaches the row from the list, and the delete then frees it.
    delete from->takeItem(from->row(item));
}

void TDialogEditUser::bAddGroupClick()
{
    Attempt([this] { MoveSelected(lvExistingGroup, lvGroup); });
}

void TDialogEditUser::bRemoveGroupClick()
{
    Attempt([this] { MoveSelected(lvGroup, lvExistingGroup); });
}

void TDialogEditUser::edEmployeeIdExit()
{
    Attempt([this] {
        QString name;
        // name starts empty, so it stays empty if GetEmployeeName writes nothing into it.
        Employee()->GetEmployeeName(edEmployeeId->text().trimmed(), name);
        edEmployeeName->setText(name);
    });
}

void TDialogEditUser::bChangePasswordClick()
{
    // The password change is handed to the browser's own bChangePassword button. Nothing happens
    // when there is no browser or no such button.
    if (BrowserFrame)
        if (auto* button = BrowserFrame->findChild<QPushButton*>(QStringLiteral("bChangePassword")))
            button->click();
}

// The checks run in order and the first failure returns, so only the first bad field is reported.
// A duplicate id is checked in add mode only.
TRefusal TDialogEditUser::Validate()
{
    // An id of blanks only would be stored as an empty id.
    const QString userId = edUserName->text().trimmed();
    if (userId.isEmpty())
        return Refuse(QStringLiteral("MessageError__FieldUserNameMustBeFilled"), edUserName,
                      {DefaultButton ? DefaultButton->text() : QString()});
    if (IsAddMode() && User()->IsEntryExist(userId))
        return Refuse(QStringLiteral("MessageError__UserIdAlreadyExist"), edUserName);
    // The two boxes are compared exactly, without trimming, so two empty boxes pass.
    if (edPassword->text() != edConfirmation->text())
        return Refuse(QStringLiteral("MessageError__PasswordMustBeConfirmed"), edConfirmation);
    const QString employeeId = edEmployeeId->text().trimmed();
    if (!employeeId.isEmpty() && !Employee()->IsEntryExist(employeeId))
        return Refuse(QStringLiteral("MessageError__EmployeeIdCanNotBeFound"), edEmployeeId);
    if (THelper::GetPickKey(cbWorkplace).trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__WorkplaceMustBeFilled"), cbWorkplace);
    if (lvGroup->count() == 0)
        return Refuse(QStringLiteral("MessageError__GroupHasNotBeenSelected"), lvExistingGroup);
    return Accepted();
}

std::unique_ptr<TEntryUser> TDialogEditUser::ReadEntry(const QString& key)
{
    return User()->GetEntry(key);
}

void TDialogEditUser::SaveEntry(const TEntryUser& shown)
{
    // Works on a copy, so the entry as shown is left unchanged.
    TEntryUser entry(shown);
    // A ticked Unlimited box replaces the date with UnlimitedExpiry at midnight. Otherwise an
    // invalid date becomes today at midnight.
    if (checkUnlimited->isChecked())
        entry.dtmExpired = QDateTime(TUserConstants::UnlimitedExpiry(), QTime(0, 0));
    else if (!entry.dtmExpired.isValid())
        entry.dtmExpired = QDateTime(QDate::currentDate(), QTime(0, 0));
    // The groups are rebuilt from lvGroup in list order, each keyed by the user id, replacing any
    // groups the entry carried.
    entry.Groups.clear();
    for (int i = 0; i < lvGroup->count(); ++i) {
        auto group = std::make_unique<TEntryUserGroup>();
        group->Key = entry.szUserId;
        group->szGroupId = lvGroup->item(i)->text();
        entry.Groups.push_back(std::move(group));
    }
    // Only AddEntry takes the password. UpdateEntry takes none, so in edit mode the password
    // changes only through the browser's button.
    if (IsAddMode())
        User()->AddEntry(entry, edPassword->text());
    else
        User()->UpdateEntry(entry);
}

void TDialogEditUser::EntryLoaded(const TEntryUser& entry)
{
    // The user id is the key, so it cannot change once stored.
    edUserName->setReadOnly(true);
    PrepareControls(this, false);  // the read-only look
    for (QWidget* w : QList<QWidget*>{lblPassword, edPassword, lblConfirmation, edConfirmation})
        w->setVisible(false);
    bChangePassword->setVisible(true);
    // Fills the employee name from the loaded employee id.
    edEmployeeIdExit();
    // Unlimited is ticked only when the stored expiry equals UnlimitedExpiry at midnight exactly.
    checkUnlimited->setChecked(entry.dtmExpired == QDateTime(TUserConstants::UnlimitedExpiry(), QTime(0, 0)));
    // The list's row has no groups: they come with the stored record.
    lvGroup->clear();
    if (auto stored = User()->GetEntry(entry.szUserId))
        for (const auto& group : stored->Groups)
            lvGroup->addItem(group->szGroupId);
    // Runs after lvGroup is filled, so the available list leaves out the user's own groups.
    FillExistingGroups();
}
