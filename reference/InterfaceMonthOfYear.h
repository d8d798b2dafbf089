#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/InterfaceManager.h"

// Factory key of the month list.
class TMonthOfYearConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TMonthOfYear"); }
};

// The months of a year, offered in report filters and turned into period captions.
class IMonthOfYear : public IManager
{
public:
    // The months as pairs (sequence number as decimal text, month id) in sequence order;
    // nullptr when there are none.
    virtual std::unique_ptr<TPairList> GetMonths() = 0;
    // The id of the month with that sequence number (a pair key of GetMonths); empty when there is
    // no such month. Throws EAppError "Invalid number." when the text is not a whole number.
    virtual QString GetMonthId(const QString& monthSequence) = 0;
};
