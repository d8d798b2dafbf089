/*
 * Browser of the payrolls of the user's workplace, keyed by intOrderId and grouped by a calculated
 * Approved column. It drives the payroll line browser found in the same window. Whenever the query
 * opens or the row moves, RowChosen hands the line frame the current payroll id, searches it, and
 * sets Edit, Delete, Approve and Undo to the row's approval state. Approve and Undo ask for
 * confirmation, call the payroll manager for the current row and search again, which reopens the
 * query and repeats that path.
 */
#include "payroll/Frame_DataBrowserPayroll.h"

#include <QBoxLayout>
#include <QPushButton>

#include "admin/InterfaceConfiguration.h"
#include "framework/Utils.h"
#include "payroll/Dialog_EditPayroll.h"
#include "payroll/Frame_DataBrowserPayrollDetail.h"
#include "payroll/InterfacePayroll.h"
#include "ui/CellText.h"
#include "ui/Dialogs.h"
#include "ui/NamedControl.h"
#include "ui/WindowOpen.h"
#include "ui/WindowRegistry.h"

namespace {
IPayroll* Payrolls()
{
    return TAncestorBase::Manager<IPayroll>(TPayrollConstants::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserPayroll)
// Comes with the settings every window base reads.
static const bool payrollOlderEntriesDeclared =
    TWindowOpen::DeclareSetting(TPayrollConstants::ManagerClassName(), TPayrollConstants::ViewOlderEntriesKey());

TFrameDataBrowserPayroll::TFrameDataBrowserPayroll(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserPayroll"),
                        {.keyFields = {"intOrderId"},
                         .calculated = {{"Approved",
                                         [](const TQuery& dataset, int row) {
                                             // A cash-out reference of 0, or a cell that does not
                                             // convert to a number and so gives 0, means open; any
                                             // other value means approved.
                                             return CellText(dataset, row, "intCashOutReferenceId").toLongLong() != 0
                                                        ? QStringLiteral("True")
                                                        : QStringLiteral("False");
                                         },
                                         TColumnKind::Boolean}},
                         .columns = {"szPayrollId", "dtmDate"},
                         .groupFields = {"Approved"},
                         .confirmFields = {"szPayrollId"},
                         .dialog = EditDialog<TDialogEditPayroll>()},
                        parent)
{
    bApprove = NewNamed<QPushButton>(pnlAction, "bApprove");
    bCancelApprovement = NewNamed<QPushButton>(pnlAction, "bCancelApprovement");
    // The new buttons go before the last two widgets of the action row. If the layout is not a box
    // layout, they are created but not placed.
    if (auto* row = qobject_cast<QBoxLayout*>(pnlAction->layout())) {
        row->insertWidget(row->count() - 2, bApprove);
        row->insertWidget(row->count() - 2, bCancelApprovement);
    }
    // Without a user or a factory the older-entries setting is not read, and AllowOlderDates keeps
    // its prior value.
    if (const TEntryUser* user = CurrentUser(); user && Factory()) {
        const QString older =
            WindowSetting(Manager<IConfiguration>(TConfigurationConstants::ManagerClassName()), user->szWorkplaceId,
                          TPayrollConstants::ManagerClassName(), TPayrollConstants::ViewOlderEntriesKey());
        // A setting that does not parse as a Boolean stops construction with an error naming the
        // value.
        const auto allowed = TUtils::TryParseBoolean(older);
        if (!allowed)
            throw EAppError(QStringLiteral("'%1' is not a valid Boolean value.").arg(older));
        AllowOlderDates = *allowed;
    }
    InitializeBrowser();
    bEmpty->hide();
    // Until the first search there is no payroll to approve.
    bApprove->setEnabled(false);
    bCancelApprovement->setEnabled(false);
    connect(bApprove, &QPushButton::clicked, this, [this] { bApproveClick(); });
    connect(bCancelApprovement, &QPushButton::clicked, this, [this] { bCancelApprovementClick(); });
}

TFrameDataBrowserPayrollDetail* TFrameDataBrowserPayroll::Detail() const
{
    // Finds the line frame by object name anywhere in the top-level window. It returns null when
    // that frame is absent, so callers check the result.
    if (QWidget* page = window())
        if (auto* frame =
                page->findChild<TFrameDataBrowserPayrollDetail*>(QStringLiteral("FrameDataBrowserPayrollDetail")))
            return frame;
    return nullptr;
}

void TFrameDataBrowserPayroll::Refresh()
{
    TBrowseFilter filter;
    filter.SetKeyword(Filter().Keyword());
    // Without a user the workplace is an empty string.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    Payrolls()->PrepareDataBrowser(*qryBrowser, filter);
}

bool TFrameDataBrowserPayroll::IsApproved() const
{
    // The Eof check keeps the value from being read when there is no current row.
    return !qryBrowser->Eof() && Value("intCashOutReferenceId").toLongLong() != 0;
}

void TFrameDataBrowserPayroll::DeleteRecord()
{
    Payrolls()->DeleteEntry(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(), Value("szPayrollId"));
}

void TFrameDataBrowserPayroll::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    // With no rows, the line frame is searched with an empty payroll id; otherwise the current row
    // drives it.
    const bool hasRows = !qryBrowser->IsEmpty();
    bApprove->setEnabled(hasRows);
    bCancelApprovement->setEnabled(hasRows);
    if (!hasRows) {
        if (auto* detail = Detail()) {
            detail->CurrentPayrollId.clear();
            detail->Search();
        }
        return;
    }
    RowChosen();
}

void TFrameDataBrowserPayroll::QueryAfterScroll()
{
    RowChosen();
}

// An approved payroll offers only the undo; its lines follow the row.
void TFrameDataBrowserPayroll::RowChosen()
{
    // Remembers the row by intOrderId.
    StoreLastPosition(QStringLiteral("intOrderId"));
    const bool open = !IsApproved();
    bEdit->setEnabled(open && !qryBrowser->Eof());
    bDelete->setEnabled(open && !qryBrowser->Eof());
    bApprove->setEnabled(open && !qryBrowser->Eof());
    // Undo is enabled only when Approve is not and a row exists: an approved row enables Undo, an
    // open row enables Approve.
    bCancelApprovement->setEnabled(!bApprove->isEnabled() && !qryBrowser->Eof());
    if (auto* detail = Detail()) {
        detail->CurrentPayrollId = Value("szPayrollId");
        detail->Search();
    }
}

void TFrameDataBrowserPayroll::bApproveClick()
{
    Guard(bApprove, [this] {
        // Declining the confirmation leaves the payroll unchanged.
        if (TDialogs::Confirm(fTexts.Value(QStringLiteral("Confirmation__PayrollApprovement"))) != TModalResult::mrYes)
            return;
        Payrolls()->Approve(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(), Value("szPayrollId"));
        // Searching again rebuilds the Approved grouping and, through QueryAfterOpen, the buttons
        // and the lines.
        Search();
    });
}

void TFrameDataBrowserPayroll::bCancelApprovementClick()
{
    Guard(bCancelApprovement, [this] {
        if (TDialogs::Confirm(fTexts.Value(QStringLiteral("Confirmation__PayrollApprovementCancellation"))) !=
            TModalResult::mrYes)
            return;
        Payrolls()->UndoApprovement(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(), Value("szPayrollId"));
        Search();
    });
}
