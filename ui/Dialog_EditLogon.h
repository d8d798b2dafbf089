#pragma once

#include "ui/Dialog_Edit.h"

class QLineEdit;
class IUser;

// Log-on with a user id and a password. Three wrong passwords in a row lock the user id for 30
// minutes (counted in the database); a successful log-on sets the data module's current user and
// the main window's log-on caption and status panels. Always opened in edit mode.
class TDialogEditLogon : public TDialogEdit
{
    Q_OBJECT
public:
    // Shows the tips before the log-on first when the configuration asks for them.
    TDialogEditLogon(const QString& entryKey, const QString& title, int mode);

    static constexpr int LockMinutes() { return 30; }
    static constexpr int WrongPasswordLimit() { return 3; }

    QLineEdit* edUserId;
    QLineEdit* edPassword;
    QLabel* lblUserId;
    QLabel* lblPassword;
    QLabel* stLogon;
    QLabel* Image1;

protected:
    // Errors of the lock are thrown, not shown: the caller's error box shows them.
    TRefusal Validate() override;
    void LoadEntry() override {}
    void UpdateEntry() override;
    void AddEntry() override {}

private:
    void ShowTipsBeforeLogon();
    QString BlockedText(qint64 minutes) const;

    IUser* fUser = nullptr;
};
