#include "framework/Amount.h"

#include <algorithm>
#include <cmath>

#include "framework/Errors.h"

namespace {
int64_t Pow10(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

int64_t RoundDiv(int64_t value, int64_t divisor)  // half away from zero
{
    const int64_t q = value / divisor;
    const int64_t r = value % divisor;
    if (2 * (r < 0 ? -r : r) >= divisor)
        return q + (value < 0 ? -1 : 1);
    return q;
}
}  // namespace

TAmount TAmount::FromDouble(double value)
{
    return TAmount(static_cast<int64_t>(std::llround(value * kScale)));
}

bool TAmount::TryParse(const QString& text, TAmount& out)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    int64_t whole = 0;
    int wholeDigits = 0;
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i, ++wholeDigits) {
        if (whole > (INT64_MAX / kScale) / 10)
            return false;
        whole = whole * 10 + (t[i].unicode() - '0');
    }
    int64_t fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (i < t.size() && (t[i] == QLatin1Char('.') || t[i] == QLatin1Char(','))) {
        for (++i; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i, ++fractionDigits) {
            const int digit = t[i].unicode() - '0';
            if (fractionDigits < 4)
                fraction = fraction * 10 + digit;
            else if (fractionDigits == 4)
                roundUp = digit >= 5;
        }
    }
    if (i != t.size() || wholeDigits + fractionDigits == 0)
        return false;
    if (fractionDigits < 4)
        fraction *= Pow10(4 - fractionDigits);
    int64_t raw = whole * kScale + fraction + (roundUp ? 1 : 0);
    out = TAmount(negative ? -raw : raw);
    return true;
}

TAmount TAmount::Parse(const QString& text)
{
    TAmount a;
    if (!TryParse(text, a))
        throw EAppError(QStringLiteral("Invalid number."));
    return a;
}

QString TAmount::ToString(QChar decimalSeparator) const
{
    QString s = ToFixed(4, decimalSeparator);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(decimalSeparator))
        s.chop(1);
    return s;
}

QString TAmount::ToFixed(int decimals, QChar decimalSeparator) const
{
    decimals = std::clamp(decimals, 0, 4);
    const int64_t scaled = RoundDiv(fRaw, Pow10(4 - decimals));
    const int64_t unit = Pow10(decimals);
    const uint64_t magnitude = scaled < 0 ? uint64_t(0) - uint64_t(scaled) : uint64_t(scaled);
    QString s = QString::number(magnitude / uint64_t(unit));
    if (decimals > 0)
        s += decimalSeparator + QString::number(magnitude % uint64_t(unit)).rightJustified(decimals, QLatin1Char('0'));
    return scaled < 0 ? QLatin1Char('-') + s : s;
}

TAmount TAmount::Rounded(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    const int64_t step = Pow10(4 - decimals);
    return TAmount(RoundDiv(fRaw, step) * step);
}

TAmount TAmount::MultipliedBy(double factor) const
{
    return TAmount(static_cast<int64_t>(std::llround(static_cast<long double>(fRaw) * factor)));
}
