/*
 * Lists the reasons of one reason class as pairs of reason id and description, read from the
 * reason view.
 */
#include "reference/ManagerReason.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kGetEntryPairData = "SELECT * FROM View_Reason_Reason WHERE szReasonClassId = %s";
}  // namespace

REGISTER_MANAGER(TReason)

std::unique_ptr<TPairList> TReason::GetEntryPairData(const QString& reasonClassId)
{
    return ReadPairs(TSql::Fill(kGetEntryPairData, {TSql::Text(reasonClassId)}), "szReasonId", "szDescription");
}
