/*
 * Tests the ISalaryTemplate manager directly against the test database, with no screens. SetUp
 * empties the tables so that each row is deleted before the rows it refers to. It then seeds
 * workplaces WP1 and WP2, two currencies and the components BASIC and MEAL. Template builds an
 * unsaved entry from "component amount currency" strings, and Lines reads stored lines back in the
 * same form. This lets a test compare what went in with what came out as two string lists.
 */
#include <gtest/gtest.h>

#include "framework/Errors.h"
#include "payroll/InterfaceSalaryComponent.h"
#include "payroll/InterfaceSalaryComponentGroup.h"
#include "payroll/InterfaceSalaryTemplate.h"
#include "tests/support/TestDatabase.h"

namespace {
class SalaryTemplate : public TDatabaseTest
{
protected:
    void SetUp() override
    {
        TDatabaseTest::SetUp();
        // Assignments and employees go first, then lines, templates, components and groups. An
        // assignment blocks deleting its template, and a line blocks deleting its component, as
        // ATemplateOrComponentInUseIsNotDeleted shows.
        Exec("DELETE FROM CRV_EMPL_EmployeeSalaryTemplate");
        Exec("DELETE FROM CRV_EMPL_Employee");
        Exec("DELETE FROM CRV_PROL_SalaryTemplateItem");
        Exec("DELETE FROM CRV_PAY_SalaryTemplate");
        Exec("DELETE FROM CRV_PROL_SalaryComponent");
        Exec("DELETE FROM CRV_PROL_SalaryComponentGroup");
        AddWorkplaces({"WP1", "WP2"});
        // Currencies are never deleted here, so INSERT IGNORE tolerates rows left by earlier runs;
        // the other tables were just emptied and take plain INSERT.
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('IDR', 'Rupiah'), "
            "('USD', 'US dollar')");
        Exec("INSERT INTO CRV_PROL_SalaryComponentGroup (szComponentGroupId, szBrief) VALUES ('ALW', 'Allowances')");
        Exec(
            "INSERT INTO CRV_PROL_SalaryComponent (szSalaryComponentId, szBrief, szComponentGroupId) VALUES "
            "('BASIC', 'Basic', 'ALW'), ('MEAL', 'Meal', 'ALW')");
        templates = factory->Get<ISalaryTemplate>(TSalaryTemplateConstants::ManagerClassName());
    }
    static std::unique_ptr<TEntrySalaryTemplate> Template(const QString& wp, const QString& name,
                                                          const QStringList& lines)
    {
        auto t = std::make_unique<TEntrySalaryTemplate>();
        t->szWorkplaceId = wp;
        t->szTemplateName = name;
        t->szDescription = QStringLiteral("About %1").arg(name);
        for (const QString& line : lines) {  // "component amount currency"
            // Each line string must hold exactly three space-separated parts. parts[1] goes
            // through TAmount::Parse, so "25.5" is stored and later printed as "25.5".
            const QStringList parts = line.split(' ');
            auto item = std::make_unique<TEntrySalaryTemplateItem>();
            item->szSalaryComponentId = parts[0];
            item->decAmount = TAmount::Parse(parts[1]);
            item->szCurrencyId = parts[2];
            t->Items.push_back(std::move(item));
        }
        return t;
    }
    // The stored lines of a template, "component amount currency" in the order GetEntry gives.
    QStringList Lines(const QString& id)
    {
        QStringList lines;
        const auto stored = templates->GetEntry(id);
        if (stored)
            for (const auto& i : stored->Items)
                lines
                    << QStringLiteral("%1 %2 %3").arg(i->szSalaryComponentId, i->decAmount.ToString(), i->szCurrencyId);
        return lines;
    }
    ISalaryTemplate* templates = nullptr;
};
}  // namespace

