/*
 * Shows the chart of subjects in the shared data browser, with the same layout as the object list
 * plus an employee column, and sends its add, edit and delete actions to the edit dialog and the
 * ICos manager. Rows are keyed by workplace id and subject id together and grouped by the
 * Workplace text built from the workplace id. Refresh fills qryBrowser from the manager with the
 * current Filter; delete confirms with the subject's id and name, removes by both key parts and
 * calls RefreshAgain.
 */
#include "ledger/Frame_DataBrowserChartOfSubject.h"

#include "ledger/ChartOfTree.h"
#include "ledger/Dialog_EditChartOfSubject.h"
#include "ledger/Frame_DataBrowserChartOfAccount.h"
#include "ledger/Frame_DataBrowserChartOfObject.h"
#include "ledger/InterfaceCos.h"
#include "ui/Dialogs.h"
#include "ui/WindowRegistry.h"

namespace {
// A parent subject groups others: the employee stored on it is not shown.
TCalculatedColumn EmployeeNameColumn()
{
    return {QStringLiteral("szEmployeeName"), [](const TQuery& dataset, int row) {
                const int parent = dataset.FieldIndex(QStringLiteral("isParent"));
                const int name = dataset.FieldIndex(QStringLiteral("szEmployeeName"));
                // Empty when the name field is absent or when isParent exists and reads as a
                // nonzero number; for example isParent "1" hides the name, while a missing
                // isParent or "0" shows the stored one. Text that is not a number counts as 0.
                if (name < 0 || (parent >= 0 && dataset.Cell(row, parent).value_or(QString()).toInt() != 0))
                    return QString();
                return dataset.Cell(row, name).value_or(QString());
            }};
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserChartOfSubject)

TFrameDataBrowserChartOfSubject::TFrameDataBrowserChartOfSubject(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserChartOfSubject"),
          {.keyFields = {"szSubjectWpId", "szSubjectId"},
           .calculated =
               [] {
                   auto columns = TFrameDataBrowserChartOfAccount::FlagColumns();
                   columns.push_back(
                       {QStringLiteral("CompositeKey"), TCalculatedColumn::Concat({"szSubjectWpId", "szSubjectId"})});
                   columns.push_back(TFrameDataBrowserChartOfObject::WorkplaceColumn(QStringLiteral("szSubjectWpId")));
                   columns.push_back(EmployeeNameColumn());
                   return columns;
               }(),
           .columns = {"szSubjectId", "szSubjectName", "szParentId", "intLevel", "szEmployeeName", "Detail", "Active"},
           .groupFields = {"Workplace"},
           .simpleSearchOnly = true},
          parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserChartOfSubject::Refresh()
{
    Manager<ICos>(TCosConstants::ManagerClassName())->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserChartOfSubject::AddEntry()
{
    TDialogEditChartOfSubject dialog(Value("szSubjectId"),
                                     fTexts.Value("FrameDataBrowserChartOfSubject__DialogEdit_Title_Add"), 0);
    if (!dialog.BrowserFrame)
        dialog.BrowserFrame = this;
    dialog.exec();
}

void TFrameDataBrowserChartOfSubject::EditEntry()
{
    // At end of data there is no current row to edit, so nothing opens.
    if (qryBrowser->Eof())
        return;
    TDialogEditChartOfSubject dialog(Value("szSubjectId"),
                                     fTexts.Value("FrameDataBrowserChartOfSubject__DialogEdit_Title_Edit"), 1);
    if (!dialog.BrowserFrame)
        dialog.BrowserFrame = this;
    dialog.exec();
}

void TFrameDataBrowserChartOfSubject::DeleteEntry()
{
    if (qryBrowser->Eof())
        return;
    const QString question = TChartOfTreeGuard::FillPlaces(fTexts.Value("Message__DeleteConfirmation"),
                                                           {Value("szSubjectId"), Value("szSubjectName")});
    // Any answer but Yes leaves the subject in place.
    if (TDialogs::Confirm(question) != TModalResult::mrYes)
        return;
    Manager<ICos>(TCosConstants::ManagerClassName())->DeleteEntry(Value("szSubjectWpId"), Value("szSubjectId"));
    RefreshAgain();
}
