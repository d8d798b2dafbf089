#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>

#include "admin/Dialog_DataRetriever.h"
#include "admin/Frame_DataRetriever.h"
#include "admin/InterfaceDataRetrieverQuery.h"
#include "tests/support/PdfTools.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/Dialog_Ancestor.h"
#include "ui/Dialogs.h"
#include "ui/LineGrid.h"
#include "ui/LineNavigator.h"
#include "ui/PrintOut_Ancestor.h"

namespace {
// A document dialog's lines: text, money, float, pick and lookup columns over the dialog's table,
// and a data-aware lookup edit on the header table.
class TDialogTestLines : public TDialogAncestor
{
public:
    TDialogTestLines() : TDialogAncestor(QStringLiteral("DialogTestLines"))
    {
        tbmLines.AddField("szText", TFieldType::String);
        tbmLines.AddField("decAmount", TFieldType::Decimal);
        tbmLines.AddField("decQty_Float", TFieldType::Float);
        tbmLines.AddField("szUnitId", TFieldType::String);
        tbmLines.AddField("szProductId", TFieldType::String);
        tbmLines.Open();
        tbmHeader.AddField("szProductId", TFieldType::String);
        tbmHeader.Open();
        tbmHeader.Append();

        auto* layout = new QVBoxLayout(this);
        edProductId = new TDBButtonEdit(this);
        edProductId->setObjectName("edProductId");
        edProductId->SetDataBinding(&tbmHeader, "szProductId");
        layout->addWidget(edProductId);
        grdLines = new TLineGrid(this);
        grdLines->setObjectName("grdLines");
        layout->addWidget(grdLines);
        grdLines->AddColumn("colText", "szText", TLineColumnKind::Text);
        colAmount = grdLines->AddColumn("colAmount", "decAmount", TLineColumnKind::Money);
        colQty = grdLines->AddColumn("colQty", "decQty_Float", TLineColumnKind::Float);
        colUnit = grdLines->AddColumn("colUnit", "szUnitId", TLineColumnKind::Pick);
        grdLines->AddColumn("colProductId", "szProductId", TLineColumnKind::Button);
        TPairList units;
        units.push_back(std::make_unique<TEntryPairData>("BOX", "Box"));
        units.push_back(std::make_unique<TEntryPairData>("PCS", "Pieces"));
        THelper::FillPickColumn(colUnit, &units, true);
        colQty->Decimals = 3;
        grdLines->SetDataSet(&tbmLines);
        grdLines->SetSummaries({{"decAmount", TSummaryKind::Sum}, {"szText", TSummaryKind::Count}});
        InitializeForm();
        resize(900, 400);
    }
    TMemTable tbmLines;
    TMemTable tbmHeader;
    TDBButtonEdit* edProductId;
    TLineGrid* grdLines;
    TLineGridColumn* colAmount;
    TLineGridColumn* colQty;
    TLineGridColumn* colUnit;
};

void Activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

// Keys go where the user's keys go: to the focused control.
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
}

void Type(const QString& text)
{
    for (const QChar ch : text)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}

// The cells of the table, row by row "a|b|c", NULL as "-".
QString TableText(TMemTable& table)
{
    QStringList rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.FieldCount(); ++c)
            cells << table.Cell(r, c).value_or("-");
        rows << cells.join('|');
    }
    return rows.join('/');
}

