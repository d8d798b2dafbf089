/*
 * Drives TLineGrid with real keys and clicks in an active window, and checks the hooks it calls
 * through the order of their entries in a log. The hooks are OnNewRecord, BeforePost, AfterPost,
 * AfterScroll, BeforeDelete and AfterDelete. TLinesWindow shows a two-field memory table through
 * the grid and a TLineNavigator. The fixture installs a language text and a dialog hook that
 * records each message in boxes and answers confirmations with answer. The tests cover the
 * new-item row, refused posts, the delete question and the navigator buttons.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "tests/support/WindowTest.h"
#include "ui/Dialogs.h"
#include "ui/LineGrid.h"
#include "ui/LineNavigator.h"

namespace {
// A document's lines as a dialog shows them: a text and an amount column with a navigator.
class TLinesWindow : public QWidget
{
public:
    // The table is opened with its fields before the grid gets it, and the navigator is tied to
    // the grid once the grid has its data set.
    TLinesWindow()
    {
        table.AddField("szText", TFieldType::String);
        table.AddField("decAmount", TFieldType::Decimal);
        table.Open();
        auto* layout = new QVBoxLayout(this);
        nav = new TLineNavigator(this);
        nav->setObjectName("navLines");
        grid = new TLineGrid(this);
        grid->setObjectName("grdLines");
        layout->addWidget(nav);
        layout->addWidget(grid);
        grid->AddColumn("colText", "szText", TLineColumnKind::Text);
        grid->AddColumn("colAmount", "decAmount", TLineColumnKind::Money);
        grid->SetDataSet(&table);
        nav->SetGrid(grid);
        resize(600, 300);
    }
    // Every appended line gets amount "1", so TableText shows "A|1"; Reload makes the grid show
    // the rows added behind its back.
    void Fill(const QStringList& texts)
    {
        for (const QString& text : texts) {
            table.Append();
            table.FieldByName("szText").SetAsString(text);
            table.FieldByName("decAmount").SetAsString("1");
        }
        grid->Reload();
    }
    TMemTable table;
    TLineNavigator* nav;
    TLineGrid* grid;
};

// Key and Type send to QApplication::focusWidget(), so the window must be shown and active before
// any input.
void Activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The target is whatever has focus at that moment: the grid's view or an open cell editor.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
}

void Type(const QString& text)
{
    // Each character is its own key click, sent to whatever holds the focus after the previous
    // one.
    for (const QChar ch : text)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}

// The row under the table's cursor, "text|amount" with NULL as "-".
QString RowText(TMemTable& table)
{
    // RecNo counts from 1, hence RecNo() - 1 as the row index; an empty optional is a NULL cell,
    // shown as "-".
    const auto cell = [&](const char* field) {
        return table.Cell(table.RecNo() - 1, table.FieldIndex(field)).value_or("-");
    };
    return cell("szText") + "|" + cell("decAmount");
}

// Columns 0 and 1 are szText and decAmount in AddField order; rows are joined by "/", e.g.
// "Bolts|7/-|7".
QString TableText(TMemTable& table)
{
    QStringList rows;
    for (int r = 0; r < table.RowCount(); ++r)
        rows << table.Cell(r, 0).value_or("-") + "|" + table.Cell(r, 1).value_or("-");
    return rows.join('/');
}
}  // namespace

// Every hook writes what it saw into the log, so a test reads the order the dialog is told in.
class LineGridHooksTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        // Supplies the confirmation text that the delete tests expect to find in boxes.
        WriteLanguage("[TLineGrid]\nConfirmation__DeleteLine=Delete this line?\n");
        // No real box is shown: a confirmation returns answer, and every other kind returns mrOk.
        TDialogs::SetAnswerHook([this](TDialogKind kind, const QString& message) {
            boxes << message;
            return kind == TDialogKind::Confirmation ? answer : TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this, so it is removed before the fixture that owns boxes and answer
        // is gone.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    void Watch(TLinesWindow& w)
    {
        w.grid->AfterPost = [this](TMemTable& t) { log << "post " + RowText(t); };
        w.grid->AfterScroll = [this](TMemTable& t) { log << QString("scroll %1").arg(t.RecNo()); };
        w.grid->AfterDelete = [this] { log << "deleted"; };
        // Logs the new record's RecNo and prefills amount 7, which is why new lines read "|7".
        w.grid->OnNewRecord = [this](TMemTable& t) {
            log << QString("new %1").arg(t.RecNo());
            t.FieldByName("decAmount").SetAsString("7");
        };
    }

    QStringList log;
    QStringList boxes;
    // Yes by default, so a delete question lets the delete go on unless a case sets otherwise.
    int answer = TModalResult::mrYes;
};

TEST_F(LineGridHooksTest, TypingIntoTheNewItemRowAddsAPrefilledLine)
{
    TLinesWindow w;
    Watch(w);
    w.grid->SetNewItemRow(true);
    Activate(&w);
    // RowCount counts table lines (none) while the model has one more: the new-item row, headed
    // "*".
    EXPECT_EQ(w.grid->RowCount(), 0);
    ASSERT_EQ(w.grid->Model()->rowCount(), 1);
    EXPECT_EQ(w.grid->Model()->headerData(0, Qt::Vertical).toString(), "*");

    w.grid->View()->setFocus();
    ASSERT_TRUE(w.grid->SetCurrentCell(0, "colText"));
    Type("Bolts");
    // The line is created before the text is stored: "new 1" is logged first, and the hook's 7
    // sits beside "Bolts".
    Key(Qt::Key_Tab);  // the line exists now, prefilled, with the typed text
    EXPECT_EQ(TableText(w.table), "Bolts|7");
    EXPECT_EQ(w.grid->Model()->rowCount(), 2);
    EXPECT_TRUE(w.grid->IsModified());
    EXPECT_EQ(w.grid->CurrentColumnName(), "colAmount");
    // Tab from the last cell moves onto the new-item row, and leaving the line posts it.
    Key(Qt::Key_Tab);  // past the last cell: the new-item row; the line left is posted
    EXPECT_TRUE(w.grid->IsNewItemRow(w.grid->CurrentRow()));
    EXPECT_EQ(log, (QStringList{"new 1", "post Bolts|7"}));
    EXPECT_FALSE(w.grid->IsModified());

    // Leaving the new-item row with nothing typed adds nothing.
    log.clear();
    // Leaving the empty new-item row logs only the scroll to record 1.
    Key(Qt::Key_Up);
    EXPECT_EQ(w.grid->RowCount(), 1);
    EXPECT_EQ(w.grid->CurrentRow(), 0);
    EXPECT_EQ(log, QStringList{"scroll 1"});

    // Down on the last line still adds a line before the new-item row.
    log.clear();
    // The model now has 3 rows: two lines plus the new-item row; the new line has a NULL text and
    // the prefilled 7.
    Key(Qt::Key_Down);
    EXPECT_EQ(TableText(w.table), "Bolts|7/-|7");
    EXPECT_EQ(w.grid->CurrentRow(), 1);
    EXPECT_EQ(w.grid->Model()->rowCount(), 3);
    EXPECT_EQ(log, (QStringList{"new 2", "scroll 2"}));
}

TEST_F(LineGridHooksTest, ARefusedRowIsNotPostedAndKeepsTheFocus)
{
    TLinesWindow w;
    Watch(w);
    // Without the prefill the amount stays NULL, which BeforePost refuses.
    w.grid->OnNewRecord = nullptr;
    // The refusal names the column that gets the focus and the message that goes through the
    // dialog hook.
    w.grid->BeforePost = [](TMemTable& t) -> std::optional<TLineRefusal> {
        if (t.FieldByName("decAmount").IsNull())
            return TLineRefusal{"colAmount", "Enter the amount."};
        return std::nullopt;
    };
    w.grid->SetNewItemRow(true);
    Activate(&w);
    w.grid->View()->setFocus();
    w.grid->SetCurrentCell(0, "colText");
    Type("Nuts");
    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);  // no amount: the row is refused, the focus stays on its amount
    EXPECT_EQ(boxes, QStringList{"Enter the amount."});
    EXPECT_EQ(w.grid->CurrentRow(), 0);
    EXPECT_EQ(w.grid->CurrentColumnName(), "colAmount");
    EXPECT_FALSE(log.contains("post Nuts|-"));
    // The refused line is still unposted, so the grid stays modified.
    EXPECT_TRUE(w.grid->IsModified());

    Type("3");
    EXPECT_TRUE(w.grid->Post());
    EXPECT_EQ(log.filter("post"), QStringList{"post Nuts|3"});
    EXPECT_FALSE(w.grid->IsModified());
    // Posting a row with no change tells nothing more.
    EXPECT_TRUE(w.grid->Post());
    EXPECT_EQ(log.filter("post").size(), 1);
}

TEST_F(LineGridHooksTest, DeletingALineCanBeRefusedByTheQuestionOrTheDialog)
{
    struct Case
    {
        const char* name;
        bool confirm;
        int answer;
        bool dialogAllows;
        QString rows;
        QStringList boxes;
    };
    // Each case sets ConfirmDelete, the answer to the question, what BeforeDelete returns, and
    // then gives the expected rows and messages.
    const std::vector<Case> cases = {
        {"No keeps the line", true, TModalResult::mrNo, true, "A|1/B|1", {"Delete this line?"}},
        {"the dialog keeps the line", true, TModalResult::mrYes, false, "A|1/B|1", {"Delete this line?"}},
        {"Yes deletes it", true, TModalResult::mrYes, true, "A|1", {"Delete this line?"}},
        {"without the question", false, TModalResult::mrNo, true, "A|1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        log.clear();
        answer = c.answer;
        // A fresh window per case, so each one starts from "A|1/B|1".
        TLinesWindow w;
        Watch(w);
        QStringList asked;
        w.grid->ConfirmDelete = c.confirm;
        w.grid->BeforeDelete = [&](TMemTable& t) {
            asked << RowText(t);
            return c.dialogAllows;
        };
        w.Fill({"A", "B"});
        Activate(&w);
        w.grid->View()->setFocus();
        w.grid->SetCurrentCell(1, "colText");
        // Ctrl+Delete deletes the current line, B.
        Key(Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(TableText(w.table), c.rows);
        EXPECT_EQ(boxes, c.boxes);
        // The dialog is asked about the row only once the user said Yes.
        EXPECT_EQ(asked, c.confirm && c.answer != TModalResult::mrYes ? QStringList{} : QStringList{"B|1"});
        // AfterDelete is logged only when the line is really gone.
        EXPECT_EQ(log.contains("deleted"), c.rows == "A|1");
    }
}

TEST_F(LineGridHooksTest, TheNavigatorMovesPostsAndUndoes)
{
    TLinesWindow w;
    Watch(w);
    w.Fill({"A", "B", "C"});
    Activate(&w);
    w.grid->View()->setFocus();
    w.grid->SetCurrentCell(0, "colText");
    // On the first row First and Prior are off, and Post is off while nothing has changed.
    EXPECT_FALSE(w.nav->bFirst->isEnabled());
    EXPECT_FALSE(w.nav->bPrior->isEnabled());
    EXPECT_TRUE(w.nav->bNext->isEnabled());
    EXPECT_FALSE(w.nav->bPost->isEnabled());

    log.clear();
    QTest::mouseClick(w.nav->bLast, Qt::LeftButton);
    EXPECT_EQ(w.grid->CurrentRow(), 2);
    EXPECT_FALSE(w.nav->bNext->isEnabled());
    EXPECT_FALSE(w.nav->bLast->isEnabled());
    QTest::mouseClick(w.nav->bPrior, Qt::LeftButton);
    EXPECT_EQ(w.grid->CurrentRow(), 1);
    QTest::mouseClick(w.nav->bFirst, Qt::LeftButton);
    QTest::mouseClick(w.nav->bNext, Qt::LeftButton);
    EXPECT_EQ(w.grid->CurrentRow(), 1);
    // Each scroll logs the RecNo reached: Last 3, Prior 2, First 1, Next 2.
    EXPECT_EQ(log, (QStringList{"scroll 3", "scroll 2", "scroll 1", "scroll 2"}));

    // A changed line gets its posted values back; a posted change stays.
    log.clear();
    Type("X");
    Key(Qt::Key_Tab);
    EXPECT_TRUE(w.nav->bCancel->isEnabled());
    QTest::mouseClick(w.nav->bCancel, Qt::LeftButton);
    EXPECT_EQ(TableText(w.table), "A|1/B|1/C|1");
    EXPECT_FALSE(w.nav->bCancel->isEnabled());
    w.grid->SetCurrentCell(1, "colText");
    Type("Y");
    // Post with the cell editor open stores the typed "Y" first, so the following Cancel has
    // nothing to undo.
    QTest::mouseClick(w.nav->bPost, Qt::LeftButton);  // with the editor still open
    QTest::mouseClick(w.nav->bCancel, Qt::LeftButton);
    EXPECT_EQ(TableText(w.table), "A|1/Y|1/C|1");
    EXPECT_EQ(log, (QStringList{"post B|1", "post Y|1"}));

    // An added line that was never posted goes with Cancel, without the delete question.
    log.clear();
    w.grid->ConfirmDelete = true;
    // Insert adds before current row 1, so the new line becomes record 2 with the prefilled 7.
    QTest::mouseClick(w.nav->bInsert, Qt::LeftButton);
    EXPECT_EQ(TableText(w.table), "A|1/-|7/Y|1/C|1");
    // An inserted line that was never posted is removed without the delete question even though
    // ConfirmDelete is set, and AfterDelete still runs.
    QTest::mouseClick(w.nav->bCancel, Qt::LeftButton);
    EXPECT_EQ(TableText(w.table), "A|1/Y|1/C|1");
    EXPECT_EQ(boxes, QStringList{});
    EXPECT_EQ(log, (QStringList{"new 2", "scroll 2", "deleted", "scroll 2"}));
}
