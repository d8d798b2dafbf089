#pragma once

#include <QMetaType>
#include <QString>

class QLocale;
#include <compare>
#include <cstdint>

// A money amount: a whole number of ten-thousandths, exact in every operation. The range is that
// of the 64-bit raw value, -922337203685477.5808 to 922337203685477.5807; an operation whose
// result leaves it throws EAppError instead of wrapping round to a wrong amount.
class TAmount
{
public:
    static constexpr int64_t kScale = 10000;

    constexpr TAmount() = default;
    static constexpr TAmount FromRaw(int64_t raw) { return TAmount(raw); }
    static constexpr TAmount FromUnits(int64_t units) { return TAmount(Mul(units, kScale)); }
    // Rounds half away from zero to four decimals.
    static TAmount FromDouble(double value);
    // Rounds half to even to four decimals (bookings valued from a double product).
    static TAmount FromDoubleHalfEven(double value);
    // Parses the locale-free form of SQL values and files, "-1234.5678" ("." as decimal point, no
    // thousands separators); more than four decimals are rounded half away from zero. Returns
    // false for anything else.
    static bool TryParse(const QString& text, TAmount& out);
    // Parses an amount as the user types it in `locale`: its decimal point and, optionally, its
    // group separators where the locale writes them ("1,250.50" in English, "1.250,50" in
    // German). Returns false for anything else, such as "1,25,0" or two decimal points.
    static bool TryParse(const QString& text, const QLocale& locale, TAmount& out);
    // Parses like TryParse; throws EAppError "Invalid number." otherwise.
    static TAmount Parse(const QString& text);

    constexpr int64_t Raw() const { return fRaw; }
    double ToDouble() const { return static_cast<double>(fRaw) / kScale; }
    // Plain text with as many decimals as needed and no thousands separators: 1234.5, 100, -0.0001.
    QString ToString(QChar decimalSeparator = QLatin1Char('.')) const;
    // Text with exactly `decimals` decimals (0..4), rounded half away from zero.
    QString ToFixed(int decimals, QChar decimalSeparator = QLatin1Char('.')) const;
    // Rounded half away from zero to `decimals` (0..4) decimals.
    TAmount Rounded(int decimals) const;
    // Multiplied by a rate or quantity, rounded half away from zero to four decimals.
    TAmount MultipliedBy(double factor) const;
    // The exact product and quotient, rounded half to even to four decimals, as journals and costs
    // round. The factor is taken as the decimal of at most ten places that it holds (rates and
    // quantities are stored with ten), so no binary noise reaches the rounding. Dividing by zero
    // or a result past the range throws EAppError.
    TAmount MultipliedHalfEven(double factor) const;
    TAmount DividedHalfEven(double divisor) const;
    bool IsZero() const { return fRaw == 0; }

    constexpr TAmount operator-() const { return TAmount(Sub(0, fRaw)); }
    constexpr TAmount operator+(TAmount o) const { return TAmount(Add(fRaw, o.fRaw)); }
    constexpr TAmount operator-(TAmount o) const { return TAmount(Sub(fRaw, o.fRaw)); }
    constexpr TAmount operator*(int64_t n) const { return TAmount(Mul(fRaw, n)); }
    TAmount& operator+=(TAmount o) { return *this = *this + o; }
    TAmount& operator-=(TAmount o) { return *this = *this - o; }
    constexpr auto operator<=>(const TAmount&) const = default;

    // Throws EAppError "The amount is out of range."
    [[noreturn]] static void OutOfRange();

private:
    constexpr explicit TAmount(int64_t raw) : fRaw(raw) {}
    static constexpr int64_t Add(int64_t a, int64_t b)
    {
        int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r))
            OutOfRange();
        return r;
    }
    static constexpr int64_t Sub(int64_t a, int64_t b)
    {
        int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r))
            OutOfRange();
        return r;
    }
    static constexpr int64_t Mul(int64_t a, int64_t b)
    {
        int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r))
            OutOfRange();
        return r;
    }
    int64_t fRaw = 0;
};

Q_DECLARE_METATYPE(TAmount)
