/*
 * Exercises the purchase order manager directly against the test database. It covers number
 * drawing, read-back of every written field, rounding of line amounts, and refusal of bad
 * quantities, prices and rates. It also covers refused updates to orders a payable uses, status
 * changes, deletion, browsing and the small lookup queries. SetUp rebuilds the fixture, sets clerk
 * of W1 as current user, supplies one section text for comparing a refusal message, and
 * unregisters the payable manager. Tests that need a payable manager register TTestPayable through
 * UseTestPayable, whose static members carry the answer in and the asked id out.
 */
#include <gtest/gtest.h>

#include <limits>

#include "admin/InterfaceConfiguration.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "purchasing/InterfacePayable.h"
#include "purchasing/InterfacePurchaseOrder.h"
#include "purchasing/InterfaceSupplier.h"
#include "reference/InterfaceCurrency.h"
#include "tests/purchasing/PayableStub.h"
#include "tests/purchasing/PurchaseOrderFixture.h"
#include "tests/support/TestDatabase.h"

using PurchaseOrderFixture::Line;
using PurchaseOrderFixture::Order;

namespace {
// The payables are not built yet: a payable manager whose answer the test sets.
struct TTestPayable : TPayableStub
{
    // Static because the registry builds a fresh TTestPayable through the lambda on each request,
    // so the answer and the recorded id must live outside any instance.
    static inline bool referenced = false;
    static inline QString askedPOId;
    void PrepareDataBrowserIssuedCheck(TQuery&, const TBrowseFilter&) override {}
    void ProcessGiro(const QString&, qint64) override {}
    bool IsEntryExistByPOId(const QString& poId) override
    {
        askedPOId = poId;
        return referenced;
    }
    TAmount GetOutstandingCredit(const QString&) override { return TAmount(); }
};

void UseTestPayable(bool referenced)
{
    TTestPayable::referenced = referenced;
    // Cleared on each registration, so a test can tell whether the manager was asked at all.
    TTestPayable::askedPOId.clear();
    TManagerRegistry::Register(TPayableConstants::ManagerClassName(),
                               [] { return std::unique_ptr<IManager>(std::make_unique<TTestPayable>()); });
}
}  // namespace

class PurchaseOrder : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        AddWorkplaces({"W1", "W2"});
        PurchaseOrderFixture::Reset([this](const QString& sql) { Exec(sql); });
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        // Only this text of section TPurchaseOrder is supplied, so a payable refusal reads "A
        // payable uses this order." and can be compared exactly.
        UseSectionTexts([](const QString& section) {
            TNameValueList texts;
            if (section == "TPurchaseOrder")
                texts.SetValue("Exception__ReferencedByOtherDocument", "A payable uses this order.");
            return texts;
        });
        orders = factory->Get<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName());
        // Tests start with no payable manager registered; the "no payable manager" update case
        // relies on this.
        TManagerRegistry::Register(TPayableConstants::ManagerClassName(), nullptr);
    }
    void TearDown() override
    {
        // Registration is global, so a test that used TTestPayable must not leave it behind for
        // the next one.
        TManagerRegistry::Register(TPayableConstants::ManagerClassName(), nullptr);
        TDatabaseTest::TearDown();
    }

    // The stored order as one text: what an unchanged order must still read.
    QString Stored(const QString& poId)
    {
        return SelectText(
            "SELECT CONCAT_WS('|', o.szStatusId, o.szSupplierId, o.szRemarks, o.decExchangeRate, "
            "(SELECT GROUP_CONCAT(CONCAT(i.szProductId, ':', i.decQty, '@', i.decUnitPrice) ORDER BY i.intOrderId) "
            "FROM CRV_AP_PurchaseOrderItem i WHERE i.szWorkplaceId = o.szWorkplaceId AND i.szPOId = o.szPOId)) "
            "FROM CRV_AP_PurchaseOrder o WHERE o.szWorkplaceId = 'W1' AND o.szPOId = " +
            TSql::Text(poId).Text());
    }
    QStringList Browse(const TBrowseFilter& filter)
    {
        TQuery dataset;
        orders->PrepareDataBrowser(dataset, filter);
        QStringList ids;
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            ids << dataset.FieldByName("szPOId").AsString();
        return ids;
    }

    IPurchaseOrder* orders = nullptr;
};

