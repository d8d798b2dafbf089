/*
 * Exercises the delivery-good manager directly against the database: saves, updates and deletions
 * with their stock rows and number series, order references, samples, returns, discount lines,
 * testing results, the list query and concurrent saves. SetUp seeds the fixture, sets a current
 * user clerk on W1 and replaces the section texts with the short templates of Texts. Thrown
 * messages can then be compared as plain strings such as "short '<id>' 9 PCS". Thrown turns an
 * operation's failure into its text, and Copy builds an edited delivery from a stored one. Row,
 * Counter, Available and Current read stock rows, key counters and the stock manager's figures.
 */
#include <gtest/gtest.h>

#include <future>
#include <limits>
#include <set>
#include <tuple>
#include <vector>

#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "inventory/InterfaceDeliveryGood.h"
#include "inventory/InterfaceStock.h"
#include "tests/inventory/DeliveryGoodFixture.h"
#include "tests/support/TestValues.h"

using DeliveryGoodFixture::Delivery;
using DeliveryGoodFixture::Line;

namespace {
// Only the stock and delivery sections get texts; any other section gets an empty list. The stock
// texts start with "ledger", so a test can tell whose words reached the caller.
TNameValueList Texts(const QString& section)
{
    TNameValueList texts;
    if (section == TStockConstants::ManagerClassName()) {
        texts.Add("Exception__InsufficientStock", "ledger short %s %s");
        texts.Add("Exception__StockHasMoved", "ledger moved %s");
        texts.Add("Exception__InvalidStockId", "bad id %s");
    }
    if (section == TDeliveryGoodConstants::ManagerClassName()) {
        texts.Add("Exception__InsufficientStock", "short %s %s");
        texts.Add("Exception__StockHasMoved", "moved %s");
        texts.Add("Exception__UnknownParentStock", "unknown %s");
        texts.Add("MsgErr__QtyMustBePositive", "quantity");
        texts.Add("Exception__EntryNotFound", "gone");
        texts.Add("Exception__InvalidId", "bad id %s");
    }
    return texts;
}

// The message an operation throws ("" when none; a database error's text behind "db: ").
template <typename F>
QString Thrown(F&& work)
{
    // Only EDatabaseError and EAppError are caught; any other exception leaves the test.
    try {
        work();
    } catch (const EDatabaseError& e) {
        // The "db: " prefix lets tests accept any database refusal without depending on the
        // server's wording.
        return "db: " + e.Message();
    } catch (const EAppError& e) {
        return e.Message();
    }
    return QString();
}

const TEntryDeliveryGoodItem& LineOf(const TEntryDeliveryGood& d, size_t i)
{
    // static_cast assumes every item is a TEntryDeliveryGoodItem; at() throws std::out_of_range
    // past the end.
    return static_cast<const TEntryDeliveryGoodItem&>(*d.Items.at(i));
}

TEntryDeliveryGoodItem& LineOf(TEntryDeliveryGood& d, size_t i)
{
    return static_cast<TEntryDeliveryGoodItem&>(*d.Items.at(i));
}

// A stored delivery edited: its header and lines as read (ids kept), the caller changes them.
void Copy(const TEntryDeliveryGood& stored, TEntryDeliveryGood& d)
{
    // Every field is copied, the key included, so the update targets the stored delivery. Lines
    // are copied with their keys and stock-row ids.
    for (const auto& f : kDeliveryGoodFields.Fields())
        f.Set(d, f.Get(stored));
    for (size_t i = 0; i < stored.Items.size(); ++i)
        d.Items.push_back(std::make_unique<TEntryDeliveryGoodItem>(LineOf(stored, i)));
}

class DeliveryGood : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddWorkplaces({"W1", "W2"});
        DeliveryGoodFixture::Reset([this](const QString& sql) { Exec(sql); });
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts(Texts);
        deliveries = factory->Get<IDeliveryGood>(TDeliveryGoodConstants::ManagerClassName());
        stock = factory->Get<IStock>(TStockConstants::ManagerClassName());
    }
    // The defaults give a non-sample row of PR in WH-A on W1, the same as the fixture's delivery.
    QString Parent(double qty, const QString& warehouseId = "WH-A", const QString& workplaceId = "W1",
                   const QString& productId = "PR", bool sample = false)
    {
        return DeliveryGoodFixture::AddParent([this](const QString& sql) { Exec(sql); },
                                              [this](const QString& sql) { return SelectText(sql); }, qty, "PCS",
                                              warehouseId, workplaceId, productId, sample);
    }
    // Adds a delivery-order line reserving qty from stockId and returns the line's id.
    QString Order(const QString& stockId, double qty, const QString& doId = "DO-1")
    {
        return DeliveryGoodFixture::AddOrder([this](const QString& sql) { Exec(sql); },
                                             [this](const QString& sql) { return SelectText(sql); }, stockId, qty,
                                             doId);
    }
    // A stock row as one text: parent, in, out, unit, stock type, sample.
    QString Row(const QString& stockId)
    {
        // A parent-less row shows "-" as its parent, e.g. a parent of 8 reads "-|8|0|PCS|GOOD|0".
        // A row that does not exist reads "".
        return SelectText(
            "SELECT CONCAT_WS('|', COALESCE(intParentStockId, '-'), CAST(decQtyIn AS DOUBLE), CAST(decQtyOut AS "
            "DOUBLE), "
            "szUomId, szStockTypeId, isSample) FROM CRV_INV_Stock WHERE intStockId = " +
            TSql::Int(stockId.toLongLong()).Text());
    }
    qint64 Count(const char* table) { return SelectCount(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)); }
    // Always reads W1's counter for the given series key.
    int Counter(const char* key)
    {
        return SelectText(
                   QStringLiteral("SELECT intCounter FROM View_FlexibleKey_FlexibleKey WHERE szWorkplaceId = 'W1' AND "
                                  "szFlexibleKeyId = '%1'")
                       .arg(key))
            .toInt();
    }
    double Available(const QString& stockId) { return stock->GetStockAvailableStock(stockId, "PCS"); }
    double Current(const QString& stockId) { return stock->GetStockCurrentStock(stockId, "PCS"); }

    IDeliveryGood* deliveries = nullptr;
    IStock* stock = nullptr;
};
}  // namespace

