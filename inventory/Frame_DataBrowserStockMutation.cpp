/*
 * Lists the stock mutations of the current user's workplace through the mutation manager, grouped
 * by a computed Workplace column. The constructor reads the older-entries setting and hides Delete
 * all. Refresh builds a fresh filter from the keyword and workplace only. DeleteEntry confirms
 * with no extra values, removes the mutation by workplace and mutation id, then searches again.
 */
#include "inventory/Frame_DataBrowserStockMutation.h"

#include <QPushButton>

#include "admin/InterfaceConfiguration.h"
#include "framework/Utils.h"
#include "inventory/Dialog_EditStockMutation.h"
#include "inventory/InterfaceStockMutation.h"
#include "ui/CellText.h"
#include "ui/WindowRegistry.h"

namespace {
IStockMutation* Mutations()
{
    return TAncestorBase::Manager<IStockMutation>(TStockMutationConstants::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserStockMutation)

TFrameDataBrowserStockMutation::TFrameDataBrowserStockMutation(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserStockMutation"),
                        {.keyFields = {"szWorkplaceId", "szMutationId"},
                         .calculated = {{"CompositeKey", TCalculatedColumn::Concat({"szWorkplaceId", "szMutationId"})},
                                        {"Workplace",
                                         [](const TQuery& dataset, int row) {
                                             // Shows "W1 ~ Main" for id W1 and name Main, which is
                                             // the text the grid groups on.
                                             return CellText(dataset, row, "szWorkplaceId") + QStringLiteral(" ~ ") +
                                                    CellText(dataset, row, "szWorkplaceName");
                                         }}},
                         .columns = {"dtmDate", "szMutationId", "szFromWarehouseName", "szToWarehouseName"},
                         .groupFields = {"Workplace"},
                         .dialog = EditDialog<TDialogEditStockMutation>()},
                        parent)
{
    if (Factory() && CurrentUser()) {
        const QString allow = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                  ->GetConfig(TStockMutationConstants::ManagerClassName(), CurrentUser()->szWorkplaceId,
                                              TStockMutationConstants::ViewOlderEntriesKey())
                                  .trimmed();
        // Text that does not parse as a boolean, such as an empty setting, gives false.
        AllowOlderDates = TUtils::TryParseBoolean(allow).value_or(false);
    }
    InitializeBrowser();
    bEmpty->hide();
}

void TFrameDataBrowserStockMutation::Refresh()
{
    // The user's workplace only: the date range is not part of this list's filter.
    TBrowseFilter filter;
    // This is a new filter, not a copy of Filter(), so the date range entered on screen never
    // reaches the manager.
    filter.SetKeyword(Filter().Keyword()).SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    Mutations()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserStockMutation::DeleteEntry()
{
    // Past the last row or on No, nothing is deleted.
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")), {}))
        return;
    DeleteRecord();
    RefreshAgain();
}

void TFrameDataBrowserStockMutation::DeleteRecord()
{
    // Deletes by the two key fields of the current row.
    Mutations()->DeleteEntry(Value(QStringLiteral("szWorkplaceId")), Value(QStringLiteral("szMutationId")));
}
