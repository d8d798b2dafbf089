#pragma once

#include "reference/InterfaceMonthOfYear.h"

// Reads the list from the database; the contents are maintained there.
class TMonthOfYear : public IMonthOfYear
{
public:
    std::unique_ptr<TPairList> GetMonths() override;
    QString GetMonthId(const QString& monthSequence) override;
};
