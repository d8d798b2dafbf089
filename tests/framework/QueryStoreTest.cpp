/*
 * Checks the cell store shared by TQuery and TMemTable. Values enter through constructor rows, raw
 * fetched cells or field setters, and must read back exactly through Cell and FieldByName, with
 * NULL kept apart from an empty string. The cases cover long UTF-8 texts, texts that look like
 * numbers or dates, repeated and distinct values, many rewrites, fields added after rows, deletes
 * and table resets. AsAmount is checked for the raw fixed-point value it gives and the texts it
 * refuses with EAppError.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "framework/Errors.h"
#include "framework/Query.h"

namespace {
// One cell under test: name feeds SCOPED_TRACE, and nullopt stands for NULL.
struct CellCase
{
    const char* name;
    std::optional<QString> value;
};

// 'é' is two bytes in UTF-8, so this text is 20000 characters but 40000 bytes.
const QString kLong = QString(20000, QChar(u'é'));  // a length needing a multi-byte prefix

// "empty is not NULL" is an engaged optional holding an empty QString, so IsNull must be false and
// AsString empty, unlike the first case.
const CellCase kCells[] = {
    {"NULL", std::nullopt},
    {"empty is not NULL", QString()},
    {"plain", QStringLiteral("Bank Central")},
    {"UTF-8", QStringLiteral("€ ü 日本")},
    {"127 bytes", QString(127, 'x')},
    {"128 bytes", QString(128, 'y')},
    {"long", kLong},
    {"decimal", QStringLiteral("-123456789012.3456")},
};

// Fields are added before Open; Append then makes rows with this one string column.
void OpenOneColumn(TMemTable& t)
{
    t.AddField("szValue", TFieldType::String);
    t.Open();
}
}  // namespace

TEST(QueryStore, EveryCellReadsBackAsWrittenWithNullApartFromEmpty)
{
    std::vector<TQuery::TRow> rows;
    for (const auto& c : kCells)
        rows.push_back({c.value, QStringLiteral("after")});
    // Cell addresses rows by index, while FieldByName follows the cursor that Next moves, so both
    // paths are checked for the same row.
    TQuery q({{"szValue", TFieldType::String}, {"szAfter", TFieldType::String}}, std::move(rows));
    ASSERT_EQ(q.RowCount(), static_cast<int>(std::size(kCells)));
    int row = 0;
    for (const auto& c : kCells) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(q.Cell(row, 0), c.value);
        EXPECT_EQ(q.Cell(row, 1), QStringLiteral("after"));  // the next cell starts where this one ends
        EXPECT_EQ(q.FieldByName("szValue").IsNull(), !c.value.has_value());
        EXPECT_EQ(q.FieldByName("szValue").AsString(), c.value.value_or(QString()));
        q.Next();
        ++row;
    }
    // outside the rows and columns: NULL, never a crash (a view may still ask for an old row)
    EXPECT_EQ(q.Cell(row, 0), std::nullopt);
    // With two fields, column 2 is past the end.
    EXPECT_EQ(q.Cell(0, 2), std::nullopt);
    EXPECT_EQ(q.Cell(-1, 0), std::nullopt);
}

TEST(QueryStore, MemoryTableCellsCanBeRewrittenManyTimes)
{
    TMemTable t;
    t.AddField("intNo", TFieldType::Integer);
    t.AddField("szText", TFieldType::String);
    t.Open();
    const int rows = 3000;
    for (int i = 0; i < rows; ++i) {
        t.Append();
        t.FieldByName("intNo").SetAsInteger(i);
    }
    // Enough rewriting to pass the store's compaction several times.
    for (int round = 0; round < 4; ++round)
        for (t.First(); !t.Eof(); t.Next())
            t.FieldByName("szText").SetAsString(QString(300 + round, QChar('a' + round)) +
                                                t.FieldByName("intNo").AsString());
    t.Last();
    // Clearing the last row's text makes it NULL, while its integer cell still reads "2999".
    t.FieldByName("szText").Clear();
    ASSERT_EQ(t.RecordCount(), rows);
    for (int i = 0; i < rows - 1; ++i)
        ASSERT_EQ(t.Cell(i, 1), QString(303, 'd') + QString::number(i)) << i;
    EXPECT_EQ(t.Cell(rows - 1, 1), std::nullopt);
    EXPECT_EQ(t.Cell(rows - 1, 0), QString::number(rows - 1));
}

// A field added after Open and after a row exists reads NULL on that row. It takes a raw amount of
// 12345 without disturbing the older column.
TEST(QueryStore, FieldAddedAfterRowsReadsNullAndCanBeWritten)
{
    TMemTable t;
    OpenOneColumn(t);
    t.Append();
    t.FieldByName("szValue").SetAsString("one");
    t.AddField("decAmount", TFieldType::Decimal);
    EXPECT_TRUE(t.FieldByName("decAmount").IsNull());
    t.FieldByName("decAmount").SetAsAmount(TAmount::FromRaw(12345));
    EXPECT_EQ(t.FieldByName("decAmount").AsAmount().Raw(), 12345);
    EXPECT_EQ(t.FieldByName("szValue").AsString(), "one");
}

TEST(QueryStore, DeleteEmptyAndLocateKeepTheRowsInStep)
{
    TMemTable t;
    OpenOneColumn(t);
    for (const char* v : {"a", "b", "c", "d"}) {
        t.Append();
        t.FieldByName("szValue").SetAsString(v);
    }
    // Locate finds "b" from "B", so the match ignores case. After Delete the cursor stands on the
    // next row, "c".
    ASSERT_TRUE(t.Locate("szValue", "B"));
    t.Delete();
    EXPECT_EQ(t.FieldByName("szValue").AsString(), "c");
    t.FieldByName("szValue").SetAsString("C2");
    EXPECT_EQ(t.Cell(0, 0), "a");
    EXPECT_EQ(t.Cell(1, 0), "C2");
    EXPECT_EQ(t.Cell(2, 0), "d");
    int resets = 0;
    // WatchReset returns a token; EmptyTable calls the listener once, and after watch.reset()
    // Close calls nothing.
    auto watch = t.WatchReset([&] { ++resets; });
    t.EmptyTable();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(t.RecordCount(), 0);
    t.Append();
    t.FieldByName("szValue").SetAsString("fresh");
    EXPECT_EQ(t.Cell(0, 0), "fresh");
    watch.reset();
    t.Close();
    EXPECT_EQ(resets, 1);  // a listener whose token is gone is not called
}

// raw is the amount scaled by 10000: "1234.5600" gives 12345600, " 7 " gives 70000, and "-0.0001"
// gives -1.
struct AmountCase
{
    const char* name;
    std::optional<QString> text;
    qint64 raw;  // expected when it parses
    bool raises;
};

// NULL reads as zero but empty text throws. Outer spaces are accepted, while separators or
// trailing words are refused.
const AmountCase kAmounts[] = {
    {"NULL reads as zero", std::nullopt, 0, false},
    {"decimal from the server", QStringLiteral("1234.5600"), 12345600, false},
    {"negative", QStringLiteral("-0.0001"), -1, false},
    {"spaces around", QStringLiteral(" 7 "), 70000, false},
    {"letters", QStringLiteral("abc"), 0, true},
    {"empty text", QString(), 0, true},
    {"thousands separators", QStringLiteral("1,234.50"), 0, true},
    {"number and text", QStringLiteral("12 kg"), 0, true},
};

TEST(QueryStore, AsAmountReadsExactlyAndRefusesTextThatIsNoAmount)
{
    for (const auto& c : kAmounts) {
        SCOPED_TRACE(c.name);
        TMemTable t;
        OpenOneColumn(t);
        t.Append();
        // With no text the field is never set, so it stays NULL.
        if (c.text)
            t.FieldByName("szValue").SetAsString(*c.text);
        if (c.raises)
            EXPECT_THROW(t.FieldByName("szValue").AsAmount(), EAppError);
        else
            EXPECT_EQ(t.FieldByName("szValue").AsAmount().Raw(), c.raw);
    }
}

// Texts close to the forms the store keeps as digits (numbers, dates, times) must come back as
// they were sent, character for character: a DECIMAL's trailing zeros, a code with leading zeros.
const char* const kNearNumbers[] = {
    "0",
    "7",
    "-7",
    "007",
    "-0",
    "-0.00",
    "0.0000",
    "-0.0001",
    "1.",
    ".5",
    "+5",
    "1e5",
    "1 ",
    " 1",
    "12.50",
    "100.0000",
    "-123456789012.3456",
    "999999999999999999",
    "1000000000000000000",
    "12345678901234567890",
    "0.000000000000000001",
    "2025-01-05",
    "2025-02-30",
    "0000-00-00",
    "2025-1-05",
    "2025-01-05 07:08:09",
    "2025-01-05 7:08:09",
    "2025-01-05 07:08:09.123",
    "2025-01-05T07:08:09",
    "99:99:99",
    "1-1",
    "--1",
    "1.2.3",
    "-",
};

TEST(QueryStore, TextsLikeNumbersAndDatesReadBackExactly)
{
    std::vector<const char*> values(std::begin(kNearNumbers), std::end(kNearNumbers));
    TQuery q;
    // Rows arrive as byte pointers with explicit lengths, as in a fetched result. The fixed "x" in
    // the second column shows each cell ends where its length says.
    q.BeginFill({{"szValue", TFieldType::String}, {"szNext", TFieldType::String}});
    for (const char* v : values) {
        const char* cells[] = {v, "x"};
        const unsigned long lengths[] = {static_cast<unsigned long>(std::strlen(v)), 1};
        q.AppendFetched(cells, lengths);
    }
    q.EndFill();
    ASSERT_EQ(q.RowCount(), static_cast<int>(values.size()));
    for (int row = 0; row < q.RowCount(); ++row) {
        // Every text here is ASCII, so fromLatin1 rebuilds it exactly.
        EXPECT_EQ(q.Cell(row, 0), QString::fromLatin1(values[row])) << row;
        EXPECT_EQ(q.Cell(row, 1), QStringLiteral("x")) << values[row];
    }
}

// A column of few repeated values, one of values all different (past the point where the store
// stops sharing them) and one that changes from repeated to new: every cell reads back, in a
// result and after memory table rewrites.
TEST(QueryStore, RepeatedAndDistinctValuesOfLongResultsReadBack)
{
    // Column a repeats seven values, and b is distinct on every row. c is "same" for rows below
    // 10000, then "v%1" of i % 6000, so row 10000 gives "v4000" and row 16000 repeats it. d is
    // NULL except where i is divisible by 3.
    const int rows = 20000;
    auto account = [](int i) { return QStringLiteral("Acc-%1").arg(i % 7); };
    auto note = [](int i) { return QStringLiteral("Note %1").arg(i); };
    auto mixed = [](int i) { return i < rows / 2 ? QStringLiteral("same") : QStringLiteral("v%1").arg(i % 6000); };
    std::vector<TQuery::TRow> data;
    for (int i = 0; i < rows; ++i)
        data.push_back({account(i), note(i), mixed(i), i % 3 ? std::optional<QString>() : account(i)});
    TQuery q(
        {{"a", TFieldType::String}, {"b", TFieldType::String}, {"c", TFieldType::String}, {"d", TFieldType::String}},
        std::move(data));
    for (int i = 0; i < rows; ++i) {
        ASSERT_EQ(q.Cell(i, 0), account(i)) << i;
        ASSERT_EQ(q.Cell(i, 1), note(i)) << i;
        ASSERT_EQ(q.Cell(i, 2), mixed(i)) << i;
        ASSERT_EQ(q.Cell(i, 3), i % 3 ? std::optional<QString>() : account(i)) << i;
    }

    TMemTable t;
    t.AddField("a", TFieldType::String);
    t.AddField("b", TFieldType::String);
    t.Open();
    for (int i = 0; i < rows; ++i) {
        t.Append();
        t.FieldByName("a").SetAsString(account(i));
        t.FieldByName("b").SetAsString(note(i));
    }
    // Each row's column a is rewritten longer by one "!" while column b must stay as written.
    for (t.First(); !t.Eof(); t.Next())
        t.FieldByName("a").SetAsString(t.FieldByName("a").AsString() + "!");
    for (int i = 0; i < rows; ++i) {
        ASSERT_EQ(t.Cell(i, 0), account(i) + "!") << i;
        ASSERT_EQ(t.Cell(i, 1), note(i)) << i;
    }
}
