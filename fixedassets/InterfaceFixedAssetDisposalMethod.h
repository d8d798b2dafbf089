#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the disposal method manager.
class TFixedAssetDisposalMethodConst
{
public:
    static QString ManagerClassName() { return QStringLiteral("TFixedAssetDisposalMethod"); }
};

// The ways an asset can leave (sale, scrap ...): a fixed list the database holds.
class IFixedAssetDisposalMethod : public IManager
{
public:
    // Pairs of DisposalMethodId and DisposalMethod, by id; nullptr when there is none.
    virtual std::unique_ptr<TPairList> GetEntryPairData() = 0;
};
