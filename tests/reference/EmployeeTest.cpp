/*
 * Tests the employee manager and its screens. The areas covered are the storage of every field and
 * of salary template assignments, refusal of non-numeric template ids, pair lists of active
 * employees per workplace, deletes blocked by a user that names an employee, the list and dialog
 * round trip, the add dialog's defaults, template replacement on edit, and the mapping dialog.
 * SetUp clears the tables and creates WP1 and WP2, each with one department and division, plus
 * three salary templates. It logs a clerk on at WP1 and installs an answer hook that records every
 * message box, answering Yes to confirmations and OK otherwise; TearDown removes it. Tests compare
 * boxes to see which messages appeared.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "admin/UserSetup.h"
#include "framework/Errors.h"
#include "reference/Dialog_EditEmployee.h"
#include "reference/Dialog_EditEmployeeMapping.h"
#include "reference/Frame_DataBrowserEmployee.h"
#include "reference/InterfaceEmployee.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/PickEdit.h"

namespace {
// Every field gets a distinct non-default value, so a value written to the wrong column or dropped
// shows as a mismatch. Gender is female, so it differs from the add dialog's male default.
TEntryEmployee Sample(const QString& id, const QString& name)
{
    TEntryEmployee e;
    e.szEmployeeId = id;
    e.szEmployeeName = name;
    e.szSupervisorId = "BOSS";
    e.szAddress = "Jl. Merdeka 1";
    e.szCity = "Bandung";
    e.szState = "Jawa Barat";
    e.szPostalCode = "40111";
    e.szCountry = "Indonesia";
    e.szPhoneNumber_1 = "0221";
    e.szPhoneNumber_2 = "0222";
    e.szEmail = "ann@example.com";
    e.szBirthPlace = "Garut";
    e.dtmBirthDate = QDate(1990, 5, 17);
    e.isGenderMale = false;
    e.isActive = true;
    return e;
}

class Employee : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        Exec("DELETE FROM CRV_EMPL_Employee");
        Exec("DELETE FROM CRV_PAY_SalaryTemplate");
        Exec("DELETE FROM CRV_GEN_Division");
        Exec("DELETE FROM CRV_GEN_Department");
        AddWorkplaces({"WP1", "WP2"});
        // Rows go in column order. FIN and AP exist only in WP1, and OPS and PL only in WP2; the
        // mapping tests rely on this split.
        Exec("INSERT INTO CRV_GEN_Department VALUES ('WP1', 'FIN', 'Finance'), ('WP2', 'OPS', 'Operations')");
        Exec("INSERT INTO CRV_GEN_Division VALUES ('WP1', 'FIN', 'AP', 'Payables'), ('WP2', 'OPS', 'PL', 'Plan')");
        // WP1 gets two templates and WP2 one; intTemplateId is generated by the database and read
        // back through TemplateId.
        Exec(
            "INSERT INTO CRV_PAY_SalaryTemplate (szWorkplaceId, szTemplateName) VALUES "
            "('WP1', 'Staff'), ('WP1', 'Manager'), ('WP2', 'Field')");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "WP1");
        LogOn("clerk", "WP1");
        employees = dm->Factory->Get<IEmployee>(TEmployeeConstants::ManagerClassName());
        // The hook captures this and appends to boxes; Yes makes confirmations such as delete-all
        // go ahead.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook is removed before the base teardown because its lambda holds this, which must
        // not be used once the fixture is gone.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    QString TemplateId(const QString& wp, const QString& name)
    {
        // The generated id is returned as text, the form TEntryEmployeeSalaryTemplate keeps
        // intTemplateId in.
        return SelectText(QString("SELECT intTemplateId FROM CRV_PAY_SalaryTemplate WHERE szWorkplaceId = '%1' AND "
                                  "szTemplateName = '%2'")
                              .arg(wp, name));
    }
    TEntryEmployeeSalaryTemplate Assignment(const QString& employeeId, const QString& templateId)
    {
        TEntryEmployeeSalaryTemplate t;
        t.szEmployeeId = employeeId;
        t.intTemplateId = templateId;
        return t;
    }
    // The template names of the employee, sorted.
    QStringList Templates(const QString& employeeId)
    {
        // Each assignment becomes "workplace:name", e.g. "WP2:Field". A missing employee gives an
        // empty list, and sorting makes the order of the read irrelevant.
        QStringList names;
        if (auto e = employees->GetEntry(employeeId))
            for (const auto& t : e->SalaryTemplates)
                names << t.szWorkplaceId + ":" + t.szTemplateName;
        names.sort();
        return names;
    }
    void Map(const QString& employeeId, const QString& wp, const QString& dept, const QString& div)
    {
        TEntryEmployeeMap m;
        m.szEmployeeId = employeeId;
        m.szWorkplaceId = wp;
        m.szDepartmentId = dept;
        m.szDivisionId = div;
        // UpdateEntryMapping serves both for the first mapping and for changing it.
        employees->UpdateEntryMapping(m);
    }
    void OpenList(TFrameDataBrowserEmployee& frame)
    {
        frame.resize(900, 600);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        // Return in the keyword edit runs the list with the frame's current keyword.
        QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    }
    IEmployee* employees = nullptr;
    QStringList boxes;
};
}  // namespace

TEST_F(Employee, AddAndUpdatePutEveryValueInItsOwnPlace)
{
    TEntryEmployee e = Sample("E'1", "Ann");
    // Templates from both workplaces are assigned at once, regardless of the clerk's workplace.
    e.SalaryTemplates = {Assignment("E'1", TemplateId("WP1", "Staff")), Assignment("E'1", TemplateId("WP2", "Field"))};
    employees->AddEntry(e);
    auto stored = employees->GetEntry("E'1");
    ASSERT_TRUE(stored);
    // Only fields whose descriptor Writes() are compared; Column() names the field in a failure.
    for (const auto& f : kEmployeeFields.Fields()) {
        if (f.Writes()) {
            EXPECT_EQ(f.Get(*stored), f.Get(e)) << f.Column().toStdString();
        }
    }
    EXPECT_EQ(Templates("E'1"), QStringList({"WP1:Staff", "WP2:Field"}));

    // Every value changed: the update takes them in its own order.
    TEntryEmployee changed = Sample("E'1", "Ann B");
    changed.szSupervisorId = "X";
    changed.szAddress = "a";
    changed.szCity = "b";
    changed.szState = "c";
    changed.szPostalCode = "1";
    changed.szCountry = "d";
    changed.szPhoneNumber_1 = "2";
    changed.szPhoneNumber_2 = "3";
    changed.szEmail = "e";
    changed.szBirthPlace = "f";
    changed.dtmBirthDate = QDate(1980, 1, 2);
    changed.isGenderMale = true;
    changed.isActive = false;
    changed.SalaryTemplates = {Assignment("E'1", TemplateId("WP1", "Manager"))};
    employees->UpdateEntry(changed);
    stored = employees->GetEntry("E'1");
    for (const auto& f : kEmployeeFields.Fields()) {
        if (f.Writes()) {
            EXPECT_EQ(f.Get(*stored), f.Get(changed)) << f.Column().toStdString();
        }
    }
    EXPECT_EQ(Templates("E'1"), QStringList({"WP1:Manager"}));
    // An unknown id gives nullptr rather than an empty entry.
    EXPECT_EQ(employees->GetEntry("NONE"), nullptr);
}

TEST_F(Employee, ATemplateIdThatIsNoNumberWritesNothing)
{
    // One id is empty and the other holds SQL text after a number. Each must raise EAppError, and
    // the employee row written with it must not remain.
    for (const QString bad : {"", "1); DELETE FROM CRV_EMPL_Employee; --"}) {
        TEntryEmployee e = Sample("E2", "Bob");
        e.SalaryTemplates = {Assignment("E2", bad)};
        EXPECT_THROW(employees->AddEntry(e), EAppError) << bad.toStdString();
        EXPECT_FALSE(employees->IsEntryExist("E2"));
    }
    employees->AddEntry(Sample("E2", "Bob"));
    TEntryEmployee e = Sample("E2", "Bob renamed");
    e.SalaryTemplates = {Assignment("E2", "")};
    // A refused update leaves the stored name unchanged.
    EXPECT_THROW(employees->UpdateEntry(e), EAppError);
    QString name;
    employees->GetEmployeeName("E2", name);
    EXPECT_EQ(name, "Bob");
}

TEST_F(Employee, PairDataListsOnlyActiveEmployeesMappedToTheWorkplace)
{
    const struct
    {
        const char* id;
        bool active;
        const char* workplace;  // empty: not mapped
    } people[] = {{"A1", true, "WP1"}, {"A2", false, "WP1"}, {"A3", true, "WP2"}, {"A4", true, ""}};
    for (const auto& p : people) {
        TEntryEmployee e = Sample(p.id, QString("Name ") + p.id);
        e.isActive = p.active;
        employees->AddEntry(e);
        if (QString(p.workplace) == "WP1")
            Map(p.id, "WP1", "FIN", "AP");
        else if (QString(p.workplace) == "WP2")
            Map(p.id, "WP2", "OPS", "PL");
    }
    // Each pair is the employee id and name.
    const auto pairs = employees->GetPairDataEntries("WP1");
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs->size(), 1u);
    EXPECT_EQ(pairs->at(0)->Key, "A1");
    EXPECT_EQ(pairs->at(0)->Value, "Name A1");
    Exec("UPDATE CRV_EMPL_Employee SET isActive = 0 WHERE szEmployeeId = 'A3'");
    // Deactivating A3 leaves WP2 with no qualifying employee, which gives nullptr rather than an
    // empty list.
    EXPECT_EQ(employees->GetPairDataEntries("WP2"), nullptr);

    const auto map = employees->GetEntryMapping("A3");
    ASSERT_TRUE(map);
    // The mapping read joins the department and division names from the mapped workplace.
    EXPECT_EQ(map->szDepartmentName, "Operations");
    EXPECT_EQ(map->szDivisionName, "Plan");
    // A mapping to a department of another workplace is refused by the database.
    EXPECT_THROW(Map("A3", "WP1", "OPS", "PL"), EDatabaseError);
    EXPECT_EQ(employees->GetEntryMapping("A3")->szWorkplaceId, "WP2");
}

TEST_F(Employee, AnEmployeeAUserNamesIsNotDeleted)
{
    employees->AddEntry(Sample("E1", "Ann"));
    employees->AddEntry(Sample("E2", "Bob"));
    Map("E1", "WP1", "FIN", "AP");
    Exec("UPDATE CRV_SYS_User SET szEmployeeId = 'E1' WHERE szUserId = 'clerk'");
    // Pointing the user at a nonexistent employee is refused by the database; the connection is
    // rolled back before the manager is used again.
    EXPECT_THROW(connection->ExecSQL("UPDATE CRV_SYS_User SET szEmployeeId = 'NOBODY' WHERE szUserId = 'clerk'"),
                 EDatabaseError);
    connection->Rollback();
    EXPECT_THROW(employees->DeleteEntry("E1"), EDatabaseError);
    // Delete-all is refused as a whole because E1 is referenced, so E2 survives too.
    EXPECT_THROW(employees->DeleteAllEntries(), EDatabaseError);
    EXPECT_TRUE(employees->IsEntryExist("E2"));  // delete all removes all or nothing

    // An empty szEmployeeId names no employee, so nothing blocks the delete. Delete-all then also
    // clears the mappings.
    Exec("UPDATE CRV_SYS_User SET szEmployeeId = '' WHERE szUserId = 'clerk'");  // no employee
    employees->DeleteAllEntries();
    EXPECT_FALSE(employees->IsEntryExist("E1"));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_EMPL_EmployeeMap"), 0);
}

TEST_F(Employee, EmployeeRoundTripThroughListAndDialog)
{
    TFrameDataBrowserEmployee frame;
    OpenList(frame);
    // The lookup reads the entry back by id for comparison with what the dialog saved.
    EntityRoundTrip::Run<TDialogEditEmployee, TEntryEmployee>(
        frame, kEmployeeFields, "edEmployeeId", [&](const QString& id) { return employees->GetEntry(id); });
}

TEST_F(Employee, NewEmployeeStartsActiveAndMaleAgainAfterEachAdd)
{
    TDialogEditEmployee d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_TRUE(d.checkActive->isChecked());
    EXPECT_TRUE(d.checkGenderMale->isChecked());
    EXPECT_EQ(d.PageControl->currentWidget(), d.tsAddress);
    // The dropdown lists a blank item followed by the two WP1 templates of the clerk's workplace,
    // not WP2's.
    EXPECT_EQ(d.edSalaryTemplateId_DropdownList->count(), 3);  // blank, then the workplace's two
    d.edEmployeeId->setText("N1");
    d.edEmployeeName->setText("New");
    d.checkActive->setChecked(false);
    d.checkGenderMale->setChecked(false);
    d.edSupervisorId->setFocus();
    QTest::keyClicks(d.edSupervisorId, "NONE");
    // Moving focus away from the supervisor edit triggers the name lookup. An unknown id leaves
    // the name empty and raises no message, as the check on boxes below shows.
    d.edEmployeeName->setFocus();  // leaving the supervisor looks its name up: none
    EXPECT_EQ(d.edSupervisorName->text(), "");
    d.bAdd->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    auto stored = employees->GetEntry("N1");
    ASSERT_TRUE(stored);
    EXPECT_FALSE(stored->isActive);
    EXPECT_FALSE(stored->isGenderMale);
    // After a successful add the dialog resets Active and Male to checked and returns focus to the
    // id edit for the next entry.
    EXPECT_TRUE(d.checkActive->isChecked());
    EXPECT_TRUE(d.checkGenderMale->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), d.edEmployeeId);

    // With no WP1 templates the dropdown stays empty, without even the blank item; this second
    // dialog is never shown.
    Exec("DELETE FROM CRV_PAY_SalaryTemplate WHERE szWorkplaceId = 'WP1'");
    TDialogEditEmployee empty(QString(), "Add", 0);
    EXPECT_EQ(empty.edSalaryTemplateId_DropdownList->count(), 0);  // not even the blank item
}

// The employee starts with WP2:Field. The dialog shows only WP1 templates, so a choice replaces or
// removes the WP1 assignment while WP2's stays.
TEST_F(Employee, EditingReplacesOnlyTheTemplateTheDialogShows)
{
    TEntryEmployee e = Sample("E1", "Ann");
    e.SalaryTemplates = {Assignment("E1", TemplateId("WP2", "Field"))};
    employees->AddEntry(e);
    TFrameDataBrowserEmployee frame;
    OpenList(frame);
    auto edit = [&](const std::function<void(TDialogEditEmployee&)>& change) {
        // Locate selects E1's row. The callback is registered before Edit is clicked; when the
        // dialog opens it applies the change and saves.
        ASSERT_TRUE(frame.dbgBrowser->Locate("szEmployeeId", "E1"));
        EntityRoundTrip::WhenDialogOpens<TDialogEditEmployee>([&](TDialogEditEmployee& d) {
            change(d);
            d.bSave->click();
        });
        QTest::mouseClick(frame.bEdit, Qt::LeftButton);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    };
    const struct
    {
        const char* chosen;  // "" is the blank item
        QStringList expected;
    } steps[] = {
        {"Staff", {"WP1:Staff", "WP2:Field"}},
        {"", {"WP2:Field"}},
        {"Manager", {"WP1:Manager", "WP2:Field"}},
    };
    for (const auto& s : steps) {
        edit([&](TDialogEditEmployee& d) { d.edSalaryTemplateId_DropdownList->SetText(s.chosen); });
        EXPECT_EQ(Templates("E1"), s.expected) << s.chosen;
    }
    // The shown one is there when the dialog opens; an edit of the phone keeps both.
    edit([&](TDialogEditEmployee& d) {
        EXPECT_EQ(d.edSalaryTemplateId_DropdownList->Text(), "Manager");
        d.PageControl->setCurrentWidget(d.tsPhoneNumber);
        d.edPhoneNumber_1->setText("0999");
    });
    EXPECT_EQ(Templates("E1"), QStringList({"WP1:Manager", "WP2:Field"}));
    EXPECT_EQ(employees->GetEntry("E1")->szPhoneNumber_1, "0999");
}

TEST_F(Employee, MappingDialogRefusesUnknownIdsAndSavesAKnownMapping)
{
    employees->AddEntry(Sample("E1", "Ann"));
    TFrameDataBrowserEmployee frame;
    OpenList(frame);
    EXPECT_TRUE(frame.bMapping->isEnabled());
    EXPECT_FALSE(frame.bEmpty->isHidden());
    // selectAll before typing replaces the edit's text. Moving focus to next triggers the name
    // lookup.
    auto typeInto = [](TButtonEdit* edit, const QString& text, QWidget* next) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        next->setFocus();  // leaving the edit looks the names up
    };
    EntityRoundTrip::WhenDialogOpens<TDialogEditEmployeeMapping>([&](TDialogEditEmployeeMapping& d) {
        d.activateWindow();  // a focus change leaves an edit only in the active window
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(d.edEmployeeName->text(), "Ann");
        // The employee is unmapped, so the workplace starts empty.
        EXPECT_EQ(d.edWorkplaceId->text(), "");
        typeInto(d.edWorkplaceId, "WP1", d.edDepartmentId);
        EXPECT_EQ(d.edWorkplaceName->text(), "WP1");
        // OPS belongs only to WP2, so no name is found. Save is refused with one message, and
        // focus returns to the department edit.
        typeInto(d.edDepartmentId, "OPS", d.edDivisionId);  // a department of another workplace
        EXPECT_EQ(d.edDepartmentName->text(), "");
        d.bSave->click();
        EXPECT_EQ(boxes, QStringList{"The department does not exist in this workplace."});
        EXPECT_EQ(QApplication::focusWidget(), d.edDepartmentId);
        boxes.clear();
        typeInto(d.edDepartmentId, "FIN", d.edDivisionId);
        EXPECT_EQ(d.edDepartmentName->text(), "Finance");
        d.bSave->click();
        EXPECT_EQ(boxes, QStringList{"The division does not exist in this department."});
        boxes.clear();
        typeInto(d.edDivisionId, "AP", d.edWorkplaceId);
        EXPECT_EQ(d.edDivisionName->text(), "Payables");
        d.bSave->click();
        // With all three ids known, Save closes the dialog.
        EXPECT_FALSE(d.isVisible());
    });
    QTest::mouseClick(frame.bMapping, Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("|").toStdString();
    const auto map = employees->GetEntryMapping("E1");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->szDivisionId, "AP");
    // After the mapping is saved, the list shows the new workplace name for the row.
    EXPECT_EQ(frame.Value("szWorkplaceName"), "WP1");  // the list shows the new mapping

    // Delete all asks once, then the list is empty and the mapping button off.
    QTest::mouseClick(frame.bEmpty, Qt::LeftButton);
    // The hook answers Yes to the single confirmation. The list then empties, and the mapping
    // button turns off with no row to map.
    EXPECT_EQ(boxes, QStringList{"Delete every employee?"});
    EXPECT_FALSE(employees->IsEntryExist("E1"));
    EXPECT_FALSE(frame.bMapping->isEnabled());
}
