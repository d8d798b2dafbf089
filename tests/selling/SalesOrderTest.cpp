/*
 * Tests the sales order manager against the test database: numbering per kind, reading every field
 * back, line amounts rounded half to even, update and delete guards, the last price given, and
 * refusal of bad values. SetUp resets the selling data, signs in a clerk at W1, and sets the
 * manager's message texts before the managers are taken from the factory. This lets refusals be
 * compared to kReferenced, kClosed or the raw keys. Counter and Lines read the stored state, so
 * each test can check what was and was not written.
 */
#include <gtest/gtest.h>

#include <limits>

#include "admin/InterfaceFlexibleKey.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "selling/ManagerSalesOrder.h"
#include "tests/selling/SellingFixture.h"
#include "tests/support/TestDatabase.h"

namespace {
using namespace SellingFixture;

// Texts given for the manager's message keys, so a refusal's message can be compared to them.
const char* const kReferenced = "referenced by a delivery order";
const char* const kClosed = "closed order";

class SalesOrder : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        // Each test starts from the fixture's seeded selling data, written through this fixture's
        // Exec.
        Reset([this](const QString& sql) { Exec(sql); });
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        UseSectionTexts([](const QString& section) {
            TNameValueList texts;
            if (section == TSalesOrderConstants::ManagerClassName()) {
                texts.Add(TSalesOrderConstants::ReferencedByOtherDocumentKey(), kReferenced);
                texts.Add(TSalesOrderConstants::ClosedKey(), kClosed);
            }
            return texts;
        });
        orders = factory->Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName());
        deliveries = factory->Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName());
    }

    // The current counter of the given flexible key at workplace W1, read through the flexible key
    // manager.
    qint64 Counter(const QString& keyId)
    {
        return factory->Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName())->GetEntry("W1", keyId)->intCounter;
    }
    // Lines of an order as "product:qty:price" in order of their line ids, for example
    // "P2:4:2.0000". Prices come back with four decimals.
    QString Lines(const QString& soId)
    {
        return SelectText(
            TSql::Fill("SELECT GROUP_CONCAT(CONCAT(szProductId, ':', decQty, ':', decUnitPrice) "
                       "ORDER BY intOrderId) FROM CRV_AR_SalesOrderItem WHERE szSOId = %s",
                       {TSql::Text(soId)}));
    }
    // An order of three lines, stored.
    QString AddThreeLines()
    {
        // The products repeat on purpose. The amounts work out as 2.5 × 1.0001 = 2.50025 → 2.5002,
        // 1.5 × 0.0003 = 0.00045 → 0.0004, and 3 × 1.2345 = 3.7035 exactly.
        auto so = NewSalesOrder();
        so->Items.push_back(SoLine("P1", 2.5, "1.0001"));
        so->Items.push_back(SoLine("P2", 1.5, "0.0003"));
        so->Items.push_back(SoLine("P1", 3, "1.2345"));
        orders->AddEntry(*so);
        return so->Key;
    }

    ISalesOrder* orders = nullptr;
    IDeliveryOrder* deliveries = nullptr;
};

TEST_F(SalesOrder, EachKindTakesItsOwnSeriesAndAFailedAddGivesTheNumberBack)
{
    auto so = NewSalesOrder();
    so->Items.push_back(SoLine("P1", 1, "10"));
    // A key typed in beforehand is replaced by the next number of the series.
    so->Key = "typed";
    orders->AddEntry(*so);
    EXPECT_EQ(so->Key, "SO/26/0001");
    auto ret = NewSalesOrder();
    ret->isReturn = true;
    // A return has no lines and still takes the first number of its own SOR series.
    orders->AddEntry(*ret);
    EXPECT_EQ(ret->Key, "SOR/26/0001");
    EXPECT_TRUE(orders->IsEntryExist("W1", "SOR/26/0001"));
    EXPECT_TRUE(orders->GetEntry("W1", "SOR/26/0001")->isReturn);
    EXPECT_FALSE(orders->GetEntry("W1", "SO/26/0001")->isReturn);

    // A line the server refuses: neither the order nor its number stays.
    auto bad = NewSalesOrder();
    bad->Key = "kept";
    bad->Items.push_back(SoLine("P1", 1, "10"));
    bad->Items.push_back(SoLine("NOSUCH", 1, "10"));
    // The server refuses the NOSUCH product, so the P1 line before it is not kept either.
    EXPECT_THROW(orders->AddEntry(*bad), EDatabaseError);
    // On a failed add the typed key is left in place rather than overwritten.
    EXPECT_EQ(bad->Key, "kept");
    // Only the two orders above remain, with the single line of the first. The counter still
    // stands at 1, so the refused order's number was given back.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_SalesOrder"), 2);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_SalesOrderItem"), 1);
    EXPECT_EQ(Counter("SALESORDER"), 1);
}

