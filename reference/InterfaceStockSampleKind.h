#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/InterfaceManager.h"

// Factory key of the stock sample kinds.
class TStockSampleKindConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TStockSampleKind"); }
};

// The kinds of sample a stock row can be, offered in the receipt and delivery grids.
class IStockSampleKind : public IManager
{
public:
    // The sample kind ids ordered by their names, as pairs with an empty value (the grids write the
    // picked text straight into an id); nullptr when there are none.
    virtual std::unique_ptr<TPairList> GetPairEntries() = 0;
};