TEST_F(PurchaseOrder, AddDrawsTheNumberAndEveryWrittenMemberReadsBack)
{
    TEntryPurchaseOrder o = Order();
    o.szPOId = "MINE-1";  // replaced by the drawn number
    o.isImport = true;
    o.szOrderRequestId = "PR-7";
    o.szNotifyParty = "O'Hara & Sons";
    o.szNotifyPartyAddress = "Line one\nline -- two";
    o.szSalesTermId = "FOB";
    o.szPaymentTermId = "NET30";
    o.szShippingMethodId = "SEA";
    o.szConditionId = "New";
    o.intFreeDemurrage = 14;
    o.szPortId = "Tanjung Priok";
    o.szShippingMarks = "Handle with care";
    o.szRemarks = "Urgent";
    o.decDiscount = TAmount::Parse("20");
    o.decTaxBase = TAmount::Parse("526");
    o.Items.push_back(Line("P1", 12, "45.50", true, "A,B"));
    o.Items.back()->decLastPrice = TAmount::Parse("44.25");
    orders->AddEntry(o);
    // Order() is dated 1 June 2026 at W1, so PO-@year_yy@month-@counter with five leading-zero
    // digits draws PO-2606-00001 and writes it back into o.
    EXPECT_EQ(o.szPOId, "PO-2606-00001");
    EXPECT_FALSE(orders->IsEntryExist("W1", "MINE-1"));
    ASSERT_TRUE(orders->IsEntryExist("W1", o.szPOId));
    // The number is drawn for W1 only; W2 holds no order under it.
    EXPECT_FALSE(orders->IsEntryExist("W2", o.szPOId));

    const auto stored = orders->GetEntry("W1", o.szPOId);
    ASSERT_TRUE(stored);
    // Every field whose Writes() is true must read back exactly as given.
    for (const auto& f : kPurchaseOrderFields.Fields()) {
        if (f.Writes()) {
            EXPECT_EQ(f.Get(*stored), f.Get(o)) << f.Column().toStdString();
        }
    }
    EXPECT_EQ(stored->szSupplierName, "Supplier one");
    EXPECT_EQ(stored->szEmployeeName, "Budi");
    EXPECT_EQ(stored->szWorkplaceName, "W1");
    ASSERT_EQ(stored->Items.size(), 1u);
    const auto& line = *stored->Items[0];
    for (const auto& f : kPurchaseOrderItemFields.Fields()) {
        // The line's szPOId is checked on its own below, against the drawn number.
        if (f.Writes() && f.Column() != "szPOId") {
            EXPECT_EQ(f.Get(line), f.Get(*o.Items[0])) << f.Column().toStdString();
        }
    }
    EXPECT_EQ(line.szPOId, o.szPOId);
    EXPECT_EQ(line.szProductName, "Primer");
    EXPECT_FALSE(line.intOrderId.isEmpty());
}

