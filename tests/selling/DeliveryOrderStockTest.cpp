/*
 * Exercises how delivery orders reserve goods on a single stock row S, through the delivery order
 * and stock managers against a test database. Each test starts from the fixture's reset data plus
 * one fresh row of 12 pieces, so every availability figure here is traced from 12. Errors are
 * compared as text. Texts gives each manager its own templates, so a shortfall reads "order short"
 * from the order manager and a refused row change reads "ledger moved" from the stock manager.
 * Thrown turns a thrown application or database error into that text. The tests cover adds,
 * updates, returns, cancellation, ledger rewrites of the row and ten concurrent connections.
 */
#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "admin/InterfaceFlexibleKey.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/Transaction.h"
#include "inventory/InterfaceStock.h"
#include "tests/selling/SellingFixture.h"
#include "tests/support/TestDatabase.h"

using namespace SellingFixture;

namespace {
// Message templates keyed by manager section; any other section gets an empty list. The distinct
// prefixes let an assertion tell which manager raised the error.
TNameValueList Texts(const QString& section)
{
    TNameValueList texts;
    if (section == TDeliveryOrderConstants::ManagerClassName()) {
        texts.Add("Exception__InsufficientStock", "order short %s %s");
        texts.Add("Exception__StockHasMoved", "order moved %s");
        texts.Add("Exception__OrderClosed", "closed");
    } else if (section == TStockConstants::ManagerClassName()) {
        texts.Add("Exception__InsufficientStock", "ledger short %s %s");
        texts.Add("Exception__StockHasMoved", "ledger moved %s");
    }
    return texts;
}

// The message an operation throws ("" when none; a database error's text behind "db: ").
template <typename F>
QString Thrown(F&& work)
{
    try {
        work();
    } catch (const EDatabaseError& e) {
        return "db: " + e.Message();
    } catch (const EAppError& e) {
        return e.Message();
    }
    return QString();
}

TEntryOrderDocumentItem& Line(const TEntryDeliveryOrder& d, size_t i)
{
    // The reference dynamic_cast throws std::bad_cast when the item is not an order document item,
    // and at() throws past the end, so a malformed record fails loudly.
    return dynamic_cast<TEntryOrderDocumentItem&>(*d.Items.at(i));
}

// Delivery orders drawing on the stock row S: 12 pieces of P1 in the lot LOT-S of the store WH1.
class DeliveryOrderStock : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        Reset([this](const QString& sql) { Exec(sql); });
        // Prices are cleared before stock rows, leaving the row inserted below as the only stock,
        // so availability starts from its 12 pieces.
        Exec("DELETE FROM CRV_INV_StockPrice");
        Exec("DELETE FROM CRV_INV_Stock");
        Exec(
            "INSERT INTO CRV_INV_Stock (szWorkplaceId, szWarehouseId, szProductId, szLotId, szStockTypeId, dtmDate, "
            "decQtyIn, szUomClassId, szUomId) VALUES ('W1', 'WH1', 'P1', 'LOT-S', 'GOOD', '2026-02-01', 12, "
            "'COUNT', 'PCS')");
        // MAX picks the new row because the table was just emptied.
        S = SelectText("SELECT MAX(intStockId) FROM CRV_INV_Stock");
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        // Messages from both managers then use the templates in Texts.
        UseSectionTexts(Texts);
        deliveries = factory->Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName());
        stock = factory->Get<IStock>(TStockConstants::ManagerClassName());
    }

    // An ordinary delivery order of one line per quantity, all drawing on S.
    std::unique_ptr<TEntryDeliveryOrder> OnS(std::initializer_list<double> quantities)
    {
        auto d = NewDeliveryOrder();
        for (double qty : quantities)
            d->Items.push_back(DoLine("P1", qty, S));
        return d;
    }
    // Free pieces on S in PCS, which is what an ordinary order may still reserve.
    double Available() { return stock->GetStockAvailableStock(S, "PCS"); }
    QString StoredQuantities()
    {
        // Every stored line as "order id:quantity", ordered by order and then line id, so one
        // string shows both which orders exist and their quantities.
        return SelectText(
            "SELECT GROUP_CONCAT(CONCAT(szDOId, ':', decQty) ORDER BY szDOId, intOrderId) FROM "
            "CRV_AR_DeliveryOrderItem");
    }
    // The workplace's delivery order counter; refused adds must leave it where it was.
    int Counter()
    {
        return factory->Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName())
            ->GetEntry("W1", "DELIVERYORDER")
            ->intCounter;
    }
    // Expected shortfall text: the quoted row id, then what the row still had free, e.g. "0 PCS".
    QString Short(const char* rest) { return "order short '" + S + "' " + rest; }

    IDeliveryOrder* deliveries = nullptr;
    IStock* stock = nullptr;
    QString S;
};