class LineGridTest : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        WriteLanguage(
            "[TLineGrid]\nMessageError__InvalidNumber=This is not a valid number.\n"
            "MessageError__InvalidInteger=Only whole numbers.\n"
            "[DialogDataRetriever]\nMessageError__LastUsedQueryNeverBeInitiated=No query.\n");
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

    void AddProductLookup(const QString& retrieverId)
    {
        TEntryDataRetrieverQueryTemplate t;
        t.Key = "DialogTestLines";
        t.szRetrieverId = retrieverId;
        t.szTemplateId = "Products";
        t.szFields = "szProductId, szName";
        t.szTables = "CRV_TEST_LineProduct";
        t.szKeyField = "szProductId";
        auto w = std::make_unique<TEntryDataRetrieverQueryWhere>();
        w->szWhereId = "All";
        w->szWhere = "szName LIKE %s";
        w->szOrderBy = "szProductId";
        w->isDefault = true;
        t.WhereList.push_back(std::move(w));
        dm->Factory->Get<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName())->AddQueryTemplate(t);
    }

    // Presses a lookup button and lets act drive the lookup dialog once it shows (the grid opens
    // it once the cell's editor has closed). Returns whether a lookup dialog showed.
    bool RunLookup(const std::function<void()>& press, const std::function<void(TDialogDataRetriever&)>& act)
    {
        bool shown = false;
        bool done = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<TDialogDataRetriever*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll.stop();
            shown = true;
            Activate(dialog);
            act(*dialog);
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the lookup stayed open";
                dialog->done(TModalResult::mrCancel);
            }
            done = true;
        });
        poll.start();
        press();
        // The lookup runs from the event loop; give up when it never shows.
        for (QDeadlineTimer deadline(5000); !done && !deadline.hasExpired();)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        QApplication::processEvents();
        return shown;
    }

    static void ChooseProduct(TDialogDataRetriever& lookup, const QString& keyword)
    {
        QLineEdit* edit = lookup.FrameDataRetriever->edKeyword;
        edit->setFocus();
        QTest::keyClicks(edit, keyword);
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::mouseClick(lookup.FrameDataRetriever->bRetrieve, Qt::LeftButton);
    }

    QStringList boxes;
};

TEST_F(LineGridTest, LinesAreTypedPickedLookedUpAndDeletedByKeyboard)
{
    Exec(
        "CREATE TABLE IF NOT EXISTS CRV_TEST_LineProduct (szProductId VARCHAR(20) NOT NULL PRIMARY KEY, "
        "szName VARCHAR(50) NOT NULL) ENGINE=InnoDB");
    Exec("DELETE FROM CRV_TEST_LineProduct");
    Exec("DELETE FROM CRV_SYS_DataRetrieverQueryLastUsed");
    Exec("DELETE FROM CRV_SYS_DataRetrieverQueryWhere");
    Exec("DELETE FROM CRV_SYS_DataRetrieverQueryTemplate");
    Exec("INSERT INTO CRV_TEST_LineProduct VALUES ('P1', 'Bolt'), ('P2', 'Nut'), ('P3', 'Washer')");
    LogOn("alice", "WP1");
    AddProductLookup("colProductId");
    AddProductLookup("edProductId");

    TDialogTestLines window;
    Activate(&window);
    window.grdLines->View()->setFocus();

    Key(Qt::Key_Down);  // the empty grid gets its first row
    ASSERT_EQ(window.grdLines->RowCount(), 1);
    EXPECT_EQ(window.grdLines->CurrentColumnName(), "colText");
    Type("Bolts");
    Key(Qt::Key_Tab);
    Type("12.5");
    Key(Qt::Key_Return);  // Enter moves on like Tab
    Type("2.5");
    Key(Qt::Key_Tab);
    EXPECT_EQ(window.grdLines->CurrentColumnName(), "colUnit");
    auto* pick = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(pick->count(), 3);  // the blank item first
    EXPECT_EQ(pick->itemText(2), "PCS ~ Pieces");
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);  // PCS
    Key(Qt::Key_Tab);
    EXPECT_EQ(window.grdLines->CurrentColumnName(), "colProductId");
    Type("P9");
    Key(Qt::Key_Down);  // the last row: a new one
    Type("Nuts");
    Key(Qt::Key_Tab);
    Type("0.75");
    Key(Qt::Key_Down);
    Type("Washers");
    Key(Qt::Key_Tab);
    Type("3");
    Key(Qt::Key_Tab);
    ASSERT_EQ(window.grdLines->RowCount(), 3);

    // The lookup button in the second row's product cell: the chosen key lands in that cell.
    ASSERT_TRUE(window.grdLines->SetCurrentCell(1, "colProductId"));
    Key(Qt::Key_F2);
    auto* cellEditor = qobject_cast<TButtonEdit*>(QApplication::focusWidget());
    ASSERT_NE(cellEditor, nullptr);
    EXPECT_TRUE(RunLookup([&] { cellEditor->ClickButton(); },
                          [](TDialogDataRetriever& lookup) { ChooseProduct(lookup, "Nut"); }));
    EXPECT_EQ(window.tbmLines.Cell(1, 4).value_or("-"), "P2");
    EXPECT_EQ(window.tbmLines.Cell(0, 4).value_or("-"), "P9");  // the other rows keep theirs

    // A cancelled lookup leaves the cell alone.
    Activate(&window);
    window.grdLines->View()->setFocus();
    EXPECT_TRUE(RunLookup([&] { Key(Qt::Key_F4); }, [](TDialogDataRetriever& lookup) { lookup.reject(); }));
    EXPECT_EQ(window.tbmLines.Cell(1, 4).value_or("-"), "P2");

    // The data-aware edit takes its lookup into the header table and shows it.
    EXPECT_TRUE(RunLookup([&] { window.edProductId->ClickButton(); },
                          [](TDialogDataRetriever& lookup) { ChooseProduct(lookup, "Wash"); }));
    EXPECT_EQ(window.tbmHeader.Cell(0, 0).value_or("-"), "P3");
    EXPECT_EQ(window.edProductId->text(), "P3");

    Activate(&window);
    window.grdLines->SetCurrentCell(0, "colText");
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(TableText(window.tbmLines), "Nuts|0.75|-|-|P2/Washers|3|-|-|-");
    EXPECT_EQ(window.grdLines->SummaryText("decAmount"), "3.75");
    EXPECT_EQ(window.grdLines->SummaryText("szText"), "2");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}

