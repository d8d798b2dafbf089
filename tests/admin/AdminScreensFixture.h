#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "admin/UserSetup.h"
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
        QFile english(QStringLiteral(CRV_SOURCE_DIR "/languages/English.lang"));
        ASSERT_TRUE(english.open(QIODevice::ReadOnly));
        WriteLanguage(english.readAll());
        AddWorkplaces({"WP1", "WP2"});
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId IN ('boss', 'clerk')");
        TUserSetup::AddUser(*dm->Factory, "boss", "secret", {"ADMINISTRATOR"}, "WP1");
        LogOn("boss", "WP1");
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
