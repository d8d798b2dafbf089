/*
 * Picks one of the user's workplace payroll templates and, after the user confirms, asks the
 * payroll manager to load it into the payroll shown in the line list, then searches that list
 * again. The constructor fills the drop-down with template keys only when both a factory and a
 * current user exist. Validate demands a pick, and UpdateEntry does all the work, so loading and
 * adding do nothing.
 */
#include "payroll/Dialog_EditPayrollDetailUseTemplate.h"

#include <QFormLayout>

#include "payroll/Frame_DataBrowserPayrollDetail.h"
#include "payroll/InterfacePayroll.h"
#include "payroll/InterfacePayrollTemplate.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

TDialogEditPayrollDetailUseTemplate::TDialogEditPayrollDetailUseTemplate(const QString& entryKey, const QString& title,
                                                                         int mode)
    : TDialogEdit(QStringLiteral("DialogEditPayrollDetailUseTemplate"), entryKey, title, mode)
{
    auto* form = new QFormLayout;
    edPayrollTemplateId_DropdownList = NewNamed<TPickEdit>(this, "edPayrollTemplateId_DropdownList");
    edPayrollTemplateId_DropdownList->SetDropDownList(true);
    AddCaptionedRow(form, edPayrollTemplateId_DropdownList);
    BodyLayout()->addLayout(form);
    if (Factory() && CurrentUser())
        if (auto pairs = Manager<IPayrollTemplate>(TPayrollTemplateConstants::ManagerClassName())
                             ->GetPairDataEntries(CurrentUser()->szWorkplaceId))
            for (const auto& pair : *pairs)
                edPayrollTemplateId_DropdownList->addItem(pair->Key);
    // Nothing is preselected, so Validate refuses until a template is chosen.
    edPayrollTemplateId_DropdownList->setCurrentIndex(-1);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

TRefusal TDialogEditPayrollDetailUseTemplate::Validate()
{
    if (THelper::GetPickKey(edPayrollTemplateId_DropdownList).isEmpty())
        return Refuse(QStringLiteral("MsgErr__PayrollTemplateMustBeDefined"), edPayrollTemplateId_DropdownList);
    return Accepted();
}

void TDialogEditPayrollDetailUseTemplate::UpdateEntry()
{
    // Any answer other than Yes returns at once: the payroll is left as it was and no message
    // appears.
    if (TDialogs::Confirm(FormTexts().Value(QStringLiteral("Confirmation__Overwrite"))) != TModalResult::mrYes)
        return;
    // When BrowserFrame is not a payroll detail browser, lines is null: the template is loaded for
    // an empty payroll id and no list is searched again.
    auto* lines = qobject_cast<TFrameDataBrowserPayrollDetail*>(BrowserFrame);
    Manager<IPayroll>(TPayrollConstants::ManagerClassName())
        ->LoadPayrollTemplate(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(),
                              THelper::GetPickKey(edPayrollTemplateId_DropdownList),
                              lines ? lines->CurrentPayrollId : QString());
    if (lines)
        lines->Search();
    // This is reached only if LoadPayrollTemplate returns normally; an exception from it skips
    // both the new search and this message.
    TDialogs::Information(FormTexts().Value(QStringLiteral("Information__UseTemplateSucceeded")));
}
