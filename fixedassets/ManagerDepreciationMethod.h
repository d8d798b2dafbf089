#pragma once

#include "fixedassets/InterfaceDepreciationMethod.h"

// The depreciation methods, read only.
class TDepreciationMethod : public IDepreciationMethod
{
public:
    std::unique_ptr<TPairList> GetListEntryPairData() override;
};
