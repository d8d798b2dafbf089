/*
 * Exercises the customer testing result list and its edit dialog over seeded sample deliveries.
 * SetUp empties results and deliveries, resets the selling fixture, seeds the rows described below
 * and logs on clerk1 in W1. It also installs a dialog hook that records every message in boxes and
 * answers confirmations with answer; TearDown removes the hook. The list shows one row per sample
 * line of the user's workplace, the dialog edits all sample lines of one delivery and writes each
 * back, and delete empties a delivery's results but keeps its lines.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/UserSetup.h"
#include "selling/Dialog_EditCustomerTestingResult.h"
#include "selling/Frame_DataBrowserCustomerTestingResult.h"
#include "tests/selling/SellingFixture.h"
#include "tests/support/DocumentRoundTrip.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/LineGrid.h"

namespace {
// A sample delivery DS1 of three sample rows to C1 in W1 (one already tested), a plain delivery
// DP1 and W2's sample delivery DS2, which the clerk of W1 does not see.
class CustomerTestingResultScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        // Shipped texts are written, so the delete confirmation compared below has its real text.
        WriteShippedLanguage();
        // Emptied here so each test starts with only the rows seeded below.
        for (const char* table : {"CRV_INV_CustomerTestingResult", "CRV_INV_DeliveryGood"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        SellingFixture::Reset([this](const QString& sql) { Exec(sql); });
        AddWorkplaces({"W2"});
        // DS2 needs a WH1 of W2; IGNORE lets an existing row stand.
        Exec(
            "INSERT IGNORE INTO CRV_INV_Warehouse (szWorkplaceId, szWarehouseId, szWarehouseName) VALUES "
            "('W2', 'WH1', 'Branch store')");
        // DS2 belongs to W2 and has no customer.
        Exec(
            "INSERT INTO CRV_INV_DeliveryGood (szWorkplaceId, szDeliveryId, isSample, szStatusId, szWarehouseId, "
            "dtmDate, szCustomerId) VALUES ('W1', 'DS1', 1, 'Queue', 'WH1', '2026-03-01', 'C1'), "
            "('W1', 'DP1', 0, 'Queue', 'WH1', '2026-03-02', 'C1'), "
            "('W2', 'DS2', 1, 'Queue', 'WH1', '2026-03-03', NULL)");
        // DS1 holds three sample lines of kinds FREE, FREE and PAID; DP1's one line has no sample
        // kind.
        Exec(
            "INSERT INTO CRV_INV_DeliveryGoodItem (szWorkplaceId, szDeliveryId, intStockId, szSampleKindId, "
            "szProductId, szLotId, decQty, szUomClassId, szUomId) VALUES "
            "('W1', 'DS1', 701, 'FREE', 'P1', 'L-1', 1, 'COUNT', 'PCS'), "
            "('W1', 'DS1', 702, 'FREE', 'P2', 'L-2', 1, 'COUNT', 'PCS'), "
            "('W1', 'DS1', 703, 'PAID', 'P1', 'L-3', 1, 'COUNT', 'PCS'), "
            "('W1', 'DP1', 704, NULL, 'P1', 'L-4', 5, 'COUNT', 'PCS'), "
            "('W2', 'DS2', 705, 'FREE', 'P1', 'L-5', 1, 'COUNT', 'PCS')");
        Exec(
            "INSERT INTO CRV_INV_CustomerTestingResult (szWorkplaceId, szDeliveryId, intStockId, szCounterType, "
            "szNotes, szResult) VALUES ('W1', 'DS1', 702, 'none', 'first try', 'Rejected')");
        // The user is removed first so AddUser meets no existing clerk1.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk1'");
        TUserSetup::AddUser(*dm->Factory, "clerk1", "secret", {"ADMINISTRATOR"}, "W1");
        LogOn("clerk1", "W1");
        // Confirmations get the fixture's answer; every other kind gets OK.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? answer : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this, so it is removed before the fixture goes.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    // The stored results of DS1 as "row:result/counter type/notes" in row order.
    QString Stored()
    {
        // COALESCE keeps a missing note from turning the whole CONCAT into NULL.
        return SelectText(
            "SELECT GROUP_CONCAT(CONCAT(intStockId, ':', szResult, '/', szCounterType, '/', COALESCE(szNotes, '')) "
            "ORDER BY intStockId SEPARATOR ' ') FROM CRV_INV_CustomerTestingResult WHERE szDeliveryId = 'DS1'");
    }
    static QString Cell(TMemTable& table, int row, const char* field)
    {
        // An empty cell reads as an empty string.
        return table.Cell(row, table.FieldIndex(QLatin1String(field))).value_or(QString());
    }

    QStringList boxes;
    // Yes, unless a test sets No before a confirmation.
    int answer = TModalResult::mrYes;
};

TEST_F(CustomerTestingResultScreens, TheListShowsTheSampleRowsOfTheWorkplaceOnly)
{
    TFrameDataBrowserCustomerTestingResult frame;
    QTest::mouseClick(frame.bSearchDefault, Qt::LeftButton);
    // The search raised no message.
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    QStringList rows;
    TQuery* q = frame.dbgBrowser->DataSet();
    for (int row = 0; row < q->RowCount(); ++row)
        rows << q->Cell(row, q->FieldIndex("intStockId")).value_or(QString()) + ":" +
                    q->Cell(row, q->FieldIndex("szResult")).value_or(QString());
    // Sorted, as only the set of rows is checked; DP1 is no sample delivery and DS2 is W2's, so
    // neither shows.
    rows.sort();
    EXPECT_EQ(rows, QStringList({"701:", "702:Rejected", "703:"}));
    EXPECT_FALSE(frame.bAdd->isEnabled()) << "results are never added from the list";
    EXPECT_TRUE(frame.bEmpty->isHidden());
}

TEST_F(CustomerTestingResultScreens, EditingWritesEveryRowOfTheDelivery)
{
    TFrameDataBrowserCustomerTestingResult frame;
    frame.resize(1000, 600);
    // Shown and exposed so the edit dialog opens over a visible list.
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::mouseClick(frame.bSearchDefault, Qt::LeftButton);
    ASSERT_TRUE(frame.dbgBrowser->Locate("intStockId", "703"));

    bool opened = false;
    // Runs once the modal dialog opens from the Edit click below; opened proves that it ran.
    EntityRoundTrip::WhenDialogOpens<TDialogEditCustomerTestingResult>([&](TDialogEditCustomerTestingResult& d) {
        opened = true;
        EXPECT_EQ(d.edDeliveryId->text(), "DS1");
        EXPECT_EQ(d.edCustomerId->text(), "C1");
        EXPECT_EQ(d.edCustomerName->text(), "Cahaya");
        // All three DS1 lines load, with 702's stored result and note on the second.
        ASSERT_EQ(d.tbmStock->RowCount(), 3);
        EXPECT_EQ(Cell(*d.tbmStock, 1, "szResult"), "Rejected");
        EXPECT_EQ(Cell(*d.tbmStock, 1, "szNotes"), "first try");
        EXPECT_EQ(d.edProduct->text(), "P1 ~ Primer") << "the first row is current";
        EXPECT_EQ(d.edSampleKindId->text(), "FREE");
        EXPECT_TRUE(d.dbgStock->Column("dbgStockintStockId")->ReadOnly);
        EXPECT_TRUE(d.dbgStock->Column("dbgStockszLotId")->ReadOnly);
        EXPECT_FALSE(d.dbgStock->Column("dbgStockszResult")->ReadOnly);

        // Typing in the third row makes it current, so the side fields follow it: the same
        // product, kind PAID.
        DocumentRoundTrip::TypeCell(d.dbgStock, 2, "dbgStockszResult", "Passed");
        EXPECT_EQ(d.edProduct->text(), "P1 ~ Primer");
        EXPECT_EQ(d.edSampleKindId->text(), "PAID") << "the third row is current";
        // A quote in the counter type must reach the database intact.
        DocumentRoundTrip::TypeCell(d.dbgStock, 2, "dbgStockszCounterType", "A'1");
        d.bSave->click();
        // Saving closes the dialog; any message is printed if it does not.
        EXPECT_FALSE(d.isVisible()) << boxes.join(" | ").toStdString();
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    // Every line is written: 701 gains a result row with empty values, 702 keeps its values and
    // 703 takes the typed ones.
    EXPECT_EQ(Stored(), "701:// 702:Rejected/none/first try 703:Passed/A'1/");
    ASSERT_TRUE(frame.dbgBrowser->Locate("intStockId", "703")) << "the list searched again";
    TQuery* q = frame.dbgBrowser->DataSet();
    EXPECT_EQ(q->Cell(frame.dbgBrowser->CurrentRow(), q->FieldIndex("szResult")).value_or(QString()), "Passed");
}

TEST_F(CustomerTestingResultScreens, DeleteEmptiesTheDeliverysResultsAndKeepsItsRows)
{
    // Results for a second DS1 line and for W2's DS2.
    Exec(
        "INSERT INTO CRV_INV_CustomerTestingResult (szWorkplaceId, szDeliveryId, intStockId, szResult) VALUES "
        "('W1', 'DS1', 701, 'Passed'), ('W2', 'DS2', 705, 'Passed')");
    TFrameDataBrowserCustomerTestingResult frame;
    QTest::mouseClick(frame.bSearchDefault, Qt::LeftButton);
    ASSERT_TRUE(frame.dbgBrowser->Locate("intStockId", "702"));

    // Answering No shows only the confirmation, and both DS1 results remain.
    answer = TModalResult::mrNo;
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    EXPECT_EQ(boxes,
              QStringList({dm->SectionTexts("FrameDataBrowserCustomerTestingResult").Value("Conf__DeleteEntry")}));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_CustomerTestingResult WHERE szDeliveryId = 'DS1'"), 2);

    answer = TModalResult::mrYes;
    // Answering Yes removes every DS1 result and nothing of DS2.
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_CustomerTestingResult WHERE szDeliveryId = 'DS1'"), 0);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_CustomerTestingResult WHERE szDeliveryId = 'DS2'"), 1)
        << "another workplace's delivery keeps its results";
    // The delivery lines and list rows stay, and the view gives each line an empty result rather
    // than NULL.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_DeliveryGoodItem WHERE szDeliveryId = 'DS1'"), 3);
    EXPECT_EQ(frame.dbgBrowser->RowCount(), 3) << "the rows stay, without results";
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM View_CustomerTestingResult_CustomerTestingResult WHERE "
                          "szDeliveryId = 'DS1' AND szResult = ''"),
              3);
}

TEST_F(CustomerTestingResultScreens, ADeliveryWithoutSampleRowsOpensEmptyAndSavesNothing)
{
    TFrameDataBrowserCustomerTestingResult frame;
    // Built directly with no key, over a list that was never searched, so there is no current row.
    TDialogEditCustomerTestingResult d(QString(), QStringLiteral("Edit"), 1);
    d.BrowserFrame = &frame;  // the list has no row: nothing to load
    d.show();
    EXPECT_EQ(d.tbmStock->RowCount(), 0);
    EXPECT_TRUE(d.edDeliveryId->text().isEmpty());
    d.bSave->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    // Save raises no message and writes nothing: only the seeded result remains.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_CustomerTestingResult"), 1);
}
}  // namespace
