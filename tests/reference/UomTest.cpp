/*
 * Tests the unit-of-measure manager against the test database. The tests cover composite
 * quantities such as "3/2/4" over "crate/six-pack/bottle" summed into one target unit, the
 * refusals for such input, conversions read in both directions, writes the database refuses, and
 * the key/value lists and browse queries. SetUp empties both unit tables and then fetches the
 * manager. It also maps each "TUom" message key to itself, so a thrown error's message can be
 * compared with the key name. The composite tests need AddBottles to run first.
 */
#include <gtest/gtest.h>

#include "framework/Errors.h"
#include "reference/InterfaceUom.h"
#include "tests/support/TestDatabase.h"

namespace {
// Builds a unit entry whose nickname is the first 10 characters of its name. For example,
// "six-pack" stays whole and "Kilo'gram" keeps 9 characters.
TEntryUom Unit(const char* uomClass, const char* id, const char* name)
{
    TEntryUom u;
    u.szUomClassId = QString::fromUtf8(uomClass);
    u.szUomId = QString::fromUtf8(id);
    u.szUomName = QString::fromUtf8(name);
    u.szUomNickname = QString::fromUtf8(name).left(10);
    return u;
}

// Every conversion built here belongs to the QUANTITY class, so the units it joins must have been
// inserted under that class.
TEntryUomConversion Conversion(const char* from, const char* to, double multiplier)
{
    TEntryUomConversion c;
    c.szUomClassId = "QUANTITY";
    c.szFromUomId = QString::fromUtf8(from);
    c.szToUomId = QString::fromUtf8(to);
    c.decMultiplier = multiplier;
    return c;
}

class Uom : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        // Conversions are deleted before units because a unit that a conversion still uses cannot
        // be deleted (see FailedWritesRaiseAndLeaveTheDataAsItWas).
        Exec("DELETE FROM CRV_GEN_UomConversion");
        Exec("DELETE FROM CRV_GEN_Uom");
        // Each key maps to its own name, so e.Message() equals the key string tested in the
        // refusal cases.
        UseSectionTexts([](const QString& section) {
            TNameValueList texts;
            if (section == "TUom")
                for (const char* key : {"Exception_InvalidCompositeUomConversion", "Exception_InvalidCompositeUomId",
                                        "Exception_InvalidCompositeValue"})
                    texts.Add(key, key);
            return texts;
        });
        uom = factory->Get<IUom>(TUomConstants::ManagerClassName());
    }
    // crate = 12 bottles, six-pack = 6 bottles, crate = 2 six-packs, jug = 1.5 bottles; a pallet
    // converts to nothing.
    void AddBottles()
    {
        // Pallet gets no conversion, so a composite that pairs it with bottle is refused as an
        // invalid unit id.
        for (const char* id : {"crate", "six-pack", "bottle", "jug", "pallet"})
            uom->InsertEntry(Unit("QUANTITY", id, id));
        uom->InsertEntryConversion(Conversion("crate", "bottle", 12));
        uom->InsertEntryConversion(Conversion("six-pack", "bottle", 6));
        // Only the larger-to-smaller direction is stored; the reverse factor is derived, as the 4
        // to 0.25 check in a later test shows.
        uom->InsertEntryConversion(Conversion("crate", "six-pack", 2));
        uom->InsertEntryConversion(Conversion("jug", "bottle", 1.5));
    }
    IUom* uom = nullptr;
};
}  // namespace