TEST_F(DeliveryGood, AFreeDeliveryTakesWhatIsAvailableAndARefusalGivesItsNumbersBack)
{
    const QString parent = Parent(9);
    TEntryDeliveryGood refused;
    Delivery(refused);
    refused.Items.push_back(Line(parent, 9.5));
    // 9.5 asked from a row of 9: refused, with the quantity available in the message.
    EXPECT_EQ(Thrown([&] { deliveries->AddEntry(refused); }), QString("short '%1' 9 PCS").arg(parent));
    // A refused save hands back empty keys and shipping list, so the same entry can be saved
    // again.
    EXPECT_EQ(refused.Key, "");
    EXPECT_EQ(refused.szShippingListId, "");
    EXPECT_EQ(LineOf(refused, 0).Key, "");
    EXPECT_EQ(Count("CRV_INV_DeliveryGood"), 0);
    EXPECT_EQ(Count("CRV_INV_DeliveryGoodItem"), 0);
    EXPECT_EQ(Count("CRV_INV_Stock"), 1);

    TEntryDeliveryGood d;
    Delivery(d);
    d.Items.push_back(Line(parent, 9));
    deliveries->AddEntry(d);
    // SL and DG both take number 1, because the refused save above drew nothing from either
    // series.
    EXPECT_EQ(d.szShippingListId, "SL-2603-00001") << "the refused save drew no number";
    EXPECT_EQ(d.Key, "DG-2603-00001");
    const auto& line = LineOf(d, 0);
    ASSERT_NE(line.Key, "");
    // The line's outgoing row: 0 in, 9 out, the parent as its parent, GOOD, not a sample. That
    // leaves the parent nothing available.
    EXPECT_EQ(Row(line.intStockReferenceId), QString("%1|0|9|PCS|GOOD|0").arg(parent)) << "an outgoing row";
    EXPECT_EQ(Available(parent), 0);

    const auto stored = deliveries->GetEntry("W1", d.Key);
    ASSERT_TRUE(stored);
    // Only the fields the manager writes are compared; read-only joined fields are checked one by
    // one below.
    for (const auto& f : kDeliveryGoodFields.Fields())
        if (f.Writes()) {
            EXPECT_EQ(f.Get(*stored), f.Get(d)) << f.Column().toStdString();
        }
    EXPECT_EQ(stored->szCustomerName + "|" + stored->szEmployeeName + "|" + stored->szWarehouseName,
              "Cahaya|Sari|Store A");
    ASSERT_EQ(stored->Items.size(), 1u);
    const auto& read = LineOf(*stored, 0);
    EXPECT_EQ(read.Key, line.Key);
    EXPECT_EQ(read.intStockId, parent);
    EXPECT_EQ(read.intStockReferenceId, line.intStockReferenceId) << "the line is linked to its row";
    EXPECT_EQ(read.szProductId + "|" + read.szProductName + "|" + read.szLotId + "|" + read.szUomId,
              "PR|Primer|L1|PCS");
    EXPECT_EQ(read.szUomNickname + "|" + read.szProductUomId + "|" + read.szProductUomIdSmallest, "|BOX|PCS");
    EXPECT_EQ(read.decQty, 9);
    // The key exists only on W1, so W2 finds nothing.
    EXPECT_EQ(deliveries->GetEntry("W2", d.Key), nullptr);
    EXPECT_TRUE(deliveries->IsEntryExist("W1", d.Key));
    EXPECT_FALSE(deliveries->IsEntryExist("W1", "DG-NONE"));

    deliveries->DeleteEntry("W1", d.Key);
    EXPECT_EQ(deliveries->GetEntry("W1", d.Key), nullptr);
    EXPECT_EQ(Row(line.intStockReferenceId), "") << "the row went with its delivery";
    EXPECT_EQ(Available(parent), 9);
    // A second delete of the same key must not throw.
    deliveries->DeleteEntry("W1", d.Key);  // nothing to delete, nothing written
}