// Quantities are doubles, prices amounts; the line amount is their product at four decimals, a
// tie going to the even neighbour. The view computes the same amount exactly.
TEST_F(PurchaseOrder, LineAmountsRoundHalfToEven)
{
    struct Case
    {
        const char* name;
        double qty;
        const char* price;
        const char* amount;
    };
    // 2.5 × 0.0003 = 0.00075, halfway between 0.0007 and 0.0008, goes to the even 0.0008. 0.5 ×
    // 0.0001 = 0.00005 goes to 0.0000. 3.5 × 0.0001 = 0.00035 goes to 0.0004. 0.25 × 10.0002 =
    // 2.50005 goes to 2.5000.
    const Case cases[] = {
        {"seven at four decimals", 7, "1234.5678", "8641.9746"},
        {"three at four decimals", 3, "1234.5678", "3703.7034"},
        {"tie rounds up to even", 2.5, "0.0003", "0.0008"},
        {"tie rounds down to even", 0.5, "0.0001", "0.0000"},
        {"tie below even", 2.5, "0.0001", "0.0002"},
        {"tie above odd", 3.5, "0.0001", "0.0004"},
        {"a quantity below a unit", 0.25, "10.0002", "2.5000"},
    };
    TEntryPurchaseOrder o = Order();
    for (const Case& c : cases)
        o.Items.push_back(Line("P2", c.qty, c.price, false));
    orders->AddEntry(o);
    const auto stored = orders->GetEntry("W1", o.szPOId);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->Items.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(stored->Items[i]->decAmount.ToFixed(4), cases[i].amount);
        EXPECT_EQ(stored->Items[i]->decQty, cases[i].qty);
        // The view's amount is compared as text, so it must come out with exactly four decimals
        // and the same rounding.
        EXPECT_EQ(SelectText("SELECT decAmount FROM View_PurchaseOrder_PurchaseOrderItem WHERE intOrderId = " +
                             stored->Items[i]->intOrderId),
                  cases[i].amount);
    }
}

TEST_F(PurchaseOrder, TaxRateComesBackAtFourDecimals)
{
    struct Case
    {
        double stored;
        double read;
    };
    // 0.087654 comes back as 0.0877 and 0.123456 as 0.1235; 0.11 is unchanged.
    for (const Case c : {Case{0.087654, 0.0877}, Case{0.123456, 0.1235}, Case{0.11, 0.11}}) {
        TEntryPurchaseOrder o = Order();
        o.decTaxRate = c.stored;
        orders->AddEntry(o);
        EXPECT_DOUBLE_EQ(orders->GetTaxRate("W1", o.szPOId), c.read) << c.stored;
    }
    // An unknown order gives a rate of 0.
    EXPECT_EQ(orders->GetTaxRate("W1", "NO-SUCH"), 0.0);
}

TEST_F(PurchaseOrder, ReturnOrderTakesTheReturnSeriesAndStaysAReturn)
{
    TEntryPurchaseOrder ret = Order();
    ret.isReturn = true;
    ret.Items.push_back(Line("P1", 1, "10"));
    orders->AddEntry(ret);
    // Return and ordinary orders each have their own counter, so both draw 00001 in June 2026.
    EXPECT_EQ(ret.szPOId, "POR-2606-00001");
    TEntryPurchaseOrder ordinary = Order();
    orders->AddEntry(ordinary);
    EXPECT_EQ(ordinary.szPOId, "PO-2606-00001");

    auto changed = orders->GetEntry("W1", ret.szPOId);
    ASSERT_TRUE(changed);
    // Clearing isReturn on update is not kept: the order stays a return under its POR number,
    // while the remarks change goes through.
    changed->isReturn = false;
    changed->szRemarks = "changed";
    orders->UpdateEntry(*changed);
    const auto stored = orders->GetEntry("W1", "POR-2606-00001");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isReturn);
    EXPECT_EQ(stored->szRemarks, "changed");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AP_PurchaseOrder"), 2);
}

// The period of the number is the order's, whatever day it is saved on.
TEST_F(PurchaseOrder, OrderDateDecidesThePeriodOfTheNumber)
{
    // 2026-12-31 gives period 2612 and 2025-03-02 gives 2503, taken from the order date and not
    // from the day of saving.
    const std::pair<QDate, const char*> cases[] = {{QDate(2026, 12, 31), "PO-2612-"}, {QDate(2025, 3, 2), "PO-2503-"}};
    for (const auto& [date, prefix] : cases) {
        TEntryPurchaseOrder o = Order(date);
        orders->AddEntry(o);
        EXPECT_TRUE(o.szPOId.startsWith(QLatin1String(prefix))) << o.szPOId.toStdString();
    }
}

