/*
 * Lists the goods receipts of the current user's workplace through the receipt manager, with
 * computed Workplace, CompositeKey, Return and Sample columns. The constructor reads whether older
 * dates may be searched, hides Delete all and colours return and sample rows. Refresh adds the
 * workplace to the user's filter. DeleteEntry confirms, removes the receipt by workplace and
 * receipt id, and searches again.
 */
#include "inventory/Frame_DataBrowserReceiptGood.h"

#include <QColor>

#include "admin/InterfaceConfiguration.h"
#include "framework/Utils.h"
#include "inventory/Dialog_EditReceiptGood.h"
#include "inventory/InterfaceReceiptGood.h"
#include "ui/CellText.h"
#include "ui/DataGrid.h"
#include "ui/WindowOpen.h"
#include "ui/WindowRegistry.h"

namespace {
IReceiptGood* Receipts()
{
    return TAncestorBase::Manager<IReceiptGood>(TReceiptGoodConstants::ManagerClassName());
}

// A flag is set when its cell is neither empty nor "0": "1" gives true, while "" and "0" give
// false.
bool IsSet(const TQuery& dataset, int row, const char* field)
{
    const QString flag = CellText(dataset, row, field);
    return !flag.isEmpty() && flag != QLatin1String("0");
}

QString BooleanText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserReceiptGood)
// Comes with the settings every window base reads.
static const bool receiptGoodOlderEntriesDeclared = TWindowOpen::DeclareSetting(
    TReceiptGoodConstants::ManagerClassName(), TReceiptGoodConstants::ViewOlderEntriesKey());

TFrameDataBrowserReceiptGood::TFrameDataBrowserReceiptGood(QWidget* parent)
    : TFrameDataBrowser(
          QStringLiteral("FrameDataBrowserReceiptGood"),
          {.keyFields = {"szWorkplaceId", "szReceiptId"},
           .calculated = {{"Workplace",
                           [](const TQuery& dataset, int row) {
                               // Joins workplace id and name with " ~ ", so id W1 and name Main
                               // give "W1 ~ Main"; this is the column the grid groups on.
                               return CellText(dataset, row, "szWorkplaceId") + QStringLiteral(" ~ ") +
                                      CellText(dataset, row, "szWorkplaceName");
                           }},
                          {"CompositeKey", TCalculatedColumn::Concat({"szWorkplaceId", "szReceiptId"})},
                          {"Return",
                           [](const TQuery& dataset, int row) { return BooleanText(IsSet(dataset, row, "isReturn")); },
                           TColumnKind::Boolean},
                          {"Sample",
                           [](const TQuery& dataset, int row) { return BooleanText(IsSet(dataset, row, "isSample")); },
                           TColumnKind::Boolean}},
           .columns = {"dtmDate", "szReceiptId", "szPOId", "szReferenceId", "szSupplierId", "szSupplierName", "Return",
                       "Sample"},
           .groupFields = {"Workplace"},
           .dialog = EditDialog<TDialogEditReceiptGood>()},
          parent)
{
    // Without a factory or a user the setting is not read, and AllowOlderDates keeps its base
    // value.
    if (Factory() && CurrentUser()) {
        const QString allow = WindowSetting(Manager<IConfiguration>(TConfigurationConstants::ManagerClassName()),
                                            CurrentUser()->szWorkplaceId, TReceiptGoodConstants::ManagerClassName(),
                                            TReceiptGoodConstants::ViewOlderEntriesKey())
                                  .trimmed();
        // The setting is trimmed before parsing, so surrounding spaces do not change the result.
        AllowOlderDates = TUtils::ParseBoolean(allow);
    }
    InitializeBrowser();
    bEmpty->hide();
    // Returns and samples stand out but on the selected row, where the selection shows; the list
    // grid colours a row's text, so colours that read well on white (the sample colour wins).
    dbgBrowser->SetCellColor([this](int row, const QString&) {
        // An empty QColor leaves the grid's own colour.
        if (row == dbgBrowser->CurrentRow())
            return QColor();
        // Checked before isReturn, so a row that is both shows green.
        if (IsSet(*qryBrowser, row, "isSample"))
            return QColor(0, 128, 0);
        if (IsSet(*qryBrowser, row, "isReturn"))
            return QColor(176, 0, 0);
        return QColor();
    });
}

void TFrameDataBrowserReceiptGood::Refresh()
{
    TBrowseFilter filter = Filter();
    // The copied filter keeps the date range and keyword; with no user the workplace is empty.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    Receipts()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserReceiptGood::DeleteEntry()
{
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")), {}))
        return;
    DeleteRecord();
    RefreshAgain();
}

void TFrameDataBrowserReceiptGood::DeleteRecord()
{
    // Deletes by the same two fields that make up the key fields above.
    Receipts()->DeleteEntry(Value(QStringLiteral("szWorkplaceId")), Value(QStringLiteral("szReceiptId")));
}
