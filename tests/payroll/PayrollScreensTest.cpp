/*
 * Tests the payroll page, where a payroll list frame drives a line list frame showing the lines of
 * the chosen payroll. SetUp seeds currencies, a rate, employees, components, two payrolls and a
 * template, then shows the page and runs the default search. Choose moves the list's current row
 * and lets events settle, so the line list follows before a test reads it. Stored reads the lines
 * from the database, while GroupSum reads the sums the line grid shows, so each test checks both
 * what is written and what is displayed. Each dialog is driven from a callback that
 * WhenDialogOpens runs while the dialog is modal. The fixture's boxes list shows which messages
 * appeared.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "admin/Dialog_DataRetriever.h"
#include "admin/Frame_DataRetriever.h"
#include "payroll/Dialog_EditPayrollDetail.h"
#include "payroll/Dialog_EditPayrollDetailUseTemplate.h"
#include "payroll/Frame_DataBrowserPayroll.h"
#include "payroll/Frame_DataBrowserPayrollDetail.h"
#include "payroll/Frame_WrapperPayroll.h"
#include "payroll/InterfacePayroll.h"
#include "tests/payroll/PayrollFixture.h"
#include "tests/support/EntityRoundTrip.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DataGrid.h"
#include "ui/FloatEdit.h"
#include "ui/Form_Main.h"
#include "ui/GroupSummaries.h"
#include "ui/Helper.h"
#include "ui/PickEdit.h"
#include "ui/QueryModel.h"
#include "ui/WindowRegistry.h"

using EntityRoundTrip::WhenDialogOpens;

namespace {
// W1 (base IDR) has the open payroll PAY-0001 of 28 May 2026 with the four lines of May (PPH
// carries W1's reduction qualifier "CUT") and the approved PAY-0002 of 1 May with one line. USD is
// at 16,125 from May; EUR has no rate. The payroll template OFFICE names E-014, whose salary
// template pays BASIC and TRANS.
class PayrollScreens : public TPayrollTest
{
protected:
    void SetUp() override
    {
        TPayrollTest::SetUp();
        // INSERT IGNORE keeps currency rows that already exist, since the fixture does not clear
        // this table.
        Exec(
            "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName) VALUES ('IDR', 'Rupiah'), "
            "('USD', 'US dollar'), ('EUR', 'Euro')");
        // With IDR as the base currency, an IDR line gets rate 1 with the rate field read only, as
        // the line dialog test checks.
        SetConfig("TCurrency", "Base currency id", "IDR");
        // CUT matches the szCategoryItemId_4 of PPH below, which is why PPH's 612,500 is
        // subtracted in the sums.
        SetConfig("TPayroll", "Qualifier - reduction - category item id", "CUT");
        // Clearing all rates leaves only the USD row, so EUR has none and the dialog proposes 0
        // for it.
        Exec("DELETE FROM CRV_GEN_ExchangeRate");
        // The 16,125 the tests expect as the proposed USD rate equals the mean of this row's
        // 16,200 and 16,050.
        Exec(
            "INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, "
            "decSellingRate, decBuyingRate) VALUES ('W1', 'USD', 'IDR', '2026-05-01', 16200, 16050)");
        Exec("INSERT INTO CRV_EMPL_Employee (szEmployeeId, szEmployeeName) VALUES ('E-014', 'Ann'), ('E-022', 'Bo')");
        Exec("INSERT INTO CRV_PROL_SalaryComponentGroup (szComponentGroupId, szBrief) VALUES ('ALW', 'Allowances')");
        Exec(
            "INSERT INTO CRV_PROL_SalaryComponent (szSalaryComponentId, szBrief, szComponentGroupId, "
            "szCategoryItemId_4) VALUES ('BASIC', 'Basic', 'ALW', ''), ('TRANS', 'Transport', 'ALW', ''), "
            "('PPH', 'Income tax', 'ALW', 'CUT'), ('BONUS', 'Bonus', 'ALW', '')");
        // PAY-0002 differs from PAY-0001 by its non-zero cash-out reference 77, and the tests
        // expect it to show as approved.
        Exec(
            "INSERT INTO CRV_PROL_Payroll (szWorkplaceId, szPayrollId, dtmDate, szNote, intCashOutReferenceId) "
            "VALUES ('W1', 'PAY-0001', '2026-05-28', 'May', 0), ('W1', 'PAY-0002', '2026-05-01', 'April', 77)");
        // In base currency, the BONUS line is 300 × 16,125 = 4,837,500, and the IDR lines keep
        // their amounts at rate 1.
        Exec(
            "INSERT INTO CRV_PROL_PayrollItem (szWorkplaceId, szPayrollId, szEmployeeId, szSalaryComponentId, "
            "decAmount, szCurrencyId, decExchangeRate) VALUES ('W1', 'PAY-0001', 'E-014', 'BASIC', 7250000, 'IDR', 1), "
            "('W1', 'PAY-0001', 'E-014', 'TRANS', 450000, 'IDR', 1), ('W1', 'PAY-0001', 'E-014', 'PPH', 612500, "
            "'IDR', 1), ('W1', 'PAY-0001', 'E-022', 'BONUS', 300, 'USD', 16125), ('W1', 'PAY-0002', 'E-022', "
            "'BASIC', 5000000, 'IDR', 1)");
        // Salary template 1 pays BASIC 7,500,000 and TRANS 500,000, and E-014 is linked to it.
        // OFFICE names E-014, so loading OFFICE yields exactly the two lines the template test
        // expects.
        Exec(
            "INSERT INTO CRV_PAY_SalaryTemplate (intTemplateId, szWorkplaceId, szTemplateName) VALUES (1, 'W1', "
            "'Staff')");
        Exec(
            "INSERT INTO CRV_PROL_SalaryTemplateItem (intTemplateId, intLineNumber, szSalaryComponentId, decAmount, "
            "szCurrencyId) VALUES (1, 1, 'BASIC', 7500000, 'IDR'), (1, 2, 'TRANS', 500000, 'IDR')");
        Exec("INSERT INTO CRV_EMPL_EmployeeSalaryTemplate (szEmployeeId, intTemplateId) VALUES ('E-014', 1)");
        Exec("INSERT INTO CRV_PROL_PayrollTemplate (szWorkplaceId, szPayrollTemplateId) VALUES ('W1', 'OFFICE')");
        Exec(
            "INSERT INTO CRV_PROL_PayrollTemplateItem (szWorkplaceId, szPayrollTemplateId, szEmployeeId, "
            "intLineNumber) VALUES ('W1', 'OFFICE', 'E-014', 1)");
        page = std::make_unique<TFrameWrapperPayroll>();
        // The page is built after the seeding so its first search sees the rows. The source is
        // cleared in TearDown before the page is destroyed, so it never returns a deleted page.
        THelper::SetActivePageSource([this] { return page.get(); });
        Show(page.get());
        payrolls = page->FrameDataBrowserPayroll;
        lines = page->FrameDataBrowserPayrollDetail;
        // Until this search the list has no current payroll, and the approval and line buttons
        // stay disabled, as the first test checks on a new frame.
        QTest::mouseClick(payrolls->bSearchDefault, Qt::LeftButton);
    }
    void TearDown() override
    {
        THelper::SetActivePageSource(nullptr);
        page.reset();
        // The fixture deletes the employees and components the lines name.
        for (const char* table : {"CRV_PROL_PayrollItem", "CRV_PROL_Payroll"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        TPayrollTest::TearDown();
    }
    // The texts come from the language the fixture wrote, so the expected messages follow the
    // shipped wording rather than copies of it.
    QString Text(const QString& section, const QString& key) { return dm->SectionTexts(section).Value(key); }
    // Makes the payroll of that id the payroll list's current row, as a click on it would.
    void Choose(const QString& payrollId)
    {
        ASSERT_TRUE(payrolls->dbgBrowser->Locate("szPayrollId", payrollId)) << payrollId.toStdString();
        // Pending events are processed so the line list reacts to the new current row before
        // CurrentPayrollId is compared.
        QApplication::processEvents();
        ASSERT_EQ(lines->CurrentPayrollId, payrollId);
    }
    // "employee component amount currency rate" of a payroll's stored lines, sorted.
    QStringList Stored(const QString& payrollId)
    {
        // The trims drop trailing zeros and then a trailing dot, so a decimal stored as 7250000.00
        // reads 7250000 and 1.00 reads 1. COALESCE gives an empty string when there are no lines,
        // because GROUP_CONCAT of no rows is NULL.
        const QString rows = SelectText(TSql::Fill(
            "SELECT COALESCE(GROUP_CONCAT(CONCAT_WS(' ', szEmployeeId, szSalaryComponentId, TRIM(TRAILING '.' FROM "
            "TRIM(TRAILING '0' FROM decAmount)), szCurrencyId, TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM "
            "decExchangeRate))) ORDER BY szEmployeeId, szSalaryComponentId SEPARATOR '|'), '') FROM "
            "CRV_PROL_PayrollItem WHERE szPayrollId = %s",
            {TSql::Text(payrollId)}));
        // Splitting an empty string would give one empty entry, so no lines map to an empty list.
        return rows.isEmpty() ? QStringList() : rows.split('|');
    }
    // The sum the line list shows in the row of the employee's group.
    QString GroupSum(const QString& employeeId)
    {
        TQueryModel* model = lines->dbgBrowser->Model();
        int column = -1;
        // If no column shows decAmountBase, column stays -1 and is passed on as it is.
        for (int c = 0; c < model->DisplayColumnCount(); ++c)
            if (model->ColumnField(c) == "decAmountBase")
                column = c;
        // A group is matched by its text containing the id, and "no group" makes a failed
        // comparison show why.
        for (const QModelIndex& group : model->GroupIndexes())
            if (model->GroupText(group).contains(employeeId))
                return TGroupSummaries::Of(model)->Text(group, column);
        return "no group";
    }
    static QMap<QString, bool> Enabled(const QList<QPushButton*>& buttons)
    {
        // Keying by object name makes a mismatch show which button differs.
        QMap<QString, bool> enabled;
        for (QPushButton* b : buttons)
            enabled[b->objectName()] = b->isEnabled();
        return enabled;
    }

    // The page owns both frames; payrolls and lines point into it and are valid only while page
    // lives.
    std::unique_ptr<TFrameWrapperPayroll> page;
    TFrameDataBrowserPayroll* payrolls = nullptr;
    TFrameDataBrowserPayrollDetail* lines = nullptr;
};

// The Payroll button of the Payroll page opens the page with the payroll list in front.
TEST_F(PayrollScreens, ThePayrollButtonOpensThePageWithThePayrollListFirst)
{
    int found = 0;
    for (const auto& row : TFormMain::Buttons()) {
        if (QLatin1String(row.button) != QLatin1String("bPayroll"))
            continue;
        // The count checks that exactly one main-form row names bPayroll.
        ++found;
        const TFrameCreator create = TWindowRegistry::FindFrame(QString::fromLatin1(row.targetClass));
        ASSERT_TRUE(create);
        // The frame is created fresh, so its buttons reflect a page that has not been searched
        // yet.
        std::unique_ptr<QWidget> frame(create());
        auto* wrapper = qobject_cast<TFrameWrapperPayroll*>(frame.get());
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(wrapper->pageControl->currentWidget(), wrapper->tsPayroll);
        // Nothing to approve or to add lines to before the first search.
        for (QPushButton* b :
             {wrapper->FrameDataBrowserPayroll->bApprove, wrapper->FrameDataBrowserPayroll->bCancelApprovement,
              wrapper->FrameDataBrowserPayrollDetail->bAdd, wrapper->FrameDataBrowserPayrollDetail->bUseTemplate})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}

// Open payrolls come before approved ones; an approved payroll offers only the undo and its lines
// cannot be changed; the line list follows the chosen payroll and sums each employee's lines.
TEST_F(PayrollScreens, TheButtonsFollowTheChosenPayrollsApproval)
{
    ASSERT_EQ(payrolls->dbgBrowser->RowCount(), 2);
    const QList<QPushButton*> payrollButtons = {payrolls->bEdit, payrolls->bDelete, payrolls->bApprove,
                                                payrolls->bCancelApprovement};
    const QList<QPushButton*> lineButtons = {lines->bAdd, lines->bEdit, lines->bDelete, lines->bUseTemplate};
    struct Case
    {
        const char* payrollId;
        bool open;
        int lines;
    };
    // PAY-0001 comes last, so the sums checked after the loop are those of its four lines.
    for (const Case& c : {Case{"PAY-0002", false, 1}, Case{"PAY-0001", true, 4}}) {
        SCOPED_TRACE(c.payrollId);
        Choose(c.payrollId);
        EXPECT_EQ(Enabled(payrollButtons),
                  (QMap<QString, bool>{
                      {"bEdit", c.open}, {"bDelete", c.open}, {"bApprove", c.open}, {"bCancelApprovement", !c.open}}));
        EXPECT_EQ(
            Enabled(lineButtons),
            (QMap<QString, bool>{{"bAdd", c.open}, {"bEdit", c.open}, {"bDelete", c.open}, {"bUseTemplate", c.open}}));
        EXPECT_EQ(lines->dbgBrowser->RowCount(), c.lines);
    }
    // The reduction is subtracted; each group and the footer sum what is paid.
    EXPECT_EQ(GroupSum("E-014"), "7,087,500.00");
    EXPECT_EQ(GroupSum("E-022"), "4,837,500.00");
    EXPECT_EQ(lines->dbgBrowser->SummaryText("decAmountBase"), "11,925,000.00");

    // The open group stands first.
    TQueryModel* model = payrolls->dbgBrowser->Model();
    const QModelIndexList groups = model->GroupIndexes();
    ASSERT_EQ(groups.size(), 2);
    ASSERT_EQ(model->ColumnField(0), "szPayrollId");
    // The first row of the first group is checked, which must be the open PAY-0001 although
    // PAY-0002 has the earlier date.
    EXPECT_EQ(model->DisplayText(model->RowOf(model->index(0, 0, groups[0])), 0), "PAY-0001");

    // A list without rows disables both approval buttons and empties the line list.
    Exec("DELETE FROM CRV_PROL_PayrollItem");
    Exec("DELETE FROM CRV_PROL_Payroll");
    payrolls->Search();
    EXPECT_FALSE(payrolls->bApprove->isEnabled());
    EXPECT_FALSE(payrolls->bCancelApprovement->isEnabled());
    EXPECT_TRUE(lines->CurrentPayrollId.isEmpty());
    EXPECT_EQ(lines->dbgBrowser->RowCount(), 0);
    EXPECT_FALSE(lines->bAdd->isEnabled());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}

// In add mode the next line needs only a component and an amount; the rate is proposed again for
// the payroll's date each time, 1 and read only in the base currency; a currency without a rate is
// refused and nothing is written.
TEST_F(PayrollScreens, TheLineDialogKeepsPayrollEmployeeAndCurrencyForTheNextLine)
{
    Choose("PAY-0001");
    // The lines are deleted after Choose, so the dialog still belongs to PAY-0001 while the store
    // starts empty and Stored at the end shows only what the dialog wrote.
    Exec("DELETE FROM CRV_PROL_PayrollItem WHERE szPayrollId = 'PAY-0001'");
    bool opened = false;
    WhenDialogOpens<TDialogEditPayrollDetail>([&](TDialogEditPayrollDetail& d) {
        opened = true;
        EXPECT_EQ(d.edPayrollId->text(), "PAY-0001");
        EXPECT_TRUE(d.edPayrollId->isReadOnly());
        QApplication::setActiveWindow(&d);
        d.edEmployeeId->setFocus();
        QTest::keyClicks(d.edEmployeeId, "E-022");
        // Tab moves focus out of the employee id, which is when the dialog fills in the name.
        QTest::keyClick(d.edEmployeeId, Qt::Key_Tab);  // leaving the id shows the name
        EXPECT_EQ(d.edEmployeeName->text(), "Bo");
        d.edSalaryComponentId_DropdownList->SetText("BONUS");
        d.edAmount->SetValue(TAmount::Parse("300"));
        d.edCurrencyId_DropdownList->SetText("USD");
        EXPECT_DOUBLE_EQ(d.edExchangeRate_Float->Value(), 16125);
        EXPECT_FALSE(d.edExchangeRate_Float->isReadOnly());
        // The base amount shown is 300 × 16,125 = 4,837,500.
        EXPECT_EQ(d.edAmountBase->text(), "4837500");
        // Add writes the line and keeps the dialog open for the next one.
        d.bAdd->click();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();

        // Kept for the next line: payroll, employee and its name, currency and its proposed rate.
        EXPECT_EQ(d.edPayrollId->text(), "PAY-0001");
        EXPECT_EQ(d.edEmployeeId->text(), "E-022");
        EXPECT_EQ(d.edEmployeeName->text(), "Bo");
        EXPECT_EQ(d.edCurrencyId_DropdownList->currentText(), "USD");
        EXPECT_DOUBLE_EQ(d.edExchangeRate_Float->Value(), 16125);
        EXPECT_TRUE(THelper::GetPickKey(d.edSalaryComponentId_DropdownList).isEmpty());
        EXPECT_EQ(d.edAmount->Value(), TAmount());

        d.edSalaryComponentId_DropdownList->SetText("BASIC");
        d.edAmount->SetValue(TAmount::Parse("1000"));
        d.edCurrencyId_DropdownList->SetText("IDR");
        EXPECT_DOUBLE_EQ(d.edExchangeRate_Float->Value(), 1);
        EXPECT_TRUE(d.edExchangeRate_Float->isReadOnly());
        d.bAdd->click();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();

        d.edSalaryComponentId_DropdownList->SetText("TRANS");
        d.edAmount->SetValue(TAmount::Parse("5"));
        // EUR has no rate row, so the proposed rate is 0. Add is refused with the shipped message,
        // nothing is written, and the component stays for correction.
        d.edCurrencyId_DropdownList->SetText("EUR");
        EXPECT_DOUBLE_EQ(d.edExchangeRate_Float->Value(), 0);
        EXPECT_FALSE(d.edExchangeRate_Float->isReadOnly());
        d.bAdd->click();
        EXPECT_EQ(boxes, QStringList{Text("TPayroll", "MsgErr__ExchangeRateMustBeDefined")});
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(THelper::GetPickKey(d.edSalaryComponentId_DropdownList), "TRANS");  // kept to correct
        d.bCancel->click();
    });
    // The click opens the dialog modally, and the callback above runs inside it; cancelling in the
    // callback returns control here.
    QTest::mouseClick(lines->bAdd, Qt::LeftButton);
    EXPECT_TRUE(opened);
    // Only the USD and IDR lines were stored, and the refused EUR line was not.
    EXPECT_EQ(Stored("PAY-0001").join(" | ").toStdString(), "E-022 BASIC 1000 IDR 1 | E-022 BONUS 300 USD 16125");
}

// Editing proposes the payroll date's rate again, whatever was stored; saving stores what shows.
TEST_F(PayrollScreens, EditingALineProposesTheRateOfThePayrollDate)
{
    // The stored 15,000 differs from the proposed 16,125, so the test shows which of the two the
    // dialog uses.
    Exec("UPDATE CRV_PROL_PayrollItem SET decExchangeRate = 15000 WHERE szSalaryComponentId = 'BONUS'");
    Choose("PAY-0001");
    ASSERT_TRUE(lines->dbgBrowser->Locate("szSalaryComponentId", "BONUS"));
    bool opened = false;
    WhenDialogOpens<TDialogEditPayrollDetail>([&](TDialogEditPayrollDetail& d) {
        opened = true;
        EXPECT_EQ(d.edEmployeeId->text(), "E-022");
        EXPECT_EQ(d.edCurrencyId_DropdownList->currentText(), "USD");
        EXPECT_DOUBLE_EQ(d.edExchangeRate_Float->Value(), 16125);
        d.edAmount->SetValue(TAmount::Parse("310"));
        d.bSave->click();
        EXPECT_FALSE(d.isVisible());
    });
    QTest::mouseClick(lines->bEdit, Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    EXPECT_TRUE(Stored("PAY-0001").contains("E-022 BONUS 310 USD 16125"));
    // 310 × 16,125 = 4,998,750, which shows the list was searched again after the save.
    EXPECT_EQ(GroupSum("E-022"), "4,998,750.00");  // the list searched again
}

// The template is loaded only after both questions and a chosen template; No to the second loads
// nothing.
TEST_F(PayrollScreens, LoadingATemplateThroughTheDialogWritesTheEmployeesSalaryTemplateLines)
{
    Choose("PAY-0001");
    const QStringList before = Stored("PAY-0001");
    struct Case
    {
        const char* name;
        bool overwrite;
        QStringList stored;
    };
    // Both lines come from salary template 1 of E-014, at rate 1 because they are in IDR.
    const QStringList loaded = {"E-014 BASIC 7500000 IDR 1", "E-014 TRANS 500000 IDR 1"};
    // The No case runs first, so the Yes case starts from the same four lines.
    for (const Case& c : {Case{"No keeps the lines", false, before}, Case{"Yes loads OFFICE", true, loaded}}) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // Every confirmation is answered Yes except the overwrite question, which gets this case's
        // answer.
        TDialogs::SetAnswerHook([this, &c](TDialogKind kind, const QString& message) {
            boxes << message;
            if (kind != TDialogKind::Confirmation)
                return TModalResult::mrOk;
            const bool second = message == Text("DialogEditPayrollDetailUseTemplate", "Confirmation__Overwrite");
            return !second || c.overwrite ? TModalResult::mrYes : TModalResult::mrNo;
        });
        bool opened = false;
        WhenDialogOpens<TDialogEditPayrollDetailUseTemplate>([&](TDialogEditPayrollDetailUseTemplate& d) {
            opened = true;
            // Saving with no template chosen shows the must-be-defined error, answered Ok, keeps
            // the dialog open and puts focus on the template field.
            d.bSave->click();  // nothing chosen yet
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.focusWidget(), d.edPayrollTemplateId_DropdownList);
            d.edPayrollTemplateId_DropdownList->SetText("OFFICE");
            d.bSave->click();
            EXPECT_FALSE(d.isVisible());
        });
        QTest::mouseClick(lines->bUseTemplate, Qt::LeftButton);
        EXPECT_TRUE(opened);
        // The boxes come in this order: the frame's question, the dialog's error, the overwrite
        // question, and then the success note, which appears only when Yes loads the template.
        QStringList expected = {Text("FrameDataBrowserPayrollDetail", "Confirmation__LoadPayrollTemplate"),
                                Text("DialogEditPayrollDetailUseTemplate", "MsgErr__PayrollTemplateMustBeDefined"),
                                Text("DialogEditPayrollDetailUseTemplate", "Confirmation__Overwrite")};
        if (c.overwrite)
            expected << Text("DialogEditPayrollDetailUseTemplate", "Information__UseTemplateSucceeded");
        EXPECT_EQ(boxes.join(" | ").toStdString(), expected.join(" | ").toStdString());
        EXPECT_EQ(Stored("PAY-0001").join(" | ").toStdString(), c.stored.join(" | ").toStdString());
        // The row count equals the stored count in both cases: four unchanged lines after No and
        // two loaded lines after Yes.
        EXPECT_EQ(lines->dbgBrowser->RowCount(), c.stored.size());
    }
}

// The keyword is a value: the reduction placeholder typed as a keyword finds nothing.
TEST_F(PayrollScreens, ASearchForTheQualifierPlaceholderIsOnlyText)
{
    Choose("PAY-0001");
    ASSERT_EQ(lines->dbgBrowser->RowCount(), 4);
    // The placeholder text is searched as a plain value, so it matches no line instead of standing
    // for the qualifier.
    lines->edKeyword->setText("@qualifier");
    QTest::mouseClick(lines->bSearchDefault, Qt::LeftButton);
    EXPECT_EQ(lines->dbgBrowser->RowCount(), 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
    lines->edKeyword->setText("PPH");
    QTest::mouseClick(lines->bSearchDefault, Qt::LeftButton);
    EXPECT_EQ(lines->dbgBrowser->RowCount(), 1);
}

// The employee of a line is looked up among the employees.
TEST_F(PayrollScreens, TheEmployeeLookupOffersTheEmployees)
{
    Choose("PAY-0001");
    // The dialog is built directly rather than through the list's Add button; Choose above still
    // sets PAY-0001 as the current payroll first.
    TDialogEditPayrollDetail d(QString(), "Add", 0);
    Show(&d);
    QStringList offered;
    // The zero-delay timer runs inside the modal loop that ClickButton starts, which is when the
    // lookup is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* lookup = qobject_cast<TDialogDataRetriever*>(QApplication::activeModalWidget());
        ASSERT_NE(lookup, nullptr);
        // The guard becomes null if the lookup is destroyed, so it is closed only if Return left
        // it open and the test cannot hang.
        QPointer<TDialogDataRetriever> guard(lookup);
        TQueryModel* rows = lookup->FrameDataRetriever->dsRetriever;
        for (int r = 0; r < rows->DataRowCount(); ++r)
            offered << rows->DisplayText(r, 0);
        ASSERT_TRUE(lookup->FrameDataRetriever->dbgRetriever->Locate("Employee id", "E-022"));
        QTest::keyClick(lookup->FrameDataRetriever->dbgRetriever->View(), Qt::Key_Return);
        if (guard && guard->isVisible())
            guard->done(TModalResult::mrCancel);
    });
    d.edEmployeeId->setFocus();
    d.edEmployeeId->ClickButton();
    QApplication::processEvents();
    // The lookup's row order is not asserted, so the ids are sorted before the comparison.
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"E-014", "E-022"}));
    EXPECT_EQ(d.edEmployeeId->text(), "E-022");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(" | ").toStdString();
}
}  // namespace
