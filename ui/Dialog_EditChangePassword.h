#pragma once

#include "ui/Dialog_Edit.h"

class QLineEdit;
class IUser;

// Changes the password of the user whose id is the entry key, after checking the old one.
// Always opened in edit mode.
class TDialogEditChangePassword : public TDialogEdit
{
    Q_OBJECT
public:
    TDialogEditChangePassword(const QString& userId, const QString& title, int mode);

    QLineEdit* edOldPassword;
    QLineEdit* edNewPassword;
    QLineEdit* edConfirmation;
    QLabel* lblOldPassword;
    QLabel* lblNewPassword;
    QLabel* lblConfirmation;

protected:
    TRefusal Validate() override;
    void LoadEntry() override {}
    void UpdateEntry() override;
    void AddEntry() override {}

private:
    IUser* fUser = nullptr;
};
