/*
 * Tests the opening-balance dialog and its browser frame for WP1 in fiscal year 2025, driven
 * through widgets. SetUp writes the shipped language file, empties the ledger and opening tables,
 * creates WP1 with accounts, object 15 and subject 15, and logs clerk on. It sets the default
 * object and subject to 15 and the edit-locked-data groups to NOBODY, so the clerk cannot edit
 * locked rows. Message boxes are recorded in boxes and answered. Opening reads a stored balance
 * back as "debit/credit/L or U", and Text reads the expected message from English.lang, so the
 * tests compare the text the user actually sees.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/IniFile.h"
#include "ledger/Dialog_EditLedgerDataInitialization.h"
#include "ledger/Frame_DataBrowserLedgerDataInitialization.h"
#include "ledger/InterfaceLedger.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/Dialogs.h"

using EntityRoundTrip::WhenDialogOpens;
using TDialog = TDialogEditLedgerDataInitialization;

// The opening balances of WP1 at fiscal year 2025, as a user enters and locks them. Accounts: 12
// (parent) > 1210, 1407; 31 > 3110. Object and subject 15 in WP1.
class LedgerDataInitializationScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        Exec("DELETE FROM CRV_GL_Ledger");
        // Openings are unlocked before the delete, so each test starts with no opening rows.
        Exec("UPDATE CRV_GL_LedgerDataInitialization SET isLocked = 0");
        Exec("DELETE FROM CRV_GL_LedgerDataInitialization");
        Exec("INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('WP1', 'Head office')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, "
            "szParentId, isActive, isParent, isDefault, szHierarchy) VALUES "
            "('12', 'Cash', 1, 2, '1', 1, 1, 0, '1'), ('1210', 'Petty cash', 2, 0, '12', 1, 0, 0, '12,1'), "
            "('1407', 'Customers', 2, 0, '12', 1, 0, 0, '12,1'), "
            "('31', 'Sales', 1, 2, '3', 1, 1, 0, '3'), ('3110', 'Shop sales', 2, 0, '31', 1, 0, 0, '31,3')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('WP1', '15', 'Shop', 'WP1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('WP1', '15', 'Ann', 'WP1', '1', 1)");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        LogOn("clerk", "WP1");
        SetConfig("TLedger", TLedgerConstants::FinancialYearKey(), "2025");
        SetConfig("TCommon", "Common - default id for the object", "15");
        SetConfig("TCommon", "Common - default id for the subject", "15");
        // NOBODY is a group the clerk is not in, so locked rows are not editable until the edit
        // test sets ADMINISTRATOR.
        SetConfig("TLedger", TLedgerConstants::EditLockedDataUserGroupsKey(), "NOBODY");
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
    void SetConfig(const QString& owner, const QString& key, const QString& value)
    {
        dm->Factory->Get<IConfiguration>("TConfiguration")->UpdateConfig(owner, "WP1", key, value);
    }
    ILedger* Ledger() { return dm->Factory->Get<ILedger>("TLedger"); }
    static void Put(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // "debit/credit/locked" of WP1's opening balance, "" when there is none.
    QString Opening(int year, const QString& account)
    {
        const auto e = Ledger()->GetEntryDataInitialization("WP1", year, 0, account, "15", "15");
        // Without a row the result is an empty string; otherwise it reads, for example, "0/75.5/U"
        // for an unlocked credit of 75.5.
        return e ? e->decDebit.ToString() + "/" + e->decCredit.ToString() + "/" + (e->isLocked ? "L" : "U") : QString();
    }
    QString Text(const QString& key) const
    {
        // The expected texts come from the dialog's section of the language file, so a renamed key
        // or changed text shows up here.
        return TIniFile(QStringLiteral(CRV_SOURCE_DIR "/languages/English.lang"))
            .ReadSection("DialogEditLedgerDataInitialization")
            .Value(key);
    }
    QStringList boxes;
};

TEST_F(LedgerDataInitializationScreens, ChecksRefuseInTheirOrderAndFocusTheEditNamed)
{
    struct Case
    {
        const char* year;
        const char* account;
        const char* object;
        const char* subject;
        const char* key;
        const char* focus;
    };
    // The cases follow the dialog's order of checks: year (not an integer, zero, after the fiscal
    // year), then account (empty, unknown, neither asset nor liability, a parent), then object,
    // then subject. Every field before the one under test is valid, so each case reaches exactly
    // one check.
    const Case cases[] = {
        {"20x5", "1210", "15", "15", "MessageError__YearMustBeFilledWithInteger", "edYear_NoRet"},
        {"0", "1210", "15", "15", "MessageError__YearMustBeLargerThanZero", "edYear_NoRet"},
        {"2026", "1210", "15", "15", "MessageError__YearCanNotLargerThanCurrentFiscalYear", "edYear_NoRet"},
        {"2025", "", "15", "15", "MessageError__AccountIdMustBeFilled", "edAccountId"},
        {"2025", "9999", "15", "15", "MessageError__AccountIdDoesNotExist", "edAccountId"},
        {"2025", "3110", "15", "15", "MessageError__OnlyAllowedAssetOrLiability", "edAccountId"},
        {"2025", "12", "15", "15", "MessageError__AccountIdHasChild", "edAccountId"},
        {"2025", "1210", "", "15", "MessageError__ObjectIdMustBeFilled", "edObjectId"},
        {"2025", "1210", "99", "15", "MessageError__ObjectIdDoesNotExist", "edObjectId"},
        {"2025", "1210", "15", "", "MessageError__SubjectIdMustBeFilled", "edSubjectId"},
        {"2025", "1210", "15", "99", "MessageError__SubjectIdDoesNotExist", "edSubjectId"},
    };
    TDialog d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.edYear_NoRet->text(), "2025");  // proposed: the fiscal year, the default object and subject
    EXPECT_EQ(d.edObjectName->text(), "Shop");
    EXPECT_EQ(d.edSubjectName->text(), "Ann");
    for (const Case& c : cases) {
        boxes.clear();
        Put(d.edYear_NoRet, c.year);
        Put(d.edAccountId, c.account);
        Put(d.edObjectId, c.object);
        Put(d.edSubjectId, c.subject);
        // A nonzero amount is set each time, so the amount is never the field that is refused.
        d.edAmount->SetValue(TAmount::Parse("10"));
        d.bAdd->click();
        // Exactly one box per click, so the dialog stops at the first failing check.
        ASSERT_EQ(boxes.size(), 1) << c.key;
        EXPECT_EQ(boxes.first(), Text(c.key)) << c.key;
        // After the refusal, focus sits on the edit the message is about.
        EXPECT_EQ(d.focusWidget()->objectName(), c.focus) << c.key;
    }
    // No case wrote a row.
    EXPECT_EQ(Ledger()->GetRecordCountDataInitialization(), 0);
}

TEST_F(LedgerDataInitializationScreens, AddKeepsYearObjectAndSubjectForTheNextBalance)
{
    TFrameDataBrowserLedgerDataInitialization frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The handler is registered before the click on the frame's Add, and it drives the dialog
    // while the dialog is open.
    WhenDialogOpens<TDialog>([&](TDialog& d) {
        Put(d.edAccountId, "1210");
        // Unticking debit makes the amount a credit: 0 debit and 75.5 credit.
        d.checkDebit->setChecked(false);
        d.edAmount->SetValue(TAmount::Parse("75.5"));
        d.bAdd->click();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
        EXPECT_EQ(Opening(2025, "1210"), "0/75.5/U");
        // The year, object and subject are back with their names; the side is debit again.
        EXPECT_EQ(d.edYear_NoRet->text(), "2025");
        EXPECT_EQ(d.edObjectName->text(), "Shop");
        EXPECT_EQ(d.edSubjectName->text(), "Ann");
        EXPECT_TRUE(d.checkDebit->isChecked());
        Put(d.edAccountId, "1210");  // the same key again
        d.edAmount->SetValue(TAmount::Parse("1"));
        d.bAdd->click();
        // The same year, account, object and subject as a row already stored are refused with the
        // already-exists message.
        EXPECT_EQ(boxes, QStringList{Text("MessageError__DataInitializationAlreadyExist")});
        boxes.clear();
        Put(d.edAccountId, "1407");
        d.edAmount->SetValue(TAmount::Parse("5000"));
        d.bAdd->click();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
        d.bCancel->click();
    });
    QTest::mouseClick(frame.bAdd, Qt::LeftButton);
    EXPECT_EQ(Opening(2025, "1210"), "0/75.5/U");
    EXPECT_EQ(Opening(2025, "1407"), "5000/0/U");
    // The frame shows both rows added through the dialog once it closes.
    EXPECT_EQ(frame.qryBrowser->RecordCount(), 2);
}

TEST_F(LedgerDataInitializationScreens, LockingWritesTheLedgerAndDisablesTheRowButtons)
{
    TEntryDataInitialization a;
    a.szWorkplaceId = "WP1";
    a.intYear = 2025;
    a.szAccountId = "1210";
    a.szObjectId = a.szSubjectId = "15";
    a.decCredit = TAmount::Parse("75.5");
    // Both openings are stored unlocked through the ledger, without the dialog.
    Ledger()->AddEntryDataInitialization(a);
    a.szAccountId = "1407";
    a.decCredit = TAmount();
    a.decDebit = TAmount::Parse("5000");
    Ledger()->AddEntryDataInitialization(a);

    TFrameDataBrowserLedgerDataInitialization frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_EQ(frame.qryBrowser->RecordCount(), 2);
    EXPECT_TRUE(frame.bLockAll->isEnabled());
    EXPECT_TRUE(frame.bEmpty->isEnabled());
    ASSERT_TRUE(frame.dbgBrowser->Locate("szAccountId", "1210"));
    EXPECT_TRUE(frame.bLock->isEnabled());
    QTest::mouseClick(frame.bLock, Qt::LeftButton);
    EXPECT_EQ(Opening(2025, "1210"), "0/75.5/L");
    // Locking also writes the opening into the ledger's month 0; CONCAT shows the stored
    // four-decimal form, 0.0000/75.5000.
    EXPECT_EQ(SelectText("SELECT CONCAT(decDebit, '/', decCredit) FROM CRV_GL_Ledger WHERE szWorkplaceId = 'WP1' "
                         "AND intYear = 2025 AND intMonth = 0 AND szAccountId = '1210'"),
              "0.0000/75.5000");
    ASSERT_TRUE(frame.dbgBrowser->Locate("szAccountId", "1210"));
    EXPECT_FALSE(frame.bDelete->isEnabled());
    EXPECT_FALSE(frame.bLock->isEnabled());
    // The clerk is not in NOBODY, so a locked row cannot be edited, deleted or locked again.
    EXPECT_FALSE(frame.bEdit->isEnabled());  // outside the edit-locked-data groups
    ASSERT_TRUE(frame.dbgBrowser->Locate("szAccountId", "1407"));
    // The unlocked 1407 row keeps its row buttons.
    EXPECT_TRUE(frame.bDelete->isEnabled());
    EXPECT_TRUE(frame.bEdit->isEnabled());

    QTest::mouseClick(frame.bLockAll, Qt::LeftButton);
    EXPECT_EQ(Opening(2025, "1407"), "5000/0/L");
    EXPECT_FALSE(frame.bLockAll->isEnabled());  // all locked: no lock all, no delete all, adding stays
    EXPECT_FALSE(frame.bEmpty->isEnabled());
    EXPECT_TRUE(frame.bAdd->isEnabled());
    // Two questions: one for Lock and one for Lock All.
    EXPECT_TRUE(boxes.size() == 2) << boxes.join("|").toStdString();  // the two questions
}

TEST_F(LedgerDataInitializationScreens, EditShowsTheSideAndChangesOnlyTheAmount)
{
    // ADMINISTRATOR is made the edit-locked group and added to the clerk's groups in memory.
    SetConfig("TLedger", TLedgerConstants::EditLockedDataUserGroupsKey(), "ADMINISTRATOR");
    dm->CurrentUser->Groups.push_back(std::make_unique<TEntryUserGroup>());
    dm->CurrentUser->Groups.back()->szGroupId = "ADMINISTRATOR";
    TEntryDataInitialization a;
    a.szWorkplaceId = "WP1";
    // The opening is stored for 2024, a year before the fiscal year, to show that the dialog loads
    // the row's own year rather than proposing the fiscal year.
    a.intYear = 2024;
    a.szAccountId = "1210";
    a.szObjectId = a.szSubjectId = "15";
    a.decCredit = TAmount::Parse("75.5");
    Ledger()->AddEntryDataInitialization(a);
    TFrameDataBrowserLedgerDataInitialization frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_TRUE(frame.dbgBrowser->Locate("szAccountId", "1210"));
    WhenDialogOpens<TDialog>([&](TDialog& d) {
        EXPECT_EQ(d.edYear_NoRet->text(), "2024");
        // The account is read-only, so the row's key stays fixed, and the unticked debit box shows
        // the credit side.
        EXPECT_TRUE(d.edAccountId->isReadOnly());
        EXPECT_FALSE(d.checkDebit->isChecked());
        EXPECT_EQ(d.edAmount->Value(), TAmount::Parse("75.5"));
        d.checkDebit->setChecked(true);
        d.edAmount->SetValue(TAmount::Parse("80.25"));
        d.bSave->click();
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    // The side is switched to debit and the amount replaced: 80.25 debit, 0 credit, still
    // unlocked.
    EXPECT_EQ(Opening(2024, "1210"), "80.25/0/U");
}
