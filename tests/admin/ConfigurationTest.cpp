/*
 * Tests the configuration manager against the test database. A setting's read falls back from its
 * stored value to the catalogue default and then to an empty string, and the batch read agrees
 * with the single read. Writes land in the general or the per-workplace table, whichever the
 * catalogue says; the _woc write needs the caller's transaction. Other tests cover catalogue edits
 * and deletions, owner searches, the seeded rows, and a session stamp that moves only with writes
 * to the facts sessions keep. The workplace "W'2" carries a quote, so every path that builds SQL
 * from a workplace id is exercised with one.
 */
#include <gtest/gtest.h>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "tests/admin/AdminFixture.h"
#include "ui/Helper.h"

namespace {
// The fixture adds workplaces W1, W'2, W2 and W3 on top of TAdminTest. W9 and ANY are never added,
// so reads for them show what an unknown workplace sees.
class Configuration : public TAdminTest
{
protected:
    void SetUp() override
    {
        TAdminTest::SetUp();
        AddWorkplaces({"W1", "W'2", "W2", "W3"});
    }
    // Fetches the manager from the factory on every call, so each step of a test goes through the
    // factory rather than through a pointer kept across steps.
    IConfiguration* Config() { return factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName()); }

    // Builds the catalogue row that the Add/Update calls take next to the value. The note is
    // derived from the key ("note of G"), so a later test can check that the note round-trips.
    static TEntryConfiguration Catalogue(const QString& obj, const QString& cfg, const QString& defaultValue,
                                         const QString& type = "string")
    {
        TEntryConfiguration e;
        e.szObjectId = obj;
        e.szConfigId = cfg;
        e.szDefaultValue = defaultValue;
        e.szDataTypeId = type;
        e.szNote = "note of " + cfg;
        return e;
    }
    // Adds a catalogue row and its general value in one call. An empty value string is still
    // stored, and later reads of it give the default.
    void AddGeneral(const QString& obj, const QString& cfg, const QString& defaultValue, const QString& value)
    {
        TEntryConfigurationGeneral v;
        v.szObjectId = obj;
        v.szConfigId = cfg;
        v.szValue = value;
        Config()->AddConfigurationGeneral(Catalogue(obj, cfg, defaultValue), v);
    }
    // Adds a catalogue row and one workplace's value. When the key already exists as a
    // per-workplace setting, this only adds another workplace's value.
    void AddWorkplace(const QString& obj, const QString& wp, const QString& cfg, const QString& defaultValue,
                      const QString& value)
    {
        TEntryConfigurationWorkplace v;
        v.szObjectId = obj;
        v.szWorkplaceId = wp;
        v.szConfigId = cfg;
        v.szValue = value;
        Config()->AddConfigurationWorkplace(Catalogue(obj, cfg, defaultValue), v);
    }
};
}  // namespace

