/*
 * The supplier list of the user's workplace. Rows are keyed by workplace and supplier id and
 * grouped by a "id ~ name" workplace column. The grid shows a joined first address and an Active
 * flag, edits go to the supplier dialog, and only simple search is offered. Refresh and
 * DeleteRecord both work within the user's workplace, which is empty when there is no user.
 */
#include "purchasing/Frame_DataBrowserSupplier.h"

#include "purchasing/Dialog_EditSupplier.h"
#include "purchasing/InterfaceSupplier.h"
#include "ui/CellText.h"
#include "ui/Helper.h"
#include "ui/WindowRegistry.h"

namespace {
ISupplier* Supplier()
{
    return TAncestorBase::Manager<ISupplier>(TSupplierConstants::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserSupplier)

TFrameDataBrowserSupplier::TFrameDataBrowserSupplier(QWidget* parent)
    : TFrameDataBrowser(QStringLiteral("FrameDataBrowserSupplier"),
                        {.keyFields = {"szWorkplaceId", "szSupplierId"},
                         .calculated = {{"CompositeKey", TCalculatedColumn::Concat({"szWorkplaceId", "szSupplierId"})},
                                        {"Workplace",
                                         [](const TQuery& dataset, int row) {
                                             // The group label joins the workplace id and name
                                             // with " ~ ".
                                             return CellText(dataset, row, "szWorkplaceId") + QStringLiteral(" ~ ") +
                                                    CellText(dataset, row, "szWpName");
                                         }},
                                        {"Address",
                                         [](const TQuery& dataset, int row) {
                                             // Address shows the building and street of the first
                                             // address as one text.
                                             return THelper::JoinPair(CellText(dataset, row, "szBuilding_1"),
                                                                      CellText(dataset, row, "szStreet_1"));
                                         }},
                                        {"Active",
                                         [](const TQuery& dataset, int row) {
                                             // The flag is read as a number: "0", an empty cell or
                                             // non-numeric text gives 0 and so False.
                                             return CellText(dataset, row, "isActive").toLongLong() != 0
                                                        ? QStringLiteral("True")
                                                        : QStringLiteral("False");
                                         },
                                         TColumnKind::Boolean}},
                         .columns = {"szSupplierId", "szSupplierName", "Address", "szCityId", "szPostalCode",
                                     "szStateId", "szCountryId", "szPhoneNumber_1", "szFaxNumber_1", "szEmail",
                                     "decCreditLimit", "szPaymentTermId", "Active"},
                         .groupFields = {"Workplace"},
                         .confirmFields = {"szSupplierId", "szSupplierName"},
                         .dialog = EditDialog<TDialogEditSupplier>(),
                         .simpleSearchOnly = true},
                        parent)
{
    // Unlike the payable and order lists, this frame keeps the standard buttons and reads no
    // older-entries setting.
    InitializeBrowser();
}

void TFrameDataBrowserSupplier::Refresh()
{
    TBrowseFilter filter = Filter();
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    // The workplace goes into the filter so that the manager lists only that workplace's
    // suppliers.
    Supplier()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserSupplier::DeleteRecord()
{
    // Deletes by the user's workplace and the row's supplier id.
    Supplier()->DeleteEntry(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(), Value("szSupplierId"));
}
