/*
 * Sets up a shared starting state for the payroll screen tests. It clears the payroll, salary and
 * employee tables and adds workplaces W1 and W2. It logs on a clerk with the ADMINISTRATOR role at
 * W1 and loads the database error texts. It also installs a dialog hook that records each message
 * box text and answers it without user input. TearDown removes the hook and clears the texts
 * before the base teardown, so no later test sees this fixture's answers.
 */
#pragma once

#include <QApplication>
#include <QTest>

#include "admin/UserSetup.h"
#include "framework/DbErrorMessages.h"
#include "framework/Sql.h"
#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"

// The payroll screens' world: workplaces W1 and W2, the clerk of W1 logged on with every right,
// the shipped language, and no payroll rows. Message boxes are answered (Yes to questions) and
// their texts kept in boxes.
class TPayrollTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        // Tables are emptied with each table's rows going before the rows they name, since a
        // foreign key refuses, for example, deleting an employee that a payroll template still
        // names.
        for (const char* table :
             {"CRV_PROL_PayrollTemplateItem", "CRV_PROL_PayrollTemplate", "CRV_EMPL_EmployeeSalaryTemplate",
              "CRV_PROL_SalaryTemplateItem", "CRV_PAY_SalaryTemplate", "CRV_PROL_SalaryComponent",
              "CRV_PROL_SalaryComponentGroup", "CRV_EMPL_EmployeeMap", "CRV_EMPL_Employee"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        Exec("DELETE FROM CRV_SYS_ConfigurationWorkplace WHERE szObjectId IN ('TSalaryComponent', 'TCurrency')");
        AddWorkplaces({"W1", "W2"});
        // Removing an earlier clerk first lets AddUser run again on a database left by a previous
        // run.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        LogOn("clerk", "W1");
        TDbErrorMessages::SetTexts(dm->SectionTexts(TDbErrorMessages::SectionName()));
        // Every box's text is appended to boxes in the order shown; confirmations get Yes and
        // every other kind gets Ok, so no test blocks on a modal box.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TDbErrorMessages::SetTexts({});
        TWindowTest::TearDown();
    }
    // REPLACE overwrites an existing row with the same key, so calling this twice for one setting
    // keeps only the last value.
    void SetConfig(const QString& owner, const QString& key, const QString& value, const QString& workplace = "W1")
    {
        Exec(QStringLiteral("REPLACE INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, "
                            "szValue) VALUES (%1, %2, %3, %4)")
                 .arg(TSql::Text(workplace).Text(), TSql::Text(owner).Text(), TSql::Text(key).Text(),
                      TSql::Text(value).Text()));
    }
    // INSERT IGNORE makes repeated calls harmless, and each row's brief is its own id because %1
    // and %2 are used twice.
    void AddCategory(const QString& id, const QStringList& items)
    {
        Exec(QStringLiteral("INSERT IGNORE INTO CRV_GEN_Category (szCategoryId, szBrief) VALUES (%1, %1)")
                 .arg(TSql::Text(id).Text()));
        for (const QString& item : items)
            Exec(QStringLiteral("INSERT IGNORE INTO CRV_GEN_CategoryItem (szCategoryId, szCategoryItemId, szBrief) "
                                "VALUES (%1, %2, %2)")
                     .arg(TSql::Text(id).Text(), TSql::Text(item).Text()));
    }
    void Show(QWidget* window)
    {
        window->resize(900, 600);
        window->show();
        QApplication::setActiveWindow(window);
        // A failed ASSERT here ends only Show, not the calling test, which goes on with the
        // failure recorded.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    QStringList boxes;
};
