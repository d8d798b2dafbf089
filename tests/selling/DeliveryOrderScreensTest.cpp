#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "selling/Dialog_EditDeliveryOrder.h"
#include "selling/Frame_DataBrowserDeliveryOrder.h"
#include "selling/InterfaceDeliveryOrder.h"
#include "selling/InterfaceSalesOrder.h"
#include "selling/PrintOut_DeliveryOrder.h"
#include "tests/selling/SalesOrderScreensFixture.h"
#include "tests/support/PdfTools.h"
#include "ui/ButtonEdit.h"
#include "ui/DataGrid.h"

using DocumentRoundTrip::TypeCell;

// The delivery order screens with the stock row S: 12 pieces of P1 in the lot LOT-S of WH1.
class DeliveryOrderScreens : public SellingScreens
{
protected:
    void SetUp() override
    {
        SellingScreens::SetUp();
        Exec("DELETE FROM CRV_INV_StockPrice");
        Exec("DELETE FROM CRV_INV_Stock");
        Exec(
            "INSERT INTO CRV_INV_Stock (szWorkplaceId, szWarehouseId, szProductId, szLotId, szStockTypeId, dtmDate, "
            "decQtyIn, szUomClassId, szUomId) VALUES ('W1', 'WH1', 'P1', 'LOT-S', 'GOOD', '2026-02-01', 12, "
            "'COUNT', 'PCS')");
        S = SelectText("SELECT MAX(intStockId) FROM CRV_INV_Stock");
        Config("TStock", "Activate lot number", "False");
        salesOrders = dm->Factory->Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName());
        deliveries = dm->Factory->Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName());
    }
    QString StoreSalesOrder(bool isReturn, const QString& status = "Queue")
    {
        auto so = SellingFixture::NewSalesOrder();
        so->dtmDate = QDate::currentDate().startOfDay();
        so->isReturn = isReturn;
        auto line = SellingFixture::SoLine("P1", 5, "10");
        line->szUomId = "PCS";
        so->Items.push_back(std::move(line));
        so->Items.push_back(SellingFixture::SoLine("P2", 2, "20"));
        salesOrders->AddEntry(*so);
        if (status != "Queue")
            salesOrders->SetStatus("W1", so->Key, status);
        return so->Key;
    }
    // Pulls the sales order into a new delivery order as a user: its id typed and left.
    static void Pull(TDialogEditDeliveryOrder& d, const QString& soId)
    {
        Type(d.edReferenceId, soId);
        Leave(d.edReferenceId, d.memoRemarks);
    }
    QString Text(TDialogEditDeliveryOrder& d, const char* key) { return d.FormTexts().Value(QString::fromLatin1(key)); }
    qint64 Count() { return SelectCount("SELECT COUNT(*) FROM CRV_AR_DeliveryOrder"); }

    QString S;
    ISalesOrder* salesOrders = nullptr;
    IDeliveryOrder* deliveries = nullptr;
};

// A delivery order without a sales order, its lines by stock row (the second by its lookup).
TEST_F(DeliveryOrderScreens, RoundTrip)
{
    Exec(
        "INSERT INTO CRV_INV_Stock (szWorkplaceId, szWarehouseId, szProductId, szLotId, szStockTypeId, dtmDate, "
        "decQtyIn, szUomClassId, szUomId) VALUES ('W1', 'WH1', 'P2', 'LOT-T', 'GOOD', '2026-02-01', 30, 'COUNT', "
        "'PCS')");
    const QString t = SelectText("SELECT MAX(intStockId) FROM CRV_INV_Stock");
    const QByteArray s = S.toLatin1();
    const QByteArray tId = t.toLatin1();
    TFrameDataBrowserDeliveryOrder frame;
    Show(&frame);
    DocumentRoundTrip::TOptions<TEntryOrderDocument> o;
    o.frame = &frame;
    o.read = [this](const QString& key) -> std::unique_ptr<TEntryOrderDocument> {
        return deliveries->GetEntry("W1", key);
    };
    o.count = [this] { return int(Count()); };
    o.listField = "szCustomerId";
    o.prepare = [](TDialogEdit& dialog) {
        auto& d = static_cast<TDialogEditDeliveryOrder&>(dialog);
        d.checkUseReference->click();  // no sales order: the header is the user's
        Pick(d.edWarehouse_DropdownList, "WH1");
    };
    o.header = {{"dateDate", QDate::currentDate()},
                {"dateDeliveryDate", QDate::currentDate().addDays(2)},
                {"edEmployeeId", "E1"},
                {"edSecondPartyId", "C1"},
                {"checkIsReturn", false},
                {"edConditionId", "New"},
                {"edPortId", "Tanjung Priok"},
                {"edFreeDemurrage", "3"}};
    o.lines = {{{"intStockId", s.constData()}, {"decQty", "2"}},
               {{"intStockId", s.constData()}, {"decQty", "1"}},
               {{"intStockId", tId.constData()}, {"decQty", "4"}}};
    o.lookup = {"intStockId", tId.constData()};
    o.changedLine = {"decQty", "3"};
    o.changedHeader = {"edDeliverTo", "Toko O'Hara"};
    // No money and no terms on a delivery order; its workplace and unit type are the dialog's.
    o.notShown = {"szWorkplaceId",
                  "decTaxRate",
                  "decDiscount",
                  "decTaxBase",
                  "decAmount",
                  "szUomTypeId",
                  "szCurrencyId",
                  "decExchangeRate",
                  "szPaymentTermId",
                  "szOrderTermId",
                  "decTaxationExchangeRate"};
    o.lineNotShown = {"intOrderId",   "szWorkplaceId", "szDocumentId",         "szUomClassId",      "decUnitPrice",
                      "decLastPrice", "decAmount",     "szCategoryItemIdList", "intItemReferenceId"};
    o.refusals = {{"edEmployeeId", "E9"}, {"intStockId", "999999", 0}, {"decQty", "-1", 1}};
    DocumentRoundTrip::Run<TDialogEditDeliveryOrder, TEntryOrderDocument, TEntryDocumentItem>(o, kOrderDocumentFields,
                                                                                              kOrderDocumentLineFields);
}

