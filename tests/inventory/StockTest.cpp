/*
 * Tests the stock manager reached through IStock against a test database: writing, folding and
 * removing stock rows, reading a row with its names and price, counting a row's balance in its
 * product's units, and the availability rule with its messages. The Stock fixture resets the
 * tables, sets a clerk of W1 as the current user and serves the manager's texts from StockTexts.
 * Save writes rows in one committed unit, and ParentWithChild builds the 5 BOX row with an 18 PCS
 * child that most tests draw on. The concurrency tests open a second connection with its own
 * factory to show how two units meet on one row.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <future>

#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/Transaction.h"
#include "inventory/InterfaceStock.h"
#include "tests/inventory/StockFixture.h"
#include "tests/support/LockWait.h"

using namespace StockFixture;

namespace {
// The manager's own messages. The Doc variants are those a document passes to
// CheckAvailability_woc, which tells apart the two sources of a refusal.
const QString kShort = QStringLiteral("short %s %s");
const QString kMoved = QStringLiteral("moved %s");
const QString kDocShort = QStringLiteral("receipt short %s %s");
const QString kDocMoved = QStringLiteral("receipt moved %s");

TNameValueList StockTexts(const QString& section)
{
    // Only the stock manager's section gets texts; any other section reads an empty list.
    TNameValueList texts;
    if (section == TStockConstants::ManagerClassName()) {
        texts.Add("Exception__InsufficientStock", kShort);
        texts.Add("Exception__StockHasMoved", kMoved);
        texts.Add("Exception__InvalidStockId", "bad id %s");
        texts.Add("Exception__QuantityOnBothSides", "both sides");
        texts.Add("Caption__StockBalance", "Opening");
    }
    return texts;
}

// The message an operation throws, empty when it throws none.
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

class Stock : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        Reset([this](const QString& sql) { Exec(sql); });
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts(StockTexts);
        stock = factory->Get<IStock>(TStockConstants::ManagerClassName());
    }
    void TearDown() override
    {
        // Some tests switch to German number notation, so the locale saved when the fixture was
        // built is put back.
        QLocale::setDefault(savedLocale);
        TDatabaseTest::TearDown();
    }
    void SetPrice(const QString& stockId, const QString& currencyId, double price, double multiplier)
    {
        Exec(TSql::Fill("CALL Stock_AddEntryStockPrice(%s, %s, %s, %s)",
                        {TSql::Int(stockId.toLongLong()), TSql::Text(currencyId), TSql::Decimal(price),
                         TSql::Decimal(multiplier)}));
    }
    // The one value a query gives about a stock row (its id fills the %s).
    QString About(const char* sqlTemplate, const QString& stockId)
    {
        return SelectText(TSql::Fill(QString::fromLatin1(sqlTemplate), {TSql::Int(stockId.toLongLong())}));
    }

    // Writes the rows in one committed unit; the ids come back in the records.
    void Save(std::vector<std::pair<TEntryStock*, QString>> rows)
    {
        // The commit is reached only when every row was written, so a throw leaves the unit
        // uncommitted.
        TTransaction scope(*connection);
        for (auto& [row, parent] : rows) {
            // A row counts as new when its id is blank or "0". After AddEntry_woc it still reads
            // "0", so it is given the id of the last insert.
            const bool fresh = row->szStockId.trimmed().isEmpty() || row->szStockId == "0";
            stock->AddEntry_woc(*row, parent);
            if (fresh)
                row->szStockId = stock->GetLastStockId();
        }
        scope.Commit();
    }
    // 5 BOX in (60 PCS) and a child of 18 PCS: 42 PCS = 3.5 BOX remain. Returns the parent's id.
    QString ParentWithChild()
    {
        // At 12 PCS a BOX, the 60 PCS in less the child's 18 PCS leaves 42 PCS, or 3.5 BOX.
        TEntryStock in = Row(5, 0);
        Save({{&in, ""}});
        TEntryStock child = Row(0, 18, "PCS");
        Save({{&child, in.szStockId}});
        childId = child.szStockId;
        return in.szStockId;
    }
    qint64 Rows() { return SelectCount("SELECT COUNT(*) FROM CRV_INV_Stock"); }

    IStock* stock = nullptr;
    QString childId;
    const QLocale savedLocale;
};
}  // namespace

// One case of the folding rule: the quantities as given, whether the manager refuses them, and
// what is stored when it does not.
struct FoldCase
{
    const char* name;
    double in, out;
    bool refused;
    double storedIn, storedOut;
};
const FoldCase kFoldCases[] = {
    {"a negative quantity in goes out", -6, 0, false, 0, 6},
    {"a negative quantity out comes in", 0, -2.5, false, 2.5, 0},
    {"a plain row stays", 4, 0, false, 4, 0},
    {"in with a negative out would drop the 4", 4, -1, true, 0, 0},
    {"both negative would drop the out", -3, -1, true, 0, 0},
    {"both sides positive", 3, 2, true, 0, 0},
};

TEST_F(Stock, ANegativeQuantityIsFoldedToTheOtherSideAndBothSidedRowsAreRefused)
{
    for (const auto& c : kFoldCases) {
        SCOPED_TRACE(c.name);
        TEntryStock row = Row(c.in, c.out);
        const qint64 before = Rows();
        // Each case gets its own unit. A refused one ends uncommitted when scope goes out of scope
        // at the end of the pass.
        TTransaction scope(*connection);
        const QString error = Thrown([&] { stock->AddEntry_woc(row, ""); });
        if (c.refused) {
            EXPECT_EQ(error, "both sides");
            EXPECT_EQ(row.decQtyIn, c.in) << "a refused record stays as it came";
            EXPECT_EQ(row.decQtyOut, c.out);
            EXPECT_EQ(row.szStockId, "");
            EXPECT_EQ(Rows(), before);
            continue;
        }
        ASSERT_EQ(error, "");
        scope.Commit();
        EXPECT_EQ(row.decQtyIn, c.storedIn) << "the caller's record is folded too";
        EXPECT_EQ(row.decQtyOut, c.storedOut);
        // A written record carries "0" as its id, so the real id comes from GetLastStockId.
        EXPECT_EQ(row.szStockId, "0");
        const QString id = stock->GetLastStockId();
        EXPECT_EQ(id, SelectText("SELECT MAX(intStockId) FROM CRV_INV_Stock"));
        const auto stored = stock->GetStock(id);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->decQtyIn, c.storedIn);
        EXPECT_EQ(stored->decQtyOut, c.storedOut);
        EXPECT_EQ(About("SELECT CONCAT(szSampleKindId IS NULL, '/', szLotId = '') FROM CRV_INV_Stock WHERE "
                        "intStockId = %s",
                        id),
                  "1/1")
            << "an empty sample kind is NULL, an empty lot ''";
    }
}

TEST_F(Stock, RowsAreWrittenOnlyInsideTheCallersTransactionAndUnderTheirOwnId)
{
    TEntryStock row = Row(2, 0);
    // Without an open transaction on the connection, both the write and the removal throw, and
    // nothing is stored.
    EXPECT_NE(Thrown([&] { stock->AddEntry_woc(row, ""); }), "");
    EXPECT_NE(Thrown([&] { stock->DeleteEntry_woc("1"); }), "");
    EXPECT_EQ(Rows(), 0);

    row.szStockId = "4711";
    Save({{&row, ""}});
    EXPECT_EQ(stock->GetLastStockId(), "4711") << "a given id is kept";
    TEntryStock again = Row(1, 0);
    again.szStockId = "4711";
    {
        TTransaction scope(*connection);
        // The unit is left uncommitted, and the clash must still be reported by the write itself.
        EXPECT_NE(Thrown([&] { stock->AddEntry_woc(again, ""); }), "") << "an id in use is refused";
    }
    TEntryStock bad = Row(1, 0);
    bad.szStockId = "12a";
    TTransaction scope(*connection);
    // Ids are parsed as numbers, so "12a" is refused with the invalid-id text, and so is a parent
    // id of "x".
    EXPECT_EQ(Thrown([&] { stock->AddEntry_woc(bad, ""); }), "bad id 12a");
    EXPECT_EQ(Thrown([&] { stock->AddEntry_woc(row, "x"); }), "bad id x") << "a parent id must be a number too";
}

TEST_F(Stock, TheLastIdIsThisConnectionsOwnInsert)
{
    TEntryStock mine = Row(1, 0);
    Save({{&mine, ""}});
    auto other = TTestDatabase::Instance().NewConnection();
    // The other connection commits a row with a higher id after this one's insert.
    other->ExecSQL(
        "CALL Stock_AddEntry(0, 0, 'W1', 'MAIN', 'PR', '', 'GOOD', False, NULL, '2026-03-02 00:00:00', \"1\", \"0\", "
        "'COUNT', 'BOX', False)");
    other->Commit();
    // The last id is per connection, so the later insert on the other connection does not change
    // it.
    EXPECT_EQ(stock->GetLastStockId(), mine.szStockId);
    EXPECT_LT(mine.szStockId.toLongLong(), SelectText("SELECT MAX(intStockId) FROM CRV_INV_Stock").toLongLong());
}

TEST_F(Stock, ARowIsReadWithItsNamesAndAnOutgoingRowCarriesItsParentsPrice)
{
    Exec("INSERT INTO CRV_INV_ProductLot (szProductId, szLotId, szNote) VALUES ('PR', 'L7', 'Batch seven')");
    TEntryStock in = Row(5, 0);
    in.szLotId = "L7";
    in.isSample = true;
    in.szSampleKindId = "LAB";
    in.isAdjustment = true;
    Save({{&in, ""}});
    // USD at 1.25 a unit. The multiplier is stored but never read back here.
    SetPrice(in.szStockId, "USD", 1.25, 15612.3457);
    TEntryStock out = Row(0, 3, "PCS");
    Save({{&out, in.szStockId}});

    // A leading space is tolerated when looking a row up, and the record echoes the id exactly as
    // it was passed.
    const auto got = stock->GetStock(" " + in.szStockId);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->szStockId, " " + in.szStockId) << "the id as passed";
    EXPECT_EQ(got->szWorkplaceName, "W1");
    EXPECT_EQ(got->szWarehouseName, "Main store");
    EXPECT_EQ(got->szProductName, "Primer");
    EXPECT_EQ(got->szLotId, "L7");
    EXPECT_TRUE(got->isSample);
    EXPECT_EQ(got->szSampleKindId, "LAB");
    EXPECT_TRUE(got->isAdjustment);
    EXPECT_EQ(got->dtmDate, QDateTime(QDate(2026, 3, 2), QTime(10, 30)));
    EXPECT_EQ(got->szProductUomId, "BOX");
    EXPECT_EQ(got->szProductUomIdSmallest, "PCS");
    EXPECT_EQ(got->decStockPrice.ToString(), "1.25");
    EXPECT_EQ(got->szStockPriceCurrencyId, "USD");
    const auto child = stock->GetStock(out.szStockId);
    ASSERT_NE(child, nullptr);
    // The child of 3 PCS has no price of its own and reads its parent's 1.25 USD.
    EXPECT_EQ(child->decStockPrice.ToString(), "1.25") << "an outgoing row is valued at its parent's price";
    EXPECT_EQ(child->szStockPriceCurrencyId, "USD");

    // A blank id or one with no row gives nullptr, but an id that is not a number throws.
    EXPECT_EQ(stock->GetStock("   "), nullptr);
    EXPECT_EQ(stock->GetStock("999999"), nullptr);
    EXPECT_EQ(Thrown([&] { stock->GetStock("7 OR 1=1"); }), "bad id 7 OR 1=1");
    EXPECT_EQ(stock->GetLotId(in.szStockId), "L7");
    // An empty id is read as row 0, which does not exist, so it gives an empty lot and type rather
    // than an error.
    EXPECT_EQ(stock->GetLotId(""), "") << "an empty id reads as row 0";
    EXPECT_EQ(stock->GetStockTypeId(in.szStockId), "GOOD");
    EXPECT_EQ(stock->GetStockTypeId(""), "");
    EXPECT_TRUE(stock->IsLotExist("PR", "L7"));
    EXPECT_FALSE(stock->IsLotExist("PX", "L7"));
    EXPECT_FALSE(stock->IsLotExist("PR", ""));
    EXPECT_EQ(stock->GetStockAvailableStock("", "BOX"), 0);
}

TEST_F(Stock, TheBalanceOfAnIncomingRowIsCountedInAnyUnitOfItsProduct)
{
    const QString parent = ParentWithChild();
    EXPECT_EQ(stock->GetStockCurrentStock(parent, "PCS"), 42);
    EXPECT_EQ(stock->GetStockCurrentStock(parent, "BOX"), 3.5);
    EXPECT_EQ(stock->GetStockReservedStock(parent, "BOX"), 0);
    EXPECT_EQ(stock->GetStockAvailableStock(parent, "BOX"), 3.5);
    // A row with only a quantity out has no balance of its own, even though its parent has 42.
    EXPECT_EQ(stock->GetStockCurrentStock(childId, "PCS"), 0) << "an outgoing row holds nothing to draw on";
    // An incoming row naming a parent (a mutation's arrival) is a batch of its own.
    TEntryStock arrival = Row(1, 0);
    arrival.szWarehouseId = "BACK";
    Save({{&arrival, parent}});
    EXPECT_EQ(stock->GetStockCurrentStock(parent, "PCS"), 42);
    // The arrival of 1 BOX counts as 12 PCS of its own, and the parent keeps its 42.
    EXPECT_EQ(stock->GetStockCurrentStock(arrival.szStockId, "PCS"), 12);
    // KG has no conversion from BOX, so the count throws instead of returning 0.
    EXPECT_NE(Thrown([&] { stock->GetStockCurrentStock(parent, "KG"); }), "")
        << "a unit without conversion is an error, not 0";
}

// One availability case: the quantity drawn in BOX and a former stored line (from the same parent,
// another one or none) with its size, which a changed document gives back before checking.
struct DrawCase
{
    const char* name;
    double qty;
    const char* former;  // "parent", "other" or ""
    double formerQty;
    bool passes;
};
const DrawCase kDrawCases[] = {
    {"equal passes", 3.5, "", 0, true},
    {"0.0001 more fails", 3.5001, "", 0, false},
    {"a negative line counts by its size", -3.5001, "", 0, false},
    {"the stored line of the same parent is given back", 4.5, "parent", 1, true},
    {"and only that much", 4.5001, "parent", 1, false},
    {"a stored line of another parent is not", 4.5, "other", 1, false},
};

TEST_F(Stock, TheAvailabilityRuleNamesTheRowAndWhatIsLeftInTheUsersNotation)
{
    const QString parent = ParentWithChild();
    TEntryStock other = Row(1, 0);
    Save({{&other, ""}});
    // German notation makes the remaining quantity read "3,5 BOX", showing that the message
    // follows the user's locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& c : kDrawCases) {
        SCOPED_TRACE(c.name);
        TStockDraw line;
        line.szParentStockId = parent;
        line.decQty = c.qty;
        line.szUomId = "BOX";
        const QString former = c.former;
        // Only a former line of the same parent adds its size back. 3.5 BOX remain, so 1 given
        // back allows up to 4.5 BOX.
        line.szFormerParentStockId = former == "parent" ? parent : former == "other" ? other.szStockId : QString();
        line.decFormerQty = c.formerQty;
        TTransaction scope(*connection);
        const QString error = Thrown([&] { stock->CheckAvailability_woc({line}, kDocShort, kDocMoved); });
        if (c.passes) {
            EXPECT_EQ(error, "");
        } else {
            // The message names what the row holds after any given-back quantity: 3.5 + 1 = 4.5
            // BOX when the former line was the parent's.
            const QString left = former == "parent" ? "4,5 BOX" : "3,5 BOX";
            EXPECT_EQ(error, "receipt short '" + parent + "' " + left);
        }
    }
}

TEST_F(Stock, LinesAreCheckedInOrderAndLinesWithoutAParentAreSkipped)
{
    const QString parent = ParentWithChild();
    TStockDraw none;
    none.decQty = 100;
    none.szUomId = "BOX";
    // The first line draws 50 PCS of the 42 left and fails. The second, at 4 BOX, is not reached.
    TStockDraw first{parent, 50, "PCS", "", 0};
    TStockDraw second{parent, 4, "BOX", "", 0};
    TTransaction scope(*connection);
    EXPECT_EQ(Thrown([&] {
                  // The line with no parent is skipped even though its 100 BOX would exceed
                  // everything.
                  stock->CheckAvailability_woc({none, first, second}, kDocShort, kDocMoved);
              }),
              "receipt short '" + parent + "' 42 PCS");
}

// Two clerks draw 30 pieces each from the 42 left: the second waits for the first, then reads 12.
TEST_F(Stock, TwoConnectionsDrawingOnOneRowQueueAndTheSecondIsRefused)
{
    const QString parent = ParentWithChild();
    auto otherConnection = TTestDatabase::Instance().NewConnection();
    // The other connection's id lets the observer spot when that session waits on a lock.
    const qint64 otherId = otherConnection->Open("SELECT CONNECTION_ID()")->Fields(0).AsInt64();
    TManagerEnvironment environment;
    environment.connection = otherConnection.get();
    // Both managers answer to the same clerk through the fixture's currentUser.
    environment.currentUser = [this] { return currentUser.get(); };
    environment.sectionTexts = StockTexts;
    TFactoryObject otherFactory(std::move(environment));
    IStock* otherStock = otherFactory.Get<IStock>(TStockConstants::ManagerClassName());
    auto observer = TTestDatabase::Instance().NewConnection();

    const TStockDraw draw{parent, 30, "PCS", "", 0};
    std::future<QString> second;
    {
        TTransaction scope(*connection);
        // The check holds the parent row until this unit commits, so a second check on the row
        // must wait.
        stock->CheckAvailability_woc({draw}, kDocShort, kDocMoved);
        TEntryStock mine = Row(0, 30, "PCS");
        stock->AddEntry_woc(mine, parent);
        // The second clerk checks and draws on its own connection in another thread, while this
        // unit still holds the row.
        second = std::async(std::launch::async, [&] {
            return Thrown([&] {
                TTransaction otherScope(*otherConnection);
                otherStock->CheckAvailability_woc({draw}, kDocShort, kDocMoved);
                TEntryStock theirs = Row(0, 30, "PCS");
                otherStock->AddEntry_woc(theirs, parent);
                otherScope.Commit();
            });
        });
        // The observer sees the other session wait on a FOR UPDATE lock before this unit commits,
        // which proves the queueing.
        EXPECT_TRUE(LockWait::ComesToWait(*observer, otherId, "FOR UPDATE", second));
        scope.Commit();
    }
    // After the first commit the second check reads 42 - 30 = 12 PCS and refuses the 30 with the
    // document's text.
    EXPECT_EQ(second.get(), "receipt short '" + parent + "' 12 PCS");
    EXPECT_EQ(stock->GetStockAvailableStock(parent, "PCS"), 12);
    // Three rows remain: the parent, the first child and this unit's draw. The refused one is
    // gone.
    EXPECT_EQ(Rows(), 3);
}

// Without the rule (a delivery made from a delivery order skips it), the ledger's own check at the
// commit still keeps the row from going below zero.
TEST_F(Stock, TheCommitCheckRefusesADrawThatAnotherUnitAlreadyTook)
{
    const QString parent = ParentWithChild();
    auto otherConnection = TTestDatabase::Instance().NewConnection();
    TManagerEnvironment environment;
    environment.connection = otherConnection.get();
    environment.currentUser = [this] { return currentUser.get(); };
    environment.sectionTexts = StockTexts;
    TFactoryObject otherFactory(std::move(environment));
    IStock* otherStock = otherFactory.Get<IStock>(TStockConstants::ManagerClassName());

    TTransaction mine(*connection);
    TEntryStock first = Row(0, 30, "PCS");
    stock->AddEntry_woc(first, parent);
    // Neither unit runs the availability check, so both writes pass and only the commits meet.
    TTransaction theirs(*otherConnection);
    TEntryStock second = Row(0, 30, "PCS");
    otherStock->AddEntry_woc(second, parent);
    mine.Commit();
    // The second commit would take the row to 42 - 60 = -18 PCS. It is refused, naming the 12 PCS
    // left as 1 BOX, the row's own unit.
    EXPECT_EQ(Thrown([&] { theirs.Commit(); }), "short '" + parent + "' 1 BOX")
        << "the ledger's own text, as no document gave one, with the 12 pieces left in the row's own unit";
    EXPECT_EQ(stock->GetStockAvailableStock(parent, "PCS"), 12);
}

TEST_F(Stock, ARowRewrittenUnderItsIdKeepsItsChildrenAndARemovedRowTakesItsPrice)
{
    const QString parent = ParentWithChild();
    SetPrice(parent, "USD", 1.25, 2);
    {
        TTransaction scope(*connection);
        // Removing the row and writing it again under the same id in one unit counts as a rewrite,
        // so the child and the price are kept.
        stock->DeleteEntry_woc(parent);
        TEntryStock again = Row(4, 0);
        again.szStockId = parent;
        stock->AddEntry_woc(again, "");
        scope.Commit();
    }
    // The rewritten 4 BOX give 48 PCS, and the child still draws its 18.
    EXPECT_EQ(stock->GetStockAvailableStock(parent, "PCS"), 30) << "48 less the child's 18";
    EXPECT_EQ(About("SELECT COUNT(*) FROM CRV_INV_StockPrice WHERE intStockId = %s", parent), "1")
        << "the price stays with the id";
    EXPECT_EQ(About("SELECT intParentStockId FROM CRV_INV_Stock WHERE intStockId = %s", childId), parent);

    struct Refusal
    {
        const char* name;
        std::function<void()> work;
        QString message;
    };
    // Each refusal runs in its own unit that throws at the write or the commit, so the tables must
    // stay as the rewrite left them.
    const Refusal refusals[] = {
        {"removed for good while drawn on", [&] { stock->DeleteEntry_woc(parent); }, "moved '" + parent + "'"},
        {"rewritten smaller than its children took",
         [&] {
             stock->DeleteEntry_woc(parent);
             TEntryStock small = Row(1, 0);
             small.szStockId = parent;
             stock->AddEntry_woc(small, "");
         },
         "short '" + parent + "' -0,5 BOX"},
        {"rewritten as another product",
         [&] {
             stock->DeleteEntry_woc(parent);
             TEntryStock putty = Row(4, 0);
             putty.szProductId = "PX";
             putty.szStockId = parent;
             stock->AddEntry_woc(putty, "");
         },
         "moved '" + parent + "'"},
        {"a child drawing on a row that does not exist",
         [&] {
             TEntryStock stray = Row(0, 1);
             // The parent id is a number but names no row, so the draw is refused as moved, not as
             // a bad id.
             stock->AddEntry_woc(stray, "987654");
         },
         "moved '987654'"},
    };
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        const QString error = Thrown([&] {
            TTransaction scope(*connection);
            r.work();
            scope.Commit();
        });
        EXPECT_EQ(error, r.message);
        EXPECT_EQ(Rows(), 2) << "nothing of the unit stays";
        EXPECT_EQ(stock->GetStockAvailableStock(parent, "PCS"), 30);
    }

    TEntryStock unused = Row(2, 0);
    Save({{&unused, ""}});
    SetPrice(unused.szStockId, "USD", 3, 1);
    {
        TTransaction scope(*connection);
        stock->DeleteEntry_woc(unused.szStockId);
        scope.Commit();
    }
    // A row with no children removed for good loses its price. The one price row left is the
    // parent's.
    EXPECT_EQ(About("SELECT COUNT(*) FROM CRV_INV_StockPrice WHERE intStockId = %s", unused.szStockId), "0")
        << "a row removed for good takes its price along";
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_StockPrice"), 1);
}

TEST_F(Stock, AStockMutationCountsItsLinesInTheParentsOwnOrSmallestUnit)
{
    TEntryStock parent = Row(1, 0);
    parent.szProductUomId = "BOX";
    parent.szProductUomIdSmallest = "PCS";
    // The unit type matches "smallest" without regard to case. Any other value, even empty, gives
    // the parent's own unit.
    EXPECT_EQ(StockUnitOf(parent, "smallest"), "PCS");
    EXPECT_EQ(StockUnitOf(parent, TUomTypeConstants::Smallest()), "PCS");
    EXPECT_EQ(StockUnitOf(parent, "PRODUCT"), "BOX");
    EXPECT_EQ(StockUnitOf(parent, ""), "BOX");
}
