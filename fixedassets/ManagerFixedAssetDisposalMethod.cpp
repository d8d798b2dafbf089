#include "fixedassets/ManagerFixedAssetDisposalMethod.h"

#include "framework/FactoryObject.h"

namespace {
// DisposalMethod is backquoted as its column is wherever a statement names it.
constexpr const char* kPairs =
    "SELECT DisposalMethodId, `DisposalMethod` FROM CRV_FA_DisposalMethod ORDER BY DisposalMethodId";
}  // namespace

REGISTER_MANAGER(TFixedAssetDisposalMethod)

std::unique_ptr<TPairList> TFixedAssetDisposalMethod::GetEntryPairData()
{
    return ReadPairs(kPairs, QStringLiteral("DisposalMethodId"), QStringLiteral("DisposalMethod"));
}
