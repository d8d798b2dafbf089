/*
 * Drives the journal entry dialog with real key presses as an administrator of W1 and checks what
 * it shows, what it refuses and what it writes to the journal tables. SetUp clears the journal
 * tables, seeds a chart with parent and child ids, makes object 15 and type GJ the defaults, and
 * routes every message box through a hook that records its text and gives confirmations the answer
 * the test sets. Key and Type send keys to whichever widget has focus, so Show must activate the
 * dialog and a test moves focus to the grid before typing lines. TypeLine appends one line from
 * cell values given in grid order: account, subject, annotation, debit, credit.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "admin/InterfaceConfiguration.h"
#include "admin/UserSetup.h"
#include "framework/InterfaceCommon.h"
#include "ledger/Dialog_EditJournal.h"
#include "ledger/Frame_DataBrowserJournal.h"
#include "ledger/InterfaceJournal.h"
#include "tests/support/DocumentRoundTrip.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/LineGrid.h"
#include "ui/LineNavigator.h"
#include "ui/PickEdit.h"

namespace {
// Sends one key to the focused widget; focus moves with the grid's editor, so the next key goes
// wherever the last one left it.
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
}

// Only characters with a Latin-1 form can be typed, one key click each.
void Type(const QString& text)
{
    for (const QChar ch : text)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}
}  // namespace

// The journal dialog as clerk of W1 uses it: object 15 and type GJ are the defaults; 14 is a
// parent account (of 1408), 1 a parent subject (of 11 and 12).
class JournalEntryDialog : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteShippedLanguage();
        // These tables are cleared so that counts and history read only what a test writes.
        Exec("DELETE FROM CRV_GL_Journal");
        Exec("DELETE FROM CRV_GL_JournalHistory");
        Exec("DELETE FROM CRV_GL_JournalCounter");
        AddWorkplaces({"W1"});
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '15', 'Head office', 'W1', '1', 1)");
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfSubject (szSubjectWpId, szSubjectId, szSubjectName, szParentWpId, "
            "szParentId, intLevel) VALUES ('W1', '11', 'General', 'W1', '1', 1), "
            "('W1', '12', 'Branch', 'W1', '1', 1)");
        // 14 is the parent of 1408, which makes it a parent account that the dialog refuses for
        // lines.
        Exec(
            "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, szParentId, "
            "szHierarchy) VALUES ('1407', 'Receivables', 1, '1', '1'), ('3110', 'Sales', 1, '3', '3'), "
            "('14', 'Receivables group', 1, '1', '1'), ('1408', 'Trade receivables', 2, '14', '1.14')");
        Exec("INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('GJ', 'General journal'), ('CI', 'Cash in')");
        // Removed so that AddUser creates the clerk afresh on each run.
        Exec("DELETE FROM CRV_SYS_User WHERE szUserId = 'clerk'");
        TUserSetup::AddUser(*dm->Factory, "clerk", "secret", {"ADMINISTRATOR"}, "W1");
        LogOn("clerk", "W1");
        // The default object and transaction type are set before any test opens a dialog, since
        // the tests expect a new dialog to show them.
        auto* config = dm->Factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
        config->UpdateConfig(TCommonConstants::ConfigurationOwner(), "W1", TCommonConstants::DefaultIdForTheObjectKey(),
                             "15");
        config->UpdateConfig(TJournalConstants::ManagerClassName(), "W1",
                             TJournalConstants::DefaultTransactionTypeKey(), "GJ");
        // Confirmations get the answer the test sets and other boxes get Ok, so no box waits for a
        // user.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? answer : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }

    // Mode 0 opens the dialog to add, with the caption Add; any other mode edits, and the test
    // then sets EditKey before showing it.
    std::unique_ptr<TDialogEditJournal> Open(int mode)
    {
        auto d = std::make_unique<TDialogEditJournal>(QString(), mode ? "Edit" : "Add", mode);
        return d;
    }
    // Key clicks go to the focus widget of the active window, so the dialog must be active before
    // typing.
    static void Show(QWidget* w)
    {
        w->show();
        QApplication::setActiveWindow(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Types one new line: Down adds a row (the empty grid gets its first), each given value
    // replaces its cell, an empty one is left as prefilled.
    static void TypeLine(TDialogEditJournal& d, const QStringList& cells)
    {
        // Moving to the last row first makes Down append a row instead of walking through the
        // existing ones.
        d.dbgJournalItem->View()->setFocus();
        if (d.dbgJournalItem->RowCount() > 0)
            d.dbgJournalItem->SetCurrentCell(d.dbgJournalItem->RowCount() - 1, "szAccountId");
        Key(Qt::Key_Down);
        for (int i = 0; i < cells.size(); ++i) {
            if (!cells[i].isEmpty())
                Type(cells[i]);
            // Tab after each cell, empty or not, so that the i-th value lands in the i-th column.
            Key(Qt::Key_Tab);
        }
    }
    // A missing cell reads as "-", so it can be told from an empty one.
    QString Text(TDialogEditJournal& d, int row, const char* field)
    {
        return d.tbmJournalItem.Cell(row, d.tbmJournalItem.FieldIndex(field)).value_or("-");
    }
    // A missing cell reads as zero.
    static TAmount Amount(TDialogEditJournal& d, int row, const char* field)
    {
        TAmount a;
        TAmount::TryParse(d.tbmJournalItem.Cell(row, d.tbmJournalItem.FieldIndex(field)).value_or("0"), a);
        return a;
    }

    QStringList boxes;
    // Yes by default, so a confirmation lets the action go on unless a test sets No.
    int answer = TModalResult::mrYes;
};

TEST_F(JournalEntryDialog, NewLinesBalanceTheSumsAndAnUnbalancedJournalIsAskedAbout)
{
    auto d = Open(0);
    Show(d.get());
    EXPECT_EQ(d->edUserId->text(), "clerk");
    EXPECT_EQ(d->edObjectName->text(), "Head office");
    EXPECT_EQ(d->cbTranscType->currentText(), "GJ ~ General journal");

    d->dbgJournalItem->View()->setFocus();
    // Down on an empty grid adds its first row, with both amounts at zero.
    Key(Qt::Key_Down);
    ASSERT_EQ(d->dbgJournalItem->RowCount(), 1);
    EXPECT_EQ(Amount(*d, 0, "decDebit"), TAmount());
    EXPECT_EQ(Amount(*d, 0, "decCredit"), TAmount());
    for (const char* cell : {"1407", "11", "Rent", "250"}) {
        Type(cell);
        Key(Qt::Key_Tab);
    }
    Key(Qt::Key_Down);  // the last row: a new one
    ASSERT_EQ(d->dbgJournalItem->RowCount(), 2);
    // The new line is prefilled to balance the first: credit 250 against its debit 250, with the
    // subject and annotation of the line above.
    EXPECT_EQ(Amount(*d, 1, "decDebit"), TAmount());
    EXPECT_EQ(Amount(*d, 1, "decCredit"), TAmount::Parse("250"));
    EXPECT_EQ(Text(*d, 1, "szSubjectId"), "11");
    EXPECT_EQ(Text(*d, 1, "szAnnotation"), "Rent");
    // Four tabs pass subject, annotation and debit to reach the credit, so 180.5 replaces the
    // prefilled 250 and leaves 250 - 180.5 = 69.5 open.
    Type("3110");
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Tab);
    Type("180.5");
    Key(Qt::Key_Tab);
    EXPECT_EQ(d->DebitSum(), TAmount::Parse("250"));
    EXPECT_EQ(d->CreditSum(), TAmount::Parse("180.5"));
    EXPECT_EQ(d->edDifference_GridCurrFormat->Value(), TAmount::Parse("69.5"));
    // Red marks sums that differ; blue marks equal ones.
    EXPECT_TRUE(d->edDebitSummary_GridCurrFormat->styleSheet().contains("red"));
    EXPECT_TRUE(d->edCreditSummary_GridCurrFormat->styleSheet().contains("red"));
    // Selecting a row shows its account and subject with their names in the resume fields.
    d->dbgJournalItem->SetCurrentCell(0, "szAccountId");
    EXPECT_EQ(d->edAccount_Resume->text(), "1407 ~ Receivables");
    EXPECT_EQ(d->edSubject_Resume->text(), "11 ~ General");

    // No to the unbalanced question stores nothing and keeps the dialog open with its lines and
    // header.
    answer = TModalResult::mrNo;
    d->bAdd->click();
    EXPECT_EQ(boxes, QStringList{"The debits and credits of the journal differ. Save it all the same?"});
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal"), 0);
    EXPECT_EQ(d->dbgJournalItem->RowCount(), 2);
    EXPECT_EQ(d->edObjectId->text(), "15");
    EXPECT_TRUE(d->isVisible());

    // Balanced, it is stored without a question.
    boxes.clear();
    // Replacing 180.5 by 250 makes debits and credits equal.
    d->dbgJournalItem->SetCurrentCell(1, "decCredit");
    Type("250");
    Key(Qt::Key_Tab);
    EXPECT_TRUE(d->edDebitSummary_GridCurrFormat->styleSheet().contains("blue"));
    d->bAdd->click();
    EXPECT_EQ(boxes, QStringList{});
    // The journal is saved as manual and owned by the logged-on user, with one ADD in its history.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal WHERE isManual = 1 AND szUserId = 'clerk'"), 1);
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(szJournalActionId) FROM CRV_GL_JournalHistory"), "ADD");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem WHERE szAccountId = '3110' AND decCredit = 250"), 1);
    // The header stays for the next journal; the remembered line values are gone.
    EXPECT_EQ(d->dbgJournalItem->RowCount(), 0);
    EXPECT_EQ(d->edObjectId->text(), "15");
    EXPECT_EQ(d->edObjectName->text(), "Head office");
    EXPECT_EQ(d->edDate->Date(), QDate::currentDate());
    EXPECT_EQ(d->cbTranscType->currentText(), "GJ ~ General journal");
    EXPECT_EQ(d->edUserId->text(), "clerk");
    d->dbgJournalItem->View()->setFocus();
    // A first line of the next journal gets no subject or annotation from the saved one.
    Key(Qt::Key_Down);
    EXPECT_EQ(Text(*d, 0, "szSubjectId"), "");
    EXPECT_EQ(Text(*d, 0, "szAnnotation"), "");
}

TEST_F(JournalEntryDialog, RefusalsNameTheFirstFaultAndFocusIt)
{
    // Each case sets the object, types its lines and presses Add once; the dialog must show
    // exactly that one message and store nothing.
    struct Case
    {
        const char* name;
        QString objectId;  // typed over the default; "<empty>" empties it
        std::vector<QStringList> lines;
        QString message;
        int row = -1;  // the grid's current row after the refusal
        QString column = {};
    };
    // An empty objectId keeps the default 15; in a line an empty cell keeps its prefilled value,
    // and "<empty>" as subject clears the prefilled one.
    const std::vector<Case> cases = {
        {"empty object", "<empty>", {{"1407", "11", "", "10"}}, "The object id must be filled."},
        {"unknown object", "19", {{"1407", "11", "", "10"}}, "The object does not exist."},
        {"no line", "", {}, "The journal has no line."},
        {"parent account",
         "",
         {{"1407", "11", "", "10"}, {"14", "11"}},
         "A parent account cannot take journal lines: choose one of its children.",
         1,
         "szAccountId"},
        {"unknown account", "", {{"9999", "11", "", "10"}}, "The account does not exist.", 0, "szAccountId"},
        {"parent subject",
         "",
         {{"1407", "1", "", "10"}},
         "A parent subject cannot take journal lines: choose one of its children.",
         0,
         "szSubjectId"},
        {"no subject on line 2",
         "",
         {{"1407", "11", "", "10"}, {"3110", "<empty>"}},
         "The subject of the line must be filled.",
         1,
         "szSubjectId"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        auto d = Open(0);
        Show(d.get());
        // clear() empties the field without key presses; other ids are typed over the selected
        // default so the dialog sees them as entered.
        if (c.objectId == "<empty>") {
            d->edObjectId->clear();
        } else if (!c.objectId.isEmpty()) {
            d->edObjectId->setFocus();
            d->edObjectId->selectAll();
            QTest::keyClicks(d->edObjectId, c.objectId);
        }
        // Taken by value so that the marker can be blanked before typing.
        for (QStringList line : c.lines) {
            const bool emptySubject = line.size() > 1 && line[1] == "<empty>";
            if (emptySubject)
                line[1].clear();
            TypeLine(*d, line);
            if (emptySubject) {
                // the remembered subject was prefilled: the user clears the cell
                d->dbgJournalItem->SetCurrentCell(d->dbgJournalItem->RowCount() - 1, "szSubjectId");
                // F2 opens the editor on the cell, Ctrl+A selects its text and Backspace removes
                // it.
                Key(Qt::Key_F2);
                Key(Qt::Key_A, Qt::ControlModifier);
                Key(Qt::Key_Backspace);
                Key(Qt::Key_Tab);
            }
        }
        d->bAdd->click();
        EXPECT_EQ(boxes, QStringList{c.message});
        EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal"), 0);
        // Only refusals tied to a line check which cell the grid moved to.
        if (c.row >= 0) {
            EXPECT_EQ(d->dbgJournalItem->CurrentRow(), c.row);
            EXPECT_EQ(d->dbgJournalItem->CurrentColumnName(), c.column);
        }
    }
}

TEST_F(JournalEntryDialog, EditModeReplacesTheLinesWithTrimmedIdsAndLocksTheKey)
{
    // The journal is stored through IJournal as owner with type CI, so the dialog has to show the
    // stored owner and type rather than the logged-on clerk and the default GJ.
    auto* journals = dm->Factory->Get<IJournal>(TJournalConstants::ManagerClassName());
    TEntryJournal j;
    j.szWorkplaceId = j.szObjectWpId = "W1";
    j.dtmDate = QDate(2026, 3, 5);
    j.szObjectId = "15";
    j.szTranscTypeId = "CI";
    j.szUserId = "owner";
    j.isManual = true;
    int n = 0;
    for (const char* account : {"1407", "3110"}) {
        auto item = std::make_unique<TEntryJournalItem>();
        item->szWorkplaceId = item->szObjectWpId = item->szSubjectWpId = "W1";
        item->dtmDate = j.dtmDate;
        item->szObjectId = "15";
        item->szTranscTypeId = "CI";
        item->szAccountId = account;
        item->szSubjectId = "11";
        // Lines are numbered from 1; 1407 gets a debit of 40 and 3110 a credit of 40, so the
        // stored journal balances.
        item->intItemSequence = ++n;
        item->szAnnotation = "Fee";
        (QString(account) == "1407" ? item->decDebit : item->decCredit) = TAmount::Parse("40");
        j.Items.push_back(std::move(item));
    }
    journals->AddEntry(j, "owner");

    auto d = Open(1);
    // Set before Show so that the dialog opens on that journal.
    d->EditKey = j.JournalKey();
    Show(d.get());
    EXPECT_EQ(d->edUserId->text(), "owner");
    EXPECT_EQ(d->cbTranscType->currentText(), "CI ~ Cash in");
    // In edit mode the object, date and type cannot be changed, as they are part of the journal's
    // key.
    EXPECT_TRUE(d->edObjectId->isReadOnly());
    EXPECT_TRUE(d->edDate->isReadOnly());
    EXPECT_TRUE(d->cbTranscType->IsReadOnly());
    ASSERT_EQ(d->dbgJournalItem->RowCount(), 2);
    EXPECT_EQ(d->edDifference_GridCurrFormat->Value(), TAmount());

    // A padded id is stored trimmed, or no balance would find it.
    d->dbgJournalItem->View()->setFocus();
    d->dbgJournalItem->SetCurrentCell(0, "szAccountId");
    Type(" 1407 ");
    Key(Qt::Key_Tab);
    // A credit of 30 against the debit of 40 leaves the changed journal unbalanced, so Save asks,
    // and the default Yes saves it.
    d->dbgJournalItem->SetCurrentCell(1, "decCredit");
    Type("30");
    Key(Qt::Key_Tab);
    d->bSave->click();
    EXPECT_EQ(boxes, QStringList{"The debits and credits of the changed journal differ. Save it all the same?"});
    // Exactly one row with '1407' shows that the padded id was stored trimmed.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem WHERE szAccountId = '1407'"), 1);
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_JournalItem WHERE szAccountId = '3110' AND decCredit = 30"), 1);
    // The header keeps its owner and type, and the history gains EDIT after ADD.
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal WHERE szUserId = 'owner' AND szTranscTypeId = 'CI'"), 1);
    EXPECT_EQ(SelectText("SELECT GROUP_CONCAT(szJournalActionId ORDER BY intRecordNumber) FROM CRV_GL_JournalHistory"),
              "ADD,EDIT");
}

TEST_F(JournalEntryDialog, TheNewItemRowStartsTheNextLineAndADeletionIsAskedFirst)
{
    auto d = Open(0);
    Show(d.get());
    TypeLine(*d, {"1407", "11", "Rent", "250"});
    Key(Qt::Key_Tab);  // past the last cell: the empty row after the lines
    ASSERT_TRUE(d->dbgJournalItem->IsNewItemRow(d->dbgJournalItem->CurrentRow()));
    // The new item row adds nothing to the sums until something is typed into it.
    EXPECT_EQ(d->DebitSum(), TAmount::Parse("250"));
    Type("3110");
    Key(Qt::Key_Tab);  // something typed: a line, prefilled to balance the journal
    ASSERT_EQ(d->dbgJournalItem->RowCount(), 2);
    EXPECT_EQ(Text(*d, 1, "szAccountId"), "3110");
    EXPECT_EQ(Amount(*d, 1, "decDebit"), TAmount());
    EXPECT_EQ(Amount(*d, 1, "decCredit"), TAmount::Parse("250"));
    EXPECT_EQ(Text(*d, 1, "szSubjectId"), "11");
    EXPECT_EQ(Text(*d, 1, "szAnnotation"), "Rent");
    // The navigator's First moves to row 0, whose account then shows in the resume field.
    QTest::mouseClick(d->navJournalItem->bFirst, Qt::LeftButton);
    EXPECT_EQ(d->dbgJournalItem->CurrentRow(), 0);
    EXPECT_EQ(d->CreditSum(), TAmount::Parse("250"));
    EXPECT_TRUE(d->edCreditSummary_GridCurrFormat->styleSheet().contains("blue"));
    EXPECT_EQ(d->edAccount_Resume->text(), "1407 ~ Receivables");

    // No keeps the line; Yes deletes it and the sums follow.
    QTest::mouseClick(d->navJournalItem->bLast, Qt::LeftButton);
    // The navigator's delete asks first, and No leaves both lines.
    answer = TModalResult::mrNo;
    QTest::mouseClick(d->navJournalItem->bDelete, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{"Delete this line?"});
    EXPECT_EQ(d->dbgJournalItem->RowCount(), 2);
    answer = TModalResult::mrYes;
    d->dbgJournalItem->View()->setFocus();
    // Ctrl+Delete in the grid asks the same question; with Yes the credit line goes and the debit
    // of 250 stands alone, unbalanced.
    Key(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(d->dbgJournalItem->RowCount(), 1);
    EXPECT_EQ(Text(*d, 0, "szAccountId"), "1407");
    EXPECT_EQ(d->CreditSum(), TAmount());
    EXPECT_EQ(d->edDifference_GridCurrFormat->Value(), TAmount::Parse("250"));
    EXPECT_TRUE(d->edDebitSummary_GridCurrFormat->styleSheet().contains("red"));
    // Deleting the last line empties the grid and the resume fields; nothing reaches the database,
    // since nothing was saved.
    QTest::mouseClick(d->navJournalItem->bDelete, Qt::LeftButton);
    EXPECT_EQ(d->dbgJournalItem->RowCount(), 0);
    EXPECT_EQ(d->edAccount_Resume->text(), "");
    EXPECT_EQ(d->edSubject_Resume->text(), "");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal"), 0);
}

TEST_F(JournalEntryDialog, DocumentRoundTrip)
{
    // The browser frame hosts the round trip, which DocumentRoundTrip drives through
    // TDialogEditJournal.
    TFrameDataBrowserJournal frame;
    Show(&frame);
    auto* journals = dm->Factory->Get<IJournal>(TJournalConstants::ManagerClassName());
    DocumentRoundTrip::TOptions<TEntryJournal> o;
    o.frame = &frame;
    // Reads a stored journal back by its key: W1, today, object 15, type GJ and the sequence
    // number parsed from the key text.
    o.read = [journals](const QString& key) {
        return journals->GetEntry({"W1", QDate::currentDate(), "15", "GJ", key.toInt()});
    };
    // Counts journal headers for the helper.
    o.count = [this] { return int(SelectCount("SELECT COUNT(*) FROM CRV_GL_Journal")); };
    o.listField = "szObjectId";
    // Header values by widget name; today's date matches the date that read uses.
    o.header = {{"edDate", QDate::currentDate()}, {"edObjectId", "15"}, {"cbTranscType", "GJ"}};
    // Each map fills the named cells of one line.
    o.lines = {{{"szAccountId", "1407"}, {"szSubjectId", "11"}, {"szAnnotation", "Rent"}, {"decDebit", "250"}},
               {{"szAccountId", "3110"}, {"szSubjectId", "11"}, {"szAnnotation", "Rent"}, {"decCredit", "250"}},
               {{"szAccountId", "3110"}, {"szSubjectId", "12"}, {"szAnnotation", "More"}, {"decCredit", "250"}}};
    o.lookup = {"szSubjectId", "12"};
    o.changedLine = {"szAnnotation", "Rent of May"};
    // Account 14 is a parent, so it serves as a value the dialog refuses for szAccountId.
    o.refusals = {{"szAccountId", "14", 0}};
    // The key, the owner and the kind come from the user and the dialog; the lines repeat the key.
    o.notShown = {"szWorkplaceId", "intSequence", "isManual"};
    o.lineNotShown = {"szWorkplaceId", "dtmDate", "szObjectId", "szTranscTypeId", "intSequence", "intItemSequence"};
    DocumentRoundTrip::Run<TDialogEditJournal>(o, kJournalFields, kJournalItemFields);
}

// At the dialog's own size every column of the lines lies inside the grid, so that the credit and
// its sum are read whole, before a line is typed and after figures of 10^11 widen their columns.
TEST_F(JournalEntryDialog, TheLinesFitTheGridAndTheirSumsShowWhole)
{
    auto d = Open(0);
    Show(d.get());
    QTableView* view = d->dbgJournalItem->View();
    // Run after each step; processEvents first lets the grid lay out its columns before their
    // edges are measured.
    auto expectInside = [&](const char* when) {
        QApplication::processEvents();
        const QHeaderView* header = view->horizontalHeader();
        for (int c = 0; c < header->count(); ++c)
            if (!header->isSectionHidden(c))
                EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), view->viewport()->width())
                    << when << ": column " << view->model()->headerData(c, Qt::Horizontal).toString().toStdString()
                    << " runs past the grid";
        EXPECT_FALSE(view->horizontalScrollBar()->isVisible()) << when;
    };
    expectInside("empty");

    // The first line's debit and the second line's credit are 174219515000, twelve digits; the
    // second line types 0 over its debit.
    TypeLine(*d, {"1407", "11", "Rent", "174219515000"});
    TypeLine(*d, {"3110", "11", "Rent", "0", "174219515000"});
    ASSERT_EQ(d->dbgJournalItem->RowCount(), 2);
    EXPECT_EQ(d->DebitSum(), TAmount::Parse("174219515000"));
    expectInside("with figures of 10^11");
    // The credit column's summary prints the full figure with its grouping separators, so the sum
    // is not cut short.
    EXPECT_EQ(d->dbgJournalItem->SummaryText("decCredit"), "174,219,515,000.00");
}
