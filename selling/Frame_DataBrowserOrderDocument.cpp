/*
 * Base list for order documents of the user's workplace. It adds a status picker and a change
 * button after Print, reads the older-dates setting, fills the picker with the document statuses
 * and colours return rows. Rows are keyed by workplace and the descendant's id column, and a
 * calculated Return column turns the isReturn cell into True or False. Refresh hands the filter
 * and the workplace to the named manager. Delete, status change and print read the current row and
 * call the descendant's DeleteOrder, SetOrderStatus and PrintOrder; after each open and scroll the
 * picker shows the current row's status.
 */
#include "selling/Frame_DataBrowserOrderDocument.h"

#include <QColor>
#include <QHBoxLayout>
#include <QPushButton>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceManager.h"
#include "framework/Utils.h"
#include "reference/InterfaceDocumentStatus.h"
#include "ui/CellText.h"
#include "ui/ControlValue.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"
#include "ui/WindowOpen.h"

namespace {
// Any isReturn text that is not empty and not "0" counts as a return: "1" or "True" yes, "" or "0"
// no.
bool IsReturnRow(const TQuery& dataset, int row)
{
    const QString flag = CellText(dataset, row, "isReturn");
    return !flag.isEmpty() && flag != QLatin1String("0");
}
}  // namespace

TFrameDataBrowserOrderDocument::TFrameDataBrowserOrderDocument(const TOrderList& list, QWidget* parent)
    : TFrameDataBrowser(list.frameName,
                        {.keyFields = {"szWorkplaceId", list.idField},
                         .calculated = {{"CompositeKey", TCalculatedColumn::Concat({"szWorkplaceId", list.idField})},
                                        {"Return",
                                         [](const TQuery& dataset, int row) {
                                             return IsReturnRow(dataset, row) ? QStringLiteral("True")
                                                                              : QStringLiteral("False");
                                         },
                                         TColumnKind::Boolean}},
                         .columns = list.columns,
                         .dialog = list.dialog},
                        parent),
      fIdField(list.idField),
      fManagerClassName(list.managerClassName),
      fSkipSameStatus(list.skipSameStatus)
{
    // Both controls are created on the action panel and moved right after Print only when that
    // panel has a horizontal layout; with any other layout they stay where the panel put them.
    edDocumentStatus = NewNamed<TPickEdit>(pnlAction, "edDocumentStatus");
    edDocumentStatus->SetDropDownList(true);
    bChangeStatus = NewNamed<QPushButton>(pnlAction, "bChangeStatus");
    if (auto* actions = qobject_cast<QHBoxLayout*>(pnlAction->layout())) {
        actions->insertWidget(actions->indexOf(bPrint) + 1, edDocumentStatus);
        actions->insertWidget(actions->indexOf(edDocumentStatus) + 1, bChangeStatus);
    }
    // Both stay off until a search returns rows; QueryAfterOpen switches them on.
    edDocumentStatus->setEnabled(false);
    bChangeStatus->setEnabled(false);
    connect(bChangeStatus, &QPushButton::clicked, this,
            [this] { Guard(bChangeStatus, [this] { bChangeStatusClick(); }); });
    // Without a factory or a signed-in user neither the setting nor the statuses are read, so
    // AllowOlderDates keeps its value from the base and the picker stays empty.
    if (Factory() && CurrentUser()) {
        // A setting that is no Boolean text stops the list: it would show a range nobody chose.
        const QString allow =
            WindowSetting(Manager<IConfiguration>(TConfigurationConstants::ManagerClassName()),
                          CurrentUser()->szWorkplaceId, list.managerClassName, list.viewOlderEntriesKey)
                .trimmed();
        AllowOlderDates = TUtils::ParseBoolean(allow);
        const auto statuses =
            Manager<IDocumentStatus>(TDocumentStatusConstants::ManagerClassName())->GetEntryPairData();
        THelper::FillPickEdit(edDocumentStatus, statuses.get(), false);
    }
    // Runs after the picker and button exist, since QueryAfterOpen and ShowRowStatus use both.
    InitializeBrowser();
    bEmpty->hide();
    bPrint->show();
    // Return orders stand out; the list grid colours a row's text, so a red that reads well.
    dbgBrowser->SetCellColor(
        [this](int row, const QString&) { return IsReturnRow(*qryBrowser, row) ? QColor(176, 0, 0) : QColor(); });
}

QString TFrameDataBrowserOrderDocument::UserWorkplace() const
{
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

void TFrameDataBrowserOrderDocument::Refresh()
{
    // Starts from the frame's filter and only sets the workplace on it.
    TBrowseFilter filter = Filter();
    filter.SetWorkplace(UserWorkplace());
    // IManager is enough here, because PrepareDataBrowser is the only call; a descendant only has
    // to name the manager class.
    Manager<IManager>(fManagerClassName)->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserOrderDocument::DeleteEntry()
{
    // On an empty list nothing is asked, and a refused confirmation leaves the order in place.
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")), {}))
        return;
    DeleteRecord();
    RefreshAgain();
}

void TFrameDataBrowserOrderDocument::DeleteRecord()
{
    // The workplace is taken from the row here, while print and status change use the user's
    // workplace.
    DeleteOrder(Value(QStringLiteral("szWorkplaceId")), Value(fIdField));
}

void TFrameDataBrowserOrderDocument::PrintEntry()
{
    // PrintOrder gets the user's workplace and the row's id.
    if (!qryBrowser->Eof())
        PrintOrder(UserWorkplace(), Value(fIdField));
}

void TFrameDataBrowserOrderDocument::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // Follows the grid's row count, so a search that returns nothing switches both off again.
    const bool rows = dbgBrowser->RowCount() > 0;
    edDocumentStatus->setEnabled(rows);
    bChangeStatus->setEnabled(rows);
    ShowRowStatus();
}

void TFrameDataBrowserOrderDocument::QueryAfterScroll()
{
    TFrameDataBrowser::QueryAfterScroll();
    ShowRowStatus();
}

void TFrameDataBrowserOrderDocument::ShowRowStatus()
{
    // At end of data the picker keeps whatever it showed before.
    if (!qryBrowser->Eof())
        SetControlValue(edDocumentStatus, Value(QStringLiteral("szStatusId")));
}

// No confirmation.
void TFrameDataBrowserOrderDocument::bChangeStatusClick()
{
    if (qryBrowser->Eof())
        return;
    // An empty key, meaning nothing picked, does nothing.
    const QString status = THelper::GetPickKey(edDocumentStatus).trimmed();
    if (status.isEmpty())
        return;
    // With fSkipSameStatus a pick equal to the row's status, ignoring case, is not written:
    // "closed" against "CLOSED" stops here.
    if (fSkipSameStatus && status.compare(Value(QStringLiteral("szStatusId")), Qt::CaseInsensitive) == 0)
        return;
    SetOrderStatus(UserWorkplace(), Value(fIdField), status);
    // Searches again so that the grid shows the new status.
    RefreshAgain();
}
