#pragma once

#include <QRegularExpression>
#include <QString>
#include <algorithm>

#include "framework/Amount.h"
#include "framework/Errors.h"
#include "framework/Utils.h"

// Shared by the cash advances and the deposit returns.
namespace DepositTexts {

// The deposit dialogs' keys, also the managers' own: an amount that is not above 0, a rate that is
// no bookable rate.
inline QString AmountMustBeDefinedKey()
{
    return QStringLiteral("MsgErr__AmountMustBeDefined");
}
inline QString ExchangeMustBeDefinedKey()
{
    return QStringLiteral("MsgErr__ExchangeMustBeDefined");
}

// An amount or a rate as the deposit messages show it: thousands separators, two decimals.
inline QString Money(TAmount amount)
{
    return TUtils::RoundCurrencyToText(QStringLiteral("#,##0.00"), 2, amount);
}
inline QString Rate(double rate)
{
    return Money(TAmount::FromDoubleHalfEven(rate));
}

// The message with its "%s" places filled left to right.
inline QString FillPlaces(QString text, const QStringList& values)
{
    qsizetype at = 0;
    for (const QString& v : values) {
        at = text.indexOf(QLatin1String("%s"), at);
        if (at < 0)
            break;
        text.replace(at, 2, v);
        at += v.size();
    }
    return text;
}

// A display format with the currency symbol in front of each of its sections.
inline QString SymbolFormat(const QString& format, const QString& symbol)
{
    QStringList sections = format.split(QLatin1Char(';'));
    for (QString& section : sections)
        section = symbol + QLatin1Char(' ') + section;
    return sections.join(QLatin1Char(';'));
}

// An id the database gives as text, as the integer the statements take; a clear message otherwise.
inline qint64 Id(const QString& text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw EAppError(QStringLiteral("'%1' is not a valid integer value.").arg(text));
    return id;
}

}  // namespace DepositTexts
