#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

#include "framework/Amount.h"

// An amount as the tests write it: M("1250.5").
inline TAmount M(const char* text)
{
    return TAmount::Parse(QString::fromLatin1(text));
}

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
