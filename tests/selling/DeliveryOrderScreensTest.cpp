/*
 * Exercises the delivery order list, edit dialog and printout. The fixture replaces all stock with
 * one row S, switches lot numbers off and takes the sales order and delivery order managers from
 * the factory. StoreSalesOrder stores a two-line sales order for the dialog to pull, Pull types
 * its id and leaves the field, and Count counts stored delivery orders. The tests cover a round
 * trip through list and dialog, pulling ordinary, closed and return sales orders, and the stock
 * row lookup's rows and units. They also cover the lot and stock checks on save, the printed
 * quantities, rules and signers, and a status change from the list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "admin/Dialog_DataRetriever.h"
#include "admin/Frame_DataRetriever.h"
#include "selling/Dialog_EditDeliveryOrder.h"
#include "selling/Frame_DataBrowserDeliveryOrder.h"
#include "selling/InterfaceDeliveryOrder.h"
#include "selling/InterfaceSalesOrder.h"
#include "selling/PrintOut_DeliveryOrder.h"
#include "tests/selling/SalesOrderScreensFixture.h"
#include "tests/support/PdfTools.h"
#include "ui/ButtonEdit.h"
#include "ui/DataGrid.h"
#include "ui/QueryModel.h"

using DocumentRoundTrip::TypeCell;

// The delivery order screens with the stock row S: 12 pieces of P1 in the lot LOT-S of WH1.
class DeliveryOrderScreens : public SellingScreens
{
protected:
    void SetUp() override
    {
        SellingScreens::SetUp();
        // Stock and its prices are emptied so S is the only stock row.
        Exec("DELETE FROM CRV_INV_StockPrice");
        Exec("DELETE FROM CRV_INV_Stock");
        Exec(
            "INSERT INTO CRV_INV_Stock (szWorkplaceId, szWarehouseId, szProductId, szLotId, szStockTypeId, dtmDate, "
            "decQtyIn, szUomClassId, szUomId) VALUES ('W1', 'WH1', 'P1', 'LOT-S', 'GOOD', '2026-02-01', 12, "
            "'COUNT', 'PCS')");
        // The largest id is that of the row just inserted.
        S = SelectText("SELECT MAX(intStockId) FROM CRV_INV_Stock");
        // Lots stay off unless a test turns them on.
        Config("TStock", "Activate lot number", "False");
        salesOrders = dm->Factory->Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName());
        deliveries = dm->Factory->Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName());
    }
    // Stores a sales order dated today with 5 of P1 at 10 in PCS and 2 of P2 at 20, and returns
    // the key the add gave it; a status other than Queue is set after the add.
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
        // Leaving the field is what makes the dialog look up the typed id.
        Type(d.edReferenceId, soId);
        Leave(d.edReferenceId, d.memoRemarks);
    }
    // A message text from the dialog's own form texts, by key.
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
    // The option lines keep const char pointers, so the bytes must live in these arrays for the
    // whole run.
    const QByteArray s = S.toLatin1();
    const QByteArray tId = t.toLatin1();
    TFrameDataBrowserDeliveryOrder frame;
    Show(&frame);
    DocumentRoundTrip::TOptions<TEntryOrderDocument> o;
    o.frame = &frame;
    // Reads a stored order back from W1 for the run to compare.
    o.read = [this](const QString& key) -> std::unique_ptr<TEntryOrderDocument> {
        return deliveries->GetEntry("W1", key);
    };
    o.count = [this] { return int(Count()); };
    o.listField = "szCustomerId";
    // Each dialog the run opens is prepared the same way: reference off, warehouse WH1.
    o.prepare = [](TDialogEdit& dialog) {
        auto& d = static_cast<TDialogEditDeliveryOrder&>(dialog);
        d.checkUseReference->click();  // no sales order: the header is the user's
        Pick(d.edWarehouse_DropdownList, "WH1");
    };
    // Header values the run types and expects back.
    o.header = {{"dateDate", QDate::currentDate()},
                {"dateDeliveryDate", QDate::currentDate().addDays(2)},
                {"edEmployeeId", "E1"},
                {"edSecondPartyId", "C1"},
                {"checkIsReturn", false},
                {"edConditionId", "New"},
                {"edPortId", "Tanjung Priok"},
                {"edFreeDemurrage", "3"}};
    // Two lines on the same stock row S, of 2 and 1, and a third of 4 on T.
    o.lines = {{{"intStockId", s.constData()}, {"decQty", "2"}},
               {{"intStockId", s.constData()}, {"decQty", "1"}},
               {{"intStockId", tId.constData()}, {"decQty", "4"}}};
    o.lookup = {"intStockId", tId.constData()};
    // Values the run changes on an edit: a quantity, and a deliver-to text with a quote.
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
    // Line fields the dialog does not show, left out of the comparison.
    o.lineNotShown = {"intOrderId",   "szWorkplaceId", "szDocumentId",         "szUomClassId",      "decUnitPrice",
                      "decLastPrice", "decAmount",     "szCategoryItemIdList", "intItemReferenceId"};
    // Inputs the dialog must refuse: an unknown employee, an unknown stock row and a negative
    // quantity.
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
    // The customer comes from the sales order, so the field is read-only.
    EXPECT_TRUE(d.edSecondPartyId->isReadOnly());
    Pull(d, "NOT-AN-ORDER");
    EXPECT_TRUE(d.edSecondPartyId->text().isEmpty()) << "an id that is no sales order changes nothing";
    Pull(d, so);
    // The header is filled from the order: customer, deliver-to address and employee.
    EXPECT_EQ(d.edSecondPartyId->text(), "C1");
    EXPECT_EQ(d.edSecondPartyName->text(), "Cahaya");
    EXPECT_EQ(d.edDeliverTo->text(), "Gudang O'Hara");
    EXPECT_EQ(d.edEmployeeName->text(), "Sari");
    EXPECT_EQ(d.tbmItems.RecordCount(), 0) << "an ordinary order brings no lines";
    // Lines are chosen by stock row: typing S fills in its product and lot.
    Pick(d.edWarehouse_DropdownList, "WH1");
    TypeCell(d.dbgItems, 0, "intStockId", S);
    EXPECT_EQ(d.tbmItems.Cell(0, d.tbmItems.FieldIndex("szProductId")).value_or(""), "P1");
    EXPECT_EQ(d.tbmItems.Cell(0, d.tbmItems.FieldIndex("szLotId")).value_or(""), "LOT-S");
    TypeCell(d.dbgItems, 0, "decQty", "4");
    // bAdd saves; nothing was asked, and one order was stored that refers to the sales order.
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

// The stock row lookup of a line offers the rows of the line's product that still hold stock, in
// the unit the document's unit type names. Besides S: B holds 2 boxes of P1, G's 5 pieces of P1 are
// all gone, T holds 30 pieces of P2; a box is 12 pieces.
TEST_F(DeliveryOrderScreens, TheStockRowLookupOffersTheLineProductInTheDocumentUnit)
{
    // The only COUNT conversion: one box is 12 pieces.
    Exec("DELETE FROM CRV_GEN_UomConversion WHERE szUomClassId = 'COUNT'");
    Exec(
        "INSERT INTO CRV_GEN_UomConversion (szUomClassId, szFromUomId, szToUomId, decMultiplier) VALUES "
        "('COUNT', 'BOX', 'PCS', 12)");
    // Inserts a stock row and returns its id, the largest one.
    const auto addRow = [this](const char* product, const char* lot, int qty, const char* unit) {
        Exec(QStringLiteral("INSERT INTO CRV_INV_Stock (szWorkplaceId, szWarehouseId, szProductId, szLotId, "
                            "szStockTypeId, dtmDate, decQtyIn, szUomClassId, szUomId) VALUES ('W1', 'WH1', %1, %2, "
                            "'GOOD', '2026-02-01', %3, 'COUNT', %4)")
                 .arg(TSql::Text(product).Text(), TSql::Text(lot).Text(), QString::number(qty),
                      TSql::Text(unit).Text()));
        return SelectText("SELECT MAX(intStockId) FROM CRV_INV_Stock");
    };
    const QString b = addRow("P1", "LOT-B", 2, "BOX");
    const QString g = addRow("P1", "LOT-G", 5, "PCS");
    // An out row on G for all its 5 pieces leaves G nothing, so it must not be offered.
    Exec(QStringLiteral("INSERT INTO CRV_INV_Stock (intParentStockId, szWorkplaceId, szWarehouseId, szProductId, "
                        "szLotId, szStockTypeId, dtmDate, decQtyOut, szUomClassId, szUomId) VALUES (%1, 'W1', "
                        "'WH1', 'P1', 'LOT-G', 'GOOD', '2026-02-02', 5, 'COUNT', 'PCS')")
             .arg(g));
    const QString t = addRow("P2", "LOT-T", 30, "PCS");

    // Each offered row as "stock id available unit", the lookup pressed on the line (none: no line yet).
    const auto offered = [](TDialogEditDeliveryOrder& d, int row) {
        QStringList rows;
        bool shown = false;
        // The button opens the lookup modally, so a timer polling every 10 ms finds the modal
        // widget and reads it from inside that loop.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* lookup = qobject_cast<TDialogDataRetriever*>(QApplication::activeModalWidget());
            if (!lookup)
                return;
            poll.stop();
            shown = true;
            QLineEdit* keyword = lookup->FrameDataRetriever->edKeyword;
            keyword->setFocus();
            // An empty keyword and Return list every row the lookup offers.
            keyword->clear();
            QTest::keyClick(keyword, Qt::Key_Return);
            TQueryModel* model = lookup->FrameDataRetriever->dsRetriever;
            const int last = model->columnCount() - 1;
            for (int r = 0; r < model->rowCount(); ++r) {
                // RowOf maps the shown row to the model's row.
                const int at = model->RowOf(model->index(r, 0));
                // The available quantity is the last-but-one column with thousands separators
                // removed, printed as a plain number: 12.00 becomes 12 and 2.50 becomes 2.5.
                rows << model->DisplayText(at, 0) + ' ' +
                            QString::number(model->DisplayText(at, last - 1).remove(',').toDouble()) + ' ' +
                            model->DisplayText(at, last);
            }
            // Cancelled, so no stock row is taken into the line.
            lookup->done(TModalResult::mrCancel);
        });
        poll.start();
        d.dbgItems->View()->setFocus();
        // A negative row leaves the grid without a current line, as on a new order.
        if (row >= 0) {
            EXPECT_TRUE(d.dbgItems->SetCurrentCell(row, "intStockId"));
        }
        d.dbgItems->Column("intStockId")->ClickButton();
        // Waits up to five seconds for the lookup, in case it has not run yet.
        for (QDeadlineTimer deadline(5000); !shown && !deadline.hasExpired();)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(shown) << "no lookup showed";
        Show(&d);  // the dialog is the active window again, as after a lookup by hand
        return rows;
    };

    // SMALLEST, in either letter case, gives pieces: S 12, B 2 boxes × 12 = 24, T 30. OWN gives
    // boxes: S 12 / 12 = 1, B 2, T 30 / 12 = 2.5. G is left out in every case, and T is left out
    // on a P1 line.
    const struct
    {
        const char* uomType;  // the delivery order's configured unit type; not SMALLEST: the product's unit
        QStringList onANewLine;
        QStringList onAP1Line;
    } cases[] = {
        {"SMALLEST", {S + " 12 PCS", b + " 24 PCS", t + " 30 PCS"}, {S + " 12 PCS", b + " 24 PCS"}},
        {"smallest", {S + " 12 PCS", b + " 24 PCS", t + " 30 PCS"}, {S + " 12 PCS", b + " 24 PCS"}},
        {"OWN", {S + " 1 BOX", b + " 2 BOX", t + " 2.5 BOX"}, {S + " 1 BOX", b + " 2 BOX"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uomType);
        Config("TDeliveryOrder", "Product uom type for the items", c.uomType);
        TDialogEditDeliveryOrder d(QString(), "Add", 0);
        Show(&d);
        d.checkUseReference->click();  // no sales order: the configured unit type
        Pick(d.edWarehouse_DropdownList, "WH1");
        EXPECT_EQ(offered(d, -1), c.onANewLine);
        // The first line holds S of P1, the second T of P2.
        TypeCell(d.dbgItems, 0, "intStockId", S);
        TypeCell(d.dbgItems, 1, "intStockId", t);
        EXPECT_EQ(offered(d, 0), c.onAP1Line) << "the first line holds P1";
    }
}

TEST_F(DeliveryOrderScreens, AClosedSalesOrderFillsTheDialogButIsNotDelivered)
{
    // A closed order still fills the dialog; only the save refuses it, with one message, and
    // stores nothing.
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
    // Pulling a return order sets the return flag and brings both lines, the first of P1.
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
    // A row of P1 with an empty lot and 3 pieces.
    Exec(
        "INSERT INTO CRV_INV_Stock (szWorkplaceId, szWarehouseId, szProductId, szLotId, szStockTypeId, dtmDate, "
        "decQtyIn, szUomClassId, szUomId) VALUES ('W1', 'WH1', 'P1', '', 'GOOD', '2026-02-01', 3, 'COUNT', 'PCS')");
    const QString noLot = SelectText("SELECT MAX(intStockId) FROM CRV_INV_Stock");
    const QString so = StoreSalesOrder(false);
    // With lots on, the empty lot meets the dialog's own message; with lots off, 20 of S's 12
    // pieces meets the manager's message, which names S in quotes.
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
        // A refusal keeps the dialog open with its line and stores nothing.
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
    // The order is printed straight from memory without being stored.
    auto order = SellingFixture::NewDeliveryOrder();
    order->Key = "DO/26/0001";
    order->szWarehouseName = "Main store";
    order->szCustomerName = "Cahaya";
    // 3 boxes at 24 pieces each print as 3.00 BOX and 72.00 PCS.
    auto boxesLine = SellingFixture::DoLine("P1", 3);
    boxesLine->szProductName = "Primer";
    boxesLine->szUomId = "BOX";
    boxesLine->szProductUomId = "PCS";
    boxesLine->decConversion = 24;
    order->Items.push_back(std::move(boxesLine));
    // 12345.5 at conversion 1 prints the same amount in both columns with thousands separators,
    // the second under the product unit's nickname pc.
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
    // \s+ lets through any spacing the PDF text extraction puts between columns.
    for (const char* row :
         {"P1 ~ Primer\\s+LOT-1\\s+3.00 BOX\\s+72.00 PCS", "P2 ~ Topcoat\\s+LOT-1\\s+12,345.50 PCS\\s+12,345.50 pc",
          "Delivery Order", "DO/26/0001", "WH1 ~ Main store"})
        EXPECT_TRUE(text.contains(QRegularExpression(row))) << row << "\n" << text.toStdString();
}

// The long horizontal lines of the first page from the top, each as its darkest grey (0 black, 255
// white): the page rendered at 300 dpi, a line being a pixel row mostly of one grey.
static std::vector<int> RuledLines(const QString& pdf, const QString& base)
{
    // Page 1 only, grey, at 300 dpi, written as base.png.
    RunTool("pdftoppm", {"-r", "300", "-f", "1", "-l", "1", "-singlefile", "-gray", "-png", pdf, base});
    const QImage page(base + ".png");
    EXPECT_FALSE(page.isNull());
    std::vector<int> lines;
    bool inLine = false;
    for (int y = 0; y < page.height(); ++y) {
        // For each pixel row: the longest run of pixels darker than 235, and the darkest such
        // pixel anywhere in the row.
        int run = 0, longest = 0, darkest = 255;
        for (int x = 0; x < page.width(); ++x) {
            const int grey = qGray(page.pixel(x, y));
            run = grey < 235 ? run + 1 : 0;
            longest = std::max(longest, run);
            if (grey < 235)
                darkest = std::min(darkest, grey);
        }
        // A row belongs to a line when its longest dark run covers more than half the page width.
        // Adjacent line rows merge into one entry keeping the darkest grey, so a line three pixels
        // thick counts once.
        const bool isLine = longest > page.width() / 2;
        if (isLine && !inLine)
            lines.push_back(darkest);
        else if (isLine)
            lines.back() = std::min(lines.back(), darkest);
        inLine = isLine;
    }
    return lines;
}

// Rows are parted by silver lines and the last one closed by a black line; the person printing
// and the one acknowledging sign with their positions, of which a pre-printed form prints the names
// only.
TEST_F(DeliveryOrderScreens, PrintoutRowLinesAndSigners)
{
    dm->CurrentUser->szEmployeeId = "E1";  // the clerk is Sari
    // The known name, its tag and position, and the employee's position, all set for the printout
    // to read.
    General("PrintOut - delivery order - known name", "Budi Hartono");
    General("PrintOut - delivery order - known by tag", "Received by");
    General("PrintOut - delivery order - known by position", "Store keeper");
    General("PrintOut - delivery order - employee position", "Sales admin");
    auto order = SellingFixture::NewDeliveryOrder();
    order->Key = "DO/26/0002";
    for (const char* product : {"P1", "P2", "P1"}) {
        // Three rows of 2 each, in BOX at conversion 1.
        auto line = SellingFixture::DoLine(product, 2);
        line->szProductUomId = "BOX";
        line->decConversion = 1;
        order->Items.push_back(std::move(line));
    }
    // Each print builds a new printout from the same order and exports it under the given name.
    const auto print = [&](const QString& name) {
        auto printOut = TPrintOutAncestor::New<TPrintOutDeliveryOrder>(order.get());
        const QString file = home.filePath(name + ".pdf");
        printOut->ExportToPdf(file);
        return file;
    };

    const QString plain = print("do-plain");
    const QString text = PdfText(plain);
    // The plain print carries both names, the tag and both positions.
    for (const char* part : {"Received by", "Budi Hartono", "Store keeper", "Sari", "Sales admin"})
        EXPECT_TRUE(text.contains(part)) << part << "\n" << text.toStdString();
    // The caption lines above and below the captions, a silver line between the three rows, the
    // black one under the last; the two signature lines below.
    const std::vector<int> lines = RuledLines(plain, home.filePath("do-plain"));
    ASSERT_GE(lines.size(), 5u);
    // Black is below 80 and silver from 150 to 215, on the 0 to 255 grey scale.
    const auto isBlack = [](int grey) { return grey < 80; };
    const auto isSilver = [](int grey) { return grey >= 150 && grey <= 215; };
    // Only the first five lines are checked; the signature lines come after them.
    EXPECT_TRUE(isBlack(lines[0]) && isBlack(lines[1])) << lines[0] << " " << lines[1];
    EXPECT_TRUE(isSilver(lines[2])) << lines[2];
    EXPECT_TRUE(isSilver(lines[3])) << lines[3];
    EXPECT_TRUE(isBlack(lines[4])) << "the last row is closed in black: " << lines[4];

    // On a pre-printed form only the names print.
    General("PrintOut - delivery order - print on pre printed form", "1");
    const QString preprinted = PdfText(print("do-preprinted"));
    for (const char* name : {"Budi Hartono", "Sari"})
        EXPECT_TRUE(preprinted.contains(name)) << name << "\n" << preprinted.toStdString();
    for (const char* carried : {"Received by", "Store keeper", "Sales admin"})
        EXPECT_FALSE(preprinted.contains(carried)) << carried;
}

TEST_F(DeliveryOrderScreens, ListSkipsTheStatusTheOrderHasAlready)
{
    const QString so = StoreSalesOrder(false);
    auto order = SellingFixture::NewDeliveryOrder(so);
    // Dated today, with one line of 1 taken from S.
    order->dtmDate = QDate::currentDate().startOfDay();
    order->Items.push_back(SellingFixture::DoLine("P1", 1, S));
    deliveries->AddEntry(*order);
    TFrameDataBrowserDeliveryOrder frame;
    Show(&frame);
    // An empty keyword and Return list every order.
    frame.edKeyword->clear();
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_TRUE(frame.dbgBrowser->Locate("szDOId", order->Key));
    // The same status: nothing is written (the stored text keeps its letters).
    Exec(QStringLiteral("UPDATE CRV_AR_DeliveryOrder SET szStatusId = 'queue' WHERE szDOId = %1")
             .arg(TSql::Text(order->Key).Text()));
    // The list is refreshed to read the lower-case status written behind its back.
    frame.RefreshAgain();
    ASSERT_TRUE(frame.dbgBrowser->Locate("szDOId", order->Key));
    // Queue matches the stored queue regardless of case, so nothing is written and the lower case
    // stays.
    Pick(frame.edDocumentStatus, "Queue");
    frame.bChangeStatus->click();
    const QString sql = QStringLiteral("SELECT szStatusId FROM CRV_AR_DeliveryOrder WHERE szDOId = %1")
                            .arg(TSql::Text(order->Key).Text());
    EXPECT_EQ(SelectText(sql), "queue");
    // A different status is written.
    Pick(frame.edDocumentStatus, "Closed");
    frame.bChangeStatus->click();
    EXPECT_EQ(SelectText(sql), "Closed");
    EXPECT_EQ(frame.Value("szDOId"), order->Key) << "the list keeps the order selected";
}
