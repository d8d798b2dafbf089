/*
 * Exercises the product manager against a database seeded by InventoryFixture, as user "clerk" of
 * a chosen workplace. Each test resets the tables and adds products through IProduct. It then
 * checks the stored rows with raw SQL and reads them back through the same manager, so both the
 * writing and the reading paths are covered. Supplier rows are kept per workplace, and the manager
 * writes and reads only those of the logged-on user's workplace. To switch workplace, LogOnAt is
 * called again so the manager is fetched for the new user. Lot, pigment, group and unit managers
 * come from the same factory to test the links between tables.
 */
#include <gtest/gtest.h>

#include "framework/Errors.h"
#include "inventory/InterfaceCIPig.h"
#include "inventory/InterfaceProduct.h"
#include "inventory/InterfaceProductGroup.h"
#include "inventory/InterfaceProductLot.h"
#include "reference/InterfaceUom.h"
#include "tests/inventory/InventoryFixture.h"
#include "ui/Helper.h"

using namespace InventoryFixture;

namespace {
class Products : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        // Reset runs before the first LogOnAt, so every test starts from the fixture's rows with
        // the W1 user.
        Reset([this](const QString& sql) { Exec(sql); });
        LogOnAt("W1");
    }
    // The managers made from now on work for a user of that workplace.
    void LogOnAt(const QString& workplaceId)
    {
        // Each call replaces the whole user; only the workplace differs between calls, the user id
        // stays clerk.
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = workplaceId;
        UseSectionTexts(nullptr);
        products = factory->Get<IProduct>(TProductConstants::ManagerClassName());
    }
    // "workplace:supplier:priority" of every stored supplier row of the product, in key order.
    QStringList StoredSuppliers(const QString& productId)
    {
        // Each row reads like W1:S1:2 for workplace W1, supplier S1, priority 2. Ordering by
        // workplace then supplier makes the result comparable with a fixed list, whatever order
        // the rows were inserted in.
        auto q = connection->Open(TSql::Fill(
            "SELECT CONCAT(szWorkplaceId, ':', szSupplierId, ':', intPriorityId) AS s FROM CRV_INV_ProductSupplier "
            "WHERE szProductId = %s ORDER BY szWorkplaceId, szSupplierId",
            {TSql::Text(productId)}));
        QStringList rows;
        for (q->First(); !q->Eof(); q->Next())
            rows << q->FieldByName("s").AsString();
        return rows;
    }
    IProduct* products = nullptr;
};
}  // namespace

