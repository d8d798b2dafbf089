/*
 * Covers the delivery order manager's bookkeeping over the fixture's reset data. It checks the
 * separate numbering of ordinary and return orders, the fields a stored order reads back, the
 * lookup and status helpers, the refusal of malformed stock row ids, and how an update replaces
 * lines. Section texts are empty, so failures are checked by exception type rather than by
 * message.
 */
#include <gtest/gtest.h>

#include "admin/InterfaceFlexibleKey.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "tests/selling/SellingFixture.h"
#include "tests/support/TestDatabase.h"

namespace {
using namespace SellingFixture;

class DeliveryOrder : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        Reset([this](const QString& sql) { Exec(sql); });
        currentUser = std::make_unique<TEntryUser>();
        currentUser->szUserId = "clerk";
        currentUser->szWorkplaceId = "W1";
        // Every section gets an empty text list.
        UseSectionTexts([](const QString&) { return TNameValueList(); });
        orders = factory->Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName());
        deliveries = factory->Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName());
    }

    ISalesOrder* orders = nullptr;
    IDeliveryOrder* deliveries = nullptr;
};

TEST_F(DeliveryOrder, ReturnsAreFlaggedMinusOneAndLinesWithoutStockRowKeepTheirOwnGoods)
{
    auto so = NewSalesOrder();
    orders->AddEntry(*so);
    auto d = NewDeliveryOrder(so->Key);
    d->Items.push_back(DoLine("P1", 12));
    // A blank stock row id counts as no row: the line keeps its own goods and reads back with id
    // "0".
    d->Items.push_back(DoLine("P2", 2.5, " "));
    deliveries->AddEntry(*d);
    EXPECT_EQ(d->Key, "DO/26/0001");
    // The record tells the caller which lines draw on no stock row.
    EXPECT_EQ(dynamic_cast<TEntryOrderDocumentItem*>(d->Items[0].get())->intStockId, "0");
    auto r = NewDeliveryOrder();
    r->isReturn = true;
    // Returns are numbered with their own prefix and counter, so this one is DOR/26/0001 although
    // a DO already exists.
    r->Items.push_back(DoLine("P1", -3));
    deliveries->AddEntry(*r);
    EXPECT_EQ(r->Key, "DOR/26/0001");
    EXPECT_EQ(
        SelectText("SELECT GROUP_CONCAT(CONCAT(szDOId, '=', isReturn) ORDER BY szDOId) FROM CRV_AR_DeliveryOrder"),
        "DO/26/0001=0,DOR/26/0001=-1");

    const auto stored = deliveries->GetEntry("W1", d->Key);
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->isReturn);
    EXPECT_TRUE(deliveries->GetEntry("W1", r->Key)->isReturn);
    EXPECT_EQ(stored->szReferenceId, so->Key);
    // Names read back for the order's warehouse, customer and employee from the fixture's data.
    EXPECT_EQ(stored->szWarehouseName, "Main store");
    EXPECT_EQ(stored->szCustomerName, "Cahaya");
    EXPECT_EQ(stored->szEmployeeName, "Sari");
    ASSERT_EQ(stored->Items.size(), 2u);
    const auto* line = dynamic_cast<TEntryDeliveryOrderItem*>(stored->Items[1].get());
    ASSERT_TRUE(line);
    // The second line's product details and units come back with it: BOX as the product unit, PCS
    // as the smallest.
    EXPECT_EQ(line->intStockId, "0");
    EXPECT_EQ(line->szProductId, "P2");
    EXPECT_EQ(line->szProductName, "Topcoat");
    EXPECT_EQ(line->szLotId, "LOT-1");
    EXPECT_DOUBLE_EQ(line->decQty, 2.5);
    EXPECT_EQ(line->szUomNickname, "pc");
    EXPECT_EQ(line->szProductUomId, "BOX");
    EXPECT_EQ(line->szProductUomIdSmallest, "PCS");

    EXPECT_TRUE(deliveries->IsEntryExist("W1", d->Key));
    EXPECT_TRUE(deliveries->IsEntryExistByReferenceId("W1", so->Key));
    EXPECT_FALSE(deliveries->IsEntryExistByReferenceId("W1", "SO/26/0099"));
    EXPECT_TRUE(deliveries->IsOpen("W1", d->Key));
    // Closing the order makes IsOpen false.
    deliveries->SetStatus("W1", d->Key, "Closed");
    EXPECT_FALSE(deliveries->IsOpen("W1", d->Key));
    QString text;
    // Both getters write their result into the out parameter.
    deliveries->GetReferenceId("W1", d->Key, text);
    EXPECT_EQ(text, so->Key);
    deliveries->GetUomTypeId("W1", d->Key, text);
    EXPECT_EQ(text, "SMALLEST");
    // An unknown id yields an empty result rather than an exception.
    EXPECT_FALSE(deliveries->GetEntry("W1", "NONE"));
}

TEST_F(DeliveryOrder, AStockRowIdThatIsNoNumberIsRefusedBeforeAnythingIsWritten)
{
    // Ids holding a statement separator, a fraction or letters are each refused with an
    // application error.
    for (const char* id : {"12; DELETE", "1.5", "abc"}) {
        SCOPED_TRACE(id);
        auto d = NewDeliveryOrder();
        d->Items.push_back(DoLine("P1", 1, QString::fromLatin1(id)));
        EXPECT_THROW(deliveries->AddEntry(*d), EAppError);
    }
    // No order row and an untouched counter show the check runs before any write or numbering.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_AR_DeliveryOrder"), 0);
    EXPECT_EQ(factory->Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName())
                  ->GetEntry("W1", "DELIVERYORDER")
                  ->intCounter,
              0);
}

TEST_F(DeliveryOrder, UpdateReplacesTheLinesAndAClosedOrderStaysAsItIs)
{
    auto d = NewDeliveryOrder();
    d->Items.push_back(DoLine("P1", 4));
    d->Items.push_back(DoLine("P2", 1));
    deliveries->AddEntry(*d);
    // Highest line id before the update.
    const qint64 lastId = SelectCount("SELECT MAX(intOrderId) FROM CRV_AR_DeliveryOrderItem");
    auto stored = deliveries->GetEntry("W1", d->Key);
    stored->szRemarks = "changed";
    stored->ClearItems();
    stored->Items.push_back(DoLine("P2", 6));
    deliveries->UpdateEntry(*stored);
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(CONCAT(szProductId, ':', decQty)) FROM CRV_AR_DeliveryOrderItem"),
              "P2:6");
    // Every remaining line id is above the old maximum, so the update deleted the old lines and
    // inserted new ones instead of editing them.
    EXPECT_GT(SelectCount("SELECT MIN(intOrderId) FROM CRV_AR_DeliveryOrderItem"), lastId);
    EXPECT_EQ(deliveries->GetEntry("W1", d->Key)->szRemarks, "changed");

    // Once the order is canceled, an update from the earlier-read record is refused and the stored
    // remarks stay.
    deliveries->SetStatus("W1", d->Key, "Canceled");
    stored->szRemarks = "stale";
    EXPECT_THROW(deliveries->UpdateEntry(*stored), EAppError);
    EXPECT_EQ(deliveries->GetEntry("W1", d->Key)->szRemarks, "changed");
}
}  // namespace
