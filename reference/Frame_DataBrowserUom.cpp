/*
 * Lists units of measure grouped by class. It keys each row by class and unit id, and a tracker
 * remembers the current row on every scroll so it can be selected again after each reopen.
 */
#include "reference/Frame_DataBrowserUom.h"

#include "reference/Dialog_EditUom.h"
#include "reference/InterfaceUom.h"

TFrameDataBrowserUom::TFrameDataBrowserUom(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserUom"),
                        {.keyFields = {"szUomClassId", "szUomId"},
                         .columns = {"szUomClassId", "szUomId", "szUomName"},
                         .groupFields = {"szUomClassId"},
                         .confirmFields = {"szUomId", "szUomName"},
                         .dialog = EditDialog<TDialogEditUom>(),
                         .simpleSearchOnly = true},
                        parent),
      fTracker(TCalculatedColumn::Concat({"szUomClassId", "szUomId"}))
{
    InitializeBrowser();
}

void TFrameDataBrowserUom::Refresh()
{
    Manager<IUom>(TUomConstants::ManagerClassName())->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserUom::DeleteRecord()
{
    Manager<IUom>(TUomConstants::ManagerClassName())->DeleteEntry(Value("szUomClassId"), Value("szUomId"));
}

// A unit id is unique within its class only: the row is found again by both.
void TFrameDataBrowserUom::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // The row is restored only after the base class has handled the open.
    fTracker.Restore(*qryBrowser, *dbgBrowser);
}

void TFrameDataBrowserUom::QueryAfterScroll()
{
    fTracker.Remember(*qryBrowser, *dbgBrowser);
}
