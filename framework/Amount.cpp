#include "framework/Amount.h"

#include <QLocale>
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

using int128 = __int128;

// Rates and quantities carry ten decimals in the database.
constexpr int64_t kFactorScale = 10000000000;

// The factor as a whole number of ten-billionths; a factor too large to be a stored rate or
// quantity (or NaN) throws.
int128 ScaledFactor(double factor)
{
    const long double scaled = std::nearbyint(static_cast<long double>(factor) * kFactorScale);
    if (!(std::fabs(scaled) < 1e36L))
        TAmount::OutOfRange();
    return static_cast<int128>(scaled);
}

// value / divisor (divisor > 0) rounded half to even.
int128 DivHalfEven(int128 value, int128 divisor)
{
    int128 q = value / divisor;
    const int128 r = value % divisor;
    const int128 twice = 2 * (r < 0 ? -r : r);
    if (twice > divisor || (twice == divisor && (q & 1) != 0))
        q += value < 0 ? -1 : 1;
    return q;
}

int64_t NarrowToRaw(int128 value)
{
    if (value > INT64_MAX || value < INT64_MIN)
        TAmount::OutOfRange();
    return static_cast<int64_t>(value);
}

// The whole part as the locale writes it, in ASCII digits: "1,250,000" in English.
QString GroupedAsLocale(const QLocale& locale, qlonglong whole, const QString& group)
{
    QLocale grouping = locale;
    grouping.setNumberOptions(QLocale::DefaultNumberOptions);
    QString text = grouping.toString(whole);
    for (QChar& c : text)
        if (c.isDigit())
            c = QChar(u'0' + c.digitValue());
    return text.replace(locale.groupSeparator(), group);
}

// 2^63: the first whole number past the raw range, exact as a double and as a long double.
constexpr long double kRawLimit = 9223372036854775808.0L;

// A rounded raw value (a whole number) to int64; NaN and values outside the range throw.
int64_t ToRaw(long double rounded)
{
    if (!(rounded >= -kRawLimit && rounded < kRawLimit))
        TAmount::OutOfRange();
    return static_cast<int64_t>(rounded);
}
}  // namespace

void TAmount::OutOfRange()
{
    throw EAppError(QStringLiteral("The amount is out of range."));
}

TAmount TAmount::FromDouble(double value)
{
    return TAmount(ToRaw(std::round(value * kScale)));
}

TAmount TAmount::FromDoubleHalfEven(double value)
{
    // The product is first cut to nine decimals, so that a tie such as 5.03125 held as
    // 5.0312499999... still rounds as a tie.
    const long double scaled = std::round(static_cast<long double>(value) * kScale * 1e5L) / 1e5L;
    return TAmount(ToRaw(std::nearbyint(scaled)));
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
    // Digits are gathered as a magnitude; a number too long for it cannot be in range anyway.
    uint64_t whole = 0;
    int wholeDigits = 0;
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i, ++wholeDigits) {
        if (__builtin_mul_overflow(whole, uint64_t(10), &whole) ||
            __builtin_add_overflow(whole, uint64_t(t[i].unicode() - '0'), &whole))
            return false;
    }
    int64_t fraction = 0;
    int fractionDigits = 0;
    bool roundUp = false;
    if (i < t.size() && t[i] == QLatin1Char('.')) {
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
    // The negative side reaches one step further (-922337203685477.5808).
    const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
    uint64_t magnitude = 0;
    if (__builtin_mul_overflow(whole, uint64_t(kScale), &magnitude) ||
        __builtin_add_overflow(magnitude, uint64_t(fraction) + (roundUp ? 1 : 0), &magnitude) || magnitude > limit)
        return false;
    out = TAmount(negative ? int64_t(uint64_t(0) - magnitude) : int64_t(magnitude));
    return true;
}

bool TAmount::TryParse(const QString& text, const QLocale& locale, TAmount& out)
{
    QString t = text.trimmed();
    const QString point = locale.decimalPoint();
    QString group = locale.groupSeparator();
    // Locales that group with a (narrow) no-break space are typed with a plain one.
    if (group.size() == 1 && group[0].isSpace()) {
        t.replace(group, QStringLiteral(" "));
        group = QStringLiteral(" ");
    }
    QString sign;
    for (const QString& s : {locale.negativeSign(), locale.positiveSign(), QStringLiteral("-"), QStringLiteral("+")})
        if (!s.isEmpty() && t.startsWith(s)) {
            sign = s == locale.negativeSign() || s == QLatin1String("-") ? QStringLiteral("-") : QString();
            t.remove(0, s.size());
            break;
        }
    if (t.count(point) > 1)
        return false;
    const qsizetype at = t.indexOf(point);
    QString whole = at < 0 ? t : t.left(at);
    const QString fraction = at < 0 ? QString() : t.mid(at + point.size());
    if (fraction.contains(group))
        return false;
    if (!group.isEmpty() && whole.contains(group)) {
        // Grouped digits must sit exactly where the locale puts its separators.
        QString digits = whole;
        digits.remove(group);
        bool ok = false;
        const qlonglong value = digits.toLongLong(&ok);
        if (!ok || digits.startsWith(QLatin1Char('0')) || GroupedAsLocale(locale, value, group) != whole)
            return false;
        whole = digits;
    }
    for (const QString& part : {whole, fraction})
        for (const QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
    return TryParse(sign + whole + (at < 0 ? QString() : QLatin1Char('.') + fraction), out);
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
    return TAmount(Mul(RoundDiv(fRaw, step), step));
}

TAmount TAmount::MultipliedBy(double factor) const
{
    // Rounded before the range test: a product just under the limit may round onto it.
    return TAmount(ToRaw(std::round(static_cast<long double>(fRaw) * factor)));
}

TAmount TAmount::MultipliedHalfEven(double factor) const
{
    int128 product = 0;
    if (__builtin_mul_overflow(int128(fRaw), ScaledFactor(factor), &product))
        OutOfRange();
    return TAmount(NarrowToRaw(DivHalfEven(product, kFactorScale)));
}

TAmount TAmount::DividedHalfEven(double divisor) const
{
    int128 scaled = ScaledFactor(divisor);
    if (scaled == 0)
        throw EAppError(QStringLiteral("An amount cannot be divided by zero."));
    int128 value = int128(fRaw) * kFactorScale;
    if (scaled < 0) {
        scaled = -scaled;
        value = -value;
    }
    return TAmount(NarrowToRaw(DivHalfEven(value, scaled)));
}