TEST_F(Products, EveryValueIsStoredAndReadBackWithTheUsersSuppliers)
{
    // The name holds a quote and a backslash, and the description a newline, so the round trip
    // also shows they are stored as values and not broken inside the SQL text.
    TEntryProduct p = Product("PX-220", "Primer O'Neil \\ grey");
    p.szDescription = "Two\nlines";
    p.szTypeId = "Liquid";
    p.decQtyMin = 12.5;
    p.isVATSubject = false;
    p.szProductGroupId = "G2";
    p.szCIPigId = "P1";
    p.szBarcodeId = "8991234";
    p.szProductNotes = "Keep dry";
    p.isDiscontinue = true;
    p.szCategoryId_1 = "COLOR";
    p.szCategoryItemId_1 = "RED";
    p.szCategoryId_20 = "SIZE";
    p.szCategoryItemId_20 = "XL";
    // The record's own workplace is not the one written: the user's is.
    TEntryProductSupplier other = Supplier("PX-220", "S2", 1, "Main");
    other.szWorkplaceId = "W2";
    // S1 has no description and S2 has "Main"; both show up that way in the read-back list below.
    p.Suppliers = {Supplier("PX-220", "S1", 2), other};
    products->AddEntry(p);

    // Compared inside SQL, where MySQL yields 1 when the stored decimal equals 12.5.
    EXPECT_EQ(SelectText("SELECT decQtyMin = 12.5 FROM CRV_INV_Product WHERE szProductId = 'PX-220'"), "1");
    EXPECT_EQ(SelectText("SELECT CONCAT(szCategoryId_1, '/', szCategoryId_20) FROM CRV_INV_Product"), "COLOR/SIZE");
    // Both rows carry W1 although other was set to W2, and the priorities 2 and 1 are kept as
    // given.
    EXPECT_EQ(StoredSuppliers("PX-220"), QStringList({"W1:S1:2", "W1:S2:1"}));

    const auto got = products->GetProduct("PX-220");
    ASSERT_NE(got, nullptr);
    // Walks the field table instead of naming members, so a column added to kProductFields is
    // checked without changing this test; only fields that write are compared with what was added.
    for (const auto& f : kProductFields.Fields()) {
        // The slot category ids were stored as COLOR and SIZE (checked above) yet come back empty
        // from GetProduct.
        if (f.Column().startsWith("szCategoryId_")) {
            EXPECT_EQ(f.Get(*got).toString(), "") << "the slot ids are the dialog's";
        } else if (f.Writes()) {
            EXPECT_EQ(f.Get(*got), f.Get(p)) << f.Column().toStdString();
        }
    }
    // Names joined from other tables: Box and Piece for the product's units, Additives for group
    // G2, Pigment Red 254 for P1.
    EXPECT_EQ(got->szUomName, "Box");
    EXPECT_EQ(got->szUomNameSmallest, "Piece");
    EXPECT_EQ(got->szProductGroupName, "Additives");
    EXPECT_EQ(got->szCIPigName, "Pigment Red 254");
    ASSERT_EQ(got->Suppliers.size(), 2u);
    QStringList suppliers;
    for (const auto& s : got->Suppliers)
        suppliers << QStringList{s.szProductId,
                                 s.szWorkplaceId,
                                 s.szSupplierId,
                                 s.szSupplierName,
                                 QString::number(s.intPriorityId),
                                 s.szDescription}
                         .join("|");
    // Sorted because the read order is not what this test checks; each entry is
    // product|workplace|supplier|name|priority|description.
    suppliers.sort();
    EXPECT_EQ(suppliers, QStringList({"PX-220|W1|S1|Supplier one|2|", "PX-220|W1|S2|Supplier two|1|Main"}));

    EXPECT_TRUE(products->IsEntryExist("PX-220"));
    EXPECT_FALSE(products->IsEntryExist("px-999"));
    EXPECT_EQ(products->GetProductName("PX-220"), "Primer O'Neil \\ grey");
    // A missing product gives an empty name and a null product rather than a throw.
    EXPECT_EQ(products->GetProductName("PX-999"), "");
    EXPECT_EQ(products->GetProduct("PX-999"), nullptr);
    // Only item ids in the slots count: XL is slot 20's item, SIZE is only that slot's category
    // id.
    EXPECT_TRUE(products->IsProductCategoryItemExist("PX-220", "XL"));
    EXPECT_FALSE(products->IsProductCategoryItemExist("PX-220", "SIZE"));  // a category id is not an item
    EXPECT_FALSE(products->IsProductCategoryItemExist("PX-220", ""));      // empty slots hold no item
}

TEST_F(Products, AnUpdateReplacesOnlyTheUsersWorkplaceSuppliers)
{
    TEntryProduct p = Product("PX-220");
    p.Suppliers = {Supplier("PX-220", "S1", 2), Supplier("PX-220", "S2", 1)};
    products->AddEntry(p);
    // Two W1 suppliers are stored before the switch to W2.
    LogOnAt("W2");
    TEntryProduct fromW2 = *products->GetProduct("PX-220");
    EXPECT_TRUE(fromW2.Suppliers.empty()) << "W1's suppliers are not W2's";
    fromW2.Suppliers = {Supplier("PX-220", "S9", 0)};
    // Updating from W2 adds W2's row and leaves both W1 rows as they were.
    products->UpdateEntry(fromW2);
    EXPECT_EQ(StoredSuppliers("PX-220"), QStringList({"W1:S1:2", "W1:S2:1", "W2:S9:0"}));

    LogOnAt("W1");
    TEntryProduct fromW1 = *products->GetProduct("PX-220");
    fromW1.szProductName = "Primer 2";
    fromW1.Suppliers = {Supplier("PX-220", "S2", 1)};
    // From W1 the list [S2] replaces W1's two rows: S1 goes, W2's S9 stays, and the name change is
    // stored in the same update.
    products->UpdateEntry(fromW1);
    EXPECT_EQ(StoredSuppliers("PX-220"), QStringList({"W1:S2:1", "W2:S9:0"}));
    EXPECT_EQ(products->GetProductName("PX-220"), "Primer 2");

    // Two suppliers of priority 0 are two suppliers.
    fromW1.Suppliers = {Supplier("PX-220", "S1", 0), Supplier("PX-220", "S2", 0)};
    // Equal priorities must not merge suppliers: both rows are stored and both are read back.
    products->UpdateEntry(fromW1);
    EXPECT_EQ(StoredSuppliers("PX-220"), QStringList({"W1:S1:0", "W1:S2:0", "W2:S9:0"}));
    EXPECT_EQ(products->GetProduct("PX-220")->Suppliers.size(), 2u);
}