TEST_F(DeliveryOrderStock, AnOrderTakesWhatTheRowHasAvailableAndARefusalWritesNothing)
{
    // Reserving all 12 drops availability to 0 while current stock stays 12.
    auto first = OnS({12});
    deliveries->AddEntry(*first);
    EXPECT_EQ(first->Key, "DO/26/0001");
    EXPECT_EQ(Available(), 0);
    EXPECT_EQ(stock->GetStockReservedStock(S, "PCS"), 12);
    EXPECT_EQ(stock->GetStockCurrentStock(S, "PCS"), 12) << "an order moves no stock";

    struct Refusal
    {
        const char* name;
        std::vector<std::pair<bool, double>> lines;  // (draws on S, quantity)
    };
    // Each refusal finds 0 free; the third shows that a line with no row is skipped while the
    // following line on S is still checked.
    const Refusal refusals[] = {
        {"half a piece more than nothing", {{true, 0.5}}},
        {"a negative quantity counts by its size", {{true, -0.5}}},
        {"a line without a row passes, the next one is refused", {{false, 100}, {true, 1}}},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        auto d = NewDeliveryOrder();
        for (const auto& [onS, qty] : r.lines)
            d->Items.push_back(onS ? DoLine("P1", qty, S) : DoLine("P2", qty));
        EXPECT_EQ(Thrown([&] { deliveries->AddEntry(*d); }), Short("0 PCS"));
        EXPECT_TRUE(d->Key.isEmpty()) << "the record keeps the id it came with";
    }
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_DeliveryOrder"), 1);
    EXPECT_EQ(StoredQuantities(), "DO/26/0001:12");
    EXPECT_EQ(Counter(), 1) << "no refused order used a number";

    // Updates: the stored line gives its 12 back to its own row.
    auto stored = deliveries->GetEntry("W1", first->Key);
    // 12.5 is checked against 0 free plus the 12 this line already holds, so the message reports
    // 12 PCS.
    Line(*stored, 0).decQty = 12.5;
    EXPECT_EQ(Thrown([&] { deliveries->UpdateEntry(*stored); }), Short("12 PCS"));
    EXPECT_EQ(StoredQuantities(), "DO/26/0001:12");
    // 11 fits within the 12, leaving 1 free.
    Line(*stored, 0).decQty = 11;
    deliveries->UpdateEntry(*stored);
    EXPECT_EQ(StoredQuantities(), "DO/26/0001:11");
    EXPECT_EQ(Available(), 1);

    // A return is stored unchecked and reserves nothing; a canceled order gives its goods back.
    auto back = OnS({50});
    back->isReturn = true;
    // Returns take their own numbering and reserve nothing, even 50 of a 12-piece row.
    deliveries->AddEntry(*back);
    EXPECT_EQ(
        SelectText(TSql::Fill("SELECT isReturn FROM CRV_AR_DeliveryOrder WHERE szDOId = %s", {TSql::Text(back->Key)})),
        "-1");
    EXPECT_EQ(Available(), 1);
    // Canceling frees the first order's 11: 1 + 11 = 12.
    deliveries->SetStatus("W1", first->Key, "Canceled");
    EXPECT_EQ(Available(), 12);
    EXPECT_EQ(stock->GetStockReservedStock(S, "BOX"), 0);
}

