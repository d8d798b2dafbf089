#pragma once

#include "fixedassets/InterfaceFixedAssetDisposalMethod.h"

// The disposal methods, read only.
class TFixedAssetDisposalMethod : public IFixedAssetDisposalMethod
{
public:
    std::unique_ptr<TPairList> GetEntryPairData() override;
};
