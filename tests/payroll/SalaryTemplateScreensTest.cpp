/*
 * Drives the salary template list frame, its edit dialog and the employee dialog as a user would,
 * on top of the payroll fixture, and checks what reaches the database through the ISalaryTemplate
 * manager. SetUp seeds IDR and USD, makes IDR the base currency of W1 and W2, and adds three
 * components in one group. Tests type grid lines with TypeLine and read the stored result back
 * with IdOf and Lines. Each message shown to the user lands in the fixture's boxes list, so each
 * step asserts it empty or equal to the expected text, and clears it between steps.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "payroll/Dialog_EditSalaryTemplate.h"
#include "payroll/Frame_DataBrowserSalaryTemplate.h"
#include "payroll/InterfaceSalaryTemplate.h"
#include "reference/Dialog_EditEmployee.h"
#include "reference/InterfaceEmployee.h"
#include "tests/payroll/PayrollFixture.h"
#include "tests/support/DocumentRoundTrip.h"
#include "ui/LineGrid.h"
#include "ui/PickEdit.h"

namespace {
class SalaryTemplateScreens : public TPayrollTest
{
protected:
    void SetUp() override
    {
        TPayrollTest::SetUp();
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('IDR', 'Rupiah'), "
            "('USD', 'US dollar')");
        // The base currency is set for W2 as well, because ANameIsUniqueWithinItsWorkplace logs on
        // to W2 and then opens the dialog there, where new lines also need a base currency.
        SetConfig("TCurrency", "Base currency id", "IDR", "W1");
        SetConfig("TCurrency", "Base currency id", "IDR", "W2");
        Exec("INSERT INTO CRV_PROL_SalaryComponentGroup (szComponentGroupId, szBrief) VALUES ('ALW', 'Allowances')");
        // Template lines must name an existing component, so every component the tests type
        // (BASIC, MEAL, TRANSPORT) is inserted here under the group ALW.
        Exec(
            "INSERT INTO CRV_PROL_SalaryComponent (szSalaryComponentId, szBrief, szComponentGroupId) VALUES "
            "('BASIC', 'Basic', 'ALW'), ('MEAL', 'Meal', 'ALW'), ('TRANSPORT', 'Transport', 'ALW')");
        // The manager is fetched by class name from the factory; ANameIsUniqueWithinItsWorkplace
        // fetches it again after LogOn switches the workplace.
        templates = dm->Factory->Get<ISalaryTemplate>(TSalaryTemplateConstants::ManagerClassName());
    }
    // Types one line into the grid's empty last row: the component, the amount and, when given,
    // the currency (a new line starts in the base currency).
    static void TypeLine(TDialogEditSalaryTemplate& d, const QString& component, const QString& amount,
                         const QString& currency = {})
    {
        // RowCount serves as the index of the empty last row: with two lines already typed, the
        // new line goes into row 2.
        const int line = d.dbgItems->RowCount();
        DocumentRoundTrip::TypeCell(d.dbgItems, line, "dbgItemsszSalaryComponentId", component);
        DocumentRoundTrip::TypeCell(d.dbgItems, line, "dbgItemsdecAmount", amount);
        if (!currency.isEmpty())
            DocumentRoundTrip::TypeCell(d.dbgItems, line, "dbgItemsszCurrencyId", currency);
    }
    // An unknown name leaves id empty, so callers test isEmpty instead of a return value;
    // IdOf("W2", "Nobody") gives "".
    QString IdOf(const QString& wp, const QString& name)
    {
        QString id;
        templates->GetTemplateIdByName(wp, name, id);
        return id;
    }
    // "component amount currency" of the stored lines, in order.
    QStringList Lines(const QString& id)
    {
        QStringList lines;
        // A template that is not found yields an empty list rather than a failure. Amounts come
        // back through TAmount::ToString, so the typed "6500000.00" reads back as "6500000" and
        // "25.50" as "25.5".
        if (const auto stored = templates->GetEntry(id))
            for (const auto& i : stored->Items)
                lines
                    << QStringLiteral("%1 %2 %3").arg(i->szSalaryComponentId, i->decAmount.ToString(), i->szCurrencyId);
        return lines;
    }

    ISalaryTemplate* templates = nullptr;
};
}  // namespace

TEST_F(SalaryTemplateScreens, RoundTripThroughListAndDialog)
{
    TFrameDataBrowserSalaryTemplate frame;
    Show(&frame);
    // The shared DocumentRoundTrip::Run drives the frame and dialog with these options. The three
    // lines include one in USD, so a currency other than the base currency is covered, and an
    // empty template name is the input that must be refused.
    DocumentRoundTrip::TOptions<TEntrySalaryTemplate> o;
    o.frame = &frame;
    o.read = [this](const QString& key) { return templates->GetEntry(key); };
    o.count = [this] { return int(SelectCount("SELECT COUNT(*) FROM CRV_PAY_SalaryTemplate")); };
    o.listField = "szTemplateName";
    o.lines = {
        {{"dbgItemsszSalaryComponentId", "BASIC"}, {"dbgItemsdecAmount", "6500000"}},
        {{"dbgItemsszSalaryComponentId", "MEAL"}, {"dbgItemsdecAmount", "25.50"}, {"dbgItemsszCurrencyId", "USD"}},
        {{"dbgItemsszSalaryComponentId", "TRANSPORT"}, {"dbgItemsdecAmount", "10"}}};
    o.changedLine = {"dbgItemsdecAmount", "7"};
    o.notShown = {"szWorkplaceId"};  // the user's own
    o.refusals = {{"edTemplateName", ""}};
    DocumentRoundTrip::Run<TDialogEditSalaryTemplate>(o, kSalaryTemplateFields, kSalaryTemplateItemFields);
}

TEST_F(SalaryTemplateScreens, LinesAreStoredInGridOrderUnderTheSameId)
{
    TFrameDataBrowserSalaryTemplate frame;
    Show(&frame);
    {
        TDialogEditSalaryTemplate d(QString(), "Add", 0);
        d.BrowserFrame = &frame;
        Show(&d);
        // The name is typed with spaces around it and is found afterwards as "Staff A", so the
        // dialog trims it before saving.
        d.edTemplateName->setText(" Staff A ");
        d.memoDescription->setPlainText("Office staff");
        TypeLine(d, "BASIC", "6500000.00");
        TypeLine(d, "MEAL", "25.50", "USD");
        // Unlike bSave later, which closes the dialog, bAdd stores the template and keeps the
        // dialog open with the name and grid cleared.
        d.bAdd->click();
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
        EXPECT_EQ(d.dbgItems->RowCount(), 0);  // ready for the next template
        EXPECT_EQ(d.edTemplateName->text(), "");
    }
    const QString id = IdOf("W1", "Staff A");
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(Lines(id), QStringList({"BASIC 6500000 IDR", "MEAL 25.5 USD"}));
    ASSERT_TRUE(frame.dbgBrowser->Locate("intTemplateId", id));  // the list searched again

    // The user moves BASIC after MEAL: deletes it and types it again at the end.
    {
        // In Edit mode the dialog loads the stored template by id. The name box is read-only
        // there, so an edit cannot rename a template.
        TDialogEditSalaryTemplate d(id, "Edit", 1);
        d.BrowserFrame = &frame;
        Show(&d);
        EXPECT_TRUE(d.edTemplateName->isReadOnly());
        EXPECT_EQ(d.edTemplateName->text(), "Staff A");
        ASSERT_EQ(d.dbgItems->RowCount(), 2);
        ASSERT_TRUE(d.dbgItems->SetCurrentCell(0, "dbgItemsszSalaryComponentId"));
        d.dbgItems->DeleteRow();
        ASSERT_EQ(d.dbgItems->RowCount(), 1);
        boxes.clear();  // the question before the delete
        TypeLine(d, "BASIC", "6500000");
        d.bSave->click();
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
        EXPECT_FALSE(d.isVisible());
    }
    // The id is unchanged and the lines come back in the new grid order, MEAL then BASIC. The
    // update therefore keeps the template row and rewrites its lines. The description, which this
    // edit never touched, is kept.
    EXPECT_EQ(IdOf("W1", "Staff A"), id);
    EXPECT_EQ(Lines(id), QStringList({"MEAL 25.5 USD", "BASIC 6500000 IDR"}));
    EXPECT_EQ(templates->GetEntry(id)->szDescription, "Office staff");
}

TEST_F(SalaryTemplateScreens, ANameIsUniqueWithinItsWorkplace)
{
    // The lambda returns whether focus ended on the name box, where a duplicate-name refusal puts
    // it. The first call into an empty table must save without any message.
    auto add = [this](const QString& name) {
        TDialogEditSalaryTemplate d(QString(), "Add", 0);
        Show(&d);
        d.edTemplateName->setText(name);
        TypeLine(d, "BASIC", "1");
        d.bAdd->click();
        return d.focusWidget() == d.edTemplateName;
    };
    add("Staff A");
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_TRUE(add("Staff A"));
    EXPECT_EQ(boxes, QStringList{"This workplace already has a salary template of that name."});
    // The count stays at 1, so the refused add wrote nothing.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_PAY_SalaryTemplate"), 1);

    boxes.clear();
    // Logged on to W2, the same name is accepted because uniqueness holds only within a workplace.
    // The two templates get different ids.
    LogOn("clerk", "W2");
    templates = dm->Factory->Get<ISalaryTemplate>(TSalaryTemplateConstants::ManagerClassName());
    add("Staff A");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_FALSE(IdOf("W1", "Staff A").isEmpty());
    EXPECT_FALSE(IdOf("W2", "Staff A").isEmpty());
    EXPECT_NE(IdOf("W1", "Staff A"), IdOf("W2", "Staff A"));
    EXPECT_EQ(IdOf("W2", "Nobody"), "");
}

TEST_F(SalaryTemplateScreens, RefusalsFocusWhatTheUserMustCorrect)
{
    TDialogEditSalaryTemplate d(QString(), "Add", 0);
    Show(&d);
    // A name of one space is refused as empty, which follows from the trimming shown earlier.
    d.edTemplateName->setText(" ");
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"The template name must be filled."});
    EXPECT_EQ(d.focusWidget(), d.edTemplateName);

    boxes.clear();
    d.edTemplateName->setText("Staff A");
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"Add at least one salary line."});

    // A line of no component: the amount typed, the component forgotten.
    boxes.clear();
    TypeLine(d, "BASIC", "100");
    DocumentRoundTrip::TypeCell(d.dbgItems, 1, "dbgItemsdecAmount", "0");
    TypeLine(d, "MEAL", "5");
    ASSERT_EQ(d.dbgItems->RowCount(), 3);
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"Line 2 has no salary component: choose one or delete the line."});
    EXPECT_EQ(d.dbgItems->CurrentRow(), 1);
    EXPECT_EQ(d.dbgItems->CurrentColumnName(), "dbgItemsszSalaryComponentId");
    EXPECT_TRUE(d.dbgItems->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == d.dbgItems);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_PAY_SalaryTemplate"), 0);

    // Chosen now, the template is saved, with its amount of 0.
    boxes.clear();
    // With the component chosen, the amount 0 is accepted. The lines keep grid order, and MEAL,
    // typed without a currency, is stored in IDR.
    DocumentRoundTrip::TypeCell(d.dbgItems, 1, "dbgItemsszSalaryComponentId", "TRANSPORT");
    d.bAdd->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(Lines(IdOf("W1", "Staff A")), QStringList({"BASIC 100 IDR", "TRANSPORT 0 IDR", "MEAL 5 IDR"}));
}

TEST_F(SalaryTemplateScreens, TheEmployeeDialogAssignsATemplateThatThenCannotBeDeleted)
{
    // The template is stored directly through the manager with no lines. AddEntry writes the new
    // intTemplateId back into t, and that id is compared below with the assignment the employee
    // dialog saves.
    auto t = std::make_unique<TEntrySalaryTemplate>();
    t->szWorkplaceId = "W1";
    t->szTemplateName = "Staff A";
    templates->AddEntry(*t);
    {
        TDialogEditEmployee d(QString(), "Add", 0);
        Show(&d);
        // The dropdown lists the template by name, and saving the employee stores the id of the
        // chosen name.
        EXPECT_GE(d.edSalaryTemplateId_DropdownList->findText("Staff A"), 0);
        d.edEmployeeId->setText("E-014");
        d.edEmployeeName->setText("Ann");
        d.edSalaryTemplateId_DropdownList->SetText("Staff A");
        d.bAdd->click();
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    }
    EXPECT_EQ(SelectText("SELECT intTemplateId FROM CRV_EMPL_EmployeeSalaryTemplate WHERE szEmployeeId = 'E-014'"),
              t->intTemplateId);

    TFrameDataBrowserSalaryTemplate frame;
    Show(&frame);
    // Return in the keyword box runs the search, so the new template is in the list before it is
    // located.
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_TRUE(frame.dbgBrowser->Locate("intTemplateId", t->intTemplateId));
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    // The confirmation question comes first and the refusal second, so the delete was attempted
    // and refused while an employee still uses the template, which then still exists.
    ASSERT_EQ(boxes.size(), 2) << boxes.join('|').toStdString();
    EXPECT_EQ(boxes[0], "Delete the salary template Staff A?");
    EXPECT_EQ(boxes[1], "This record is still used by employees' salary templates; it cannot be deleted.");
    EXPECT_TRUE(templates->GetEntry(t->intTemplateId));
}