TEST_F(Configuration, GetConfigGivesStoredValueElseDefaultElseEmpty)
{
    // Each row below pins one branch of the fallback. For example, "Not stored" holds an empty
    // value and a default "def", so reading it gives "def".
    AddGeneral("TTestGen", "Stored", "def", "value");
    AddGeneral("TTestGen", "Not stored", "def", "");
    AddGeneral("TTestGen", "No default", "", "");
    AddGeneral("TTestGen", "It's quoted", "def", "v'1");
    // The same key gets values for W1 and W'2 only; W3 has none and must fall back to "wpdef".
    AddWorkplace("TTestWp", "W1", "Per workplace", "wpdef", "w1 value");
    AddWorkplace("TTestWp", "W'2", "Per workplace", "wpdef", "w2 value");
    AddWorkplace("TTestWp", "W1", "Only W1", "onlydef", "");
    struct Case
    {
        const char* name;
        const char* obj;
        const char* wp;
        const char* cfg;
        const char* expected;
    };
    const Case cases[] = {
        {"general stored", "TTestGen", "W1", "Stored", "value"},
        {"general seen from any workplace", "TTestGen", "W9", "Stored", "value"},
        {"general stored empty shows the default", "TTestGen", "W1", "Not stored", "def"},
        {"general with neither", "TTestGen", "W1", "No default", ""},
        {"quotes reach the database intact", "TTestGen", "W1", "It's quoted", "v'1"},
        {"per workplace stored", "TTestWp", "W1", "Per workplace", "w1 value"},
        {"per workplace of another workplace", "TTestWp", "W'2", "Per workplace", "w2 value"},
        {"per workplace without a value", "TTestWp", "W3", "Per workplace", "wpdef"},
        {"per workplace stored empty", "TTestWp", "W1", "Only W1", "onlydef"},
        {"unknown key", "TTestGen", "W1", "No such key", ""},
        {"unknown owner", "TNobody", "W1", "Stored", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Config()->GetConfig(c.obj, c.wp, c.cfg), QString::fromUtf8(c.expected));
    }
    // The batch read gives the same answers, each workplace's keys of any owners in one call.
    for (const char* wp : {"W1", "W'2", "W3", "W9"}) {
        SCOPED_TRACE(wp);
        QList<TConfigKey> keys;
        QStringList expected;
        for (const auto& c : cases) {
            keys.append(TConfigKey{c.obj, c.cfg});
            expected << Config()->GetConfig(c.obj, wp, c.cfg);
        }
        EXPECT_EQ(Config()->GetConfigs(wp, keys), expected);
    }
    // A repeated key gets one answer per occurrence, and an empty key list gives an empty list.
    EXPECT_EQ(Config()->GetConfigs("W1", {{"TTestGen", "Stored"}, {"TTestGen", "Stored"}}),
              QStringList({"value", "value"}));
    EXPECT_TRUE(Config()->GetConfigs("W1", {}).isEmpty());
    // The narrow getters return only what is stored, with no default. So "Not stored" gives ""
    // here although GetConfig gives "def", and W3 gives "" although it would fall back to "wpdef".
    EXPECT_EQ(Config()->GetConfigGeneral("TTestGen", "Not stored"), "");
    EXPECT_EQ(Config()->GetConfigWorkplace("TTestWp", "W3", "Per workplace"), "");
    EXPECT_EQ(Config()->GetConfigWorkplace("TTestWp", "W1", "Per workplace"), "w1 value");
    EXPECT_EQ(Config()->GetConfigDefaultValue("TTestWp", "Per workplace"), "wpdef");
}

TEST_F(Configuration, UpdateConfigStoresWhereTheSettingLives)
{
    AddGeneral("TTestUpd", "General", "gdef", "");
    AddWorkplace("TTestUpd", "W1", "Workplace", "wdef", "");

    // The key is general, so the workplace argument is ignored: the value is seen from W2 as well,
    // and no per-workplace row is written.
    Config()->UpdateConfig("TTestUpd", "W1", "General", "new general");
    EXPECT_EQ(Config()->GetConfig("TTestUpd", "W2", "General"), "new general");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_ConfigurationWorkplace WHERE szConfigId = 'General'"), 0);

    // The key is per-workplace, so only W2's row is written; W1 keeps falling back to "wdef".
    Config()->UpdateConfig("TTestUpd", "W2", "Workplace", "W2's own");
    EXPECT_EQ(Config()->GetConfig("TTestUpd", "W2", "Workplace"), "W2's own");
    EXPECT_EQ(Config()->GetConfig("TTestUpd", "W1", "Workplace"), "wdef");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_ConfigurationGeneral WHERE szConfigId = 'Workplace'"), 0);

    // A key missing from the catalogue is refused with a database error, and nothing is stored for
    // it.
    EXPECT_THROW(Config()->UpdateConfig("TTestUpd", "W1", "No such key", "x"), EDatabaseError);
    EXPECT_EQ(Config()->GetConfig("TTestUpd", "W1", "No such key"), "");
}

