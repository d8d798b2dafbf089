#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>

// A money amount: a whole number of ten-thousandths, exact in every operation.
class TAmount
{
public:
    static constexpr int64_t kScale = 10000;

    constexpr TAmount() = default;
    static constexpr TAmount FromRaw(int64_t raw) { return TAmount(raw); }
    static constexpr TAmount FromUnits(int64_t units) { return TAmount(units * kScale); }
    // Rounds half away from zero to four decimals.
    static TAmount FromDouble(double value);
    // Parses "-1234.5678" (a "." or "," as decimal point, no thousands separators); more than four
    // decimals are rounded half away from zero. Returns false for anything else.
    static bool TryParse(const QString& text, TAmount& out);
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
    // Multiplied by a rate or quantity, rounded to four decimals.
    TAmount MultipliedBy(double factor) const;
    bool IsZero() const { return fRaw == 0; }

    constexpr TAmount operator-() const { return TAmount(-fRaw); }
    constexpr TAmount operator+(TAmount o) const { return TAmount(fRaw + o.fRaw); }
    constexpr TAmount operator-(TAmount o) const { return TAmount(fRaw - o.fRaw); }
    constexpr TAmount operator*(int64_t n) const { return TAmount(fRaw * n); }
    TAmount& operator+=(TAmount o)
    {
        fRaw += o.fRaw;
        return *this;
    }
    TAmount& operator-=(TAmount o)
    {
        fRaw -= o.fRaw;
        return *this;
    }
    constexpr auto operator<=>(const TAmount&) const = default;

private:
    constexpr explicit TAmount(int64_t raw) : fRaw(raw) {}
    int64_t fRaw = 0;
};

Q_DECLARE_METATYPE(TAmount)
