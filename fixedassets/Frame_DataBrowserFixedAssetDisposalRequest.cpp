/*
 * Lists the disposal requests of the user's workplace, grouped by a Status column derived per row.
 * StatusOf gives that status from IsClosed and ApprovedDate. The same status drives the grouping,
 * the row colour through the item delegate, and whether Delete is enabled; EnableDelete runs again
 * after each open and scroll. The constructor reads whether older dates are allowed before it
 * initialises the browser.
 */
#include "fixedassets/Frame_DataBrowserFixedAssetDisposalRequest.h"

#include <QPushButton>
#include <QTreeView>

#include "admin/InterfaceConfiguration.h"
#include "fixedassets/Dialog_EditFixedAssetDisposalRequest.h"
#include "fixedassets/FixedAssetScreenColours.h"
#include "fixedassets/InterfaceFixedAssetDisposalRequest.h"
#include "framework/Utils.h"
#include "ui/CellText.h"
#include "ui/DataGrid.h"
#include "ui/QueryModel.h"
#include "ui/WindowRegistry.h"

namespace {
using C = TFixedAssetDisposalRequestConst;

IFixedAssetDisposalRequest* Requests()
{
    return TAncestorBase::Manager<IFixedAssetDisposalRequest>(C::ManagerClassName());
}

// A nonzero IsClosed wins whatever the approval date. Otherwise the request waits while
// ApprovedDate is missing as a column or null, and is approved once that cell has a value. For
// example, IsClosed 0 with ApprovedDate null gives the waiting status.
QString StatusOf(const TQuery& dataset, int row)
{
    if (CellText(dataset, row, "IsClosed").toLongLong() != 0)
        return C::StatusDisposedClosed();
    const int approved = dataset.FieldIndex(QStringLiteral("ApprovedDate"));
    return approved < 0 || !dataset.Cell(row, approved).has_value() ? C::StatusWaitForApproved() : C::StatusApproved();
}

// "id ~ name", also for an empty id.
TCalculatedColumn Pair(const char* field, const char* id, const char* name)
{
    // Both parts are always read: an empty id and name give " ~ ".
    return {QString::fromLatin1(field), [id, name](const TQuery& dataset, int row) {
                return QStringLiteral("%1 ~ %2").arg(CellText(dataset, row, id), CellText(dataset, row, name));
            }};
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserFixedAssetDisposalRequest)

TFrameDataBrowserFixedAssetDisposalRequest::TFrameDataBrowserFixedAssetDisposalRequest(QWidget* parent)
    : TFrameFixedAssetList(
          QStringLiteral("FrameDataBrowserFixedAssetDisposalRequest"),
          {.keyFields = {"RequestId"},
           .calculated = {Pair("Department", "DepartmentId", "DepartmentName"),
                          Pair("Division", "DivisionId", "DivisionName"),
                          {"Status", [](const TQuery& dataset, int row) { return StatusOf(dataset, row); }}},
           .columns = {"RequestedDate", "DocumentNo", "RequestedBy", "Department", "Division"},
           .groupFields = {"Status"},
           .dialog = EditDialog<TDialogEditFixedAssetDisposalRequest>()},
          QStringLiteral("Confirmation__DeleteEntry"), parent)
{
    // Read only when there is a factory and a user; otherwise AllowOlderDates keeps the base's
    // value. The text is trimmed before parsing, and empty or unparsable text gives false.
    if (Factory() && CurrentUser())
        AllowOlderDates =
            TUtils::TryParseBoolean(Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                        ->GetConfig(C::ManagerClassName(), UserWorkplaceId(), C::AllowOlderDataKey())
                                        .trimmed())
                .value_or(false);
    // Runs after AllowOlderDates is set, so the setting is in place when the browser is
    // initialised.
    InitializeBrowser();
    bEmpty->hide();
    // The delegate maps the view index to a dataset row. A negative row gets an invalid colour,
    // which leaves the grid's own background.
    dbgBrowser->View()->setItemDelegate(new FixedAssetScreenColours::TRowBackgroundDelegate(
        [this](const QModelIndex& index) {
            const int row = dbgBrowser->Model()->RowOf(index);
            return row < 0 ? QColor() : RowBackground(row);
        },
        dbgBrowser->View()));
}

void TFrameDataBrowserFixedAssetDisposalRequest::Refresh()
{
    TBrowseFilter filter = Filter();
    // UserWorkplaceId gives empty text without a user.
    filter.SetWorkplace(UserWorkplaceId());
    Requests()->PrepareDataBrowser(*qryBrowser, filter);
}

QString TFrameDataBrowserFixedAssetDisposalRequest::RowStatus(int row) const
{
    return StatusOf(*qryBrowser, row);
}

QColor TFrameDataBrowserFixedAssetDisposalRequest::RowBackground(int row) const
{
    const QString status = RowStatus(row);
    // Any status other than approved or closed gets PickColor; with StatusOf that is only the
    // waiting status.
    return status == C::StatusApproved() || status == C::StatusDisposedClosed() ? QColor()
                                                                                : FixedAssetScreenColours::PickColor();
}

void TFrameDataBrowserFixedAssetDisposalRequest::DeleteRecord()
{
    Requests()->DeleteEntry(Value(QStringLiteral("RequestId")));
}

void TFrameDataBrowserFixedAssetDisposalRequest::QueryAfterOpen()
{
    // Runs after the base's handling, so the Delete state set here is applied after whatever the
    // base does.
    TFrameFixedAssetList::QueryAfterOpen();
    EnableDelete();
}

void TFrameDataBrowserFixedAssetDisposalRequest::QueryAfterScroll()
{
    TFrameFixedAssetList::QueryAfterScroll();
    EnableDelete();
}

// Only a waiting request can be deleted; the manager refuses the others as well.
void TFrameDataBrowserFixedAssetDisposalRequest::EnableDelete()
{
    // At Eof the row is -1 and the button is disabled. The status text is compared without regard
    // to case.
    const int row = qryBrowser->Eof() ? -1 : qryBrowser->CurrentRow();
    bDelete->setEnabled(row >= 0 && RowStatus(row).compare(C::StatusWaitForApproved(), Qt::CaseInsensitive) == 0);
}
