/*
 * Checks that numbers are shown, parsed and stored according to the default QLocale. It covers a
 * DECIMAL column round trip through the server, the float and currency editors and the data grid
 * under German separators, the TUtils format patterns, and THelper::IsValidValue reading float
 * settings. Each test switches locale through TLocaleScope, whose destructor puts C back when the
 * scope ends, even when a gtest ASSERT returns early, so later tests see neutral separators.
 * FloatNumberTest creates and drops its own table around every test, and Store writes values
 * through TSql::Decimal so that the stored text can be compared digit for digit.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <QVBoxLayout>

#include "framework/Errors.h"
#include "framework/Sql.h"
#include "framework/Utils.h"
#include "tests/support/TestDatabase.h"
#include "ui/CurrencyEdit.h"
#include "ui/DataGrid.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"

namespace {
// Runs the test under one locale and puts the neutral one back whatever happens.
struct TLocaleScope
{
    explicit TLocaleScope(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    ~TLocaleScope() { QLocale::setDefault(QLocale::c()); }
};

// Looks the field up among the display columns, ignoring case, and returns -1 when no column
// carries it.
int ColumnOf(const TDataGrid& grid, const QString& field)
{
    for (int c = 0; c < grid.Model()->DisplayColumnCount(); ++c)
        if (grid.Model()->ColumnField(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// The number settings given to the window: grid amounts grouped with two decimals, the currency
// editor with an "Rp " prefix, and floats with up to six optional decimals. With six optional
// decimals, 12345.5 shows as "12.345,5" in German, with no trailing zeros.
TEntryFormatNumber Formats()
{
    TEntryFormatNumber format;
    format.szGridCurrencyFormat = QStringLiteral("#,##0.00");
    format.intGridCurrencyDecimalPlaces = 2;
    format.szCurrencyFormat = QStringLiteral("Rp #,##0.00");
    format.intCurrencyDecimalPlaces = 2;
    format.szFloatFormat = QStringLiteral("#,##0.######");
    format.intFloatDecimalPlaces = 6;
    return format;
}
}  // namespace

class FloatNumberTest : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        Exec("DROP TABLE IF EXISTS T_FloatNumber");
        // Scale 10 makes the server return every value padded to ten decimals, which is the shape
        // of each expected string below.
        Exec("CREATE TABLE T_FloatNumber (szId VARCHAR(10) PRIMARY KEY, decRate_Float DECIMAL(28, 10))");
    }
    void TearDown() override
    {
        Exec("DROP TABLE IF EXISTS T_FloatNumber");
        TDatabaseTest::TearDown();
    }
    // The value goes into the SQL text as a TSql::Decimal literal rather than a bound parameter.
    // The German tests check that the locale's comma never reaches that literal.
    void Store(const QString& id, double value)
    {
        Exec(TSql::Fill("INSERT INTO T_FloatNumber (szId, decRate_Float) VALUES (%s, %s)",
                        {TSql::Text(id), TSql::Decimal(value)}));
    }
};

TEST_F(FloatNumberTest, DecimalLiteralsKeepEveryDigitThroughTheServer)
{
    const TLocaleScope german(QLocale::German);
    // The cases are a value with six decimals, a value at the sixth decimal only, fifteen
    // significant digits, a negative and zero. Each is expected back padded to scale 10.
    const std::pair<double, const char*> cases[] = {{2.718282, "2.7182820000"},
                                                    {0.000001, "0.0000010000"},
                                                    {123456789.123456, "123456789.1234560000"},
                                                    {-0.5, "-0.5000000000"},
                                                    {0, "0.0000000000"}};
    int i = 0;
    for (const auto& [value, stored] : cases) {
        SCOPED_TRACE(stored);
        // szId is the primary key, so each case gets its own id, counting 1 to 5.
        const QString id = QString::number(++i);
        Store(id, value);
        EXPECT_EQ(SelectText("SELECT decRate_Float FROM T_FloatNumber WHERE szId = '" + id + "'"), stored);
    }
}

TEST_F(FloatNumberTest, FloatEditAndGridColumnShowAndStoreSixDecimalsUnderACommaLocale)
{
    const TLocaleScope german(QLocale::German);
    std::unique_ptr<TQuery> rows;  // outlives the grid that shows it
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new TFloatEdit(&window);
    edit->setObjectName("edRate_Float");
    auto* amount = new TCurrencyEdit(&window);
    amount->setObjectName("edAmount");
    auto* grid = new TDataGrid(&window);
    grid->setObjectName("dbgRates");
    for (QWidget* w : std::initializer_list<QWidget*>{edit, amount, grid})
        layout->addWidget(w);
    // Controls are prepared first, then the number format is applied. The editors take their
    // decimal places from Formats: 6 for the float editor and 2 for the currency editor.
    THelper::PrepareControls(&window, true, nullptr, nullptr);
    THelper::ApplyNumberFormat(&window, Formats());
    EXPECT_EQ(edit->DecimalPlaces(), 6);
    EXPECT_EQ(amount->DecimalPlaces(), 2);
    window.show();
    QApplication::setActiveWindow(&window);
    // Typed keys only reach the editor once the window is active, so the test waits for that
    // before typing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // The user types with the comma; a dot is not this locale's decimal separator: it stays in
    // sight and the text is no number (it is refused when taken), never 2718282.
    edit->setFocus();
    QApplication::processEvents();
    QTest::keyClicks(edit, "2.718282");
    EXPECT_EQ(edit->text(), "2.718282");
    EXPECT_THROW(edit->Value(), EAppError);
    edit->selectAll();
    QTest::keyClicks(edit, "2,7182826");  // one digit more than the editor keeps: rounded, not cut
    // 2,7182826 has seven decimals; rounding at the sixth gives 2,718283.
    EXPECT_DOUBLE_EQ(edit->Value(), 2.718283);
    amount->setFocus();
    // Leaving the editor keeps the value and reformats the text with the locale's comma.
    EXPECT_DOUBLE_EQ(edit->Value(), 2.718283);
    EXPECT_EQ(edit->text(), "2,718283");
    edit->setFocus();
    edit->selectAll();
    // This time the seventh decimal is 1, so the value rounds down to 2,718282.
    QTest::keyClicks(edit, "2,7182821");
    amount->setFocus();
    EXPECT_DOUBLE_EQ(edit->Value(), 2.718282);
    EXPECT_EQ(edit->text(), "2,718282");

    Store("A", edit->Value());
    // The six decimals kept by the editor reach the column unchanged and are padded to scale 10.
    EXPECT_EQ(SelectText("SELECT decRate_Float FROM T_FloatNumber WHERE szId = 'A'"), "2.7182820000");

    // decRate is 2.718282 x 1000 = 2718.282; under the grid currency format "#,##0.00" in German
    // it shows as "2.718,28".
    rows = connection->Open("SELECT szId, decRate_Float, decRate_Float * 1000 AS decRate FROM T_FloatNumber");
    grid->SetDataSet(rows.get());
    ASSERT_EQ(grid->Model()->DataRowCount(), 1);
    EXPECT_EQ(grid->Model()->DisplayText(0, ColumnOf(*grid, "decRate_Float")), "2,718282");
    // A DECIMAL column without the suffix is an amount: the grid currency format.
    EXPECT_EQ(grid->Model()->DisplayText(0, ColumnOf(*grid, "decRate")), "2.718,28");

    rows->First();
    edit->SetValue(rows->FieldByName("decRate_Float").AsFloat());
    EXPECT_EQ(edit->text(), "2,718282");
    // 12345.5 under "#,##0.######" groups with a dot, uses a comma for decimals and drops the
    // unused decimal places.
    edit->SetValue(12345.5);
    EXPECT_EQ(edit->text(), "12.345,5");
    amount->SetValue(TAmount::Parse("1234.5"));
    EXPECT_EQ(amount->text(), "1234,50");  // being edited: no grouping, the locale's decimal point
    edit->setFocus();
    // Once focus moves away, the currency format with its prefix and grouping is applied.
    EXPECT_EQ(amount->text(), "Rp 1.234,50");
}

TEST(NumberFormat, FormatsFollowTheLocaleSeparators)
{
    struct Case
    {
        QLocale::Language language;
        const char* format;
        const char* plain;
        const char* text;
    };
    // A format can have up to three sections split by ';': positive, negative and zero. "-0.00"
    // therefore takes "nil", and -1234.50 takes the parentheses. An empty format returns the plain
    // text unchanged. With a single section, the minus goes after the "Rp " prefix. "0.##" on
    // 7.000 leaves no decimal point at all.
    const Case cases[] = {
        {QLocale::C, "#,##0.00", "1234567.89", "1,234,567.89"},
        {QLocale::German, "#,##0.00", "1234567.89", "1.234.567,89"},
        {QLocale::German, "0.00", "-1234.50", "-1234,50"},
        {QLocale::C, "#,##0.00;(#,##0.00)", "-1234.50", "(1,234.50)"},
        {QLocale::C, "#,##0.00;(#,##0.00);nil", "-0.00", "nil"},
        {QLocale::C, "Rp #,##0", "-1500", "Rp -1,500"},
        {QLocale::C, "", "1234.5", "1234.5"},
        {QLocale::German, "#,##0.0###", "12345.500000", "12.345,5"},
        {QLocale::C, "0.##", "7.000", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.plain);
        const TLocaleScope locale(c.language);
        EXPECT_EQ(TUtils::FormatNumber(c.format, c.plain), QString::fromLatin1(c.text));
    }
    const TLocaleScope german(QLocale::German);
    // 1234567.891 rounds to two places, 1234567.89, and is then shown with German separators.
    EXPECT_EQ(TUtils::RoundCurrencyToText("#,##0.00", 2, TAmount::Parse("1234567.891")), "1.234.567,89");
    // -5 takes the second section, so parentheses replace the minus sign.
    EXPECT_EQ(TUtils::RoundCurrencyToText("#,##0.00;(#,##0.00)", 2, TAmount::Parse("-5")), "(5,00)");
}

TEST(NumberFormat, FloatSettingsAreReadWithTheLocaleDecimalSeparator)
{
    struct Case
    {
        QLocale::Language language;
        const char* value;
        bool valid;
    };
    // A dot is accepted only under C and a comma only under German; a non-number fails, and a tiny
    // negative passes.
    const Case cases[] = {{QLocale::C, "1.5", true},      {QLocale::C, "1,5", false},
                          {QLocale::German, "1,5", true}, {QLocale::German, "1.5", false},
                          {QLocale::German, "x", false},  {QLocale::German, "-0,000001", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const TLocaleScope locale(c.language);
        EXPECT_EQ(THelper::IsValidValue(c.value, "Float"), c.valid);
    }
}