TEST_F(SalesOrder, EveryFieldReadsBackAndLineAmountsRoundHalfToEven)
{
    const QString id = AddThreeLines();
    const auto so = orders->GetEntry("W1", id);
    ASSERT_TRUE(so);
    // A fresh order supplies the values the stored order was sent with, for fields compared as a
    // whole.
    const auto sent = NewSalesOrder();
    EXPECT_EQ(so->szWorkplaceName, "Head office");
    EXPECT_EQ(so->szStatusId, "Queue");
    EXPECT_EQ(so->szReferenceId, sent->szReferenceId);
    EXPECT_EQ(so->dtmDate.date(), QDate(2026, 2, 17));
    EXPECT_EQ(so->dtmDeliveryDate.date(), QDate(2026, 3, 1));
    EXPECT_EQ(so->szEmployeeName, "Sari");
    EXPECT_EQ(so->szCustomerName, "Cahaya");
    EXPECT_EQ(so->szDeliverTo, sent->szDeliverTo);
    EXPECT_EQ(so->szDeliveryAddress, sent->szDeliveryAddress);
    EXPECT_DOUBLE_EQ(so->decExchangeRate, 15500.25);
    EXPECT_DOUBLE_EQ(so->decTaxationExchangeRate, 15400.5);
    EXPECT_EQ(so->intFreeDemurrage, 7);
    // The backslash must survive the round trip unescaped.
    EXPECT_EQ(so->szRemarks, "back\\slash");
    EXPECT_DOUBLE_EQ(so->decTaxRate, 0.11);
    EXPECT_EQ(so->szUomTypeId, "SMALLEST");
    ASSERT_EQ(so->Items.size(), 3u);
    const auto* first = dynamic_cast<TEntrySalesOrderItem*>(so->Items[0].get());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->szProductName, "Primer");
    EXPECT_EQ(first->szDocumentId, id);
    EXPECT_TRUE(first->isVATSubject);
    EXPECT_EQ(first->szCategoryItemIdList, "RED,GLOSS");
    // Half to even: 0.00045 goes down to 0.0004 and 2.50025 goes down to 2.5002.
    const char* amounts[] = {"2.5002", "0.0004", "3.7035"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(so->Items[i]->decAmount, TAmount::Parse(amounts[i])) << i;

    const auto term = orders->GetPaymentTerm("W1", id);
    ASSERT_TRUE(term);
    EXPECT_EQ(term->szSOId, id);
    EXPECT_EQ(term->szWpName, "Head office");
    EXPECT_EQ(term->intDueDays, 30);
    EXPECT_DOUBLE_EQ(term->decDiscount, 0.02);
    QString text;
    orders->GetReferenceId("W1", id, text);
    // Quotes in the reference survive storage and reading.
    EXPECT_EQ(text, "PO-77 'urgent'");
    orders->GetUomTypeId("W1", id, text);
    EXPECT_EQ(text, "SMALLEST");
    // An unknown order id gives an empty result rather than an exception.
    EXPECT_FALSE(orders->GetEntry("W1", "NONE"));
    EXPECT_FALSE(orders->GetPaymentTerm("W1", "NONE"));
}