TEST_F(DeliveryOrderScreens, AnOrdinarySalesOrderFillsTheHeaderAndTheStockRowsAreChosen)
{
    const QString so = StoreSalesOrder(false);
    TDialogEditDeliveryOrder d(QString(), "Add", 0);
    Show(&d);
    EXPECT_TRUE(d.checkUseReference->isChecked()) << "a new delivery order starts from a sales order";
    EXPECT_TRUE(d.edSecondPartyId->isReadOnly());
    Pull(d, "NOT-AN-ORDER");
    EXPECT_TRUE(d.edSecondPartyId->text().isEmpty()) << "an id that is no sales order changes nothing";
    Pull(d, so);
    EXPECT_EQ(d.edSecondPartyId->text(), "C1");
    EXPECT_EQ(d.edSecondPartyName->text(), "Cahaya");
    EXPECT_EQ(d.edDeliverTo->text(), "Gudang O'Hara");
    EXPECT_EQ(d.edEmployeeName->text(), "Sari");
    EXPECT_EQ(d.tbmItems.RecordCount(), 0) << "an ordinary order brings no lines";
    Pick(d.edWarehouse_DropdownList, "WH1");
    TypeCell(d.dbgItems, 0, "intStockId", S);
    EXPECT_EQ(d.tbmItems.Cell(0, d.tbmItems.FieldIndex("szProductId")).value_or(""), "P1");
    EXPECT_EQ(d.tbmItems.Cell(0, d.tbmItems.FieldIndex("szLotId")).value_or(""), "LOT-S");
    TypeCell(d.dbgItems, 0, "decQty", "4");
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    ASSERT_EQ(Count(), 1);
    const auto stored = deliveries->GetEntry("W1", d.SavedDocumentId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->szReferenceId, so);
    EXPECT_EQ(stored->szWarehouseId, "WH1");
    EXPECT_EQ(stored->szCustomerId, "C1");
    ASSERT_EQ(stored->Items.size(), 1u);
    EXPECT_DOUBLE_EQ(stored->Items[0]->decQty, 4);
    EXPECT_TRUE(d.checkUseReference->isChecked()) << "the next order waits for its sales order again";
}

TEST_F(DeliveryOrderScreens, AClosedSalesOrderFillsTheDialogButIsNotDelivered)
{
    const QString so = StoreSalesOrder(false, "Closed");
    TDialogEditDeliveryOrder d(QString(), "Add", 0);
    Show(&d);
    Pull(d, so);
    EXPECT_EQ(d.edSecondPartyName->text(), "Cahaya");
    Pick(d.edWarehouse_DropdownList, "WH1");
    TypeCell(d.dbgItems, 0, "intStockId", S);
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{Text(d, "MsgErr__SalesOrderWasClosed")});
    EXPECT_EQ(Count(), 0);
}

TEST_F(DeliveryOrderScreens, AReturnSalesOrderBringsItsLines)
{
    const QString so = StoreSalesOrder(true);
    TDialogEditDeliveryOrder d(QString(), "Add", 0);
    Show(&d);
    Pull(d, so);
    EXPECT_TRUE(d.checkIsReturn->isChecked());
    ASSERT_EQ(d.tbmItems.RecordCount(), 2);
    EXPECT_EQ(d.tbmItems.Cell(0, d.tbmItems.FieldIndex("szProductId")).value_or(""), "P1");
    d.tbmItems.MoveTo(1);
    EXPECT_DOUBLE_EQ(d.tbmItems.FieldByName("decQty").AsFloat(), 5);
    EXPECT_FALSE(d.dbgItems->IsColumnVisible("intStockId")) << "a return line names no stock row";
}

