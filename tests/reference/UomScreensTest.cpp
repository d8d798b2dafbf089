/*
 * Tests the unit-of-measure screens: the unit browse frame with its dialog, and the conversion
 * list inside the unit wrapper frame with its own dialog. UomScreens clears conversions and units,
 * logs on a clerk at WP1, and installs an answer hook. The hook records each message and answers
 * Yes to confirmations and Ok to anything else, so no dialog waits for a user. Units are keyed by
 * class and id. The tests check that the unit dialog fills a short name and refuses a second unit
 * with the same id in one class. They also check that adding a conversion creates both directions,
 * and that only the row entered with the multiplier can be edited or deleted.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/UserSetup.h"
#include "reference/Dialog_EditUom.h"
#include "reference/Dialog_EditUomConversion.h"
#include "reference/Frame_DataBrowserUom.h"
#include "reference/Frame_DataBrowserUomConversion.h"
#include "reference/Frame_WrapperUom.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"
#include "ui/WindowRegistry.h"

using EntityRoundTrip::WhenDialogOpens;

class UomScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        Exec("DELETE FROM CRV_GEN_UomConversion");
        Exec("DELETE FROM CRV_GEN_Uom");
        AddWorkplaces({"WP1"});
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        LogOn("clerk", "WP1");
        uom = dm->Factory->Get<IUom>(TUomConstants::ManagerClassName());
        // The hook captures this fixture, so every message from any test lands in boxes until
        // TearDown removes the hook.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    // Sizes and shows a frame, then waits until it is on screen. An ASSERT inside this void helper
    // ends only the helper, not the calling test.
    template <typename F>
    void Show(F& frame)
    {
        frame.resize(900, 600);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    // Inserts a unit named "Name of" followed by its id, with no short name set.
    void AddUnit(const char* uomClass, const char* id)
    {
        TEntryUom u;
        u.szUomClassId = uomClass;
        u.szUomId = id;
        u.szUomName = QStringLiteral("Name of %1").arg(id);
        uom->InsertEntry(u);
    }
    // Makes the row of the conversion current; false when the list does not show it.
    bool Select(TFrameDataBrowser& list, const char* from, const char* to)
    {
        // Walks the rows from the top, making each one current in turn, and stops at the first
        // match. When nothing matches, the last row tried stays current.
        for (int row = 0; row < list.qryBrowser->RowCount(); ++row)
            if (list.dbgBrowser->SetCurrentRow(row) && list.Value("szFromUomId") == from &&
                list.Value("szToUomId") == to)
                return true;
        return false;
    }
    QStringList boxes;
    IUom* uom = nullptr;
};

TEST_F(UomScreens, EveryUnitFieldRoundTripsThroughListAndDialog)
{
    // This test runs with no answer hook, so recorded answers and the boxes list play no part in
    // it.
    TDialogs::SetAnswerHook(nullptr);
    TFrameDataBrowserUom frame;
    Show(frame);
    EntityRoundTrip::Run<TDialogEditUom, TEntryUom>(
        frame, kUomFields, "edUomId",
        [&](const QString& id) {
            // The helper looks a unit up by id alone, but units are keyed by class and id, so the
            // smallest class holding that id is chosen. The id goes through TSql::Text to be
            // quoted inside the statement.
            return uom->GetEntryUom(
                SelectText("SELECT MIN(szUomClassId) FROM CRV_GEN_Uom WHERE szUomId = " + TSql::Text(id).Text()), id);
        },
        {{"edUomId", ""}});
}

TEST_F(UomScreens, UnitDialogFillsTheShortNameAndRefusesAUnitOfItsClassTwice)
{
    AddUnit("QUANTITY", "box");
    TFrameDataBrowserUom frame;
    Show(frame);
    WhenDialogOpens<TDialogEditUom>([&](TDialogEditUom& d) {
        QApplication::setActiveWindow(&d);
        d.edUomClass->SetText("QUANTITY");
        d.edUomId->setText("box");
        d.edUomName->setFocus();
        QTest::keyClicks(d.edUomName, "Box of cartons");  // 14 characters
        d.edUomId->setFocus();
        // Leaving the name field fills the empty short name with its first 10 characters, so "Box
        // of cartons" becomes "Box of car".
        EXPECT_EQ(d.edUomNickName->text(), "Box of car");
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{"The unit already exists in this class."});
        // The duplicate in QUANTITY is refused, and focus returns to the id editor.
        EXPECT_EQ(d.focusWidget(), d.edUomId);

        boxes.clear();
        d.edUomClass->SetText("WEIGHT");  // the same id in another class
        d.bAdd->click();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
        EXPECT_EQ(d.edUomClass->Text(), "WEIGHT");  // kept for the next unit
        // After a successful add the id editor is cleared for the next unit.
        EXPECT_EQ(d.edUomId->text(), "");
    });
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    const auto added = uom->GetEntryUom("WEIGHT", "box");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->szUomNickname, "Box of car");

    // A default search lists the units so that the new one can be located by its name.
    frame.bSearchDefault->click();
    ASSERT_TRUE(frame.dbgBrowser->Locate("szUomName", "Box of cartons"));
    WhenDialogOpens<TDialogEditUom>([&](TDialogEditUom& d) {
        QApplication::setActiveWindow(&d);
        // In edit mode the class and id, which form the key, are read-only.
        EXPECT_TRUE(d.edUomClass->IsReadOnly());
        EXPECT_TRUE(d.edUomId->isReadOnly());
        d.edUomName->setFocus();
        d.edUomName->setText("Crate");
        d.edUomNickName->setFocus();
        EXPECT_EQ(d.edUomNickName->text(), "Box of car");  // a short name it has stays
        d.bSave->click();
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    EXPECT_EQ(uom->GetEntryUom("WEIGHT", "box")->szUomName, "Crate");
}

TEST_F(UomScreens, OnlyConversionsToASmallerUnitCanBeEditedOrDeleted)
{
    AddUnit("QUANTITY", "box");
    AddUnit("QUANTITY", "pcs");
    AddUnit("QUANTITY", "dozen");
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameWrapperUom"));  // the Unit of Measure button is live
    TFrameWrapperUom wrapper;
    Show(wrapper);
    TFrameDataBrowserUomConversion& list = *wrapper.FrameDataBrowserUomConversion;
    list.bSearchDefault->click();
    ASSERT_TRUE(Select(list, "box", "box"));  // every new unit converts to itself
    // The self conversion has a multiplier of 1, and its row can be neither edited nor deleted.
    EXPECT_DOUBLE_EQ(list.qryBrowser->FieldByName("decMultiplier").AsFloat(), 1);
    EXPECT_FALSE(list.bEdit->isEnabled());
    EXPECT_FALSE(list.bDelete->isEnabled());

    WhenDialogOpens<TDialogEditUomConversion>([&](TDialogEditUomConversion& d) {
        QApplication::setActiveWindow(&d);
        d.edUomClass->SetText("QUANTITY");
        // The base unit list offers all three QUANTITY units.
        EXPECT_EQ(d.edBaseUom->count(), 3);
        d.edBaseUom->setCurrentIndex(d.edBaseUom->findText("box", Qt::MatchStartsWith));
        d.edTargetUom->setCurrentIndex(d.edTargetUom->findText("pcs", Qt::MatchStartsWith));
        d.edMultiplier_Float->setFocus();
        QTest::keyClicks(d.edMultiplier_Float, "0");
        // With a multiplier of 0 no reciprocal is shown, and the add is refused with a message.
        EXPECT_EQ(d.lblReciproc->text(), "");
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{"The multiplier must be greater than 0."});
        EXPECT_EQ(d.focusWidget(), d.edMultiplier_Float);

        boxes.clear();
        d.edMultiplier_Float->clear();
        QTest::keyClicks(d.edMultiplier_Float, "4");
        // The reciprocal is shown as the entered value with two decimals, so 1/4 gives
        // "reciproc(4.00) = 0.25".
        EXPECT_EQ(d.lblReciproc->text(), "reciproc(4.00) = 0.25");
        d.bAdd->click();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
        // After the add, the class and base unit stay selected while the target and multiplier are
        // cleared for the next conversion.
        EXPECT_EQ(THelper::GetPickKey(d.edUomClass), "QUANTITY");  // kept for the next target
        EXPECT_EQ(THelper::GetPickKey(d.edBaseUom), "box");
        EXPECT_EQ(d.edTargetUom->Text(), "");
        EXPECT_TRUE(d.edMultiplier_Float->IsEmpty());

        d.edTargetUom->setCurrentIndex(d.edTargetUom->findText("box", Qt::MatchStartsWith));
        d.edMultiplier_Float->SetValue(2);
        d.bAdd->click();
        // Choosing box as both base and target is refused with a message.
        EXPECT_EQ(boxes, QStringList{"The base and the target unit must differ."});
    });
    QTest::mouseClick(list.bAdd, Qt::LeftButton);
    // Adding box to pcs with multiplier 4 also stored the reverse row, pcs to box, as 1/4 = 0.25.
    EXPECT_DOUBLE_EQ(uom->GetConversion("QUANTITY", "pcs", "box"), 0.25);

    list.bSearchDefault->click();
    ASSERT_TRUE(Select(list, "pcs", "box"));
    // The reverse row is locked, while the row entered with the multiplier can be edited and
    // deleted.
    EXPECT_FALSE(list.bEdit->isEnabled());
    EXPECT_FALSE(list.bDelete->isEnabled());
    ASSERT_TRUE(Select(list, "box", "pcs"));
    EXPECT_TRUE(list.bEdit->isEnabled());
    EXPECT_TRUE(list.bDelete->isEnabled());

    WhenDialogOpens<TDialogEditUomConversion>([&](TDialogEditUomConversion& d) {
        EXPECT_TRUE(d.edBaseUom->IsReadOnly());
        EXPECT_DOUBLE_EQ(d.edMultiplier_Float->Value(), 4);
        // Setting the multiplier to 8 updates the reciprocal label to 0.125, and saving rewrites
        // the reverse row to match.
        d.edMultiplier_Float->SetValue(8);
        EXPECT_EQ(d.lblReciproc->text(), "reciproc(8.00) = 0.125");
        d.bSave->click();
    });
    QTest::mouseClick(list.bEdit, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(uom->GetConversion("QUANTITY", "pcs", "box"), 0.125);
    EXPECT_EQ(list.Value("szFromUomId"), "box");  // the edited row is current again
    EXPECT_EQ(list.Value("szToUomId"), "pcs");

    // The hook answers Yes to the confirmation, so the delete goes ahead. Both directions are
    // removed, and GetConversion returns 0 for a pair that has no row.
    QTest::mouseClick(list.bDelete, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(uom->GetConversion("QUANTITY", "box", "pcs"), 0);
    EXPECT_DOUBLE_EQ(uom->GetConversion("QUANTITY", "pcs", "box"), 0);
}
