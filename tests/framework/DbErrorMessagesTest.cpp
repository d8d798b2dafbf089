/*
 * Tests how database refusals become readable messages. A real server raises each error, and
 * TDbErrorMessages turns its code, SQL state and server text into a message. It uses the shipped
 * English texts, field and table names spelled out as words, and the length limit of the column or
 * routine parameter the statement wrote. EDatabaseError keeps the server's own wording as
 * RawMessage. The fixture loads the texts and creates two test tables, a workplace and a user
 * before each test, and clears the texts afterwards, since TDbErrorMessages holds them in static
 * state shared by all tests.
 */
#include <gtest/gtest.h>

#include "framework/DbErrorMessages.h"
#include "framework/Errors.h"
#include "framework/ModuleLanguage.h"
#include "framework/Sql.h"
#include "tests/support/TestDatabase.h"

namespace {
// Loads the TDbErrorMessages section of the English language file from the source tree, the texts
// the program ships.
TNameValueList ShippedTexts()
{
    TNameValueList settings;
    settings.Add(QStringLiteral("Language"), QStringLiteral("English"));
    return TLanguage(QStringLiteral(CRV_SOURCE_DIR "/languages"))
        .LoadSection(settings, TDbErrorMessages::SectionName());
}

class DbErrors : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        TDbErrorMessages::SetTexts(ShippedTexts());
        // A city narrower than the workplace's: the statement's table decides which limit applies.
        Exec(
            "CREATE TABLE IF NOT EXISTS CRV_TEST_Bank (szBankId VARCHAR(10) NOT NULL PRIMARY KEY, "
            "szBankName VARCHAR(30) NOT NULL, szCity VARCHAR(5) NOT NULL DEFAULT '') ENGINE=InnoDB");
        // The DECIMAL(28,10) and DATE columns let the cut-text test show that rounding and a
        // dropped time are stored, not refused.
        Exec(
            "CREATE TABLE IF NOT EXISTS CRV_TEST_Rate (szRateId VARCHAR(10) NOT NULL PRIMARY KEY, "
            "decRate DECIMAL(28,10) NOT NULL, dtmDay DATE NOT NULL, szNote TEXT) ENGINE=InnoDB");
        // INSERT IGNORE keeps SetUp repeatable when rows remain from an earlier run; the user is
        // added after its workplace because it references it, which gives the delete and
        // foreign-key cases a reference to break.
        Exec("INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('WPE', 'Used workplace')");
        Exec("INSERT IGNORE INTO CRV_SYS_User (szUserId, szName, szWorkplaceId) VALUES ('clerk', 'Clerk', 'WPE')");
    }
    void TearDown() override
    {
        TDbErrorMessages::SetTexts({});
        TDatabaseTest::TearDown();
    }

    // The refusal the statement raises; fails the test when it raises none.
    EDatabaseError Refusal(const QString& sql)
    {
        // The rollback ends the failed statement's transaction, so the next case and later
        // statements start clean; a copy of the exception is returned for inspection.
        try {
            connection->ExecSQL(sql);
        } catch (const EDatabaseError& e) {
            connection->Rollback();
            return e;
        }
        ADD_FAILURE() << "no refusal: " << sql.toStdString();
        // Returned only after the recorded failure: code 0 and no text make the caller's checks
        // fail too, instead of crashing.
        return EDatabaseError(0, QString());
    }
};

QString AddWorkplaceCall(const QString& id, const QString& city)
{
    // The id and city go in as escaped text and the other arguments are short fixed values, so
    // only the city can exceed its 100-character parameter limit.
    return TSql::Fill("CALL Workplace_AddWorkplace(%s, 'Name', '', '', %s, '', '', '', '', '', '', '', '')",
                      {TSql::Text(id), TSql::Text(city)});
}

struct RefusalCase
{
    const char* name;
    QString sql;
    const char* message;
    unsigned code;
    const char* rawPart;  // a piece of the server's own text, kept on the exception
};
}  // namespace