TEST_F(LineGridTest, TheFirstRowKeepsWhatWasTypedAndPicked)
{
    TDialogTestLines window;
    Activate(&window);
    window.grdLines->View()->setFocus();
    Key(Qt::Key_Down);
    for (const char* text : {"Bolts", "1,234.5"}) {
        Type(text);
        Key(Qt::Key_Tab);
    }
    // "1,234.5" is an amount where "," groups thousands.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
    Type("2.5");
    Key(Qt::Key_Tab);
    Key(Qt::Key_Down);  // the first item below the blank: BOX
    Key(Qt::Key_Tab);
    Type("P1");
    Key(Qt::Key_Tab);  // the last cell: the focus stays, the text is stored
    EXPECT_EQ(TableText(window.tbmLines), "Bolts|1234.5|2.5|BOX|P1");
    const QModelIndex qty = window.grdLines->Model()->index(0, 2);
    EXPECT_EQ(qty.data().toString(), "2.500");  // the column's three decimals
    EXPECT_EQ(window.grdLines->Model()->index(0, 3).data().toString(), "BOX ~ Box");
}

TEST_F(LineGridTest, ACellThatIsNotItsKindIsRefusedInPlace)
{
    struct Case
    {
        const char* column;
        const char* typed;
        const char* stored;  // nullptr: refused
    };
    const Case cases[] = {
        {"colQty", "abc", nullptr},
        {"colQty", "1.5x", nullptr},
        {"colQty", "-0.125", "-0.125"},
        {"colAmount", "abc", nullptr},
        {"colAmount", "12.34567", "12.3457"},
        {"colAmount", "7,5", nullptr},  // the comma groups thousands in this locale
        {"colAmount", "1,250.50", "1250.5"},
        {"colQty", "", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        boxes.clear();
        TDialogTestLines window;
        Activate(&window);
        window.grdLines->View()->setFocus();
        Key(Qt::Key_Down);
        ASSERT_TRUE(window.grdLines->SetCurrentCell(0, c.column));
        Key(Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        Type(c.typed);
        Key(Qt::Key_Tab);
        const int field = window.tbmLines.FieldIndex(window.grdLines->Column(c.column)->FieldName());
        if (c.stored) {
            EXPECT_TRUE(boxes.isEmpty());
            EXPECT_EQ(window.tbmLines.Cell(0, field).value_or("-"), c.stored);
            continue;
        }
        EXPECT_EQ(boxes, QStringList{"This is not a valid number."});
        EXPECT_EQ(QApplication::focusWidget(), editor);  // still open, with the typed text selected
        EXPECT_EQ(editor->text(), c.typed);
        EXPECT_EQ(editor->selectedText(), c.typed);
        // A click elsewhere does not leave the cell either.
        QTableView* view = window.grdLines->View();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(window.grdLines->Model()->index(0, 0)).center());
        EXPECT_EQ(window.grdLines->CurrentColumnName(), c.column);
        EXPECT_FALSE(window.grdLines->ValidateRows());
        EXPECT_FALSE(window.tbmLines.Cell(0, field).has_value());  // never stored as 0
    }
}

// "abc" in an amount cell: the message was right, then no control had the focus and "abc" stayed.
// The real message box here, closed with Enter as the user closes it.
TEST_F(LineGridTest, ARefusedCellKeepsTheFocusWithItsTextSelectedOnceTheMessageIsClosed)
{
    TDialogs::SetAnswerHook(nullptr);
    TDialogTestLines window;
    QStringList shown;
    QTimer closer;  // dies with the test, before the window
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    closer.start();
    Activate(&window);
    window.grdLines->View()->setFocus();
    Key(Qt::Key_Down);
    ASSERT_TRUE(window.grdLines->SetCurrentCell(0, "colAmount"));
    Key(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    Type("abc");

    const std::pair<const char*, std::function<void()>> leaving[] = {
        {"Tab", [] { Key(Qt::Key_Tab); }},
        {"Enter", [] { Key(Qt::Key_Return); }},
        {"a click on another control", [&] { QTest::mouseClick(window.edProductId, Qt::LeftButton); }},
    };
    for (const auto& [how, leave] : leaving) {
        SCOPED_TRACE(how);
        shown.clear();
        Key(Qt::Key_End);  // nothing selected before the user leaves
        leave();
        EXPECT_EQ(shown, QStringList{"This is not a valid number."});
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == editor; }))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
        EXPECT_EQ(window.grdLines->CurrentColumnName(), "colAmount");
        EXPECT_EQ(editor->text(), "abc");
        EXPECT_EQ(editor->selectedText(), "abc");
    }
    // What the user types next replaces the refused text.
    shown.clear();
    Type("12.5");
    Key(Qt::Key_Tab);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_EQ(TableText(window.tbmLines), "-|12.5|-|-|-");
    EXPECT_EQ(window.grdLines->CurrentColumnName(), "colQty");
}

