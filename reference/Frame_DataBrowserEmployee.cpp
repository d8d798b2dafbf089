/*
 * Lists employees grouped by workplace and allows clearing the whole list. The constructor inserts
 * a mapping button right after the print button, and the button stays disabled until the opened
 * query has at least one row. A single delete asks for confirmation with the id and name, and
 * delete-all asks for a yes.
 */
#include "reference/Frame_DataBrowserEmployee.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "reference/Dialog_EditEmployee.h"
#include "reference/Dialog_EditEmployeeMapping.h"
#include "reference/GroupColumn.h"
#include "reference/InterfaceEmployee.h"
#include "ui/Dialogs.h"
#include "ui/NamedControl.h"
#include "ui/WindowRegistry.h"

namespace {
IEmployee* Employee()
{
    return TAncestorBase::Manager<IEmployee>(TEmployeeConstants::ManagerClassName());
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserEmployee)

TFrameDataBrowserEmployee::TFrameDataBrowserEmployee(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserEmployee"),
                        {.keyFields = {"szEmployeeId"},
                         .calculated = {GroupColumn("Workplace", "szWorkplaceId", "szWorkplaceName")},
                         .columns = {"szEmployeeId", "szEmployeeName"},
                         .groupFields = {"Workplace"},
                         .confirmFields = {"szEmployeeId", "szEmployeeName"},
                         .dialog = EditDialog<TDialogEditEmployee>(),
                         .simpleSearchOnly = true,
                         .canEmpty = true},
                        parent)
{
    // The button is created on the action panel.
    bMapping = NewNamed<QPushButton>(pnlAction, "bMapping");
    bMapping->setEnabled(false);
    // The button is placed in the layout only when the panel's layout is a QHBoxLayout; otherwise
    // it remains a child of the panel without a position.
    if (auto* actions = qobject_cast<QHBoxLayout*>(pnlAction->layout()))
        actions->insertWidget(actions->indexOf(bPrint) + 1, bMapping);
    connect(bMapping, &QPushButton::clicked, this, &TFrameDataBrowserEmployee::bMappingClick);
    InitializeBrowser();
}

void TFrameDataBrowserEmployee::Refresh()
{
    Employee()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserEmployee::DeleteEntry()
{
    // With no current row, there is nothing to delete.
    if (qryBrowser->Eof())
        return;
    // The confirmation shows the employee id and name.
    if (!ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")),
                       {Value("szEmployeeId"), Value("szEmployeeName")}))
        return;
    DeleteRecord();
    RefreshAgain();
}

void TFrameDataBrowserEmployee::DeleteRecord()
{
    Employee()->DeleteEntry(Value("szEmployeeId"));
}

void TFrameDataBrowserEmployee::EmptyEntries()
{
    // Any answer other than yes leaves every employee in place.
    if (TDialogs::Confirm(fTexts.Value(QStringLiteral("Confirmation__ClearAllEmployee"))) != TModalResult::mrYes)
        return;
    Employee()->DeleteAllEntries();
    RefreshAgain();
}

void TFrameDataBrowserEmployee::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // For example, an open query with zero rows disables the button, and one with 3 rows enables
    // it.
    bMapping->setEnabled(qryBrowser->RecordCount() > 0);
}

void TFrameDataBrowserEmployee::bMappingClick()
{
    // The slot can be invoked even when the button is disabled, so the check is repeated here.
    if (!bMapping->isEnabled())
        return;
    Guard(bMapping, [this] {
        // The mapping dialog opens with an empty key and mode 1.
        TDialogEditEmployeeMapping dialog(QString(),
                                          fTexts.Value(QStringLiteral("DialogEditEmployeeMapping__TitleEdit")), 1);
        if (!dialog.BrowserFrame)
            dialog.BrowserFrame = this;
        dialog.exec();
    });
}
