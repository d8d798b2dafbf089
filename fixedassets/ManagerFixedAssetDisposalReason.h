#pragma once

#include "fixedassets/InterfaceFixedAssetDisposalReason.h"

// The disposal reasons, shared by all workplaces.
class TFixedAssetDisposalReason
    : public TKeyedNameListManager<IFixedAssetDisposalReason, TEntryFixedAssetDisposalReason>
{
public:
    TFixedAssetDisposalReason();
};