TEST_F(PurchaseOrder, OrderWithoutLinesReadsBackWithEmptyItems)
{
    TEntryPurchaseOrder o = Order();
    orders->AddEntry(o);
    const auto stored = orders->GetEntry("W1", o.szPOId);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->Items.empty());
    EXPECT_FALSE(orders->GetEntry("W1", "NO-SUCH"));
    EXPECT_FALSE(orders->GetEntry("W2", o.szPOId));
}

// Number, header and lines are one unit: a refused line leaves no order, the counter where it was
// and the caller's record as it came in.
TEST_F(PurchaseOrder, RefusedLineLeavesNothingAndTheNumberUnused)
{
    TEntryPurchaseOrder o = Order();
    o.szPOId = "MINE";
    o.Items.push_back(Line("P1", 1, "10"));
    o.Items.push_back(Line("NO-SUCH", 1, "10"));
    // The second line names a product that does not exist, so the add fails with EDatabaseError.
    EXPECT_THROW(orders->AddEntry(o), EDatabaseError);
    // The caller's id is put back to MINE, and neither the header nor the first line survives.
    EXPECT_EQ(o.szPOId, "MINE");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AP_PurchaseOrder"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AP_PurchaseOrderItem"), 0);
    TEntryPurchaseOrder next = Order();
    orders->AddEntry(next);
    // The refused add did not advance the counter, so the next order still draws 00001.
    EXPECT_EQ(next.szPOId, "PO-2606-00001");
}

TEST_F(PurchaseOrder, UpdateReplacesHeaderAndLines)
{
    TEntryPurchaseOrder o = Order();
    o.Items.push_back(Line("P1", 1, "10"));
    o.Items.push_back(Line("P2", 2, "20", false));
    orders->AddEntry(o);
    auto changed = orders->GetEntry("W1", o.szPOId);
    changed->szSupplierId = "S2";
    changed->szCurrencyId = "EUR";
    changed->Items.erase(changed->Items.begin());
    changed->Items.push_back(Line("P1", 3.25, "1.5"));
    orders->UpdateEntry(*changed);
    // The first line P1 was dropped and a new P1 added after P2, so the lines read P2 then P1. The
    // remarks are empty, so the third field is blank.
    EXPECT_EQ(Stored(o.szPOId), "Queue|S2||16200.0000000000|P2:2.0000000000@20.0000,P1:3.2500000000@1.5000");
}

// A payable refers to the order: the update is refused before anything is written.
TEST_F(PurchaseOrder, UpdateOfAnOrderAPayableUsesChangesNothing)
{
    TEntryPurchaseOrder o = Order();
    o.Items.push_back(Line("P1", 1, "10"));
    orders->AddEntry(o);
    const QString before = Stored(o.szPOId);
    // Registered only after AddEntry, so the add itself ran with no payable manager.
    UseTestPayable(true);
    auto changed = orders->GetEntry("W1", o.szPOId);
    changed->szRemarks = "changed";
    // Both the remarks change and the removed lines would show in Stored if anything had been
    // written.
    changed->Items.clear();
    try {
        orders->UpdateEntry(*changed);
        ADD_FAILURE() << "the update went through";
    } catch (const EAppError& e) {
        EXPECT_EQ(e.Message(), "A payable uses this order.");
    }
    // The manager was asked about this order's own id.
    EXPECT_EQ(TTestPayable::askedPOId, o.szPOId);
    EXPECT_EQ(Stored(o.szPOId), before);
}

TEST_F(PurchaseOrder, UpdateGoesThroughWhenNoPayableUsesTheOrder)
{
    struct Case
    {
        const char* name;
        bool payables;  // a payable manager is registered
    };
    // The first case runs with the manager SetUp unregistered; the second registers TTestPayable
    // answering false.
    for (const Case c : {Case{"no payable manager", false}, Case{"payable manager, no payable", true}}) {
        SCOPED_TRACE(c.name);
        if (c.payables)
            UseTestPayable(false);
        TEntryPurchaseOrder o = Order();
        orders->AddEntry(o);
        auto changed = orders->GetEntry("W1", o.szPOId);
        changed->szRemarks = c.name;
        orders->UpdateEntry(*changed);
        EXPECT_EQ(orders->GetEntry("W1", o.szPOId)->szRemarks, c.name);
    }
}

