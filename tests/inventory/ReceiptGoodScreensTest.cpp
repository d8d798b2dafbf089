/*
 * Drives the goods receipt dialog and its list frame the way a user would, by focus changes,
 * typing and clicks, in the receipt world of ReceiptGoodFixture. It then checks the stored
 * receipts, their numbers and the messages shown. SetUp rebuilds the data and the clerk user, sets
 * the financial year and the receipt configuration, and logs on. It also swaps message boxes for a
 * hook that records each text in boxes and answers yes to confirmations, so tests read boxes to
 * see whether a save was refused. Type, Leave and TypeLine reproduce the editor events the dialog
 * reacts to, and Incoming stores a receipt whose stock row later serves as a return's parent.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <iostream>

#include "admin/DataRetrieverLookup.h"
#include "admin/InterfaceConfiguration.h"
#include "admin/InterfaceDataRetrieverQuery.h"
#include "admin/UserSetup.h"
#include "framework/FactoryObject.h"
#include "inventory/Dialog_EditReceiptGood.h"
#include "inventory/Frame_DataBrowserReceiptGood.h"
#include "inventory/InterfaceReceiptGood.h"
#include "ledger/InterfaceLedger.h"
#include "tests/inventory/ReceiptGoodFixture.h"
#include "tests/support/DocumentRoundTrip.h"
#include "tests/support/OpenStatements.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/PickEdit.h"

using DocumentRoundTrip::TypeCell;

// The goods receipt screens as clerk of W1 works them, in the receipt world of ReceiptGoodFixture;
// financial year 2026, WH-A the default warehouse, lines entered freely counted by the product's own
// unit.
class ReceiptGoodScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1", "W2"});
        ReceiptGoodFixture::Reset([this](const QString& sql) { Exec(sql); });
        // Removed first so AddUser can create clerk again on every run.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        Config(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(), "2026");
        Config("TReceiptGood", "Default warehouse id for receipt", "WH-A");
        // Order receipts override this with the order's unit type, as the order test checks.
        Config("TReceiptGood", "Product uom type for the items", "PRODUCT");
        LogOn("clerk", "W1");
        receipts = dm->Factory->Get<IReceiptGood>(TReceiptGoodConstants::ManagerClassName());
        // Records every message and answers Confirmation with yes and anything else with OK, so no
        // dialog blocks and a refusal shows up as text in boxes.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is removed before the fixture goes away.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }

    void Config(const QString& owner, const QString& key, const QString& value)
    {
        // Settings are always written for workplace W1, the clerk's.
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    static void Show(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static void Type(QLineEdit* w, const QString& text)
    {
        // Focus and processEvents come first so the editor's enter handling runs; selectAll makes
        // the typed text replace any text already there.
        w->setFocus();
        QApplication::processEvents();
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    static void Leave(QWidget* w, QWidget* next)
    {
        // Focus in, then out, each followed by processEvents, so the widget's exit handling runs
        // as when a user tabs away.
        w->setFocus();
        QApplication::processEvents();
        next->setFocus();
        QApplication::processEvents();
    }
    static void Pick(TPickEdit* w, const QString& id)
    {
        // Matches the first part of each offered item text, and fails the test when the id is not
        // offered rather than leaving the pick unchanged.
        for (int i = 0; i < w->count(); ++i)
            if (THelper::GetPickItemPart(w->itemText(i), 0) == id) {
                w->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << id.toStdString() << " is not offered";
    }
    static QString Cell(TDialogEditReceiptGood& d, int row, const char* field)
    {
        // An absent cell reads as an empty string, so checks compare text instead of failing on no
        // value.
        return d.tbmItems.Cell(row, d.tbmItems.FieldIndex(QString::fromLatin1(field))).value_or(QString());
    }
    // A free receipt's header: the order box cleared, employee E1, supplier S1.
    static void FreeHeader(TDialogEditReceiptGood& d)
    {
        // A click rather than setChecked, so the box's click handling runs; a new receipt starts
        // in order mode.
        if (d.checkUsePOReference->isChecked())
            d.checkUsePOReference->click();
        Type(d.edEmployeeId, "E1");
        Type(d.edSupplierId, "S1");
        Leave(d.edSupplierId, d.edCourierName);
    }
    static void TypeLine(TDialogEditReceiptGood& d, const QString& product, const QString& qty,
                         const QString& parent = QString())
    {
        // The line is added at the current row count, after the last line. The product goes in
        // first so the line exists before the parent and quantity are typed.
        const int line = d.dbgItems->RowCount();
        TypeCell(d.dbgItems, line, "szProductId", product);
        if (!parent.isEmpty())
            TypeCell(d.dbgItems, line, "intStockId", parent);
        TypeCell(d.dbgItems, line, "decQty", qty);
    }
    QString Text(const char* key) const
    {
        // A throwaway dialog supplies its form texts, so expected messages follow the shipped
        // language instead of literals.
        return TDialogEditReceiptGood(QString(), QString(), 0).FormTexts().Value(QString::fromLatin1(key));
    }
    // An incoming row of P1 in the warehouse, through a stored free receipt.
    QString Incoming(double qty, const QString& warehouse, const QString& lot)
    {
        TEntryReceiptGood r = ReceiptGoodFixture::Receipt(QDate(2026, 3, 1));
        r.szWarehouseId = warehouse;
        r.Items.push_back(ReceiptGoodFixture::Line("P1", qty, "PCS", lot));
        receipts->AddEntry(r);
        // The stock reference of the stored line is the id a return line names as its parent.
        return receipts->GetEntry("W1", r.szReceiptId)->Items.front()->intStockReferenceId;
    }
    qint64 Receipts() { return SelectCount("SELECT COUNT(*) FROM CRV_INV_ReceiptGood"); }

    IReceiptGood* receipts = nullptr;
    QStringList boxes;
};

TEST_F(ReceiptGoodScreens, RoundTripOfAFreeReceipt)
{
    // The round trip opens the dialog from this frame and reads back through o.read, which also
    // records each key it is asked for.
    TFrameDataBrowserReceiptGood frame;
    Show(&frame);
    DocumentRoundTrip::TOptions<TEntryReceiptGood> o;
    o.frame = &frame;
    QStringList keys;
    o.read = [&](const QString& key) {
        keys << key;
        return receipts->GetEntry("W1", key);
    };
    o.count = [this] { return int(Receipts()); };
    o.listField = "szReferenceId";
    // Free receipts are tested here, so the order box a new receipt starts with is cleared.
    o.prepare = [](TDialogEdit& d) { d.findChild<QCheckBox*>("checkUsePOReference")->click(); };
    o.header = {{"dateReceiptDate", QDate::currentDate()},
                {"edEmployeeId", "E1"},
                {"edSupplierId", "S1"},
                {"edShippingMethodId_DropDownList", "TRUCK"},
                {"edWarehouse_DropdownList", "WH-A"},
                {"checkIsSample", false},
                {"checkIsReturn", false}};
    o.lines = {{{"szProductId", "P1"}, {"szLotId", "L9"}, {"decQty", "40"}},
               {{"szProductId", "P2"}, {"decQty", "2.5"}},
               {{"szProductId", "P1"}, {"szLotId", "L'10"}, {"decQty", "3"}}};
    o.lookup = {"szProductId", "PB"};
    o.changedLine = {"decQty", "41"};
    o.changedHeader = {"edCourierName", "Kurir O'Hara"};
    // The workplace and the unit type are the dialog's, not the user's.
    o.notShown = {"szWorkplaceId", "szUomTypeId"};
    o.lineNotShown = {"szWorkplaceId", "szReceiptId", "szUomClassId", "intPOItemReferenceId"};
    o.refusals = {{"edEmployeeId", "E9"}, {"szProductId", "ZZZ", 0}, {"decQty", "-1", 1}};
    DocumentRoundTrip::Run<TDialogEditReceiptGood, TEntryReceiptGood, TEntryReceiptGoodItem>(o, kReceiptGoodFields,
                                                                                             kReceiptGoodItemFields);
    ASSERT_FALSE(keys.isEmpty());
    // The header date is today, so the key is RG- followed by today's yyMM.
    EXPECT_TRUE(keys.front().startsWith("RG-" + QDate::currentDate().toString("yyMM") + "-"))
        << keys.front().toStdString();
}

TEST_F(ReceiptGoodScreens, AnOrderFillsTheReceiptAndTheNextReceiptKeepsItsWay)
{
    // Order PO-77 from supplier S1 asks for 12 P1 pieces and 2 PB boxes.
    Exec(
        "INSERT INTO CRV_AP_PurchaseOrder (szWorkplaceId, szPOId, szStatusId, dtmDate, szEmployeeId, szSupplierId, "
        "szCurrencyId, szShippingMethodId, szUomTypeId) VALUES ('W1', 'PO-77', 'Queue', '2026-09-01', 'E1', 'S1', "
        "'USD', 'TRUCK', 'SMALLEST')");
    Exec(
        "INSERT INTO CRV_AP_PurchaseOrderItem (szWorkplaceId, szPOId, szProductId, decQty, szUomClassId, szUomId) "
        "VALUES ('W1', 'PO-77', 'P1', 12, 'COUNT', 'PCS'), ('W1', 'PO-77', 'PB', 2, 'COUNT', 'BOX')");
    TDialogEditReceiptGood d(QString(), "Add", 0);
    Show(&d);
    EXPECT_TRUE(d.checkUsePOReference->isChecked()) << "a new receipt starts from an order";
    EXPECT_EQ(THelper::GetPickKey(d.edWarehouse_DropdownList), "WH-A");
    // The return box stays disabled while an order is used.
    EXPECT_FALSE(d.checkIsReturn->isEnabled());
    const QDate date(2026, 9, 14);
    d.dateReceiptDate->SetDate(date);
    Type(d.edEmployeeId, "E1");
    Type(d.edPOId, "PO-77");
    // Leaving the order field loads the order: supplier, shipping method, unit type and its two
    // lines.
    Leave(d.edPOId, d.edCourierName);
    EXPECT_EQ(d.edSupplierId->text(), "S1");
    EXPECT_EQ(d.edSupplierName->text(), "Supplier one");
    EXPECT_TRUE(d.edSupplierId->isReadOnly());
    EXPECT_EQ(THelper::GetPickKey(d.edShippingMethodId_DropDownList), "TRUCK");
    EXPECT_EQ(d.UomTypeId, "SMALLEST");
    EXPECT_EQ(THelper::GetPickKey(d.edWarehouse_DropdownList), "WH-A");
    EXPECT_EQ(d.dateReceiptDate->Date(), date);
    ASSERT_EQ(d.tbmItems.RecordCount(), 2);
    const char* fields[] = {"szProductId", "szProductName", "decQty", "szUomId", "szLotId"};
    const QStringList expected[] = {{"P1", "Primer", "12", "PCS", ""}, {"PB", "Boxed primer", "2", "BOX", ""}};
    for (int row = 0; row < 2; ++row)
        for (int f = 0; f < 5; ++f)
            EXPECT_EQ(Cell(d, row, fields[f]).toStdString(), expected[row][f].toStdString())
                << "line " << row + 1 << " " << fields[f];
    // Less received than ordered: what remains shows.
    TypeCell(d.dbgItems, 0, "decQty", "10");
    // 12 ordered minus 10 received leaves 2.
    EXPECT_DOUBLE_EQ(Cell(d, 0, "decQtyRemain").toDouble(), 2);

    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    const QString number = SelectText("SELECT MAX(szReceiptId) FROM CRV_INV_ReceiptGood");
    // The date 14 September 2026 in the format RG-@year_yy@month-@counter gives RG-2609, then the
    // first counter padded to five digits.
    EXPECT_EQ(number, "RG-2609-00001");
    const auto stored = receipts->GetEntry("W1", number);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->szPOId, "PO-77");
    EXPECT_EQ(stored->szUomTypeId, "SMALLEST");
    ASSERT_EQ(stored->Items.size(), 2u);
    EXPECT_DOUBLE_EQ(stored->Items[0]->decQty, 10);
    // The next receipt: the way, the shipping method and the warehouse stay; the lines are gone.
    EXPECT_TRUE(d.checkUsePOReference->isChecked());
    // After the save the dialog is ready for a new receipt, with the new-document caption as its
    // id.
    EXPECT_EQ(d.edReceiptId->text(), Text("Caption__DocumentIdNew"));
    EXPECT_EQ(THelper::GetPickKey(d.edWarehouse_DropdownList), "WH-A");
    EXPECT_EQ(THelper::GetPickKey(d.edShippingMethodId_DropDownList), "TRUCK");
    EXPECT_EQ(d.tbmItems.RecordCount(), 0);

    // Ticking the sample box leaves order mode.
    Type(d.edPOId, "PO-77");
    Leave(d.edPOId, d.edCourierName);
    d.checkIsSample->click();
    EXPECT_FALSE(d.checkUsePOReference->isChecked());
    EXPECT_FALSE(d.edPOId->isEnabled());
    EXPECT_TRUE(d.edPOId->text().isEmpty());
    EXPECT_FALSE(d.edSupplierId->isReadOnly());
    EXPECT_FALSE(d.checkIsReturn->isEnabled());
    // Without the order the unit type falls back to the PRODUCT setting; PB's line keeps BOX, the
    // product's own unit.
    EXPECT_EQ(d.UomTypeId, "PRODUCT");
    EXPECT_EQ(Cell(d, 1, "szUomId"), "BOX");
}

TEST_F(ReceiptGoodScreens, AReturnLineTakesItsParentsLotAndClearingTheBoxClearsEveryParent)
{
    // Three incoming rows of 10 pieces: two in WH-A with lots L1 and L2, and one in WH-B with L3.
    const QString first = Incoming(10, "WH-A", "L1");
    const QString second = Incoming(10, "WH-A", "L2");
    const QString elsewhere = Incoming(10, "WH-B", "L3");
    TDialogEditReceiptGood d(QString(), "Add", 0);
    Show(&d);
    FreeHeader(d);
    EXPECT_TRUE(d.checkIsReturn->isEnabled());
    d.checkIsReturn->click();
    // Return and sample exclude each other: ticking return disables the sample box.
    EXPECT_FALSE(d.checkIsSample->isEnabled());
    // The parent lookup offers the incoming rows of the chosen warehouse with what each holds.
    auto* queries = dm->Factory->Get<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName());
    TDataRetrieverValues values;
    // The lookup gets the dialog's extra filter values, which limit it to the chosen warehouse.
    values.additional = d.LookupAdditional;
    TDataRetrieverLookup lookup(*queries, "DialogEditReceiptGood", "intStockId", values, "no query");
    lookup.ReadLastUsed();
    TQuery rows;
    lookup.Search(rows, "");
    QStringList offered;
    for (rows.First(); !rows.Eof(); rows.Next())
        offered << rows.Fields(0).AsString() + ":" + QString::number(rows.FieldByName("Available").AsFloat());
    // Only WH-A's rows are offered, the second before the first, each with its 10 pieces
    // available.
    EXPECT_EQ(offered.join(',').toStdString(), (second + ":10," + first + ":10").toStdString());
    TypeLine(d, "P1", "4", first);
    TypeLine(d, "P1", "5", second);
    // Choosing a parent copies its lot into the line.
    EXPECT_EQ(Cell(d, 0, "szLotId"), "L1");
    EXPECT_EQ(Cell(d, 1, "szLotId"), "L2");

    // Unticking return empties the parent on every line, not only on the current one.
    d.checkIsReturn->click();
    EXPECT_TRUE(Cell(d, 0, "intStockId").isEmpty());
    EXPECT_TRUE(Cell(d, 1, "intStockId").isEmpty());

    // A parent of another warehouse is unknown here: its lot is not taken and the line is refused.
    d.checkIsReturn->click();
    TypeCell(d.dbgItems, 0, "intStockId", first);
    TypeCell(d.dbgItems, 1, "intStockId", elsewhere);
    // A parent from WH-B brings no lot.
    EXPECT_TRUE(Cell(d, 1, "szLotId").isEmpty());
    const qint64 before = Receipts();
    d.bAdd->click();
    // The save is refused with exactly one message, and no receipt is written.
    EXPECT_EQ(boxes.join(" | "), Text("MsgErr__UnknownStockId"));
    EXPECT_EQ(Receipts(), before);

    boxes.clear();
    TypeCell(d.dbgItems, 1, "intStockId", second);
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    EXPECT_EQ(Receipts(), before + 1);
    // Returns use the RGR numbering; the dialog's date was left as it opened, so today's yyMM
    // appears.
    EXPECT_EQ(SelectText("SELECT szReceiptId FROM CRV_INV_ReceiptGood WHERE isReturn = 1"),
              "RGR-" + QDate::currentDate().toString("yyMM") + "-00001");
}

TEST_F(ReceiptGoodScreens, ADateBeforeTheFinancialYearIsOpeningStockWhereALineOfZeroPasses)
{
    TDialogEditReceiptGood d(QString(), "Add", 0);
    Show(&d);
    FreeHeader(d);
    // 1 January 2026 lies inside financial year 2026, so it is not opening stock and a zero
    // quantity is refused.
    d.dateReceiptDate->SetDate(QDate(2026, 1, 1));
    EXPECT_FALSE(d.checkInitiateBeginningStock->isChecked());
    TypeLine(d, "P1", "0");
    d.bAdd->click();
    EXPECT_EQ(boxes.join(" | "), Text("MsgErr__QtyMustBeGreaterThanZero"));
    EXPECT_EQ(Receipts(), 0);

    boxes.clear();
    d.dateReceiptDate->SetDate(QDate(2025, 12, 31));
    // The day before the year ticks the opening-stock box by itself, and with it the same zero
    // line is saved; the number takes 2512 from that date.
    EXPECT_TRUE(d.checkInitiateBeginningStock->isChecked());
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    EXPECT_EQ(SelectText("SELECT szReceiptId FROM CRV_INV_ReceiptGood"), "RG-2512-00001");
}

TEST_F(ReceiptGoodScreens, WithLotNumbersActiveALineWithoutALotIsRefused)
{
    // With this setting every line needs a lot before the receipt can be saved.
    Config("TStock", "Activate lot number", "True");
    TDialogEditReceiptGood d(QString(), "Add", 0);
    Show(&d);
    FreeHeader(d);
    TypeLine(d, "P1", "3");
    d.bAdd->click();
    EXPECT_EQ(boxes.join(" | "), Text("MsgErr__LotNumberMustBeDefined"));
    EXPECT_EQ(Receipts(), 0);

    boxes.clear();
    TypeCell(d.dbgItems, 0, "szLotId", "L7");
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    EXPECT_EQ(Receipts(), 1);
}

TEST_F(ReceiptGoodScreens, TheSampleBoxLimitsTheProductLookupToProductsCarryingTheQualifier)
{
    // S1 and S2 carry the qualifier in slots 7 and 20, while S3 has only the near values O'Sample2
    // and O, so only an exact match counts. The doubled quote stores a single quote.
    Exec(
        "INSERT INTO CRV_INV_Product (szProductId, szProductName, szUomClassId, szUomId, szUomIdSmallest, "
        "szProductGroupId, szCategoryItemId_7, szCategoryItemId_20) VALUES "
        "('S1', 'Sample one', 'COUNT', 'PCS', 'PCS', 'G1', 'O''Sample', ''), "
        "('S2', 'Sample two', 'COUNT', 'PCS', 'PCS', 'G1', '', 'O''Sample'), "
        "('S3', 'Not quite', 'COUNT', 'PCS', 'PCS', 'G1', 'O''Sample2', 'O')");
    Config("TProduct", "Qualifier for product sample", "O'Sample");
    TDialogEditReceiptGood d(QString(), "Add", 0);
    Show(&d);
    auto* queries = dm->Factory->Get<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName());
    const auto offered = [&] {
        TDataRetrieverValues values;
        // Each call builds the lookup from the dialog's current extra filter, so it follows the
        // sample box's state.
        values.additionalEx = d.LookupAdditionalEx;
        TDataRetrieverLookup lookup(*queries, "DialogEditReceiptGood", "szProductId", values, "no query");
        lookup.ReadLastUsed();
        TQuery rows;
        lookup.Search(rows, "");
        // Rows are read by the key column the last used lookup definition names for szProductId.
        const QString key = TDataRetrieverLookup::KeyColumn(lookup.LastUsed()->szFields, "szProductId");
        QStringList ids;
        for (rows.First(); !rows.Eof(); rows.Next())
            ids << rows.FieldByName(key).AsString();
        return ids.join(',');
    };
    EXPECT_EQ(offered(), "P1,P2,PB,S1,S2,S3");
    d.checkIsSample->click();
    // With the sample box ticked only the products carrying the qualifier remain; unticking
    // restores the full list.
    EXPECT_EQ(offered(), "S1,S2");
    d.checkIsSample->click();
    EXPECT_EQ(offered(), "P1,P2,PB,S1,S2,S3");
}

TEST_F(ReceiptGoodScreens, TheListMarksReturnsAndSamplesButNotTheSelectedRow)
{
    // Three receipts in 2026: a plain one made by Incoming, a sample, and a return naming the
    // plain one's line as its parent.
    const QString parent = Incoming(10, "WH-A", "L1");
    TEntryReceiptGood sample = ReceiptGoodFixture::Receipt(QDate(2026, 3, 2));
    sample.isSample = true;
    sample.Items.push_back(ReceiptGoodFixture::Line("P1", 1, "PCS"));
    receipts->AddEntry(sample);
    TEntryReceiptGood back = ReceiptGoodFixture::Receipt(QDate(2026, 3, 3));
    back.isReturn = true;
    back.Items.push_back(ReceiptGoodFixture::Line("P1", 1, "PCS", QString(), parent));
    receipts->AddEntry(back);

    TFrameDataBrowserReceiptGood frame;
    Show(&frame);
    frame.dateFrom->SetDate(QDate(2026, 1, 1));
    frame.dateTo->SetDate(QDate(2026, 12, 31));
    // Pressing Enter in the keyword box runs the search over the date range.
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 3);
    EXPECT_EQ(frame.dbgBrowser->GroupFields(), QStringList{"Workplace"});
    const auto rowOf = [&](const QString& receiptId) {
        EXPECT_TRUE(frame.dbgBrowser->Locate("szReceiptId", receiptId)) << receiptId.toStdString();
        return frame.dbgBrowser->CurrentRow();
    };
    const auto colour = [&](int row) {
        // Reads column 1's foreground role; an invalid value means the row keeps the default
        // colours.
        return frame.dbgBrowser->Model()->data(frame.dbgBrowser->Model()->IndexOfRow(row, 1), Qt::ForegroundRole);
    };
    const int sampleRow = rowOf(sample.szReceiptId);
    const int returnRow = rowOf(back.szReceiptId);
    // Locating the plain receipt last leaves it as the selected row.
    const int plainRow =
        rowOf(SelectText("SELECT MIN(szReceiptId) FROM CRV_INV_ReceiptGood WHERE isSample = 0 AND "
                         "isReturn = 0"));
    EXPECT_FALSE(colour(plainRow).isValid()) << "the selected row keeps the selection's colours";
    const QVariant sampleColour = colour(sampleRow);
    const QVariant returnColour = colour(returnRow);
    EXPECT_TRUE(sampleColour.isValid());
    EXPECT_TRUE(returnColour.isValid());
    EXPECT_NE(sampleColour, returnColour);
    rowOf(back.szReceiptId);
    // Moving to the return selects it, so its colour is dropped, while the sample keeps the colour
    // it had.
    EXPECT_FALSE(colour(returnRow).isValid()) << "the selected return row";
    EXPECT_EQ(colour(sampleRow), sampleColour);
}

// Over a branch's line every statement is a wait: a stored receipt opens from its list in a few
// statements, the second time too, and none is sent twice in one open.
TEST_F(ReceiptGoodScreens, AStoredReceiptOpensInAFewStatementsAndNoneTwice)
{
    TEntryReceiptGood r = ReceiptGoodFixture::Receipt(QDate::currentDate());
    r.szShippingMethodId = "TRUCK";
    r.Items.push_back(ReceiptGoodFixture::Line("P1", 40, "PCS", "L9"));
    r.Items.push_back(ReceiptGoodFixture::Line("P2", 2.5, "KG"));
    receipts->AddEntry(r);
    LogOn("clerk", "W1");
    // A first open of the list, whose statements are not checked; only the dialog opens below are
    // counted.
    StatementsOfOpen([]() -> QWidget* { return new TFrameDataBrowserReceiptGood; });
    for (const char* open : {"first", "second"}) {
        SCOPED_TRACE(open);
        const QStringList texts =
            StatementsOfOpen([&]() -> QWidget* { return new TDialogEditReceiptGood(r.szReceiptId, "Edit", 1); });
        std::cout << "goods receipt dialog, edit, " << open << " open: " << texts.size() << " statements\n";
        // Both the first and the second open must stay within 8 statements and repeat no statement
        // text.
        EXPECT_LE(texts.size(), 8) << texts.join("\n").toStdString();
        EXPECT_TRUE(RepeatedStatements(texts).isEmpty()) << RepeatedStatements(texts).join("\n").toStdString();
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}
