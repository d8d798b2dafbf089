/*
 * Shows the chart of objects in the shared data browser and routes its add, edit and delete
 * actions to the edit dialog and the ICoo manager. The constructor hands the base a shape whose
 * key pairs the workplace id with the object id, so rows are located by both. Refresh fills
 * qryBrowser from the manager with the current Filter. Edit and delete act on the current row and
 * do nothing at end of data, while delete asks first and calls RefreshAgain after the manager
 * removes the row.
 */
#include "ledger/Frame_DataBrowserChartOfObject.h"

#include "ledger/ChartOfTree.h"
#include "ledger/Dialog_EditChartOfObject.h"
#include "ledger/Frame_DataBrowserChartOfAccount.h"
#include "ledger/InterfaceCoo.h"
#include "ui/Dialogs.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameDataBrowserChartOfObject)

TCalculatedColumn TFrameDataBrowserChartOfObject::WorkplaceColumn(const QString& idField)
{
    // The lambda copies idField, so the column stays valid after the caller's string is gone; a
    // field the dataset lacks, or a null cell, reads as an empty string before PickText joins id
    // and name.
    return {QStringLiteral("Workplace"), [idField](const TQuery& dataset, int row) {
                const auto cell = [&](const QString& field) {
                    const int column = dataset.FieldIndex(field);
                    return column < 0 ? QString() : dataset.Cell(row, column).value_or(QString());
                };
                return THelper::PickText(cell(idField), cell(QStringLiteral("szWpName")));
            }};
}

TFrameDataBrowserChartOfObject::TFrameDataBrowserChartOfObject(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserChartOfObject"),
                        {.keyFields = {"szObjectWpId", "szObjectId"},
                         .calculated =
                             [] {
                                 // Flag columns come first, then the key of workplace and object
                                 // id, then the Workplace text that groupFields groups by.
                                 auto columns = TFrameDataBrowserChartOfAccount::FlagColumns();
                                 columns.push_back({QStringLiteral("CompositeKey"),
                                                    TCalculatedColumn::Concat({"szObjectWpId", "szObjectId"})});
                                 columns.push_back(WorkplaceColumn(QStringLiteral("szObjectWpId")));
                                 return columns;
                             }(),
                         .columns = {"szObjectId", "szObjectName", "szParentId", "intLevel", "Detail", "Active"},
                         .groupFields = {"Workplace"},
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserChartOfObject::Refresh()
{
    Manager<ICoo>(TCooConstants::ManagerClassName())->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserChartOfObject::AddEntry()
{
    TDialogEditChartOfObject dialog(Value("szObjectId"),
                                    fTexts.Value("FrameDataBrowserChartOfObject__DialogEdit_Title_Add"), 0);
    // Mode 0 opens for adding; the frame is set only if the dialog has none yet.
    if (!dialog.BrowserFrame)
        dialog.BrowserFrame = this;
    dialog.exec();
}

void TFrameDataBrowserChartOfObject::EditEntry()
{
    if (qryBrowser->Eof())
        return;
    TDialogEditChartOfObject dialog(Value("szObjectId"),
                                    fTexts.Value("FrameDataBrowserChartOfObject__DialogEdit_Title_Edit"), 1);
    if (!dialog.BrowserFrame)
        dialog.BrowserFrame = this;
    dialog.exec();
}

void TFrameDataBrowserChartOfObject::DeleteEntry()
{
    if (qryBrowser->Eof())
        return;
    const QString question = TChartOfTreeGuard::FillPlaces(fTexts.Value("Message__DeleteConfirmation"),
                                                           {Value("szObjectId"), Value("szObjectName")});
    if (TDialogs::Confirm(question) != TModalResult::mrYes)
        return;
    Manager<ICoo>(TCooConstants::ManagerClassName())->DeleteEntry(Value("szObjectWpId"), Value("szObjectId"));
    RefreshAgain();
}
