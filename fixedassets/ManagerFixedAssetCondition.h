#pragma once

#include "fixedassets/InterfaceFixedAssetCondition.h"

// The asset conditions, shared by all workplaces.
class TFixedAssetCondition : public TKeyedNameListManager<IFixedAssetCondition, TEntryFixedAssetCondition>
{
public:
    TFixedAssetCondition();
};
