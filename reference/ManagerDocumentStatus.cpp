/*
 * Supplies document status ids as a pair list, read whole from the status table with no filter or
 * ordering.
 */
#include "reference/ManagerDocumentStatus.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kGetEntryPairData = "SELECT szStatusId FROM CRV_GEN_DocumentStatus";
}  // namespace

REGISTER_MANAGER(TDocumentStatus)

std::unique_ptr<TPairList> TDocumentStatus::GetEntryPairData()
{
    return ReadPairs(kGetEntryPairData, "szStatusId");
}
