#include "selling/ManagerCustomer.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kGetEntry = "SELECT * FROM View_Customer_Customer WHERE szWorkplaceId = %s AND szCustomerId = %s";
constexpr const char* kGetName = "SELECT Customer_GetCustomerName(%s, %s) AS szCustomerName";
}  // namespace

REGISTER_MANAGER(TCustomer)

TSqlValue TCustomer::UserWorkplace() const
{
    return TSql::Text(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
}

std::unique_ptr<TEntryCustomer> TCustomer::GetEntry(const QString& customerId)
{
    return ReadEntry(kCustomerFields, TSql::Fill(kGetEntry, {UserWorkplace(), TSql::Text(customerId)}));
}

QString TCustomer::GetCustomerName(const QString& customerId)
{
    return SelectValue(TSql::Fill(kGetName, {UserWorkplace(), TSql::Text(customerId)}),
                       QStringLiteral("szCustomerName"));
}
