#pragma once

#include "ui/Dialog_Edit.h"

class TPickEdit;

// Chooses the payroll template whose employees' salary-template lines replace the lines of the
// line list's payroll.
class TDialogEditPayrollDetailUseTemplate : public TDialogEdit
{
    Q_OBJECT
public:
    TDialogEditPayrollDetailUseTemplate(const QString& entryKey, const QString& title, int mode);

    TPickEdit* edPayrollTemplateId_DropdownList;

protected:
    TRefusal Validate() override;
    void LoadEntry() override {}
    void AddEntry() override {}
    void UpdateEntry() override;
};
