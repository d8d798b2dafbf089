/*
 * Drives the numbering-scheme screens through Qt: the list frame TFrameDataBrowserFlexibleKey and
 * the edit dialog TDialogEditFlexibleKey, backed by the IFlexibleKey manager. The fixture creates
 * workplaces WP1 and WP2 and logs on a user "clerk" with the ADMINISTRATOR role at WP1. It also
 * installs a dialog hook that records every message-box text in boxes and answers confirmations
 * with answer, so no modal box blocks a test. The tests click buttons and set widget values, then
 * read the outcome back through the manager or SQL.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "admin/Dialog_EditFlexibleKey.h"
#include "admin/Frame_DataBrowserFlexibleKey.h"
#include "admin/InterfaceFlexibleKey.h"
#include "admin/UserSetup.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"
#include "ui/WindowRegistry.h"

class FlexibleKeyScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        Exec("DELETE FROM CRV_SYS_FlexibleKey");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        AddWorkplaces({"WP1", "WP2"});
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        LogOn("clerk", "WP1");
        // Every message is appended to boxes; confirmations get answer (mrYes unless a test
        // changes it) and all other kinds get mrOk.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? answer : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is cleared before the fixture goes away.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    IFlexibleKey* Keys() { return dm->Factory->Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName()); }
    // The scheme formats "R@counter" under the prefix "@year" with length 3. UpdateLastKey then
    // sets prefix "2026" to the given counter, so a draw dated in 2026 continues from it.
    void AddScheme(const QString& workplaceId, const QString& id, qint64 counter)
    {
        TEntryFlexibleKey e;
        e.szWorkplaceId = workplaceId;
        e.szFlexibleKeyId = id;
        e.szFormat = "R@counter";
        e.szPrefix = "@year";
        e.intLength = 3;
        e.isReset = true;
        Keys()->AddEntry(e);
        Keys()->UpdateLastKey(workplaceId, id, "2026", counter);
    }
    QStringList boxes;
    int answer = TModalResult::mrYes;
};

TEST_F(FlexibleKeyScreens, TheMainWindowButtonOpensTheList)
{
    // The registry returns a creator for the frame's class name; calling it must build the frame
    // the main window's button opens.
    const auto create = TWindowRegistry::FindFrame("TFrameDataBrowserFlexibleKey");
    ASSERT_TRUE(create);
    std::unique_ptr<QWidget> frame(create());
    EXPECT_EQ(frame->objectName(), "FrameDataBrowserFlexibleKey");
}

TEST_F(FlexibleKeyScreens, EveryFieldRoundTripsThroughListAndDialog)
{
    // This test runs without the recording hook set up in SetUp.
    TDialogs::SetAnswerHook(nullptr);
    TFrameDataBrowserFlexibleKey frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Both edFormat values are ones the dialog refuses, as the validation test shows: 21 fixed
    // characters and a blank format.
    EntityRoundTrip::Run<TDialogEditFlexibleKey, TEntryFlexibleKey>(
        frame, kFlexibleKeyFields, "edFlexibleKeyId", [&](const QString& id) { return Keys()->GetEntry("WP1", id); },
        {{"edFormat", "ABCDEFGHIJKLMNOPQRSTU"}, {"edFormat", "  "}},
        // the workplace is the user's; the last prefix is the generator's; a new scheme has no counter
        {"szWorkplaceId", "szLastPrefix", "intCounter"});
}

TEST_F(FlexibleKeyScreens, DialogRefusesInTheOrderOfItsChecksAndLimitsTheCounterWidth)
{
    AddScheme("WP1", "TAKEN", 0);
    AddScheme("WP2", "ELSEWHERE", 0);
    // An empty id with "Add" opens the dialog for a new scheme.
    TDialogEditFlexibleKey d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_FALSE(d.edCounter->isEnabled()) << "a new scheme has no counter to enter";
    EXPECT_TRUE(d.checkReset->isChecked());
    EXPECT_FALSE(d.checkLeadingZero->isChecked());
    EXPECT_EQ(d.edLength->value(), 1);
    struct TStep
    {
        const char* id;
        const char* format;
        int length;
        QString message;
        QWidget* focus;
    };
    // The steps follow the order of the dialog's checks. The ids are trimmed: "  " counts as
    // empty, and " TAKEN " matches the existing scheme. In the last format, "@workplace" expands
    // to the user's WP1, so AB (2) + WP1 (3) + 16 letters = 21 fixed characters, one over the
    // limit.
    const std::vector<TStep> steps = {
        {"  ", "A@counter", 1, "The numbering id must be filled.", d.edFlexibleKeyId},
        {" TAKEN ", "A@counter", 1, "This numbering id already exists in your workplace.", d.edFlexibleKeyId},
        {"NEW", "   ", 1, "The format must be filled.", d.edFormat},
        {"NEW", "ABCDEFGHIJKLMNOPQRSTU", 1, "The format without its counter may have at most 20 characters.",
         d.edFormat},
        {"NEW", "AB@workplaceCDEFGHIJKLMNOPQR@counter", 1,
         "The format without its counter may have at most 20 characters.", d.edFormat},
    };
    for (const auto& step : steps) {
        boxes.clear();
        d.edFlexibleKeyId->setText(step.id);
        d.edFormat->setText(step.format);
        d.edLength->setValue(step.length);
        // Focus is moved away first, so the focus check proves the dialog itself put focus on the
        // offending field.
        d.memoDescription->setFocus();
        d.bAdd->click();
        // Each refusal shows exactly one message.
        ASSERT_EQ(boxes, QStringList{step.message}) << step.format;
        EXPECT_EQ(QApplication::focusWidget(), step.focus) << step.format;
    }
    // No refused step stored the scheme.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_SYS_FlexibleKey WHERE szFlexibleKeyId = 'NEW'"), 0);

    // The counter takes the room the format leaves of 25 characters.
    d.edFormat->setText("INV/@year/@counter");
    // "INV/" (4) + year (4) + "/" (1) gives 9 fixed characters, so the counter may take at most 25
    // − 9 = 16.
    EXPECT_EQ(TDialogEditFlexibleKey::FixedLength("INV/@year/@counter", "WP1"), 9);
    EXPECT_EQ(d.edLength->maximum(), 16);
    EXPECT_EQ(TDialogEditFlexibleKey::FixedLength("@YEAR_YY@year_yy-@Month@workplace", "WP1"), 2 + 1 + 2 + 3);

    // 20 fixed characters are accepted; an id another workplace uses is free here.
    boxes.clear();
    d.edFlexibleKeyId->setText("ELSEWHERE");
    // Exactly 20 fixed characters leave 25 − 20 = 5 for the counter, so setting 9 is clamped to 5.
    d.edFormat->setText("ABCDEFGHIJKLMNOPQRST@counter");
    d.edLength->setValue(9);
    EXPECT_EQ(d.edLength->value(), 5);
    d.bAdd->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    const auto stored = Keys()->GetEntry("WP1", "ELSEWHERE");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->intLength, 5);
    // A newly added scheme starts with counter 0.
    EXPECT_EQ(stored->intCounter, 0);
    // The dialog stays open for the next one, starting from the format just used.
    EXPECT_EQ(d.edFlexibleKeyId->text(), "");
    EXPECT_EQ(d.edFormat->text(), "ABCDEFGHIJKLMNOPQRST@counter");
    EXPECT_EQ(d.edLength->value(), 1);
    EXPECT_TRUE(d.checkReset->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), d.edFlexibleKeyId);
}

TEST_F(FlexibleKeyScreens, EditingSetsTheCounterOfTheLastPrefix)
{
    AddScheme("WP1", "RCV", 41);
    TFrameDataBrowserFlexibleKey frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The default search fills the list; Locate then selects the RCV row, which shows the counter
    // of the last prefix.
    frame.bSearchDefault->click();
    ASSERT_TRUE(frame.dbgBrowser->Locate("szFlexibleKeyId", "RCV"));
    EXPECT_EQ(frame.qryBrowser->FieldByName("intCounter").AsInt64(), 41);
    // The callback runs when bEdit opens the dialog. There the id is read-only and the counter can
    // be edited up to the largest 32-bit int.
    EntityRoundTrip::WhenDialogOpens<TDialogEditFlexibleKey>([&](TDialogEditFlexibleKey& d) {
        EXPECT_TRUE(d.edFlexibleKeyId->isReadOnly());
        EXPECT_TRUE(d.edCounter->isEnabled());
        EXPECT_EQ(d.edCounter->value(), 41);
        EXPECT_EQ(d.edCounter->maximum(), 2147483647);
        // Saving 99 sets the counter of the last prefix "2026", so the next draw dated 2026 gives
        // 99 + 1 = 100.
        d.edCounter->setValue(99);
        d.bSave->click();
        EXPECT_FALSE(d.isVisible());
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    QString number;
    Keys()->GenerateFlexibleKey("WP1", "RCV", number, QDate(2026, 8, 1));
    EXPECT_EQ(number, "R100");
}

TEST_F(FlexibleKeyScreens, NumbersDrawnWhileTheDialogIsOpenAreNotGivenOutAgain)
{
    AddScheme("WP1", "RCV", 41);
    TFrameDataBrowserFlexibleKey frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.bSearchDefault->click();
    ASSERT_TRUE(frame.dbgBrowser->Locate("szFlexibleKeyId", "RCV"));
    EntityRoundTrip::WhenDialogOpens<TDialogEditFlexibleKey>([&](TDialogEditFlexibleKey& d) {
        QString drawn;
        // The dialog already shows 41 when this draw raises the stored counter to 42.
        Keys()->GenerateFlexibleKey("WP1", "RCV", drawn, QDate(2026, 8, 1));  // another user's document
        EXPECT_EQ(drawn, "R42");
        // Saving with only the length changed must not write back the 41 the dialog loaded, so the
        // following draw continues from 42.
        d.edLength->setValue(4);  // the counter itself is left alone
        d.bSave->click();
        EXPECT_FALSE(d.isVisible());
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    QString number;
    Keys()->GenerateFlexibleKey("WP1", "RCV", number, QDate(2026, 8, 1));
    EXPECT_EQ(number, "R43");  // not R42 again
}

TEST_F(FlexibleKeyScreens, ResetAsksAndTouchesOnlyTheSelectedWorkplace)
{
    AddScheme("WP1", "RCV", 41);
    AddScheme("WP2", "RCV", 77);
    TFrameDataBrowserFlexibleKey frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // A keyword that matches nothing empties the list, and Reset is disabled without a selected
    // row.
    QTest::keyClicks(frame.edKeyword, "nothing like it");
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    EXPECT_FALSE(frame.bReset->isEnabled());
    frame.edKeyword->clear();
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    // WP2 also has an RCV scheme, but the list shows only schemes of the logged-on workplace.
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1) << "only the user's workplace is listed";
    EXPECT_EQ(frame.qryBrowser->FieldByName("szWorkplaceId").AsString(), "WP1");
    ASSERT_TRUE(frame.bReset->isEnabled());

    // Answering No to the confirmation, which names the scheme, leaves the counter untouched.
    answer = TModalResult::mrNo;
    QTest::mouseClick(frame.bReset, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("RCV")) << boxes[0].toStdString();
    EXPECT_EQ(Keys()->GetEntry("WP1", "RCV")->intCounter, 41);

    // Answering Yes resets only WP1's counter, and the list row is refreshed to show it.
    answer = TModalResult::mrYes;
    QTest::mouseClick(frame.bReset, Qt::LeftButton);
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(Keys()->GetEntry("WP1", "RCV")->intCounter, 0);
    EXPECT_EQ(Keys()->GetEntry("WP2", "RCV")->intCounter, 77);
    EXPECT_EQ(frame.qryBrowser->FieldByName("intCounter").AsInt64(), 0) << "the list shows the new counter";
}
