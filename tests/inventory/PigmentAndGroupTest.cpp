/*
 * Tests the pigment and product-group managers directly against the test database. SetUp resets
 * the inventory fixture, then empties the group and pigment tables so each test starts with
 * neither, and fetches both managers from the factory. Each test adds entries, reads them back as
 * key/value pairs and through the data browser, then checks existence, update, duplicate insertion
 * and deletion. Texts and Browse turn those results into string lists, so one expectation can
 * compare a whole ordering at once.
 */
#include <gtest/gtest.h>

#include "framework/Errors.h"
#include "inventory/InterfaceCIPig.h"
#include "inventory/InterfaceProductGroup.h"
#include "tests/inventory/InventoryFixture.h"

namespace {
class PigmentsAndGroups : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        InventoryFixture::Reset([this](const QString& sql) { Exec(sql); });
        // The fixture inserts G1, G2 and P1. Deleting them here lets each test add its own rows
        // and expect no pair data at the start.
        Exec("DELETE FROM CRV_INV_ProductGroup");
        Exec("DELETE FROM CRV_INV_ColorIndexPigment");
        pigments = factory->Get<ICIPig>(TCIPigConstants::ManagerClassName());
        groups = factory->Get<IProductGroup>(TProductGroupConstants::ManagerClassName());
    }
    // Renders each pair as "Key=Value" in the list's order. A null list gives an empty list.
    static QStringList Texts(const TPairList* pairs)
    {
        QStringList texts;
        if (pairs)
            for (const auto& p : *pairs)
                texts << p->Key + "=" + p->Value;
        return texts;
    }
    // Runs the manager's browser query with the typed text as keyword and collects the given id
    // column row by row, in the dataset's order.
    template <typename M>
    static QStringList Browse(M* manager, const QString& typed, const char* idField)
    {
        TQuery dataset;
        manager->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword(typed));
        QStringList ids;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            ids << dataset.FieldByName(idField).AsString();
        return ids;
    }
    static TEntryCIPig Pigment(const QString& id, const QString& name, const QString& description = {})
    {
        TEntryCIPig e;
        e.szCIPigId = id;
        e.szName = name;
        e.szDescription = description;
        return e;
    }
    static TEntryProductGroup Group(const QString& id, const QString& name, const QString& description = {})
    {
        TEntryProductGroup e;
        e.szProductGroupId = id;
        e.szProductGroupName = name;
        e.szDescription = description;
        return e;
    }
    ICIPig* pigments = nullptr;
    IProductGroup* groups = nullptr;
};
}  // namespace

TEST_F(PigmentsAndGroups, PigmentsArePickedAndListedByName)
{
    // With the table empty, the pair data is null rather than an empty list.
    EXPECT_EQ(pigments->GetEntryPairData(), nullptr);
    pigments->AddEntry(Pigment("PR254", "Red 254", "Diketopyrrolopyrrole"));
    pigments->AddEntry(Pigment("PB15", "Blue 15"));
    pigments->AddEntry(Pigment("PY'3", "Yellow O'3"));
    EXPECT_EQ(Texts(pigments->GetEntryPairData().get()),
              QStringList({"PB15=Blue 15", "PR254=Red 254", "PY'3=Yellow O'3"}));
    EXPECT_EQ(Browse(pigments, "", "szCIPigId"), QStringList({"PB15", "PR254", "PY'3"}));
    // "pyrrol" occurs only in PR254's description, so the keyword also searches descriptions. The
    // next line looks for a lower-case match that contains a quote.
    EXPECT_EQ(Browse(pigments, "pyrrol", "szCIPigId"), QStringList({"PR254"}));
    EXPECT_EQ(Browse(pigments, "o'3", "szCIPigId"), QStringList({"PY'3"}));

    EXPECT_TRUE(pigments->IsEntryExist("PB15"));
    EXPECT_FALSE(pigments->IsEntryExist("PB16"));
    pigments->UpdateEntry(Pigment("PB15", "Phthalo blue", "Copper"));
    const auto e = pigments->GetEntryCIPig("PB15");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->szName + "/" + e->szDescription, "Phthalo blue/Copper");
    // A duplicate id throws EDatabaseError, and the stored row keeps its updated name.
    EXPECT_THROW(pigments->AddEntry(Pigment("PB15", "Twice")), EDatabaseError);
    EXPECT_EQ(pigments->GetEntryCIPig("PB15")->szName, "Phthalo blue");
    pigments->DeleteEntry("PB15");
    EXPECT_EQ(pigments->GetEntryCIPig("PB15"), nullptr);
}

TEST_F(PigmentsAndGroups, GroupsAreListedByNameAndNamedEmptyWhenMissing)
{
    EXPECT_EQ(groups->GetEntryPairData(), nullptr);
    groups->AddEntry(Group("G2", "Additives"));
    groups->AddEntry(Group("G1", "Paints", "Wall and floor"));
    groups->AddEntry(Group("G3", "Brushes"));
    // The order G2, G3, G1 follows the names Additives, Brushes, Paints, not the ids.
    EXPECT_EQ(Browse(groups, "", "szProductGroupId"), QStringList({"G2", "G3", "G1"}));
    EXPECT_EQ(Browse(groups, "floor", "szProductGroupId"), QStringList({"G1"}));
    QStringList pairs = Texts(groups->GetEntryPairData().get());
    pairs.sort();  // in the database's order: only the set is promised
    EXPECT_EQ(pairs, QStringList({"G1=Paints", "G2=Additives", "G3=Brushes"}));

    // The variable starts as "stale", which proves that an unknown id overwrites it with an empty
    // name.
    QString name = "stale";
    groups->GetProductGroupName("G9", name);
    EXPECT_EQ(name, "");
    groups->GetProductGroupName("G1", name);
    EXPECT_EQ(name, "Paints");
    EXPECT_TRUE(groups->IsEntryExist("G1"));
    groups->UpdateEntry(Group("G1", "Coatings", "All"));
    EXPECT_EQ(groups->GetEntry("G1")->szProductGroupName, "Coatings");
    EXPECT_THROW(groups->AddEntry(Group("G1", "Twice")), EDatabaseError);
    // An empty id is refused as well.
    EXPECT_THROW(groups->AddEntry(Group("", "No id")), EDatabaseError);
    EXPECT_EQ(groups->GetEntry("G1")->szProductGroupName, "Coatings");
}