TEST_F(SalaryTemplate, NamesAndIdsBelongToTheirWorkplace)
{
    Exec(
        "INSERT INTO CRV_PAY_SalaryTemplate (szWorkplaceId, szTemplateName) VALUES "
        "('WP1', 'Staff'), ('WP1', 'O''Neil grade'), ('WP2', 'Staff')");
    // Each pair has the template name as Key and an empty Value. A workplace with no templates
    // gets nullptr, not an empty list. The name with an apostrophe is listed intact.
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
    // A name that exists only in another workplace leaves the id empty, and so does IsEntryExist
    // for that workplace.
    templates->GetTemplateIdByName("WP2", "O'Neil grade", none);
    EXPECT_EQ(id1, SelectText("SELECT intTemplateId FROM CRV_PAY_SalaryTemplate WHERE szWorkplaceId = 'WP1' AND "
                              "szTemplateName = 'Staff'"));
    EXPECT_NE(id1, id2);
    EXPECT_EQ(none, "");
    EXPECT_TRUE(templates->IsEntryExist("WP1", "O'Neil grade"));
    EXPECT_FALSE(templates->IsEntryExist("WP2", "O'Neil grade"));
    // A template written before descriptions existed reads as an empty description.
    EXPECT_EQ(templates->GetEntry(id1)->szDescription, "");
}

TEST_F(SalaryTemplate, ATemplateIsStoredWithItsLinesInOrderAndUpdatedUnderItsId)
{
    // The lines are stored in the given order, even with MEAL twice in two currencies and a zero
    // amount. AddEntry writes the new id back into the entry.
    auto t = Template("WP1", "Staff A", {"MEAL 25.5 USD", "BASIC 6500000 IDR", "MEAL 0 IDR"});
    templates->AddEntry(*t);
    const QString id = t->intTemplateId;
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(Lines(id), QStringList({"MEAL 25.5 USD", "BASIC 6500000 IDR", "MEAL 0 IDR"}));
    const auto stored = templates->GetEntry(id);
    EXPECT_EQ(stored->szTemplateName, "Staff A");
    EXPECT_EQ(stored->szWorkplaceName, "WP1");
    EXPECT_EQ(stored->szDescription, "About Staff A");
    EXPECT_TRUE(stored->dtmTimestamp.isValid());
    // Each line read back carries its template's id and name.
    EXPECT_EQ(stored->Items[0]->intTemplateId, id);
    EXPECT_EQ(stored->Items[0]->szTemplateName, "Staff A");

    // UpdateEntry replaces the whole set of lines: three lines become two, and the description
    // with an apostrophe is stored as typed.
    auto changed = Template("WP1", "Staff A", {"BASIC 7000000 IDR", "MEAL 30 USD"});
    changed->intTemplateId = id;
    changed->szDescription = "It's changed";
    templates->UpdateEntry(*changed);
    EXPECT_EQ(Lines(id), QStringList({"BASIC 7000000 IDR", "MEAL 30 USD"}));
    EXPECT_EQ(templates->GetEntry(id)->szDescription, "It's changed");

    // A template without lines is a template still.
    auto empty = Template("WP1", "Staff A", {});
    empty->intTemplateId = id;
    // Updating with no lines removes every line but leaves the template itself.
    templates->UpdateEntry(*empty);
    EXPECT_TRUE(Lines(id).isEmpty());
    EXPECT_TRUE(templates->GetEntry(id));
}