TEST_F(DeliveryGood, FromAnOrderTheReservationIsNotCheckedAgainButTheRowCannotGoBelowNothing)
{
    const QString parent = Parent(12);
    const QString orderLine = Order(parent, 10);
    // Available is the row's 12 minus the order's reservation of 10.
    ASSERT_EQ(Available(parent), 2) << "the order reserves 10 of 12";

    TEntryDeliveryGood d;
    Delivery(d);
    d.szReferenceId = "DO-1";
    d.Items.push_back(Line(parent, 10));
    LineOf(d, 0).intItemReferenceId = orderLine;
    deliveries->AddEntry(d);
    EXPECT_EQ(Row(LineOf(d, 0).intStockReferenceId), QString("%1|0|10|PCS|GOOD|0").arg(parent));
    EXPECT_EQ(Current(parent), 2);
    // Current drops by 10 while available stays at 2: the delivered line stops reserving as it
    // takes the goods out.
    EXPECT_EQ(Available(parent), 2) << "the delivered line no longer reserves what it took";

    const auto byOrder = deliveries->GetEntryByReferenceId("W1", "DO-1");
    ASSERT_TRUE(byOrder);
    EXPECT_EQ(byOrder->Key, d.Key);
    ASSERT_EQ(byOrder->Items.size(), 1u);
    EXPECT_EQ(LineOf(*byOrder, 0).intItemReferenceId, orderLine);
    EXPECT_EQ(LineOf(*byOrder, 0).decQtyReference, 10);
    EXPECT_EQ(deliveries->GetShippingListIdByDoId("W1", "DO-1"), d.szShippingListId);
    EXPECT_EQ(deliveries->GetShippingListIdByDoId("W1", "DO-9"), "");
    EXPECT_EQ(deliveries->GetEntryByReferenceId("W1", "DO-9"), nullptr);

    // A second order's delivery of more than the row still holds: the ledger refuses it at the
    // commit, in the delivery's words, and nothing is stored.
    Order(parent, 2, "DO-2");
    TEntryDeliveryGood over;
    Delivery(over);
    over.szReferenceId = "DO-2";
    over.Items.push_back(Line(parent, 3));
    // The message is the delivery's "short" template, not the stock manager's "ledger short" one.
    EXPECT_EQ(Thrown([&] { deliveries->AddEntry(over); }), QString("short '%1' 2 PCS").arg(parent));
    EXPECT_EQ(Count("CRV_INV_DeliveryGood"), 1);
    EXPECT_EQ(Counter("DELIVERYGOOD"), 1) << "the refused delivery used no number";

    // A reference that names no delivery order cannot pass a delivery off as one.
    TEntryDeliveryGood bogus;
    Delivery(bogus);
    bogus.szReferenceId = "DO-404";
    bogus.Items.push_back(Line(parent, 1));
    // Only the database refuses the unknown order, so any "db: " text passes.
    EXPECT_TRUE(Thrown([&] { deliveries->AddEntry(bogus); }).startsWith("db: "));
    EXPECT_EQ(Count("CRV_INV_DeliveryGood"), 1);
}

TEST_F(DeliveryGood, SamplesAndReturnsDrawTheirOwnNumbersAndAReturnComesBackUnchecked)
{
    const QString samples = Parent(5, "WH-A", "W1", "PR", true);
    TEntryDeliveryGood sample;
    Delivery(sample);
    sample.isSample = true;
    sample.Items.push_back(Line(samples, 2));
    LineOf(sample, 0).szSampleKindId = "FREE";
    deliveries->AddEntry(sample);
    // A sample delivery draws from the sample series SLS and DGS, leaving SHIPPINGLIST and
    // DELIVERYGOOD at 0.
    EXPECT_EQ(sample.szShippingListId, "SLS-2603-00001");
    EXPECT_EQ(sample.Key, "DGS-2603-00001");
    EXPECT_EQ(Counter("SHIPPINGLIST") + Counter("DELIVERYGOOD"), 0) << "the ordinary series stay untouched";
    EXPECT_EQ(Row(LineOf(sample, 0).intStockReferenceId), QString("%1|0|2|PCS|GOOD|1").arg(samples));
    EXPECT_EQ(LineOf(*deliveries->GetEntry("W1", sample.Key), 0).szSampleKindId, "FREE");

    // A return of 4 from a row with nothing available: incoming, of the return type, unchecked.
    const QString empty = Parent(0);
    TEntryDeliveryGood back;
    Delivery(back);
    back.isReturn = true;
    // Set explicitly empty: a return keeps no shipping list and draws none.
    back.szShippingListId = "";
    back.Items.push_back(Line(empty, 4));
    // A line with no parent, naming product PX itself.
    back.Items.push_back(Line("", 1, "PX"));
    deliveries->AddEntry(back);
    EXPECT_EQ(back.Key, "DGR-2603-00001");
    EXPECT_EQ(back.szShippingListId, "");
    EXPECT_EQ(Counter("SHIPPINGLIST"), 0);
    // The return goes in as 4 incoming of type RETURN, although the parent had nothing.
    EXPECT_EQ(Row(LineOf(back, 0).intStockReferenceId), QString("%1|4|0|PCS|RETURN|0").arg(empty));
    EXPECT_EQ(Row(LineOf(back, 1).intStockReferenceId), "-|1|0|PCS|RETURN|0") << "a return needs no parent";
    const auto stored = deliveries->GetEntry("W1", back.Key);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isReturn);
    // The stored flag reads back as "-1", the database's text for true.
    EXPECT_EQ(SelectText("SELECT isReturn FROM CRV_INV_DeliveryGood WHERE szDeliveryId = 'DGR-2603-00001'"), "-1");
    ASSERT_EQ(stored->Items.size(), 2u);
    EXPECT_EQ(LineOf(*stored, 1).intStockId, "");
    EXPECT_EQ(LineOf(*stored, 1).szProductId + "|" + LineOf(*stored, 1).szProductName, "PX|Putty")
        << "a line without a parent reads its own product";
}

