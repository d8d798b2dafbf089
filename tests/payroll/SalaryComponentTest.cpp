/*
 * Drives the salary component and component group dialogs and list frames as a user would, then
 * checks the rows they store. The SalaryComponent fixture adds two categories, PAYTYPE and REGION,
 * on top of the payroll test setup and fetches both managers from the fixture's factory. Dialogs
 * and frames are shown, filled through their controls and clicked, and every message box they
 * raise is collected in boxes. Each of a component's five category slots takes its list from a
 * "Category Id #0n" setting, and Slot() reads back which category and item a slot stored.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "framework/Errors.h"
#include "payroll/Dialog_EditSalaryComponent.h"
#include "payroll/Dialog_EditSalaryComponentGroup.h"
#include "payroll/Frame_DataBrowserSalaryComponent.h"
#include "payroll/Frame_DataBrowserSalaryComponentGroup.h"
#include "payroll/InterfaceSalaryComponent.h"
#include "payroll/InterfaceSalaryComponentGroup.h"
#include "tests/payroll/PayrollFixture.h"
#include "tests/support/EntityRoundTrip.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"

namespace {
// Holds the two managers; the company-wide test fetches them again after logging on in W2.
class SalaryComponent : public TPayrollTest
{
protected:
    void SetUp() override
    {
        TPayrollTest::SetUp();
        // Slots set to PAYTYPE offer EXEMPT and TAXED, slots set to REGION offer NORTH and SOUTH.
        AddCategory("PAYTYPE", {"EXEMPT", "TAXED"});
        AddCategory("REGION", {"NORTH", "SOUTH"});
        groups = dm->Factory->Get<ISalaryComponentGroup>(TSalaryComponentGroupConstants::ManagerClassName());
        components = dm->Factory->Get<ISalaryComponent>(TSalaryComponentConstants::ManagerClassName());
    }
    // Adds a group whose brief is the id followed by " brief"; the sequencer defaults to 0.
    void AddGroup(const QString& id, int sequencer = 0)
    {
        TEntrySalaryComponentGroup g;
        g.szComponentGroupId = id;
        g.szBrief = id + " brief";
        g.intViewSequencer = sequencer;
        groups->AddEntry(g);
    }
    // The slot's stored category and item, "category/item".
    QString Slot(const QString& componentId, int n)
    {
        // A slot with neither category nor item reads back as "/".
        return SelectText(QStringLiteral("SELECT CONCAT(szCategoryId_%1, '/', szCategoryItemId_%1) FROM "
                                         "CRV_PROL_SalaryComponent WHERE szSalaryComponentId = '%2'")
                              .arg(n)
                              .arg(componentId));
    }
    // Lists a pick edit's entries in their shown order, for comparing what a slot or the group
    // list offers.
    static QStringList Items(TPickEdit* pick)
    {
        QStringList items;
        for (int i = 0; i < pick->count(); ++i)
            items << pick->itemText(i);
        return items;
    }

    ISalaryComponentGroup* groups = nullptr;
    ISalaryComponent* components = nullptr;
};
}  // namespace

TEST_F(SalaryComponent, GroupRoundTripThroughListAndDialog)
{
    TFrameDataBrowserSalaryComponentGroup frame;
    Show(&frame);
    EntityRoundTrip::Run<TDialogEditSalaryComponentGroup, TEntrySalaryComponentGroup>(
        frame, kSalaryComponentGroupFields, "edComponentGroupId",
        [&](const QString& id) { return groups->GetEntry(id); }, {{"edComponentGroupId", ""}});
}

TEST_F(SalaryComponent, ComponentRoundTripThroughListAndDialog)
{
    AddGroup("EARN");
    AddGroup("ALW");
    // Odd slots (1, 3, 5) take PAYTYPE and even slots (2, 4) REGION, so a slot filled from the
    // wrong list would pair its item with the wrong category.
    for (int n = 1; n <= 5; ++n)
        SetConfig("TSalaryComponent", QStringLiteral("Category Id #0%1").arg(n), n % 2 ? "PAYTYPE" : "REGION");
    TFrameDataBrowserSalaryComponent frame;
    Show(&frame);
    EntityRoundTrip::Run<TDialogEditSalaryComponent, TEntrySalaryComponent>(
        frame, kSalaryComponentFields, "edSalaryComponentId",
        [&](const QString& id) { return components->GetEntry(id); }, {{"edSalaryComponentId", ""}},
        // The categories come from the settings, not from a control.
        {"szCategoryId_1", "szCategoryId_2", "szCategoryId_3", "szCategoryId_4", "szCategoryId_5"});
    // Each item went with the category its slot's list came from.
    const QString id = frame.Value("szSalaryComponentId");
    // Slot 1 must start with PAYTYPE/, slot 2 with REGION/, and so on alternately up to slot 5.
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(Slot(id, n).startsWith(n % 2 ? "PAYTYPE/" : "REGION/")) << n << ": " << Slot(id, n).toStdString();
}

TEST_F(SalaryComponent, TheNextGroupStartsFromTheLastSequencer)
{
    // A new group's dialog starts with sequencer 0.
    TDialogEditSalaryComponentGroup d(QString(), "Add", 0);
    Show(&d);
    EXPECT_EQ(d.edViewSequencer->value(), 0);
    // The id is typed with spaces around it and is stored as ALW.
    d.edComponentGroupId->setText(" ALW ");
    d.memoBrief->setPlainText("Allowances");
    d.edViewSequencer->setValue(3);
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    const auto stored = groups->GetEntry("ALW");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->szBrief, "Allowances");
    EXPECT_EQ(stored->intViewSequencer, 3);
    // After a successful add, id and brief clear for the next entry while the sequencer keeps 3
    // and focus returns to the id.
    EXPECT_EQ(d.edComponentGroupId->text(), "");
    EXPECT_EQ(d.memoBrief->toPlainText(), "");
    EXPECT_EQ(d.edViewSequencer->value(), 3);
    EXPECT_EQ(d.focusWidget(), d.edComponentGroupId);
}

// MEAL is classified under the settings of its day; when a setting later names another category,
// what the user leaves alone keeps its category, and what the user picks goes with the new one.
TEST_F(SalaryComponent, ASlotKeepsItsCategoryUntilTheUserPicksAnotherItem)
{
    // EARN has the lower sequencer, yet the group list below shows ALW first.
    AddGroup("EARN", 1);
    AddGroup("ALW", 3);
    SetConfig("TSalaryComponent", "Category Id #01", "REGION");
    SetConfig("TSalaryComponent", "Category Id #02", "PAYTYPE");
    // Slot 3 set empty and slot 4 never set both leave their lists empty, and both store "/".
    SetConfig("TSalaryComponent", "Category Id #03", "");
    {
        TDialogEditSalaryComponent d(QString(), "Add", 0);
        Show(&d);
        EXPECT_EQ(Items(d.edComponentGroup_DropdownList), QStringList({"ALW", "EARN"}));
        EXPECT_EQ(Items(d.edCategoryItemId_2), QStringList({"EXEMPT", "TAXED"}));
        EXPECT_EQ(d.edCategoryItemId_3->count(), 0);  // no category configured
        EXPECT_EQ(d.edCategoryItemId_4->count(), 0);
        d.edSalaryComponentId->setText("MEAL");
        d.edComponentGroup_DropdownList->SetText("ALW");
        d.memoBrief->setPlainText("Meal allowance");
        d.edCategoryItemId_1->SetText("SOUTH");
        d.edCategoryItemId_2->SetText("EXEMPT");
        // MEAL stores slot 1 as REGION/SOUTH and slot 2 as PAYTYPE/EXEMPT, the categories
        // configured at this moment.
        d.bAdd->click();
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
        // The next component of the run keeps the group and the items.
        EXPECT_EQ(d.edSalaryComponentId->text(), "");
        EXPECT_EQ(d.memoBrief->toPlainText(), "");
        EXPECT_EQ(d.edComponentGroup_DropdownList->Text(), "ALW");
        EXPECT_EQ(d.edCategoryItemId_1->Text(), "SOUTH");
        EXPECT_EQ(d.edCategoryItemId_2->Text(), "EXEMPT");
        EXPECT_EQ(d.focusWidget(), d.edSalaryComponentId);
        // SNACK is added with the kept group and items, so it stores the same slots as MEAL.
        d.edSalaryComponentId->setText("SNACK");
        d.bAdd->click();
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    }
    EXPECT_EQ(SelectText("SELECT CONCAT(szComponentGroupId, '/', szBrief) FROM CRV_PROL_SalaryComponent "
                         "WHERE szSalaryComponentId = 'MEAL'"),
              "ALW/Meal allowance");
    for (const char* id : {"MEAL", "SNACK"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Slot(id, 1), "REGION/SOUTH");
        EXPECT_EQ(Slot(id, 2), "PAYTYPE/EXEMPT");
        EXPECT_EQ(Slot(id, 3), "/");
        EXPECT_EQ(Slot(id, 5), "/");
    }
    EXPECT_EQ(SelectText("SELECT szComponentGroupId FROM CRV_PROL_SalaryComponent WHERE szSalaryComponentId = "
                         "'SNACK'"),
              "ALW");

    // Slot 2 now offers the regions; slot 1 the pay types.
    SetConfig("TSalaryComponent", "Category Id #01", "PAYTYPE");
    SetConfig("TSalaryComponent", "Category Id #02", "REGION");
    {
        // Editing only the brief under the swapped settings must keep both stored categories, even
        // though slot 2 now lists regions.
        TDialogEditSalaryComponent d("MEAL", "Edit", 1);
        Show(&d);
        EXPECT_TRUE(d.edSalaryComponentId->isReadOnly());
        EXPECT_EQ(d.edCategoryItemId_2->Text(), "EXEMPT");  // shown as stored
        d.memoBrief->setPlainText("Meal allowance, daily");
        d.bSave->click();
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    }
    EXPECT_EQ(Slot("MEAL", 1), "REGION/SOUTH");
    EXPECT_EQ(Slot("MEAL", 2), "PAYTYPE/EXEMPT");
    {
        TDialogEditSalaryComponent d("MEAL", "Edit", 1);
        Show(&d);
        // Picking NORTH stores it with REGION, the category slot 2 now offers; slot 1, untouched,
        // still pairs SOUTH with REGION although its setting now names PAYTYPE.
        d.edCategoryItemId_2->SetText("NORTH");
        d.bSave->click();
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    }
    EXPECT_EQ(Slot("MEAL", 2), "REGION/NORTH");
    EXPECT_EQ(Slot("MEAL", 1), "REGION/SOUTH");
    EXPECT_EQ(components->GetEntry("MEAL")->szBrief, "Meal allowance, daily");
}

TEST_F(SalaryComponent, AGroupWithComponentsIsNotDeleted)
{
    AddGroup("ALW", 3);
    TEntrySalaryComponent meal;
    meal.szSalaryComponentId = "MEAL";
    meal.szComponentGroupId = "ALW";
    components->AddEntry(meal);

    TFrameDataBrowserSalaryComponentGroup frame;
    Show(&frame);
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_TRUE(frame.dbgBrowser->Locate("szComponentGroupId", "ALW"));
    QTest::mouseClick(frame.bDelete, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 2) << boxes.join('|').toStdString();  // the question, then the refusal
    EXPECT_EQ(boxes[1], "This record is still used by salary components; it cannot be deleted.");
    EXPECT_TRUE(groups->IsEntryExist("ALW"));
    EXPECT_TRUE(components->IsEntryExist("MEAL"));

    // Once its only component is deleted, the group deletes too.
    components->DeleteEntry("MEAL");
    groups->DeleteEntry("ALW");
    EXPECT_FALSE(groups->IsEntryExist("ALW"));
}

TEST_F(SalaryComponent, ListsAndPairsAreCompanyWide)
{
    AddGroup("EARN", 1);
    AddGroup("ALW", 2);
    for (const char* id : {"TRANSPORT", "BASIC", "MEAL"}) {
        TEntrySalaryComponent c;
        c.szSalaryComponentId = id;
        c.szBrief = QStringLiteral("It's %1").arg(id);
        c.szComponentGroupId = QLatin1String(id) == "BASIC" ? "EARN" : "ALW";
        components->AddEntry(c);
    }
    // Collects a pair list's keys in order and checks that every value is empty.
    auto keys = [](const std::unique_ptr<TPairList>& pairs) {
        QStringList k;
        for (const auto& p : *pairs) {
            k << p->Key;
            EXPECT_EQ(p->Value, "");
        }
        return k;
    };
    ASSERT_TRUE(groups->GetPairDataEntries());
    // Keys come back sorted by id, not in the order they were added.
    EXPECT_EQ(keys(groups->GetPairDataEntries()), QStringList({"ALW", "EARN"}));
    EXPECT_EQ(keys(components->GetPairDataEntries()), QStringList({"BASIC", "MEAL", "TRANSPORT"}));
    EXPECT_EQ(components->GetEntry("BASIC")->szBrief, "It's BASIC");
    EXPECT_EQ(components->GetEntry("NONE"), nullptr);

    // The clerk of another workplace sees the same components.
    LogOn("clerk", "W2");
    groups = dm->Factory->Get<ISalaryComponentGroup>(TSalaryComponentGroupConstants::ManagerClassName());
    components = dm->Factory->Get<ISalaryComponent>(TSalaryComponentConstants::ManagerClassName());
    TFrameDataBrowserSalaryComponent frame;
    Show(&frame);
    // The keyword "'s M" contains a quote and matches only the brief "It's MEAL".
    frame.edKeyword->setText("'s M");
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    EXPECT_EQ(frame.qryBrowser->RecordCount(), 1);
    EXPECT_EQ(frame.Value("szComponentGroupId"), "ALW");

    // With both tables empty the pair lists come back null, not empty.
    Exec("DELETE FROM CRV_PROL_SalaryComponent");
    Exec("DELETE FROM CRV_PROL_SalaryComponentGroup");
    EXPECT_EQ(groups->GetPairDataEntries(), nullptr);
    EXPECT_EQ(components->GetPairDataEntries(), nullptr);
}

TEST_F(SalaryComponent, DialogsRefuseInTheOrderOfTheirChecks)
{
    AddGroup("ALW");
    TEntrySalaryComponent meal;
    meal.szSalaryComponentId = "MEAL";
    meal.szComponentGroupId = "ALW";
    components->AddEntry(meal);

    TDialogEditSalaryComponentGroup g(QString(), "Add", 0);
    Show(&g);
    // A blank id is refused before the duplicate check, and " ALW " counts as ALW, so it is a
    // duplicate.
    const struct
    {
        const char* id;
        const char* message;
    } groupCases[] = {
        {" ", "The group id must be filled."},
        {" ALW ", "A salary component group of this id exists already."},
    };
    for (const auto& c : groupCases) {
        // Boxes are cleared per case so each click's messages are checked alone, and focus must
        // return to the id field.
        boxes.clear();
        g.edComponentGroupId->setText(c.id);
        g.bAdd->click();
        EXPECT_EQ(boxes, QStringList{c.message});
        EXPECT_EQ(g.focusWidget(), g.edComponentGroupId);
    }

    TDialogEditSalaryComponent d(QString(), "Add", 0);
    Show(&d);
    // The id is checked first, then whether it exists, then the group; each refusal focuses the
    // control at fault.
    const struct
    {
        const char* id;
        const char* group;
        const char* message;
        QWidget* focus;
    } componentCases[] = {
        {"", "ALW", "The component id must be filled.", d.edSalaryComponentId},
        {"MEAL", "ALW", "A salary component of this id exists already.", d.edSalaryComponentId},
        {"BONUS", "", "Choose the component's group.", d.edComponentGroup_DropdownList},
    };
    for (const auto& c : componentCases) {
        boxes.clear();
        d.edSalaryComponentId->setText(c.id);
        if (*c.group)
            d.edComponentGroup_DropdownList->SetText(c.group);
        else
            d.edComponentGroup_DropdownList->ClearText();
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{c.message});
        EXPECT_EQ(d.focusWidget(), c.focus);
    }
    // None of the refused adds stored BONUS.
    EXPECT_FALSE(components->IsEntryExist("BONUS"));
}
