/*
 * Lists deposit returns keyed by workplace and return id, grouped by workplace. The calculated
 * columns come from the shared deposit dialog helper. The older-entries setting is read for the
 * deposit-return manager, and "Delete all" is hidden. Refresh limits the filter to the user's
 * workplace and lets the deposit-return manager fill the query, and deletion goes through the same
 * manager.
 */
#include "cash/Frame_DataBrowserDepositReturn.h"

#include <QPushButton>

#include "admin/InterfaceConfiguration.h"
#include "cash/Dialog_DepositCommon.h"
#include "cash/Dialog_EditDepositReturn.h"
#include "cash/Frame_DataBrowserCashOut.h"  // CashListAllowsOlderEntries
#include "cash/InterfaceDepositReturn.h"
#include "ui/WindowRegistry.h"

namespace {
IDepositReturn* DepositReturn()
{
    return TAncestorBase::Manager<IDepositReturn>(TDepositReturnConstants::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserDepositReturn)

TFrameDataBrowserDepositReturn::TFrameDataBrowserDepositReturn(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserDepositReturn"),
                        {.keyFields = {"szWorkplaceId", "szDepositReturnId"},
                         .calculated = DepositDialog::WorkplaceColumns(QStringLiteral("szDepositReturnId")),
                         .columns = {"dtmDate", "szDepositReturnId", "szCustomerId", "szCustomerName"},
                         .groupFields = {"Workplace"},
                         .confirmFields = {"szDepositReturnId", "szCustomerName"},
                         .dialog = EditDialog<TDialogEditDepositReturn>()},
                        parent)
{
    // Is false when no user is logged in. Otherwise the value depends on the setting for this
    // manager in the user's workplace.
    AllowOlderDates = CashListAllowsOlderEntries(TDepositReturnConstants::ManagerClassName(),
                                                 TDepositReturnConstants::ViewOlderEntriesKey());
    InitializeBrowser();
    // The "Delete all" button is hidden.
    bEmpty->hide();
}

void TFrameDataBrowserDepositReturn::Refresh()
{
    TBrowseFilter filter = Filter();
    // With no current user the workplace is set to an empty string.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    DepositReturn()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserDepositReturn::DeleteRecord()
{
    // The value is passed as it is read from the row.
    DepositReturn()->DeleteEntry(Value("intTransactionId"));
}