// The columns took 100 px each and left half the grid empty.
TEST_F(LineGridTest, TheLastFreeTextColumnTakesTheSpareWidth)
{
    TDialogTestLines window;
    Activate(&window);
    QTableView* view = window.grdLines->View();
    QHeaderView* header = view->horizontalHeader();
    const int text = 0;  // colText: the one free text; the unit and the product are codes
    EXPECT_EQ(window.grdLines->SpareWidthColumn(), text);
    const auto columnsWidth = [&] {
        int width = 0;
        for (int c = 0; c < header->count(); ++c)
            width += header->sectionSize(c);
        return width;
    };
    const auto others = [&] { return columnsWidth() - header->sectionSize(text); };
    for (const int windowWidth : {900, 1300, 700}) {
        SCOPED_TRACE(windowWidth);
        window.resize(windowWidth, 400);
        QApplication::processEvents();
        EXPECT_EQ(columnsWidth(), view->viewport()->width());
        EXPECT_GT(header->sectionSize(text), header->defaultSectionSize());
        EXPECT_EQ(others(), 4 * header->defaultSectionSize());  // the others keep their width
    }
    // A column the user widens takes its width from the free text, which still fills the rest.
    header->resizeSection(1, 180);
    EXPECT_EQ(header->sectionSize(1), 180);
    EXPECT_EQ(columnsWidth(), view->viewport()->width());
    // Rows typed in (a reset of the rows) keep the grid full.
    window.grdLines->View()->setFocus();
    Key(Qt::Key_Down);
    Type("Bolts");
    window.grdLines->Reload();
    EXPECT_EQ(columnsWidth(), view->viewport()->width());
    // Too narrow for all: the free text keeps a column's width and the grid scrolls.
    window.resize(250, 400);
    QApplication::processEvents();
    EXPECT_EQ(header->sectionSize(text), header->defaultSectionSize());
}

TEST_F(LineGridTest, MoneySumsAreExactInTheFooter)
{
    TDialogTestLines window;
    window.colAmount->DisplayFormat = "#,##0.0000";
    window.colAmount->Decimals = 4;
    for (int i = 0; i < 10000; ++i) {
        window.tbmLines.Append();
        window.tbmLines.FieldByName("decAmount").SetAsAmount(TAmount::FromRaw(1));
    }
    window.grdLines->Reload();
    EXPECT_EQ(window.grdLines->SummaryText("decAmount"), "1.0000");
    EXPECT_EQ(window.grdLines->SummaryText("szText"), "10000");

    // Beside a large amount the ten thousandths still count (a double sum loses every one).
    Activate(&window);
    window.grdLines->SetCurrentCell(0, "colAmount");
    Key(Qt::Key_F2);
    QApplication::focusWidget()->setProperty("text", "");
    Type("10000000000000");
    Key(Qt::Key_Tab);
    EXPECT_EQ(window.grdLines->SummaryText("decAmount"), "10,000,000,000,000.9999");
    // The column widened for the typed figure and its sum: neither is cut (a cell keeps a margin at
    // each side, the footer a padding).
    const QTableView* view = window.grdLines->View();
    const int width = view->horizontalHeader()->sectionSize(1);
    const QFontMetrics metrics(view->font());
    EXPECT_GE(width - 6, metrics.horizontalAdvance("10,000,000,000,000.9999"));
    EXPECT_GE(width - 6, metrics.horizontalAdvance(window.grdLines->Model()->index(0, 1).data().toString()));
}