TEST_F(PurchaseOrder, SupplierProductAndUnitOfAnOrderCannotBeDeleted)
{
    TEntryPurchaseOrder o = Order();
    o.Items.push_back(Line("P1", 1, "10"));
    orders->AddEntry(o);
    auto* suppliers = factory->Get<ISupplier>(TSupplierConstants::ManagerClassName());
    try {
        // S1 is referenced by the order, so the delete fails with a message naming purchase
        // orders, and both supplier and order remain.
        suppliers->DeleteEntry("W1", "S1");
        ADD_FAILURE() << "the supplier was deleted";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("still used by purchase order")) << e.Message().toStdString();
    }
    EXPECT_TRUE(suppliers->IsEntryExist("W1", "S1"));
    EXPECT_TRUE(orders->IsEntryExist("W1", o.szPOId));
    // A direct SQL delete of P1 is refused by the database, and the order keeps its line.
    EXPECT_THROW(Exec("DELETE FROM CRV_INV_Product WHERE szProductId = 'P1'"), EDatabaseError);
    EXPECT_EQ(orders->GetEntry("W1", o.szPOId)->Items.size(), 1u);
}

TEST_F(PurchaseOrder, DeleteTakesTheLinesAndStatusChangesOnlyThatOrder)
{
    TEntryPurchaseOrder a = Order();
    a.Items.push_back(Line("P1", 1, "10"));
    orders->AddEntry(a);
    TEntryPurchaseOrder b = Order();
    b.Items.push_back(Line("P1", 1, "10"));
    orders->AddEntry(b);
    // SetStatus changes only order a; b stays Queue.
    orders->SetStatus("W1", a.szPOId, "Closed");
    EXPECT_EQ(orders->GetEntry("W1", a.szPOId)->szStatusId, "Closed");
    EXPECT_EQ(orders->GetEntry("W1", b.szPOId)->szStatusId, "Queue");
    EXPECT_THROW(orders->SetStatus_woc("W1", b.szPOId, "Closed"), EAppError);  // no caller's transaction
    // A status that does not exist is refused by the database.
    EXPECT_THROW(orders->SetStatus("W1", b.szPOId, "NoSuchStatus"), EDatabaseError);

    orders->DeleteEntry("W1", a.szPOId);
    EXPECT_FALSE(orders->IsEntryExist("W1", a.szPOId));
    // Deleting a takes its line with it; only b's line is left.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AP_PurchaseOrderItem"), 1);
}

// The goods receipt reads the header and the lines of an order, quantities as doubles.
TEST_F(PurchaseOrder, GetEntryGivesTheGoodsReceiptWhatItReads)
{
    TEntryPurchaseOrder o = Order();
    o.isReturn = true;
    o.szShippingMethodId = "TRUCK";
    // 2.75 checks that the quantity comes back as a double without loss, and BOX that a line unit
    // other than PCS is kept.
    o.Items.push_back(Line("P1", 2.75, "10"));
    o.Items.back()->szUomId = "BOX";
    orders->AddEntry(o);
    const auto read = orders->GetEntry("W1", o.szPOId);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->szWorkplaceId, "W1");
    EXPECT_EQ(read->szPOId, o.szPOId);
    EXPECT_TRUE(read->isReturn);
    EXPECT_EQ(read->szSupplierId, "S1");
    EXPECT_EQ(read->szSupplierName, "Supplier one");
    EXPECT_EQ(read->szShippingMethodId, "TRUCK");
    EXPECT_EQ(read->szUomTypeId, "SMALLEST");
    ASSERT_EQ(read->Items.size(), 1u);
    const auto& line = *read->Items[0];
    EXPECT_EQ(line.szWorkplaceId, "W1");
    EXPECT_EQ(line.szProductId, "P1");
    EXPECT_EQ(line.szProductName, "Primer");
    EXPECT_DOUBLE_EQ(line.decQty, 2.75);
    EXPECT_EQ(line.szUomClassId, "COUNT");
    EXPECT_EQ(line.szUomId, "BOX");
}

