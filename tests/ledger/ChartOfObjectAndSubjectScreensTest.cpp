/*
 * Drives the ledger's object and subject dialogs and browser frames through real widgets, logged
 * on as an administrator of WP1, against a database that SetUp resets. The fixture rebuilds the
 * same small tree before each test. It installs a dialog hook that records every message box text
 * in boxes and answers Yes to confirmations. Each test therefore checks both the stored rows and
 * the exact messages the screens raised. Frames are searched by pressing Return in their keyword
 * field before rows are located. Dialogs opened by frame buttons are driven through
 * WhenDialogOpens, which must be registered before the button is clicked.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "admin/UserSetup.h"
#include "ledger/Dialog_EditChartOfObject.h"
#include "ledger/Dialog_EditChartOfSubject.h"
#include "ledger/Frame_DataBrowserChartOfObject.h"
#include "ledger/Frame_DataBrowserChartOfSubject.h"
#include "ledger/InterfaceCoo.h"
#include "ledger/InterfaceCos.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/WindowRegistry.h"

using EntityRoundTrip::WhenDialogOpens;

// The object and subject screens as a user of WP1 works them. Both roots give their children two
// digits; object 15 and subject 15 (employee E1) give theirs one.
class ChartOfObjectAndSubjectScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        Exec("INSERT IGNORE INTO CRV_GEN_Workplace (szWorkplaceId, szWpName) VALUES ('WP1', 'Head office')");
        // Deeper levels go first, so each child row is removed before the row above it; level 0
        // roots are kept and reset below.
        Exec("DELETE FROM CRV_GL_ChartOfObject WHERE intLevel > 0 ORDER BY intLevel DESC");
        Exec("DELETE FROM CRV_GL_ChartOfSubject WHERE intLevel > 0 ORDER BY intLevel DESC");
        // Roots lose their parent flag, since their children are gone, and give their children two
        // digits again.
        Exec("UPDATE CRV_GL_ChartOfObject SET isParent = 0, intChildDigit = 2");
        Exec("UPDATE CRV_GL_ChartOfSubject SET isParent = 0, intChildDigit = 2");
        Exec(
            "INSERT IGNORE INTO CRV_EMPL_Employee (szEmployeeId, szEmployeeName) VALUES ('E1', 'Ann'), "
            "('E2', 'Bob')");
        // The user is dropped and re-added so its password, role and workplace are the same in
        // every run.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        LogOn("clerk", "WP1");
        TEntryCoo object;
        object.szObjectWpId = object.szParentWpId = "WP1";
        object.szObjectId = "15";
        object.szParentId = "1";
        object.szObjectName = "Depot";
        object.intChildDigit = 1;
        object.isActive = true;
        Coo()->AddEntry(object);
        TEntryCos subject;
        subject.szSubjectWpId = subject.szParentWpId = "WP1";
        subject.szSubjectId = "15";
        subject.szParentId = "1";
        subject.szSubjectName = "Sales";
        subject.szEmployeeId = "E1";
        subject.intChildDigit = 1;
        subject.isActive = true;
        Cos()->AddEntry(subject);
        // Replaces modal boxes for the whole test: every message is appended to boxes in order,
        // confirmations get Yes so deletes go ahead, and any other kind gets Ok.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook is cleared before the base teardown so no later test sees this fixture's boxes
        // or answers.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    ICoo* Coo() { return dm->Factory->Get<ICoo>("TCoo"); }
    ICos* Cos() { return dm->Factory->Get<ICos>("TCos"); }
    // Texts of every message box raised since the last clear, in the order shown.
    QStringList boxes;
};

TEST_F(ChartOfObjectAndSubjectScreens, IdCasesThroughTheDialogs)
{
    // One row per dialog run; an empty message means the add must raise no box, and a non-empty
    // stored names the id that must exist afterwards.
    struct Case
    {
        const char* name;
        bool subject;
        QString typed;
        QString pasted;
        QString childDigits;
        QString message;  // empty: saved
        QString stored;
    };
    // Ids like 151 go under 15, which gives one child digit: 3 id digits plus 1 is 4 and is saved,
    // plus 2 is 5 and is refused. A typed 2 is rejected, leaving the id empty. Pasting '.7' after
    // '1' gives 17 for an object and 1.7 for a subject.
    const std::vector<Case> cases = {
        {"object: 2 cannot start an id", false, "2", "", "", "The object id must be filled.", ""},
        {"object: three digits with one child digit", false, "151", "", "1", "", "151"},
        {"object: three digits with two child digits", false, "151", "", "2",
         "The object id and its child digits may have at most 4 digits together.", ""},
        {"object: pasted dots are dropped", false, "1", ".7", "0", "", "17"},
        {"subject: pasted dots are kept", true, "1", ".7", "0", "", "1.7"},
        {"subject: child digits take any digit", true, "151", "", "9",
         "The subject id and its child digits may have at most 4 characters together.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // Removes what earlier cases saved: 151 sits at level 2 below root 1 and 15, and 17, 1.7
        // and 160 are the other ids these tests add, so each case starts from the fixture's tree.
        Exec("DELETE FROM CRV_GL_ChartOfObject WHERE intLevel = 2 OR szObjectId IN ('17', '1.7', '160')");
        Exec("DELETE FROM CRV_GL_ChartOfSubject WHERE intLevel = 2 OR szSubjectId IN ('17', '1.7', '160')");
        std::unique_ptr<TDialogEdit> dialog;
        QLineEdit *id, *digits;
        QPlainTextEdit* name;
        QPushButton* add;
        if (c.subject) {
            auto* d = new TDialogEditChartOfSubject(QString(), "Add", 0);
            dialog.reset(d);
            id = d->edSubjectId, digits = d->edChildDigit, name = d->memoSubjectName, add = d->bAdd;
        } else {
            auto* d = new TDialogEditChartOfObject(QString(), "Add", 0);
            dialog.reset(d);
            id = d->edObjectId, digits = d->edChildDigit, name = d->memoObjectName, add = d->bAdd;
            // Only the object dialog is checked for its status panel at index 2 reading 4, the
            // same count its length message names.
            EXPECT_EQ(d->PanelText(2), "4");
        }
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        // while the id is empty, the object's child digits take only 1, the subject's any digit
        QTest::keyClicks(digits, "9");
        EXPECT_EQ(digits->text(), c.subject ? "9" : "");
        QTest::keyClicks(id, c.typed);
        // The paste goes through insert rather than key clicks, so the case sees what the id field
        // keeps of text that was not typed.
        if (!c.pasted.isEmpty())
            id->insert(c.pasted);
        // The name stays empty when the id is empty, so that case fails on the id check alone.
        if (!id->text().isEmpty())
            name->setPlainText("New one");
        // The 9 typed while the id was empty is cleared, so the case's own child digits are what
        // the add sees.
        digits->clear();
        QTest::keyClicks(digits, c.childDigits);
        EXPECT_EQ(digits->text(), c.childDigits);
        if (c.subject) {
            auto* d = static_cast<TDialogEditChartOfSubject*>(dialog.get());
            QTest::keyClicks(d->edEmployeeId, "E2");
        }
        add->click();
        EXPECT_EQ(boxes, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        // Refused cases leave stored empty and check nothing in the database.
        if (!c.stored.isEmpty()) {
            const bool exists =
                c.subject ? Cos()->IsSubjectExist("WP1", c.stored) : Coo()->IsObjectExist("WP1", c.stored);
            EXPECT_TRUE(exists) << c.stored.toStdString();
        }
    }
}

TEST_F(ChartOfObjectAndSubjectScreens, SubjectNeedsAKnownEmployee)
{
    TDialogEditChartOfSubject d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.edEmployeeId->toolTip(), "Pres Ctrl+D(display)");
    QTest::keyClicks(d.edSubjectId, "160");
    d.memoSubjectName->setPlainText("Service");
    // EMP-404 is not one of the fixture's employees E1 and E2, so the add stops with one box and
    // no row.
    QTest::keyClicks(d.edEmployeeId, "EMP-404");
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"The employee 'EMP-404' does not exist: choose the employee of the subject."});
    EXPECT_FALSE(Cos()->IsSubjectExist("WP1", "160"));
}

TEST_F(ChartOfObjectAndSubjectScreens, SubjectListHidesParentEmployeesAndEditsAParent)
{
    // The copy keeps subject 15's workplace and active flag; id, parent, name, employee and child
    // digit are replaced, making 151 a leaf under 15 with one more digit.
    TEntryCos child = *Cos()->GetEntry("WP1", "15");
    child.szSubjectId = "151";
    child.szParentId = "15";
    child.szSubjectName = "North";
    child.szEmployeeId = "E2";
    child.intChildDigit = 0;
    Cos()->AddEntry(child);
    TFrameDataBrowserChartOfSubject frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Return in the keyword field runs the search; the list then holds 15 and 151 but no root.
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 2);
    // Reads the current row's value in the displayed column bound to field, or 'no column' when
    // none is, so a hidden column fails the check instead of passing as empty.
    auto shown = [&](const QString& field) {
        auto* model = frame.dbgBrowser->Model();
        for (int c = 0; c < model->DisplayColumnCount(); ++c)
            if (model->ColumnField(c) == field)
                return model->Value(frame.dbgBrowser->CurrentRow(), c).value_or(QString());
        return QString("no column");
    };
    ASSERT_TRUE(frame.dbgBrowser->Locate("szSubjectId", "151"));
    EXPECT_EQ(shown("szEmployeeName"), "Bob");
    ASSERT_TRUE(frame.dbgBrowser->Locate("szSubjectId", "15"));
    // 15 is a parent, so its employee name shows empty although the row stores E1.
    EXPECT_EQ(shown("szEmployeeName"), "");

    // Registered before bEdit is clicked, this runs inside the edit dialog the click opens for the
    // located row 15.
    WhenDialogOpens<TDialogEditChartOfSubject>([&](TDialogEditChartOfSubject& d) {
        EXPECT_TRUE(d.edSubjectId->isReadOnly());
        EXPECT_EQ(d.edEmployeeName->text(), "Ann");
        d.memoSubjectName->setPlainText("Sales and marketing");
        d.edEmployeeId->setFocus();
        d.edEmployeeId->setText("E2");
        d.bSave->click();
    });
    frame.bEdit->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    const auto stored = Cos()->GetEntry("WP1", "15");
    EXPECT_EQ(stored->szSubjectName, "Sales and marketing");
    EXPECT_EQ(stored->szEmployeeId, "E2");
    // Saving a parent from the dialog leaves its child digit at the 1 it had.
    EXPECT_EQ(stored->intChildDigit, 1);

    ASSERT_TRUE(frame.dbgBrowser->Locate("szSubjectId", "15"));
    frame.bDelete->click();
    // The hook answers Yes to the confirmation, so the refusal that follows comes from 15 still
    // having child 151.
    EXPECT_EQ(boxes, (QStringList{"Delete the subject 15 - Sales and marketing?",
                                  "The subject 15 - Sales and marketing has child subjects and cannot be deleted."}));
    EXPECT_TRUE(Cos()->IsSubjectExist("WP1", "15"));
}

TEST_F(ChartOfObjectAndSubjectScreens, ObjectAddShowsInTheListAndTheButtonsAreLive)
{
    // Both browser frames must already be registered by class name before one is built here.
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameDataBrowserChartOfObject"));
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameDataBrowserChartOfSubject"));
    TFrameDataBrowserChartOfObject frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    // Only object 15 is listed; the root does not show.
    ASSERT_EQ(frame.dbgBrowser->RowCount(), 1);
    WhenDialogOpens<TDialogEditChartOfObject>([&](TDialogEditChartOfObject& d) {
        // The id field is cleared first so 160 is not appended to any text the dialog put there.
        d.edObjectId->clear();
        QTest::keyClicks(d.edObjectId, "160");
        d.memoObjectName->setPlainText("Harbour");
        d.bAdd->click();
        d.close();
    });
    frame.bAdd->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_TRUE(frame.dbgBrowser->Locate("szObjectId", "160"));  // searched again after the add
}