TEST_F(LineGridTest, ARefusedRowKeepsTheFocusOnItsColumn)
{
    TDialogTestLines window;
    window.grdLines->SetRowValidator([](TMemTable& table) -> std::optional<TLineRefusal> {
        if (table.FieldByName("decAmount").IsNull())
            return TLineRefusal{"colAmount", "Enter the amount."};
        return std::nullopt;
    });
    Activate(&window);
    window.grdLines->View()->setFocus();
    Key(Qt::Key_Down);
    Type("Bolts");
    Key(Qt::Key_Down);  // no amount yet: no second row
    EXPECT_EQ(window.grdLines->RowCount(), 1);
    EXPECT_EQ(boxes, QStringList{"Enter the amount."});
    EXPECT_EQ(window.grdLines->CurrentRow(), 0);
    EXPECT_EQ(window.grdLines->CurrentColumnName(), "colAmount");
    Type("5");
    Key(Qt::Key_Down);
    EXPECT_EQ(window.grdLines->RowCount(), 2);

    // The bAddLine button checks the new row before adding the third; Insert also.
    QTest::mouseClick(window.grdLines->bAddLine, Qt::LeftButton);
    Key(Qt::Key_Insert);
    EXPECT_EQ(window.grdLines->RowCount(), 2);
    EXPECT_EQ(window.grdLines->CurrentRow(), 1);
    EXPECT_FALSE(window.grdLines->ValidateRows());
    EXPECT_EQ(boxes.size(), 4);

    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(window.grdLines->ValidateRows());
    QTest::mouseClick(window.grdLines->bInsertLine, Qt::LeftButton);  // before the current row
    Type("Washers");
    EXPECT_EQ(TableText(window.tbmLines), "-|-|-|-|-/Bolts|5|-|-|-");
    EXPECT_EQ(window.grdLines->CurrentRow(), 0);
}

// A printout with a frame and a title the pre-printed paper carries already.
class TPrintOutTest : public TPrintOutAncestor
{
public:
    explicit TPrintOutTest(bool prePrinted) : TPrintOutAncestor(QStringLiteral("PrintOutTest")), fPrePrinted(prePrinted)
    {
        TReportBand& header = qrPrintOut.PageHeader();
        header.height = 30;
        header.AddShape("shpFrame_cbh", QRectF(5, 5, 205, 20), TReportShape::Rectangle);
        header.AddLabel("lblFormTitle_cbh", QRectF(10, 6, 100, 8), "ACME DELIVERY ORDER");
        header.AddLabel("lblCustomer", QRectF(10, 16, 30, 6), "Customer");
        header.AddLabel("lblColon_Customer", QRectF(40, 16, 4, 6), "?");
        header.AddLabel("lblCustomerName", QRectF(45, 16, 60, 6), "Alice Ltd");
        qrPrintOut.Detail().height = 6;
        qrPrintOut.Detail().AddDataField("fldItem", QRectF(10, 0, 80, 6), "szItem");
    }
    void LoadData() override
    {
        PrintOnPrePrintedForm = fPrePrinted;
        tbmPrintOut.AddField("szItem", TFieldType::String);
        for (const char* item : {"Bolts", "Nuts"}) {
            tbmPrintOut.Append();
            tbmPrintOut.FieldByName("szItem").SetAsString(item);
        }
    }
    void Print() override {}

private:
    bool fPrePrinted;
};

