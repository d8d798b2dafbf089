/*
 * Tests the application configuration dialog against the real configuration file. The fixture
 * installs the shipped language as Test.lang and adds an empty Other.lang, so the dialog offers
 * two languages; it also records message boxes. WriteConfiguration rewrites the file and reloads
 * it into the data module before the dialog opens. Stored and FileText read back what Save wrote.
 * SaveWith opens the dialog, lets the test fill it, and clicks Save.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "framework/IniFile.h"
#include "framework/ModuleCipher.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialog_EditApplicationConfiguration.h"
#include "ui/Dialogs.h"
#include "ui/PickEdit.h"

class ApplicationConfiguration : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        // An empty Other.lang is enough for ScanLanguages to list a second language, which the
        // tests expect first in the list.
        QFile other(home.path() + "/Other.lang");
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.close();
        dm->Language->ScanLanguages();
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    // The file as a user left it, read again by the data module.
    void WriteConfiguration(const QByteArray& text)
    {
        QFile ini(TdmApp::ConfigurationFileName());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(text);
        ini.close();
        // Reloaded so that a dialog opened next starts from this text.
        ASSERT_TRUE(dm->LoadConfiguration());
    }
    QString Stored(const char* section, const char* key)
    {
        TIniFile file(TdmApp::ConfigurationFileName());
        // "<missing>" separates an absent key from an empty one.
        return file.ReadString(section, key, "<missing>");
    }
    QByteArray FileText()
    {
        QFile ini(TdmApp::ConfigurationFileName());
        return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
    }
    // Opens the dialog as the main window does (edit mode), lets drive fill it, and clicks Save.
    void SaveWith(const std::function<void(TDialogEditApplicationConfiguration&)>& drive, bool expectClosed = true)
    {
        TDialogEditApplicationConfiguration d(QString(), "Application Configuration", 1);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        drive(d);
        d.bSave->click();
        // Save closes the dialog on success. A refused entry leaves it open.
        EXPECT_EQ(d.isVisible(), !expectClosed);
    }
    QStringList boxes;
};

TEST_F(ApplicationConfiguration, A20CharacterPasswordRoundTripsAndTheNextStartConnectsWithIt)
{
    const TConnectionParams server = TTestDatabase::Instance().Params();
    // Twenty characters including a space, quotes, a backslash and the characters %;=#, which ini
    // syntax or escaping could alter on the way to the file and back.
    const QString password = QStringLiteral("p@ss w%rd;=#'\"\\Zx9!?");
    ASSERT_EQ(password.size(), 20);
    // Dropping the account first keeps CREATE from failing on an account left over from an earlier
    // run.
    Exec("DROP USER IF EXISTS 'crv_cfg'@'127.0.0.1'");
    Exec("CREATE USER 'crv_cfg'@'127.0.0.1' IDENTIFIED BY " + TSql::Text(password).Text());
    Exec("GRANT SELECT ON `" + server.database + "`.* TO 'crv_cfg'@'127.0.0.1'");
    // HostName and Port are replaced by the dialog. SslMode and Timeout are keys the dialog does
    // not show, and the test checks that they survive the save.
    WriteConfiguration("[Language]\nLanguage=Test\n[Database]\nHostName=old\nPort=1\nTimeout=9\nSslMode=required\n");

    SaveWith([&](TDialogEditApplicationConfiguration& d) {
        EXPECT_EQ(d.edRemoteHost->text(), "old");
        EXPECT_EQ(d.edPassword->text(), "");
        ASSERT_EQ(d.edLanguage->count(), 2);
        EXPECT_EQ(d.edLanguage->itemText(0), "Other");
        EXPECT_EQ(d.edLanguage->Text(), "Test");
        // The surrounding spaces are trimmed: the stored host equals server.host.
        d.edRemoteHost->setText(" " + server.host + " ");
        d.edPort->setText(QString::number(server.port));
        d.edDatabaseName->setText(server.database);
        d.edUser->setText("crv_cfg");
        d.edPassword->setText(password);
    });
    EXPECT_EQ(boxes,
              QStringList({"The configuration has been saved. The connection settings apply at the next start."}));
    EXPECT_EQ(Stored("Database", "HostName"), server.host);
    EXPECT_FALSE(FileText().contains("w%rd")) << "the password is stored protected";
    EXPECT_EQ(Stored("Database", "SslMode"), "required");  // a key the dialog does not know stays
    EXPECT_EQ(Stored("Database", "Timeout"), "9");
    EXPECT_EQ(Stored("Language", "Language"), "Test");

    // the next start reads the file and connects as that account
    dm.reset();
    TdmApp next(nullptr, [](const QString& message) { ADD_FAILURE() << message.toStdString(); });
    EXPECT_EQ(next.DatabaseConnection.Params().password, password);
    next.DatabaseConnection.SetReconnectWait(20);
    next.DatabaseConnection.Connect();
    auto who = next.DatabaseConnection.Open("SELECT CURRENT_USER() AS szWho");
    // CURRENT_USER() returns user@host, which proves the connection used the saved account and
    // password.
    EXPECT_EQ(who->FieldByName("szWho").AsString(), "crv_cfg@127.0.0.1");
    next.DatabaseConnection.Disconnect();
    // The account is removed so the next run starts without it.
    Exec("DROP USER 'crv_cfg'@'127.0.0.1'");
}

TEST_F(ApplicationConfiguration, AnEmptyPasswordBoxKeepsWhatIsStored)
{
    // Encoded with the module's own key, so the module can decipher this stored form.
    const QString kept = EncodeStoredPassword("s3cret", dm->PasswordKey());
    // stored forms: a protected password, one this key cannot decipher, and none
    for (const QString& stored : {kept, QStringLiteral("%41%42"), QStringLiteral("*")}) {
        WriteConfiguration("[Language]\nLanguage=Test\n[Database]\nHostName=h\nPort=3306\nPassword=" + stored.toUtf8() +
                           "\n");
        SaveWith([](TDialogEditApplicationConfiguration& d) {
            EXPECT_EQ(d.edPassword->text(), "") << "the stored password is never shown";
            d.edRemoteHost->setText("h2");
        });
        // Whatever form was stored stays in the file byte for byte when the password box is left
        // empty.
        EXPECT_EQ(Stored("Database", "Password"), stored);
        EXPECT_EQ(Stored("Database", "HostName"), "h2");
    }
    WriteConfiguration("[Language]\nLanguage=Test\n[Database]\nHostName=h\nPort=3306\n");
    SaveWith([](TDialogEditApplicationConfiguration&) {});
    EXPECT_EQ(Stored("Database", "Password"), "*");  // no password at all: the marker
}

TEST_F(ApplicationConfiguration, ThePortMustBeAWholeNumberFrom1To65535)
{
    WriteConfiguration("[Language]\nLanguage=Test\n[Database]\nHostName=h\nPort=3306\n");
    // The values cover a letter in the number, empty text, 0, 65536, a negative number, a
    // non-decimal text and a fraction; each one is refused.
    for (const char* port : {"33o6", "", "0", "65536", "-1", "$CEA", "3306.5"}) {
        boxes.clear();
        TDialogEditApplicationConfiguration d(QString(), "Application Configuration", 1);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.edPort->setText(port);
        d.edRemoteHost->setText("changed");
        d.bSave->click();
        EXPECT_TRUE(d.isVisible()) << port;
        EXPECT_EQ(QApplication::focusWidget(), d.edPort) << port;
        EXPECT_EQ(boxes, QStringList({"The port must be a whole number from 1 to 65535."})) << port;
        EXPECT_EQ(Stored("Database", "HostName"), "h") << port << ": nothing saved";
    }
    boxes.clear();
    SaveWith([](TDialogEditApplicationConfiguration& d) {
        // Spaces around the port are trimmed, and the number is stored as "3307".
        d.edPort->setText(" 3307 ");
        d.edLanguage->SetText("Other");
    });
    EXPECT_EQ(Stored("Database", "Port"), "3307");
    EXPECT_EQ(Stored("Language", "Language"), "Other");
}
