/*
 * Lists product lots grouped by a Product column, sorted descending on it, with a CompositeKey
 * column built from product and lot id. Deleting needs both ids, since the lot manager deletes by
 * the pair. fTracker remembers that pair on each scroll and, after the query reopens, puts the
 * grid back on the same row.
 */
#include "inventory/Frame_DataBrowserProductLot.h"

#include "inventory/Dialog_EditProductLot.h"
#include "inventory/InterfaceProductLot.h"
#include "reference/GroupColumn.h"
#include "ui/WindowRegistry.h"

namespace {
IProductLot* ProductLot()
{
    return TAncestorBase::Manager<IProductLot>(TProductLotConstants::ManagerClassName());
}
}  // namespace
REGISTER_FRAME(TFrameDataBrowserProductLot)

TFrameDataBrowserProductLot::TFrameDataBrowserProductLot(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserProductLot"),
                        {.keyFields = {"szProductId", "szLotId"},
                         .calculated = {{"CompositeKey", TCalculatedColumn::Concat({"szProductId", "szLotId"})},
                                        GroupColumn("Product", "szProductId", "szProductName")},
                         .columns = {"szLotId", "szNote"},
                         .groupFields = {"Product"},
                         .confirmFields = {"szProductId", "szLotId"},
                         .dialog = EditDialog<TDialogEditProductLot>(),
                         .simpleSearchOnly = true},
                        parent),
      fTracker(TCalculatedColumn::Concat({"szProductId", "szLotId"}))
{
    // Descending on the Product column, which is the group field set above.
    dbgBrowser->SortBy(QStringLiteral("Product"), Qt::DescendingOrder);
    InitializeBrowser();
}

void TFrameDataBrowserProductLot::Refresh()
{
    ProductLot()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserProductLot::DeleteEntry()
{
    if (qryBrowser->Eof() ||
        !ConfirmDelete(fTexts.Value(QStringLiteral("Conf__DeleteEntry")), {Value("szProductId"), Value("szLotId")}))
        return;
    DeleteRecord();
    RefreshAgain();
}

void TFrameDataBrowserProductLot::DeleteRecord()
{
    ProductLot()->DeleteEntry(Value("szProductId"), Value("szLotId"));
}

// A lot id is unique per product only: the row is found again by both.
void TFrameDataBrowserProductLot::QueryAfterOpen()
{
    // The base work runs first so the grid holds the new rows before the tracker looks for the
    // remembered key in them.
    TFrameDataBrowser::QueryAfterOpen();
    fTracker.Restore(*qryBrowser, *dbgBrowser);
}

void TFrameDataBrowserProductLot::QueryAfterScroll()
{
    // There is no base call here: each move only stores the current pair for the next Restore.
    fTracker.Remember(*qryBrowser, *dbgBrowser);
}
