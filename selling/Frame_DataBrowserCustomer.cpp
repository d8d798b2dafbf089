/*
 * Lists the customers of the user's workplace, each row keyed by workplace and customer id and
 * edited in TDialogEditCustomer. The calculated columns are Workplace, which groups the rows as
 * "id ~ name", Address, which joins building and street, and Active, a boolean. Refresh narrows
 * the filter to the user's workplace, and DeleteRecord removes the current customer through the
 * customer manager.
 */
#include "selling/Frame_DataBrowserCustomer.h"

#include "selling/Dialog_EditCustomer.h"
#include "selling/InterfaceCustomer.h"
#include "ui/CellText.h"
#include "ui/Helper.h"
#include "ui/WindowRegistry.h"

namespace {
ICustomer* Customer()
{
    return TAncestorBase::Manager<ICustomer>(TCustomerConstants::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserCustomer)

TFrameDataBrowserCustomer::TFrameDataBrowserCustomer(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserCustomer"),
                        {.keyFields = {"szWorkplaceId", "szCustomerId"},
                         .calculated = {{"CompositeKey", TCalculatedColumn::Concat({"szWorkplaceId", "szCustomerId"})},
                                        {"Workplace",
                                         [](const TQuery& dataset, int row) {
                                             // A workplace "W1" named "Main" groups as "W1 ~
                                             // Main".
                                             return CellText(dataset, row, "szWorkplaceId") + QStringLiteral(" ~ ") +
                                                    CellText(dataset, row, "szWpName");
                                         }},
                                        {"Address",
                                         [](const TQuery& dataset, int row) {
                                             return THelper::JoinPair(CellText(dataset, row, "szBuilding_1"),
                                                                      CellText(dataset, row, "szStreet_1"));
                                         }},
                                        {"Active",
                                         [](const TQuery& dataset, int row) {
                                             // isActive "1" shows True; "0", an empty cell or a
                                             // non-number parse to 0 and show False.
                                             return CellText(dataset, row, "isActive").toLongLong() != 0
                                                        ? QStringLiteral("True")
                                                        : QStringLiteral("False");
                                         },
                                         TColumnKind::Boolean}},
                         .columns = {"szCustomerId", "szCustomerName", "Address", "szCityId", "szPostalCode",
                                     "szStateId", "szCountryId", "szPhoneNumber_1", "szFaxNumber_1", "szEmail",
                                     "decCreditLimit", "szPaymentTermId", "Active"},
                         .groupFields = {"Workplace"},
                         .confirmFields = {"szCustomerId", "szCustomerName"},
                         .dialog = EditDialog<TDialogEditCustomer>(),
                         .simpleSearchOnly = true},
                        parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserCustomer::Refresh()
{
    TBrowseFilter filter = Filter();
    // With nobody logged on the workplace filter is empty.
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    Customer()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserCustomer::DeleteRecord()
{
    // The manager deletes by the row's customer id alone.
    Customer()->DeleteEntry(Value("szCustomerId"));
}
