#include "reference/ManagerDocumentStatus.h"

#include "framework/FactoryObject.h"
#include "framework/PairList.h"

namespace {
constexpr const char* kGetEntryPairData = "SELECT szStatusId FROM CRV_GEN_DocumentStatus";
}  // namespace

REGISTER_MANAGER(TDocumentStatus)

std::unique_ptr<TPairList> TDocumentStatus::GetEntryPairData()
{
    auto q = OpenQuery(kGetEntryPairData);
    return PairListFromQuery(*q, "szStatusId");
}
