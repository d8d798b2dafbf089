/*
 * Gives window tests of the fixed-asset screens their fixture. The first class loads the shipped
 * language texts into the database-error messages. It also routes every dialog through a hook that
 * records the message and answers Yes, so tests can check what the user was asked without a modal
 * loop blocking them. TearDown undoes both before the base teardown. The second class empties the
 * fixed-asset tables, creates workplaces W1 and W2 with one user each, and logs on at W1. It adds
 * helpers to show a frame, run a search, and read a grid's column texts and group captions.
 */
#pragma once

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "admin/UserSetup.h"
#include "framework/DbErrorMessages.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/QueryModel.h"

// A fixed-asset window test with the shipped texts; every message box is recorded and answered Yes.
class TFixedAssetWindowTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        // Refusal texts come from the language section named by TDbErrorMessages, so the tests
        // compare against the wording a user would read.
        TDbErrorMessages::SetTexts(dm->SectionTexts(TDbErrorMessages::SectionName()));
        // Every dialog kind gets the same answer: the message is appended to boxes and Yes is
        // returned, so confirmations such as a delete go ahead.
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrYes;
        });
    }
    void TearDown() override
    {
        // The hook captures this, so it is removed before the fixture object goes away; a later
        // dialog would otherwise write into a destroyed list.
        TDialogs::SetAnswerHook(nullptr);
        TDbErrorMessages::SetTexts({});
        TWindowTest::TearDown();
    }

    // Messages of every dialog shown since SetUp, in the order shown; tests clear it before a step
    // they want to check alone.
    QStringList boxes;
};

// The fixed-asset screens as a user of workplace W1 sees them; W2 is the other workplace.
class TFixedAssetScreens : public TFixedAssetWindowTest
{
protected:
    void SetUp() override
    {
        TFixedAssetWindowTest::SetUp();
        // Assets are deleted before the category, receiver, reason and condition rows they may
        // refer to, since a category still used by an asset cannot be deleted.
        for (const char* table : {"CRV_FA_Asset", "CRV_FA_Category", "CRV_FA_DisposalReceiver", "CRV_FA_DisposalReason",
                                  "CRV_FA_Condition"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // Removes these two users so AddUser below starts from no such user.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId IN ('clerk1', 'clerk2')");
        AddWorkplaces({"W1", "W2"});
        TUserSetup::AddUser(*dm->Factory, "clerk1", "secret", {"ADMINISTRATOR"}, "W1");
        TUserSetup::AddUser(*dm->Factory, "clerk2", "secret", {"ADMINISTRATOR"}, "W2");
        // From here on the screens work as clerk1 at W1, so lists hold only W1 assets.
        LogOn("clerk1", "W1");
    }
    template <typename I>
    I* Manager(const QString& className)
    {
        return dm->Factory->Get<I>(className);
    }
    // The text of a shipped language key.
    QString Text(const QString& section, const QString& key) { return dm->SectionTexts(section).Value(key); }
    template <typename TFrame>
    void Show(TFrame& frame)
    {
        frame.resize(900, 600);
        frame.show();
        // A failed ASSERT here returns from Show only; the failure is still recorded for the
        // running test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    static void Search(TFrameDataBrowser& frame, const QString& keyword)
    {
        frame.edKeyword->setText(keyword);
        // Pressing Return in the keyword edit is what runs the search; setting the text alone does
        // not.
        QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    }
    // The shown text of a grid column in each data row, in the shown order.
    static QStringList Column(TDataGrid& grid, const QString& field)
    {
        TQueryModel& model = *grid.Model();
        int column = -1;
        // If several display columns carry the field, the last one wins; column stays -1 when none
        // does.
        for (int c = 0; c < model.DisplayColumnCount(); ++c)
            if (model.ColumnField(c) == field)
                column = c;
        EXPECT_GE(column, 0) << field.toStdString() << " is not shown";
        QStringList texts;
        // Walk takes a group callback and a row callback; groups are ignored here, and each row
        // adds its display text in shown order.
        model.Walk([](int, const QString&) {}, [&](int, int row) { texts << model.DisplayText(row, column); });
        return texts;
    }
    static QStringList Groups(TDataGrid& grid)
    {
        QStringList groups;
        // The reverse of Column: only group captions are collected, rows are ignored.
        grid.Model()->Walk([&](int, const QString& text) { groups << text; }, [](int, int) {});
        return groups;
    }
};