TEST_F(Configuration, UpdateConfigWocFollowsTheCallersTransaction)
{
    // The ledger's financial year is a seeded setting. Its current value is kept so the test can
    // check it again after the abandoned write.
    const QString year = Config()->GetConfig("TLedger", "W1", "Ledger - financial year");
    // Without an open TTransaction the _woc write is refused with EAppError rather than writing on
    // its own.
    EXPECT_THROW(Config()->UpdateConfig_woc("TLedger", "W1", "Ledger - financial year", "1999"), EAppError);
    {
        // This transaction is destroyed without Commit, so the value read inside it ("1999") is
        // gone afterwards.
        TTransaction abandoned(*connection);
        Config()->UpdateConfig_woc("TLedger", "W1", "Ledger - financial year", "1999");
        EXPECT_EQ(Config()->GetConfig("TLedger", "W1", "Ledger - financial year"), "1999");
    }
    EXPECT_EQ(Config()->GetConfig("TLedger", "W1", "Ledger - financial year"), year);

    TTransaction caller(*connection);
    // Committing the caller's transaction keeps the write. The write reaches W1 only, which shows
    // that the financial year is a per-workplace setting.
    Config()->UpdateConfig_woc("TLedger", "W1", "Ledger - financial year", "2001");
    caller.Commit();
    EXPECT_EQ(Config()->GetConfig("TLedger", "W1", "Ledger - financial year"), "2001");
    EXPECT_EQ(Config()->GetConfig("TLedger", "W2", "Ledger - financial year"), year);
}

TEST_F(Configuration, SeedHoldsTheSettingsTheFrameworkReads)
{
    // The seeded financial year equals the database's current year, so the expected value is asked
    // from the database, not from the test machine's clock.
    const QString currentYear = SelectText("SELECT YEAR(CURRENT_DATE())");
    struct Case
    {
        QString obj, cfg, expected;
    };
    const Case cases[] = {
        {TCommonConstants::ConfigurationOwner(), TCommonConstants::CurrencyDecimalPlacesKey(), "2"},
        {TCommonConstants::ConfigurationOwner(), TCommonConstants::CurrencyDecimalPlacesForGridKey(), "2"},
        {TCommonConstants::ConfigurationOwner(), TCommonConstants::FloatDecimalPlacesKey(), "2"},
        {TCommonConstants::ConfigurationOwner(), TCommonConstants::DiscountDecimalPlacesKey(), "4"},
        {TCommonConstants::ConfigurationOwner(), TCommonConstants::TaxDecimalPlacesKey(), "2"},
        {TCommonConstants::ConfigurationOwner(), TCommonConstants::CurrencyViewFormatKey(), "#,##0.00"},
        {TCommonConstants::ConfigurationOwner(), TCommonConstants::ReportBalanceSheetContinuousPaperPrintingKey(),
         "False"},
        {"TConfiguration", TConfigurationConstants::DefaultValueUserGroupsKey(), "ADMINISTRATOR"},
        {"TLedger", "Ledger - financial year", currentYear},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cfg.toStdString());
        // "ANY" is no added workplace, so per-workplace keys here show their seeded default.
        EXPECT_EQ(Config()->GetConfig(c.obj, "ANY", c.cfg), c.expected);
    }
    // Keys with inner double quotes and the capital N are kept exactly.
    for (const QString& key : {TCommonConstants::AccountIdForPaymentFromTheOutstandingChecksKey(),
                               TCommonConstants::AccountIdForRevenueFromTheDepositInTransitKey(),
                               TCommonConstants::ReportIncomeStatementNetIncomeAfterTaxTextKey()})
        EXPECT_TRUE(Config()->IsConfigurationGeneralExist("TCommon", key)) << key.toStdString();
    // These two settings must be seeded as per-workplace ones, without requiring a value for any
    // workplace.
    EXPECT_TRUE(Config()->IsConfigurationWorkplaceExist_2("TCurrency", "Base currency id"));
    EXPECT_TRUE(Config()->IsConfigurationWorkplaceExist_2("TStock", "Stock type id for good stock"));
    // Pins the number of seeded TCommon catalogue rows, so adding or removing a seeded TCommon key
    // means changing this count.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_Configuration WHERE szObjectId = 'TCommon'"), 31 + 59 + 21);
}

