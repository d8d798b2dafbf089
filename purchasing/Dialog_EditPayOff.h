#pragma once

#include <QDate>

#include "ui/Dialog_Edit.h"

class TDateEdit;

// Asks the date on which a payable or receivable is paid off. Opened in edit mode, so Save closes
// it with mrYes; the caller tests the modal result itself.
class TDialogEditPayOff : public TDialogEdit
{
    Q_OBJECT
public:
    TDialogEditPayOff(const QString& title, int mode);

    // Shows the dialog modally; the chosen date when it closed with mrYes, else no date.
    QDate GetPayOffDate();

    QLabel* lblPayOffDate;
    TDateEdit* datePayOffDate;

protected:
    TRefusal Validate() override { return Accepted(); }
    void LoadEntry() override {}
    void UpdateEntry() override {}
    void AddEntry() override {}
};
