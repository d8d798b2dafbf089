#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/InterfaceManager.h"

// Factory key of the stock types, owner of the two stock type settings and their keys.
class TStockTypeConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TStockType"); }
    // Settings of owner "TStockType", read for the logged-on user's workplace.
    static QString GoodStockTypeIdKey() { return QStringLiteral("Good stock type id"); }
    static QString ReturnStockTypeIdKey() { return QStringLiteral("Return stock type id"); }
};

// The types of stock (good, returned ...) a stock row belongs to.
class IStockType : public IManager
{
public:
    // The stock type ids in id order, as pairs with an empty value; nullptr when there are none.
    virtual std::unique_ptr<TPairList> GetPairDataEntries() = 0;
};