TEST_F(Configuration, ExistenceTestsTellGeneralFromPerWorkplace)
{
    // G is general and P is per-workplace with a value for W1. Each existence test must answer
    // only for its own kind.
    AddGeneral("TTestEx", "G", "", "");
    AddWorkplace("TTestEx", "W1", "P", "", "v");
    EXPECT_TRUE(Config()->IsConfigurationGeneralExist("TTestEx", "G"));
    EXPECT_FALSE(Config()->IsConfigurationGeneralExist("TTestEx", "P"));
    EXPECT_TRUE(Config()->IsConfigurationWorkplaceExist_2("TTestEx", "P"));
    EXPECT_FALSE(Config()->IsConfigurationWorkplaceExist_2("TTestEx", "G"));
    // The three-argument form also checks the workplace: P exists for W1 but not for W2.
    EXPECT_TRUE(Config()->IsConfigurationWorkplaceExist("TTestEx", "W1", "P"));
    EXPECT_FALSE(Config()->IsConfigurationWorkplaceExist("TTestEx", "W2", "P"));

    // Another workplace adds its value to the existing per-workplace setting.
    AddWorkplace("TTestEx", "W2", "P", "", "w2");
    EXPECT_EQ(Config()->GetConfig("TTestEx", "W2", "P"), "w2");
    EXPECT_EQ(Config()->GetConfig("TTestEx", "W1", "P"), "v");
    // The same key cannot be both.
    EXPECT_THROW(AddWorkplace("TTestEx", "W1", "G", "", "x"), EDatabaseError);
    // Both refusals raise a database error and leave the catalogue as it was, which the next two
    // checks confirm.
    EXPECT_THROW(AddGeneral("TTestEx", "P", "", "x"), EDatabaseError);
    EXPECT_TRUE(Config()->IsConfigurationGeneralExist("TTestEx", "G"));
    EXPECT_FALSE(Config()->IsConfigurationGeneralExist("TTestEx", "P"));
}

TEST_F(Configuration, CatalogueEntriesAreReadEditedAndDeleted)
{
    AddGeneral("TTestCat", "G", "gdef", "gv");
    AddWorkplace("TTestCat", "W1", "P", "pdef", "pv");

    const auto general = Config()->GetConfigurationGeneralInfo("TTestCat", "G");
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(general->szValue, "gv");
    EXPECT_EQ(general->szDefaultValue, "gdef");
    EXPECT_EQ(general->szDataTypeId, "string");
    EXPECT_EQ(general->szNote, "note of G");
    // The general info is not given for a per-workplace key.
    EXPECT_EQ(Config()->GetConfigurationGeneralInfo("TTestCat", "P"), nullptr);

    // W2 has no value for P, so the combined info carries the default. Its type name "String"
    // comes from the data type table.
    const auto info = Config()->GetConfigInfo("W2", "TTestCat", "P");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->szValue, Config()->GetConfig("TTestCat", "W2", "P"));
    EXPECT_EQ(info->szValue, "pdef");
    EXPECT_EQ(info->szDataTypeName, "String");
    EXPECT_EQ(Config()->GetConfigInfo("W1", "TTestCat", "Unknown"), nullptr);

    TEntryConfigurationGeneral gv;
    gv.szObjectId = "TTestCat";
    gv.szConfigId = "G";
    gv.szValue = "7";
    // One call changes both the catalogue (type "integer", default "3") and the stored value "7";
    // the read gives the value, not the default.
    Config()->UpdateConfigurationGeneral(Catalogue("TTestCat", "G", "3", "integer"), gv);
    EXPECT_EQ(Config()->GetConfigurationGeneralInfo("TTestCat", "G")->szDataTypeId, "integer");
    EXPECT_EQ(Config()->GetConfig("TTestCat", "W1", "G"), "7");

    TEntryConfigurationWorkplace pv;
    pv.szObjectId = "TTestCat";
    pv.szConfigId = "P";
    pv.szWorkplaceId = "W2";
    pv.szValue = "w2 now";
    // W2 had no row for P; after the update it reads its own value. The default moves to "pdef2",
    // which W3 now falls back to.
    Config()->UpdateConfigurationWorkplace(Catalogue("TTestCat", "P", "pdef2"), pv);
    EXPECT_EQ(Config()->GetConfig("TTestCat", "W2", "P"), "w2 now");
    EXPECT_EQ(Config()->GetConfig("TTestCat", "W3", "P"), "pdef2");

    TConfigurationWorkplaceList values;
    values.push_back(std::make_unique<TEntryConfigurationWorkplace>());  // the caller's list is appended to
    // Entries are appended after what the list already holds. P is TTestCat's only per-workplace
    // setting with a value for W2, so the list grows from one to two.
    Config()->GetConfigurationWorkplaceEntries(values, "W2", "TTestCat");
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[1]->szValue, "w2 now");

    // Deleting W2's value makes W2 fall back to the default and leaves W1's value untouched.
    Config()->DeleteConfigurationWorkplace("TTestCat", "W2", "P");
    EXPECT_EQ(Config()->GetConfig("TTestCat", "W2", "P"), "pdef2");
    EXPECT_EQ(Config()->GetConfig("TTestCat", "W1", "P"), "pv");

    // Deleting a general setting also removes its catalogue row, so the key becomes unknown and
    // reads "".
    Config()->DeleteConfigurationGeneral("TTestCat", "G");
    EXPECT_FALSE(Config()->IsConfigurationGeneralExist("TTestCat", "G"));
    EXPECT_EQ(Config()->GetConfig("TTestCat", "W1", "G"), "");
    AddGeneral("TTestCat", "G1", "", "");
    AddGeneral("TTestCat", "G2", "", "");
    // Removes G1 and G2 but not the per-workplace P, which is the single TTestCat catalogue row
    // left.
    Config()->DeleteAllConfigurationGeneral("TTestCat");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_Configuration WHERE szObjectId = 'TTestCat'"), 1);
}