TEST_F(SalaryTemplate, AFailingLineLeavesNothingBehind)
{
    struct Case
    {
        const char* name;
        QStringList lines;
    };
    // In each case only the second line refers to a missing row (component NONE or currency XXX).
    // The valid first line and the template row must be undone along with it.
    const Case cases[] = {
        {"unknown component", {"BASIC 1 IDR", "NONE 1 IDR"}},
        {"unknown currency", {"BASIC 1 IDR", "MEAL 1 XXX"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = Template("WP1", "Broken", c.lines);
        EXPECT_THROW(templates->AddEntry(*t), EDatabaseError);
        EXPECT_EQ(t->intTemplateId, "");  // the record is as it came in
        EXPECT_FALSE(templates->IsEntryExist("WP1", "Broken"));
        EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_PROL_SalaryTemplateItem"), 0);
    }
    auto kept = Template("WP1", "Kept", {"BASIC 1 IDR"});
    templates->AddEntry(*kept);
    // The failing update has a valid first line and an invalid second one. Afterwards the old line
    // and the old description are still there, so the update's changes are undone together.
    auto broken = Template("WP1", "Kept", {"MEAL 2 IDR", "NONE 1 IDR"});
    broken->intTemplateId = kept->intTemplateId;
    EXPECT_THROW(templates->UpdateEntry(*broken), EDatabaseError);
    EXPECT_EQ(Lines(kept->intTemplateId), QStringList{"BASIC 1 IDR"});
    EXPECT_EQ(templates->GetEntry(kept->intTemplateId)->szDescription, "About Kept");

    // The same name twice in one workplace is refused by the database as well.
    auto twice = Template("WP1", "Kept", {});
    EXPECT_THROW(templates->AddEntry(*twice), EDatabaseError);
    // An id that is not a plain number is refused with EAppError, not EDatabaseError.
    EXPECT_THROW(templates->GetEntry("1; DROP TABLE CRV_PAY_SalaryTemplate"), EAppError);
}

// Each connection reads back the id of its own insert, whatever another inserted meanwhile.
TEST_F(SalaryTemplate, TwoConnectionsAddingAtOnceEachReadTheirOwnId)
{
    // The second connection gets its own factory. Its currentUser returns nullptr, since no user
    // is logged on there.
    auto other = TTestDatabase::Instance().NewConnection();
    TManagerEnvironment environment;
    environment.connection = other.get();
    environment.currentUser = [] { return nullptr; };
    TFactoryObject otherFactory(std::move(environment));
    auto* otherTemplates = otherFactory.Get<ISalaryTemplate>(TSalaryTemplateConstants::ManagerClassName());

    // The procedure inserts 'First' on this connection and leaves it uncommitted. The other
    // connection then adds 'Second', yet SalaryTemplate_GetLastId here still returns the id of
    // 'First'.
    connection->ExecSQL("CALL SalaryTemplate_AddEntry('WP1', 'First', '')");  // not committed yet
    auto second = Template("WP2", "Second", {"BASIC 1 IDR"});
    otherTemplates->AddEntry(*second);
    const QString first = SelectText("SELECT SalaryTemplate_GetLastId()");
    connection->Commit();

    // Different workplaces and names keep the two inserts from colliding on the name rule.
    EXPECT_EQ(first, SelectText("SELECT intTemplateId FROM CRV_PAY_SalaryTemplate WHERE szTemplateName = 'First'"));
    EXPECT_EQ(second->intTemplateId,
              SelectText("SELECT intTemplateId FROM CRV_PAY_SalaryTemplate WHERE szTemplateName = 'Second'"));
    EXPECT_NE(first, second->intTemplateId);
    EXPECT_EQ(Lines(second->intTemplateId), QStringList{"BASIC 1 IDR"});
    other->Rollback();
}

TEST_F(SalaryTemplate, ATemplateOrComponentInUseIsNotDeleted)
{
    auto t = Template("WP1", "Staff A", {"BASIC 1 IDR"});
    templates->AddEntry(*t);
    auto* components = factory->Get<ISalaryComponent>(TSalaryComponentConstants::ManagerClassName());
    auto* groups = factory->Get<ISalaryComponentGroup>(TSalaryComponentGroupConstants::ManagerClassName());
    Exec("INSERT INTO CRV_EMPL_Employee (szEmployeeId, szEmployeeName) VALUES ('E1', 'Ann')");
    // The INSERT has no column list, so it relies on the table's column order of employee id, then
    // template id.
    Exec(QStringLiteral("INSERT INTO CRV_EMPL_EmployeeSalaryTemplate VALUES ('E1', %1)").arg(t->intTemplateId));

    // While E1 is assigned, deleting the template, its component BASIC or the group ALW throws,
    // and nothing is removed.
    EXPECT_THROW(templates->DeleteEntry(t->intTemplateId), EDatabaseError);
    EXPECT_THROW(components->DeleteEntry("BASIC"), EDatabaseError);
    EXPECT_THROW(groups->DeleteEntry("ALW"), EDatabaseError);
    EXPECT_EQ(Lines(t->intTemplateId), QStringList{"BASIC 1 IDR"});
    EXPECT_TRUE(components->IsEntryExist("BASIC"));

    // Once the assignment is gone, the template deletes along with its lines. BASIC, no longer
    // used by any line, then deletes too.
    Exec("DELETE FROM CRV_EMPL_EmployeeSalaryTemplate");
    templates->DeleteEntry(t->intTemplateId);
    EXPECT_FALSE(templates->GetEntry(t->intTemplateId));
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_PROL_SalaryTemplateItem"), 0);
    components->DeleteEntry("BASIC");
    EXPECT_FALSE(components->IsEntryExist("BASIC"));
}
