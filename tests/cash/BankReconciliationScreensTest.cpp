/*
 * Screen tests of the bank reconciliation dialog and list, driving the widgets with QTest as a
 * teller of workplace RW1 would. SetUp seeds bank account 001 of BANK-A on ledger account 1121 and
 * sets the last reconciliation date to 2025-03-31. It also adds five cash flow rows: one on that
 * date, three after it up to 2025-04-30, and one on 2025-05-01. Each dialog message is collected
 * in boxes instead of being shown. The tests tick rows with double-clicks, then check the totals,
 * the red marking, the stored entries and the last-date setting.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "cash/Dialog_EditBankReconciliation.h"
#include "cash/Dialog_EditCashOtherTransaction.h"
#include "cash/Frame_DataBrowserBankReconciliation.h"
#include "cash/InterfaceBankReconciliation.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "tests/cash/BankReconciliationFixture.h"
#include "tests/support/EntityRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/CurrencyEdit.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/PickEdit.h"
#include "ui/QueryModel.h"
#include "ui/WindowRegistry.h"

namespace fx = BankReconciliationFixture;

// The reconciliation as a teller of RW1 works it: account 001 of BANK-A (ledger account 1121),
// last reconciled on 2025-03-31.
class BankReconciliationScreens : public TWindowTest
{
protected:
    // The row dates bracket the window that starts after the last date and ends on the
    // reconciliation date. ON-LAST-DAY sits on its lower edge and AFTER lies just past 2025-04-30,
    // so only the three rows in between are listed.
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        AddWorkplaces({"RW1", "RW2"});
        for (const char* sql : fx::kSetup)
            Exec(sql);
        // The user row is removed first, so AddUser always starts from no user named teller.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'teller'");
        TUserSetup::AddUser(*dm->Factory, "teller", "secret", {"ADMINISTRATOR"}, "RW1");
        LogOn("teller", "RW1");
        Settings()->UpdateConfig("TBankReconciliation", "RW1", "Last reconciliation date", "2025-03-31");
        Exec(fx::FlowRow("RW1", "In", "ON-LAST-DAY", QDate(2025, 3, 31), "999", "0"));
        Exec(fx::FlowRow("RW1", "In", "IN-2400", QDate(2025, 4, 30), "2400", "0"));
        Exec(fx::FlowRow("RW1", "Out", "OUT-650", QDate(2025, 4, 15), "0", "650"));
        Exec(fx::FlowRow("RW1", "FixedAssetAcquisition", "ASSET", QDate(2025, 4, 20), "0", "300"));
        Exec(fx::FlowRow("RW1", "In", "AFTER", QDate(2025, 5, 1), "1", "0"));
        // Confirmation boxes are answered yes and every other box ok, so no modal box blocks the
        // test. Each message is kept for the assertions.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    // The hook is cleared before the base tear-down because its lambda captures this, which is
    // gone after the test.
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    IConfiguration* Settings() { return dm->Factory->Get<IConfiguration>("TConfiguration"); }
    IBankReconciliation* Reconciliations()
    {
        return dm->Factory->Get<IBankReconciliation>(TBankReconciliationConstants::ManagerClassName());
    }
    QString LastDate(const QString& workplace)
    {
        return Settings()->GetConfig("TBankReconciliation", workplace, "Last reconciliation date");
    }
    // Focus is given and events are processed before selectAll, so the keys typed replace the
    // whole field content.
    static void Type(QLineEdit* w, const QString& text)
    {
        w->setFocus();
        QApplication::processEvents();
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    // Picks the first item whose text starts with key. If none matches, the test is marked failed
    // and goes on.
    static void Pick(TPickEdit* w, const QString& key)
    {
        for (int i = 0; i < w->count(); ++i)
            if (w->itemText(i).startsWith(key)) {
                w->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "no item " << key.toStdString();
    }
    // Double-clicks the row of the cash number, as the user ticks it.
    static void Tick(TDialogEditBankReconciliation& d, const QString& cashId)
    {
        // Locate makes the matching row current, and the double-click lands on the centre of that
        // row's first cell. A failed Locate ends only this helper, not the test.
        TDataGrid* grid = d.dbgBankReconciliation;
        ASSERT_TRUE(grid->Locate("szCashId", cashId)) << cashId.toStdString();
        const QRect cell = grid->View()->visualRect(grid->Model()->IndexOfRow(grid->CurrentRow(), 0));
        QTest::mouseDClick(grid->View()->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Sorted, so comparisons do not depend on the grid's row order; a null cell counts as an empty
    // string.
    static QStringList Listed(TDialogEditBankReconciliation& d)
    {
        QStringList ids;
        TQuery& rows = d.tbmBankReconciliation;
        for (int row = 0; row < rows.RowCount(); ++row)
            ids << rows.Cell(row, rows.FieldIndex("szCashId")).value_or(QString());
        ids.sort();
        return ids;
    }
    static bool IsRed(const TCurrencyEdit* w) { return w->palette().color(QPalette::Text) == QColor(Qt::red); }
    // Bank first, then account, then date: the account list depends on the bank, and the date set
    // last brings the listing up to 2025-04-30.
    void OpenFor(TDialogEditBankReconciliation& d)
    {
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        Pick(d.edBank, "BANK-A");
        Pick(d.edBankAccountId, "001");
        d.dateDate->SetDate(QDate(2025, 4, 30));
    }

    // Every message the dialogs raised, in order.
    QStringList boxes;
};

// Ticking IN-2400 and OUT-650 gives 2400 - 650 = 1750. Typing 1750 as the bank balance makes the
// difference 0 and not red. Unticking IN-2400 gives -650, shown red.
TEST_F(BankReconciliationScreens, TickingBalancesTheStatementAndSavingMovesTheDate)
{
    TDialogEditBankReconciliation d(QString(), "Add", 0);
    EXPECT_EQ(d.dateLastReconciliationDate->Date(), QDate(2025, 3, 31));
    OpenFor(d);
    EXPECT_EQ(d.edAccountId->text(), "1121");
    EXPECT_EQ(d.edAccountName->text(), "Bank A");
    EXPECT_EQ(d.edCurrencyId->text(), "IDR");
    // after the last date, up to and including the reconciliation date
    EXPECT_EQ(Listed(d), (QStringList{"ASSET", "IN-2400", "OUT-650"}));

    Tick(d, "IN-2400");
    Tick(d, "OUT-650");
    EXPECT_EQ(d.edInTotal_Resume->Value(), TAmount::Parse("2400"));
    EXPECT_EQ(d.edOutTotal_Resume->Value(), TAmount::Parse("650"));
    EXPECT_EQ(d.edEndingBalance_Resume->Value(), TAmount::Parse("1750"));
    Type(d.edAccountBalance, "1750");
    d.edOutTotal_Resume->setFocus();  // leaving the balance recomputes
    QApplication::processEvents();
    EXPECT_EQ(d.edDifference_Resume->Value(), TAmount());
    EXPECT_FALSE(IsRed(d.edDifference_Resume));

    Tick(d, "IN-2400");
    EXPECT_EQ(d.edEndingBalance_Resume->Value(), TAmount::Parse("-650"));
    EXPECT_TRUE(IsRed(d.edEndingBalance_Resume));
    EXPECT_TRUE(IsRed(d.edDifference_Resume));
    Tick(d, "ASSET");  // ticked and saved, but neither in nor out
    EXPECT_EQ(d.edEndingBalance_Resume->Value(), TAmount::Parse("-650"));
    Tick(d, "IN-2400");
    EXPECT_EQ(d.edEndingBalance_Resume->Value(), TAmount::Parse("1750"));
    EXPECT_FALSE(IsRed(d.edEndingBalance_Resume));

    // No box means the save passed validation; the setting then moves to the reconciliation date.
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(LastDate("RW1"), "2025-04-30");
    const qint64 id = SelectText("SELECT MAX(intReconciliationId) FROM CRV_CASH_BankReconciliation").toLongLong();
    const auto stored = Reconciliations()->GetEntry(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->szBankId, "BANK-A");
    EXPECT_EQ(stored->dtmPrevReconciliationDate, QDate(2025, 3, 31));
    EXPECT_EQ(stored->decAccountBalance, TAmount::Parse("1750"));
    // Three items: IN-2400, OUT-650 and the ticked ASSET row.
    EXPECT_EQ(stored->Items.size(), 3u);
    // ready for the next one: the new last date, today, the same bank account, nothing ticked
    EXPECT_EQ(d.dateLastReconciliationDate->Date(), QDate(2025, 4, 30));
    EXPECT_EQ(d.dateDate->Date(), QDate::currentDate());
    EXPECT_EQ(THelper::GetPickKey(d.edBankAccountId), "001");
    EXPECT_EQ(d.edInTotal_Resume->Value(), TAmount());

    // A second save on the same date for RW1 is refused, and the count stays at 1.
    d.dateDate->SetDate(QDate(2025, 4, 30));
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"This workplace already has a bank reconciliation on that date."});
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_BankReconciliation WHERE szWorkplaceId = 'RW1'"), 1);
}

// Checks run bank first, then account: the first failure moves focus to the bank field, and
// neither failure stores a row.
TEST_F(BankReconciliationScreens, BankAndAccountMustBeChosen)
{
    TDialogEditBankReconciliation d(QString(), "Add", 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"Choose a bank."});
    EXPECT_EQ(QApplication::focusWidget(), d.edBank);
    boxes.clear();
    Pick(d.edBank, "BANK-A");
    d.bAdd->click();
    EXPECT_EQ(boxes, QStringList{"Choose a bank account."});
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_BankReconciliation WHERE szWorkplaceId = 'RW1'"), 0);
}

TEST_F(BankReconciliationScreens, EditKeepsStoredTicksAndCountsChangesOnce)
{
    // The stored entry ticks IN-2400 with a balance of 2400, so the dialog opens with a zero
    // difference.
    const qint64 in =
        SelectText("SELECT intCashFlowId FROM CRV_CASH_CashFlowLayer WHERE szCashId = 'IN-2400'").toLongLong();
    TEntryBankReconciliation e;
    e.szWorkplaceId = "RW1";
    e.dtmDate = QDate(2025, 4, 30);
    e.szBankId = "BANK-A";
    e.szBankAccountId = "001";
    e.decAccountBalance = TAmount::Parse("2400");
    e.dtmPrevReconciliationDate = QDate(2025, 3, 31);
    auto item = std::make_unique<TEntryBankReconciliationItem>();
    item->intCashFlowId = in;
    e.Items.push_back(std::move(item));
    Reconciliations()->AddEntry(e);

    TFrameDataBrowserBankReconciliation frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.dateFrom->SetDate(QDate(2025, 1, 1));
    frame.Search();
    ASSERT_EQ(frame.qryBrowser->RecordCount(), 1);
    // The edit dialog is opened for the one entry the searched list shows, with that list as its
    // BrowserFrame.
    TDialogEditBankReconciliation d(QString::number(e.intReconciliationId), "Edit", 1);
    d.BrowserFrame = &frame;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.dateDate->Date(), QDate(2025, 4, 30));
    EXPECT_TRUE(THelper::IsReadOnly(d.dateDate));
    EXPECT_EQ(d.edInTotal_Resume->Value(), TAmount::Parse("2400"));
    EXPECT_EQ(d.edDifference_Resume->Value(), TAmount());
    // Unticking a stored item lowers the in total from 2400 to 0, not below, so the change is
    // counted once.
    Tick(d, "IN-2400");  // off: the stored total goes down
    EXPECT_EQ(d.edInTotal_Resume->Value(), TAmount());
    Tick(d, "OUT-650");
    EXPECT_EQ(d.edEndingBalance_Resume->Value(), TAmount::Parse("-650"));
    d.bSave->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    const auto stored = Reconciliations()->GetEntry(e.intReconciliationId);
    // Only OUT-650 remains after the save, so the single item is not IN-2400.
    ASSERT_EQ(stored->Items.size(), 1u);
    EXPECT_NE(stored->Items[0]->intCashFlowId, in);
    EXPECT_EQ(LastDate("RW1"), "2025-04-30");
}

// RW1's setting starts at the zero date, and RW2's is moved to 2025-04-30 after both entries are
// added. The list shows only RW1's entry. Deleting it leaves RW1's setting at the zero date, and
// RW2's setting and row untouched.
TEST_F(BankReconciliationScreens, ListShowsTheUsersWorkplaceAndDeleteMovesOnlyItsDate)
{
    EXPECT_TRUE(TWindowRegistry::FindFrame("TFrameDataBrowserBankReconciliation"));
    Settings()->UpdateConfig("TBankReconciliation", "RW1", "Last reconciliation date", "1899-12-30");
    for (const char* workplace : {"RW1", "RW2"}) {
        TEntryBankReconciliation e;
        e.szWorkplaceId = workplace;
        e.dtmDate = QDate(2025, 4, 30);
        e.szBankId = "BANK-A";
        e.szBankAccountId = "001";
        e.dtmPrevReconciliationDate = QDate(1899, 12, 30);
        Reconciliations()->AddEntry(e);
    }
    Settings()->UpdateConfig("TBankReconciliation", "RW2", "Last reconciliation date", "2025-04-30");
    TFrameDataBrowserBankReconciliation frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.dateFrom->SetDate(QDate(2025, 1, 1));
    frame.Search();
    ASSERT_EQ(frame.qryBrowser->RecordCount(), 1);
    EXPECT_EQ(frame.Value("szWorkplaceId"), "RW1");
    frame.bDelete->click();
    EXPECT_EQ(frame.qryBrowser->RecordCount(), 0);
    EXPECT_EQ(LastDate("RW1"), "1899-12-30");
    EXPECT_EQ(LastDate("RW2"), "2025-04-30");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_BankReconciliation WHERE szWorkplaceId = 'RW2'"), 1);
}

TEST_F(BankReconciliationScreens, OutstandingCheckLinkAddsACheckAndTheRowsReload)
{
    // What a cleared cash-out of RW1 needs: its accounts, numbers, journal and settings.
    Exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
        "VALUES ('6900', 'Bank charges', 1, NULL, '')");
    Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CO', 'Cash out')");
    Exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, szParentId, "
        "intLevel) VALUES ('RW1', '15', 'Head office', 'RW1', '1', 1)");
    Exec(
        "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
        "szParentId, intLevel) VALUES ('RW1', '11', 'General', 'RW1', '1', 1)");
    // Both counter and key rows of RW1 are cleared, so the new check gets the first number, CO-1.
    Exec("DELETE FROM CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId = 'RW1'");
    Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'RW1'");
    Exec(
        "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset) "
        "VALUES ('RW1', 'CASHOUT', 'CO-@counter', 'CO-', 4, 0)");
    // An opening balance of 100000 on account 1121 for RW1.
    Exec(
        "INSERT IGNORE INTO CRV_CASH_CashBalance (szWorkplaceId, szAccountId, decExchangeRate, decBalance) VALUES "
        "('RW1', '1121', 1, 100000)");
    const QString common = TCommonConstants::ConfigurationOwner();
    for (const auto& [owner, key, value] : std::initializer_list<std::tuple<QString, QString, QString>>{
             {TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR"},
             {TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey(), "2025"},
             {common, TCommonConstants::DefaultIdForTheObjectKey(), "15"},
             {common, TCommonConstants::DefaultIdForTheSubjectKey(), "11"},
             {common, TCommonConstants::AccountIdForPaymentFromTheOutstandingChecksKey(), "6900"},
             {common, TCommonConstants::AnnotationForOutstandingCheckTransactionKey(), "Outstanding check"},
             {TCashOutConstants::ManagerClassName(), TCashOutConstants::TransactionTypeIdKey(), "CO"},
             {TCashOutConstants::ManagerClassName(), TCashOutConstants::FlexibleKeyIdKey(), "CASHOUT"}})
        Settings()->UpdateConfig(owner, "RW1", key, value);
    LogOn("teller", "RW1");

    TDialogEditBankReconciliation d(QString(), "Add", 0);
    OpenFor(d);
    ASSERT_EQ(Listed(d).size(), 3);
    // Registered before the click, so the handler fills in the dialog that the link opens. It
    // picks the same bank account and sets a date inside the listed window.
    EntityRoundTrip::WhenDialogOpens<TDialogEditCashOtherTransaction>([&](TDialogEditCashOtherTransaction& other) {
        EXPECT_EQ(other.windowTitle(), "Add other cash transaction");
        EXPECT_EQ(THelper::GetPickKey(other.edCashTypeId), "OutstandingChecks");
        other.dateDate->SetDate(QDate(2025, 4, 20));
        Pick(other.edBankId, "BANK-A");
        Pick(other.edBankAccountId, "001");
        Type(other.edAnnotation, "Check to the landlord");
        Type(other.edAmount, "125");
        other.bAdd->click();
    });
    // After the check is added, the dialog reloads its rows. The fourth listed row is the new
    // check, CO-1.
    QTest::mouseClick(d.lblAddOutstandingChecks_Link, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_CashFlowLayer WHERE szWorkplaceId = 'RW1' AND "
                          "szCashTypeId = 'OutstandingChecks' AND decCredit = 125"),
              1);
    const QStringList listed = Listed(d);
    EXPECT_EQ(listed.size(), 4) << listed.join('|').toStdString();
    EXPECT_TRUE(listed.contains("CO-1")) << listed.join('|').toStdString();
}

TEST_F(BankReconciliationScreens, TotalsCountOnlyTheTickedRowsStillListed)
{
    // A ticked row that leaves the listing stops counting but keeps its tick: moving the date to
    // 2025-04-29 drops IN-2400, which is dated 2025-04-30, and leaves totals of 0 in and 650 out.
    TDialogEditBankReconciliation d(QString(), "Add", 0);
    OpenFor(d);
    Tick(d, "IN-2400");
    Tick(d, "OUT-650");
    // An earlier date leaves IN-2400 out: it is not saved, so it does not count either.
    d.dateDate->SetDate(QDate(2025, 4, 29));
    EXPECT_EQ(Listed(d), (QStringList{"ASSET", "OUT-650"}));
    EXPECT_EQ(d.edInTotal_Resume->Value(), TAmount());
    EXPECT_EQ(d.edOutTotal_Resume->Value(), TAmount::Parse("650"));
    EXPECT_EQ(d.edEndingBalance_Resume->Value(), TAmount::Parse("-650"));
    // Listed again, it is ticked again and counts again.
    d.dateDate->SetDate(QDate(2025, 4, 30));
    EXPECT_EQ(d.edInTotal_Resume->Value(), TAmount::Parse("2400"));
    EXPECT_EQ(d.edEndingBalance_Resume->Value(), TAmount::Parse("1750"));

    // Saving at 2025-04-29 stores only OUT-650, since IN-2400 is no longer listed; that gives the
    // count of 1.
    d.dateDate->SetDate(QDate(2025, 4, 29));
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_CASH_BankReconciliationItem i JOIN CRV_CASH_CashFlowLayer f "
                          "ON f.intCashFlowId = i.intCashFlowId WHERE f.szWorkplaceId = 'RW1'"),
              1);
}

TEST_F(BankReconciliationScreens, AMistypedLastDateSettingIsNamed)
{
    TFrameDataBrowserBankReconciliation frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // One value in the wrong format and one date that does not exist. Each must raise exactly one
    // box on Add, naming both the setting and the bad value.
    for (const char* value : {"31/03/2025", "2025-02-30"}) {
        SCOPED_TRACE(value);
        boxes.clear();
        Settings()->UpdateConfig("TBankReconciliation", "RW1", "Last reconciliation date", value);
        frame.bAdd->click();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes.first().contains("Last reconciliation date")) << boxes.first().toStdString();
        EXPECT_TRUE(boxes.first().contains(value)) << boxes.first().toStdString();
    }
}

// Before the first reconciliation the setting holds the zero date: the dialog shows no date, yet
// lists every earlier row, and stores the zero date as the one in force, on add and on edit.
TEST_F(BankReconciliationScreens, NoReconciliationYetShowsNoDateAndListsEveryEarlierRow)
{
    // The zero date lists ON-LAST-DAY (2025-03-31) as well. AFTER, dated 2025-05-01, is still left
    // out by the reconciliation date.
    Settings()->UpdateConfig("TBankReconciliation", "RW1", "Last reconciliation date", "1899-12-30");
    TDialogEditBankReconciliation d(QString(), "Add", 0);
    EXPECT_TRUE(d.dateLastReconciliationDate->IsEmpty()) << d.dateLastReconciliationDate->text().toStdString();
    OpenFor(d);
    EXPECT_TRUE(d.dateLastReconciliationDate->IsEmpty()) << d.dateLastReconciliationDate->text().toStdString();
    EXPECT_EQ(Listed(d), (QStringList{"ASSET", "IN-2400", "ON-LAST-DAY", "OUT-650"}));
    Tick(d, "ON-LAST-DAY");
    d.bAdd->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    const qint64 id = SelectText("SELECT MAX(intReconciliationId) FROM CRV_CASH_BankReconciliation").toLongLong();
    ASSERT_TRUE(Reconciliations()->GetEntry(id));
    EXPECT_EQ(Reconciliations()->GetEntry(id)->dtmPrevReconciliationDate, QDate(1899, 12, 30));
    EXPECT_EQ(d.dateLastReconciliationDate->Date(), QDate(2025, 4, 30)) << "a made one is shown";

    TFrameDataBrowserBankReconciliation frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.dateFrom->SetDate(QDate(2025, 1, 1));
    frame.Search();
    ASSERT_EQ(frame.qryBrowser->RecordCount(), 1);
    // On edit, the stored zero date again shows as empty and the same four rows are listed.
    // Ticking OUT-650 adds a second item to ON-LAST-DAY.
    TDialogEditBankReconciliation edit(QString::number(id), "Edit", 1);
    edit.BrowserFrame = &frame;
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    EXPECT_TRUE(edit.dateLastReconciliationDate->IsEmpty()) << edit.dateLastReconciliationDate->text().toStdString();
    EXPECT_EQ(Listed(edit), (QStringList{"ASSET", "IN-2400", "ON-LAST-DAY", "OUT-650"}));
    Tick(edit, "OUT-650");
    edit.bSave->click();
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    const auto stored = Reconciliations()->GetEntry(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->dtmPrevReconciliationDate, QDate(1899, 12, 30));
    EXPECT_EQ(stored->Items.size(), 2u);
}