TEST_F(Configuration, SearchesListOneOwner)
{
    AddGeneral("TTestSearch", "Alpha", "a", "1");
    AddGeneral("TTestSearch", "Beta", "b", "2");
    AddWorkplace("TTestSearch", "W1", "Gamma", "g", "3");
    TQuery list;
    // Keyword "a" matches Alpha and Beta; Gamma is per-workplace and never shows in the general
    // search.
    Config()->SearchConfigurationGeneral(list, "TTestSearch", TBrowseFilter().SetKeyword("a"));
    EXPECT_EQ(list.RecordCount(), 2);
    ASSERT_TRUE(list.Locate("szConfigId", "Beta"));
    // The general search names the default column szDefaultValue_J, while the per-workplace search
    // below uses szDefaultValue.
    EXPECT_EQ(list.FieldByName("szDefaultValue_J").AsString(), "b");
    // "alp" still finds "Alpha", so letter case does not matter for this match.
    Config()->SearchConfigurationGeneral(list, "TTestSearch", TBrowseFilter().SetKeyword("alp"));
    EXPECT_EQ(list.RecordCount(), 1);

    // An empty filter lists every per-workplace setting of the owner for W1, and none of its
    // general ones.
    Config()->SearchConfigurationWorkplace(list, "TTestSearch", "W1", TBrowseFilter());
    ASSERT_EQ(list.RecordCount(), 1);
    EXPECT_EQ(list.FieldByName("szConfigId").AsString(), "Gamma");
    EXPECT_EQ(list.FieldByName("szDefaultValue").AsString(), "g");
}