// The amount excluding tax leaves the discount lines out (qualifier in any letter case); the
// list's total is amount less discount plus VAT on the tax base.
TEST_F(PurchaseOrder, AmountExcludingTaxLeavesDiscountLinesOut)
{
    TEntryPurchaseOrder o = Order();
    o.Items.push_back(Line("P1", 12, "45.50", true));
    o.Items.push_back(Line("P2", 4, "30.25", false));
    // The list ",,Disc-10" puts the discount item in the third slot; with qualifier DISC this line
    // is left out as a discount even though its letter case differs.
    o.Items.push_back(Line("DSC", 1, "20.00", true, ",,Disc-10"));
    o.decDiscount = TAmount::Parse("20");
    o.decTaxBase = TAmount::Parse("526");
    orders->AddEntry(o);
    // 12 × 45.50 + 4 × 30.25 = 546 + 121 = 667, with the DSC line left out.
    EXPECT_EQ(orders->CalculateAmountExcludingTax("W1", o.szPOId).ToFixed(4), "667.0000");
    // The list total is 667 − 20 + 526 × 0.11 = 704.86, using the stored discount and tax base.
    EXPECT_EQ(SelectText("SELECT decAmount FROM View_PurchaseOrder_PurchaseOrder WHERE szPOId = " +
                         TSql::Text(o.szPOId).Text()),
              "704.8600");
    EXPECT_EQ(orders->CalculateAmountExcludingTax("W1", "NO-SUCH").ToFixed(4), "0.0000");

    // Without a qualifier no line is a discount line.
    Exec("UPDATE CRV_SYS_ConfigurationGeneral SET szValue = '' WHERE szConfigId = 'Common - discount qualifier'");
    EXPECT_EQ(orders->CalculateAmountExcludingTax("W1", o.szPOId).ToFixed(4), "687.0000");
}

TEST_F(PurchaseOrder, SmallQueriesReadTheOrderOfTheirWorkplace)
{
    TEntryPurchaseOrder older = Order(QDate(2026, 5, 1));
    older.Items.push_back(Line("P1", 1, "11.11"));
    orders->AddEntry(older);
    TEntryPurchaseOrder newer = Order(QDate(2026, 6, 1));
    newer.decExchangeRate = 16250.5;
    newer.szUomTypeId = "DEFAULT";
    newer.Items.push_back(Line("P1", 1, "12.34"));
    orders->AddEntry(newer);
    TEntryPurchaseOrder otherWorkplace = Order(QDate(2026, 7, 1));
    otherWorkplace.szWorkplaceId = "W2";
    otherWorkplace.szSupplierId = "S9";
    otherWorkplace.szCurrencyId = "EUR";
    otherWorkplace.Items.push_back(Line("P1", 1, "99.99"));
    orders->AddEntry(otherWorkplace);
    // Added after the newer order but dated before it: the date decides.
    TEntryPurchaseOrder backdated = Order(QDate(2026, 4, 1));
    backdated.Items.push_back(Line("P1", 1, "5.00"));
    orders->AddEntry(backdated);

    // W1's latest order by date is newer, at 12.34; backdated, at 5.00, was added last but is
    // dated earlier. W2 has its own 99.99, and P2 was never ordered, so it gives 0.
    EXPECT_EQ(orders->GetLastPriceGiven("W1", "P1").ToFixed(4), "12.3400");
    EXPECT_EQ(orders->GetLastPriceGiven("W2", "P1").ToFixed(4), "99.9900");
    EXPECT_EQ(orders->GetLastPriceGiven("W1", "P2").ToFixed(4), "0.0000");
    // Each lookup on an unknown order gives 0 or an empty text instead of failing.
    EXPECT_DOUBLE_EQ(orders->GetCurrencyExchangeRate("W1", newer.szPOId), 16250.5);
    EXPECT_EQ(orders->GetCurrencyExchangeRate("W1", "NO-SUCH"), 0.0);
    EXPECT_EQ(orders->GetUomTypeId("W1", newer.szPOId), "DEFAULT");
    EXPECT_EQ(orders->GetUomTypeId("W1", "NO-SUCH"), "");
}