TEST_F(DeliveryOrderStock, AStoredReturnIsUpdatedUncheckedAndAnOrdinaryOneCannotPassAsAReturn)
{
    auto ordinary = OnS({12});
    deliveries->AddEntry(*ordinary);
    auto back = OnS({3});
    back->isReturn = true;
    deliveries->AddEntry(*back);

    auto storedReturn = deliveries->GetEntry("W1", back->Key);
    Line(*storedReturn, 0).decQty = 40;
    // 40 far exceeds the row's 12, yet the stored return is updated without a check.
    deliveries->UpdateEntry(*storedReturn);

    auto stale = deliveries->GetEntry("W1", ordinary->Key);
    // Flagging the stored ordinary order as a return in the record does not skip the check: 13
    // against the 12 it holds is refused, so the stored kind decides.
    stale->isReturn = true;
    Line(*stale, 0).decQty = 13;
    EXPECT_EQ(Thrown([&] { deliveries->UpdateEntry(*stale); }), Short("12 PCS"));
    // Both lines keep their stored quantities; the refused update wrote nothing.
    EXPECT_EQ(StoredQuantities(), "DO/26/0001:12,DOR/26/0001:40");
}

// Each line alone fits the row; together they must too, also where an update names a line of
// another order or one line twice.
TEST_F(DeliveryOrderStock, LinesOfOneOrderOnOneRowMustFitItTogether)
{
    auto both = OnS({7, 6});
    // 7 fits the 12, then 6 is checked against the 5 left, so the message names 5 and no line of
    // the order is written.
    EXPECT_EQ(Thrown([&] { deliveries->AddEntry(*both); }), Short("5 PCS"));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_DeliveryOrderItem"), 0);
    auto fits = OnS({7, 5});
    deliveries->AddEntry(*fits);
    EXPECT_EQ(Available(), 0);
    fits = OnS({3});
    EXPECT_EQ(Thrown([&] { deliveries->AddEntry(*fits); }), Short("0 PCS"));

    auto a = deliveries->GetEntry("W1", "DO/26/0001");
    // Canceling frees 12, which the two orders of 6 below take again, leaving 0 free.
    deliveries->SetStatus("W1", a->Key, "Canceled");
    auto six = OnS({6});
    deliveries->AddEntry(*six);
    auto other = OnS({6});
    deliveries->AddEntry(*other);
    // The line stored for the order six, used below as a line id belonging to another order.
    const QString sixLine = deliveries->GetEntry("W1", six->Key)->Items[0]->Key;

    struct Case
    {
        const char* name;
        std::vector<std::pair<bool, double>> lines;  // (carries the stored line's id, quantity)
        bool foreignId;
        const char* rest;
    };
    // The other order's stored line holds 6. Repeating its id frees those 6 only once, so the
    // second 6 sees 0. Naming six's line frees nothing, so its 1 sees 0 after the first line took
    // the 6 back.
    const Case cases[] = {
        {"its own line twice gives back once", {{true, 6}, {true, 6}}, false, "0 PCS"},
        {"a line id of another order gives nothing back", {{true, 6}, {true, 1}}, true, "0 PCS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = deliveries->GetEntry("W1", other->Key);
        const QString own = d->Items[0]->Key;
        // Fresh lines replace the items; a line's Key is then set to a stored line id where the
        // case asks.
        d->ClearItems();
        for (size_t i = 0; i < c.lines.size(); ++i) {
            d->Items.push_back(DoLine("P1", c.lines[i].second, S));
            if (c.lines[i].first)
                d->Items.back()->Key = (c.foreignId && i == 1) ? sixLine : own;
        }
        EXPECT_EQ(Thrown([&] { deliveries->UpdateEntry(*d); }), Short(c.rest));
        EXPECT_EQ(Available(), 0);
    }
    // The canceled order still stores its lines, and neither refused update changed a quantity.
    EXPECT_EQ(StoredQuantities(), "DO/26/0001:7,DO/26/0001:5,DO/26/0002:6,DO/26/0003:6");
}

TEST_F(DeliveryOrderStock, ALineReadsProductAndLotFromItsRowAndANamedRowStaysInTheLedger)
{
    auto d = OnS({2});
    // The lot set here is ignored; the stored line takes product, name and lot LOT-S from row S.
    Line(*d, 0).szLotId = "LOT-1";
    deliveries->AddEntry(*d);
    auto stored = deliveries->GetEntry("W1", d->Key);
    EXPECT_EQ(Line(*stored, 0).intStockId, S);
    EXPECT_EQ(Line(*stored, 0).szProductId, "P1");
    EXPECT_EQ(Line(*stored, 0).szProductName, "Primer");
    EXPECT_EQ(Line(*stored, 0).szLotId, "LOT-S");

    struct Refusal
    {
        const char* name;
        QString stockId;
        const char* productId;
        const char* message;
    };
    // Returns skip the availability check, but their row is still validated by the database: a
    // missing row or a product mismatch raises a database error.
    const Refusal refusals[] = {
        {"a row that does not exist", "987654", "P1", "db: The stock row 987654 does not exist."},
        {"a row of another product", S, "P2", nullptr},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        auto back = NewDeliveryOrder();
        back->isReturn = true;
        back->Items.push_back(DoLine(r.productId, 1, r.stockId));
        const QString error = Thrown([&] { deliveries->AddEntry(*back); });
        if (r.message)
            EXPECT_EQ(error, r.message);
        else
            EXPECT_TRUE(error.startsWith("db: The stock row " + S + " holds the product P1")) << error.toStdString();
    }
    // Only the first order was stored.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_DeliveryOrder"), 1);

    // The ledger's documents rewrite a row under its id; removing it for good, or rewriting it as
    // another product, would leave the order's line without its goods.
    auto rewrite = [&](const char* productId, bool addAgain) {
        // Delete and optional re-add share one transaction, which is committed only when both
        // succeed.
        TTransaction scope(*connection);
        auto row = stock->GetStock(S);
        stock->DeleteEntry_woc(S);
        if (addAgain) {
            row->szProductId = productId;
            row->szStockId = S;
            row->decQtyIn = 10;
            stock->AddEntry_woc(*row, "");
        }
        scope.Commit();
    };
    // Deleting S while a line draws on it is refused by the stock manager.
    EXPECT_EQ(Thrown([&] { rewrite("P1", false); }), "ledger moved '" + S + "'");
    // Re-adding S as P2 is refused the same way.
    EXPECT_EQ(Thrown([&] { rewrite("P2", true); }), "ledger moved '" + S + "'");
    // The refused rewrites left row S as it was.
    EXPECT_EQ(Available(), 10) << "12 less the order's 2";
    // Rewriting S as P1 with 10 pieces is accepted; the order's 2 still count against it: 10 - 2 =
    // 8.
    rewrite("P1", true);
    EXPECT_EQ(Available(), 8);
    EXPECT_EQ(deliveries->GetEntry("W1", d->Key)->Items[0]->szProductId, "P1");
}

// Ten clerks each save an order of one piece while the row has six free: the rows are locked before
// availability is read, so exactly six are stored and four refused, none with a deadlock.
TEST_F(DeliveryOrderStock, TenConnectionsDrawingOnSixFreePiecesStoreExactlySix)
{
    // Reserving 6 of the 12 leaves the 6 free pieces the clerks compete for.
    deliveries->AddEntry(*OnS({6}));
    ASSERT_EQ(Available(), 6);
    struct Clerk
    {
        std::unique_ptr<TDbConnection> connection;
        std::unique_ptr<TFactoryObject> factory;
    };
    // Each clerk gets its own connection and manager factory, so the ten adds run in separate
    // database sessions. All of them share the fixture's user and Texts.
    std::vector<Clerk> clerks(10);
    for (auto& clerk : clerks) {
        clerk.connection = TTestDatabase::Instance().NewConnection();
        TManagerEnvironment environment;
        environment.connection = clerk.connection.get();
        environment.currentUser = [this] { return currentUser.get(); };
        environment.sectionTexts = Texts;
        clerk.factory = std::make_unique<TFactoryObject>(std::move(environment));
    }
    std::vector<std::future<QString>> results;
    for (auto& clerk : clerks) {
        IDeliveryOrder* theirs = clerk.factory->Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName());
        // Each task builds an order of one piece and adds it; Thrown yields the error text, or an
        // empty string on success.
        results.push_back(std::async(std::launch::async, [this, theirs] {
            auto d = OnS({1});
            return Thrown([&] { theirs->AddEntry(*d); });
        }));
    }
    int stored = 0;
    // get() waits for each task, so every add has finished before the totals are checked.
    for (auto& result : results) {
        const QString error = result.get();
        if (error.isEmpty())
            ++stored;
        else
            EXPECT_EQ(error, Short("0 PCS"));
    }
    EXPECT_EQ(stored, 6);
    EXPECT_EQ(Available(), 0);
    // The setup order plus the six stored makes 7.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_DeliveryOrder"), 7);
    EXPECT_EQ(SelectText("SELECT MAX(szDOId) FROM CRV_AR_DeliveryOrder"), "DO/26/0007")
        << "the refused orders used no number";
}
}  // namespace