TEST_F(Configuration, ListsOfEmptyTablesAreNone)
{
    // Owner ids come back sorted without regard to case; the test compares them with a
    // case-insensitive sort of themselves.
    const auto owners = Config()->GetObjectIds();
    ASSERT_NE(owners, nullptr);
    QStringList sorted = *owners;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(*owners, sorted);
    EXPECT_TRUE(owners->contains("TCommon"));

    const auto types = Config()->GetDataTypes();
    ASSERT_NE(types, nullptr);
    QStringList ids;
    for (const auto& t : *types)
        ids << t->Key;
    ids.sort();
    // Exactly these six data types are seeded.
    EXPECT_EQ(ids, QStringList({"boolean", "currency", "datetime", "float", "integer", "string"}));
    const auto integer = Config()->GetDataType("integer");
    ASSERT_NE(integer, nullptr);
    EXPECT_EQ(integer->szDataTypeName, "Integer");
    EXPECT_EQ(Config()->GetDataType("none"), nullptr);

    // Emptied inside this transaction only.
    connection->ExecSQL("DELETE FROM CRV_SYS_Configuration");
    connection->ExecSQL("DELETE FROM CRV_SYS_ConfigurationDataType");
    // Once the tables are empty, both lists come back as nullptr rather than as empty lists.
    EXPECT_EQ(Config()->GetObjectIds(), nullptr);
    EXPECT_EQ(Config()->GetDataTypes(), nullptr);
    // Rolling back brings the seeded rows back, and the owner list with them.
    connection->Rollback();
    EXPECT_NE(Config()->GetObjectIds(), nullptr);
}

TEST_F(Configuration, EverySeededDefaultIsValidForItsDataType)
{
    auto q = connection->Open("SELECT szObjectId, szConfigId, szDefaultValue, szDataTypeId FROM CRV_SYS_Configuration");
    int checked = 0;
    // The counter goes up for every row, including skipped empty defaults.
    for (; !q->Eof(); q->Next(), ++checked) {
        const QString value = q->FieldByName("szDefaultValue").AsString();
        // The empty default is skipped here because an empty value is accepted as valid.
        if (value.isEmpty())
            continue;  // an empty default is accepted like an empty value
        EXPECT_TRUE(THelper::IsValidValue(value, q->FieldByName("szDataTypeId").AsString()))
            << q->FieldByName("szObjectId").AsString().toStdString() << " / "
            << q->FieldByName("szConfigId").AsString().toStdString() << " = " << value.toStdString();
    }
    // Guards against a query that returns nothing and so would pass without checking anything.
    EXPECT_GT(checked, 100);
}

