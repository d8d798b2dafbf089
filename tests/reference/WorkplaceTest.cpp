/*
 * Tests the workplace manager against a real test database. Before each test the fixture empties
 * CRV_GEN_Workplace, commits, and fetches the manager from the factory, so a test starts with no
 * workplaces but keeps the reference rows such as workplace types. Sample builds one fully filled
 * entry to add or compare against, and Browse returns the ids the data browser finds for a
 * keyword. Some tests read through a second connection to prove a write was committed, not just
 * visible in the fixture's session.
 */
#include <gtest/gtest.h>

#include "framework/Errors.h"
#include "reference/InterfaceWorkplace.h"
#include "tests/support/TestDatabase.h"

namespace {
// Every field gets its own value, so a column mapped to the wrong field shows up on read-back; the
// newline in the address checks that multi-line text survives.
TEntryWorkplace Sample(const QString& id, const QString& name)
{
    TEntryWorkplace e;
    e.szWorkplaceId = id;
    e.szWpName = name;
    e.szWpTypeId = "BR";
    e.szAddress = "Jl. Merdeka 1\nBlok B";
    e.szCity = "Bandung";
    e.szState = "Jawa Barat";
    e.szPostalCode = "40111";
    e.szCountry = "Indonesia";
    e.szPhoneNumber_1 = "0221234";
    e.szPhoneNumber_2 = "0225678";
    e.szFaxNumber = "0229999";
    e.szEmail = "bdg@example.com";
    e.szWebsite = "https://example.com/bandung";
    return e;
}

class Workplace : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        // Without the commit, other connections would still see rows from earlier tests.
        connection->ExecSQL("DELETE FROM CRV_GEN_Workplace");
        connection->Commit();
        workplaces = factory->Get<IWorkplace>(TWorkplaceConstants::ManagerClassName());
    }

    // Sorting makes the expected lists independent of the order the query returns rows in.
    QStringList Browse(const QString& typed)
    {
        TQuery dataset;
        workplaces->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword(typed));
        QStringList ids;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            ids << dataset.FieldByName("szWorkplaceId").AsString();
        ids.sort();
        return ids;
    }

    IWorkplace* workplaces = nullptr;
};
}  // namespace

TEST_F(Workplace, AddedWorkplaceReadsBackEveryFieldInItsOwnPlace)
{
    workplaces->AddEntry(Sample("BDG", "Bandung branch"));
    const auto e = workplaces->GetEntry("BDG");
    ASSERT_NE(e, nullptr);
    const TEntryWorkplace s = Sample("BDG", "Bandung branch");
    EXPECT_EQ(e->szWpName, s.szWpName);
    EXPECT_EQ(e->szWpTypeId, "BR");
    EXPECT_EQ(e->szAddress, s.szAddress);
    EXPECT_EQ(e->szCity, s.szCity);
    EXPECT_EQ(e->szState, s.szState);
    EXPECT_EQ(e->szPostalCode, "40111");  // not swapped with the country
    EXPECT_EQ(e->szCountry, "Indonesia");
    EXPECT_EQ(e->szPhoneNumber_1, s.szPhoneNumber_1);
    EXPECT_EQ(e->szPhoneNumber_2, s.szPhoneNumber_2);
    EXPECT_EQ(e->szFaxNumber, s.szFaxNumber);
    EXPECT_EQ(e->szEmail, s.szEmail);
    EXPECT_EQ(e->szWebsite, s.szWebsite);
    // committed: another session sees it
    auto other = TTestDatabase::Instance().NewConnection();
    auto q = other->Open("SELECT szWpTypeName FROM View_Workplace_Workplace WHERE szWorkplaceId = 'BDG'");
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->Fields(0).AsString(), "Branch");
}

TEST_F(Workplace, KeywordFindsByIdOrNameAndQuotesStayInsideTheLiteral)
{
    workplaces->AddEntry(Sample("JKT", "Jakarta head office"));
    workplaces->AddEntry(Sample("O'B\\1", "O'Brien \\ back office"));
    workplaces->AddEntry(Sample("SBY_2", "Surabaya"));
    // An empty keyword lists everything, and "  jakarta " shows the keyword is trimmed and matched
    // against the name without regard to case.
    EXPECT_EQ(Browse(""), QStringList({"JKT", "O'B\\1", "SBY_2"}));
    EXPECT_EQ(Browse("  jakarta "), QStringList({"JKT"}));
    // Quotes, backslashes and SQL text are matched as literal characters, so the injection-style
    // keyword finds nothing and the query still runs.
    EXPECT_EQ(Browse("O'B\\"), QStringList({"O'B\\1"}));
    EXPECT_EQ(Browse("brien \\ back"), QStringList({"O'B\\1"}));
    EXPECT_EQ(Browse("' OR 1=1 -- "), QStringList());
    // wildcards the user types keep their meaning
    EXPECT_EQ(Browse("J%office"), QStringList({"JKT"}));
    EXPECT_EQ(Browse("SBY_"), QStringList({"SBY_2"}));
}

TEST_F(Workplace, IdWithQuoteIsStoredWithTheQuote)
{
    workplaces->AddEntry(Sample("A'1", "Quote"));
    // The raw SELECT doubles the quote as SQL requires, proving the id is stored as A'1; a false
    // for "A" shows the lookup matches the whole id, not a prefix.
    EXPECT_EQ(SelectText("SELECT szWpName FROM CRV_GEN_Workplace WHERE szWorkplaceId = 'A''1'"), "Quote");
    EXPECT_TRUE(workplaces->IsEntryExist("A'1"));
    EXPECT_FALSE(workplaces->IsEntryExist("A"));
}

