/*
 * Browser of one payroll's lines: the payroll named by CurrentPayrollId, which the payroll browser
 * sets before calling Search. Rows are grouped by a calculated Employee column, and decAmountBase
 * is summed both per group and in the footer. After each open, Add and Use Template need a payroll
 * id and a payroll that is not approved, asked of the payroll frame; Edit and Delete need rows
 * instead of an id. Use Template opens a dialog that receives this frame as its BrowserFrame.
 */
#include "payroll/Frame_DataBrowserPayrollDetail.h"

#include <QBoxLayout>
#include <QPushButton>

#include "payroll/Dialog_EditPayrollDetail.h"
#include "payroll/Dialog_EditPayrollDetailUseTemplate.h"
#include "payroll/Frame_DataBrowserPayroll.h"
#include "payroll/InterfacePayroll.h"
#include "ui/CellText.h"
#include "ui/Dialogs.h"
#include "ui/GroupSummaries.h"
#include "ui/NamedControl.h"
#include "ui/WindowRegistry.h"

namespace {
IPayroll* PayrollManager()
{
    return TAncestorBase::Manager<IPayroll>(TPayrollConstants::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserPayrollDetail)

TFrameDataBrowserPayrollDetail::TFrameDataBrowserPayrollDetail(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserPayrollDetail"),
                        {.keyFields = {"intOrderId"},
                         .calculated = {{"Employee",
                                         [](const TQuery& dataset, int row) {
                                             // For example, id 7 with name N shows as "7 ~ N".
                                             return QStringLiteral("%1 ~ %2").arg(
                                                 CellText(dataset, row, "szEmployeeId"),
                                                 CellText(dataset, row, "szEmployeeName"));
                                         }}},
                         .columns = {"szSalaryComponentId", "decAmount_v", "szCurrencyId", "decAmountBase"},
                         .groupFields = {"Employee"},
                         .confirmFields = {"szSalaryComponentId"},
                         .dialog = EditDialog<TDialogEditPayrollDetail>(),
                         .simpleSearchOnly = true},
                        parent)
{
    bUseTemplate = NewNamed<QPushButton>(pnlAction, "bUseTemplate");
    // The template button goes before the last two widgets of the action row, as in the payroll
    // browser.
    if (auto* row = qobject_cast<QBoxLayout*>(pnlAction->layout()))
        row->insertWidget(row->count() - 2, bUseTemplate);
    InitializeBrowser();
    bEmpty->hide();
    // Until the payroll list names a payroll, there is none to add lines to or load a template into.
    bAdd->setEnabled(false);
    bUseTemplate->setEnabled(false);
    dbgBrowser->SetSummaries({{QStringLiteral("decAmountBase"), TSummaryKind::Sum}});
    // Adds per-group sums of decAmountBase over the grid's model.
    new TGroupSummaries(dbgBrowser->Model(), {{QStringLiteral("decAmountBase")}});  // each employee's pay
    connect(bUseTemplate, &QPushButton::clicked, this, [this] { bUseTemplateClick(); });
}

TFrameDataBrowserPayroll* TFrameDataBrowserPayrollDetail::Payrolls() const
{
    if (QWidget* page = window())
        return page->findChild<TFrameDataBrowserPayroll*>(QStringLiteral("FrameDataBrowserPayroll"));
    return nullptr;
}

void TFrameDataBrowserPayrollDetail::Refresh()
{
    // The user's workplace, also for the reduction sign: the lines are shown as they are paid.
    TBrowseFilter filter;
    filter.SetKeyword(Filter().Keyword());
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    // CurrentPayrollId is passed as it stands; the payroll browser empties it to clear the list.
    PayrollManager()->PrepareDataBrowserPayrollDetail(*qryBrowser, filter, CurrentPayrollId);
}

void TFrameDataBrowserPayrollDetail::DeleteRecord()
{
    // Lines are deleted by their order id alone.
    PayrollManager()->DeleteEntryItem(Value("intOrderId"));
}

void TFrameDataBrowserPayrollDetail::QueryAfterOpen()
{
    TFrameDataBrowser::QueryAfterOpen();
    const TFrameDataBrowserPayroll* payrolls = Payrolls();
    // If the payroll frame is not in the window, the lines count as not approved.
    const bool approved = payrolls && payrolls->IsApproved();
    const bool hasRows = !qryBrowser->IsEmpty();
    bAdd->setEnabled(!approved && !CurrentPayrollId.isEmpty());
    bEdit->setEnabled(!approved && hasRows);
    bDelete->setEnabled(!approved && hasRows);
    // Use Template follows Add: both need a payroll id and a payroll that is not approved.
    bUseTemplate->setEnabled(bAdd->isEnabled());
}

void TFrameDataBrowserPayrollDetail::QueryAfterScroll()
{
    // Remembers the line by intOrderId.
    StoreLastPosition(QStringLiteral("intOrderId"));
}

void TFrameDataBrowserPayrollDetail::bUseTemplateClick()
{
    Guard(bUseTemplate, [this] {
        if (TDialogs::Confirm(fTexts.Value(QStringLiteral("Confirmation__LoadPayrollTemplate"))) != TModalResult::mrYes)
            return;
        TDialogEditPayrollDetailUseTemplate dialog(
            QString(), fTexts.Value(QStringLiteral("DialogEditPayrollDetailUseTemplate__TitleEdit")), 1);
        // The modal dialog lives only for exec and is given this frame as its browser.
        dialog.BrowserFrame = this;
        dialog.exec();
    });
}