// One case of the discount qualifier: writesRow false means the line counts as a discount and gets
// no stock row.
struct QualifierCase
{
    const char* name;
    const char* qualifier;
    const char* categories;
    bool writesRow;
};
// Together the cases show the match: case-insensitive, inside a longer item (disco has DISC),
// never on an item shorter than the qualifier, and never with no qualifier set.
const QualifierCase kQualifierCases[] = {
    {"the qualifier itself", "DISC", "KIND,DISC,,", false},
    {"the qualifier inside an item, any case", "DISC", "KIND,disco,,", false},
    {"an item shorter than the qualifier", "DISC", "KIND,DIS,,", true},
    {"no qualifier set matches no line", "", "KIND,DISC,,", true},
    {"an empty list", "DISC", "", true},
};

TEST_F(DeliveryGood, ADiscountLineWritesNoStockRowOnAddUpdateOrDelete)
{
    for (const auto& c : kQualifierCases) {
        SCOPED_TRACE(c.name);
        // The qualifier is set before each case's parent and delivery.
        DeliveryGoodFixture::SetQualifier([this](const QString& sql) { Exec(sql); }, c.qualifier);
        const QString parent = Parent(10);
        const qint64 rows = Count("CRV_INV_Stock");
        TEntryDeliveryGood d;
        Delivery(d);
        d.Items.push_back(Line(parent, 3, "PR", c.categories));
        ASSERT_EQ(Thrown([&] { deliveries->AddEntry(d); }), "");
        EXPECT_EQ(LineOf(d, 0).intStockReferenceId.isEmpty(), !c.writesRow);
        EXPECT_EQ(Count("CRV_INV_Stock"), rows + (c.writesRow ? 1 : 0));
        // The stored line carries its category list: an update leaves it as the add did.
        const auto stored = deliveries->GetEntry("W1", d.Key);
        TEntryDeliveryGood again;
        Copy(*stored, again);
        // The category list is given again on the update, so a matching case stays a discount
        // there too.
        LineOf(again, 0).szCategoryItemIdList = c.categories;
        LineOf(again, 0).decQty = 4;
        ASSERT_EQ(Thrown([&] { deliveries->UpdateEntry(again); }), "");
        EXPECT_EQ(Count("CRV_INV_Stock"), rows + (c.writesRow ? 1 : 0));
        // A written row takes the updated 4 out of 10, leaving 6; a discount line leaves all 10.
        EXPECT_EQ(Available(parent), c.writesRow ? 6 : 10);
        deliveries->DeleteEntry("W1", d.Key);
        // After the delete the stock rows are back to the count before the case.
        EXPECT_EQ(Count("CRV_INV_Stock"), rows);
    }
}

