/*
 * Tests that the shipping list printed from the delivery dialog shows the delivery's data. SetUp
 * builds a sales order and its delivery order in the database, sets the printout settings of W1,
 * logs a clerk on and routes every message box into `boxes`, answering confirmations Yes.
 * PrintFromDialog types DO-1 and a vehicle into a new dialog and arms CatchPreview before clicking
 * print. The modal preview is then exported to a PDF and closed, and the PDF's text is returned
 * for the checks. TearDown disposes of timers still armed and removes the answer hook before the
 * base class tears down.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/FactoryObject.h"
#include "inventory/Dialog_EditDeliveryGood.h"
#include "inventory/InterfaceDeliveryGood.h"
#include "selling/PrintOut_ShippingList.h"
#include "tests/inventory/DeliveryGoodFixture.h"
#include "tests/support/PdfTools.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"
#include "ui/PrintOutRegistry.h"
#include "ui/report/ReportPreview.h"

// Clerk of W1 on the delivery world of DeliveryGoodFixture plus the product PP "Paint" counted by
// the piece (nickname "pcs"), delivered by the box of 12; the sales order SO-1 of C1 under the
// customer's purchase order "PO-O'Hara 7" and its delivery order DO-1 of five boxes of PP.
class ShippingListPrintOut : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"W1", "W2"});
        const auto exec = [this](const QString& sql) { Exec(sql); };
        // The fixture's world comes first; the sales order tables are then emptied so that SO-1 is
        // the only order.
        DeliveryGoodFixture::Reset(exec);
        Exec("DELETE FROM CRV_AR_SalesOrderItem");
        Exec("DELETE FROM CRV_AR_SalesOrder");
        Exec(
            "INSERT INTO CRV_INV_Product (szProductId, szProductName, szUomClassId, szUomId, szUomIdSmallest, "
            "szProductGroupId) VALUES ('PP', 'Paint', 'COUNT', 'PCS', 'PCS', 'G1')");
        Exec("UPDATE CRV_GEN_Uom SET szUomNickname = 'pcs' WHERE szUomClassId = 'COUNT' AND szUomId = 'PCS'");
        // The returned parent's id, read as an integer, becomes the intStockId of the delivery
        // line below.
        const QString parent = DeliveryGoodFixture::AddParent(
            exec, [this](const QString& sql) { return SelectText(sql); }, 10, "BOX", "WH-A", "W1", "PP");
        Exec(
            "INSERT INTO CRV_AR_SalesOrder (szWorkplaceId, szSOId, szStatusId, szReferenceId, dtmDate, szCustomerId, "
            "szCurrencyId) VALUES ('W1', 'SO-1', 'Queue', 'PO-O''Hara 7', '2026-03-03', 'C1', 'USD')");
        Exec(
            "INSERT INTO CRV_AR_DeliveryOrder (szWorkplaceId, szDOId, szReferenceId, szWarehouseId, szStatusId, "
            "dtmDate, szEmployeeId, szCustomerId, szUomTypeId) VALUES ('W1', 'DO-1', 'SO-1', 'WH-A', 'Queue', "
            "'2026-03-04', 'E1', 'C1', 'SMALLEST')");
        // Five boxes of twelve pieces each, which the printout must show as 5.00 BOX and 5 × 12 =
        // 60.00 pcs.
        Exec(
            TSql::Fill("INSERT INTO CRV_AR_DeliveryOrderItem (szWorkplaceId, szDOId, intStockId, szProductId, "
                       "szLotId, decQty, szUomClassId, szUomId, szCategoryItemIdList) VALUES ('W1', 'DO-1', %s, "
                       "'PP', 'L1', 5, 'COUNT', 'BOX', '')",
                       {TSql::Int(parent.toLongLong())}));
        // Removed first so that AddUser does not meet a clerk left by an earlier run.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        Config("TDeliveryGood", "Product uom type for the items", "SMALLEST");
        Config("TCommon", "PrintOut - view product id in external documents", "True");
        Config("TCommon", "PrintOut - shipping list - security responsible person", "Budi Satpam");
        Config("TCommon", "PrintOut - shipping list - warehouse responsible person", "Wati Gudang");
        LogOn("clerk", "W1");
        // Every message is recorded so that tests can count them. Confirmations get Yes and all
        // other boxes get Ok, so no modal box blocks the test.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The QPointer list turns null once a timer's own slot has deleted it, so only timers
        // still alive are deleted here.
        for (QTimer* t : previewTimers)
            if (t)
                t->deleteLater();
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    void Config(const QString& owner, const QString& key, const QString& value)
    {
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
        w->setFocus();
        // Letting focus arrive before selectAll makes the typed keys replace the field's content.
        QApplication::processEvents();
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    static void Leave(QWidget* w, QWidget* next)
    {
        w->setFocus();
        QApplication::processEvents();
        // Moving focus on runs whatever the dialog does when the field is left, such as loading
        // DO-1, before the next step.
        next->setFocus();
        QApplication::processEvents();
    }
    // The next modal preview (no printer here) exports its report to the file and closes.
    void CatchPreview(const QString& file, bool* caught)
    {
        // The click that opens the preview does not return while the modal preview is open. The
        // timer therefore polls every 10 ms from the event loop and acts once the preview is the
        // active modal widget.
        auto* timer = new QTimer(QApplication::instance());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, file, caught] {
            auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            timer->stop();
            timer->deleteLater();
            // A fixed file name keeps the export from asking the user where to save.
            preview->SaveFileNameProvider = [file](const QString&, const QString&, const QString&) { return file; };
            preview->actExportPdf->trigger();
            *caught = true;
            // Closing the preview lets the print button's click return, with `caught` already set.
            preview->reject();
        });
        timer->start();
        previewTimers << timer;
    }
    // DO-1 typed into a new delivery and its shipping list printed from the dialog; the PDF text.
    QString PrintFromDialog(const QString& name)
    {
        TDialogEditDeliveryGood d(QString(), QStringLiteral("Add"), 0);
        Show(&d);
        Type(d.edReferenceId, "DO-1");
        Leave(d.edReferenceId, d.edCourierName);
        Type(d.edVehicleId, "B 1234 XY");
        bool caught = false;
        const QString file = home.filePath(name + ".pdf");
        CatchPreview(file, &caught);
        d.bPrintShippingList->click();
        // The recorded messages go into the failure text, to show what stopped the print.
        EXPECT_TRUE(caught) << boxes.join(" | ").toStdString();
        return caught ? PdfText(file) : QString();
    }

    QList<QPointer<QTimer>> previewTimers;
    QStringList boxes;
};

TEST_F(ShippingListPrintOut, TheDeliveryDialogPrintsBothQuantitiesAndThePurchaseOrder)
{
    ASSERT_TRUE(TPrintOutRegistry::Find(TDialogEditDeliveryGood::PrintOutClassName()));
    const QString text = PrintFromDialog("shipping");
    // Any extra box would be a message from the save or the print, so exactly one is allowed.
    ASSERT_EQ(boxes.size(), 1) << "only the no-printer question: " << boxes.join(" | ").toStdString();
    const auto stored = dm->Factory->Get<IDeliveryGood>(TDeliveryGoodConstants::ManagerClassName())
                            ->GetEntryByReferenceId("W1", "DO-1");
    ASSERT_TRUE(stored) << "printing saved the delivery first";
    EXPECT_FALSE(stored->szShippingListId.isEmpty());
    EXPECT_TRUE(text.contains(stored->szShippingListId)) << text.toStdString();
    EXPECT_TRUE(text.contains("DO-1"));
    EXPECT_TRUE(text.contains("PO-O'Hara 7")) << "the customer's PO through the delivery and sales orders";
    EXPECT_TRUE(text.contains("B 1234 XY"));
    EXPECT_TRUE(text.contains("Cahaya"));
    EXPECT_TRUE(text.contains("PP ~ Paint")) << "the product id is shown when the setting says so";
    EXPECT_TRUE(text.contains("5.00 BOX")) << text.toStdString();
    // The piece count appears under the unit's nickname "pcs" set in SetUp, not under its id PCS.
    EXPECT_TRUE(text.contains("60.00 pcs")) << "the product's own unit by its nickname";
    EXPECT_TRUE(text.contains("Budi Satpam"));
    EXPECT_TRUE(text.contains("Wati Gudang"));
}

TEST_F(ShippingListPrintOut, APrePrintedFormLeavesOutItsCaptionsAndKeepsTheValues)
{
    Config("TCommon", "PrintOut - view product id in external documents", "False");
    Config("TCommon", "PrintOut - shipping list - print on pre printed form", "1");
    const QString text = PrintFromDialog("preprinted");
    ASSERT_FALSE(text.isEmpty());
    // Each caption is first checked to be non-empty, because every text contains the empty string.
    // Without that check, the absence test would fail for the wrong reason.
    const auto& captions = dm->SectionTexts("PrintOutShippingList");
    for (const char* key : {"lblTitle_cbh", "lblCaptionShippingListId_cbh", "lblCaptionDoId_cbh",
                            "lblColumnProduct_cbh", "lblColumnLot_cbh"}) {
        const QString caption = captions.Value(key);
        ASSERT_FALSE(caption.isEmpty()) << key;
        EXPECT_FALSE(text.contains(caption)) << key << " printed on the pre-printed form";
    }
    EXPECT_TRUE(text.contains("DO-1"));
    EXPECT_TRUE(text.contains("PO-O'Hara 7"));
    EXPECT_TRUE(text.contains("5.00 BOX"));
    EXPECT_TRUE(text.contains("60.00 pcs"));
    EXPECT_TRUE(text.contains("Paint"));
    // With the setting False, only the product name is printed.
    EXPECT_FALSE(text.contains("PP ~ Paint")) << "the name alone when the product id is not shown";
}

TEST_F(ShippingListPrintOut, AViewProductIdSettingThatIsNoBooleanStopsThePrintWithItsMessage)
{
    // Not a boolean, so reading the setting must fail when the print starts.
    Config("TCommon", "PrintOut - view product id in external documents", "perhaps");
    TDialogEditDeliveryGood d(QString(), QStringLiteral("Add"), 0);
    Show(&d);
    Type(d.edReferenceId, "DO-1");
    Leave(d.edReferenceId, d.edCourierName);
    // No preview is caught here, because the print must stop before a preview opens. The one
    // recorded box must quote the bad value.
    d.bPrintShippingList->click();
    ASSERT_EQ(boxes.size(), 1) << boxes.join(" | ").toStdString();
    EXPECT_TRUE(boxes[0].contains("perhaps")) << boxes[0].toStdString();
}