TEST_F(LineGridTest, APrintOutOnPrePrintedPaperLeavesOutItsCbhParts)
{
    for (const bool prePrinted : {true, false}) {
        SCOPED_TRACE(prePrinted);
        TEntry document;
        auto printOut = TPrintOutAncestor::New<TPrintOutTest>(&document, prePrinted);
        EXPECT_EQ(printOut->Entry, &document);
        const QString file = home.filePath(QStringLiteral("printout.pdf"));
        printOut->ExportToPdf(file);
        const QString text = PdfText(file);
        EXPECT_EQ(text.contains("ACME DELIVERY ORDER"), !prePrinted) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression("Customer\\s*:\\s*Alice Ltd"))) << text.toStdString();
        EXPECT_TRUE(text.contains("Bolts") && text.contains("Nuts"));
        EXPECT_EQ(PdfPages(file), 1);
        // 215 x 177 mm
        EXPECT_TRUE(RunTool("pdfinfo", {file}).contains(QRegularExpression("Page size:\\s+609(\\.\\d+)? x 50[12]\\b")))
            << RunTool("pdfinfo", {file}).toStdString();
    }
}
TEST_F(LineGridTest, ALockedGridKeepsItsRowsAndHiddenPartsAreSkipped)
{
    TDialogTestLines d;
    Activate(&d);
    TLineGrid* grid = d.grdLines;
    grid->SetNewItemRow(true);
    for (const char* text : {"one", "two"}) {
        d.tbmLines.Append();
        d.tbmLines.FieldByName("szText").SetAsString(text);
    }
    grid->Reload();
    TLineNavigator nav;
    nav.SetGrid(grid);

    grid->SetLocked(true);
    EXPECT_EQ(grid->Model()->rowCount(), 2) << "no new-item row while locked";
    ASSERT_TRUE(grid->SetCurrentCell(1, "colText"));
    Key(Qt::Key_Down);
    Key(Qt::Key_Insert);
    Key(Qt::Key_Delete, Qt::ControlModifier);
    grid->bDeleteLine->click();
    nav.bDelete->click();
    EXPECT_FALSE(grid->AppendRow());
    EXPECT_FALSE(grid->InsertRow());
    EXPECT_EQ(TableText(d.tbmLines), "one|-|-|-|-/two|-|-|-|-");
    EXPECT_FALSE(grid->bAddLine->isEnabled());
    EXPECT_FALSE(nav.bDelete->isEnabled());
    EXPECT_FALSE(nav.bInsert->isEnabled());

    grid->SetLocked(false);
    EXPECT_EQ(grid->Model()->rowCount(), 3) << "the new-item row is back";
    ASSERT_TRUE(grid->SetCurrentCell(1, "colText"));
    EXPECT_TRUE(nav.bDelete->isEnabled());

    // A hidden column is passed over by Tab.
    grid->SetColumnVisible("colAmount", false);
    EXPECT_FALSE(grid->IsColumnVisible("colAmount"));
    ASSERT_TRUE(grid->SetCurrentCell(0, "colText"));
    Key(Qt::Key_Tab);
    EXPECT_EQ(grid->CurrentColumnName(), "colQty");
    Key(Qt::Key_Escape);

    // Drawn as read-only: the read-only edits' colour.
    TLineGridColumn* text = grid->Column("colText");
    EXPECT_FALSE(grid->Model()->data(grid->Model()->index(0, 0), Qt::BackgroundRole).isValid());
    text->ReadOnlyLook = true;
    grid->ColumnsChanged();
    EXPECT_EQ(grid->Model()->data(grid->Model()->index(0, 0), Qt::BackgroundRole).value<QColor>(),
              QColor(255, 255, 202));

    // A column whose button is taken away runs nothing on F4.
    TLineGridColumn* product = grid->Column("colProductId");
    int clicks = 0;
    QObject::connect(product, &TLineGridColumn::buttonClicked, [&] { ++clicks; });
    product->ButtonVisible = false;
    ASSERT_TRUE(grid->SetCurrentCell(0, "colProductId"));
    Key(Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
}
}  // namespace

// A caption longer than a column's default width widens the column: headers are never cut.
TEST_F(LineGridTest, LongCaptionsAreShownWhole)
{
    TDialogTestLines window;
    Activate(&window);
    TNameValueList captions;
    captions.Add("colAmount", "Amount in the purchase order's currency");
    captions.Add("colQty", "Q");
    window.grdLines->SetCaptions(captions);
    QApplication::processEvents();
    QHeaderView* header = window.grdLines->View()->horizontalHeader();
    const int amount = 1;  // colAmount
    const int qty = 2;     // colQty
    EXPECT_GT(header->sectionSizeHint(amount), header->defaultSectionSize()) << "the caption is long";
    EXPECT_GE(header->sectionSize(amount), header->sectionSizeHint(amount));
    EXPECT_EQ(header->sectionSize(qty), header->defaultSectionSize()) << "a short caption keeps the width";
}