TEST_F(DeliveryGood, AnUpdateGivesBackTheStoredQuantityOnlyOnTheSameParentAndDropsGoneLines)
{
    const QString parent = Parent(8);
    const QString small = Parent(3);
    TEntryDeliveryGood d;
    Delivery(d);
    d.Items.push_back(Line(parent, 5));
    d.Items.push_back(Line(small, 1));
    deliveries->AddEntry(d);
    const QString row = LineOf(d, 0).intStockReferenceId;
    const QString smallRow = LineOf(d, 1).intStockReferenceId;
    ASSERT_EQ(Available(parent), 3);

    // 5 -> 8 on the same parent with 3 available: 3 + 5 >= 8.
    auto stored = deliveries->GetEntry("W1", d.Key);
    TEntryDeliveryGood more;
    Copy(*stored, more);
    LineOf(more, 0).decQty = 8;
    // The update ignores isReturn; the stored delivery stays a plain delivery.
    more.isReturn = true;  // the kind stays as stored
    deliveries->UpdateEntry(more);
    stored = deliveries->GetEntry("W1", d.Key);
    ASSERT_EQ(stored->Items.size(), 2u);
    EXPECT_FALSE(stored->isReturn);
    EXPECT_EQ(LineOf(*stored, 0).intStockReferenceId, row) << "the row keeps its id";
    EXPECT_EQ(Row(row), QString("%1|0|8|PCS|GOOD|0").arg(parent));
    EXPECT_EQ(stored->szShippingListId, d.szShippingListId) << "the numbers stay";

    // 8 moved to the other parent, which has 2 available: refused, nothing changes.
    TEntryDeliveryGood moved;
    // small has 2 available (3 minus its line of 1). The 8 stored on the other parent is not given
    // back here, so 3 is refused.
    Copy(*stored, moved);
    LineOf(moved, 0).intStockId = small;
    LineOf(moved, 0).decQty = 3;
    EXPECT_EQ(Thrown([&] { deliveries->UpdateEntry(moved); }), QString("short '%1' 2 PCS").arg(small));
    EXPECT_EQ(Row(row), QString("%1|0|8|PCS|GOOD|0").arg(parent)) << "unchanged";

    // The second line dropped: its row goes, the first keeps its own.
    TEntryDeliveryGood fewer;
    Copy(*stored, fewer);
    // Dropping the last line deletes its row and gives small its 3 back.
    fewer.Items.pop_back();
    deliveries->UpdateEntry(fewer);
    EXPECT_EQ(Row(smallRow), "");
    EXPECT_EQ(Available(small), 3);
    EXPECT_EQ(Row(row), QString("%1|0|8|PCS|GOOD|0").arg(parent));
    ASSERT_EQ(deliveries->GetEntry("W1", d.Key)->Items.size(), 1u);

    // A new line (no row yet) and a row id the delivery never wrote: both get new rows.
    stored = deliveries->GetEntry("W1", d.Key);
    TEntryDeliveryGood added;
    Copy(*stored, added);
    added.Items.push_back(Line(small, 2));
    // The parent's id is passed off as the new line's row. The delivery never wrote that row, so a
    // new one is made and the parent stays as it was.
    LineOf(added, 1).intStockReferenceId = parent;
    deliveries->UpdateEntry(added);
    EXPECT_EQ(Row(parent), "-|8|0|PCS|GOOD|0") << "a parent is never overwritten";
    EXPECT_EQ(Row(LineOf(added, 1).intStockReferenceId), QString("%1|0|2|PCS|GOOD|0").arg(small));
    // small's 3 less the new line's 2.
    EXPECT_EQ(Available(small), 1);

    TEntryDeliveryGood missing;
    Delivery(missing);
    missing.Key = "DG-NONE";
    // Updating a key that is not stored throws the EntryNotFound text "gone".
    EXPECT_EQ(Thrown([&] { deliveries->UpdateEntry(missing); }), "gone");
}

// A parent row that differs from the delivery in exactly one of warehouse, workplace or product.
struct ParentCase
{
    const char* name;
    const char* warehouse;
    const char* workplace;
    const char* product;
    const char* lineProduct;
};
const ParentCase kParentCases[] = {
    {"a row of another warehouse", "WH-B", "W1", "PR", "PR"},
    {"a row of another workplace", "WH-A", "W2", "PR", "PR"},
    {"a row of another product", "WH-A", "W1", "PX", "PR"},
};

TEST_F(DeliveryGood, AParentMustBeAnIncomingRowOfTheDeliverysWarehouseAndProduct)
{
    for (const auto& c : kParentCases) {
        SCOPED_TRACE(c.name);
        const QString parent = Parent(5, c.warehouse, c.workplace, c.product);
        TEntryDeliveryGood d;
        Delivery(d);
        d.Items.push_back(Line(parent, 1, c.lineProduct));
        // Each mismatch is refused as an unknown parent, with the quoted row id.
        EXPECT_EQ(Thrown([&] { deliveries->AddEntry(d); }), QString("unknown '%1'").arg(parent));
    }
    // No parent, one that does not exist, an outgoing row, a negative quantity.
    const QString parent = Parent(5);
    TEntryDeliveryGood first;
    Delivery(first);
    first.Items.push_back(Line(parent, 1));
    deliveries->AddEntry(first);
    const QString outgoing = LineOf(first, 0).intStockReferenceId;
    // The empty id, an id with no row, and an outgoing row are refused as unknown parents; a
    // negative quantity gives "quantity".
    for (const auto& [id, qty, message] : {std::tuple{QString(""), 1.0, QString("unknown ''")},
                                           std::tuple{QString("999999"), 1.0, QString("unknown '999999'")},
                                           std::tuple{outgoing, 1.0, QString("unknown '%1'").arg(outgoing)},
                                           std::tuple{parent, -1.0, QString("quantity")}}) {
        TEntryDeliveryGood d;
        Delivery(d);
        d.Items.push_back(Line(id, qty));
        EXPECT_EQ(Thrown([&] { deliveries->AddEntry(d); }), message);
    }
    // Only the first delivery was stored.
    EXPECT_EQ(Count("CRV_INV_DeliveryGood"), 1);
}

