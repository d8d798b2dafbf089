#pragma once

#include "admin/InterfaceUser.h"
#include "ui/Dialog_EditEntry.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TButtonEdit;
class TDateEdit;
class TPickEdit;
class IEmployee;
class IGroup;

// Adds or edits one user: name, workplace, employee, expiry, the password (add mode only) and the
// groups, moved between the groups available and the user's own.
class TDialogEditUser : public TDialogEditEntry<TEntryUser>
{
    Q_OBJECT
public:
    TDialogEditUser(const QString& entryKey, const QString& title, int mode);
    ~TDialogEditUser() override;

    QLineEdit* edUserName;
    QLineEdit* edName;
    QLabel* lblPassword;
    QLineEdit* edPassword;
    QLabel* lblConfirmation;
    QLineEdit* edConfirmation;
    TPickEdit* cbWorkplace;
    TButtonEdit* edEmployeeId;
    QLineEdit* edEmployeeName;
    TDateEdit* dateExpired;
    QCheckBox* checkUnlimited;
    QListWidget* lvExistingGroup;
    QListWidget* lvGroup;
    QPushButton* bAddGroup;
    QPushButton* bRemoveGroup;
    QPushButton* bChangePassword;

public slots:
    void bAddGroupClick();
    void bRemoveGroupClick();
    void edEmployeeIdExit();
    void bChangePasswordClick();

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryUser> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryUser& shown) override;
    void EntryLoaded(const TEntryUser& entry) override;

private:
    IUser* User() const;
    IGroup* Group() const;
    IEmployee* Employee() const;
    // Every group not in the user's list, in the order the group manager gives them.
    void FillExistingGroups();
    void MoveSelected(QListWidget* from, QListWidget* to);
};
