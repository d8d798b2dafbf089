/*
 * Checks how TSql turns values into SQL literal text and how Fill places those literals into a
 * statement template. Text cases run from one table under SCOPED_TRACE, so a failure names its
 * case, while the other value forms are checked one expression each. Fill is expected to
 * substitute in a single pass, so a value that itself holds %s or %d is left alone. A mismatch
 * between markers and values throws EAppError.
 */
#include <gtest/gtest.h>

#include "framework/Errors.h"
#include "framework/Sql.h"

struct TextCase
{
    const char* name;
    const char* input;
    const char* literal;
};
// Only the single quote is doubled; a backslash is not treated as an escape, so a\'b becomes
// 'a\''b'.
const TextCase kTextCases[] = {
    {"plain", "Bank Central", "'Bank Central'"},
    {"quote is doubled", "O'Neil", "'O''Neil'"},
    {"backslash is only a character", "a\\'b", "'a\\''b'"},
    {"comment marker stays inside", "x' -- ", "'x'' -- '"},
    {"empty", "", "''"},
};

TEST(SqlLiteral, TextIsQuotedWithInnerQuotesDoubled)
{
    for (const auto& c : kTextCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TSql::Text(QString::fromUtf8(c.input)).Text(), QString::fromUtf8(c.literal));
    }
}

TEST(SqlLiteral, ValueForms)
{
    EXPECT_EQ(TSql::Date(QDate(2024, 3, 5)).Text(), "'2024-03-05'");
    EXPECT_EQ(TSql::Date(QDate()).Text(), "NULL");
    EXPECT_EQ(TSql::DateTime(QDateTime(QDate(2024, 12, 31), QTime(23, 5, 9))).Text(), "'2024-12-31 23:05:09'");
    EXPECT_EQ(TSql::Int(-42).Text(), "-42");
    // This is 2^53+1, which a double cannot hold exactly, so the integer form must keep every
    // digit.
    EXPECT_EQ(TSql::Int(9007199254740993LL).Text(), "9007199254740993");
    EXPECT_EQ(TSql::Bool(true).Text(), "True");
    EXPECT_EQ(TSql::Bool(false).Text(), "False");
    EXPECT_EQ(TSql::Amount(TAmount::Parse("1234.5")).Text(), "1234.5");
    EXPECT_EQ(TSql::Amount(TAmount::Parse("-0.0001")).Text(), "-0.0001");
    EXPECT_EQ(TSql::Decimal(0.1).Text(), "0.1");
    // Keyword trims the text, doubles quotes, doubles backslashes (unlike Text) and wraps the
    // result in %.
    EXPECT_EQ(TSql::Keyword("  ab'c ").Text(), "'%ab''c%'");
    EXPECT_EQ(TSql::Keyword("").Text(), "'%%'");
    EXPECT_EQ(TSql::Keyword("a\\b").Text(), "'%a\\\\b%'");
    EXPECT_EQ(TSql::TextList({"A", "B'C"}).Text(), "'A', 'B''C'");
}

TEST(SqlLiteral, FillReplacesInOnePassAndNeverRescansValues)
{
    EXPECT_EQ(TSql::Fill("CALL X(%s, %d, \"%s\")", {TSql::Text("%s"), TSql::Int(7), TSql::Amount(TAmount::FromUnits(3))}),
              "CALL X('%s', 7, \"3\")");
    // %% in the template gives a single %, and the inserted '%d' is not filled again.
    EXPECT_EQ(TSql::Fill("SELECT '100%%' LIKE %s", {TSql::Text("%d")}), "SELECT '100%' LIKE '%d'");
    EXPECT_THROW(TSql::Fill("SELECT %s, %s", {TSql::Text("a")}), EAppError);
    EXPECT_THROW(TSql::Fill("SELECT %s", {TSql::Text("a"), TSql::Text("b")}), EAppError);
}
