/*
 * Lists the bank accounts of the current user's workplace, keyed by workplace, bank and account
 * id, and editing through TDialogEditBankAccount. Refresh hands the workplace filter to the bank
 * account manager.
 */
#include "cash/Frame_DataBrowserBankAccount.h"

#include "cash/Dialog_EditBankAccount.h"
#include "cash/InterfaceBankAccount.h"
#include "ui/WindowRegistry.h"

namespace {
IBankAccount* BankAccount()
{
    return TAncestorBase::Manager<IBankAccount>(TBankAccountConstants::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserBankAccount)

TFrameDataBrowserBankAccount::TFrameDataBrowserBankAccount(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserBankAccount"),
                        {.keyFields = {"szWorkplaceId", "szBankId", "szBankAccountId"},
                         .calculated = {{"CompositeKey",
                                         TCalculatedColumn::Concat({"szWorkplaceId", "szBankId", "szBankAccountId"})}},
                         .columns = {"szBankId", "szBankAccountId", "szCurrencyId"},
                         .confirmFields = {"szBankId", "szBankAccountId"},
                         .dialog = EditDialog<TDialogEditBankAccount>(),
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserBankAccount::Refresh()
{
    TBrowseFilter filter = Filter();
    // With no current user, the workplace filter is an empty string.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    BankAccount()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserBankAccount::DeleteRecord()
{
    // The record is named by the selected row's bank id and account id.
    BankAccount()->DeleteEntry(Value("szBankId"), Value("szBankAccountId"));
}