TEST_F(Uom, CompositeQuantitiesConvertExactly)
{
    AddBottles();
    struct Case
    {
        const char* name;
        const char* units;
        const char* target;
        const char* values;
        double bottles;
    };
    // Worked examples: 3 crates * 12 + 2 six-packs * 6 + 4 bottles = 36 + 12 + 4 = 52. For jugs, 2
    // * 1.5 + 1 = 4. For 2.5 crates, 2.5 * 12 = 30. For the negative case, -1 * 12 + 2 = -10. For
    // the exponent, 1e1 * 12 = 120. In the last case, 1 * 12 + 2 = 14, and the "x" past the target
    // unit is never parsed.
    const Case cases[] = {
        {"three units, largest first", "crate/six-pack/bottle", "bottle", "3/2/4", 52},
        {"zero parts add nothing", "crate/six-pack/bottle", "bottle", "0/0/7", 7},
        {"one part in the target unit", "bottle", "bottle", "9", 9},
        {"a multiplier of 1.5 is not ignored", "jug/bottle", "bottle", "2/1", 4},
        {"fractions are not cut", "crate/bottle", "bottle", "2.5/0", 30},
        {"a negative value subtracts", "crate/bottle", "bottle", "-1/2", -10},
        {"target in other letter case", "crate/bottle", "BOTTLE", "1/1", 13},
        {"blanks before a value", "crate/bottle", "bottle", "  1/ 1", 13},
        {"exponent", "crate/bottle", "bottle", "1e1/0", 120},
        {"parts after the target are not read", "crate/bottle/six-pack", "bottle", "1/2/x", 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT_DOUBLE_EQ allows a 4-ULP difference, so results such as 2 * 1.5 must come out
        // practically exact.
        EXPECT_DOUBLE_EQ(uom->GetFromComposite("QUANTITY", c.units, c.target, c.values), c.bottles);
    }
}

TEST_F(Uom, CompositeQuantitiesThatCannotBeReadAreRefusedWithTheirMessage)
{
    AddBottles();
    struct Case
    {
        const char* name;
        const char* units;
        const char* target;
        const char* values;
        const char* key;
    };
    // Each case names the message key the manager must raise. Target and unit-id problems are
    // checked with well-formed values, and value problems with valid units.
    const Case cases[] = {
        {"target not among the units", "crate/six-pack", "bottle", "1/1", "Exception_InvalidCompositeUomConversion"},
        {"empty target", "crate/bottle", "", "1/1", "Exception_InvalidCompositeUomConversion"},
        {"empty unit part", "crate//bottle", "bottle", "1/1/1", "Exception_InvalidCompositeUomId"},
        {"units that do not convert", "pallet/bottle", "bottle", "1/1", "Exception_InvalidCompositeUomId"},
        {"unknown unit", "box/bottle", "bottle", "1/1", "Exception_InvalidCompositeUomId"},
        {"fewer values than units", "crate/bottle", "bottle", "2", "Exception_InvalidCompositeValue"},
        {"more values than units", "crate/bottle", "bottle", "2/1/1", "Exception_InvalidCompositeValue"},
        {"a value that is not a number", "crate/bottle", "bottle", "2/x", "Exception_InvalidCompositeValue"},
        {"an empty value", "crate/bottle", "bottle", "/1", "Exception_InvalidCompositeValue"},
        {"a number with a tail", "crate/bottle", "bottle", "2kg/1", "Exception_InvalidCompositeValue"},
        {"a comma for the point", "crate/bottle", "bottle", "2,5/1", "Exception_InvalidCompositeValue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that returns instead of throwing is recorded as "no error". An exception of a
        // type other than EAppError escapes the loop and fails the whole test.
        try {
            uom->GetFromComposite("QUANTITY", c.units, c.target, c.values);
            ADD_FAILURE() << "no error";
        } catch (const EAppError& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.key));
        }
    }
}