TEST_F(Products, AnUnknownSupplierIsRefusedAndNothingIsWritten)
{
    TEntryProduct p = Product("PX-220");
    p.Suppliers = {Supplier("PX-220", "S1", 0), Supplier("PX-220", "S9", 1)};  // S9 is W2's
    // S9 exists only for W2, so the add fails as a whole; neither the product nor S1's row remains
    // and no write is left open.
    EXPECT_THROW(products->AddEntry(p), EDatabaseError);
    EXPECT_FALSE(products->IsEntryExist("PX-220"));
    EXPECT_FALSE(connection->HasPendingWrites());

    p.Suppliers = {Supplier("PX-220", "S1", 0)};
    products->AddEntry(p);
    TEntryProduct changed = p;
    changed.szProductName = "Changed";
    changed.Suppliers = {Supplier("PX-220", "NOPE", 0)};
    // The failed update keeps the old name Primer and the old supplier list, so the product row
    // change is undone along with the supplier change.
    EXPECT_THROW(products->UpdateEntry(changed), EDatabaseError);
    EXPECT_EQ(products->GetProductName("PX-220"), "Primer");
    EXPECT_EQ(StoredSuppliers("PX-220"), QStringList({"W1:S1:0"}));
}

TEST_F(Products, CurrencyComesFromTheFirstSupplierElseTheBaseCurrency)
{
    // Sets W1's base currency to IDR, inserting the configuration row or overwriting it.
    Exec(
        "INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) VALUES "
        "('W1', 'TCurrency', 'Base currency id', 'IDR') ON DUPLICATE KEY UPDATE szValue = 'IDR'");
    products->AddEntry(Product("PX-300"));
    // With no supplier, or for an unknown product, the base currency is returned.
    EXPECT_EQ(products->GetProductCurrencyId("W1", "PX-300"), "IDR");
    EXPECT_EQ(products->GetProductCurrencyId("W1", "NO-SUCH"), "IDR");

    TEntryProduct p = Product("PX-220");
    p.Suppliers = {Supplier("PX-220", "S1", 2), Supplier("PX-220", "S2", 1)};
    products->AddEntry(p);
    // The first supplier is the one with the lowest priority: S2 (1) before S1 (2), giving EUR,
    // S2's currency.
    EXPECT_EQ(products->GetProductCurrencyId("W1", "PX-220"), "EUR");
    p.Suppliers = {Supplier("PX-220", "S1", 0), Supplier("PX-220", "S2", 1)};
    products->UpdateEntry(p);
    // Moving S1 to priority 0 puts it first, so its USD wins.
    EXPECT_EQ(products->GetProductCurrencyId("W1", "PX-220"), "USD");
}

TEST_F(Products, SpecTextLotsAndMissingProducts)
{
    TEntryProduct p = Product("PX-220");
    p.szCategoryItemId_1 = "A";
    p.szCategoryItemId_4 = "B";
    p.szCategoryItemId_20 = "C";
    products->AddEntry(p);
    // The twenty slot items are joined with commas, and empty slots stay as empty fields.
    const QString itemText = THelper::ProductSpecText(*products->GetProduct("PX-220"));
    // Slot 1 holds A, slots 2 and 3 are empty, slot 4 holds B. Slots 5 to 19 are fifteen empty
    // fields, so 16 commas stand between B and slot 20's C.
    EXPECT_EQ(itemText, "A,,,B" + QString(16, ',') + "C");
    EXPECT_EQ(itemText.count(','), 19);
    // A default product still gives twenty empty fields, that is 19 commas.
    EXPECT_EQ(THelper::ProductSpecText(TEntryProduct()), QString(19, ','));

    // With no lot the manager returns null, not an empty list.
    EXPECT_EQ(products->GetProductLots("PX-220"), nullptr);
    auto* lots = factory->Get<IProductLot>(TProductLotConstants::ManagerClassName());
    TEntryProductLot lot;
    lot.szProductId = "PX-220";
    lot.szLotId = "L-0425";
    lots->AddEntry(lot);
    const auto pairs = products->GetProductLots("PX-220");
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(pairs->size(), 1u);
    // The lot id is the key; the value is empty for this lot.
    EXPECT_EQ((*pairs)[0]->Key + "=" + (*pairs)[0]->Value, "L-0425=");
}