TEST_F(PurchaseOrder, ListShowsTheWorkplaceAndDatesNewestFirst)
{
    QStringList ids;
    // Dates 1 June, 3 June, 1 June and 1 August; the August order falls outside the June filter.
    for (const QDate& date : {QDate(2026, 6, 1), QDate(2026, 6, 3), QDate(2026, 6, 1), QDate(2026, 8, 1)}) {
        TEntryPurchaseOrder o = Order(date);
        orders->AddEntry(o);
        ids << o.szPOId;
    }
    TEntryPurchaseOrder other = Order(QDate(2026, 6, 2));
    other.szWorkplaceId = "W2";
    other.szSupplierId = "S9";
    other.szCurrencyId = "EUR";
    orders->AddEntry(other);

    TBrowseFilter filter;
    filter.SetWorkplace("W1").SetDateRange(QDate(2026, 6, 1), QDate(2026, 6, 30));
    // Newest date first. Of the two 1 June orders the later-added ids[2] comes first, and W2's
    // order is left out.
    EXPECT_EQ(Browse(filter), QStringList({ids[1], ids[2], ids[0]}));
    EXPECT_EQ(Browse(TBrowseFilter(filter).SetKeyword("Supplier one")).size(), 3);
    // A keyword holding a quote and an always-true clause matches nothing, so it is taken as plain
    // text.
    EXPECT_TRUE(Browse(TBrowseFilter(filter).SetKeyword("x' OR '1'='1")).isEmpty());
    orders->SetStatus("W1", ids[1], "Closed");
    // After ids[1] is closed, the Queue filter keeps only the other two June orders.
    EXPECT_EQ(Browse(TBrowseFilter(filter).SetStatuses({"Queue"})), QStringList({ids[2], ids[0]}));
    EXPECT_EQ(Browse(TBrowseFilter().SetWorkplace("W2")), QStringList({other.szPOId}));
}

