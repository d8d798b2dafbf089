#include <gtest/gtest.h>

#include "payroll/InterfaceSalaryTemplate.h"
#include "tests/support/TestDatabase.h"

namespace {
class SalaryTemplate : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        Exec("DELETE FROM CRV_EMPL_EmployeeSalaryTemplate");
        Exec("DELETE FROM CRV_PAY_SalaryTemplate");
        AddWorkplaces({"WP1", "WP2"});
        templates = factory->Get<ISalaryTemplate>(TSalaryTemplateConstants::ManagerClassName());
    }
    ISalaryTemplate* templates = nullptr;
};
}  // namespace

TEST_F(SalaryTemplate, NamesAndIdsBelongToTheirWorkplace)
{
    Exec(
        "INSERT INTO CRV_PAY_SalaryTemplate (szWorkplaceId, szTemplateName) VALUES "
        "('WP1', 'Staff'), ('WP1', 'O''Neil grade'), ('WP2', 'Staff')");
    const auto names = templates->GetSalaryTemplatePairDataEntries("WP1");
    ASSERT_TRUE(names);
    QStringList keys;
    for (const auto& p : *names) {
        keys << p->Key;
        EXPECT_EQ(p->Value, "");
    }
    keys.sort();
    EXPECT_EQ(keys, QStringList({"O'Neil grade", "Staff"}));
    EXPECT_EQ(templates->GetSalaryTemplatePairDataEntries("NONE"), nullptr);

    QString id1, id2, none;
    templates->GetTemplateIdByName("WP1", "Staff", id1);
    templates->GetTemplateIdByName("WP2", "Staff", id2);
    templates->GetTemplateIdByName("WP2", "O'Neil grade", none);
    EXPECT_EQ(id1, SelectText("SELECT intTemplateId FROM CRV_PAY_SalaryTemplate WHERE szWorkplaceId = 'WP1' AND "
                              "szTemplateName = 'Staff'"));
    EXPECT_NE(id1, id2);
    EXPECT_EQ(none, "");
}
