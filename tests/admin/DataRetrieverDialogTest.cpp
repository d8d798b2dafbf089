/*
 * Drives the lookup dialog through real windows and keys. Clicking a button edit opens the lookup
 * stored for the window's (or frame's) name and the edit's object name. The lookup runs the stored
 * template with @WorkplaceId filled from the session, and returns the chosen row's key field to
 * the edit. The fixture seeds a table with rows for WP1 and WP2, including names with a quote, a
 * backslash, a percent sign and a placeholder text. It clears the stored templates, variants,
 * last-used choices and lookup settings, logs alice on at WP1, and adds the "Items" template with
 * its default variant "All". Every message box is answered OK and recorded in boxes.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "admin/Dialog_DataRetriever.h"
#include "admin/Dialog_EditDataRetrieverShiftQuery.h"
#include "admin/Frame_DataRetriever.h"
#include "admin/InterfaceDataRetrieverQuery.h"
#include "admin/UserSetup.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/Frame_Ancestor.h"
#include "ui/PickEdit.h"

namespace {
// The text the language section gives MessageError__LastUsedQueryNeverBeInitiated, which is raised
// for an edit that has no stored lookup.
const char* kNoLastUsed = "This lookup has no query yet.";

// A window with two button edits: a lookup and one that only has a button.
class TDialogTestLookup : public TDialogAncestor
{
public:
    // The lookup of edItemId is stored under this form name. lblItemId is its buddy, which gives
    // the lookup's title "Lookup - Item".
    TDialogTestLookup() : TDialogAncestor(QStringLiteral("DialogTestLookup"))
    {
        edItemId = new TButtonEdit(this);
        edItemId->setObjectName("edItemId");
        lblItemId = new QLabel(QStringLiteral("Item:"), this);
        lblItemId->setBuddy(edItemId);
        edItem_NoRet = new TButtonEdit(this);
        edItem_NoRet->setObjectName("edItem_NoRet");
        edMissing = new TButtonEdit(this);
        edMissing->setObjectName("edMissing");
        // Called last, once every edit exists with its object name, since lookups are matched by
        // that name.
        InitializeForm();
    }
    TButtonEdit* edItemId;
    QLabel* lblItemId;
    TButtonEdit* edItem_NoRet;
    TButtonEdit* edMissing;
};

// Shows the window, makes it active and fails the test if it never becomes active.
void Activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// The first column of every row the grid shows, in its order, joined by ",".
QString GridIds(TDialogDataRetriever& dialog)
{
    // Rows are read in the view's order through RowOf, so the joined ids follow what the grid
    // shows, not the query's storage order.
    TQueryModel* model = dialog.FrameDataRetriever->dsRetriever;
    QStringList ids;
    for (int r = 0; r < model->rowCount(); ++r)
        ids << model->DisplayText(model->RowOf(model->index(r, 0)), 0);
    return ids.join(',');
}

QString CurrentId(TDialogDataRetriever& dialog)
{
    TDataGrid* grid = dialog.FrameDataRetriever->dbgRetriever;
    // Gives an empty string when the grid has no current row.
    return grid->CurrentRow() < 0 ? QString() : grid->Model()->DisplayText(grid->CurrentRow(), 0);
}

void SearchFor(TDialogDataRetriever& dialog, const QString& typed)
{
    QLineEdit* keyword = dialog.FrameDataRetriever->edKeyword;
    // A switch dialog that closed can leave the lookup inactive, and key clicks then would not
    // reach the keyword.
    if (!dialog.isActiveWindow())
        Activate(&dialog);  // after a dialog of its own closed
    keyword->setFocus();
    keyword->clear();
    QTest::keyClicks(keyword, typed);
    QTest::keyClick(keyword, Qt::Key_Return);
}

class DataRetrieverDialogTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        // Only the texts these tests check are written. The title and error texts are compared
        // word for word below.
        WriteLanguage(
            "[DialogDataRetriever]\nCaption__Title=Lookup\nTitleEdit__DialogEditDataRetrieverShiftQuery=Switch Lookup "
            "Query\n"
            "MessageError__LastUsedQueryNeverBeInitiated=This lookup has no query yet.\n"
            "[DialogEditDataRetrieverShiftQuery]\nMessageError__TemplateIdUndefined=Choose a template.\n"
            "MessageError__WhereIdUndefined=Choose a variant.\n");
        // The table holds two workplaces' items. B6 is named "WP1" so that a typed workplace id
        // can be told from the workplace filter.
        Exec(
            "CREATE TABLE IF NOT EXISTS CRV_TEST_LookupItem (szWorkplaceId VARCHAR(20) NOT NULL, "
            "szItemId VARCHAR(20) NOT NULL, szName VARCHAR(50) NOT NULL, szTypeId VARCHAR(10) NOT NULL, "
            "PRIMARY KEY (szWorkplaceId, szItemId)) ENGINE=InnoDB");
        // In C++ the name 'back\\\\slash' reaches MySQL as two backslashes, which it stores as
        // one.
        for (const char* sql :
             {"DELETE FROM CRV_TEST_LookupItem", "DELETE FROM CRV_SYS_DataRetrieverQueryLastUsed",
              "DELETE FROM CRV_SYS_DataRetrieverQueryWhere", "DELETE FROM CRV_SYS_DataRetrieverQueryTemplate",
              "DELETE FROM CRV_SYS_ConfigurationGeneral WHERE szObjectId = 'TDataRetrieverQuery'",
              "INSERT INTO CRV_TEST_LookupItem VALUES "
              "('WP1', 'A1', 'Apple', 'GOOD'), ('WP1', 'A2', 'O''Neil chair', 'GOOD'), "
              "('WP1', 'A3', 'back\\\\slash', 'NEW'), ('WP1', 'A4', '100% cotton', 'BAD'), "
              "('WP1', 'A5', 'tag @WorkplaceId', 'GOOD'), "
              "('WP2', 'B1', 'Apple', 'GOOD'), ('WP2', 'B2', 'O''Neil chair', 'GOOD'), "
              "('WP2', 'B3', 'back\\\\slash', 'GOOD'), ('WP2', 'B4', '100% cotton', 'GOOD'), "
              "('WP2', 'B5', 'tag @WorkplaceId', 'GOOD'), ('WP2', 'B6', 'WP1', 'GOOD')"})
            Exec(QString::fromLatin1(sql));
        LogOn("alice", "WP1");
        // The "Items" template with its default variant "All": rows of the session's workplace,
        // the keyword placed after LIKE, ordered by id.
        AddTemplate("Items", "szItemId, szName", "szItemId", "All", "szWorkplaceId = @WorkplaceId",
                    "AND szName LIKE %s", "szItemId");
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    IDataRetrieverQuery* Manager()
    {
        return dm->Factory->Get<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName());
    }
    void AddTemplate(const QString& templ, const QString& fields, const QString& keyField, const QString& whereId,
                     const QString& where, const QString& additional, const QString& orderBy,
                     const QString& formId = "DialogTestLookup")
    {
        TEntryDataRetrieverQueryTemplate t;
        t.Key = formId;
        t.szRetrieverId = "edItemId";
        t.szTemplateId = templ;
        t.szFields = fields;
        t.szTables = "CRV_TEST_LookupItem";
        t.szKeyField = keyField;
        auto w = std::make_unique<TEntryDataRetrieverQueryWhere>();
        w->szWhereId = whereId;
        w->szWhere = where;
        w->szAdditional = additional;
        w->szOrderBy = orderBy;
        w->isDefault = true;
        t.WhereList.push_back(std::move(w));
        Manager()->AddQueryTemplate(t);
    }
    std::unique_ptr<TDialogDataRetriever> OpenLookup()
    {
        // Opens the lookup straight under the same form and edit names, without going through a
        // button edit.
        auto dialog = std::make_unique<TDialogDataRetriever>("DialogTestLookup", TSql::None(), TSql::None(),
                                                             TSql::None(), "", "edItemId");
        Activate(dialog.get());
        return dialog;
    }
    // Presses the lookup button of the edit and lets act drive the lookup dialog once it shows.
    // Returns whether a lookup dialog showed at all.
    bool ClickLookup(TButtonEdit* edit, const std::function<void(TDialogDataRetriever&)>& act)
    {
        bool shown = false;
        // ClickButton blocks in the lookup's modal loop, and this zero timer fires inside that
        // loop. If no lookup is the active modal widget, shown stays false.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TDialogDataRetriever*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            // The guard survives act closing and deleting the dialog. A lookup still visible
            // afterwards is a failure and is cancelled, so the modal loop cannot hang the test.
            QPointer<TDialogDataRetriever> guard(dialog);
            Activate(dialog);
            act(*dialog);
            if (guard && guard->isVisible()) {
                ADD_FAILURE() << "the lookup stayed open";
                guard->done(TModalResult::mrCancel);
            }
        });
        edit->ClickButton();
        // Runs the timer even when no modal dialog opened, so it cannot fire later after this
        // frame's locals are gone.
        QApplication::processEvents();
        return shown;
    }
    QString LastUsedWhere()
    {
        // Reads the stored last-used choice as "template/variant".
        return SelectText(
            "SELECT CONCAT(szTemplateId, '/', szWhereId) FROM CRV_SYS_DataRetrieverQueryLastUsed "
            "WHERE szFormId = 'DialogTestLookup' AND szRetrieverId = 'edItemId'");
    }
    // Alice's group may switch the lookups of everybody.
    void AllowSwitching()
    {
        // Gives alice's new group the bShiftQuery right on the lookup dialog, then recreates alice
        // as a member of that group only.
        AddWorkplaces({"WP1"});
        Exec("INSERT IGNORE INTO CRV_SYS_Group (szGroupId, szDescription) VALUES ('SWITCHERS', '')");
        Exec("INSERT IGNORE INTO CRV_SYS_GroupAccessRight VALUES ('SWITCHERS', 'DialogDataRetriever', 'bShiftQuery')");
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'alice'");
        TUserSetup::AddUser(*dm->Factory, "alice", "secret", {"SWITCHERS"}, "WP1");
    }
    QStringList boxes;
};

TEST_F(DataRetrieverDialogTest, LookupListsTheWorkplacesRowsFiltersAndReturnsTheKey)
{
    TDialogTestLookup window;
    Activate(&window);
    window.edItemId->setText("old");
    // The edit starts with "old", so the final check shows that the chosen key replaced it.
    const bool shown = ClickLookup(window.edItemId, [](TDialogDataRetriever& lookup) {
        EXPECT_EQ(lookup.windowTitle(), "Lookup - Item") << "titled by the field it fills";
        // The rows are searched as soon as the lookup opens; only WP1's rows show.
        EXPECT_EQ(GridIds(lookup), "A1,A2,A3,A4,A5");  // searched at once, the user's workplace only
        SearchFor(lookup, "chair");
        EXPECT_EQ(GridIds(lookup), "A2");
        // Retrieve returns A2's key field, szItemId, to the edit.
        QTest::mouseClick(lookup.FrameDataRetriever->bRetrieve, Qt::LeftButton);
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(window.edItemId->text(), "A2");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

TEST_F(DataRetrieverDialogTest, NoRetButtonsAndCancelledLookupsLeaveTheControlAlone)
{
    TDialogTestLookup window;
    Activate(&window);
    window.edItem_NoRet->setText("kept");
    // The NoRet edit opens no lookup dialog at all, and its text stays.
    EXPECT_FALSE(ClickLookup(window.edItem_NoRet, [](TDialogDataRetriever& lookup) { lookup.reject(); }));
    EXPECT_EQ(window.edItem_NoRet->text(), "kept");

    window.edItemId->setText("kept");
    EXPECT_TRUE(ClickLookup(
        window.edItemId, [](TDialogDataRetriever&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }));
    EXPECT_EQ(window.edItemId->text(), "kept");

    // An empty result chosen with Yes writes nothing either.
    EXPECT_TRUE(ClickLookup(window.edItemId, [](TDialogDataRetriever& lookup) {
        // No row matches, so pressing Retrieve with an empty grid leaves the edit alone.
        SearchFor(lookup, "nothing like it");
        QTest::mouseClick(lookup.FrameDataRetriever->bRetrieve, Qt::LeftButton);
    }));
    EXPECT_EQ(window.edItemId->text(), "kept");
}

TEST_F(DataRetrieverDialogTest, ALookupWithoutQueryCannotOpen)
{
    TDialogTestLookup window;
    window.edMissing->setText("kept");
    try {
        // edMissing has no stored lookup, so ClickButton throws the language's message instead of
        // opening a dialog.
        window.edMissing->ClickButton();
        FAIL() << "a lookup without a query opened";
    } catch (const EAppError& e) {
        EXPECT_EQ(e.Message(), kNoLastUsed);
    }
    EXPECT_EQ(window.edMissing->text(), "kept");
}

// A frame's lookups are known by the frame's Name.
class TFrameTestLookup : public TFrameAncestor
{
public:
    // The lookup below is stored under "FrameTestLookup", not under the window that hosts the
    // frame.
    TFrameTestLookup() : TFrameAncestor(QStringLiteral("FrameTestLookup"))
    {
        edItemId = new TButtonEdit(this);
        edItemId->setObjectName("edItemId");
        FrameLayout()->addWidget(edItemId);
        InitializeFrame();
    }
    TButtonEdit* edItemId;
};

TEST_F(DataRetrieverDialogTest, AFramesLookupRunsTheFramesQuery)
{
    // The frame's own template is fixed to WP2, so its rows can only come from the frame's query.
    AddTemplate("Other", "szItemId, szName", "szItemId", "All", "szWorkplaceId = 'WP2'", "AND szName LIKE %s",
                "szItemId", "FrameTestLookup");
    TFrameTestLookup frame;
    Activate(&frame);
    EXPECT_TRUE(ClickLookup(frame.edItemId, [](TDialogDataRetriever& lookup) {
        EXPECT_EQ(GridIds(lookup), "B1,B2,B3,B4,B5,B6");
        EXPECT_EQ(lookup.FormId, "FrameTestLookup");
        QTreeView* rows = lookup.FrameDataRetriever->dbgRetriever->View();
        // Clicks the centre of the second displayed row; the double click at the same point
        // returns that row.
        const QPoint second = rows->visualRect(lookup.FrameDataRetriever->dsRetriever->IndexOfRow(1)).center();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, second);
        EXPECT_EQ(CurrentId(lookup), "B2");
        QTest::mouseDClick(rows->viewport(), Qt::LeftButton, {}, second);
    }));
    EXPECT_EQ(frame.edItemId->text(), "B2");  // the double-clicked row
}

struct KeywordCase
{
    const char* name;
    const char* typed;
    const char* ids;
};
// Each keyword must give the listed WP1 ids. "%" lists all five WP1 rows yet none of WP2. Quotes
// and comment markers find nothing, and "WP1" matches only a name, which no WP1 row has.
const KeywordCase kKeywordCases[] = {
    {"a placeholder name is searched as text", "@WorkplaceId", "A5"},
    {"a quote", "'", "A2"},
    {"a backslash", "\\", "A3"},
    {"a percent sign stays inside the workplace", "%", "A1,A2,A3,A4,A5"},
    {"an injection attempt finds nothing", "x' OR '1'='1", ""},
    {"a comment marker finds nothing", "x' -- ", ""},
    {"another workplace's id is only a name", "WP1", ""},
    {"empty lists every row of the workplace", "", "A1,A2,A3,A4,A5"},
};

TEST_F(DataRetrieverDialogTest, TypedKeywordsNeverChangeTheStoredQuery)
{
    // One dialog serves every case, so each search must start again from the stored template.
    auto lookup = OpenLookup();
    for (const auto& c : kKeywordCases) {
        SCOPED_TRACE(c.name);
        SearchFor(*lookup, QString::fromUtf8(c.typed));
        EXPECT_EQ(GridIds(*lookup).toStdString(), c.ids);
        // Whatever is typed, the SQL starts with the template's text and the quoted session
        // workplace. Typed text only comes after LIKE.
        EXPECT_TRUE(lookup->LastSql().startsWith(
            "SELECT szItemId, szName FROM CRV_TEST_LookupItem WHERE szWorkplaceId = 'WP1' AND szName LIKE "));
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

TEST_F(DataRetrieverDialogTest, KeyboardTypeEnterArrowsEnter)
{
    TDialogTestLookup window;
    Activate(&window);
    EXPECT_TRUE(ClickLookup(window.edItemId, [](TDialogDataRetriever& lookup) {
        QTreeView* rows = lookup.FrameDataRetriever->dbgRetriever->View();
        EXPECT_EQ(QApplication::focusWidget(), rows);        // the grid is the active control
        // The grid starts with the focus; typing a letter moves focus and text to the keyword.
        QTest::keyClicks(QApplication::focusWidget(), "a");  // typing in the grid goes to the keyword
        QLineEdit* keyword = lookup.FrameDataRetriever->edKeyword;
        EXPECT_EQ(QApplication::focusWidget(), keyword);
        EXPECT_EQ(keyword->text(), "a");
        QTest::keyClick(keyword, Qt::Key_Return);
        // A4 ("100% cotton") has no "a". After Return the focus goes back to the grid, on the
        // first row.
        EXPECT_EQ(GridIds(lookup), "A1,A2,A3,A5");
        EXPECT_EQ(QApplication::focusWidget(), rows);
        EXPECT_EQ(CurrentId(lookup), "A1");
        QTest::keyClick(rows, Qt::Key_Down);
        QTest::keyClick(rows, Qt::Key_Down);
        EXPECT_EQ(CurrentId(lookup), "A3");
        QTest::keyClick(rows, Qt::Key_Return);
    }));
    EXPECT_EQ(window.edItemId->text(), "A3");

    // Arrows in the keyword move in the grid; Enter there chooses.
    EXPECT_TRUE(ClickLookup(window.edItemId, [](TDialogDataRetriever& lookup) {
        QLineEdit* keyword = lookup.FrameDataRetriever->edKeyword;
        keyword->setFocus();
        // Down in the keyword moves the grid's current row from A1 to A2, and the keypad Enter
        // chooses it.
        QTest::keyClick(keyword, Qt::Key_Down);
        EXPECT_EQ(CurrentId(lookup), "A2");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    }));
    EXPECT_EQ(window.edItemId->text(), "A2");
}

TEST_F(DataRetrieverDialogTest, SwitchingTheQueryChangesTheNextSearch)
{
    // ByName has the default variant "New", and "Good" is added as its second variant. The key
    // field is szName, so choosing a row returns the name.
    AddTemplate("ByName", "szName, szItemId", "szName", "New", "szWorkplaceId = @WorkplaceId AND szTypeId = 'NEW'",
                "AND szName LIKE %s", "");
    TEntryDataRetrieverQueryWhere mine;
    mine.Key = "DialogTestLookup";
    mine.szRetrieverId = "edItemId";
    mine.szTemplateId = "ByName";
    mine.szWhereId = "Good";
    mine.szWhere = "szWorkplaceId = @WorkplaceId AND szTypeId = 'GOOD'";
    mine.szAdditional = "AND szName LIKE %s";
    mine.szOrderBy = "szName DESC";
    Manager()->AddQueryWhere(mine);
    // Adding a template or a variant leaves the control's last-used choice on Items/All.
    ASSERT_EQ(LastUsedWhere(), "Items/All");
    AllowSwitching();

    TDialogTestLookup window;
    Activate(&window);
    QStringList seen;
    EXPECT_TRUE(ClickLookup(window.edItemId, [&](TDialogDataRetriever& lookup) {
        // bShiftQuery opens the switch dialog modally, so a nested zero timer drives it from
        // inside its loop.
        QTimer::singleShot(0, [&] {
            auto* shift = qobject_cast<TDialogEditDataRetrieverShiftQuery*>(QApplication::activeModalWidget());
            if (!shift) {
                ADD_FAILURE() << "no switch dialog";
                return;
            }
            EXPECT_EQ(shift->windowTitle(), "Switch Lookup Query");
            EXPECT_EQ(shift->cbTemplateId->Text(), "Items");
            EXPECT_EQ(shift->cbTemplateId->count(), 2);
            EXPECT_EQ(shift->cbWhereId->Text(), "All");
            EXPECT_EQ(shift->edKeyField->text(), "szItemId");
            EXPECT_EQ(shift->memoWhere->toPlainText(), "szWorkplaceId = @WorkplaceId");

            // Choosing ByName loads its fields and key field, and clears the variant because "All"
            // is not among ByName's variants.
            shift->cbTemplateId->SetText("ByName");
            EXPECT_EQ(shift->memoFields->toPlainText(), "szName, szItemId");
            EXPECT_EQ(shift->edKeyField->text(), "szName");
            EXPECT_EQ(shift->cbWhereId->count(), 2);
            EXPECT_EQ(shift->cbWhereId->Text(), "");  // "All" is not among its variants
            EXPECT_EQ(shift->memoWhere->toPlainText(), "");
            // Saving without a variant shows "Choose a variant." and keeps the dialog open.
            QTest::mouseClick(shift->bSave, Qt::LeftButton);  // refused: no variant
            EXPECT_EQ(boxes, QStringList{"Choose a variant."});
            EXPECT_TRUE(shift->isVisible());

            // Choosing Good loads its order; saving closes the dialog and stores ByName/Good.
            shift->cbWhereId->SetText("Good");
            EXPECT_EQ(shift->memoOrderBy->toPlainText(), "szName DESC");
            QTest::mouseClick(shift->bSave, Qt::LeftButton);
            EXPECT_FALSE(shift->isVisible());
        });
        QTest::mouseClick(lookup.FrameDataRetriever->bShiftQuery, Qt::LeftButton);
        EXPECT_EQ(GridIds(lookup), "A1,A2,A3,A4,A5");  // the rows stay until the next search
        // The new search lists WP1's GOOD rows, A1, A2 and A5, in name descending order, with the
        // name in the first column.
        SearchFor(lookup, "");
        seen << GridIds(lookup);
        EXPECT_EQ(CurrentId(lookup), "tag @WorkplaceId");
        // Down moves from "tag @WorkplaceId" to "O'Neil chair"; Return chooses it.
        QTest::keyClick(lookup.FrameDataRetriever->dbgRetriever->View(), Qt::Key_Down);
        QTest::keyClick(lookup.FrameDataRetriever->dbgRetriever->View(), Qt::Key_Return);
    }));
    EXPECT_EQ(LastUsedWhere(), "ByName/Good");
    EXPECT_EQ(seen, QStringList{"tag @WorkplaceId,O'Neil chair,Apple"});
    EXPECT_EQ(window.edItemId->text(), "O'Neil chair");  // the new key field went back

    // Every later lookup of the control uses the new query.
    auto lookup = OpenLookup();
    EXPECT_EQ(GridIds(*lookup), "tag @WorkplaceId,O'Neil chair,Apple");
}

TEST_F(DataRetrieverDialogTest, TheStretchSettingOfTheWorkplaceSizesTheColumns)
{
    struct Case
    {
        const char* stored;
        bool stretched;
    };
    // Any stored text other than "True" leaves the columns unstretched.
    for (const Case c : {Case{"True", true}, Case{"False", false}, Case{"not a truth value", false}}) {
        SCOPED_TRACE(c.stored);
        Exec(
            "REPLACE INTO CRV_SYS_ConfigurationGeneral VALUES ('TDataRetrieverQuery', "
            "'Stretch data grid columns on data retrieval query', " +
            TSql::Text(c.stored).Text() + ")");
        // Each round stores the value and logs on again before opening a new lookup, so the dialog
        // starts from that round's value.
        LogOn("alice", "WP1");
        auto lookup = OpenLookup();
        QHeaderView* header = lookup->FrameDataRetriever->dbgRetriever->View()->header();
        EXPECT_EQ(lookup->FrameDataRetriever->checkAutoWidth->isChecked(), c.stretched);
        EXPECT_EQ(header->sectionResizeMode(0) == QHeaderView::Stretch, c.stretched);
        // Clicking the check box flips the first column's resize mode against what the setting
        // gave.
        QTest::mouseClick(lookup->FrameDataRetriever->checkAutoWidth, Qt::LeftButton);
        EXPECT_EQ(header->sectionResizeMode(0) == QHeaderView::Stretch, !c.stretched);
    }
}
}  // namespace

TEST_F(DataRetrieverDialogTest, SwitchingTheQueryNeedsItsRight)
{
    // Without the user row alice is in no group, so she lacks bShiftQuery.
    Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'alice'");  // no group, so no right
    AddTemplate("ByName", "szName, szItemId", "szName", "New", "szWorkplaceId = @WorkplaceId", "", "");
    auto lookup = OpenLookup();
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (auto* shift = qobject_cast<TDialogEditDataRetrieverShiftQuery*>(QApplication::activeModalWidget())) {
            opened = true;
            shift->done(TModalResult::mrCancel);
        }
    });
    // Instead of the switch dialog, one message box shows. The timer finds no modal dialog, and
    // the last-used choice stays Items/All.
    QTest::mouseClick(lookup->FrameDataRetriever->bShiftQuery, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(LastUsedWhere(), "Items/All");
}