TEST_F(Workplace, UpdateChangesTheRowAndUnchangedUpdateKeepsIt)
{
    workplaces->AddEntry(Sample("BDG", "Bandung"));
    TEntryWorkplace changed = Sample("BDG", "Bandung city");
    changed.szPostalCode = "40222";
    changed.szCountry = "ID";
    changed.szWpTypeId = "WH";
    workplaces->UpdateEntry(changed);
    auto e = workplaces->GetEntry("BDG");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->szWpName, "Bandung city");
    EXPECT_EQ(e->szPostalCode, "40222");
    EXPECT_EQ(e->szCountry, "ID");
    EXPECT_EQ(e->szWpTypeId, "WH");
    // Repeating an update that changes nothing must not raise.
    workplaces->UpdateEntry(changed);
    EXPECT_EQ(workplaces->GetEntry("BDG")->szWpName, "Bandung city");
}

TEST_F(Workplace, FailedWritesRaiseAndLeaveTheDataAsItWas)
{
    workplaces->AddEntry(Sample("BDG", "Bandung"));
    // A duplicate id, an update of an absent id and an unknown type id must each raise
    // EDatabaseError and leave the table unchanged, with no write left open afterwards.
    EXPECT_THROW(workplaces->AddEntry(Sample("BDG", "Other")), EDatabaseError);
    EXPECT_EQ(workplaces->GetEntry("BDG")->szWpName, "Bandung");
    EXPECT_THROW(workplaces->UpdateEntry(Sample("NONE", "Ghost")), EDatabaseError);
    EXPECT_EQ(workplaces->GetEntry("NONE"), nullptr);
    TEntryWorkplace badType = Sample("X1", "Bad type");
    badType.szWpTypeId = "NOPE";
    EXPECT_THROW(workplaces->AddEntry(badType), EDatabaseError);
    EXPECT_FALSE(workplaces->IsEntryExist("X1"));
    EXPECT_FALSE(connection->HasPendingWrites());
}

TEST_F(Workplace, APostalCodeLongerThanItsColumnIsRefusedWhateverTheCutPartHolds)
{
    workplaces->AddEntry(Sample("BDG", "Bandung"));
    const QString message = "Postal code is too long: at most 10 characters.";
    // Every code exceeds 10 characters only through whitespace or an 11th character: " \t padded
    // \r\n" is 12 and "40111     \n" is 11, yet both would fit once trimmed, so the check must
    // count the raw text.
    for (const QString& code : {QString(" \t padded \r\n"), QString("40111     \n"), QString("12345678901")}) {
        SCOPED_TRACE(code.toStdString());
        TEntryWorkplace added = Sample("SBY", "Surabaya");
        added.szPostalCode = code;
        try {
            workplaces->AddEntry(added);
            ADD_FAILURE() << "stored";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), message);
        }
        EXPECT_FALSE(workplaces->IsEntryExist("SBY"));
        TEntryWorkplace changed = Sample("BDG", "Bandung renamed");
        changed.szPostalCode = code;
        try {
            workplaces->UpdateEntry(changed);
            ADD_FAILURE() << "stored";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), message);
        }
        const auto stored = workplaces->GetEntry("BDG");
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->szPostalCode, "40111");
        EXPECT_EQ(stored->szWpName, "Bandung");
    }
    EXPECT_FALSE(connection->HasPendingWrites());
}

TEST_F(Workplace, DeleteRemovesTheWorkplace)
{
    workplaces->AddEntry(Sample("BDG", "Bandung"));
    workplaces->AddEntry(Sample("JKT", "Jakarta"));
    workplaces->DeleteEntry("BDG");
    EXPECT_EQ(workplaces->GetEntry("BDG"), nullptr);
    EXPECT_FALSE(workplaces->IsEntryExist("BDG"));
    EXPECT_TRUE(workplaces->IsEntryExist("JKT"));
    auto other = TTestDatabase::Instance().NewConnection();
    EXPECT_EQ(other->Open("SELECT COUNT(*) FROM CRV_GEN_Workplace")->Fields(0).AsInteger(), 1);
}

TEST_F(Workplace, LookupsAnswerEmptyOrNoListWhenThereIsNothing)
{
    // With no rows, the pair list is nullptr rather than empty, and the lookups replace "stale"
    // with empty strings.
    EXPECT_EQ(workplaces->GetEntryPairData(), nullptr);
    EXPECT_EQ(workplaces->GetEntry("BDG"), nullptr);
    QString name = "stale", city = "stale";
    workplaces->GetWorkplaceName("BDG", name);
    workplaces->GetCity("BDG", city);
    EXPECT_EQ(name, "");
    EXPECT_EQ(city, "");

    workplaces->AddEntry(Sample("Z1", "Alpha"));
    workplaces->AddEntry(Sample("A1", "Beta"));
    const auto pairs = workplaces->GetEntryPairData();
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(pairs->size(), 2u);
    // Z1 comes first because "Alpha" sorts before "Beta".
    EXPECT_EQ((*pairs)[0]->Key, "Z1");  // ordered by name
    EXPECT_EQ((*pairs)[0]->Value, "Alpha");
    workplaces->GetWorkplaceName("A1", name);
    workplaces->GetCity("A1", city);
    EXPECT_EQ(name, "Beta");
    EXPECT_EQ(city, "Bandung");
}

TEST_F(Workplace, WorkplaceTypesComeOrderedByName)
{
    // The fixture only deletes workplaces, so these types come from the database's own reference
    // data.
    const auto types = workplaces->GetWorkplaceTypePairData();
    ASSERT_NE(types, nullptr);
    QStringList names;
    for (const auto& t : *types)
        names << t->Key + "=" + t->Value;
    EXPECT_EQ(names, QStringList({"BR=Branch", "HO=Head office", "WH=Warehouse"}));
}