// Values a script could hand over, refused by the manager with its dialog's keys before anything
// is written, on an add and on an update: quantities above 0 as stored, prices not below 0 (free
// goods pass), a rate above 0 as stored, a line value an amount holds.
TEST_F(PurchaseOrder, BadQuantitiesPricesAndRatesAreRefusedWithTheDialogsKeysAndNothingIsWritten)
{
    // Each key is its own text, so a refusal message names the key it was raised with.
    UseSectionTexts([](const QString& section) {
        TNameValueList texts;
        if (section == "TPurchaseOrder")
            for (const char* key : {"MsgErr__QtyMustBePositive", "MsgErr__UnitPriceMustBePositive",
                                    "MsgErr__ExchangeRateMustBeDefined", "MessageError__AmountOutOfRange"})
                texts.SetValue(key, key);
        return texts;
    });
    orders = factory->Get<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName());
    TEntryPurchaseOrder stored = Order();
    stored.Items.push_back(Line("P1", 2, "10"));
    orders->AddEntry(stored);
    const QString storedText = Stored(stored.szPOId);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Quantities are stored at ten decimals, so 1e-12 becomes 0 and is refused, while 1e-10 is the
    // smallest that stays above 0. 1e9 × 1,000,000,000 = 1e18 is past what an amount holds. A rate
    // of 1e-12 likewise stores as 0.
    const struct
    {
        const char* name;
        double qty;
        const char* price;
        double rate;
        const char* refusal;  // "" passes
    } cases[] = {
        {"quantity 0", 0, "10", 16200, "MsgErr__QtyMustBePositive"},
        {"quantity -0", -0.0, "10", 16200, "MsgErr__QtyMustBePositive"},
        {"quantity 1e-12, stored as 0", 1e-12, "10", 16200, "MsgErr__QtyMustBePositive"},
        {"quantity -5", -5, "10", 16200, "MsgErr__QtyMustBePositive"},
        {"quantity 1e15", 1e15, "10", 16200, "MsgErr__QtyMustBePositive"},
        {"quantity NaN", nan, "10", 16200, "MsgErr__QtyMustBePositive"},
        {"price -1,000", 1, "-1000", 16200, "MsgErr__UnitPriceMustBePositive"},
        {"price -0.0001", 1, "-0.0001", 16200, "MsgErr__UnitPriceMustBePositive"},
        {"value past an amount", 1e9, "1000000000", 16200, "MessageError__AmountOutOfRange"},
        {"rate 0", 1, "10", 0, "MsgErr__ExchangeRateMustBeDefined"},
        {"rate -1", 1, "10", -1, "MsgErr__ExchangeRateMustBeDefined"},
        {"rate 1e-12, stored as 0", 1, "10", 1e-12, "MsgErr__ExchangeRateMustBeDefined"},
        {"rate NaN", 1, "10", nan, "MsgErr__ExchangeRateMustBeDefined"},
        {"free goods at 0 pass", 1, "0", 16200, ""},
        {"the smallest quantity stored passes", 1e-10, "10", 16200, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 orderCount = SelectCount("SELECT COUNT(*) FROM CRV_AP_PurchaseOrder");
        const qint64 lineCount = SelectCount("SELECT COUNT(*) FROM CRV_AP_PurchaseOrderItem");
        TEntryPurchaseOrder added = Order();
        added.decExchangeRate = c.rate;
        added.Items.push_back(Line("P1", 1, "10"));
        // The bad values go on the second line after a valid first one, so a refused add must
        // leave that valid line unwritten too.
        added.Items.push_back(Line("P2", c.qty, c.price, false));
        QString message;
        try {
            orders->AddEntry(added);
        } catch (const EAppError& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, c.refusal);
        // A passing case writes one order and both of its lines.
        const qint64 saved = *c.refusal ? 0 : 1;
        EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AP_PurchaseOrder"), orderCount + saved);
        EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AP_PurchaseOrderItem"), lineCount + 2 * saved);
        // Passing cases skip the update half, which would change the stored order that later cases
        // compare against.
        if (!*c.refusal)
            continue;
        // A refused add leaves the id empty, as Order() left it.
        EXPECT_EQ(added.szPOId, "");
        auto changed = orders->GetEntry("W1", stored.szPOId);
        changed->decExchangeRate = c.rate;
        // The update puts the same bad values on the stored order's rate and first line; Stored
        // must still read exactly as before.
        changed->Items.front()->decQty = c.qty;
        changed->Items.front()->decUnitPrice = TAmount::Parse(QString::fromLatin1(c.price));
        message.clear();
        try {
            orders->UpdateEntry(*changed);
        } catch (const EAppError& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, c.refusal);
        EXPECT_EQ(Stored(stored.szPOId), storedText);
    }
}

// An order in the base currency carries 1 whatever rate the caller brought: the rate check is for
// the orders a rate converts.
TEST_F(PurchaseOrder, AnOrderInTheBaseCurrencyIsNotRefusedForItsRateAndCarriesOne)
{
    // With IDR as W1's base currency, an IDR order is stored at rate 1.0000000000 whatever the
    // caller set, so 0, -1 and 1e-12 are not refused.
    factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
        ->UpdateConfig(TCurrencyConstants::ManagerClassName(), "W1", TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
    for (const double rate : {0.0, -1.0, 1e-12}) {
        SCOPED_TRACE(rate);
        TEntryPurchaseOrder o = Order();
        o.szCurrencyId = "IDR";
        o.decExchangeRate = rate;
        o.Items.push_back(Line("P1", 1, "10"));
        orders->AddEntry(o);
        EXPECT_EQ(SelectText("SELECT decExchangeRate FROM CRV_AP_PurchaseOrder WHERE szPOId = " +
                             TSql::Text(o.szPOId).Text()),
                  "1.0000000000");
    }
}
