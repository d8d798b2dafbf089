/*
 * Lists the cash advances of the current user's workplace, keyed by workplace and advance number,
 * and editing through TDialogEditCashAdvance. Whether older entries may be shown is read from
 * configuration when the frame is built. Deletes use the current user's workplace with the row's
 * advance number.
 */
#include "cash/Frame_DataBrowserCashAdvance.h"

#include <QPushButton>

#include "admin/InterfaceConfiguration.h"
#include "cash/Dialog_DepositCommon.h"
#include "cash/Dialog_EditCashAdvance.h"
#include "cash/Frame_DataBrowserCashOut.h"  // CashListAllowsOlderEntries
#include "cash/InterfaceCashAdvance.h"
#include "ui/WindowRegistry.h"

namespace {
ICashAdvance* CashAdvance()
{
    return TAncestorBase::Manager<ICashAdvance>(TCashAdvanceConstants::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserCashAdvance)

TFrameDataBrowserCashAdvance::TFrameDataBrowserCashAdvance(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserCashAdvance"),
                        {.keyFields = {"szWorkplaceId", "szCashAdvanceId"},
                         .calculated = DepositDialog::WorkplaceColumns(QStringLiteral("szCashAdvanceId")),
                         .columns = {"dtmDate", "szCashAdvanceId", "szCustomerName", "decAmount", "szCurrencyId"},
                         .groupFields = {"Workplace"},
                         .confirmFields = {"szCashAdvanceId", "szCustomerName"},
                         .dialog = EditDialog<TDialogEditCashAdvance>()},
                        parent)
{
    // The setting is read once here, before InitializeBrowser, so the browser starts with it.
    AllowOlderDates = CashListAllowsOlderEntries(TCashAdvanceConstants::ManagerClassName(),
                                                 TCashAdvanceConstants::ViewOlderEntriesKey());
    InitializeBrowser();
    // The empty button is hidden after InitializeBrowser has set up the buttons.
    bEmpty->hide();
}

void TFrameDataBrowserCashAdvance::Refresh()
{
    TBrowseFilter filter = Filter();
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    CashAdvance()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserCashAdvance::DeleteRecord()
{
    // With no current user, the workplace is an empty string.
    CashAdvance()->DeleteEntry(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(), Value("szCashAdvanceId"));
}
