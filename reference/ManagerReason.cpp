#include "reference/ManagerReason.h"

#include "framework/FactoryObject.h"
#include "framework/PairList.h"

namespace {
constexpr const char* kGetEntryPairData = "SELECT * FROM View_Reason_Reason WHERE szReasonClassId = %s";
}  // namespace

REGISTER_MANAGER(TReason)

std::unique_ptr<TPairList> TReason::GetEntryPairData(const QString& reasonClassId)
{
    auto q = OpenQuery(TSql::Fill(kGetEntryPairData, {TSql::Text(reasonClassId)}));
    return PairListFromQuery(*q, "szReasonId", "szDescription");
}
