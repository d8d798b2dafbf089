/*
 * Tests TAmount, a fixed-point amount held as an int64 count of ten-thousandths, so "100" is raw
 * 1000000. The tests cover exact parsing and the refusal of non-numbers, and writing amounts
 * without binary noise. They also check the range at the int64 limits, where parsing, arithmetic,
 * MultipliedBy and FromDouble throw EAppError instead of wrapping. Further tests cover
 * half-to-even conversion from double, locale-aware parsing of user input, and exact half-to-even
 * multiplication and division. Each table-driven test runs its cases under SCOPED_TRACE, so a
 * failure names the case.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <limits>

#include "framework/Amount.h"
#include "framework/Errors.h"

struct ParseCase
{
    const char* name;
    const char* text;
    // Expected raw value, i.e. the amount times 10000: "1234.5678" gives 12345678.
    int64_t raw;
};
// A fifth decimal of exactly 5 rounds away from zero: "0.00005" gives raw 1 and "-0.00005" gives
// raw -1, while "0.00004" drops to 0.
const ParseCase kParseCases[] = {
    {"whole", "100", 1000000},
    {"four decimals", "1234.5678", 12345678},
    {"negative", "-0.0001", -1},
    {"fifth decimal rounds up", "0.00005", 1},
    {"fifth decimal rounds down", "0.00004", 0},
    {"negative rounds away from zero", "-0.00005", -1},
    {"leading plus and blanks", " +7.25 ", 72500},
    {"no whole part", ".5", 5000},
};

TEST(Amount, ParsesExactly)
{
    for (const auto& c : kParseCases) {
        SCOPED_TRACE(c.name);
        TAmount a;
        // ASSERT inside the loop ends the whole test at the first refused case, so later cases are
        // not checked.
        ASSERT_TRUE(TAmount::TryParse(c.text, a));
        EXPECT_EQ(a.Raw(), c.raw);
    }
}

TEST(Amount, RefusesWhatIsNotANumber)
{
    // The locale-free form of SQL and files: "," is never a decimal point there.
    for (const char* text : {"", "-", "1.2.3", "12a", "1,000.50", "1e5", "٣", "12,5", "1,250"}) {
        SCOPED_TRACE(text);
        TAmount a;
        EXPECT_FALSE(TAmount::TryParse(QString::fromUtf8(text), a));
    }
    // Parse is the throwing form of TryParse: a text that TryParse refuses makes Parse throw
    // EAppError.
    EXPECT_THROW(TAmount::Parse("abc"), EAppError);
}

TEST(Amount, WritesWithoutFloatingPointNoise)
{
    EXPECT_EQ(TAmount::Parse("1234.5").ToString(), "1234.5");
    EXPECT_EQ(TAmount::Parse("100").ToString(), "100");
    EXPECT_EQ(TAmount::Parse("-0.5").ToString(), "-0.5");
    // The sum is exact, 1000 + 2000 = raw 3000, so it prints "0.3" and not a binary approximation.
    EXPECT_EQ((TAmount::Parse("0.1") + TAmount::Parse("0.2")).ToString(), "0.3");
    EXPECT_EQ(TAmount::Parse("922337203685477.5807").ToString(), "922337203685477.5807");
    // ToFixed rounds half away from zero: 2.5 gives "3" and -2.5 gives "-3". Because "1.005" is
    // held exactly as raw 10050, it gives "1.01".
    EXPECT_EQ(TAmount::Parse("2.5").ToFixed(0), "3");
    EXPECT_EQ(TAmount::Parse("-2.5").ToFixed(0), "-3");
    EXPECT_EQ(TAmount::Parse("1.005").ToFixed(2), "1.01");
    EXPECT_EQ(TAmount::Parse("1.5").ToString(QLatin1Char(',')), "1,5");
    // 10 times 0.155 must come out as 1.55, although 0.155 has no exact double.
    EXPECT_EQ(TAmount::Parse("10").MultipliedBy(0.155).ToString(), "1.55");
    // Parse first keeps four decimals (raw 12346, 1.2346), then Rounded(2) gives 1.23.
    EXPECT_EQ(TAmount::Parse("1.23456").Rounded(2).ToString(), "1.23");
}

// The raw range ends at +-2^63 ten-thousandths: 922337203685477.5807 and -922337203685477.5808.
struct RangeCase
{
    const char* text;
    // Whether TryParse is expected to accept the text.
    bool inRange;
};
// Rounding to four decimals happens before the range check: ".58074" rounds down to the limit and
// is accepted, while ".58075" rounds up past it and is refused.
const RangeCase kRangeCases[] = {
    {"922337203685477.5807", true},   {"922337203685477.58074", true},  // rounds down onto the limit
    {"922337203685477.58075", false},                                   // rounds up past it
    {"922337203685477.5808", false},  {"922337203685477.6", false},
    {"922337203685478", false},  // passed the old digit guard and wrapped round
    {"922337203685479", false},       {"922337203685479.9999", false},
    {"9223372036854780", false},      {"99999999999999999999999", false},
    {"-922337203685477.5808", true},  {"-922337203685477.5809", false},
    {"-922337203685478", false},      {"922337203685476", true},
};

TEST(AmountRange, ParseAcceptsExactlyTheRange)
{
    for (const auto& c : kRangeCases) {
        SCOPED_TRACE(c.text);
        TAmount a;
        EXPECT_EQ(TAmount::TryParse(c.text, a), c.inRange);
    }
    EXPECT_EQ(TAmount::Parse("-922337203685477.5808").Raw(), INT64_MIN);
    EXPECT_EQ(TAmount::Parse("922337203685477.5807").Raw(), INT64_MAX);
    // The rounded-down over-long text lands exactly on INT64_MAX.
    EXPECT_EQ(TAmount::Parse("922337203685477.58074").Raw(), INT64_MAX);
    EXPECT_EQ(TAmount::Parse("922337203685476").ToString(), "922337203685476");
    EXPECT_THROW(TAmount::Parse("922337203685478"), EAppError);
}

TEST(AmountRange, ArithmeticAtTheLimitThrowsInsteadOfWrapping)
{
    const TAmount max = TAmount::FromRaw(INT64_MAX);
    const TAmount min = TAmount::FromRaw(INT64_MIN);
    const TAmount tick = TAmount::FromRaw(1);
    // Stepping back up to the limit is allowed; only going past it throws.
    EXPECT_EQ((max - tick + tick).Raw(), INT64_MAX);
    EXPECT_EQ((min + tick - tick).Raw(), INT64_MIN);
    EXPECT_THROW(max + tick, EAppError);
    EXPECT_THROW(min - tick, EAppError);
    // Negating INT64_MIN would need 2^63, one more than INT64_MAX, so it throws. Negating
    // INT64_MAX fits.
    EXPECT_THROW(-min, EAppError);
    EXPECT_EQ((-max).Raw(), -INT64_MAX);
    TAmount sum = max;
    EXPECT_THROW(sum += tick, EAppError);
    EXPECT_EQ(sum.Raw(), INT64_MAX);  // a refused addition leaves the amount as it was
    TAmount difference = min;
    EXPECT_THROW(difference -= tick, EAppError);

    // Integer multiply: INT64_MAX / 2 is 4611686018427387903, and doubling it gives INT64_MAX - 1.
    // Adding 1 before doubling reaches 2^63, which overflows.
    EXPECT_EQ((TAmount::FromRaw(INT64_MAX / 2) * 2).Raw(), INT64_MAX - 1);
    EXPECT_THROW(TAmount::FromRaw(INT64_MAX / 2 + 1) * 2, EAppError);
    // FromUnits multiplies by 10000: 922337203685477 gives 9223372036854770000, which fits.
    // 922337203685478 would give 9223372036854780000, which is above INT64_MAX.
    EXPECT_EQ(TAmount::FromUnits(922337203685477).Raw(), 9223372036854770000);
    EXPECT_THROW(TAmount::FromUnits(922337203685478), EAppError);
    EXPECT_THROW(max.Rounded(0), EAppError);  // 922337203685478 would not fit
    // The ".4" rounds down, so the whole part stays in range.
    EXPECT_EQ(TAmount::Parse("922337203685477.4").Rounded(0).ToString(), "922337203685477");
}

TEST(AmountRange, MultiplyAndFromDoubleRefuseResultsPastTheLimit)
{
    const TAmount half = TAmount::FromRaw(INT64_MAX / 2);  // 461168601842738.7903
    EXPECT_EQ(half.MultipliedBy(2.0).Raw(), INT64_MAX - 1);
    EXPECT_THROW(half.MultipliedBy(2.5), EAppError);
    // INT64_MIN times -1 would be 2^63 and throws. Times 1.0 must come back as exactly INT64_MIN.
    EXPECT_THROW(TAmount::FromRaw(INT64_MIN).MultipliedBy(-1.0), EAppError);
    EXPECT_EQ(TAmount::FromRaw(INT64_MIN).MultipliedBy(1.0).Raw(), INT64_MIN);
    // A NaN factor is refused rather than turned into some raw value.
    EXPECT_THROW(TAmount::FromRaw(1).MultipliedBy(std::nan("")), EAppError);

    EXPECT_EQ(TAmount::FromDouble(900000000000000.0).ToString(), "900000000000000");
    // FromDouble keeps four decimals, rounding to nearest: -1234.56789 gives -1234.5679.
    EXPECT_EQ(TAmount::FromDouble(-1234.56789).ToString(), "-1234.5679");
    EXPECT_THROW(TAmount::FromDouble(922337203685477.6), EAppError);
    EXPECT_EQ(TAmount::FromDouble(-922337203685477.6).Raw(), INT64_MIN);  // that double is exactly -2^63 raw
    EXPECT_THROW(TAmount::FromDouble(-922337203685478.0), EAppError);
    EXPECT_THROW(TAmount::FromDouble(1e300), EAppError);
    // Infinity, NaN and values far past the range all throw.
    EXPECT_THROW(TAmount::FromDouble(std::numeric_limits<double>::infinity()), EAppError);
    EXPECT_THROW(TAmount::FromDouble(std::nan("")), EAppError);
}

// Exact binary ties go to the even last digit: 5.03125 is 5 + 1/32, between 5.0312 and 5.0313, and
// gives 5.0312. 0.00005 gives 0 and 0.00015 gives 0.0002. Tiny binary noise, as in
// 222.00000000000003, is dropped.
TEST(Amount, FromDoubleHalfEvenRoundsTiesToTheEvenDigit)
{
    const struct
    {
        double value;
        const char* expected;
    } cases[] = {
        {5.03125, "5.0312"}, {5.03135, "5.0314"}, {-5.03125, "-5.0312"},      {10.0625 * 0.5, "5.0312"},
        {0.00005, "0"},      {0.00015, "0.0002"}, {1675200.00004, "1675200"}, {222.00000000000003, "222"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TAmount::FromDoubleHalfEven(c.value).ToString(), QString::fromLatin1(c.expected)) << c.value;
}

// What a user types, read in the user's locale: every case once in English and once in German.
struct LocaleParseCase
{
    // The user's text, read once with each locale.
    const char* text;
    const char* english;  // the amount, or nullptr: refused
    const char* german;
};
// The same text can mean different amounts: "1,250" is 1250 in English, with "," grouping, but
// 1.25 in German, with "," as the decimal comma. Groups must come in threes, so "12,50.5" fails in
// both. English accepts a trailing point as in "1,250.", and German accepts a bare decimal comma
// as in ",5".
const LocaleParseCase kLocaleParseCases[] = {
    {"1,250.50", "1250.5", nullptr},
    {"1.250,50", nullptr, "1250.5"},
    {"1,250", "1250", "1.25"},
    {"1,25,0", nullptr, nullptr},  // misplaced groups, or two decimal commas
    {"12.5.0", nullptr, nullptr},  // two decimal points, or misplaced groups
    {"-0", "0", "0"},
    {"", nullptr, nullptr},
    {"1250.5", "1250.5", nullptr},  // a German "." groups, but not there
    {"-1,234,567.8912", "-1234567.8912", nullptr},
    {"1,234,567", "1234567", nullptr},
    {"12,50.5", nullptr, nullptr},
    {",5", nullptr, "0.5"},
    {"1,250.", "1250", nullptr},
    {"0,250", nullptr, "0.25"},
};

TEST(AmountLocale, ParsesWhatTheUserTypesInTheLocale)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    for (const auto& c : kLocaleParseCases) {
        // Pairs each locale with its expected column, so every row runs twice.
        for (const auto& [locale, expected] : {std::pair{english, c.english}, std::pair{german, c.german}}) {
            SCOPED_TRACE(std::string(c.text) + " in " + locale.name().toStdString());
            // A non-zero start value means a successful parse, such as "-0", must really overwrite
            // a to print "0".
            TAmount a = TAmount::FromRaw(77);
            const bool ok = TAmount::TryParse(QString::fromLatin1(c.text), locale, a);
            if (expected == nullptr) {
                EXPECT_FALSE(ok);
            } else {
                ASSERT_TRUE(ok);
                EXPECT_EQ(a.ToString(), QString::fromLatin1(expected));
            }
        }
    }
}

// Half to even on the exact product or quotient; MultipliedBy (half away from zero) differs on ties.
struct HalfEvenCase
{
    const char* name;
    const char* amount;
    // '*' selects MultipliedHalfEven and '/' selects DividedHalfEven.
    char op;
    double factor;
    const char* expected;
};
// Worked ties: 0.0005 × 0.5 = 0.00025 lies between 0.0002 and 0.0003 and goes to the even 0.0002.
// 0.0007 / 2 = 0.00035 goes to 0.0004. 1000 × 15234.1234567891 = 15234123.4567891 is not a tie and
// rounds to 15234123.4568.
const HalfEvenCase kHalfEvenCases[] = {
    {"tie rounds down to even", "0.0005", '*', 0.5, "0.0002"},
    {"tie rounds up to even", "0.0015", '*', 0.5, "0.0008"},
    {"quotient tie rounds up to even", "0.0007", '/', 2, "0.0004"},
    {"quotient tie rounds down to even", "0.0005", '/', 2, "0.0002"},
    {"negative tie to even", "-0.0005", '*', 0.5, "-0.0002"},
    {"negative factor", "0.0015", '*', -0.5, "-0.0008"},
    {"not a tie rounds to nearest", "0.0007", '/', 3, "0.0002"},
    {"binary noise of the rate does not move a tie", "100.0005", '*', 0.1, "10"},
    {"rate with ten decimals", "1000", '*', 15234.1234567891, "15234123.4568"},
    {"exact product", "1250.5", '*', 14500, "18132250"},
    {"divided by a rate", "1", '/', 3, "0.3333"},
    {"negative divisor", "1", '/', -8, "-0.125"},
};

TEST(AmountHalfEven, MultipliesAndDividesExactlyRoundingHalfToEven)
{
    for (const auto& c : kHalfEvenCases) {
        SCOPED_TRACE(c.name);
        const TAmount a = TAmount::Parse(c.amount);
        const TAmount result = c.op == '*' ? a.MultipliedHalfEven(c.factor) : a.DividedHalfEven(c.factor);
        EXPECT_EQ(result.ToString(), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(TAmount::Parse("0.0005").MultipliedBy(0.5).ToString(), "0.0003");  // the old rounding differs
}

TEST(AmountHalfEven, RefusesZeroDivisorAndResultsPastTheRange)
{
    // A zero divisor throws. So do results past the range: INT64_MAX × 2, or INT64_MAX / 0.5,
    // which is the same value.
    EXPECT_THROW(TAmount::Parse("1").DividedHalfEven(0), EAppError);
    EXPECT_THROW(TAmount::FromRaw(INT64_MAX).MultipliedHalfEven(2), EAppError);
    EXPECT_THROW(TAmount::FromRaw(INT64_MAX).DividedHalfEven(0.5), EAppError);
    EXPECT_THROW(TAmount::Parse("1").MultipliedHalfEven(std::numeric_limits<double>::quiet_NaN()), EAppError);
    // INT64_MAX has no exact double, yet multiplying by 1 returns it unchanged, and dividing
    // INT64_MIN by 1 does the same.
    EXPECT_EQ(TAmount::FromRaw(INT64_MAX).MultipliedHalfEven(1).Raw(), INT64_MAX);
    EXPECT_EQ(TAmount::FromRaw(INT64_MIN).DividedHalfEven(1).Raw(), INT64_MIN);
}