TEST_F(DeliveryGood, TestingResultsAreKeptPerSampleLineInOneUnitAndGoWithTheirDelivery)
{
    const QString a = Parent(5, "WH-A", "W1", "PR", true);
    const QString b = Parent(5, "WH-A", "W1", "PX", true);
    TEntryDeliveryGood d;
    Delivery(d);
    d.isSample = true;
    d.Items.push_back(Line(a, 1));
    d.Items.push_back(Line(b, 1, "PX"));
    deliveries->AddEntry(d);
    TEntryDeliveryGood plain;
    Delivery(plain);
    plain.Items.push_back(Line(Parent(5), 1));
    deliveries->AddEntry(plain);
    // A delivery with no sample line has no testing results at all.
    EXPECT_EQ(deliveries->GetTestingResult("W1", plain.Key), nullptr) << "no sample line";

    // Builds a result for one line of d; the quoted counter type checks that the text is stored as
    // given.
    const auto result = [&](const QString& stockId, const QString& text) {
        auto r = std::make_unique<TEntryCustomerTestingResult>();
        r->szWorkplaceId = "W1";
        r->szDeliveryId = d.Key;
        r->intStockId = stockId;
        r->szResult = text;
        r->szCounterType = "Lab 'B'";
        r->szNotes = "note of " + text;
        return r;
    };
    TEntryList<TEntryCustomerTestingResult> one;
    one.push_back(result(a, "PASS"));
    deliveries->UpdateEntryTestingResult(one);
    auto read = deliveries->GetTestingResult("W1", d.Key);
    ASSERT_TRUE(read);
    // One entry per sample line, in line order, joined with the product and customer names.
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ((*read)[0]->intStockId + "|" + (*read)[0]->szResult + "|" + (*read)[0]->szCounterType + "|" +
                  (*read)[0]->szProductName + "|" + (*read)[0]->szCustomerName,
              a + "|PASS|Lab 'B'|Primer|Cahaya");
    EXPECT_EQ((*read)[1]->intStockId + "|" + (*read)[1]->szResult + "|" + (*read)[1]->szNotes, b + "||")
        << "the untested line has empty results";

    // Both updated, but the second names no delivery: neither is kept.
    TEntryList<TEntryCustomerTestingResult> both;
    both.push_back(result(a, "FAIL"));
    both.push_back(result(b, "PASS"));
    // The second result names an unknown delivery, and the database refuses the batch. The first
    // result's FAIL is not kept either.
    both[1]->szDeliveryId = "DGS-NONE";
    EXPECT_TRUE(Thrown([&] { deliveries->UpdateEntryTestingResult(both); }).startsWith("db: "));
    read = deliveries->GetTestingResult("W1", d.Key);
    EXPECT_EQ((*read)[0]->szResult, "PASS");
    EXPECT_EQ((*read)[1]->szResult, "");
    both[1]->szDeliveryId = d.Key;
    deliveries->UpdateEntryTestingResult(both);
    read = deliveries->GetTestingResult("W1", d.Key);
    EXPECT_EQ((*read)[0]->szResult + "|" + (*read)[1]->szResult, "FAIL|PASS") << "a stored result is replaced";

    TQuery list;
    // The keyword "fail" matches the stored FAIL, so only line a is listed.
    deliveries->PrepareDataBrowserTestingResult(list, TBrowseFilter().SetKeyword("fail").SetWorkplace("W1"));
    ASSERT_EQ(list.RecordCount(), 1);
    EXPECT_EQ(list.FieldByName("intStockId").AsString(), a);
    // With kind "1" both sample lines are listed, tested or not.
    deliveries->PrepareDataBrowserTestingResult(list, TBrowseFilter().SetWorkplace("W1").SetKind("1"));
    EXPECT_EQ(list.RecordCount(), 2) << "the sample lines, tested or not";

    deliveries->DeleteEntryTestingResult("W1", d.Key);
    read = deliveries->GetTestingResult("W1", d.Key);
    EXPECT_EQ((*read)[0]->szResult + (*read)[1]->szResult, "");
    EXPECT_TRUE(deliveries->GetEntry("W1", d.Key));
    // Deleting the results leaves the delivery, and its row still takes 1 of 5.
    EXPECT_EQ(Current(a), 4) << "the delivery and its rows stay";

    deliveries->UpdateEntryTestingResult(both);
    // Results are stored again before the delivery is deleted, so the delete must remove them.
    deliveries->DeleteEntry("W1", d.Key);
    EXPECT_EQ(Count("CRV_INV_CustomerTestingResult"), 0) << "results go with their delivery";
}