// The windows keep the session's rights, settings, currencies, workplaces, taxes and months while
// the stamp stands: a write of any of them moves it, also through a group's deletion (its grants
// and memberships go by cascade, which fires no trigger of their own); the writes of documents
// (an exchange rate, a bank reconciliation's date) leave it, so that it is no row every save locks.
TEST_F(Configuration, TheStampOfTheSessionFactsMovesWithTheirWritesOnly)
{
    // Both currencies must exist for the symbol update and the exchange rate below. INSERT IGNORE
    // keeps rows that are already there.
    Exec(
        "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES "
        "('IDR', 'Rupiah', 'Rp'), ('USD', 'US dollar', '$')");
    // These deletes let the later inserts of STAMP rows and of the 2031 rate run again on a
    // database that already holds them.
    Exec("DELETE FROM CRV_SYS_Group WHERE szGroupId = 'STAMP'");
    // The user 'stamp' exists so that it can be put into the group and then deleted with its
    // membership.
    Exec("INSERT IGNORE INTO CRV_SYS_User (szUserId, szName, szWorkplaceId) VALUES ('stamp', 'Stamp', 'W1')");
    Exec("DELETE FROM CRV_GEN_Tax WHERE szTaxId = 'STAMP'");
    Exec("DELETE FROM CRV_GEN_ExchangeRate WHERE szWorkplaceId = 'W1' AND dtmDate = '2031-01-01'");
    AddGeneral("TTestStamp", "General", "def", "");
    AddWorkplace("TTestStamp", "W1", "Per workplace", "def", "");
    struct TCase
    {
        const char* write;
        QString statement;
        bool moves;
    };
    // The cases run in order and build on each other. The grant and the membership need the group
    // added first, the user's deletion drops the membership, and the group's deletion drops its
    // grants. The last two cases are document writes, which must leave the stamp alone.
    const std::vector<TCase> cases = {
        {"a group added", "INSERT INTO CRV_SYS_Group (szGroupId, szDescription) VALUES ('STAMP', 'test')", true},
        {"a right granted",
         "INSERT INTO CRV_SYS_GroupAccessRight (szGroupId, szFormId, szAccessRightId) SELECT 'STAMP', szFormId, "
         "szAccessRightId FROM CRV_SYS_AccessRight ORDER BY szFormId, szAccessRightId LIMIT 1",
         true},
        {"a user put into a group", "INSERT INTO CRV_SYS_UserGroup (szUserId, szGroupId) VALUES ('stamp', 'STAMP')",
         true},
        {"a user deleted with the memberships", "DELETE FROM CRV_SYS_User WHERE szUserId = 'stamp'", true},
        {"a group deleted with its grants and members", "DELETE FROM CRV_SYS_Group WHERE szGroupId = 'STAMP'", true},
        {"a workplace's setting",
         "INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) VALUES "
         "('W1', 'TTestStamp', 'Per workplace', 'w1') ON DUPLICATE KEY UPDATE szValue = 'w1'",
         true},
        {"a general setting",
         "INSERT INTO CRV_SYS_ConfigurationGeneral (szObjectId, szConfigId, szValue) VALUES ('TTestStamp', "
         "'General', 'g') ON DUPLICATE KEY UPDATE szValue = 'g'",
         true},
        {"a setting's default",
         "UPDATE CRV_SYS_Configuration SET szDefaultValue = 'other' WHERE szObjectId = 'TTestStamp' AND "
         "szConfigId = 'General'",
         true},
        {"a currency's symbol", "UPDATE CRV_GEN_Currency SET szSymbol = 'US$' WHERE szCurrencyId = 'USD'", true},
        {"a workplace renamed", "UPDATE CRV_GEN_Workplace SET szWpName = 'Renamed' WHERE szWorkplaceId = 'W3'", true},
        {"a tax added", "INSERT INTO CRV_GEN_Tax (szTaxId, szTaxName, decValue) VALUES ('STAMP', 'test', 11)", true},
        {"a month renamed", "UPDATE CRV_GEN_MonthOfYear SET szMonthId = CONCAT(szMonthId, '.') WHERE intSequenceId = 1",
         true},
        {"an exchange rate",
         "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
         "decSellingRate, decBuyingRate) VALUES ('W1', 'USD', 'IDR', '2031-01-01', 15680, 15600)",
         false},
        {"a bank reconciliation's date",
         "INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) VALUES "
         "('W1', 'TBankReconciliation', 'Last reconciliation date', '2031-01-31') ON DUPLICATE KEY UPDATE "
         "szValue = '2031-01-31'",
         false},
    };
    IConfiguration* config = Config();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.write);
        // The stamp is read before and after each write. The write must change it exactly when the
        // case says it moves.
        const std::optional<quint64> before = config->GetSessionFactsStamp();
        ASSERT_TRUE(before.has_value());
        Exec(c.statement);
        const std::optional<quint64> after = config->GetSessionFactsStamp();
        EXPECT_EQ(after != before, c.moves);
        // the settings' read brings the same stamp along
        std::optional<quint64> withSettings;
        // The overload with an out-parameter returns the stamp together with the settings. That
        // stamp must equal the one just read, and the values must equal the plain overload's.
        const QStringList values =
            config->GetConfigs("W1", {{"TTestStamp", "Per workplace"}, {"TTestStamp", "General"}}, withSettings);
        EXPECT_EQ(withSettings, after);
        EXPECT_EQ(values, config->GetConfigs("W1", {{"TTestStamp", "Per workplace"}, {"TTestStamp", "General"}}));
    }
    // Strips the "." that the month case appended and puts back the dollar symbol, undoing those
    // two cases' changes.
    Exec(
        "UPDATE CRV_GEN_MonthOfYear SET szMonthId = LEFT(szMonthId, CHAR_LENGTH(szMonthId) - 1) WHERE "
        "intSequenceId = 1");
    Exec("UPDATE CRV_GEN_Currency SET szSymbol = '$' WHERE szCurrencyId = 'USD'");
}
