/*
 * Tests the payroll template dialog and list frame together with the IPayrollTemplate manager
 * taken from dm->Factory. SetUp maps three active employees to W1 and one to W2, so the dialog's
 * grid for W1 lists three rows. Rows and Tick read and set the grid's first column (employee id)
 * and third column (check state). Employees reads a stored template through the manager, so each
 * test compares what the dialog or list did with what was stored. Message boxes are answered and
 * recorded by the fixture's hook.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "framework/Errors.h"
#include "payroll/Dialog_EditPayrollTemplate.h"
#include "payroll/Frame_DataBrowserPayrollTemplate.h"
#include "payroll/InterfacePayrollTemplate.h"
#include "tests/payroll/PayrollFixture.h"
#include "ui/LineGrid.h"

namespace {
class PayrollTemplate : public TPayrollTest
{
protected:
    void SetUp() override
    {
        TPayrollTest::SetUp();
        // Divisions are deleted before departments and inserted after them, since each division
        // row carries a department id.
        Exec("DELETE FROM CRV_GEN_Division");
        Exec("DELETE FROM CRV_GEN_Department");
        Exec("INSERT INTO CRV_GEN_Department VALUES ('W1', 'ADM', 'Admin'), ('W2', 'ADM', 'Admin')");
        Exec("INSERT INTO CRV_GEN_Division VALUES ('W1', 'ADM', 'GEN', 'General'), ('W2', 'ADM', 'GEN', 'General')");
        Exec(
            "INSERT INTO CRV_EMPL_Employee (szEmployeeId, szEmployeeName) VALUES ('E-014', 'Ann'), "
            "('E-022', 'Bo'), ('E-030', 'Cy'), ('E-040', 'Di')");
        // E-040 belongs to W2 only, so it never shows in W1's grid.
        Exec(
            "INSERT INTO CRV_EMPL_EmployeeMap VALUES ('E-014', 'W1', 'ADM', 'GEN'), ('E-022', 'W1', 'ADM', 'GEN'), "
            "('E-030', 'W1', 'ADM', 'GEN'), ('E-040', 'W2', 'ADM', 'GEN')");
        // The manager reads and writes templates directly, with no screen involved.
        templates = dm->Factory->Get<IPayrollTemplate>(TPayrollTemplateConstants::ManagerClassName());
    }
    // The rows of the dialog's grid, "id:ticked" in row order.
    static QStringList Rows(TDialogEditPayrollTemplate& d)
    {
        QStringList rows;
        QAbstractItemModel* model = d.dbgEmployees->Model();
        for (int row = 0; row < d.dbgEmployees->RowCount(); ++row)
            rows << QStringLiteral("%1:%2").arg(
                model->index(row, 0).data().toString(),
                model->index(row, 2).data(Qt::CheckStateRole).toInt() == Qt::Checked ? "1" : "0");
        return rows;
    }
    // Ticks the employee's row as a click on its check box does.
    static void Tick(TDialogEditPayrollTemplate& d, const QString& employeeId, bool on = true)
    {
        QAbstractItemModel* model = d.dbgEmployees->Model();
        for (int row = 0; row < d.dbgEmployees->RowCount(); ++row)
            if (model->index(row, 0).data().toString() == employeeId) {
                model->setData(model->index(row, 2), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
                return;
            }
        // ADD_FAILURE does not stop the test, so later checks still run and report.
        ADD_FAILURE() << "no row of " << employeeId.toStdString();
    }
    QStringList Employees(const QString& wp, const QString& id)
    {
        QStringList ids;
        // A missing template gives null, which returns an empty list.
        if (const auto t = templates->GetEntry(wp, id))
            for (const auto& i : t->Items)
                ids << i->szEmployeeId;
        return ids;
    }

    IPayrollTemplate* templates = nullptr;
};
}  // namespace

TEST_F(PayrollTemplate, TheTickedActiveEmployeesMakeTheTemplate)
{
    TFrameDataBrowserPayrollTemplate frame;
    Show(&frame);
    {
        // The block ends the dialog before the stored templates are read.
        TDialogEditPayrollTemplate d(QString(), "Add", 0);
        d.BrowserFrame = &frame;
        Show(&d);
        EXPECT_EQ(Rows(d), QStringList({"E-014:0", "E-022:0", "E-030:0"}));  // W1's active employees
        // The surrounding spaces are dropped on save, since the template is found as OFFICE below.
        d.edPayrollTemplateId->setText(" OFFICE ");
        Tick(d, "E-022");
        // The ticks are made in the order E-022 then E-014, yet the stored items come back as
        // E-014, E-022.
        Tick(d, "E-014");
        d.bAdd->click();
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
        // After Add the id is cleared and every tick removed, so the dialog is ready for the next
        // template.
        EXPECT_EQ(d.edPayrollTemplateId->text(), "");
        EXPECT_EQ(Rows(d), QStringList({"E-014:0", "E-022:0", "E-030:0"}));  // ready for the next one

        // A template of no employee is saved as well.
        d.edPayrollTemplateId->setText("EMPTY");
        d.bAdd->click();
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    }
    EXPECT_EQ(Employees("W1", "OFFICE"), QStringList({"E-014", "E-022"}));
    const auto empty = templates->GetEntry("W1", "EMPTY");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Items.empty());
    EXPECT_EQ(empty->szWorkplaceName, "W1");
    EXPECT_TRUE(empty->dtmCreation.isValid());

    // E-022 leaves; the template is edited: the rows are the active ones, and E-022 stays in it.
    Exec("UPDATE CRV_EMPL_Employee SET isActive = 0 WHERE szEmployeeId = 'E-022'");
    // Return in the keyword field searches again, so OFFICE can be located.
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_TRUE(frame.dbgBrowser->Locate("szPayrollTemplateId", "OFFICE"));
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TDialogEditPayrollTemplate*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        opened = true;
        EXPECT_TRUE(d->edPayrollTemplateId->isReadOnly());
        EXPECT_EQ(d->edPayrollTemplateId->text(), "OFFICE");
        // E-022 is no longer a row because it is inactive; E-014 is ticked because OFFICE names
        // it.
        EXPECT_EQ(Rows(*d), QStringList({"E-014:1", "E-030:0"}));
        Tick(*d, "E-030");
        d->bSave->click();
        // Cancel is clicked only if Save left the dialog open, so a failed save cannot leave the
        // test stuck in the modal loop.
        if (d->isVisible())
            d->bCancel->click();
    });
    QTest::mouseClick(frame.bEdit, Qt::LeftButton);
    EXPECT_TRUE(opened);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // E-030 is added and E-022 is kept, though it had no row to untick; it comes last.
    EXPECT_EQ(Employees("W1", "OFFICE"), QStringList({"E-014", "E-030", "E-022"}));
}

TEST_F(PayrollTemplate, AnIdIsRefusedWhenEmptyOrTakenInItsWorkplace)
{
    // OFFICE is stored in W1 with no employees, directly through the manager.
    TEntryPayrollTemplate office;
    office.szWorkplaceId = "W1";
    office.szPayrollTemplateId = "OFFICE";
    templates->AddEntry(office);

    TDialogEditPayrollTemplate d(QString(), "Add", 0);
    Show(&d);
    // An id of only a space is refused as empty, and focus returns to the id field.
    d.edPayrollTemplateId->setText(" ");
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"The template id must be filled."});
    EXPECT_EQ(d.focusWidget(), d.edPayrollTemplateId);

    boxes.clear();
    d.edPayrollTemplateId->setText("OFFICE");
    // The tick shows that a refused id writes no employees: OFFICE in W1 stays empty.
    Tick(d, "E-030");
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"This workplace already has a payroll template of that id."});
    EXPECT_TRUE(Employees("W1", "OFFICE").isEmpty());
    EXPECT_EQ(d.edPayrollTemplateId->text(), "OFFICE");  // the input stays for the user to correct

    // Another workplace may use the id.
    office.szWorkplaceId = "W2";
    templates->AddEntry(office);
    auto keys = [](const std::unique_ptr<TPairList>& pairs) {
        QStringList k;
        if (pairs)
            for (const auto& p : *pairs)
                k << p->Key;
        return k;
    };
    EXPECT_EQ(keys(templates->GetPairDataEntries("W2")), QStringList{"OFFICE"});
    // A workplace without templates gives null rather than an empty list.
    EXPECT_EQ(templates->GetPairDataEntries("NONE"), nullptr);
    EXPECT_EQ(templates->GetEntry("W1", "NONE"), nullptr);
}

TEST_F(PayrollTemplate, TheListReselectsByCompositeKeyAndDeletesTheUsersOwn)
{
    // Each of the six templates has one item: E-014 in W1 and E-040 in W2.
    for (const char* wp : {"W1", "W2"})
        for (const char* id : {"A-DAY", "OFFICE", "ZONE"}) {
            TEntryPayrollTemplate t;
            t.szWorkplaceId = wp;
            t.szPayrollTemplateId = id;
            auto item = std::make_unique<TEntryPayrollTemplateItem>();
            item->szWorkplaceId = wp;
            item->szPayrollTemplateId = id;
            item->szEmployeeId = QLatin1String(wp) == "W1" ? "E-014" : "E-040";
            t.Items.push_back(std::move(item));
            templates->AddEntry(t);
        }
    TFrameDataBrowserPayrollTemplate frame;
    Show(&frame);
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    EXPECT_EQ(frame.qryBrowser->RecordCount(), 3);  // W1's only
    ASSERT_TRUE(frame.dbgBrowser->Locate("szPayrollTemplateId", "OFFICE"));
    // The keyword search keeps 2 of W1's 3 templates, and the current row stays on W1 OFFICE,
    // found again by workplace and id together.
    frame.edKeyword->setText("E");
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    EXPECT_EQ(frame.qryBrowser->RecordCount(), 2);
    EXPECT_EQ(frame.Value("szWorkplaceId") + frame.Value("szPayrollTemplateId"), "W1OFFICE");

    // The fixture's hook answers Yes to the delete question, so the deletion goes ahead.
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{"Delete the payroll template OFFICE?"});
    EXPECT_EQ(templates->GetEntry("W1", "OFFICE"), nullptr);
    // Only W1's OFFICE and its item are deleted; W2's template of the same id and its one item
    // remain.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_PROL_PayrollTemplateItem WHERE szPayrollTemplateId = 'OFFICE'"),
              1);  // W2's
    EXPECT_TRUE(templates->GetEntry("W2", "OFFICE"));

    // An employee a template names stays.
    EXPECT_THROW(Exec("DELETE FROM CRV_EMPL_Employee WHERE szEmployeeId = 'E-014'"), EDatabaseError);
    connection->Rollback();
}
