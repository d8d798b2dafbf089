#include <gtest/gtest.h>

#include "framework/Amount.h"
#include "framework/Errors.h"

struct ParseCase
{
    const char* name;
    const char* text;
    int64_t raw;
};
const ParseCase kParseCases[] = {
    {"whole", "100", 1000000},
    {"four decimals", "1234.5678", 12345678},
    {"comma as decimal point", "12,5", 125000},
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
        ASSERT_TRUE(TAmount::TryParse(c.text, a));
        EXPECT_EQ(a.Raw(), c.raw);
    }
}

TEST(Amount, RefusesWhatIsNotANumber)
{
    for (const char* text : {"", "-", "1.2.3", "12a", "1,000.50", "1e5", "٣"}) {
        SCOPED_TRACE(text);
        TAmount a;
        EXPECT_FALSE(TAmount::TryParse(QString::fromUtf8(text), a));
    }
    EXPECT_THROW(TAmount::Parse("abc"), EAppError);
}

TEST(Amount, WritesWithoutFloatingPointNoise)
{
    EXPECT_EQ(TAmount::Parse("1234.5").ToString(), "1234.5");
    EXPECT_EQ(TAmount::Parse("100").ToString(), "100");
    EXPECT_EQ(TAmount::Parse("-0.5").ToString(), "-0.5");
    EXPECT_EQ((TAmount::Parse("0.1") + TAmount::Parse("0.2")).ToString(), "0.3");
    EXPECT_EQ(TAmount::Parse("922337203685477.5807").ToString(), "922337203685477.5807");
    EXPECT_EQ(TAmount::Parse("2.5").ToFixed(0), "3");
    EXPECT_EQ(TAmount::Parse("-2.5").ToFixed(0), "-3");
    EXPECT_EQ(TAmount::Parse("1.005").ToFixed(2), "1.01");
    EXPECT_EQ(TAmount::Parse("1.5").ToString(QLatin1Char(',')), "1,5");
    EXPECT_EQ(TAmount::Parse("10").MultipliedBy(0.155).ToString(), "1.55");
    EXPECT_EQ(TAmount::Parse("1.23456").Rounded(2).ToString(), "1.23");
}
