/*
 * Tests the department and division reference data through the IDepartment and IDivision managers
 * and through their list frames and edit dialogs. SetUp clears employees, divisions and
 * departments, creates two workplaces, and logs a clerk on at the second one, "W'2", whose id
 * holds a quote. So the frames list only that workplace's rows, and every query for it carries a
 * quote in its key. AddDepartment and AddDivision write through the managers, and Rows reads
 * whatever the frame's query currently holds into sorted strings. The tests cover per-workplace
 * keys, refused deletes of rows still in use, dialog round trips through EntityRoundTrip, and the
 * order in which dialog checks report.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "admin/UserSetup.h"
#include "framework/Errors.h"
#include "reference/Dialog_EditDepartment.h"
#include "reference/Dialog_EditDivision.h"
#include "reference/Frame_DataBrowserDepartment.h"
#include "reference/Frame_DataBrowserDivision.h"
#include "reference/InterfaceDepartment.h"
#include "reference/InterfaceDivision.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"

namespace {
class Department : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        // Employees go first, then divisions, then departments, so each referring row is removed
        // before the row it refers to; RecordsInUseAreNotDeleted expects the database to refuse
        // the other order.
        Exec("DELETE FROM CRV_EMPL_Employee");
        Exec("DELETE FROM CRV_GEN_Division");
        Exec("DELETE FROM CRV_GEN_Department");
        AddWorkplaces({"WP1", "W'2"});
        // A clerk row from an earlier test is removed so each test adds the clerk afresh with the
        // W'2 workplace.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W'2");
        LogOn("clerk", "W'2");
        // The managers are fetched after LogOn; tests call them directly to set up rows and to
        // check what the screens should show.
        departments = dm->Factory->Get<IDepartment>(TDepartmentConstants::ManagerClassName());
        divisions = dm->Factory->Get<IDivision>(TDivisionConstants::ManagerClassName());
    }
    void AddDepartment(const QString& wp, const QString& id, const QString& name)
    {
        TEntryDepartment e;
        e.szWorkplaceId = wp;
        e.szDepartmentId = id;
        e.szDepartmentName = name;
        departments->AddEntry(e);
    }
    void AddDivision(const QString& wp, const QString& dept, const QString& id, const QString& name)
    {
        TEntryDivision e;
        e.szWorkplaceId = wp;
        e.szDepartmentId = dept;
        e.szDivisionId = id;
        e.szDivisionName = name;
        divisions->AddEntry(e);
    }
    // The fields of every row the list shows, joined by "/".
    static QStringList Rows(TFrameDataBrowser& frame, const QStringList& fields)
    {
        QStringList rows;
        for (frame.qryBrowser->First(); !frame.qryBrowser->Eof(); frame.qryBrowser->Next()) {
            QStringList row;
            for (const QString& f : fields)
                row << frame.Value(f);
            rows << row.join('/');
        }
        rows.sort();
        return rows;
    }
    IDepartment* departments = nullptr;
    IDivision* divisions = nullptr;
};
}  // namespace

// Both workplaces hold department FIN and division AP under different names. Only the W'2 row may
// appear, and its department name must come from the same workplace, not "Finance one".
TEST_F(Department, EachWorkplaceListsItsOwnDivisionsWithItsOwnDepartmentName)
{
    AddDepartment("WP1", "FIN", "Finance one");
    AddDepartment("W'2", "FIN", "Finance two");
    AddDivision("WP1", "FIN", "AP", "Payables one");
    AddDivision("W'2", "FIN", "AP", "Payables two");

    TFrameDataBrowserDivision frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // An empty keyword followed by Return runs the list unfiltered, so only the logged-on
    // workplace limits the rows.
    frame.edKeyword->clear();
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    EXPECT_EQ(Rows(frame, {"szWorkplaceId", "szDepartmentId", "szDivisionId", "szDepartmentName"}),
              QStringList{"W'2/FIN/AP/Finance two"});
    EXPECT_TRUE(frame.bEmpty->isHidden());

    // The manager is asked for WP1 directly, not for the logged-on workplace, and still joins that
    // workplace's own department name; the expected szWpName equals the id for workplaces made by
    // AddWorkplaces.
    const auto listed = divisions->GetEntries("WP1", "FIN");
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 1u);
    EXPECT_EQ(listed->at(0)->szDepartmentName, "Finance one");
    EXPECT_EQ(listed->at(0)->szWpName, "WP1");

    TFrameDataBrowserDepartment departmentsFrame;
    departmentsFrame.show();
    // The department list is likewise limited to W'2 and is run with whatever keyword the new
    // frame starts with.
    QTest::keyClick(departmentsFrame.edKeyword, Qt::Key_Return);
    EXPECT_EQ(Rows(departmentsFrame, {"szWorkplaceId", "szDepartmentId", "szDepartmentName", "szWpName"}),
              QStringList{"W'2/FIN/Finance two/W'2"});
}

// A department is keyed by workplace and id, and a division by workplace, department and id, so
// the same ids may repeat under a different workplace or department.
TEST_F(Department, ExistenceIsPerWorkplaceAndDivisionsPerDepartment)
{
    AddDepartment("WP1", "FIN", "Finance");
    EXPECT_TRUE(departments->IsEntryExist("WP1", "FIN"));
    EXPECT_FALSE(departments->IsEntryExist("W'2", "FIN"));
    AddDepartment("W'2", "FIN", "Finance");  // the same id in another workplace
    AddDepartment("WP1", "OPS", "Operations");
    AddDivision("WP1", "FIN", "AP", "Payables");
    AddDivision("WP1", "OPS", "AP", "Planning");  // the same division id under another department
    EXPECT_TRUE(divisions->IsEntryExist("WP1", "OPS", "AP"));
    EXPECT_FALSE(divisions->IsEntryExist("W'2", "FIN", "AP"));

    QString name;
    // No OPS department exists in W'2, so the lookup is expected to leave name empty; the same
    // variable is then reused for the division name.
    departments->GetDepartmentName("W'2", "OPS", name);
    EXPECT_EQ(name, "");
    divisions->GetDivisionName("WP1", "OPS", "AP", name);
    EXPECT_EQ(name, "Planning");
    // The pair data is keyed by department id. A workplace with no departments gives nullptr, not
    // an empty list, and so does W'2 below, which has FIN but no divisions.
    const auto pairs = departments->GetEntryPairData("WP1");
    ASSERT_TRUE(pairs);
    EXPECT_EQ(pairs->at(0)->Key, "FIN");
    EXPECT_EQ(departments->GetEntryPairData("NONE"), nullptr);
    EXPECT_EQ(divisions->GetEntryPairData("W'2", "FIN"), nullptr);
}

TEST_F(Department, RecordsInUseAreNotDeleted)
{
    AddDepartment("WP1", "FIN", "Finance");
    AddDivision("WP1", "FIN", "AP", "Payables");
    Exec("INSERT INTO CRV_EMPL_Employee (szEmployeeId, szEmployeeName) VALUES ('E1', 'Ann')");
    // The values go in the map table's column order: employee, workplace, department, division, as
    // the Map helper in EmployeeTest fills them.
    Exec("INSERT INTO CRV_EMPL_EmployeeMap VALUES ('E1', 'WP1', 'FIN', 'AP')");
    // Each case must throw EDatabaseError; c.what labels the failing case, and both rows must
    // survive both attempts.
    const struct
    {
        const char* what;
        std::function<void()> erase;
    } cases[] = {
        {"department with a division", [&] { departments->DeleteEntry("WP1", "FIN"); }},
        {"division an employee is mapped to", [&] { divisions->DeleteEntry("WP1", "FIN", "AP"); }},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.erase(), EDatabaseError) << c.what;
    }
    EXPECT_TRUE(departments->IsEntryExist("WP1", "FIN"));
    EXPECT_TRUE(divisions->IsEntryExist("WP1", "FIN", "AP"));

    // With the employee gone the division is no longer in use, so the division is deleted before
    // its department; the reverse order would meet the first case's refusal.
    Exec("DELETE FROM CRV_EMPL_Employee");
    divisions->DeleteEntry("WP1", "FIN", "AP");
    departments->DeleteEntry("WP1", "FIN");
    EXPECT_FALSE(departments->IsEntryExist("WP1", "FIN"));
}

TEST_F(Department, DepartmentRoundTripThroughListAndDialog)
{
    TFrameDataBrowserDepartment frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The lookup reads every W'2 department and moves the one with the matching id out of the
    // returned list into the result; the rest of the list is freed with it. The last argument
    // names szWorkplaceId, the one field the round trip treats apart.
    EntityRoundTrip::Run<TDialogEditDepartment, TEntryDepartment>(
        frame, kDepartmentFields, "edDepartmentId",
        [&](const QString& id) -> std::unique_ptr<TEntryDepartment> {
            if (auto all = departments->GetEntries("W'2"))
                for (auto& e : *all)
                    if (e->szDepartmentId == id)
                        return std::move(e);
            return nullptr;
        },
        {}, {"szWorkplaceId"});
}

TEST_F(Department, DivisionRoundTripThroughListAndDialog)
{
    // The division dialog needs a department in the clerk's workplace to choose, so FIN is added
    // to W'2 first.
    AddDepartment("W'2", "FIN", "Finance");
    TFrameDataBrowserDivision frame;
    frame.resize(900, 600);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EntityRoundTrip::Run<TDialogEditDivision, TEntryDivision>(
        frame, kDivisionFields, "edDivisionId",
        [&](const QString& id) -> std::unique_ptr<TEntryDivision> {
            if (auto all = divisions->GetEntries("W'2", "FIN"))
                for (auto& e : *all)
                    if (e->szDivisionId == id)
                        return std::move(e);
            return nullptr;
        },
        {}, {"szWorkplaceId"});
}

TEST_F(Department, DialogsRefuseInTheOrderOfTheirChecks)
{
    AddDepartment("W'2", "FIN", "Finance");
    AddDivision("W'2", "FIN", "AP", "Payables");
    QStringList boxes;
    // The hook stands in for message boxes, recording each message and answering OK, so each click
    // must raise exactly one message: the first check that fails.
    TDialogs::SetAnswerHook([&](TDialogKind, const QString& message) {
        boxes << message;
        return TModalResult::mrOk;
    });
    TDialogEditDepartment d(QString(), "Add", 0);
    d.show();
    const struct
    {
        QString id, name, message;
    } departmentCases[] = {
        {" ", "Name", "The department id must be filled."},
        {" FIN ", "Name", "The department already exists in this workplace."},
        {"NEW", " ", "The department name must be filled."},
    };
    for (const auto& c : departmentCases) {
        boxes.clear();
        d.edDepartmentId->setText(c.id);
        d.memoDepartmentName->setPlainText(c.name);
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{c.message});
    }
    // None of the refused clicks stored anything, including the last case, whose id was new.
    EXPECT_FALSE(departments->IsEntryExist("W'2", "NEW"));

    TDialogEditDivision v(QString(), "Add", 0);
    v.show();
    // The department choice lists only departments of the clerk's workplace; W'2 has just FIN.
    EXPECT_EQ(v.edDepartment->count(), 1);
    const struct
    {
        int department;
        QString id, name, message;
    } divisionCases[] = {
        {-1, "AR", "Name", "The department must be chosen."},
        {0, "", "Name", "The division id must be filled."},
        {0, "AP", "Name", "The division already exists in this department."},
        {0, "AR", "", "The division name must be filled."},
    };
    for (const auto& c : divisionCases) {
        boxes.clear();
        v.edDepartment->setCurrentIndex(c.department);
        v.edDivisionId->setText(c.id);
        v.memoDivisionName->setPlainText(c.name);
        v.bAdd->click();
        EXPECT_EQ(boxes, QStringList{c.message});
    }
    EXPECT_FALSE(divisions->IsEntryExist("W'2", "FIN", "AR"));
    // The hook is cleared so later code sees ordinary dialogs again.
    TDialogs::SetAnswerHook(nullptr);
}