TEST_F(DbErrors, ServerRefusalsReadAsClearMessages)
{
    // The too-long limit comes from the table written (5) or the routine parameter (100); code
    // 1644 with a deliberately raised text passes unchanged.
    const RefusalCase cases[] = {
        {"too long for a column of the table written",
         "INSERT INTO CRV_TEST_Bank (szBankId, szBankName, szCity) VALUES ('B1', 'Bank', 'Jakarta')",
         "City is too long: at most 5 characters.", 1406, "Data too long for column 'szCity'"},
        {"too long for a parameter of the routine called", AddWorkplaceCall("W9", QString(101, QLatin1Char('x'))),
         "City is too long: at most 100 characters.", 1406, "Data too long for column 'p_szCity'"},
        {"duplicate key", "INSERT INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('WPE', 'Again')",
         "The record \"WPE\" already exists.", 1062, "Duplicate entry 'WPE'"},
        {"record still referenced on delete", "CALL Workplace_DeleteWorkplace('WPE')",
         "This record is still used by users; it cannot be deleted.", 1451, "a foreign key constraint fails"},
        {"unknown reference on insert",
         "INSERT INTO CRV_SYS_User (szUserId, szName, szWorkplaceId) VALUES ('ghost', 'Ghost', 'NOPE')",
         "Workplace id names a record that does not exist in workplaces.", 1452, "a foreign key constraint fails"},
        {"NULL into NOT NULL", "INSERT INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('WPN', NULL)",
         "Workplace name must be filled.", 1048, "Column 'szWpName' cannot be null"},
        {"our own refusal passes unchanged", AddWorkplaceCall("", "Bandung"), "The workplace id must be filled.", 1644,
         "The workplace id must be filled."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EDatabaseError e = Refusal(c.sql);
        EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        EXPECT_EQ(e.Code(), c.code);
        EXPECT_TRUE(e.RawMessage().contains(QString::fromUtf8(c.rawPart))) << e.RawMessage().toStdString();
    }
    // The refusals left the data as it was.
    EXPECT_EQ(SelectText("SELECT szWpName FROM CRV_GEN_Workplace WHERE szWorkplaceId = 'WPE'"), "Used workplace");
    // None of the rows the refused statements tried to add were stored, the empty id from the
    // refused routine call included.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_Workplace WHERE szWorkplaceId IN ('W9', 'WPN', '')"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_User WHERE szUserId = 'ghost'"), 0);
}

TEST_F(DbErrors, TheConnectionWorksOnAfterARefusal)
{
    // Refusal rolled the failed insert back, so the same id can be inserted straight away on the
    // same connection.
    Refusal("INSERT INTO CRV_TEST_Bank (szBankId, szBankName, szCity) VALUES ('B2', 'Bank', 'Jakarta')");
    connection->ExecSQL("INSERT INTO CRV_TEST_Bank (szBankId, szBankName, szCity) VALUES ('B2', 'Bank', 'Solo')");
    connection->Commit();
    EXPECT_EQ(SelectText("SELECT szCity FROM CRV_TEST_Bank WHERE szBankId = 'B2'"), "Solo");
}

// The server cuts a text whose excess is only blanks with a note instead of the error; such a cut
// is refused like any other, while the notes of numbers and dates pass.
TEST_F(DbErrors, TextsCutByTheServerAreRefusedWhateverTheCutPartHolds)
{
    struct TCutCase
    {
        const char* name;
        QString sql;
        const char* message;  // empty: stored
    };
    // Cut text whose excess is only blanks, tabs or line ends is refused with 1406 like a real
    // overflow, for an insert, a routine parameter and an update alike; decimal rounding and a
    // date losing its time are stored.
    const TCutCase cases[] = {
        {"blanks after a column's limit",
         "INSERT INTO CRV_TEST_Bank (szBankId, szBankName, szCity) VALUES ('C1', 'Bank', 'Solo    ')",
         "City is too long: at most 5 characters."},
        {"tab and line end after a parameter's limit", AddWorkplaceCall("WC", QString(100, 'x') + " \t\r\n"),
         "City is too long: at most 100 characters."},
        {"blanks cut by an update", "UPDATE CRV_TEST_Bank SET szCity = 'Kota        ' WHERE szBankId = 'C0'",
         "City is too long: at most 5 characters."},
        {"a rate rounded to its decimals",
         "INSERT INTO CRV_TEST_Rate (szRateId, decRate, dtmDay) VALUES ('R1', 0.123456789012345, '2024-01-02')", ""},
        {"a date that loses its time",
         "INSERT INTO CRV_TEST_Rate (szRateId, decRate, dtmDay) VALUES ('R2', 1, '2024-01-02 10:11:12')", ""},
    };
    // C0 must exist before the update case, so that case has a row the cut would otherwise change.
    Exec("INSERT IGNORE INTO CRV_TEST_Bank (szBankId, szBankName, szCity) VALUES ('C0', 'Bank', 'Kota')");
    connection->Commit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty message marks a case that must be stored.
        if (*c.message) {
            const EDatabaseError e = Refusal(c.sql);
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
            EXPECT_EQ(e.Code(), 1406u);
        } else {
            EXPECT_NO_THROW(connection->ExecSQL(c.sql));
        }
    }
    connection->Commit();
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_TEST_Bank WHERE szBankId = 'C1'"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_Workplace WHERE szWorkplaceId = 'WC'"), 0);
    // C0 keeps its old city, so the refused update changed nothing.
    EXPECT_EQ(SelectText("SELECT szCity FROM CRV_TEST_Bank WHERE szBankId = 'C0'"), "Kota");
    // R1's rate was rounded to the column's ten decimals.
    EXPECT_EQ(SelectText("SELECT CONCAT(decRate, ' ', dtmDay) FROM CRV_TEST_Rate WHERE szRateId = 'R1'"),
              "0.1234567890 2024-01-02");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_TEST_Rate WHERE szRateId = 'R2'"), 1);
}