TEST_F(SalesOrder, LineAmountIsExactOnTheWrittenDecimals)
{
    struct Case
    {
        double qty;
        const char* price;
        const char* amount;
    };
    // Rounded half to even on four decimals: 0.00005 → 0 and 0.00015 → 0.0002. Negative amounts
    // round the same way. 0.1 × 3 gives exactly 0.3, and 12345.67891 → 12345.6789.
    const Case cases[] = {
        {2.5, "1.0001", "2.5002"}, {1.5, "0.0003", "0.0004"},           {3, "1.2345", "3.7035"},
        {0.5, "0.0001", "0"},      {1.5, "0.0001", "0.0002"},           {-2.5, "1.0001", "-2.5002"},
        {0.1, "3", "0.3"},         {1234567.891, "0.01", "12345.6789"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TSalesOrder::LineAmount(c.qty, TAmount::Parse(c.price)), TAmount::Parse(c.amount))
            << c.qty << " x " << c.price;
}

TEST_F(SalesOrder, UpdateReplacesHeaderAndLinesWithNewLineIds)
{
    const QString id = AddThreeLines();
    // The highest line id before the update. Every line after it must have a larger id.
    const qint64 lastId = SelectCount("SELECT MAX(intOrderId) FROM CRV_AR_SalesOrderItem");
    auto so = orders->GetEntry("W1", id);
    ASSERT_TRUE(so);
    so->szRemarks = "changed";
    so->szCustomerId = "C2";
    // The order's lines are replaced by two new ones.
    so->ClearItems();
    so->Items.push_back(SoLine("P2", 4, "2"));
    so->Items.push_back(SoLine("P1", 5, "3"));
    orders->UpdateEntry(*so);
    EXPECT_EQ(Lines(id), "P2:4:2.0000,P1:5:3.0000");
    // No line keeps an old id, so the update deletes the lines and inserts them anew.
    EXPECT_EQ(SelectCount(TSql::Fill("SELECT COUNT(*) FROM CRV_AR_SalesOrderItem WHERE szSOId = %s AND "
                                     "intOrderId <= %d",
                                     {TSql::Text(id), TSql::Int(lastId)})),
              0);
    const auto stored = orders->GetEntry("W1", id);
    EXPECT_EQ(stored->szRemarks, "changed");
    EXPECT_EQ(stored->szCustomerId, "C2");
    EXPECT_EQ(stored->szStatusId, "Queue");
    // The update takes no new number and leaves the status unchanged.
    EXPECT_EQ(Counter("SALESORDER"), 1);
}

TEST_F(SalesOrder, ADeliveryOrderOrAClosedStatusKeepsTheOrderAsItIs)
{
    const QString id = AddThreeLines();
    const QString before = Lines(id);
    auto so = orders->GetEntry("W1", id);
    so->ClearItems();
    so->Items.push_back(SoLine("P2", 9, "9"));

    // Both Closed and Canceled count as closed and block an update with kClosed. Setting Queue
    // again reopens the order.
    orders->SetStatus("W1", id, "Closed");
    EXPECT_TRUE(orders->IsClosed("W1", id));
    try {
        orders->UpdateEntry(*so);
        ADD_FAILURE() << "a closed order was updated";
    } catch (const EAppError& e) {
        EXPECT_EQ(e.Message(), kClosed);
    }
    orders->SetStatus("W1", id, "Canceled");
    EXPECT_TRUE(orders->IsClosed("W1", id));
    EXPECT_THROW(orders->UpdateEntry(*so), EAppError);
    orders->SetStatus("W1", id, "Queue");
    EXPECT_FALSE(orders->IsClosed("W1", id));

    // Once a delivery order refers to the order, an update is refused with kReferenced and the
    // lines stay as before.
    auto d = NewDeliveryOrder(id);
    d->Items.push_back(DoLine("P1", 1));
    deliveries->AddEntry(*d);
    try {
        orders->UpdateEntry(*so);
        ADD_FAILURE() << "an order a delivery order refers to was updated";
    } catch (const EAppError& e) {
        EXPECT_EQ(e.Message(), kReferenced);
    }
    EXPECT_EQ(Lines(id), before);

    // The guards of deleting: the order a delivery order refers to, the customer with orders.
    EXPECT_THROW(orders->DeleteEntry("W1", id), EDatabaseError);
    EXPECT_TRUE(orders->IsEntryExist("W1", id));
    EXPECT_THROW(Exec("CALL Customer_DeleteEntry('W1', 'C1')"), EDatabaseError);
    // Discards what the failed call left open on the connection before the next calls.
    connection->Rollback();
    // After its delivery order is gone, the order deletes along with all its lines.
    deliveries->DeleteEntry("W1", d->Key);
    orders->DeleteEntry("W1", id);
    EXPECT_FALSE(orders->IsEntryExist("W1", id));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_SalesOrderItem"), 0);
}

TEST_F(SalesOrder, LastPriceIsTheCustomersNewestInThatCurrency)
{
    // With no order yet, the result is an empty amount.
    EXPECT_EQ(orders->GetLastPriceGiven("W1", "P1", "C1", "USD"), TAmount());
    auto first = NewSalesOrder();
    first->Items.push_back(SoLine("P1", 1, "10.50"));
    orders->AddEntry(*first);
    auto second = NewSalesOrder();
    // Dated one day after the first order, so its price is the newest.
    second->dtmDate = QDateTime(QDate(2026, 2, 18), QTime(0, 0));
    second->Items.push_back(SoLine("P1", 1, "11.25"));
    orders->AddEntry(*second);
    // An older order entered later does not count as newer.
    auto older = NewSalesOrder();
    older->dtmDate = QDateTime(QDate(2026, 1, 5), QTime(0, 0));
    older->Items.push_back(SoLine("P1", 1, "9.00"));
    orders->AddEntry(*older);
    // The newest order by date counts, not the one entered last. Another currency, customer or
    // product gives an empty amount.
    EXPECT_EQ(orders->GetLastPriceGiven("W1", "P1", "C1", "USD"), TAmount::Parse("11.25"));
    EXPECT_EQ(orders->GetLastPriceGiven("W1", "P1", "C1", "EUR"), TAmount());
    EXPECT_EQ(orders->GetLastPriceGiven("W1", "P1", "C2", "USD"), TAmount());
    EXPECT_EQ(orders->GetLastPriceGiven("W1", "P2", "C1", "USD"), TAmount());
}

// Values a script could hand over, refused with the dialog's keys before anything is written, on
// an add and on an update: quantities above 0 as stored, prices not below 0 (free goods pass), the
// rates above 0 as stored (the taxation rate only while the order charges tax).
TEST_F(SalesOrder, BadQuantitiesPricesAndRatesAreRefusedWithTheDialogsKeysAndNothingIsWritten)
{
    // Each key maps to itself, so a refusal's message equals its key.
    UseSectionTexts([](const QString& section) {
        TNameValueList texts;
        if (section == TSalesOrderConstants::ManagerClassName())
            for (const char* key : {"MsgErr__QtyMustBePositive", "MsgErr__UnitPriceMustBePositive",
                                    "MsgErr__ExchangeRateMustBeDefined", "MessageError__AmountOutOfRange"})
                texts.Add(key, key);
        return texts;
    });
    // Fetched again after the texts change, as SetUp also sets the texts before getting the
    // manager.
    orders = factory->Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName());
    auto stored = NewSalesOrder();
    stored->Items.push_back(SoLine("P1", 2, "10"));
    orders->AddEntry(*stored);
    // A snapshot of order count, line quantities and prices, rates and the sum of all key
    // counters. A refusal must leave every part unchanged, including the number series.
    const auto counts = [this] {
        return SelectText(
            "SELECT CONCAT_WS('/', (SELECT COUNT(*) FROM CRV_AR_SalesOrder), (SELECT GROUP_CONCAT(CONCAT(decQty, '@', "
            "decUnitPrice)) FROM CRV_AR_SalesOrderItem), (SELECT GROUP_CONCAT(CONCAT(decExchangeRate, '/', "
            "decTaxationExchangeRate)) FROM CRV_AR_SalesOrder), (SELECT SUM(intCounter) FROM "
            "CRV_SYS_FlexibleKeyCounter))");
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char* name;
        double qty;
        const char* price;
        double rate, taxationRate, taxRate;
        // An empty refusal means the case must be stored.
        const char* refusal;  // "" passes
    } cases[] = {
        {"quantity 0", 0, "10", 15500, 15400, 0.11, "MsgErr__QtyMustBePositive"},
        {"quantity -0", -0.0, "10", 15500, 15400, 0.11, "MsgErr__QtyMustBePositive"},
        {"quantity 1e-12, stored as 0", 1e-12, "10", 15500, 15400, 0.11, "MsgErr__QtyMustBePositive"},
        {"quantity -5", -5, "10", 15500, 15400, 0.11, "MsgErr__QtyMustBePositive"},
        {"quantity 1e15", 1e15, "10", 15500, 15400, 0.11, "MsgErr__QtyMustBePositive"},
        {"quantity NaN", nan, "10", 15500, 15400, 0.11, "MsgErr__QtyMustBePositive"},
        {"price -1,000", 1, "-1000", 15500, 15400, 0.11, "MsgErr__UnitPriceMustBePositive"},
        {"price -0.0001", 1, "-0.0001", 15500, 15400, 0.11, "MsgErr__UnitPriceMustBePositive"},
        {"value past an amount", 1e9, "1000000000", 15500, 15400, 0.11, "MessageError__AmountOutOfRange"},
        {"rate 0", 1, "10", 0, 15400, 0.11, "MsgErr__ExchangeRateMustBeDefined"},
        {"rate -1", 1, "10", -1, 15400, 0.11, "MsgErr__ExchangeRateMustBeDefined"},
        {"rate 1e-12, stored as 0", 1, "10", 1e-12, 15400, 0.11, "MsgErr__ExchangeRateMustBeDefined"},
        {"taxation rate 0 with tax", 1, "10", 15500, 0, 0.11, "MsgErr__ExchangeRateMustBeDefined"},
        {"taxation rate -1 without tax", 1, "10", 15500, -1, 0, "MsgErr__ExchangeRateMustBeDefined"},
        {"taxation rate 1e-12 with tax", 1, "10", 15500, 1e-12, 0.11, "MsgErr__ExchangeRateMustBeDefined"},
        {"taxation rate 0 without tax passes", 1, "10", 15500, 0, 0, ""},
        {"free goods at 0 pass", 1, "0", 15500, 15400, 0.11, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = counts();
        auto added = NewSalesOrder();
        added->decExchangeRate = c.rate;
        added->decTaxationExchangeRate = c.taxationRate;
        added->decTaxRate = c.taxRate;
        // The first line is always valid and the second carries the case, so a refusal on a later
        // line must still write nothing.
        added->Items.push_back(SoLine("P1", 1, "10"));
        added->Items.push_back(SoLine("P2", c.qty, c.price));
        QString message;
        try {
            orders->AddEntry(*added);
        } catch (const EAppError& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, c.refusal);
        // A passing case must change the snapshot and is not tried as an update.
        if (!*c.refusal) {
            EXPECT_NE(counts(), before);
            continue;
        }
        // A refused add gets no number.
        EXPECT_EQ(added->Key, "");
        auto changed = orders->GetEntry("W1", stored->Key);
        changed->decExchangeRate = c.rate;
        changed->decTaxationExchangeRate = c.taxationRate;
        changed->decTaxRate = c.taxRate;
        // The update puts the case's values on the first line of the order stored before the loop.
        changed->Items.front()->decQty = c.qty;
        changed->Items.front()->decUnitPrice = TAmount::Parse(QString::fromLatin1(c.price));
        message.clear();
        try {
            orders->UpdateEntry(*changed);
        } catch (const EAppError& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, c.refusal);
        // Neither the refused add nor the refused update changed anything.
        EXPECT_EQ(counts(), before);
    }
}
}  // namespace
