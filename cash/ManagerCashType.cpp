/*
 * Answers whether a cash type is a debit from a database function's flag, and lists the giro
 * status ids in ascending order as pair data; both managers are registered with the factory.
 */
#include "cash/ManagerCashType.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kIsDebit = "SELECT CashType_IsDebit(%s) AS isDebit";
constexpr const char* kGiroStatusPairs = "SELECT szGiroStatusId FROM CRV_GEN_GiroStatus ORDER BY szGiroStatusId ASC";
}  // namespace

REGISTER_MANAGER(TCashType)
REGISTER_MANAGER(TGiroStatus)

bool TCashType::IsDebit(const QString& cashTypeId)
{
    return SelectFlag(TSql::Fill(kIsDebit, {TSql::Text(cashTypeId)}), QStringLiteral("isDebit"));
}

std::unique_ptr<TPairList> TGiroStatus::GetEntryPairData()
{
    return ReadPairs(QString::fromLatin1(kGiroStatusPairs), QStringLiteral("szGiroStatusId"));
}