// Each slot's item in its own place, and the slots' category ids never: the twenty members are
// set by their column names, so a slot list out of order or naming a category id shows here.
TEST(ProductSpecText, EverySlotsItemStandsInItsPlace)
{
    TEntryProduct p;
    QStringList items;
    // Category ids C1..C20 are set as well, so any of them showing up in the text would break the
    // expected I1,...,I20.
    for (int slot = 1; slot <= 20; ++slot) {
        for (const auto& f : kProductFields.Fields()) {
            if (f.Column() == QStringLiteral("szCategoryItemId_%1").arg(slot))
                f.Set(p, QStringLiteral("I%1").arg(slot));
            else if (f.Column() == QStringLiteral("szCategoryId_%1").arg(slot))
                f.Set(p, QStringLiteral("C%1").arg(slot));
        }
        items << QStringLiteral("I%1").arg(slot);
    }
    EXPECT_EQ(THelper::ProductSpecText(p), items.join(','));
    p.szCategoryItemId_20.clear();
    // Clearing slot 20 leaves a trailing comma: the text keeps its twenty fields.
    EXPECT_TRUE(THelper::ProductSpecText(p).endsWith("I19,"));
}

TEST_F(Products, ThingsInUseStayAndAProductGoesWithItsSuppliers)
{
    TEntryProduct p = Product("PX-220");
    p.szCIPigId = "P1";
    p.Suppliers = {Supplier("PX-220", "S1", 0)};
    // PX-220 uses pigment P1 and supplier S1, while PX-300 is named by lot L-1 below.
    products->AddEntry(p);
    products->AddEntry(Product("PX-300"));
    auto* lots = factory->Get<IProductLot>(TProductLotConstants::ManagerClassName());
    TEntryProductLot lot;
    lot.szProductId = "PX-300";
    lot.szLotId = "L-1";
    lots->AddEntry(lot);

    auto* pigments = factory->Get<ICIPig>(TCIPigConstants::ManagerClassName());
    auto* groups = factory->Get<IProductGroup>(TProductGroupConstants::ManagerClassName());
    auto* units = factory->Get<IUom>(TUomConstants::ManagerClassName());
    // Each delete is refused while another row still refers to the one being deleted.
    EXPECT_THROW(pigments->DeleteEntry("P1"), EDatabaseError);
    EXPECT_THROW(groups->DeleteEntry("G1"), EDatabaseError);
    EXPECT_THROW(units->DeleteEntry("COUNT", "PCS"), EDatabaseError);
    EXPECT_THROW(products->DeleteEntry("PX-300"), EDatabaseError);  // a lot names it
    EXPECT_NE(pigments->GetEntryCIPig("P1"), nullptr);
    EXPECT_TRUE(products->IsEntryExist("PX-300"));
    // The refusals leave no open write and every row in place.
    EXPECT_FALSE(connection->HasPendingWrites());

    // Deleting PX-220 also removes its supplier row; the supplier table ends empty because PX-220
    // was the only product with suppliers.
    products->DeleteEntry("PX-220");
    EXPECT_FALSE(products->IsEntryExist("PX-220"));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_ProductSupplier"), 0);
    groups->DeleteEntry("G2");  // nothing uses it
    EXPECT_FALSE(groups->IsEntryExist("G2"));
}

TEST_F(Products, TheListSearchesSevenColumnsWithTheKeywordAsAValue)
{
    TEntryProduct a = Product("PX-220", "Primer");
    a.szCIPigId = "P1";
    products->AddEntry(a);
    TEntryProduct b = Product("PX-300", "Thinner");
    b.szProductGroupId = "G2";
    b.szDescription = "for 50% dilution";
    products->AddEntry(b);
    // Runs the manager's list query with the typed keyword for W1 and returns sorted id/group-name
    // pairs, so row order does not matter.
    auto browse = [&](const QString& typed) {
        TQuery dataset;
        products->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword(typed).SetWorkplace("W1"));
        QStringList ids;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            ids << dataset.FieldByName("szProductId").AsString() + "/" +
                       dataset.FieldByName("szProductGroupName").AsString();
        ids.sort();
        return ids;
    };
    // An empty keyword lists every product: PX-220 in group Paints, PX-300 in Additives.
    EXPECT_EQ(browse(""), QStringList({"PX-220/Paints", "PX-300/Additives"}));
    EXPECT_EQ(browse("red 254"), QStringList({"PX-220/Paints"}));       // pigment name
    EXPECT_EQ(browse("additives"), QStringList({"PX-300/Additives"}));  // group name
    EXPECT_EQ(browse("dilution"), QStringList({"PX-300/Additives"}));   // description
    // A keyword holding a quote and a comment marker matches nothing; spliced into the SQL it
    // would have matched every row.
    EXPECT_EQ(browse("' OR 1=1 -- "), QStringList());
}
