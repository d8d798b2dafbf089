/*
 * Reads the depreciation methods as MethodId and MethodName pairs ordered by id; nothing here
 * writes them.
 */
#include "fixedassets/ManagerDepreciationMethod.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kPairs = "SELECT MethodId, MethodName FROM CRV_FA_DepreciationMethod ORDER BY MethodId";
}  // namespace

REGISTER_MANAGER(TDepreciationMethod)

std::unique_ptr<TPairList> TDepreciationMethod::GetListEntryPairData()
{
    return ReadPairs(kPairs, QStringLiteral("MethodId"), QStringLiteral("MethodName"));
}
