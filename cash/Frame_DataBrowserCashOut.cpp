/*
 * Builds the payments list page and holds the shared helper that reads a cash list's older-entries
 * setting. When the program loads, the page's frame is registered and the cash-out setting key is
 * declared. The constructor sets up the browser the same way as the receipts page. Refresh limits
 * the filter to the user's workplace, and deleting asks the user first, removes the payment by its
 * transaction id and searches again.
 */
#include "cash/Frame_DataBrowserCashOut.h"

#include <QPushButton>

#include "admin/InterfaceConfiguration.h"
#include "cash/Dialog_EditCashOut.h"
#include "cash/InterfaceCashOut.h"
#include "cash/InterfaceCashType.h"
#include "framework/Utils.h"
#include "ui/CellText.h"
#include "ui/WindowOpen.h"
#include "ui/WindowRegistry.h"

namespace {
ICashOut* CashOut()
{
    return TAncestorBase::Manager<ICashOut>(TCashOutConstants::ManagerClassName());
}
}  // namespace

// Returns false when no user is logged in. Otherwise it reads the owner's key for the user's
// workplace from the configuration manager, trims the text and parses it.
bool CashListAllowsOlderEntries(const QString& owner, const QString& key)
{
    const TEntryUser* user = THelper::CurrentUser();
    if (!user)
        return false;
    const QString text =
        WindowSetting(TAncestorBase::Manager<IConfiguration>(TConfigurationConstants::ManagerClassName()),
                      user->szWorkplaceId, owner, key)
            .trimmed();
    return TUtils::ParseBoolean(text);
}

REGISTER_FRAME(TFrameDataBrowserCashOut)
static const bool cashOutOlderEntriesDeclared =
    TWindowOpen::DeclareSetting(TCashOutConstants::ManagerClassName(), TCashOutConstants::ViewOlderEntriesKey());

TFrameDataBrowserCashOut::TFrameDataBrowserCashOut(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserCashOut"),
                        {.keyFields = {"intTransactionId"},
                         .calculated = {{"Workplace",
                                         [](const TQuery& dataset, int row) {
                                             return CellText(dataset, row, "szWorkplaceId") + QStringLiteral(" ~ ") +
                                                    CellText(dataset, row, "szWpName");
                                         }}},
                         .columns = {"dtmDate", "szCashOutId", "szAnnotation", "decAmount", "szCurrencyId", "szPayeeId",
                                     "szGiroStatusId"},
                         .groupFields = {"Workplace"},
                         .dialog = EditDialog<TDialogEditCashOut>(),
                         .document = {.kind = TCashTypeConstants::CashOut()}},
                        parent)
{
    // Is read before InitializeBrowser; it is false when there is no current user.
    AllowOlderDates =
        CashListAllowsOlderEntries(TCashOutConstants::ManagerClassName(), TCashOutConstants::ViewOlderEntriesKey());
    InitializeBrowser();
    bEmpty->hide();
    dbgBrowser->SortBy(QStringLiteral("dtmDate"));
}

void TFrameDataBrowserCashOut::Refresh()
{
    TBrowseFilter filter = Filter();
    // With no current user the workplace is set to an empty string.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    CashOut()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserCashOut::DeleteEntry()
{
    // Stops when no row is selected or when the user declines.
    if (qryBrowser->Eof() || !ConfirmDelete(fTexts.Value(QStringLiteral("Confirmation__DeleteEntry")), {}))
        return;
    DeleteRecord();
    RefreshAgain();
}

void TFrameDataBrowserCashOut::DeleteRecord()
{
    // The cash-out manager gets only the transaction id. The cash-in manager's DeleteEntry also
    // gets a leading true.
    CashOut()->DeleteEntry(Value("intTransactionId").toLongLong());
}