TEST_F(DeliveryGood, TheListAndTheStatus)
{
    const QString parent = Parent(5);
    TEntryDeliveryGood d;
    Delivery(d);
    d.Items.push_back(Line(parent, 1));
    deliveries->AddEntry(d);
    deliveries->SetStatus("W1", d.Key, "Closed");
    EXPECT_EQ(deliveries->GetEntry("W1", d.Key)->szStatusId, "Closed");
    TQuery list;
    // "caha" matches the customer Cahaya, and the first range holds the delivery's date; the
    // second range holds no delivery.
    deliveries->PrepareDataBrowser(list, TBrowseFilter().SetKeyword("caha").SetWorkplace("W1").SetDateRange(
                                             QDate(2026, 3, 1), QDate(2026, 3, 31)));
    ASSERT_EQ(list.RecordCount(), 1);
    EXPECT_EQ(list.FieldByName("szDeliveryId").AsString(), d.Key);
    deliveries->PrepareDataBrowser(
        list, TBrowseFilter().SetWorkplace("W1").SetDateRange(QDate(2026, 4, 1), QDate(2026, 4, 30)));
    EXPECT_EQ(list.RecordCount(), 0);
    // An unknown status is refused by the database.
    EXPECT_TRUE(Thrown([&] { deliveries->SetStatus("W1", d.Key, "NoSuchStatus"); }).startsWith("db: "));
    // A line is read on its own by its key; an unknown key gives nullptr.
    const auto item = deliveries->GetEntryItem(LineOf(d, 0).Key.toLongLong());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->szProductId + "|" + item->szProductName + "|" + item->szUomId, "PR|Primer|PCS");
    EXPECT_EQ(deliveries->GetEntryItem(999999), nullptr);
}

// Ten clerks each save three deliveries of 2 pieces from one row of 50: the parent is locked before
// availability is read, so 25 are stored and 5 refused with the text, none with a deadlock.
TEST_F(DeliveryGood, TenConnectionsDeliveringFromOneRowNeverTakeMoreThanItHolds)
{
    const QString parent = Parent(50);
    struct Clerk
    {
        std::unique_ptr<TDbConnection> connection;
        std::unique_ptr<TFactoryObject> factory;
    };
    // Each clerk has its own connection and factory, so the saves run in separate sessions at
    // once.
    std::vector<Clerk> clerks(10);
    for (auto& clerk : clerks) {
        clerk.connection = TTestDatabase::Instance().NewConnection();
        TManagerEnvironment environment;
        environment.connection = clerk.connection.get();
        // Every clerk reports the fixture's clerk on W1.
        environment.currentUser = [this] { return currentUser.get(); };
        environment.sectionTexts = Texts;
        clerk.factory = std::make_unique<TFactoryObject>(std::move(environment));
    }
    std::vector<std::future<QStringList>> results;
    for (auto& clerk : clerks) {
        IDeliveryGood* theirs = clerk.factory->Get<IDeliveryGood>(TDeliveryGoodConstants::ManagerClassName());
        // Each task captures the parent by value and its own manager, and returns one outcome per
        // attempt.
        results.push_back(std::async(std::launch::async, [parent, theirs] {
            QStringList outcomes;
            for (int i = 0; i < 3; ++i) {
                TEntryDeliveryGood d;
                Delivery(d);
                d.Items.push_back(Line(parent, 2));
                const QString error = Thrown([&] { theirs->AddEntry(d); });
                // A stored delivery is noted as "ok:" + its key + ":" + its shipping list; a
                // refusal is noted as the refusal's text.
                outcomes << (error.isEmpty() ? "ok:" + d.Key + ":" + d.szShippingListId : error);
            }
            return outcomes;
        }));
    }
    int stored = 0;
    std::set<QString> numbers;
    for (auto& result : results)
        for (const QString& outcome : result.get()) {
            if (outcome.startsWith("ok:")) {
                ++stored;
                // Both numbers go into one set, so a key or shipping list handed out twice fails.
                for (const QString& number : outcome.mid(3).split(':'))
                    EXPECT_TRUE(numbers.insert(number).second) << "a number given twice: " << number.toStdString();
            } else {
                // A refusal comes once the row is empty, so it reports 0 PCS.
                EXPECT_EQ(outcome, QString("short '%1' 0 PCS").arg(parent));
            }
        }
    // 50 / 2 = 25 of the 30 attempts fit.
    EXPECT_EQ(stored, 25);
    EXPECT_EQ(Current(parent), 0);
    EXPECT_EQ(Count("CRV_INV_DeliveryGood"), 25);
    EXPECT_EQ(Counter("DELIVERYGOOD"), 25) << "the refused deliveries used no number";
}

