/*
 * Lists the sample-delivery lines of the user's workplace, grouped by delivery, so that customer
 * testing results can be viewed, edited and deleted. The constructor sets the grid's shape and a
 * tracker keyed on workplace, delivery and stock id, then fetches the delivery-good manager, which
 * Refresh and DeleteEntry both go through. Refresh builds a fresh filter from the keyword, the
 * workplace and the sample kind. After each open the tracker puts the cursor back on the row it
 * remembered at the last scroll.
 */
#include "selling/Frame_DataBrowserCustomerTestingResult.h"

#include <QPushButton>

#include "inventory/InterfaceDeliveryGood.h"
#include "selling/Dialog_EditCustomerTestingResult.h"
#include "ui/Dialogs.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameDataBrowserCustomerTestingResult)

namespace {
// "1" asks the manager for the lines of sample deliveries only.
const QString kSampleDeliveries = QStringLiteral("1");
}  // namespace

TFrameDataBrowserCustomerTestingResult::TFrameDataBrowserCustomerTestingResult(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserCustomerTestingResult"),
          {.keyFields = {"szDeliveryId"},
           .calculated = {{"CompositeKey", TCalculatedColumn::Concat({"szWorkplaceId", "szDeliveryId", "intStockId"})}},
           .columns = {"intStockId", "szProductId", "szProductName", "szLotId", "szCustomerId", "szCustomerName",
                       "szResult", "szCounterType"},
           .groupFields = {"szDeliveryId"},
           .dialog = EditDialog<TDialogEditCustomerTestingResult>(),
           .simpleSearchOnly = true},
          parent),
      fTracker(TCalculatedColumn::Concat({"szWorkplaceId", "szDeliveryId", "intStockId"}))
{
    // Refresh and DeleteEntry both go through this pointer, so it is set before InitializeBrowser
    // and before either of them can run.
    DeliveryGoodManager = Manager<IDeliveryGood>(TDeliveryGoodConstants::ManagerClassName());
    InitializeBrowser();
    bEmpty->hide();
    // Adding stays off here; QueryAfterOpen switches it off again after every open.
    bAdd->setEnabled(false);
}

void TFrameDataBrowserCustomerTestingResult::LoadTexts()
{
    TFrameDataBrowser::LoadTexts();
    fDeleteQuestion = fTexts.Value(QStringLiteral("Conf__DeleteEntry"));
}

void TFrameDataBrowserCustomerTestingResult::Refresh()
{
    // A new filter is built rather than copied, so only the keyword is taken from the frame's own
    // filter.
    TBrowseFilter filter;
    filter.SetKeyword(Filter().Keyword());
    // With no signed-in user the workplace is empty, and it is passed to the manager as it is.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    filter.SetKind(kSampleDeliveries);
    DeliveryGoodManager->PrepareDataBrowserTestingResult(*qryBrowser, filter);
}

void TFrameDataBrowserCustomerTestingResult::DeleteEntry()
{
    if (qryBrowser->Eof() || !ConfirmDelete(fDeleteQuestion, {}))
        return;
    // Only the workplace and delivery id are passed, so every result of that delivery goes, not
    // just the current stock line.
    DeliveryGoodManager->DeleteEntryTestingResult(Value(QStringLiteral("szWorkplaceId")),
                                                  Value(QStringLiteral("szDeliveryId")));
    RefreshAgain();
}

void TFrameDataBrowserCustomerTestingResult::QueryAfterOpen()
{
    // The base handler runs first; the restore and the switch-off of bAdd then have the last word
    // after every open.
    TFrameDataBrowser::QueryAfterOpen();
    // Looks for the row whose workplace, delivery and stock id match the ones remembered at the
    // last scroll.
    fTracker.Restore(*qryBrowser, *dbgBrowser);
    bAdd->setEnabled(false);
}

void TFrameDataBrowserCustomerTestingResult::QueryAfterScroll()
{
    fTracker.Remember(*qryBrowser, *dbgBrowser);
}
