/*
 * Exercises the goods-receipt manager against a live test database: adding, updating and deleting
 * receipts, returns that draw on earlier incoming stock rows, the SQL line functions, the browse
 * list, two documents drawing on one row at once, and quantity checks. SetUp resets the tables,
 * installs short per-section message templates and then fetches the receipt and stock managers
 * from the factory. Incoming, Return and Draw build the usual stock situations. Counts and Row
 * read the tables directly, so each refused call can be shown to leave them as they were. Thrown
 * turns an EAppError into its message and success into an empty string, so expected errors and
 * passes are compared the same way.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <future>
#include <limits>

#include "admin/InterfaceConfiguration.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/Transaction.h"
#include "inventory/InterfaceDeliveryGood.h"
#include "inventory/InterfaceReceiptGood.h"
#include "inventory/InterfaceStock.h"
#include "tests/inventory/ReceiptGoodFixture.h"
#include "tests/support/LockWait.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestValues.h"

using ReceiptGoodFixture::Line;
using ReceiptGoodFixture::Receipt;

namespace {
TNameValueList Texts(const QString& section)
{
    TNameValueList texts;
    if (section == TReceiptGoodConstants::ManagerClassName()) {
        texts.Add("Exception__InsufficientStock", "short %s %s");
        texts.Add("Exception__StockHasMoved", "moved %s");
        texts.Add("Exception__UnknownParentStock", "unknown %s");
        texts.Add("Exception__InvalidId", "bad id %s");
        texts.Add("Exception__ReceiptNotFound", "no receipt");
    } else if (section == TDeliveryGoodConstants::ManagerClassName()) {
        texts.Add("Exception__InsufficientStock", "delivery short %s %s");
        texts.Add("Exception__StockHasMoved", "delivery moved %s");
        texts.Add("Exception__UnknownParentStock", "delivery unknown %s");
    } else if (section == TStockConstants::ManagerClassName()) {
        texts.Add("Exception__InsufficientStock", "ledger short %s %s");
        texts.Add("Exception__StockHasMoved", "ledger moved %s");
        texts.Add("Exception__InvalidStockId", "bad stock id %s");
    }
    return texts;
}

// Returns the EAppError message, or an empty string when work finishes. Any other exception type
// is not caught and so fails the test.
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
}  // namespace

class ReceiptGood : public TDatabaseTest
{
protected:
    // The base SetUp must run first, since the rest uses its connection and factory.
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        ReceiptGoodFixture::Reset([this](const QString& sql) { Exec(sql); });
        // Clearing this workplace setting puts the stock type back to its default. The first test
        // changes it to REJECT.
        Exec("DELETE FROM CRV_SYS_ConfigurationWorkplace WHERE szObjectId = 'TReceiptGood'");
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts(Texts);
        // The C locale keeps numbers in messages, such as "15 PCS", free of locale separators;
        // TearDown restores the earlier default.
        QLocale::setDefault(QLocale::c());
        receipts = factory->Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName());
        stock = factory->Get<IStock>(TStockConstants::ManagerClassName());
    }
    void TearDown() override
    {
        QLocale::setDefault(savedLocale);
        TDatabaseTest::TearDown();
    }

    // A free receipt of P1 into WH-A; returns the id of the row its first line wrote.
    QString Incoming(double qty, const QString& warehouse = "WH-A", const QString& lot = "L1")
    {
        TEntryReceiptGood r = Receipt();
        r.szWarehouseId = warehouse;
        r.Items.push_back(Line("P1", qty, "PCS", lot));
        receipts->AddEntry(r);
        // The receipt number is drawn by AddEntry and written into r, which is why it can be read
        // back here.
        return receipts->GetEntry("W1", r.szReceiptId)->Items.front()->intStockReferenceId;
    }
    // A return to S1 of P1 from the parent row.
    TEntryReceiptGood Return(double qty, const QString& parent, const QString& reference = QString())
    {
        TEntryReceiptGood r = Receipt();
        r.isReturn = true;
        r.szReferenceId = reference;
        r.Items.push_back(Line("P1", qty, "PCS", QString(), parent));
        return r;
    }
    // Another movement draws on the row (a delivery, say), in its own unit.
    void Draw(const QString& parent, double qty)
    {
        // An outgoing row of P1 in WH-A with quantity out only, so it lowers what the parent row
        // holds.
        TEntryStock row;
        row.szWorkplaceId = "W1";
        row.szWarehouseId = "WH-A";
        row.szProductId = "P1";
        row.szStockTypeId = "GOOD";
        row.dtmDate = QDateTime(QDate(2026, 9, 20), QTime(0, 0));
        row.decQtyOut = qty;
        row.szUomClassId = "COUNT";
        row.szUomId = "PCS";
        // The row is written inside an explicitly committed transaction.
        TTransaction scope(*connection);
        stock->AddEntry_woc(row, parent);
        scope.Commit();
    }
    double Available(const QString& id) { return stock->GetStockAvailableStock(id, "PCS"); }
    // Receipts, lines and stock rows: what an refused write must leave as it was.
    QString Counts()
    {
        // Gives "receipts/lines/stock rows/net quantity". An empty database gives
        // "0/0/0/0.0000000000". The net sum also catches a refused call that changed a quantity
        // without adding or removing a row.
        return SelectText(
            "SELECT CONCAT_WS('/', (SELECT COUNT(*) FROM CRV_INV_ReceiptGood), (SELECT COUNT(*) FROM "
            "CRV_INV_ReceiptGoodItem), (SELECT COUNT(*) FROM CRV_INV_Stock), (SELECT COALESCE(SUM(decQtyIn - "
            "decQtyOut), 0) FROM CRV_INV_Stock))");
    }
    QString Row(const QString& id, const char* columns)
    {
        // CONCAT_WS skips NULL values, so callers wrap nullable columns in COALESCE to keep column
        // positions. A non-numeric id converts to 0 through toLongLong.
        return SelectText(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM CRV_INV_Stock WHERE intStockId = %2")
                              .arg(QLatin1String(columns), QString::number(id.toLongLong())));
    }

    IReceiptGood* receipts = nullptr;
    IStock* stock = nullptr;
    // Built with the fixture, before SetUp changes the default locale, so it holds the locale that
    // TearDown puts back.
    const QLocale savedLocale;
};

TEST_F(ReceiptGood, AFreeReceiptWritesOneIncomingRowPerLineAndEachLineNamesItsRow)
{
    TEntryReceiptGood r = Receipt();
    // The number given here is ignored; AddEntry overwrites it with the next number of the series.
    r.szReceiptId = "MINE";  // replaced by the drawn number
    // The quote and the double dash must come back unchanged through the field comparison below.
    r.szReferenceId = "DN-O'Hara";
    r.szCourierName = "Kurir -- Cepat";
    r.szShippingMethodId = "TRUCK";
    r.Items.push_back(Line("P1", 40, "PCS", "L9"));
    r.Items.push_back(Line("P2", 2.5, "KG"));
    receipts->AddEntry(r);
    EXPECT_EQ(r.szReceiptId, "RG-2609-00001");
    EXPECT_FALSE(receipts->IsEntryExist("W1", "MINE"));
    ASSERT_TRUE(receipts->IsEntryExist("W1", r.szReceiptId));
    EXPECT_FALSE(receipts->IsEntryExist("W2", r.szReceiptId));

    const auto stored = receipts->GetEntry("W1", r.szReceiptId);
    ASSERT_TRUE(stored);
    // Every field the manager writes must read back equal to what was sent; the column name is
    // printed on a mismatch. Names such as the supplier's are checked apart because the record
    // sent did not carry them.
    for (const auto& f : kReceiptGoodFields.Fields())
        if (f.Writes()) {
            EXPECT_EQ(f.Get(*stored), f.Get(r)) << f.Column().toStdString();
        }
    EXPECT_EQ(stored->szSupplierName, "Supplier one");
    EXPECT_EQ(stored->szWarehouseName, "Store A");
    ASSERT_EQ(stored->Items.size(), 2u);
    // Columns in order: parent (0 = none), workplace, warehouse, product, lot, stock type, sample
    // flag, sample kind, date, quantity in, quantity out, unit class, unit. The KG line has no lot
    // and the WEIGHT class.
    const char* expected[] = {"0|W1|WH-A|P1|L9|GOOD|0||2026-09-14 00:00:00|40.0000000000|0.0000000000|COUNT|PCS",
                              "0|W1|WH-A|P2||GOOD|0||2026-09-14 00:00:00|2.5000000000|0.0000000000|WEIGHT|KG"};
    for (size_t i = 0; i < 2; ++i) {
        const auto& line = *stored->Items[i];
        EXPECT_EQ(line.intOrderId, r.Items[i]->intOrderId);
        EXPECT_TRUE(line.intStockId.isEmpty()) << "no parent";
        ASSERT_FALSE(line.intStockReferenceId.isEmpty()) << "line " << i;
        EXPECT_EQ(Row(line.intStockReferenceId,
                      "COALESCE(intParentStockId, 0), szWorkplaceId, szWarehouseId, szProductId, szLotId, "
                      "szStockTypeId, isSample, COALESCE(szSampleKindId, ''), dtmDate, decQtyIn, decQtyOut, "
                      "szUomClassId, szUomId"),
                  expected[i]);
    }
    EXPECT_EQ(stored->Items[0]->szProductName, "Primer");
    EXPECT_NE(stored->Items[0]->intStockReferenceId, stored->Items[1]->intStockReferenceId);
    // The stock type is the setting's.
    factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
        ->UpdateConfig("TReceiptGood", "W1", "Default stock type id for receipt", "REJECT");
    TEntryReceiptGood second = Receipt();
    second.Items.push_back(Line("P1", 1, "PCS"));
    receipts->AddEntry(second);
    EXPECT_EQ(second.szReceiptId, "RG-2609-00002");
    EXPECT_EQ(Row(receipts->GetEntry("W1", second.szReceiptId)->Items[0]->intStockReferenceId, "szStockTypeId"),
              "REJECT");
}

struct KindCase
{
    const char* name;
    bool isReturn, isSample;
    const char* number;
    // Ends in the quantity in and out, fixed at ten decimals.
    const char* row;  // type, sample flag, sample kind, in, out of the line's row
};
// Samples have their own RGS series and both return kinds share RGR. The ordinary case is 00002
// because Incoming already took RG 00001. Returns write quantity out against the parent; the other
// kinds write quantity in with no parent.
const KindCase kKindCases[] = {
    {"ordinary (after the parent's receipt)", false, false, "RG-2609-00002", "GOOD|0||3.0000000000|0.0000000000"},
    {"sample", false, true, "RGS-2609-00001", "GOOD|1|LAB|3.0000000000|0.0000000000"},
    {"return", true, false, "RGR-2609-00001", "RETURN|0||0.0000000000|3.0000000000"},
    {"a sample return is numbered as a return", true, true, "RGR-2609-00002", "RETURN|1|LAB|0.0000000000|3.0000000000"},
};

TEST_F(ReceiptGood, TheKindChoosesTheNumberSeriesAndTheRowsSide)
{
    const QString parent = Incoming(100);
    for (const auto& c : kKindCases) {
        SCOPED_TRACE(c.name);
        TEntryReceiptGood r = Receipt();
        r.isReturn = c.isReturn;
        r.isSample = c.isSample;
        r.Items.push_back(Line("P1", 3, "PCS", QString(), c.isReturn ? parent : QString()));
        r.Items.back()->szSampleKindId = c.isSample ? "LAB" : "";
        receipts->AddEntry(r);
        EXPECT_EQ(r.szReceiptId, c.number);
        const auto stored = receipts->GetEntry("W1", r.szReceiptId);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->isReturn, c.isReturn);
        EXPECT_EQ(stored->isSample, c.isSample);
        const QString rowId = stored->Items[0]->intStockReferenceId;
        EXPECT_EQ(Row(rowId, "szStockTypeId, isSample, COALESCE(szSampleKindId, ''), decQtyIn, decQtyOut"), c.row);
        EXPECT_EQ(Row(rowId, "COALESCE(intParentStockId, 0)"), c.isReturn ? parent : "0");
    }
    // 100 − 3 − 3 = 94: only the two return cases draw on the parent.
    EXPECT_DOUBLE_EQ(Available(parent), 94);
}

TEST_F(ReceiptGood, AReturnBeyondWhatItsParentHoldsStoresNothingAndGivesItsNumberBack)
{
    const QString parent = Incoming(15);
    const QString before = Counts();
    // 15.5 against 15 available is refused, and the message reports what the row still holds.
    TEntryReceiptGood tooMuch = Return(15.5, parent);
    EXPECT_EQ(Thrown([&] { receipts->AddEntry(tooMuch); }), QStringLiteral("short '%1' 15 PCS").arg(parent));
    EXPECT_EQ(Counts(), before);
    // The refused add clears both the receipt number and the line ids it had set.
    EXPECT_TRUE(tooMuch.szReceiptId.isEmpty()) << "the record keeps no number that names no receipt";
    EXPECT_TRUE(tooMuch.Items[0]->intOrderId.isEmpty());

    // Taking exactly what is available passes. It also gets RGR-2609-00001, so the refused add
    // kept no number of the series.
    TEntryReceiptGood exact = Return(15, parent);
    receipts->AddEntry(exact);
    EXPECT_EQ(exact.szReceiptId, "RGR-2609-00001");
    const auto stored = receipts->GetEntry("W1", exact.szReceiptId);
    EXPECT_EQ(stored->Items[0]->intStockId, parent);
    EXPECT_EQ(Row(stored->Items[0]->intStockReferenceId, "intParentStockId, szStockTypeId, decQtyIn, decQtyOut"),
              parent + "|RETURN|0.0000000000|15.0000000000");
    EXPECT_DOUBLE_EQ(Available(parent), 0);
}

TEST_F(ReceiptGood, AReturnDrawsOnlyOnAnIncomingRowOfItsWorkplaceWarehouseAndProduct)
{
    const QString inB = Incoming(10, "WH-B");
    const QString inA = Incoming(10);
    Draw(inA, 1);
    // The newest row, the one Draw just wrote.
    const QString outgoing = SelectText("SELECT MAX(intStockId) FROM CRV_INV_Stock");
    TEntryReceiptGood other = Receipt();
    other.Items.push_back(Line("P2", 5, "KG"));
    receipts->AddEntry(other);
    const QString paste = receipts->GetEntry("W1", other.szReceiptId)->Items[0]->intStockReferenceId;
    struct Case
    {
        const char* name;
        QString parent;
    };
    // Each case fails one condition for a parent: same warehouse, an incoming row, same product,
    // existing. All of them get the same "unknown" message with the quoted parent, an empty parent
    // included.
    const Case cases[] = {{"a row of another warehouse", inB},
                          {"an outgoing row", outgoing},
                          {"a row of another product", paste},
                          {"a row that does not exist", "987654"},
                          {"no parent at all", ""}};
    const QString before = Counts();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEntryReceiptGood r = Return(1, c.parent);
        EXPECT_EQ(Thrown([&] { receipts->AddEntry(r); }), QStringLiteral("unknown '%1'").arg(c.parent));
        EXPECT_EQ(Counts(), before);
    }
    // An id that is not a number gets its own message, unquoted.
    TEntryReceiptGood r = Return(1, "12x");
    EXPECT_EQ(Thrown([&] { receipts->AddEntry(r); }), "bad id 12x");
    EXPECT_EQ(Counts(), before);
}

TEST_F(ReceiptGood, AnUpdatedReturnGetsBackWhatItsStoredLinesDrewAndIsAlwaysChecked)
{
    const QString first = Incoming(6);
    const QString second = Incoming(2);
    // The return takes all 6 of first, leaving it at 0; second holds 2.
    TEntryReceiptGood r = Return(6, first, "DN-1");
    receipts->AddEntry(r);
    ASSERT_DOUBLE_EQ(Available(first), 0);
    const QString rowId = receipts->GetEntry("W1", r.szReceiptId)->Items[0]->intStockReferenceId;

    struct Case
    {
        const char* name;
        QString parent;
        double qty;
        QString error;  // empty: passes
    };
    // An update credits back what the stored lines drew before checking. The same line of 6 on
    // first sees 0 + 6 and passes. Moving to second gets no credit there, so only 2 is available.
    // Asking 7 on first sees 0 + 6 and is refused.
    const Case cases[] = {
        {"the same line on a parent now at 0 passes", first, 6, ""},
        {"moved to a parent with 2 available", second, 6, QStringLiteral("short '%1' 2 PCS").arg(second)},
        {"a reference text does not skip the check", first, 7, QStringLiteral("short '%1' 6 PCS").arg(first)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stored = receipts->GetEntry("W1", r.szReceiptId);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->szReferenceId, "DN-1");
        const QString oldLine = stored->Items[0]->intOrderId;
        // Only the copy read back is changed; the database is updated only through UpdateEntry.
        stored->Items[0]->intStockId = c.parent;
        stored->Items[0]->decQty = c.qty;
        const QString before = Counts();
        EXPECT_EQ(Thrown([&] { receipts->UpdateEntry(*stored); }), c.error);
        const auto after = receipts->GetEntry("W1", r.szReceiptId);
        if (c.error.isEmpty()) {
            // A passing save replaces the line ids and writes the new ones back into the record.
            EXPECT_NE(after->Items[0]->intOrderId, oldLine) << "every save gives the lines new ids";
            EXPECT_EQ(after->Items[0]->intOrderId, stored->Items[0]->intOrderId);
        } else {
            EXPECT_EQ(Counts(), before);
            EXPECT_EQ(after->Items[0]->intOrderId, oldLine);
            EXPECT_EQ(stored->Items[0]->intOrderId, oldLine) << "a refused update leaves the record's ids";
        }
        // In all three cases the line keeps its stock row, stays on first, and first stays at 0.
        EXPECT_EQ(after->Items[0]->intStockReferenceId, rowId);
        EXPECT_EQ(after->Items[0]->intStockId, first);
        EXPECT_DOUBLE_EQ(Available(first), 0);
    }
    // The kind stays as added, whatever the record says.
    auto stored = receipts->GetEntry("W1", r.szReceiptId);
    // The kind cannot be changed by an update; the row still shows 6 out.
    stored->isReturn = false;
    receipts->UpdateEntry(*stored);
    EXPECT_TRUE(receipts->GetEntry("W1", r.szReceiptId)->isReturn);
    EXPECT_EQ(Row(rowId, "decQtyIn, decQtyOut"), "0.0000000000|6.0000000000");
}

TEST_F(ReceiptGood, AnUpdateWithoutALineRemovesItsRowAndTheOthersKeepTheirRows)
{
    TEntryReceiptGood r = Receipt();
    r.Items.push_back(Line("P1", 1, "PCS", "A"));
    r.Items.push_back(Line("P1", 2, "PCS", "B"));
    r.Items.push_back(Line("P1", 3, "PCS", "C"));
    receipts->AddEntry(r);
    auto stored = receipts->GetEntry("W1", r.szReceiptId);
    QStringList rows, lines;
    for (const auto& item : stored->Items) {
        rows << item->intStockReferenceId;
        lines << item->intOrderId;
    }
    // Drops line B and raises C to 30. A fourth line D then claims another receipt's row.
    stored->Items.erase(stored->Items.begin() + 1);
    stored->Items[1]->decQty = 30;
    const QString foreign = Incoming(5);
    stored->Items.push_back(Line("P1", 4, "PCS", "D"));
    stored->Items.back()->intStockReferenceId = foreign;  // another receipt's row
    receipts->UpdateEntry(*stored);

    const auto after = receipts->GetEntry("W1", r.szReceiptId);
    ASSERT_EQ(after->Items.size(), 3u);
    EXPECT_EQ(after->Items[0]->intStockReferenceId, rows[0]);
    EXPECT_EQ(after->Items[1]->intStockReferenceId, rows[2]);
    EXPECT_FALSE(lines.contains(after->Items[0]->intOrderId));
    EXPECT_FALSE(lines.contains(after->Items[1]->intOrderId));
    // A row id on an incoming line is honoured only if the receipt already owns it, so D gets a
    // new row and the foreign one is left untouched.
    EXPECT_NE(after->Items[2]->intStockReferenceId, foreign) << "a row is kept only by a line of the receipt";
    EXPECT_EQ(Row(foreign, "szLotId, decQtyIn"), "L1|5.0000000000");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_Stock WHERE intStockId = " + rows[1]), 0);
    EXPECT_EQ(Row(rows[2], "szLotId, decQtyIn"), "C|30.0000000000");
    // Four rows remain: A's, C's, D's new one and the foreign receipt's.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_Stock"), 4);
    // Updating a receipt that is not stored is refused with its own message.
    EXPECT_EQ(Thrown([&] {
                  TEntryReceiptGood missing = Receipt();
                  missing.szReceiptId = "RG-NONE";
                  receipts->UpdateEntry(missing);
              }),
              "no receipt");
}

TEST_F(ReceiptGood, AReceiptWhoseGoodsMovedOnCanNeitherBeDeletedNorLoseThatLine)
{
    TEntryReceiptGood r = Receipt();
    r.Items.push_back(Line("P1", 10, "PCS", "A"));
    r.Items.push_back(Line("P2", 1, "KG"));
    receipts->AddEntry(r);
    const QString row = receipts->GetEntry("W1", r.szReceiptId)->Items[0]->intStockReferenceId;
    // 4 of the 10 pieces are drawn from the P1 line's row.
    Draw(row, 4);
    const QString before = Counts();
    // Both deleting the receipt and removing the drawn-on line are refused, naming the row, and
    // leave every count as it was.
    EXPECT_EQ(Thrown([&] { receipts->DeleteEntry("W1", r.szReceiptId); }), QStringLiteral("moved '%1'").arg(row));
    EXPECT_EQ(Counts(), before);
    auto stored = receipts->GetEntry("W1", r.szReceiptId);
    stored->Items.erase(stored->Items.begin());
    EXPECT_EQ(Thrown([&] { receipts->UpdateEntry(*stored); }), QStringLiteral("moved '%1'").arg(row));
    EXPECT_EQ(Counts(), before);

    // Without the draw the receipt goes with its lines and rows; a missing one is nothing.
    Exec("DELETE FROM CRV_INV_Stock WHERE intParentStockId = " + row);
    receipts->DeleteEntry("W1", r.szReceiptId);
    EXPECT_FALSE(receipts->IsEntryExist("W1", r.szReceiptId));
    EXPECT_EQ(Counts(), "0/0/0/0.0000000000");
    // Deleting a receipt that is already gone does not throw.
    EXPECT_NO_THROW(receipts->DeleteEntry("W1", r.szReceiptId));
}

TEST_F(ReceiptGood, TheLineFunctionsReadAStoredLineInTheAskedUnit)
{
    TEntryReceiptGood r = Receipt();
    r.Items.push_back(Line("PB", 2, "BOX"));
    r.Items.push_back(Line("P2", 2.5, "KG"));
    receipts->AddEntry(r);
    const QString box = r.Items[0]->intOrderId;
    const QString paste = r.Items[1]->intOrderId;
    // Asks the SQL function for a stored line's quantity converted to another unit.
    const auto qty = [&](const QString& id, const char* unit) {
        return SelectText(QStringLiteral("SELECT ReceiptGood_GetItemQty(%1, '%2') + 0").arg(id, QLatin1String(unit)))
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(qty(box, "BOX"), 2);
    // Fixture data convert 2 boxes to 48 pieces, and 2.5 kg to 2500 g. An unknown line gives 0.
    EXPECT_DOUBLE_EQ(qty(box, "PCS"), 48);
    EXPECT_DOUBLE_EQ(qty(paste, "G"), 2500);
    EXPECT_DOUBLE_EQ(qty("999999", "PCS"), 0);
    // A receipt line without a parent gives 0 for its stock id.
    EXPECT_EQ(SelectText("SELECT ReceiptGood_GetItemStockId(" + box + ")"), "0");

    const auto item = receipts->GetEntryItem(paste.toLongLong());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->szProductName, "Paste");
    EXPECT_DOUBLE_EQ(item->decQty, 2.5);
    EXPECT_EQ(item->szUomId, "KG");
    // A line read alone by id comes back without its stock row reference. An unknown id gives an
    // empty result.
    EXPECT_TRUE(item->intStockReferenceId.isEmpty());
    EXPECT_FALSE(receipts->GetEntryItem(999999));
}

TEST_F(ReceiptGood, TheListShowsTheWorkplacesReceiptsInTheRangeNewestFirst)
{
    // Three receipts on 1 Sep, 14 Sep and 2 Oct are numbered 00001, 00002 and 00003. The October
    // one has the prefix of its month but continues the count.
    for (const QDate& d : {QDate(2026, 9, 1), QDate(2026, 9, 14), QDate(2026, 10, 2)}) {
        TEntryReceiptGood r = Receipt(d);
        r.szReferenceId = d.month() == 10 ? "DN-OCT" : "DN";
        r.Items.push_back(Line("P1", 1, "PCS"));
        receipts->AddEntry(r);
    }
    const auto ids = [&](const QString& keyword, const QDate& from, const QDate& to) {
        TQuery dataset;
        // The filter sets keyword, workplace and date range, and the manager fills the dataset
        // with matching receipts.
        receipts->PrepareDataBrowser(dataset,
                                     TBrowseFilter().SetKeyword(keyword).SetWorkplace("W1").SetDateRange(from, to));
        QStringList list;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            list << dataset.FieldByName("szReceiptId").AsString();
        return list.join(',');
    };
    EXPECT_EQ(ids("", QDate(2026, 1, 1), QDate(2026, 12, 31)), "RG-2610-00003,RG-2609-00002,RG-2609-00001");
    // The range starts on 2 Sep, so the 1 Sep receipt is left out.
    EXPECT_EQ(ids("", QDate(2026, 9, 2), QDate(2026, 9, 30)), "RG-2609-00002");
    // "oct" matches the reference "DN-OCT" regardless of case. The supplier's name is matched as
    // well; here the date range alone narrows the result to October.
    EXPECT_EQ(ids("oct", QDate(2026, 1, 1), QDate(2026, 12, 31)), "RG-2610-00003");
    EXPECT_EQ(ids("Supplier one", QDate(2026, 10, 1), QDate(2026, 10, 31)), "RG-2610-00003");
}

// A delivery and a supplier return draw on one row of 10 pieces through two connections at once
// (both held up behind a third client's lock on the row, then let go together): the row can give
// 7 or 6 pieces, not both, and the document that comes second is refused in its own words with
// what the first one left.
TEST_F(ReceiptGood, ADeliveryAndAReturnDrawingOnOneRowTogetherCannotTakeMoreThanItHolds)
{
    const QString parent = Incoming(10);
    // IGNORE leaves an existing customer row in place instead of failing.
    Exec(
        "INSERT IGNORE INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname, szCurrencyId) "
        "VALUES ('W1', 'C1', 'Cahaya', 'Cahaya', 'USD')");
    Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szFlexibleKeyId IN ('DELIVERYGOOD', 'SHIPPINGLIST')");
    // The delivery manager needs its own number series; the fixture sets up only the receipts'.
    Exec(
        "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
        "isLeadingZero) VALUES ('W1', 'DELIVERYGOOD', 'DG-@year_yy@month-@counter', '@year', 5, 1, 1), "
        "('W1', 'SHIPPINGLIST', 'SL-@year_yy@month-@counter', '@year', 5, 1, 1)");
    // Each clerk has its own connection and factory, so the two documents run in separate
    // transactions. The id is the server's connection id, which LockWait uses to see the clerk
    // blocked.
    struct Clerk
    {
        std::unique_ptr<TDbConnection> connection;
        std::unique_ptr<TFactoryObject> factory;
        qint64 id = 0;
    };
    Clerk clerks[2];
    for (auto& clerk : clerks) {
        clerk.connection = TTestDatabase::Instance().NewConnection();
        clerk.id = clerk.connection->Open("SELECT CONNECTION_ID()")->Fields(0).AsInt64();
        TManagerEnvironment environment;
        environment.connection = clerk.connection.get();
        // Both clerks act as the fixture's user and use the same texts as the main factory.
        environment.currentUser = [this] { return currentUser.get(); };
        environment.sectionTexts = Texts;
        clerk.factory = std::make_unique<TFactoryObject>(std::move(environment));
    }
    auto* deliveries = clerks[0].factory->Get<IDeliveryGood>(TDeliveryGoodConstants::ManagerClassName());
    auto* theirReceipts = clerks[1].factory->Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName());
    // The next test's fixture removes the products, which a delivery line would keep, and counts
    // the numbers of the receipts' series only.
    struct Cleanup
    {
        std::function<void()> run;
        ~Cleanup() { run(); }
    } cleanup{[this] {
        Exec("DELETE FROM CRV_INV_DeliveryGoodItem");
        Exec("DELETE FROM CRV_INV_DeliveryGood");
        Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szFlexibleKeyId IN ('DELIVERYGOOD', 'SHIPPINGLIST')");
    }};

    auto holder = TTestDatabase::Instance().NewConnection();
    holder->Open("SELECT intStockId FROM CRV_INV_Stock WHERE intStockId = " + TSql::Int(parent.toLongLong()).Text() +
                 " FOR UPDATE");
    auto observer = TTestDatabase::Instance().NewConnection();
    std::future<QString> delivered = std::async(std::launch::async, [&] {
        TEntryDeliveryGood d;
        d.szWorkplaceId = "W1";
        d.dtmDate = QDateTime(QDate(2026, 9, 20), QTime(0, 0));
        d.szStatusId = "Queue";
        d.szWarehouseId = "WH-A";
        d.szEmployeeId = "E1";
        d.szCustomerId = "C1";
        d.szUomTypeId = "SMALLEST";
        auto line = std::make_unique<TEntryDeliveryGoodItem>();
        line->intStockId = parent;
        line->szProductId = "P1";
        line->decQty = 7;
        line->szUomClassId = "COUNT";
        line->szUomId = "PCS";
        d.Items.push_back(std::move(line));
        return Thrown([&] { deliveries->AddEntry(d); });
    });
    // The return starts only once the delivery is seen waiting on a FOR UPDATE, so both are queued
    // before the lock is released.
    ASSERT_TRUE(LockWait::ComesToWait(*observer, clerks[0].id, "FOR UPDATE", delivered));
    std::future<QString> returned = std::async(std::launch::async, [&] {
        TEntryReceiptGood r = Return(6, parent);
        return Thrown([&] { theirReceipts->AddEntry(r); });
    });
    ASSERT_TRUE(LockWait::ComesToWait(*observer, clerks[1].id, "FOR UPDATE", returned));
    holder->Rollback();

    const QString deliveryError = delivered.get();
    const QString returnError = returned.get();
    const QString row = QStringLiteral("'%1'").arg(parent);
    // Whichever takes the row first wins. With the delivery first, 10 − 7 = 3 is left, which is
    // short of 6. With the return first, 10 − 6 = 4 is left, which is short of 7.
    if (deliveryError.isEmpty()) {
        EXPECT_EQ(returnError, "short " + row + " 3 PCS") << "the return is told what the delivery left";
        EXPECT_DOUBLE_EQ(Available(parent), 3);
    } else {
        EXPECT_EQ(deliveryError, "delivery short " + row + " 4 PCS") << "the delivery is told what the return left";
        EXPECT_TRUE(returnError.isEmpty()) << returnError.toStdString();
        EXPECT_DOUBLE_EQ(Available(parent), 4);
    }
    // Exactly one child row and one document show that the loser wrote nothing.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_Stock WHERE intParentStockId = " +
                          TSql::Int(parent.toLongLong()).Text()),
              1)
        << "one draw stored, the refused one left nothing behind";
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_DeliveryGood") +
                  SelectCount("SELECT COUNT(*) FROM CRV_INV_ReceiptGood WHERE isReturn <> 0"),
              1);
}

// Quantities a purchasing script could hand over, refused by the manager itself with its dialog's
// key before anything is written: on a receipt, on a return and on an update of a stored receipt.
TEST_F(ReceiptGood, AQuantityNotAboveZeroOrPastALinesRangeIsRefusedAndNothingIsWritten)
{
    // Sets the ledger's financial year to 2026, so dates before it count as opening stock below.
    Exec("DELETE FROM CRV_SYS_ConfigurationWorkplace WHERE szObjectId = 'TLedger'");
    factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
        ->UpdateConfig("TLedger", "W1", "Ledger - financial year", "2026");
    UseSectionTexts([](const QString& section) {
        TNameValueList texts = Texts(section);
        if (section == TReceiptGoodConstants::ManagerClassName())
            texts.Add("MsgErr__QtyMustBeGreaterThanZero", "quantity");
        return texts;
    });
    // Fetched again after the new texts are installed.
    receipts = factory->Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName());
    stock = factory->Get<IStock>(TStockConstants::ManagerClassName());
    const QString parent = Incoming(10);
    TEntryReceiptGood stored = Receipt();
    stored.Items.push_back(Line("P1", 4, "PCS", "L2"));
    receipts->AddEntry(stored);
    const QString storedLine = SelectText("SELECT GROUP_CONCAT(decQty) FROM CRV_INV_ReceiptGoodItem");

    // Each bad quantity is tried three ways: a new receipt whose first line is valid, a return,
    // and an update of the stored receipt. All three are refused with the same message.
    for (const auto& c : kBadQuantities) {
        SCOPED_TRACE(c.name);
        const QString before = Counts();
        TEntryReceiptGood added = Receipt();
        added.Items.push_back(Line("P1", 2, "PCS", "L3"));
        added.Items.push_back(Line("P1", c.qty, "PCS", "L3"));
        EXPECT_EQ(Thrown([&] { receipts->AddEntry(added); }), "quantity");
        EXPECT_TRUE(added.szReceiptId.isEmpty());
        TEntryReceiptGood back = Return(c.qty, parent);
        EXPECT_EQ(Thrown([&] { receipts->AddEntry(back); }), "quantity");
        auto changed = receipts->GetEntry("W1", stored.szReceiptId);
        changed->Items.front()->decQty = c.qty;
        EXPECT_EQ(Thrown([&] { receipts->UpdateEntry(*changed); }), "quantity");
        EXPECT_EQ(Counts(), before);
        // The stored line keeps its 4, and the parent keeps all 10.
        EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(decQty) FROM CRV_INV_ReceiptGoodItem"), storedLine);
        EXPECT_EQ(Available(parent), 10);
    }
    // Only the two stored receipts hold numbers, so no refused add kept one.
    EXPECT_EQ(SelectCount("SELECT COALESCE(SUM(intCounter), 0) FROM CRV_SYS_FlexibleKeyCounter"), 2);

    // Opening stock, dated before the financial year, may record a line of 0 as its dialog lets
    // it; below 0 it is refused all the same.
    TEntryReceiptGood opening = Receipt(QDate(2025, 12, 31));
    // Dated before the 2026 financial year, a line of 0 passes.
    opening.Items.push_back(Line("P1", 0, "PCS", "L4"));
    EXPECT_EQ(Thrown([&] { receipts->AddEntry(opening); }), "");
    TEntryReceiptGood below = Receipt(QDate(2025, 12, 31));
    below.Items.push_back(Line("P1", -5, "PCS", "L4"));
    const QString before = Counts();
    // Below zero is refused even for opening stock, and nothing is written.
    EXPECT_EQ(Thrown([&] { receipts->AddEntry(below); }), "quantity");
    EXPECT_EQ(Counts(), before);
}