TEST(DbErrorNames, FieldAndTableNamesBecomeWords)
{
    // With no texts, names come only from the identifiers: as the cases show, prefixes such as sz,
    // dec, int, is, dtm, p and p_ are dropped, camel case splits into lower-case words with the
    // first capitalised, a trailing _1 becomes " 1", and a run of capitals such as VAT stays one
    // word.
    TDbErrorMessages::SetTexts({});
    const std::pair<const char*, const char*> fields[] = {
        {"szCity", "City"},
        {"p_szPhoneNumber_1", "Phone number 1"},
        {"pFormId", "Form id"},
        {"decAmount", "Amount"},
        {"intSequenceId", "Sequence id"},
        {"isDefault", "Default"},
        {"dtmExpired", "Expired"},
        {"szVATId", "VAT id"},
        {"price", "Price"},
    };
    for (const auto& [identifier, words] : fields)
        EXPECT_EQ(TDbErrorMessages::FieldName(QString::fromLatin1(identifier)), QString::fromLatin1(words))
            << identifier;
    // Table names lose their two leading prefix parts and are written as lower-case words.
    EXPECT_EQ(TDbErrorMessages::TableName("CRV_GEN_ExchangeRate"), "exchange rate");
    EXPECT_EQ(TDbErrorMessages::TableName("CRV_SYS_User"), "user");

    TNameValueList texts;
    texts.Add("CRV_SYS_User", "users");
    texts.Add("szCity", "Town");
    texts.Add("MessageError__TooLongNoLimit", "%s: too many characters.");
    // Entries in the texts win over derived names, for tables as for fields.
    TDbErrorMessages::SetTexts(texts);
    EXPECT_EQ(TDbErrorMessages::TableName("CRV_SYS_User"), "users");
    EXPECT_EQ(TDbErrorMessages::FieldName("szCity"), "Town");
    // Without a look-up the limit is unknown; the message still names the field.
    EXPECT_EQ(TDbErrorMessages::Message(1406, "22001", "Data too long for column 'szCity' at row 1", "", nullptr),
              "Town: too many characters.");
    TDbErrorMessages::SetTexts({});
}

TEST(DbErrorNames, UnknownErrorsAndDeliberateRefusalsKeepTheServerText)
{
    const QString missing = QStringLiteral("Table 'db.CRV_NoSuch' doesn't exist");
    // An error code with no rewrite rule keeps the server text.
    EXPECT_EQ(TDbErrorMessages::Message(1146, "42S02", missing, "SELECT 1", nullptr), missing);
    // A deliberate refusal is never rewritten, whatever its number.
    const QString own = QStringLiteral("Duplicate entry 'x' for key 'PRIMARY'");
    // SQL state 45000, the one a SIGNAL raises by default, marks the refusal as deliberate; the
    // code 1062 alone would have been rewritten as a duplicate.
    EXPECT_EQ(TDbErrorMessages::Message(1062, "45000", own, "", nullptr), own);
}
