/*
 * Checks TUtils helpers: Indonesian number and amount spelling, separator-aware number text, list
 * splitting and joining, month and key-template dates, and annotation filling. Spelling cases are
 * kept as tables with exact leading and trailing blanks, because the expected strings fix the
 * spacing the functions produce. Amount spelling runs under two process locales, and each test
 * that changes the default locale restores C before it ends. The annotation test fills templates
 * from a name and value list and expects unknown or valueless placeholders to be dropped.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>

#include "framework/Errors.h"
#include "framework/Utils.h"

struct SpellCase
{
    const char* name;
    const char* input;
    const char* words;
};

// The "se-" forms for 11, 100 and 1000 carry a blank on both sides, but a million is "satu juta".
// Zero, negatives, empty text and anything from 10^18 up spell as empty.
const SpellCase kNumberCases[] = {
    {"eleven is its own word", "11", " sebelas "},
    {"teens", "12", "dua belas "},
    {"tens keep their trailing blank", "20", "dua puluh "},
    {"tens and ones", "21", "dua puluh satu"},
    {"one hundred", "100", " seratus "},
    {"one hundred ten", "110", " seratus sepuluh"},
    {"hundreds", "200", "dua ratus "},
    {"one thousand", "1000", " seribu "},
    {"thousand and hundreds", "1500", " seribu lima ratus"},
    {"one million has no single word", "1000000", "satu juta "},
    {"millions", "2500000", "dua juta lima ratus ribu"},
    {"largest spelled", "999999999999999999",
     "sembilan ratus sembilan puluh sembilan kuadriliun sembilan ratus sembilan puluh sembilan triliun sembilan "
     "ratus sembilan puluh sembilan miliar sembilan ratus sembilan puluh sembilan juta sembilan ratus sembilan "
     "puluh sembilan ribu sembilan ratus sembilan puluh sembilan"},
    {"10^18 and above are empty", "1000000000000000000", ""},
    {"zero is empty", "0", ""},
    {"negative is empty", "-5", ""},
    {"empty text", "", ""},
};

// Cents are read as the fraction is written, so "0.5" gives five cents, not fifty. A negative
// amount spells only its cents.
const SpellCase kAmountCases[] = {
    {"amount with cents", "1500.50", "seribu lima ratus rupiah lima puluh sen "},
    {"whole amount has no cents", "1500", "seribu lima ratus rupiah "},
    {"only cents", "0.05", "lima sen "},
    {"one-digit fraction reads as written", "0.5", "lima sen "},
    {"negative gives only its cents", "-12.25", "dua puluh lima sen "},
    {"million and a cent", "1000000.01", "satu juta rupiah satu sen "},
};

TEST(Utils, SpellNumber)
{
    for (const auto& c : kNumberCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TUtils::SpellNumber(c.input), QString::fromUtf8(c.words));
    }
    // A non-digit character throws instead of spelling as empty.
    EXPECT_THROW(TUtils::SpellNumber("12a"), EAppError);
}

TEST(Utils, SpellAmountInEveryLocale)
{
    // Setting both the QLocale default and the C locale to de_DE, whose decimal mark is a comma,
    // shows the dot in the input is parsed the same way everywhere.
    for (const char* locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        std::setlocale(LC_ALL, locale);
        for (const auto& c : kAmountCases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(TUtils::SpellAmount(c.input, "rupiah"), QString::fromUtf8(c.words));
        }
    }
    // Restored so later tests do not run under de_DE.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
}

TEST(Utils, SpellAmountRefusals)
{
    // A comma is rejected as not a number. Three fraction digits or a 20-digit whole part are out
    // of range.
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "Invalid number."},
        {"1,5", "Invalid number."},
        {"1.234", "Invalid range of number."},
        {"12345678901234567890.5", "Invalid range of number."},
    };
    for (const auto& [input, message] : cases) {
        SCOPED_TRACE(input);
        try {
            TUtils::SpellAmount(input, "rupiah");
            ADD_FAILURE() << "no error";
        } catch (const EAppError& e) {
            EXPECT_EQ(e.Message(), message);
        }
    }
}

TEST(Utils, NumbersAndTexts)
{
    EXPECT_EQ(TUtils::ZeroPad(7, 5), "00007");
    EXPECT_EQ(TUtils::ZeroPad(123, 2), "123");
    // The digits are padded along with the sign, so -5 at width 4 gives "00-5".
    EXPECT_EQ(TUtils::ZeroPad(-5, 4), "00-5");
    // Under German, whose decimal mark is a comma, the Sep functions must still use the separator
    // passed in.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(TUtils::CurrToStrSep(TAmount::Parse("1234.5"), '.'), "1234.5");
    EXPECT_EQ(TUtils::CurrToStrSep(TAmount::Parse("100"), '.'), "100");
    EXPECT_EQ(TUtils::FloatToStrSep(0.125, '.'), "0.125");
    QLocale::setDefault(QLocale::c());
    // Both comma and dot are replaced by the given character.
    EXPECT_EQ(TUtils::ReplaceDecimalSeparator("1,234.5", ';'), "1;234;5");
    // Only leading blanks are cut, so " B " keeps its trailing blank; empty pieces are dropped.
    EXPECT_EQ(TUtils::SplitAndJoin(" A, B ,C,", true), "'A', 'B ', 'C'");
    EXPECT_EQ(TUtils::SplitAndJoin("O'Neil", true), "'O''Neil'");
    EXPECT_EQ(TUtils::SplitAndJoin("a,,b", false), "a, b");
    EXPECT_EQ(TUtils::RoundCurrencyToText("#,##0.00", 2, TAmount::Parse("1234567.891")), "1,234,567.89");
    // The minus sign follows the "Rp " prefix rather than preceding it.
    EXPECT_EQ(TUtils::RoundCurrencyToText("Rp #,##0", 0, TAmount::Parse("-1500")), "Rp -1,500");
    // Empty text counts as numeric, but a dot does not.
    EXPECT_TRUE(TUtils::IsNumeric(""));
    EXPECT_FALSE(TUtils::IsNumeric("1.5"));
    // Only the first dot splits.
    EXPECT_EQ(TUtils::SplitAtDot("2024-01-01.GJ.OBJ.3"), std::make_pair(QString("2024-01-01"), QString("GJ.OBJ.3")));
    EXPECT_EQ(TUtils::SplitAtDot("abc"), std::make_pair(QString("abc"), QString()));
    EXPECT_EQ(TUtils::Coalesce("", "b"), "b");
}

TEST(Utils, DatesAndVersion)
{
    // Calendar months are counted, not days, so Jan 31 to Feb 1 is 1, and an earlier end gives a
    // negative count.
    EXPECT_EQ(TUtils::MonthsBetween(QDate(2024, 1, 31), QDate(2024, 2, 1)), 1);
    EXPECT_EQ(TUtils::MonthsBetween(QDate(2023, 12, 15), QDate(2024, 1, 1)), 1);
    EXPECT_EQ(TUtils::MonthsBetween(QDate(2024, 5, 1), QDate(2024, 2, 1)), -3);
    EXPECT_EQ(TUtils::FirstDayOfYear(2025), QDate(2025, 1, 1));
    EXPECT_EQ(TUtils::GetFileVersion().count('.'), 3);
    // @year_yy gives 24, @month gives 03 and @year gives 2024.
    EXPECT_EQ(TUtils::ExpandKeyTemplate("SO/@WORKPLACE/@year_yy@month-@year", QDate(2024, 3, 5), "WP1"),
              "SO/WP1/2403-2024");
}

TEST(Utils, Splitting)
{
    QStringList list{"kept"};
    // Pieces are appended after "kept". Leading blanks and newlines are cut, the quoted comma
    // stays inside its piece, either separator splits, and empty pieces are dropped.
    TUtils::Split(list, "  a, 'b,c' ;\nd,,", {',', ';'});
    EXPECT_EQ(list, QStringList({"kept", "a", "'b,c' ", "d"}));
    QStringList pieces;
    // Unlike Split, empty pieces are kept, and empty input gives one empty piece.
    TUtils::SplitByChar(pieces, "a,,b", ',');
    EXPECT_EQ(pieces, QStringList({"a", "", "b"}));
    pieces.clear();
    TUtils::SplitByChar(pieces, "", ',');
    EXPECT_EQ(pieces, QStringList({""}));
}

// What a journal line reads for an annotation template of a setting or a party.
TEST(Utils, AnnotationFillsWhatTheDocumentHasAndDropsTheRestWithItsBlank)
{
    // PartyNickname is present but empty, which exercises the empty-value case.
    const QList<std::pair<QString, QString>> values = {{"PartyId", "C-1"},
                                                       {"PartyName", "PT Maju"},
                                                       {"PartyNickname", ""},
                                                       {"InvoiceId", "INV-2612-00001"},
                                                       {"SoId", "SO-7"}};
    struct Case
    {
        const char* name;
        const char* format;
        const char* annotation;
    };
    // Names match whole and in any letter case. A placeholder that is empty or absent is removed
    // with one adjoining blank and any brackets around it, while unknown @ words stay.
    const Case cases[] = {
        {"every value, any letter case", "Sale @PARTYNAME invoice @invoiceid @SoId",
         "Sale PT Maju invoice INV-2612-00001 SO-7"},
        {"the longer name is not read as the shorter", "@PartyId/@PartyName", "C-1/PT Maju"},
        {"an empty value goes with its brackets and blank", "Sale @PartyName (@PartyNickname) invoice",
         "Sale PT Maju invoice"},
        {"a place the document lacks goes with its blank", "Purchase @PoId for @PartyName", "Purchase for PT Maju"},
        {"at the end", "Sale @InvoiceId @PoId", "Sale INV-2612-00001"},
        {"at the start", "@CashAdvanceId advance", "advance"},
        {"only a place", "@AssetNo", ""},
        {"other words with @ stay", "mail a@b.com @Unknown @SoIdentity", "mail a@b.com @Unknown @SoIdentity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TUtils::FillAnnotation(QString::fromUtf8(c.format), values), QString::fromUtf8(c.annotation))
            << c.name;
    // A value is not read again: a name holding a placeholder stays as it is.
    EXPECT_EQ(TUtils::FillAnnotation("@PartyName", {{"PartyName", "@InvoiceId & co"}, {"InvoiceId", "X"}}),
              "@InvoiceId & co");
    // With no values, every listed placeholder must be recognised and removed, leaving no @.
    for (const QString& name : TUtils::AnnotationPlaceholders())
        EXPECT_FALSE(TUtils::FillAnnotation("x @" + name + " y", {}).contains('@')) << name.toStdString();
}
