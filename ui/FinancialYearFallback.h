#pragma once

#include <QString>

// While one lives, a list frame under construction reads a financial year setting that is no whole
// number as the catalogue's default year instead of refusing to open. A frame that must open
// anyway names itself through During in its base's initializer: the scope then covers exactly the
// base's construction (a default argument lives to the end of the initializer).
class TFinancialYearFallback
{
public:
    TFinancialYearFallback() { ++Depth(); }
    ~TFinancialYearFallback() { --Depth(); }
    TFinancialYearFallback(const TFinancialYearFallback&) = delete;
    TFinancialYearFallback& operator=(const TFinancialYearFallback&) = delete;

    static bool Active() { return Depth() > 0; }
    static QString During(const QString& frameName, const TFinancialYearFallback& = TFinancialYearFallback())
    {
        return frameName;
    }

private:
    static int& Depth()
    {
        static thread_local int depth = 0;
        return depth;
    }
};