TEST_F(Uom, ANewUnitConvertsToItselfAndConversionsWorkBothWays)
{
    uom->InsertEntry(Unit("QUANTITY", "box", "Box"));
    uom->InsertEntry(Unit("QUANTITY", "pcs", "Pieces"));
    // A newly inserted unit already converts to itself with 1, and to an unrelated unit with 0,
    // not with an error.
    EXPECT_DOUBLE_EQ(uom->GetConversion("QUANTITY", "box", "box"), 1);
    EXPECT_DOUBLE_EQ(uom->GetConversion("QUANTITY", "box", "pcs"), 0);

    uom->InsertEntryConversion(Conversion("box", "pcs", 4));
    EXPECT_DOUBLE_EQ(uom->GetConversion("QUANTITY", "box", "pcs"), 4);
    // The reverse of box→pcs 4 is 1/4 = 0.25. After the update to 8, it is 1/8 = 0.125.
    EXPECT_DOUBLE_EQ(uom->GetConversion("QUANTITY", "pcs", "box"), 0.25);
    uom->UpdateEntryConversion(Conversion("box", "pcs", 8));
    EXPECT_DOUBLE_EQ(uom->GetConversion("QUANTITY", "pcs", "box"), 0.125);

    const auto box = uom->GetEntryUom("QUANTITY", "box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->szUomName, "Box");
    // The two conversions are the unit's conversion to itself (1) and the stored box→pcs one (8).
    ASSERT_EQ(box->Conversions.size(), 2u);
    for (const auto& c : box->Conversions)
        EXPECT_DOUBLE_EQ(c.decMultiplier, c.szToUomId == "box" ? 1 : 8) << c.szToUomId.toStdString();
    // Lookup is per class: the same id under WEIGHT is not found.
    EXPECT_EQ(uom->GetEntryUom("WEIGHT", "box"), nullptr);

    uom->DeleteEntryConversion("QUANTITY", "box", "pcs");
    EXPECT_DOUBLE_EQ(uom->GetConversion("QUANTITY", "pcs", "box"), 0);
    // Deleting pcs succeeds here only because its box conversion was deleted first; compare the
    // refused delete in the next test.
    uom->DeleteEntry("QUANTITY", "pcs");
    EXPECT_FALSE(uom->IsEntryUomExist("QUANTITY", "pcs"));
    EXPECT_TRUE(uom->IsEntryUomExist("QUANTITY", "box"));
}

TEST_F(Uom, FailedWritesRaiseAndLeaveTheDataAsItWas)
{
    uom->InsertEntry(Unit("QUANTITY", "box", "Box"));
    uom->InsertEntry(Unit("QUANTITY", "pcs", "Pieces"));
    uom->InsertEntryConversion(Conversion("box", "pcs", 12));

    EXPECT_THROW(uom->InsertEntry(Unit("QUANTITY", "box", "Other")), EDatabaseError);
    EXPECT_THROW(uom->InsertEntry(Unit("NOCLASS", "kg", "Kilogram")), EDatabaseError);
    EXPECT_FALSE(uom->IsEntryUomExist("NOCLASS", "kg"));
    // The refused unit insert under an unknown class must leave no conversion row for "kg" behind.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GEN_UomConversion WHERE szFromUomId = 'kg'"), 0);
    // A zero or negative multiplier is refused by the database on update.
    for (double bad : {0.0, -2.0})
        EXPECT_THROW(uom->UpdateEntryConversion(Conversion("box", "pcs", bad)), EDatabaseError) << bad;
    EXPECT_THROW(uom->InsertEntryConversion(Conversion("box", "pcs", 6)), EDatabaseError);  // exists
    EXPECT_DOUBLE_EQ(uom->GetConversion("QUANTITY", "box", "pcs"), 12);
    // The delete is refused while box→pcs still references pcs. Afterwards pcs still exists and
    // still converts to itself with 1.
    EXPECT_THROW(uom->DeleteEntry("QUANTITY", "pcs"), EDatabaseError);  // a conversion still uses it
    EXPECT_TRUE(uom->IsEntryUomExist("QUANTITY", "pcs"));
    EXPECT_DOUBLE_EQ(uom->GetConversion("QUANTITY", "pcs", "pcs"), 1);
}

TEST_F(Uom, ListsGiveKeysAloneAndNoListWhenEmpty)
{
    // An empty class yields nullptr rather than an empty list.
    EXPECT_EQ(uom->GetUomPairData("QUANTITY"), nullptr);
    EXPECT_EQ(uom->GetListUomId("QUANTITY"), nullptr);
    const auto classes = uom->GetUomClassPairData();
    ASSERT_NE(classes, nullptr);
    // The classes come back ordered by key, and each has an empty value.
    EXPECT_EQ((*classes)[0]->Key, "AREA");  // ordered
    EXPECT_EQ((*classes)[0]->Value, "");

    uom->InsertEntry(Unit("QUANTITY", "pcs", "Pieces"));
    uom->InsertEntry(Unit("WEIGHT", "kg", "Kilo'gram"));
    const auto units = uom->GetUomPairData("WEIGHT");
    ASSERT_NE(units, nullptr);
    ASSERT_EQ(units->size(), 1u);
    // A quote in the name is stored and read back unchanged.
    EXPECT_EQ((*units)[0]->Value, "Kilo'gram");
    const auto ids = uom->GetListUomId("QUANTITY");
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ((*ids)[0]->Key, "pcs");
    EXPECT_EQ((*ids)[0]->Value, "");

    TQuery list;
    // The keyword matches part of the unit name, ignoring letter case ("gram" in "Kilo'gram").
    uom->PrepareDataBrowser(list, TBrowseFilter().SetKeyword("gram"));
    EXPECT_EQ(list.RecordCount(), 1);
    uom->PrepareDataBrowserConversion(list, TBrowseFilter().SetKeyword("Pieces"));
    EXPECT_EQ(list.RecordCount(), 1);  // pcs to itself
}
