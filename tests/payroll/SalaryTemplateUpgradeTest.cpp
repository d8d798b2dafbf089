/*
 * Checks that loading the schema again upgrades a database of the earlier salary template shape
 * without losing templates or assignments, and that a second load changes nothing. The test
 * removes the lines table, the description and timestamp columns, and the recorded SalaryTemplate
 * steps. It then inserts templates with fixed ids plus assignments and snapshots them as text
 * through Rows. After LoadAgain it compares the snapshots, adds a line through the manager, loads
 * once more and compares again.
 */
#include <gtest/gtest.h>

#include "payroll/InterfaceSalaryTemplate.h"
#include "tests/support/TestDatabase.h"

namespace {
// A database made before the payroll screens: salary templates had a workplace and a name only,
// and employees were assigned to them.
class SalaryTemplateUpgrade : public TDatabaseTest
{
protected:
    // The factory and connection are released before the load script runs, and a new connection is
    // opened after it. The exit code is asserted only at the end, so a failed load still leaves
    // the fixture with a connection.
    void LoadAgain()
    {
        factory.reset();
        connection.reset();
        const int exitCode =
            TTestDatabase::RunDbScript({QStringLiteral("load"), TTestDatabase::Instance().Params().database});
        connection = TTestDatabase::Instance().NewConnection();
        UseSectionTexts(nullptr);
        ASSERT_EQ(exitCode, 0);
    }
    QString Rows(const QString& sql)
    {
        QStringList rows;
        // Rows joins the first column of every row with '|' and then rolls back, so reading leaves
        // no transaction open.
        for (auto q = connection->Open(sql); !q->Eof(); q->Next())
            rows << q->Fields(0).AsString();
        connection->Rollback();
        return rows.join('|');
    }
};
}  // namespace

TEST_F(SalaryTemplateUpgrade, TemplatesAndAssignmentsOfAnEarlierDatabaseStay)
{
    Exec("DELETE FROM CRV_EMPL_EmployeeSalaryTemplate");
    Exec("DELETE FROM CRV_EMPL_Employee");
    Exec("DELETE FROM CRV_PROL_SalaryTemplateItem");
    Exec("DELETE FROM CRV_PAY_SalaryTemplate");
    AddWorkplaces({"W1", "W2"});
    // Back to the earlier shape: no lines, no description, no timestamp, no steps run.
    Exec("DROP VIEW IF EXISTS View_SalaryTemplateItem_SalaryTemplateItem");
    Exec("DROP TABLE CRV_PROL_SalaryTemplateItem");
    Exec("ALTER TABLE CRV_PAY_SalaryTemplate DROP COLUMN szDescription, DROP COLUMN dtmTimestamp");
    // Without these step rows, the load treats the SalaryTemplate steps as not yet applied.
    Exec("DELETE FROM CRV_SYS_SchemaStep WHERE szStepId LIKE 'SalaryTemplate-%'");
    Exec(
        "INSERT INTO CRV_PAY_SalaryTemplate (intTemplateId, szWorkplaceId, szTemplateName) VALUES "
        "(41, 'W1', 'Staff'), (57, 'W2', 'Manager''s')");
    Exec(
        "INSERT INTO CRV_EMPL_Employee (szEmployeeId, szEmployeeName) VALUES ('E1', 'Ann'), ('E2', 'Bo'), "
        "('E3', 'Cy')");
    Exec("INSERT INTO CRV_EMPL_EmployeeSalaryTemplate VALUES ('E1', 41), ('E2', 41), ('E3', 57)");
    const QString templatesSql =
        "SELECT CONCAT_WS(',', intTemplateId, szWorkplaceId, szTemplateName) FROM CRV_PAY_SalaryTemplate ORDER BY 1";
    const QString assignmentsSql =
        "SELECT CONCAT_WS(',', szEmployeeId, intTemplateId) FROM CRV_EMPL_EmployeeSalaryTemplate ORDER BY 1";
    const QString templates = Rows(templatesSql);
    const QString assignments = Rows(assignmentsSql);

    LoadAgain();
    EXPECT_EQ(Rows(templatesSql), templates);
    EXPECT_EQ(Rows(assignmentsSql), assignments);
    // Each row reads id, description and whether the timestamp is set. "41::1" means id 41, an
    // empty description and a non-null timestamp.
    EXPECT_EQ(Rows("SELECT CONCAT(intTemplateId, ':', szDescription, ':', dtmTimestamp IS NOT NULL) "
                   "FROM View_SalaryTemplate_SalaryTemplate ORDER BY 1"),
              "41::1|57::1");

    // The templates take lines now, under the ids they had.
    auto* manager = factory->Get<ISalaryTemplate>(TSalaryTemplateConstants::ManagerClassName());
    Exec("INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('IDR', 'Rupiah')");
    Exec("INSERT IGNORE INTO CRV_PROL_SalaryComponentGroup (szComponentGroupId, szBrief) VALUES ('ALW', '')");
    Exec(
        "INSERT IGNORE INTO CRV_PROL_SalaryComponent (szSalaryComponentId, szBrief, szComponentGroupId) "
        "VALUES ('BASIC', '', 'ALW')");
    // The upgraded template 41 takes a line under its kept id, and the name with an apostrophe in
    // W2 still maps to 57.
    auto staff = manager->GetEntry("41");
    ASSERT_TRUE(staff);
    auto line = std::make_unique<TEntrySalaryTemplateItem>();
    line->szSalaryComponentId = "BASIC";
    line->decAmount = TAmount::Parse("100");
    line->szCurrencyId = "IDR";
    staff->Items.push_back(std::move(line));
    manager->UpdateEntry(*staff);
    QString id;
    manager->GetTemplateIdByName("W2", "Manager's", id);
    EXPECT_EQ(id, "57");

    // A second load changes nothing.
    const QString steps = Rows("SELECT CONCAT_WS(',', szStepId, dtmApplied) FROM CRV_SYS_SchemaStep ORDER BY 1");
    const QString lines = Rows(
        "SELECT CONCAT_WS(',', intTemplateId, szSalaryComponentId, decAmount) "
        "FROM CRV_PROL_SalaryTemplateItem ORDER BY 1");
    LoadAgain();
    EXPECT_EQ(Rows(templatesSql), templates);
    EXPECT_EQ(Rows(assignmentsSql), assignments);
    EXPECT_EQ(Rows("SELECT CONCAT_WS(',', szStepId, dtmApplied) FROM CRV_SYS_SchemaStep ORDER BY 1"), steps);
    EXPECT_EQ(Rows("SELECT CONCAT_WS(',', intTemplateId, szSalaryComponentId, decAmount) "
                   "FROM CRV_PROL_SalaryTemplateItem ORDER BY 1"),
              lines);
    // decAmount is stored with four decimals, so the amount 100 reads as "100.0000".
    EXPECT_EQ(lines, "41,BASIC,100.0000");
}
