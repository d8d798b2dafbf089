/*
 * Lists the banks of the current user's workplace in a browser frame keyed by workplace and bank
 * id, grouped under a "workplace ~ name" heading, and editing through TDialogEditBank. Refresh
 * passes the workplace filter to the bank manager, and a delete uses the ids of the selected row.
 */
#include "cash/Frame_DataBrowserBank.h"

#include "cash/Dialog_EditBank.h"
#include "cash/InterfaceBank.h"
#include "ui/CellText.h"
#include "ui/WindowRegistry.h"

namespace {
IBank* Bank()
{
    return TAncestorBase::Manager<IBank>(TBankConstants::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserBank)

TFrameDataBrowserBank::TFrameDataBrowserBank(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserBank"),
                        {.keyFields = {"szWorkplaceId", "szBankId"},
                         .calculated = {{"CompositeKey", TCalculatedColumn::Concat({"szWorkplaceId", "szBankId"})},
                                        {"Workplace",
                                         [](const TQuery& dataset, int row) {
                                             // A workplace id A with the name B gives the group
                                             // heading "A ~ B".
                                             return CellText(dataset, row, "szWorkplaceId") + QStringLiteral(" ~ ") +
                                                    CellText(dataset, row, "szWpName");
                                         }}},
                         .columns = {"szBankId", "szAddress", "szPhoneNumber", "szFaxNumber"},
                         .groupFields = {"Workplace"},
                         .confirmFields = {"szBankId"},
                         .dialog = EditDialog<TDialogEditBank>(),
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserBank::Refresh()
{
    TBrowseFilter filter = Filter();
    // With no current user, the workplace filter is an empty string.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    Bank()->PrepareDataBrowser(*qryBrowser, filter);
}

// The row's own workplace: the bank is deleted where it is kept.
void TFrameDataBrowserBank::DeleteRecord()
{
    // The workplace comes from the row, not from the current user.
    Bank()->DeleteEntry(Value("szWorkplaceId"), Value("szBankId"));
}