// Quantities a selling script could hand over, refused with the dialog's key before anything is
// written: on a delivery, on a return and on an update. A discount line may stay at 0.
TEST_F(DeliveryGood, AQuantityNotAboveZeroOrPastALinesRangeIsRefusedAndNothingIsWritten)
{
    // DISC lets the closing part of the test use a discount line.
    DeliveryGoodFixture::SetQualifier([this](const QString& sql) { Exec(sql); }, "DISC");
    const QString parent = Parent(10);
    TEntryDeliveryGood stored;
    Delivery(stored);
    stored.Items.push_back(Line(parent, 4));
    deliveries->AddEntry(stored);
    // One text of delivery count, line quantities, row count, net stock and the sum of all
    // counters; an unchanged text means nothing was written.
    const auto counts = [this] {
        return SelectText(
            "SELECT CONCAT_WS('/', (SELECT COUNT(*) FROM CRV_INV_DeliveryGood), (SELECT GROUP_CONCAT(decQty) FROM "
            "CRV_INV_DeliveryGoodItem), (SELECT COUNT(*) FROM CRV_INV_Stock), (SELECT SUM(decQtyIn - decQtyOut) FROM "
            "CRV_INV_Stock), (SELECT SUM(intCounter) FROM CRV_SYS_FlexibleKeyCounter))");
    };
    // kBadQuantities comes from TestValues; each case is tried on a delivery, a return and an
    // update.
    for (const auto& c : kBadQuantities) {
        SCOPED_TRACE(c.name);
        const QString before = counts();
        TEntryDeliveryGood d;
        Delivery(d);
        d.Items.push_back(Line(parent, 1));
        // A valid line comes first, so the refusal must come before that line is written too.
        d.Items.push_back(Line(parent, c.qty));
        EXPECT_EQ(Thrown([&] { deliveries->AddEntry(d); }), "quantity");
        EXPECT_EQ(d.Key, "");
        TEntryDeliveryGood back;
        Delivery(back);
        back.isReturn = true;
        back.Items.push_back(Line(parent, c.qty));
        EXPECT_EQ(Thrown([&] { deliveries->AddEntry(back); }), "quantity");
        TEntryDeliveryGood changed;
        Copy(*deliveries->GetEntry("W1", stored.Key), changed);
        LineOf(changed, 0).decQty = c.qty;
        EXPECT_EQ(Thrown([&] { deliveries->UpdateEntry(changed); }), "quantity");
        EXPECT_EQ(counts(), before);
        // The stored delivery's 4 still hold; 6 of 10 remain.
        EXPECT_EQ(Available(parent), 6);
    }
    // A discount line moves no goods: 0 passes there, below 0 does not.
    TEntryDeliveryGood discounted;
    Delivery(discounted);
    discounted.Items.push_back(Line(parent, 1));
    // A discount line with no parent and quantity 0 is stored; -1 on the same kind of line is
    // refused.
    discounted.Items.push_back(Line("", 0, "PR", "DISC"));
    EXPECT_EQ(Thrown([&] { deliveries->AddEntry(discounted); }), "");
    TEntryDeliveryGood below;
    Delivery(below);
    below.Items.push_back(Line(parent, 1));
    below.Items.push_back(Line("", -1, "PR", "DISC"));
    EXPECT_EQ(Thrown([&] { deliveries->AddEntry(below); }), "quantity");
}

// Goods taken back from a row come back at that row's price (what the return's invoice takes back
// into the inventory); a row priced by hand keeps its price when the return is saved again.
TEST_F(DeliveryGood, AReturnComesBackAtThePriceOfItsRow)
{
    // INSERT IGNORE leaves the currency as it is if a run has already added it.
    Exec(
        "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES ('USD', 'US dollar', "
        "'$')");
    const QString priced = Parent(10);
    const QString unpriced = Parent(10);
    Exec(TSql::Fill("CALL Stock_AddEntryStockPrice(%s, 'USD', \"2.5\", \"15000\")", {TSql::Int(priced.toLongLong())}));
    // Returns currency|price|multiplier for a row's price, or "-" when the row has none.
    const auto price = [&](const QString& stockId) {
        return SelectText(
            TSql::Fill("SELECT COALESCE(MAX(CONCAT_WS('|', szCurrencyId, decPurchasingPrice, "
                       "CAST(decMultiplier AS DOUBLE))), '-') FROM CRV_INV_StockPrice WHERE "
                       "intStockId = %s",
                       {TSql::Int(stockId.toLongLong())}));
    };

    TEntryDeliveryGood back;
    Delivery(back);
    back.isReturn = true;
    back.Items.push_back(Line(priced, 4));
    back.Items.push_back(Line(unpriced, 2));
    back.Items.push_back(Line("", 1, "PX"));
    deliveries->AddEntry(back);
    const QString returned = LineOf(back, 0).intStockReferenceId;
    // The return's row copies the price of its parent row.
    EXPECT_EQ(price(returned), "USD|2.5000|15000");
    // A parent without a price gives its return row none, and a line with no parent has no row to
    // copy from.
    EXPECT_EQ(price(LineOf(back, 1).intStockReferenceId), "-") << "a row without a price gives none";
    EXPECT_EQ(price(LineOf(back, 2).intStockReferenceId), "-") << "goods of no row have no price to take";
    EXPECT_EQ(price(priced), "USD|2.5000|15000");

    // The returned row is priced by hand before the return is saved again with 5.
    Exec(TSql::Fill("CALL Stock_AddEntryStockPrice(%s, 'USD', \"3\", \"15000\")", {TSql::Int(returned.toLongLong())}));
    TEntryDeliveryGood again;
    Copy(*deliveries->GetEntry("W1", back.Key), again);
    LineOf(again, 0).decQty = 5;
    deliveries->UpdateEntry(again);
    const auto stored = deliveries->GetEntry("W1", back.Key);
    ASSERT_TRUE(stored);
    // The update reuses the row, and the price set by hand is not replaced with the parent's.
    EXPECT_EQ(LineOf(*stored, 0).intStockReferenceId, returned);
    EXPECT_EQ(price(returned), "USD|3.0000|15000") << "the price set by hand stays";
}