TEST_F(DeliveryOrderScreens, LinesAreCheckedForTheirLotAndTheStockAvailable)
{
    Exec(
        "INSERT INTO CRV_INV_Stock (szWorkplaceId, szWarehouseId, szProductId, szLotId, szStockTypeId, dtmDate, "
        "decQtyIn, szUomClassId, szUomId) VALUES ('W1', 'WH1', 'P1', '', 'GOOD', '2026-02-01', 3, 'COUNT', 'PCS')");
    const QString noLot = SelectText("SELECT MAX(intStockId) FROM CRV_INV_Stock");
    const QString so = StoreSalesOrder(false);
    const struct
    {
        const char* lotActive;
        QString stockRow;
        const char* qty;
        const char* refusal;  // the message key, or "" for the manager's stock message
    } cases[] = {
        {"True", noLot, "1", "MsgErr__LotNumberMustBeDefined"},
        {"False", S, "20", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        Config("TStock", "Activate lot number", c.lotActive);
        boxes.clear();
        TDialogEditDeliveryOrder d(QString(), "Add", 0);
        Show(&d);
        Pull(d, so);
        Pick(d.edWarehouse_DropdownList, "WH1");
        TypeCell(d.dbgItems, 0, "intStockId", c.stockRow);
        TypeCell(d.dbgItems, 0, "decQty", c.qty);
        d.bAdd->click();
        ASSERT_EQ(boxes.size(), 1);
        if (*c.refusal)
            EXPECT_EQ(boxes.first(), Text(d, c.refusal));
        else
            EXPECT_TRUE(boxes.first().startsWith("The stock row") && boxes.first().contains("'" + S + "'"))
                << boxes.first().toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.tbmItems.RecordCount(), 1) << "the dialog keeps what was typed";
        EXPECT_EQ(Count(), 0);
    }
    // With lots off, a line without one is taken.
    Config("TStock", "Activate lot number", "False");
    boxes.clear();
    TDialogEditDeliveryOrder d(QString(), "Add", 0);
    Show(&d);
    Pull(d, so);
    Pick(d.edWarehouse_DropdownList, "WH1");
    TypeCell(d.dbgItems, 0, "intStockId", noLot);
    d.bAdd->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    EXPECT_EQ(Count(), 1);
}

TEST_F(DeliveryOrderScreens, PrintoutShowsBothQuantitiesExactly)
{
    auto order = SellingFixture::NewDeliveryOrder();
    order->Key = "DO/26/0001";
    order->szWarehouseName = "Main store";
    order->szCustomerName = "Cahaya";
    auto boxesLine = SellingFixture::DoLine("P1", 3);
    boxesLine->szProductName = "Primer";
    boxesLine->szUomId = "BOX";
    boxesLine->szProductUomId = "PCS";
    boxesLine->decConversion = 24;
    order->Items.push_back(std::move(boxesLine));
    auto bulk = SellingFixture::DoLine("P2", 12345.5);
    bulk->szProductName = "Topcoat";
    bulk->szProductUomId = "PCS";
    bulk->szProductUomNickname = "pc";
    bulk->decConversion = 1;
    order->Items.push_back(std::move(bulk));
    auto printOut = TPrintOutAncestor::New<TPrintOutDeliveryOrder>(order.get());
    const QString file = home.filePath("do.pdf");
    printOut->ExportToPdf(file);
    const QString text = PdfText(file);
    for (const char* row :
         {"P1 ~ Primer\\s+LOT-1\\s+3.00 BOX\\s+72.00 PCS", "P2 ~ Topcoat\\s+LOT-1\\s+12,345.50 PCS\\s+12,345.50 pc",
          "Delivery Order", "DO/26/0001", "WH1 ~ Main store"})
        EXPECT_TRUE(text.contains(QRegularExpression(row))) << row << "\n" << text.toStdString();
}

TEST_F(DeliveryOrderScreens, ListSkipsTheStatusTheOrderHasAlready)
{
    const QString so = StoreSalesOrder(false);
    auto order = SellingFixture::NewDeliveryOrder(so);
    order->dtmDate = QDate::currentDate().startOfDay();
    order->Items.push_back(SellingFixture::DoLine("P1", 1, S));
    deliveries->AddEntry(*order);
    TFrameDataBrowserDeliveryOrder frame;
    Show(&frame);
    frame.edKeyword->clear();
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_TRUE(frame.dbgBrowser->Locate("szDOId", order->Key));
    // The same status: nothing is written (the stored text keeps its letters).
    Exec(QStringLiteral("UPDATE CRV_AR_DeliveryOrder SET szStatusId = 'queue' WHERE szDOId = %1")
             .arg(TSql::Text(order->Key).Text()));
    frame.RefreshAgain();
    ASSERT_TRUE(frame.dbgBrowser->Locate("szDOId", order->Key));
    Pick(frame.edDocumentStatus, "Queue");
    frame.bChangeStatus->click();
    const QString sql = QStringLiteral("SELECT szStatusId FROM CRV_AR_DeliveryOrder WHERE szDOId = %1")
                            .arg(TSql::Text(order->Key).Text());
    EXPECT_EQ(SelectText(sql), "queue");
    Pick(frame.edDocumentStatus, "Closed");
    frame.bChangeStatus->click();
    EXPECT_EQ(SelectText(sql), "Closed");
    EXPECT_EQ(frame.Value("szDOId"), order->Key) << "the list keeps the order selected";
}
