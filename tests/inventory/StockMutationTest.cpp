/*
 * Tests of the stock mutation manager, which moves quantities from a parent stock row in one
 * warehouse to another. Each save writes an outgoing row drawing on the parent and an incoming row
 * that starts a batch of its own, and prices move with the goods. Every test starts from a fresh
 * fixture world with workplaces W1 and W2, the clerk logged into W1, and short section texts. The
 * helpers read stock and price rows back as one pipe-joined text, so a single comparison checks a
 * whole row. They also rebuild stored documents so that updates can be driven the way an editing
 * caller would drive them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "inventory/InterfaceStock.h"
#include "inventory/InterfaceStockMutation.h"
#include "tests/inventory/StockMutationFixture.h"
#include "tests/support/TestValues.h"

using StockMutationFixture::Line;
using StockMutationFixture::Mutation;

namespace {
// Short texts for each manager section, so an assertion can tell which key was raised and with
// which arguments. The ledger's texts carry their own prefix, so they can be told apart from the
// mutation manager's texts with the same keys.
TNameValueList Texts(const QString& section)
{
    TNameValueList texts;
    if (section == TStockConstants::ManagerClassName()) {
        texts.Add("Exception__InsufficientStock", "ledger short %s %s");
        texts.Add("Exception__StockHasMoved", "ledger moved %s");
        texts.Add("Exception__InvalidStockId", "bad id %s");
    }
    if (section == TStockMutationConstants::ManagerClassName()) {
        texts.Add("Exception__InsufficientStock", "short %s %s");
        texts.Add("Exception__StockHasMoved", "moved %s");
        texts.Add("Exception__StockNotInSourceWarehouse", "elsewhere %s");
        texts.Add("MsgErr__QtyMustBeGreaterThanZero", "quantity");
        texts.Add("Exception__EntryNotFound", "gone");
        texts.Add("MsgErr__DestinationAndHomeWarehouseMustbeDifferent", "same warehouse");
        texts.Add("MsgErr__StockDoesnotExist", "no row %s");
    }
    return texts;
}

// Runs the work and returns the message of the EAppError it throws, or an empty string when
// nothing is thrown; other exception types are not caught here.
template <typename F>
QString Thrown(F&& work)
{
    try {
        work();
    } catch (const EAppError& e) {
        return e.Message();
    }
    return QString();
}

class StockMutation : public TDatabaseTest
{
protected:
    // The base setup comes first, so the database is ready before the workplaces and fixture rows
    // are written. The manager is fetched last, after the user and the section texts are in place.
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddWorkplaces({"W1", "W2"});
        StockMutationFixture::Reset([this](const QString& sql) { Exec(sql); });
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts(Texts);
        mutations = factory->Get<IStockMutation>(TStockMutationConstants::ManagerClassName());
    }
    QString Parent(double qty, const QString& uomId = "PCS", const QString& warehouseId = "WH-A",
                   const QString& workplaceId = "W1")
    {
        // Delegates to the fixture, handing it callbacks to write and read, and returns the new
        // parent row's id.
        return StockMutationFixture::AddParent([this](const QString& sql) { Exec(sql); },
                                               [this](const QString& sql) { return SelectText(sql); }, qty, uomId,
                                               warehouseId, workplaceId);
    }
    // A stock row as one text: warehouse, parent, in, out, unit, stock type, product, lot.
    QString Row(const QString& stockId)
    {
        // A missing parent prints as '-', and the quantities are cast to DOUBLE so they print as
        // 12 rather than with decimals. When no row has that id the result is empty, and the
        // update test relies on this.
        return SelectText(
            "SELECT CONCAT_WS('|', szWarehouseId, COALESCE(intParentStockId, '-'), CAST(decQtyIn AS DOUBLE), "
            "CAST(decQtyOut AS DOUBLE), szUomId, szStockTypeId, szProductId, szLotId) FROM CRV_INV_Stock "
            "WHERE intStockId = " +
            TSql::Int(stockId.toLongLong()).Text());
    }
    QString Price(const QString& stockId)
    {
        return SelectText(
            "SELECT CONCAT_WS('|', szCurrencyId, decPurchasingPrice, CAST(decMultiplier AS DOUBLE)) FROM "
            "CRV_INV_StockPrice WHERE intStockId = " +
            TSql::Int(stockId.toLongLong()).Text());
    }
    // The table name is pasted into the SQL as given, so only the fixed table names of these tests
    // are passed.
    qint64 Count(const char* table) { return SelectCount(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)); }
    // One line of 12 from the parent, stored; the stored record.
    std::unique_ptr<TEntryStockMutation> AddOne(const QString& parent, double qty = 12)
    {
        TEntryStockMutation m;
        Mutation(m);
        m.Items.push_back(Line(parent, qty));
        mutations->AddEntry(m);
        // AddEntry has written the new number into m, so the stored record can be read back in W1
        // by that number.
        return mutations->GetEntry("W1", m.szMutationId);
    }
    static const TEntryStockMutationItem& LineOf(const TEntryStockMutation& m, size_t i)
    {
        // Items holds lines through their base type, so each line is cast to the item type. at()
        // throws when the index is past the end, rather than reading out of range.
        return static_cast<const TEntryStockMutationItem&>(*m.Items.at(i));
    }
    // A stored document edited: its lines as stored (ids kept), the caller changes them.
    static void Copy(const TEntryStockMutation& stored, TEntryStockMutation& m)
    {
        // Every registered field is copied, the mutation number included, so UpdateEntry targets
        // the stored document rather than a new one.
        for (const auto& f : kStockMutationFields.Fields())
            f.Set(m, f.Get(stored));
        // Lines are copied with their keys and both row references, which lets the update match
        // them to the stored lines.
        for (size_t i = 0; i < stored.Items.size(); ++i)
            m.Items.push_back(std::make_unique<TEntryStockMutationItem>(LineOf(stored, i)));
    }

    IStockMutation* mutations = nullptr;
};
}  // namespace

TEST_F(StockMutation, MovingTwelveOfTwentyWritesAnOutgoingAndAPricedIncomingRow)
{
    const QString parent = Parent(20);
    // Gives the parent a price in USD, so the test can check that the incoming row inherits that
    // same price.
    Exec(TSql::Fill("CALL Stock_AddEntryStockPrice(%s, 'USD', 1.10, 15000)", {TSql::Int(parent.toLongLong())}));
    TEntryStockMutation m;
    Mutation(m);
    m.isSample = true;
    m.Items.push_back(Line(parent, 12));
    mutations->AddEntry(m);

    // A successful AddEntry writes the drawn number and each line's key back into the caller's
    // record.
    EXPECT_EQ(m.szMutationId, "SM-2603-00001");
    const auto& line = LineOf(m, 0);
    ASSERT_NE(line.Key, "");
    // The outgoing row draws on the parent: 0 in and 12 out, in the parent's warehouse.
    EXPECT_EQ(Row(line.intStockReferenceIdIn), QString("WH-A|%1|0|12|PCS|GOOD|PR|L1").arg(parent))
        << "…In names the outgoing row, drawing on the parent";
    EXPECT_EQ(Row(line.intStockReferenceIdOut), "WH-B|-|12|0|PCS|GOOD|PR|L1")
        << "…Out names the incoming row: a batch of its own";
    EXPECT_EQ(Price(line.intStockReferenceIdOut), "USD|1.1000|15000") << "the moved goods keep their value";
    // The leading 1 is isSample, concatenated directly in front of the row's date.
    EXPECT_EQ(SelectText("SELECT CONCAT(isSample, DATE(dtmDate)) FROM CRV_INV_Stock WHERE intStockId = " +
                         TSql::Int(line.intStockReferenceIdOut.toLongLong()).Text()),
              "12026-03-05");

    const auto stored = mutations->GetEntry("W1", m.szMutationId);
    ASSERT_TRUE(stored);
    // Only fields that are written are compared with what was saved; the warehouse names are
    // read-only lookups, and they are checked separately below.
    for (const auto& f : kStockMutationFields.Fields())
        if (f.Writes()) {
            EXPECT_EQ(f.Get(*stored), f.Get(m)) << f.Column().toStdString();
        }
    EXPECT_EQ(stored->szFromWarehouseName, "Store A");
    EXPECT_EQ(stored->szToWarehouseName, "Store B");
    ASSERT_EQ(stored->Items.size(), 1u);
    const auto& read = LineOf(*stored, 0);
    EXPECT_EQ(read.Key, line.Key);
    EXPECT_EQ(read.intStockId, parent);
    EXPECT_EQ(read.intStockReferenceIdIn, line.intStockReferenceIdIn);
    EXPECT_EQ(read.intStockReferenceIdOut, line.intStockReferenceIdOut);
    EXPECT_EQ(read.szProductId + "|" + read.szProductName + "|" + read.szLotId + "|" + read.szUomId,
              "PR|Primer|L1|PCS");
    EXPECT_EQ(read.decQty, 12);
    // The same number looked up in another workplace finds nothing.
    EXPECT_EQ(mutations->GetEntry("W2", m.szMutationId), nullptr);
}

TEST_F(StockMutation, AskingMoreThanTheParentHoldsStoresNothing)
{
    const QString parent = Parent(20);
    TEntryStockMutation m;
    Mutation(m);
    // 20.5 asked of a parent that holds 20.
    m.Items.push_back(Line(parent, 20.5));
    // The message quotes the parent id and then states what is available, here 20 PCS.
    EXPECT_EQ(Thrown([&] { mutations->AddEntry(m); }), QString("short '%1' 20 PCS").arg(parent));
    // A refused save leaves the caller's record without a number and its lines without keys.
    EXPECT_EQ(m.szMutationId, "");
    EXPECT_EQ(LineOf(m, 0).Key, "");
    EXPECT_EQ(Count("CRV_INV_StockMutation"), 0);
    EXPECT_EQ(Count("CRV_INV_StockMutationItem"), 0);
    // Only the parent row remains, so no outgoing or incoming row survived the refusal.
    EXPECT_EQ(Count("CRV_INV_Stock"), 1);

    // Two lines that each fit but not together: the ledger's check at the commit refuses them.
    TEntryStockMutation twice;
    Mutation(twice);
    twice.Items.push_back(Line(parent, 12));
    twice.Items.push_back(Line(parent, 12));
    EXPECT_EQ(Thrown([&] { mutations->AddEntry(twice); }), QString("short '%1' 20 PCS").arg(parent));
    EXPECT_EQ(Count("CRV_INV_Stock"), 1);

    // The same record is reused with a quantity that fits exactly: 20 of 20.
    m.Items.clear();
    m.Items.push_back(Line(parent, 20));
    mutations->AddEntry(m);
    EXPECT_EQ(m.szMutationId, "SM-2603-00001") << "the refused saves drew no number";
}

// One case of the unit check. The unit type is given to the fixture's Mutation, and refusal holds
// the expected available amount.
struct UnitCase
{
    const char* name;
    const char* uomType;
    double qty;
    const char* refusal;  // empty: stored, both rows in the unit
    const char* unit;
};
// The parent holds 2 BOX = 24 PCS.
const UnitCase kUnitCases[] = {
    {"smallest counts pieces", "SMALLEST", 24, "", "PCS"},
    {"any case of smallest", "smallest", 20, "", "PCS"},
    {"pieces beyond the parent", "Smallest", 25, "24 PCS", ""},
    {"another type counts boxes", "PRODUCT", 2, "", "BOX"},
    {"boxes beyond the parent", "", 3, "2 BOX", ""},
};

// A unit type of SMALLEST in any letter case checks and writes in PCS; any other type, the empty
// one included, works in the parent's BOX.
TEST_F(StockMutation, TheUnitTypeDecidesTheUnitOfTheCheckAndOfBothRows)
{
    for (const auto& c : kUnitCases) {
        SCOPED_TRACE(c.name);
        // A fresh parent for each case, so the draws of earlier cases never reduce what a later
        // case may take.
        const QString parent = Parent(2, "BOX");
        TEntryStockMutation m;
        Mutation(m, c.uomType);
        m.Items.push_back(Line(parent, c.qty));
        const QString error = Thrown([&] { mutations->AddEntry(m); });
        // A non-empty refusal means the save must fail, with the available amount in the unit
        // under test, for example 25 asked against 24 PCS.
        if (*c.refusal) {
            EXPECT_EQ(error, QString("short '%1' %2").arg(parent, QString::fromLatin1(c.refusal)));
            continue;
        }
        ASSERT_EQ(error, "");
        const auto& line = LineOf(m, 0);
        EXPECT_EQ(Row(line.intStockReferenceIdIn),
                  QString("WH-A|%1|0|%2|%3|GOOD|PR|L1").arg(parent).arg(c.qty).arg(QString::fromLatin1(c.unit)));
        EXPECT_EQ(Row(line.intStockReferenceIdOut),
                  QString("WH-B|-|%1|0|%2|GOOD|PR|L1").arg(c.qty).arg(QString::fromLatin1(c.unit)));
        EXPECT_EQ(LineOf(*mutations->GetEntry("W1", m.szMutationId), 0).szUomId, c.unit);
    }
}

// One input the manager must refuse: the destination, the parent's warehouse and workplace, the
// quantity and the expected message.
struct RefusalCase
{
    const char* name;
    const char* to;
    const char* parentWarehouse;
    const char* parentWorkplace;
    double qty;
    const char* message;  // %1: the parent's id
};
// "wh-a" differs from WH-A only in letter case and still counts as the same warehouse. A parent
// held in another warehouse or another workplace is reported as elsewhere.
const RefusalCase kRefusals[] = {
    {"the same warehouse in another case", "wh-a", "WH-A", "W1", 1, "same warehouse"},
    {"a parent of another warehouse", "WH-B", "WH-C", "W1", 1, "elsewhere '%1'"},
    {"a parent of another workplace", "WH-B", "WH-A", "W2", 1, "elsewhere '%1'"},
    {"a negative quantity", "WH-B", "WH-A", "W1", -1, "quantity"},
};

TEST_F(StockMutation, WhatNoMutationMayWriteIsRefusedBeforeAnythingIsStored)
{
    for (const auto& c : kRefusals) {
        SCOPED_TRACE(c.name);
        const QString parent = Parent(5, "PCS", c.parentWarehouse, c.parentWorkplace);
        TEntryStockMutation m;
        Mutation(m);
        m.szToWarehouseId = c.to;
        m.Items.push_back(Line(parent, c.qty));
        // Parents accumulate across cases, so the row count is taken per case, just before the
        // save.
        const qint64 rows = Count("CRV_INV_Stock");
        EXPECT_EQ(Thrown([&] { mutations->AddEntry(m); }), QString::fromLatin1(c.message).replace("%1", parent));
        EXPECT_EQ(Count("CRV_INV_Stock"), rows);
        EXPECT_EQ(Count("CRV_INV_StockMutation"), 0);
    }

    // A parent that does not exist, and an outgoing row named as a parent.
    const QString parent = Parent(20);
    const auto stored = AddOne(parent, 2);
    const QString outgoing = LineOf(*stored, 0).intStockReferenceIdIn;
    // An id with no row gives "no row"; an outgoing row used as a parent is reported as elsewhere.
    for (const auto& [id, message] : {std::pair{QString("999999"), QString("no row '999999'")},
                                      std::pair{outgoing, QString("elsewhere '%1'").arg(outgoing)}}) {
        TEntryStockMutation m;
        Mutation(m);
        m.Items.push_back(Line(id, 1));
        EXPECT_EQ(Thrown([&] { mutations->AddEntry(m); }), message);
    }
    // Only the document stored by AddOne exists, so no refused case added one.
    EXPECT_EQ(Count("CRV_INV_StockMutation"), 1);
}

TEST_F(StockMutation, AnUpdateGivesBackTheStoredQuantityOnlyOnTheSameParent)
{
    const QString parent = Parent(20);
    const QString small = Parent(5);
    const auto stored = AddOne(parent);
    const auto& line = LineOf(*stored, 0);

    // 12 -> 20 on the same parent: 8 left plus the stored 12.
    TEntryStockMutation more;
    Copy(*stored, more);
    more.Items[0]->decQty = 20;
    mutations->UpdateEntry(more);
    const auto after = mutations->GetEntry("W1", stored->szMutationId);
    ASSERT_EQ(after->Items.size(), 1u);
    EXPECT_EQ(LineOf(*after, 0).intStockReferenceIdIn, line.intStockReferenceIdIn) << "the rows keep their ids";
    EXPECT_EQ(LineOf(*after, 0).intStockReferenceIdOut, line.intStockReferenceIdOut);
    EXPECT_EQ(Row(line.intStockReferenceIdIn), QString("WH-A|%1|0|20|PCS|GOOD|PR|L1").arg(parent));
    EXPECT_EQ(Row(line.intStockReferenceIdOut), "WH-B|-|20|0|PCS|GOOD|PR|L1");

    // Moved to a parent with 5 available: the 20 stored on the other parent do not count.
    TEntryStockMutation moved;
    Copy(*after, moved);
    moved.Items[0]->decQty = 12;
    // Moving the line to the parent holding 5 means the stored 20 is not given back there, so
    // asking 12 is refused with 5 PCS available.
    static_cast<TEntryStockMutationItem&>(*moved.Items[0]).intStockId = small;
    EXPECT_EQ(Thrown([&] { mutations->UpdateEntry(moved); }), QString("short '%1' 5 PCS").arg(small));
    // The refused update left the stored rows as they were.
    EXPECT_EQ(Row(line.intStockReferenceIdIn), QString("WH-A|%1|0|20|PCS|GOOD|PR|L1").arg(parent)) << "unchanged";

    // A line the caller dropped takes both its rows along.
    TEntryStockMutation other;
    Copy(*after, other);
    other.Items.clear();
    // A new line without keys replaces the stored one, so both of the old line's rows must go.
    other.Items.push_back(Line(small, 5));
    mutations->UpdateEntry(other);
    EXPECT_EQ(Row(line.intStockReferenceIdIn), "");
    EXPECT_EQ(Row(line.intStockReferenceIdOut), "");
    const auto last = mutations->GetEntry("W1", stored->szMutationId);
    ASSERT_EQ(last->Items.size(), 1u);
    EXPECT_EQ(LineOf(*last, 0).intStockId, small);
    // Four rows remain: the two parents plus the new line's outgoing and incoming rows.
    EXPECT_EQ(Count("CRV_INV_Stock"), 4);
}

TEST_F(StockMutation, ABatchOthersDrawOnCannotBeDeletedOrShrunkBelowWhatTheyTook)
{
    const QString parent = Parent(20);
    const auto stored = AddOne(parent);
    const QString batch = LineOf(*stored, 0).intStockReferenceIdOut;
    // The moved batch goes on from WH-B to WH-C.
    TEntryStockMutation onward;
    Mutation(onward);
    onward.szFromWarehouseId = "WH-B";
    onward.szToWarehouseId = "WH-C";
    // The onward move takes 10 of the batch's 12.
    onward.Items.push_back(Line(batch, 10));
    mutations->AddEntry(onward);

    // Deleting would remove rows the onward move still draws on, so it is refused with the batch
    // id.
    EXPECT_EQ(Thrown([&] { mutations->DeleteEntry("W1", stored->szMutationId); }), QString("moved '%1'").arg(batch));
    TEntryStockMutation shrunk;
    Copy(*stored, shrunk);
    shrunk.Items[0]->decQty = 4;
    // Only the message's start is checked, since what follows depends on how the manager states
    // what is available.
    EXPECT_TRUE(Thrown([&] { mutations->UpdateEntry(shrunk); }).startsWith(QString("short '%1' ").arg(batch)))
        << "the batch would hold 4 of which 10 went on";
    EXPECT_TRUE(mutations->GetEntry("W1", stored->szMutationId));
    EXPECT_EQ(Row(batch), "WH-B|-|12|0|PCS|GOOD|PR|L1");

    // Once the onward mutation is gone the first one can go, with both rows of every line.
    mutations->DeleteEntry("W1", onward.szMutationId);
    // Deleting every line's rows leaves only the parent row, and no price rows remain.
    mutations->DeleteEntry("W1", stored->szMutationId);
    EXPECT_EQ(mutations->GetEntry("W1", stored->szMutationId), nullptr);
    EXPECT_EQ(Count("CRV_INV_StockMutationItem"), 0);
    EXPECT_EQ(Count("CRV_INV_Stock"), 1);
    EXPECT_EQ(Count("CRV_INV_StockPrice"), 0);
    // An unknown number is a no-op and throws nothing.
    mutations->DeleteEntry("W1", "SM-NONE");  // nothing to delete, nothing written
}

TEST_F(StockMutation, TheListFindsByNumberOrWarehouseInTheUsersWorkplace)
{
    const QString parent = Parent(20);
    const auto first = AddOne(parent, 1);
    TEntryStockMutation back;
    Mutation(back);
    back.szFromWarehouseId = "WH-A";
    back.szToWarehouseId = "WH-C";
    back.Items.push_back(Line(parent, 1));
    mutations->AddEntry(back);
    // Runs the browser query for a keyword and a workplace and collects number:destination name
    // pairs. They are sorted so the comparison does not depend on the query's row order.
    const auto ids = [this](const QString& keyword, const QString& workplace) {
        TQuery dataset;
        mutations->PrepareDataBrowser(dataset, TBrowseFilter().SetKeyword(keyword).SetWorkplace(workplace));
        QStringList found;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            found << dataset.FieldByName("szMutationId").AsString() + ":" +
                         dataset.FieldByName("szToWarehouseName").AsString();
        found.sort();
        return found;
    };
    // Both documents lie in W1: first goes to WH-B (Store B) and back goes to WH-C (Store C).
    EXPECT_EQ(ids("", "W1"), QStringList({first->szMutationId + ":Store B", back.szMutationId + ":Store C"}));
    EXPECT_EQ(ids("Store C", "W1"), QStringList({back.szMutationId + ":Store C"}));
    // The keyword matches a warehouse id regardless of letter case, as well as a name.
    EXPECT_EQ(ids("wh-b", "W1"), QStringList({first->szMutationId + ":Store B"}));
    // A workplace with no documents gives an empty list.
    EXPECT_EQ(ids("", "W2"), QStringList());
}

// Quantities handed over from code, refused before anything is written, on an add and on an update.
TEST_F(StockMutation, AQuantityNotAboveZeroOrPastALinesRangeIsRefusedAndNothingIsWritten)
{
    const QString parent = Parent(20);
    const auto stored = AddOne(parent, 5);
    // One text holding the document count, the stored line quantities, the stock row count, the
    // net quantity held and the sum of the number counters. If any of them changes, the snapshot
    // no longer matches.
    const auto counts = [this] {
        return SelectText(
            "SELECT CONCAT_WS('/', (SELECT COUNT(*) FROM CRV_INV_StockMutation), (SELECT GROUP_CONCAT(decQty) FROM "
            "CRV_INV_StockMutationItem), (SELECT COUNT(*) FROM CRV_INV_Stock), (SELECT SUM(decQtyIn - decQtyOut) "
            "FROM CRV_INV_Stock), (SELECT SUM(intCounter) FROM CRV_SYS_FlexibleKeyCounter))");
    };
    for (const auto& c : kBadQuantities) {
        SCOPED_TRACE(c.name);
        const QString before = counts();
        TEntryStockMutation m;
        Mutation(m);
        // A valid line comes first, so the refusal must come before even that line is written.
        m.Items.push_back(Line(parent, 1));
        m.Items.push_back(Line(parent, c.qty));
        EXPECT_EQ(Thrown([&] { mutations->AddEntry(m); }), "quantity");
        EXPECT_EQ(m.szMutationId, "");
        TEntryStockMutation changed;
        Copy(*stored, changed);
        // The same bad quantity is tried on the stored document's first line as an update.
        changed.Items.front()->decQty = c.qty;
        EXPECT_EQ(Thrown([&] { mutations->UpdateEntry(changed); }), "quantity");
        EXPECT_EQ(counts(), before);
    }
}
