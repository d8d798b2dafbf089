/*
 * Widget tests of the stock opname edit dialog and browser frame, run as the clerk of W1 with the
 * stock world of StockFixture. SetUp builds the accounts, the numbering key, a user in
 * ADMINISTRATOR with every right of the browser frame, and the configuration, then logs on. It
 * installs a dialog hook that records each message and answers it, so no modal box blocks a test.
 * The helpers type into line edits, pick dropdown entries, read table cells, and store counts in a
 * chosen status.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <map>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "framework/Transaction.h"
#include "inventory/Dialog_EditStockOpname.h"
#include "inventory/Frame_DataBrowserStockOpname.h"
#include "inventory/InterfaceStock.h"
#include "inventory/InterfaceStockOpname.h"
#include "inventory/InterfaceStockPrice.h"
#include "reference/InterfaceCurrency.h"
#include "tests/inventory/StockFixture.h"
#include "tests/support/DocumentRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/PickEdit.h"

using DocumentRoundTrip::TypeCell;

// The stock opname screens as clerk of W1 works them, in the stock world of StockFixture with
// employee E1, counted in pieces; the books of the write-off as the stock opname manager test has
// them.
class StockOpnameScreens : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        Exec("DELETE FROM CRV_INV_StockOpname");
        Exec("DELETE FROM CRV_GL_Journal");
        StockFixture::Reset([this](const QString& sql) { Exec(sql); });
        Exec("INSERT IGNORE INTO CRV_EMPL_Employee (szEmployeeId, szEmployeeName) VALUES ('E1', 'Counter one')");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '15', 'Head office', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '11', 'General', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, szHierarchy) "
            "VALUES ('1310', 'Inventory', 1, '1', '1'), ('3420', 'Stock gain', 1, '3', '3'), "
            "('3530', 'Stock loss', 1, '3', '3')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('OP', 'Stock opname')");
        Exec("DELETE FROM CRV_SYS_FlexibleKeyCounter WHERE szWorkplaceId = 'W1'");
        Exec("DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = 'W1' AND szFlexibleKeyId = 'STOCKOPNAME'");
        Exec(
            "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
            "isLeadingZero) VALUES ('W1', 'STOCKOPNAME', 'OP-@counter', 'OP-', 4, 0, 1)");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        // The clerk is recreated with the ADMINISTRATOR group each time, and the next statement
        // grants that group all rights of the browser frame; the rights test removes one of them
        // afterwards.
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        Exec(
            "INSERT IGNORE INTO CRV_SYS_GroupAccessRight (szGroupId, szFormId, szAccessRightId) SELECT "
            "'ADMINISTRATOR', szFormId, szAccessRightId FROM CRV_SYS_AccessRight WHERE szFormId = "
            "'FrameDataBrowserStockOpname'");
        const QString owner = TStockOpnameConstants::ManagerClassName();
        // IDR as the base currency; the priced rows below are in IDR.
        Config(TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey(), "IDR");
        Config(owner, TStockOpnameConstants::ProductUomTypeKey(), "SMALLEST");
        Config(owner, TStockOpnameConstants::LostAccountIdKey(), "3530");
        Config(owner, TStockOpnameConstants::GainAccountIdKey(), "3420");
        Config(owner, TStockOpnameConstants::OpponentAccountIdKey(), "1310");
        Config(owner, TStockOpnameConstants::ObjectIdKey(), "15");
        Config(owner, TStockOpnameConstants::TransactionTypeIdKey(), "OP");
        Config(TCommonConstants::ConfigurationOwner(), TCommonConstants::DefaultIdForTheSubjectKey(), "11");
        // The logon follows the configuration.
        LogOn("clerk", "W1");
        // Each message is recorded in boxes. Confirmations are answered Yes, so each action goes
        // ahead, and every other box is answered Ok.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? TModalResult::mrYes : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // Removes the hook, so later tests get real dialogs back.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    void Config(const QString& owner, const QString& key, const QString& value)
    {
        dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->UpdateConfig(owner, "W1", key, value);
    }
    // Fetched from the data module's factory on each call rather than held in a field.
    IStockOpname* Counts() { return dm->Factory->Get<IStockOpname>(TStockOpnameConstants::ManagerClassName()); }
    // An incoming row of PR in the main store, in pieces, priced at 2 IDR a piece; its id.
    QString Row(double qty)
    {
        TEntryStock row = StockFixture::Row(qty, 0, "PCS");
        QString id;
        {
            TTransaction scope(dm->DatabaseConnection);
            auto* stock = dm->Factory->Get<IStock>(TStockConstants::ManagerClassName());
            stock->AddEntry_woc(row, QString());
            id = stock->GetLastStockId();
            scope.Commit();
        }
        TEntryStockPrice price;
        price.intStockId = id;
        price.szCurrencyId = "IDR";
        price.decPurchasingPrice = TAmount::Parse("2");
        price.decMultiplier = 1;
        dm->Factory->Get<IStockPrice>(TStockPriceConstants::ManagerClassName())->AddEntry(price);
        return id;
    }
    // A count of the row (held 24, counted 21), stored and in the status given; its number.
    QString Stored(const QString& status)
    {
        TEntryStockOpname d;
        d.szWorkplaceId = "W1";
        d.dtmDate = QDate::currentDate().startOfDay();
        d.szWarehouseId = "MAIN";
        d.szEmployeeId = "E1";
        auto item = std::make_unique<TEntryStockOpnameItem>();
        item->szWorkplaceId = "W1";
        item->intStockId = Row(24);
        item->szProductId = "PR";
        item->szStockTypeId = "GOOD";
        item->decQtyCurrent = 24;
        item->decQty = 21;
        item->szUomClassId = "COUNT";
        item->szUomId = "PCS";
        d.Items.push_back(std::move(item));
        Counts()->AddEntry(d);
        // "Waiting" is the state right after adding; "Approved" adds approval; "Closed" adds
        // approval and then the write-off.
        if (status != "Waiting")
            Counts()->ApproveDocument("W1", d.szSOpId);
        if (status == "Closed")
            Counts()->WriteOff("W1", d.szSOpId);
        return d.szSOpId;
    }
    QString Status(const QString& id)
    {
        return SelectText(
            TSql::Fill("SELECT szStatusId FROM CRV_INV_StockOpname WHERE szSOpId = %s", {TSql::Text(id)}));
    }
    static void Show(QWidget* w)
    {
        // The window must be active before key clicks reach its widgets.
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    static void Type(QLineEdit* w, const QString& text)
    {
        // Focus and processed events come before selectAll, so the typed text replaces whatever
        // the edit held.
        w->setFocus();
        QApplication::processEvents();
        w->selectAll();
        QTest::keyClicks(w, text);
    }
    static void Pick(TPickEdit* w, const QString& id)
    {
        // Matches on the first part of each entry's text and fails the test when no entry has that
        // id.
        for (int i = 0; i < w->count(); ++i)
            if (THelper::GetPickItemPart(w->itemText(i), 0) == id) {
                w->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << id.toStdString() << " is not offered";
    }
    static QString Cell(TMemTable& table, int row, const char* field)
    {
        // An empty cell reads as an empty string.
        return table.Cell(row, table.FieldIndex(QString::fromLatin1(field))).value_or(QString());
    }
    QString Text(const char* key) const
    {
        // A throwaway dialog supplies its form texts, so expected messages follow the language
        // written in SetUp.
        return TDialogEditStockOpname(QString(), QString(), 0).FormTexts().Value(QString::fromLatin1(key));
    }

    QStringList boxes;
};

TEST_F(StockOpnameScreens, ACountIsTypedAndSavedAndTheNextKeepsItsHeader)
{
    const QString row = Row(24);
    TDialogEditStockOpname d(QString(), "Add", 0);
    Show(&d);
    EXPECT_EQ(d.edDocumentStatus->text(), "Waiting");
    // The line pages stay disabled until a warehouse is picked.
    EXPECT_FALSE(d.PageControl->isEnabled()) << "no warehouse yet";
    Type(d.edEmployeeId, "E1");
    Pick(d.edWarehouse_DropdownList, "BACK");
    EXPECT_TRUE(d.PageControl->isEnabled());
    TypeCell(d.dbgResult, 0, "intStockId", row);
    // Another warehouse is another count: both tables start again.
    Pick(d.edWarehouse_DropdownList, "MAIN");
    EXPECT_EQ(d.tbmResult.RecordCount(), 0);
    TypeCell(d.dbgResult, 0, "intStockId", row);
    EXPECT_EQ(Cell(d.tbmResult, 0, "szProductId"), "PR");
    EXPECT_EQ(Cell(d.tbmResult, 0, "szUomId"), "PCS");
    // The held quantity 24 is filled in from the stock row.
    EXPECT_EQ(d.tbmResult.Cell(0, d.tbmResult.FieldIndex("decQtyCurrent")).value_or(""), "24");
    TypeCell(d.dbgResult, 0, "decQty", "21");
    d.PageControl->setCurrentWidget(d.tsNewStock);
    TypeCell(d.dbgResultNew, 0, "szProductId", "PX");
    // Typing the product fills its name, its stock type and a multiplier of 1.
    EXPECT_EQ(Cell(d.tbmResultNew, 0, "szProductName"), "Putty");
    EXPECT_EQ(Cell(d.tbmResultNew, 0, "szStockTypeId"), "GOOD");
    EXPECT_EQ(d.tbmResultNew.Cell(0, d.tbmResultNew.FieldIndex("decMultiplier")).value_or(""), "1");
    TypeCell(d.dbgResultNew, 0, "szLotId", "L-1");
    TypeCell(d.dbgResultNew, 0, "decQty", "6");

    d.bAdd->click();
    // Any recorded box would be an error message, so the save must have run silent.
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    // OP-0001, the first number of the key set up in SetUp.
    const auto stored = Counts()->GetEntry("W1", "OP-0001");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->szStatusId, "Waiting");
    EXPECT_EQ(stored->szWarehouseId, "MAIN");
    ASSERT_EQ(stored->Items.size(), 2u);
    EXPECT_EQ(stored->Items[0]->intStockId, row);
    EXPECT_EQ(stored->Items[0]->decQtyCurrent, 24.0);
    EXPECT_EQ(stored->Items[0]->decQty, 21.0);
    EXPECT_EQ(stored->Items[1]->intStockId, "");
    EXPECT_EQ(stored->Items[1]->szLotId, "L-1");
    EXPECT_EQ(stored->Items[1]->decQty, 6.0);

    // The next count keeps the employee, the status and the warehouse; its tables are empty.
    EXPECT_EQ(d.edEmployeeId->text(), "E1");
    EXPECT_EQ(d.edDocumentStatus->text(), "Waiting");
    EXPECT_EQ(THelper::GetPickKey(d.edWarehouse_DropdownList), "MAIN");
    EXPECT_EQ(d.tbmResult.RecordCount(), 0);
    EXPECT_EQ(d.tbmResultNew.RecordCount(), 0);
}

TEST_F(StockOpnameScreens, ACountThatIsNotWholeIsNotSaved)
{
    const QString row = Row(24);
    struct TCase
    {
        const char* name;
        // When stockId is empty, nothing is typed on the counted page, so only the newly found
        // line exists.
        QString stockId;  // empty: no counted line
        const char* counted;
        const char* lot;  // of the newly found line; empty: none typed
        QString shown;
    };
    const TCase cases[] = {
        {"no counted line", QString(), "", "L-1", Text("MsgErr__StockNeverCount")},
        {"counted -1", row, "-1", "L-1", "The counted quantity of PR cannot be below zero."},
        {"a stock id without a row", "999999", "1", "L-1", Text("MsgErr__StockDoesNotExist")},
        {"a newly found line without a lot", row, "21", "", Text("MsgErr__LotIdMustBeDefined")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        TDialogEditStockOpname d(QString(), "Add", 0);
        Show(&d);
        Type(d.edEmployeeId, "E1");
        Pick(d.edWarehouse_DropdownList, "MAIN");
        if (!c.stockId.isEmpty()) {
            TypeCell(d.dbgResult, 0, "intStockId", c.stockId);
            TypeCell(d.dbgResult, 0, "decQty", c.counted);
        }
        d.PageControl->setCurrentWidget(d.tsNewStock);
        TypeCell(d.dbgResultNew, 0, "szProductId", "PX");
        if (*c.lot)
            TypeCell(d.dbgResultNew, 0, "szLotId", c.lot);
        d.bAdd->click();
        // Exactly one box, the expected refusal, and nothing stored.
        EXPECT_EQ(boxes, QStringList{c.shown});
        EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_INV_StockOpname"), 0);
    }
}

TEST_F(StockOpnameScreens, AnApprovedCountOpensWithSaveDisabled)
{
    for (const QString status : {"Waiting", "Approved"}) {
        SCOPED_TRACE(status.toStdString());
        const QString id = Stored(status);
        // Opened for editing with the stored number.
        TDialogEditStockOpname d(id, "Edit", 1);
        Show(&d);
        EXPECT_EQ(d.edDocumentId->text(), id);
        EXPECT_EQ(THelper::GetPickKey(d.edWarehouse_DropdownList), "MAIN");
        EXPECT_EQ(d.tbmResult.RecordCount(), 1);
        EXPECT_EQ(d.tbmResultNew.RecordCount(), 0);
        // Save is enabled only while the count is Waiting.
        EXPECT_EQ(d.bSave->isEnabled(), status == "Waiting");
    }
}

TEST_F(StockOpnameScreens, TheListMovesACountThroughItsStatesWithEachButtonInItsState)
{
    const QString id = Stored("Waiting");
    TFrameDataBrowserStockOpname frame;
    Show(&frame);
    // Return in the keyword field loads the list.
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    struct TStep
    {
        QPushButton* button;
        const char* question;
        const char* after;
    };
    // Approval, its cancellation, approval again, the write-off and its cancellation, each with
    // the confirmation key it asks and the status it leaves.
    const TStep steps[] = {
        {frame.bApprove, "Confirmation__Approval", "Approved"},
        {frame.bCancelApproval, "Confirmation__ApprovalCancelation", "Waiting"},
        {frame.bApprove, "Confirmation__Approval", "Approved"},
        {frame.bWriteOff, "Confirmation__WriteOff", "Closed"},
        {frame.bCancelWriteOff, "Confirmation__ReopenDocument", "Approved"},
    };
    // The buttons that must be enabled in each status; every button not listed must be disabled.
    const std::map<QString, std::vector<QPushButton*>> enabled = {
        {"Waiting", {frame.bDelete, frame.bApprove}},
        {"Approved", {frame.bCancelApproval, frame.bWriteOff}},
        {"Closed", {frame.bCancelWriteOff}},
    };
    QString state = "Waiting";
    for (const TStep& s : steps) {
        SCOPED_TRACE(std::string(s.question) + " from " + state.toStdString());
        // The count's row is selected again before each step, since the buttons act on the current
        // row.
        ASSERT_TRUE(frame.dbgBrowser->Locate("szSOpId", id));
        for (QPushButton* b :
             {frame.bDelete, frame.bApprove, frame.bCancelApproval, frame.bWriteOff, frame.bCancelWriteOff}) {
            const auto& on = enabled.at(state);
            EXPECT_EQ(b->isEnabled(), std::find(on.begin(), on.end(), b) != on.end()) << b->objectName().toStdString();
        }
        boxes.clear();
        QTest::mouseClick(s.button, Qt::LeftButton);
        ASSERT_EQ(boxes.size(), 1) << boxes.join('|').toStdString();
        // The confirmation names the count by its quoted number.
        EXPECT_TRUE(boxes[0].contains("'" + id + "'")) << boxes[0].toStdString();
        state = s.after;
        EXPECT_EQ(Status(id), state);
    }
}

TEST_F(StockOpnameScreens, CancellingAWriteOffNeedsItsRight)
{
    const QString id = Stored("Closed");
    Exec(
        "DELETE FROM CRV_SYS_GroupAccessRight WHERE szFormId = 'FrameDataBrowserStockOpname' AND szAccessRightId = "
        "'bCancelWriteOff'");
    // Logging on again makes the removed right take effect.
    LogOn("clerk", "W1");
    TFrameDataBrowserStockOpname frame;
    Show(&frame);
    QTest::keyClick(frame.edKeyword, Qt::Key_Return);
    ASSERT_TRUE(frame.dbgBrowser->Locate("szSOpId", id));
    // The button stays enabled; the refusal comes only on click.
    ASSERT_TRUE(frame.bCancelWriteOff->isEnabled());
    QTest::mouseClick(frame.bCancelWriteOff, Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1);
    // The one box is the refusal and not the confirmation, which would quote the number.
    EXPECT_FALSE(boxes[0].contains("'" + id + "'")) << "refused before the question";
    EXPECT_EQ(Status(id), "Closed");
    // The journal count is still 1 and the status stays Closed, so the refused cancellation
    // changed nothing.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal"), 1);
}
