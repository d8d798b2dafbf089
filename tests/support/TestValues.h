#pragma once

#include <QString>
#include <QStringList>
#include <limits>
#include <ostream>

#include "framework/Amount.h"

// An amount as the tests write it: M("1250.5").
inline TAmount M(const char* text)
{
    return TAmount::Parse(QString::fromLatin1(text));
}

// Quantities a stock document must refuse: none is above 0 once stored, or it outgrows an amount.
struct TBadQuantity
{
    const char* name;
    double qty;
};
inline const TBadQuantity kBadQuantities[] = {
    {"0", 0},
    {"-0", -0.0},
    {"1e-12, stored as 0", 1e-12},
    {"-5", -5},
    {"1e15, past what an amount holds", 1e15},
    {"NaN", std::numeric_limits<double>::quiet_NaN()},
    {"infinity", std::numeric_limits<double>::infinity()},
};

// Readable failures: texts quoted, lists joined, amounts as the program shows them.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(" | ").toStdString() << ']';
}

inline void PrintTo(const TAmount& amount, std::ostream* os)
{
    *os << amount.ToString().toStdString();
}
