/*
 * Drives the stock position, stock card, card-by-lot and yearly stock report frames through their
 * widgets against a seeded database, checking the rows they fill, the colours and captions they
 * show and the settings they read. The StockReportScreens fixture logs a clerk of W1 on with fixed
 * stock settings. It routes every dialog through a hook that records the text and answers Yes, so
 * no modal box blocks a test, and most tests end by asserting that none appeared. StockReportFrame
 * adds a second product, a supplier link and a February movement on top. Rows come from the
 * fixture's Add, and GridRows flattens a grid for comparison.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "admin/UserSetup.h"
#include "framework/InterfaceCommon.h"
#include "inventory/Frame_ReportStock.h"
#include "inventory/Frame_ReportStockHistory.h"
#include "inventory/Frame_ReportStockHistoryByLot.h"
#include "inventory/Frame_ReportStockReport.h"
#include "inventory/Frame_WrapperStockCard.h"
#include "inventory/InterfaceStock.h"
#include "ledger/InterfaceLedger.h"
#include "tests/inventory/StockReportFixture.h"
#include "tests/support/WindowTest.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/Form_Main.h"
#include "ui/PickEdit.h"
#include "ui/QueryModel.h"
#include "ui/WindowRegistry.h"

using namespace StockReportFixture;

namespace {
// The stock screens of a clerk of W1 with the shipped texts; every message box is recorded.
class StockReportScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        Reset(exec);
        // The user is removed before AddUser so that a run after an earlier one does not meet an
        // existing clerk1.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk1'");
        TUserSetup::AddUser(*dm->Factory, "clerk1", "secret", {"ADMINISTRATOR"}, "W1");
        // Both types count as good stock here, so the red painting and the good-only box are
        // tested on GOOD and REJECT rows alike, while RETURN stays outside.
        SetConfig(exec, "TStock", TStockConstants::GoodStockTypeIdKey(), "GOOD,REJECT");
        // Both defaults are off, so a fresh position frame starts with its two boxes cleared and
        // shows every row.
        SetConfig(exec, "TStock", TStockConstants::ShowGoodStockOnlyAsDefaultKey(), "False");
        SetConfig(exec, "TStock", TStockConstants::ShowNonSampleProductsAsDefaultKey(), "False");
        // Any unit type but "SMALLEST" counts in the product's own unit.
        SetConfig(exec, "TStock", TStockConstants::StockHistoryUomTypeKey(), "OWN");
        SetConfig(exec, "TStock", TStockConstants::StockCardUndefinedLotLabelKey(), "(no lot)");
        // The yearly report names its columns from this year: 2026 is the current year, and 2025
        // and 2024 are the two before it.
        SetConfig(exec, "TLedger", TLedgerConstants::FinancialYearKey(), "2026");
        LogOn("clerk1", "W1");
        // The hook is installed after the log-on, so only boxes raised by the frames themselves
        // are recorded.
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrYes;
        });
    }
    void TearDown() override
    {
        // The static hook is cleared so that the lambda, which captures this fixture, is not left
        // behind for later tests.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    qint64 Add(const TRow& row) { return StockReportFixture::Add(exec, select, row); }
    QString Text(const QString& section, const QString& key) { return dm->SectionTexts(section).Value(key); }
    template <typename TFrame>
    void Show(TFrame& frame)
    {
        frame.resize(1200, 700);
        frame.show();
        // Waiting for exposure lets the tree views lay out and paint, which the colour and
        // visual-rect checks depend on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    static int ColumnOf(TQueryModel* model, const QString& field)
    {
        for (int c = 0; c < model->DisplayColumnCount(); ++c)
            if (model->ColumnField(c) == field)
                return c;
        // A return of -1 means the model shows no column for that field, which one test asserts on
        // purpose.
        return -1;
    }
    // "value|value" of the fields, row by row in the order the frame filled them.
    static QStringList GridRows(TDataGrid* grid, const QStringList& fields)
    {
        QStringList rows;
        for (int row = 0; row < grid->DataSet()->RowCount(); ++row) {
            QStringList cells;
            for (const QString& f : fields) {
                const int column = grid->DataSet()->FieldIndex(f);
                // A missing cell reads as an empty string, so a row without a lot gives "a||b".
                cells << grid->DataSet()->Cell(row, column).value_or(QString());
            }
            rows << cells.join("|");
        }
        return rows;
    }
    // The colour painted in the middle of the first cell of the data row.
    static QColor PaintedColor(TDataGrid* grid, int row)
    {
        QTreeView* view = grid->View();
        const QRect cell = view->visualRect(grid->Model()->IndexOfRow(row, 1));
        // The viewport is grabbed as an image so that the test sees the colour the delegate really
        // painted, not only the model's data.
        const QImage image = view->viewport()->grab().toImage();
        return image.pixelColor(cell.right() - 3, cell.center().y());
    }

    TExec exec = [this](const QString& sql) { Exec(sql); };
    TSelect select = [this](const QString& sql) { return SelectText(sql); };
    QStringList boxes;
};

TEST_F(StockReportScreens, ThePositionPaintsGoodRowsAtTheirMinimumRedAndFollowsItsBoxes)
{
    Add({.warehouse = "WH-A", .in = 10});
    Add({.warehouse = "WH-A", .date = "2026-03-03", .out = 4});  // 6 = the minimum, good stock
    Add({.warehouse = "WH-B", .in = 6, .type = "RETURN"});       // 6, returned stock
    // MAIN holds 9, above the minimum, so this REJECT row is good stock but not red. As a sample,
    // it also drops out under the non-sample box.
    Add({.warehouse = "MAIN", .in = 9, .type = "REJECT", .sample = true});
    Add({.warehouse = "BACK", .in = 2, .type = "GOOD"});

    TFrameWrapperStockCard wrapper;
    Show(wrapper);
    TFrameReportStock& frame = *wrapper.FrameReportStock;
    // The position starts its date range at 1900-01-01, so the default search takes in every
    // movement.
    EXPECT_EQ(frame.dateFrom->Date(), QDate(1900, 1, 1));
    EXPECT_FALSE(frame.checkShowGoodStockOnly->isChecked());
    EXPECT_FALSE(frame.checkShowNonSampleOnly->isChecked());
    frame.bSearchDefault->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    // The grid lists one row per warehouse in warehouse order, with the balance as in less out.
    EXPECT_EQ(GridRows(frame.dbgBrowser, {"szWarehouseId", "decQtyBalance"}),
              QStringList({"BACK|2", "MAIN|9", "WH-A|6", "WH-B|6"}))
        << "the box cleared shows samples and the rest";
    EXPECT_EQ(frame.MinimumList.Value("P-70"), "6.00");

    // Every row is P-70 with minimum 6: good and reject rows at or below it are red, returns are not.
    TQueryModel* model = frame.dbgBrowser->Model();
    QStringList red;
    for (int r = 0; r < model->DataRowCount(); ++r) {
        // RowOf maps each display row back to its data-set row, which is the index IsPaintedRed
        // and Cell expect.
        const int row = model->RowOf(model->IndexOfRow(r));
        if (frame.IsPaintedRed(row, false))
            red << frame.dbgBrowser->DataSet()
                       ->Cell(row, frame.dbgBrowser->DataSet()->FieldIndex("szWarehouseId"))
                       .value_or(QString());
    }
    EXPECT_EQ(red, QStringList({"BACK", "WH-A"}));
    // Passing true for the selected flag makes IsPaintedRed refuse even a row that would otherwise
    // be red.
    EXPECT_FALSE(frame.IsPaintedRed(0, true)) << "a selected row is never painted";
    ASSERT_TRUE(frame.dbgBrowser->Locate("szWarehouseId", "WH-B"));  // so that the good rows are not selected
    for (int r = 0; r < model->DataRowCount(); ++r) {
        const int row = model->RowOf(model->IndexOfRow(r));
        const QString wh =
            frame.dbgBrowser->DataSet()->Cell(row, frame.dbgBrowser->DataSet()->FieldIndex("szWarehouseId")).value();
        if (wh == "WH-A") {
            // Pure red is required only where the rule applies (WH-A at its minimum). MAIN at 9
            // must be painted any other colour.
            EXPECT_EQ(PaintedColor(frame.dbgBrowser, row), QColor(255, 0, 0));
        } else if (wh == "MAIN") {
            EXPECT_NE(PaintedColor(frame.dbgBrowser, row), QColor(255, 0, 0));
        }
    }

    // Clicking the box searches again at once with no button press, and the sample row MAIN is
    // left out.
    frame.checkShowNonSampleOnly->click();  // searches at once
    EXPECT_EQ(GridRows(frame.dbgBrowser, {"szWarehouseId"}), QStringList({"BACK", "WH-A", "WH-B"}));
    // With both boxes ticked, WH-B's RETURN row goes as well, leaving the GOOD row BACK and the
    // WH-A row.
    frame.checkShowGoodStockOnly->click();
    EXPECT_EQ(GridRows(frame.dbgBrowser, {"szWarehouseId"}), QStringList({"BACK", "WH-A"}))
        << "both types of the good stock setting";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}

TEST_F(StockReportScreens, TheCardsFollowThePositionsRowOnTheirOwnSearch)
{
    Add({.warehouse = "WH-A", .date = "2026-01-05 09:00:00", .in = 18});
    Add({.warehouse = "WH-A", .date = "2026-03-31 10:00:00", .out = 25});
    Add({.warehouse = "WH-A", .date = "2026-04-10 15:20:00", .in = 3, .lot = "L1"});
    Add({.warehouse = "WH-A", .date = "2026-04-11 15:20:00", .in = 4, .type = "RETURN"});
    Add({.warehouse = "WH-B", .date = "2026-04-12", .in = 5, .lot = "L2"});

    TFrameWrapperStockCard wrapper;
    Show(wrapper);
    TFrameReportStock& position = *wrapper.FrameReportStock;
    TFrameReportStockHistory& card = *wrapper.FrameReportStockHistory;
    TFrameReportStockHistoryByLot& byLot = *wrapper.FrameReportStockHistoryByLot;
    // The wrapper opens on the position page, and the card's tab takes its caption from the
    // section texts.
    EXPECT_EQ(wrapper.pageControl->currentWidget(), wrapper.tsStock);
    EXPECT_EQ(wrapper.pageControl->tabText(1), Text("FrameWrapperStockCard", "tsStockHistory"));

    card.bSearchDefault->click();
    // The card draws on the position's current row, so before any position search it finds
    // nothing.
    EXPECT_EQ(card.dbgBrowser->RowCount(), 0) << "no position row chosen yet";

    position.bSearchDefault->click();
    ASSERT_TRUE(position.dbgBrowser->Locate("szWarehouseId", "WH-A"));
    wrapper.pageControl->setCurrentWidget(wrapper.tsStockHistory);
    // Clicking the label switches the card to its date search, so bSearchAdvance uses dateFrom and
    // dateTo.
    card.lblSearchDefault->onClick();  // to the dates
    card.dateFrom->SetDate(QDate(2026, 4, 1));
    card.dateTo->SetDate(QDate(2026, 4, 11));
    card.bSearchAdvance->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    // Before April, WH-A took 18 in and 25 out, so the opening row shows 7 out. The 15:20
    // movements of 10 and 11 April both fall inside, as dateTo covers the whole day. WH-B's row
    // belongs to another position row and is absent.
    EXPECT_EQ(
        GridRows(card.dbgBrowser, {"szStockTypeId", "szLotId", "decQtyIn", "decQtyOut", "RecId"}),
        QStringList({Text("TStock", "Caption__StockBalance") + "||0|7|1", "GOOD|L1|3|0|2", "RETURN|(no lot)|4|0|3"}))
        << "opening row, whole days, the label for no lot";

    // A new choice in the position shows only at the card's next search; good stock only reaches it.
    ASSERT_TRUE(position.dbgBrowser->Locate("szWarehouseId", "WH-B"));
    // Moving the position's row does not search the card again; it still holds the three WH-A
    // rows.
    EXPECT_EQ(card.dbgBrowser->RowCount(), 3);
    position.checkShowGoodStockOnly->setChecked(true);
    ASSERT_TRUE(position.dbgBrowser->Locate("szWarehouseId", "WH-A"));
    // The box is ticked with setChecked, which does not search the position. The card's own search
    // still leaves the RETURN row out, so it reads the box at search time.
    card.bSearchAdvance->click();
    EXPECT_EQ(GridRows(card.dbgBrowser, {"szStockTypeId"}),
              QStringList({Text("TStock", "Caption__StockBalance"), "GOOD"}));
    position.checkShowGoodStockOnly->setChecked(false);

    // By lot: the lot balance follows the current row, the empty lot's with its unit.
    byLot.lblSearchDefault->onClick();
    byLot.dateFrom->SetDate(QDate(2026, 4, 1));
    byLot.dateTo->SetDate(QDate(2026, 12, 31));
    // From 1 April, the empty lot opens at 18 - 25 = -7 and then takes the RETURN row's 4. L1
    // takes its 3, which gives the balances checked below.
    byLot.bSearchAdvance->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    EXPECT_EQ(
        GridRows(byLot.dbgBrowser, {"szStockTypeId", "szLotId", "decQtyIn", "decQtyOut"}),
        QStringList({Text("TStock", "Caption__StockBalance") + "|(no lot)|0|7", "GOOD|L1|3|0", "RETURN|(no lot)|4|0"}))
        << "the opening row without a lot carries the label its movements show";
    ASSERT_TRUE(byLot.dbgBrowser->Locate("szLotId", "(no lot)"));
    // The balance shown is that of the current row's lot, not of the single row: -7 + 4 = -3 for
    // every "(no lot)" row.
    EXPECT_EQ(byLot.edQtyBalance_Float->text(), QLocale().toString(-3.0, 'f', 2)) << "its opening row too";
    ASSERT_TRUE(byLot.dbgBrowser->Locate("szLotId", "L1"));
    EXPECT_EQ(byLot.edQtyBalance_Float->text(), QLocale().toString(3.0, 'f', 2));
    // The balance label adds the product's unit BOX in brackets to its caption text.
    EXPECT_EQ(byLot.lblQtyBalance->text(), Text("FrameReportStockHistoryByLot", "Caption__QtyBalance") + " (BOX)");
    ASSERT_TRUE(byLot.dbgBrowser->Locate("szStockTypeId", "RETURN"));
    EXPECT_EQ(byLot.edQtyBalance_Float->text(), QLocale().toString(-3.0, 'f', 2)) << "18 - 25 + 4 of the empty lot";

    // A new search keeps the row by its record number.
    byLot.edQtyBalance_Float->clear();
    byLot.bSearchAdvance->click();
    // Row 2 is the RETURN row, found again by its record number after the grid was refilled.
    EXPECT_EQ(byLot.dbgBrowser->CurrentRow(), 2);
    EXPECT_EQ(byLot.edQtyBalance_Float->text(), QLocale().toString(-3.0, 'f', 2)) << "and its lot balance again";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}

class StockReportFrame : public StockReportScreens
{
protected:
    void SetUp() override
    {
        StockReportScreens::SetUp();
        // Only products of category REG are reported, which both P-70 and the new P-80 are.
        SetConfig(exec, "TProduct", "Category item id for regular product", "REG");
        // The yearly report counts in PCS, the base unit named in both band captions.
        SetConfig(exec, "TCommon", TCommonConstants::ReportStockReportBaseUomIdKey(), "PCS");
        exec(
            "INSERT INTO CRV_INV_Product (szProductId, szProductName, szUomClassId, szUomId, szUomIdSmallest, "
            "szProductGroupId, szCategoryItemId_1) VALUES ('P-80', 'Paint eighty', 'COUNT', 'BOX', 'PCS', 'G1', "
            "'REG')");
        // Only P-70 is linked to supplier S1, so choosing S1 must leave P-80 out.
        exec(
            "INSERT INTO CRV_INV_ProductSupplier (szWorkplaceId, szProductId, szSupplierId) VALUES ('W1', 'P-70', "
            "'S1')");
        // These 2 BOX in February show up in PCS under decQtyIn_2 below.
        Add({.date = "2026-02-01", .in = 2});
    }
};

TEST_F(StockReportFrame, CaptionsCarryTheYearsAndTheUnitAndASupplierNarrowsTheRows)
{
    TFrameReportStockReport frame;
    Show(frame);
    // The supplier list holds at least a blank entry plus suppliers, and the blank first item
    // means no supplier filter.
    ASSERT_GE(frame.edSupplier->count(), 3);
    EXPECT_EQ(frame.edSupplier->itemText(0), "") << "a blank first item";
    frame.bSearchAdvance->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    TQueryModel* model = frame.dbgBrowser->Model();
    auto caption = [&](const char* field) { return model->ColumnCaption(ColumnOf(model, field)); };
    // The stock at the end of a year is the opening of the next: decQtyReady_fy2 belongs to 2024
    // and so is captioned with 2023.
    EXPECT_EQ(caption("decQtyReady_fy2"), "Stock End 2023");
    EXPECT_EQ(caption("decQtyIn_fy2"), "In 2024");
    EXPECT_EQ(caption("decQtyReady_fy1"), "Stock End 2024");
    EXPECT_EQ(caption("decQtyOut_fy1"), "Out 2025");
    EXPECT_EQ(caption("decQtyReady_fy0"), "Stock End 2025");
    EXPECT_EQ(caption("decQtyIn_fy0"), "In 2026");
    // Every monthly column of the current year carries the year 2026 in its caption.
    for (int month = 1; month <= 12; ++month)
        EXPECT_TRUE(caption(QStringLiteral("decQtyOut_%1").arg(month).toLatin1().constData()).endsWith(" 2026"));
    EXPECT_EQ(ColumnOf(model, "decQtyReady_fy"), -1) << "the next year's opening is not shown";
    EXPECT_EQ(frame.dbgBrowser->BandCaption(1), "Previous Years Summary (PCS)");
    EXPECT_EQ(frame.dbgBrowser->BandCaption(2), "Current Year Summary (PCS)");

    QStringList rows = GridRows(frame.dbgBrowser, {"szProductId", "decQtyIn_2"});
    rows.sort();
    // The 2 BOX of February count as 24 PCS in the base unit. P-80 has no movement but is still
    // listed, with 0.
    EXPECT_EQ(rows, QStringList({"P-70|24.0000000000", "P-80|0.0000000000"}));
    // The first group's text shows the workplace range, here from W1 to W1.
    EXPECT_EQ(model->GroupText(model->GroupIndexes().value(0)).contains("W1 ~ W1"), true);

    // Supplier entries only start with their id, so the item is found by prefix.
    frame.edSupplier->setCurrentIndex(frame.edSupplier->findText("S1", Qt::MatchStartsWith));
    frame.bSearchAdvance->click();
    EXPECT_EQ(GridRows(frame.dbgBrowser, {"szProductId"}), QStringList({"P-70"}));

    frame.edSupplier->setCurrentIndex(0);
    // A keyword holding quotes and a parameter-like name is expected to match no product rather
    // than widen the query.
    frame.edKeywordAdvance->setText("@uom_id' OR '1'='1");
    frame.bSearchAdvance->click();
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}

TEST_F(StockReportFrame, AFinancialYearThatIsNoNumberOpensTheFrameWithTheCataloguesYear)
{
    // A financial year that is not a number is not used. The frame falls back to the catalogue's
    // default value, set to 2030 below.
    SetConfig(exec, "TLedger", TLedgerConstants::FinancialYearKey(), "abc");
    exec(
        "UPDATE CRV_SYS_Configuration SET szDefaultValue = '2030' WHERE szObjectId = 'TLedger' AND "
        "szConfigId = 'Ledger - financial year'");
    TFrameReportStockReport frame;
    Show(frame);
    frame.bSearchAdvance->click();
    TQueryModel* model = frame.dbgBrowser->Model();
    // The current year's In column shows 2030, the catalogue's year, and not the 2026 that SetUp
    // configured.
    EXPECT_EQ(model->ColumnCaption(ColumnOf(model, "decQtyIn_fy0")), "In 2030");
    // A value that is no boolean makes the box fall back to the catalogue's default, which is True
    // according to the message below.
    SetConfig(exec, "TStock", TStockConstants::ShowGoodStockOnlyAsDefaultKey(), "perhaps");
    LogOn("clerk1", "W1");  // a setting written elsewhere shows from the next log-on
    TFrameWrapperStockCard wrapper;
    EXPECT_TRUE(wrapper.FrameReportStock->checkShowGoodStockOnly->isChecked()) << "the catalogue's default, True";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}

TEST_F(StockReportFrame, TheStockButtonsOpenTheirFramesAndTheRightsAreSeeded)
{
    for (const char* button : {"bStockCard", "bStockReport"}) {
        SCOPED_TRACE(button);
        int found = 0;
        // Each stock button must appear once among the main form's buttons, and its target class
        // must name a registered frame creator.
        for (const auto& row : TFormMain::Buttons()) {
            if (QLatin1String(row.button) != QLatin1String(button))
                continue;
            ++found;
            const TFrameCreator create = TWindowRegistry::FindFrame(QString::fromLatin1(row.targetClass));
            ASSERT_TRUE(create);
            // The created frame is owned by a unique_ptr and deleted at the end of each pass.
            std::unique_ptr<QWidget> frame(create());
            const auto* title = frame->findChild<QLabel*>("lblTitle");
            ASSERT_NE(title, nullptr);
            EXPECT_FALSE(title->text().isEmpty());
        }
        EXPECT_EQ(found, 1);
    }
    for (const char* form :
         {"FrameReportStock", "FrameReportStockHistory", "FrameReportStockHistoryByLot", "FrameReportStockReport"})
        EXPECT_GT(SelectCount(TSql::Fill("SELECT COUNT(*) FROM CRV_SYS_AccessRight WHERE szFormId = %s AND "
                                         "szAccessRightId = 'bSearchAdvance'",
                                         {TSql::Text(form)})),
                  0)
            << form;
}
}  // namespace
