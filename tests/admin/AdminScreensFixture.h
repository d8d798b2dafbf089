#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "admin/UserSetup.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"
#include "ui/Frame_DataBrowser.h"

// The administration screens' window test: the shipped language file, workplace WP1, the
// administrator "boss" logged on, and every message box answered and remembered in boxes.
class TAdminScreensTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"WP1", "WP2"});
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId IN ('boss', 'clerk')");
        TUserSetup::AddUser(*dm->Factory, "boss", "secret", {"ADMINISTRATOR"}, "WP1");
        SignIn("boss", "WP1");
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? answer : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    // Logs on with the user's groups, as the log-on dialog does, so that managers and windows
    // created afterwards see them.
    void SignIn(const QString& userId, const QString& workplaceId)
    {
        LogOn(userId, workplaceId);
        const QString groups = SelectText("SELECT GROUP_CONCAT(szGroupId) FROM CRV_SYS_UserGroup WHERE szUserId = " +
                                          TSql::Text(userId).Text());
        for (const QString& id : groups.split(',', Qt::SkipEmptyParts)) {
            auto group = std::make_unique<TEntryUserGroup>();
            group->Key = userId;
            group->szGroupId = id;
            dm->CurrentUser->Groups.push_back(std::move(group));
        }
        dm->Factory->FreeObjects();
    }
    static void SearchFor(TFrameDataBrowser& frame, const QString& keyword)
    {
        frame.edKeyword->clear();
        QTest::keyClicks(frame.edKeyword, keyword);
        QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    }
    static void Show(QWidget& frame)
    {
        frame.resize(900, 600);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }

    QStringList boxes;
    int answer = TModalResult::mrYes;
};
