/*
 * Runs TDataGrid and its model over an in-memory table: display and number formats, sorting,
 * grouping and group sums, footer summaries, the current row, signals, the four export formats,
 * calculated columns, bands, colours, selection, the preview line, user filters, date columns,
 * column widths and captions. The DataGrid fixture fills six rows whose amounts need an exact
 * decimal sum and whose last city holds markup characters. It then sets captions and a number
 * format, shows the grid and waits until it is exposed, so clicks and geometry have real
 * coordinates. Helpers walk the model's tree of groups and rows in display order, so expectations
 * read as id lists. Width tests compare header section sizes with font metrics.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QXmlStreamReader>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "framework/Errors.h"
#include "ui/DataGrid.h"
#include "ui/Dialogs.h"
#include "ui/GroupSummaries.h"
#include "ui/LanguageCaptions.h"

namespace {
// One row as text. Each value is stored through SetAsString, which converts it to the field's
// type.
struct TRowData
{
    const char* id;
    const char* city;
    const char* amount;
    const char* qty;
    const char* active;
};

// Amounts chosen so that a double sum would lose the last digit.
const TRowData kRows[] = {
    {"W01", "Bandung", "123456789012.3456", "5", "1"},
    {"W02", "jakarta", "9.5", "10", "0"},
    {"W03", "Bandung", "100", "2", "1"},
    {"W04", "Surabaya", "0.0001", "7", "0"},
    {"W05", "Jakarta", "-20.25", "1", "1"},
    {"W06", "Bandung", "<&>", "3", "0"},
};

class DataGrid : public testing::Test
{
protected:
    void SetUp() override
    {
        table.AddField("szWorkplaceId", TFieldType::String);
        table.AddField("szCity", TFieldType::String);
        table.AddField("decAmount", TFieldType::Decimal);
        table.AddField("intQty", TFieldType::Integer);
        table.AddField("isActive", TFieldType::Boolean);
        table.Open();
        for (const auto& r : kRows) {
            table.Append();
            table.FieldByName("szWorkplaceId").SetAsString(r.id);
            table.FieldByName("szCity").SetAsString(r.city);
            // The "<&>" amount marks W06's amount as NULL. Its city is replaced below with text
            // holding markup.
            if (QString(r.amount) != "<&>")
                table.FieldByName("decAmount").SetAsString(r.amount);
            table.FieldByName("intQty").SetAsString(r.qty);
            table.FieldByName("isActive").SetAsString(r.active);
        }
        // Sets the city of the last row (W06), then moves back to the first row, so each test
        // starts with W01 current.
        table.Last();
        table.FieldByName("szCity").SetAsString("Bandung <&>");  // markup must stay text in every export
        table.First();
        TNameValueList captions;
        captions.Add("szWorkplaceId", "Workplace");
        captions.Add("szCity", "City");
        captions.Add("decAmount", "Amount");
        grid.SetCaptions(captions);
        // The first pattern's negative section puts negative amounts in parentheses, so -20.25
        // shows as (20.25), with two decimals.
        grid.SetNumberFormat({"#,##0.00;(#,##0.00)", 2, "#,##0.00", 2});
        grid.SetDataSet(&table);
        grid.resize(800, 400);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // Every row id in displayed order, with "[group]" lines.
    QStringList Displayed() const
    {
        // Group lines carry one '>' per nesting level inside brackets. Data rows give the table's
        // first column, which is "" for NULL.
        QStringList out;
        grid.Model()->Walk([&](int level, const QString& text) { out << QString(level, '>') + "[" + text + "]"; },
                           [&](int, int row) { out << table.Cell(row, 0).value_or(""); });
        return out;
    }

    // Recurses into every group, so a collapsed group at any depth makes the result false.
    bool AllGroupsExpanded(const QModelIndex& parent = QModelIndex()) const
    {
        auto* model = grid.Model();
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex i = model->index(r, 0, parent);
            if (model->IsGroup(i) && (!grid.View()->isExpanded(i) || !AllGroupsExpanded(i)))
                return false;
        }
        return true;
    }

    static QString ReadFile(const QString& name)
    {
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return QString::fromUtf8(f.readAll());
    }

    TMemTable table;
    TDataGrid grid;
    QTemporaryDir dir;
};
}  // namespace

// 123456789012.3456 shown with two decimals rounds to ...012.35. W06's NULL amount shows empty,
// and the boolean column shows as a check state.
TEST_F(DataGrid, ShowsCaptionsFormattedNumbersAndIsReadOnly)
{
    auto* model = grid.Model();
    ASSERT_EQ(model->DisplayColumnCount(), 5);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Workplace");
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), "intQty");  // no caption: the field name
    EXPECT_EQ(model->DisplayText(0, 2), "123,456,789,012.35");
    EXPECT_EQ(model->DisplayText(4, 2), "(20.25)");  // negative section of the format
    EXPECT_EQ(model->DisplayText(5, 2), "");         // NULL
    EXPECT_EQ(model->data(model->IndexOfRow(0, 4), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(model->flags(model->IndexOfRow(0, 0)) & Qt::ItemIsEditable);
}

TEST_F(DataGrid, SortsNumbersByValueTextsWithoutCaseAndHeaderClickToggles)
{
    // Amounts descending: W01, W03 (100), W02 (9.5), W04 (0.0001), W05 (-20.25), then W06, whose
    // amount is NULL.
    grid.SortBy("decAmount", Qt::DescendingOrder);
    EXPECT_EQ(Displayed(), QStringList({"W01", "W03", "W02", "W04", "W05", "W06"}));  // NULL last when descending
    // The city sort ignores case and keeps the previous order for ties. Bandung keeps W01 before
    // W03, and jakarta/Jakarta keep W02 before W05, as the amount sort left them.
    grid.SortBy("szCity");
    EXPECT_EQ(Displayed(), QStringList({"W01", "W03", "W06", "W02", "W05", "W04"}));  // stable, case ignored

    const int qty = 3;
    // Five pixels inside the quantity column's header section. The first click sorts ascending
    // (W05, quantity 1), and the second sorts descending (W02, quantity 10).
    const QPoint header(grid.View()->header()->sectionViewportPosition(qty) + 5, 5);
    QTest::mouseClick(grid.View()->header()->viewport(), Qt::LeftButton, {}, header);
    EXPECT_EQ(grid.Model()->SortField(), "intQty");
    EXPECT_EQ(Displayed().first(), "W05");
    QTest::mouseClick(grid.View()->header()->viewport(), Qt::LeftButton, {}, header);
    EXPECT_EQ(Displayed().first(), "W02");
    EXPECT_EQ(grid.View()->header()->sortIndicatorSection(), qty);
}

TEST_F(DataGrid, GroupsAreBuiltSortedAndStayExpandedWhenTheGroupingChanges)
{
    grid.SortBy("szWorkplaceId", Qt::DescendingOrder);
    QSignalSpy rebuilt(&grid, &TDataGrid::GroupListReloaded);
    grid.GroupBy({"szCity"});
    EXPECT_EQ(rebuilt.count(), 1);
    // Groups are ordered by city without regard to case, and the rows inside keep the workplace
    // sort: descending, so W03 comes before W01.
    EXPECT_EQ(Displayed(), QStringList({"[City : Bandung]", "W03", "W01", "[City : Bandung <&>]", "W06",
                                        "[City : jakarta]", "W05", "W02", "[City : Surabaya]", "W04"}));
    EXPECT_EQ(grid.Model()->DisplayColumnCount(), 4);  // the grouped field leaves the data columns
    EXPECT_TRUE(AllGroupsExpanded());

    grid.View()->collapse(grid.Model()->index(0, 0));
    ASSERT_FALSE(AllGroupsExpanded());
    // Regrouping expands every group again, including the one the user collapsed.
    grid.GroupBy({"szCity", "isActive"});
    EXPECT_TRUE(AllGroupsExpanded());
    EXPECT_EQ(Displayed().mid(0, 5),
              QStringList({"[City : Bandung]", ">[isActive : True]", "W03", "W01", "[City : Bandung <&>]"}));

    // clicking a grouped column orders its groups
    grid.GroupBy({"szCity"});
    // Sorting by a grouped field orders the groups but leaves the row sort on szWorkplaceId.
    grid.SortBy("szCity", Qt::DescendingOrder);
    EXPECT_EQ(Displayed().first(), "[City : Surabaya]");
    EXPECT_EQ(grid.Model()->SortField(), "szWorkplaceId");
    EXPECT_TRUE(AllGroupsExpanded());
}

TEST_F(DataGrid, FooterSummariesAreExactAndFormatted)
{
    // Four decimals show the exact sum: ...012.3456 + 9.5 + 100 + 0.0001 - 20.25 =
    // 123456789101.5957. Quantities sum to 28, and the count includes W06, whose amount is NULL.
    grid.SetNumberFormat({"#,##0.0000", 4, "#,##0.00", 2});
    grid.SetSummaries(
        {{"decAmount", TSummaryKind::Sum}, {"intQty", TSummaryKind::Sum}, {"szWorkplaceId", TSummaryKind::Count}});
    EXPECT_EQ(grid.SummaryText("decAmount"), "123,456,789,101.5957");
    EXPECT_EQ(grid.SummaryText("intQty"), "28");
    EXPECT_EQ(grid.SummaryText("szWorkplaceId"), "6");
    EXPECT_TRUE(grid.findChild<QWidget*>("GridFooter")->isVisible());
    // the summaries follow the data
    table.First();
    table.Delete();
    grid.Reload();
    // Without W01 the sum is 9.5 + 100 + 0.0001 - 20.25 = 89.2501, so the summaries were
    // recomputed on Reload.
    EXPECT_EQ(grid.SummaryText("decAmount"), "89.2501");
    EXPECT_EQ(grid.SummaryText("szWorkplaceId"), "5");
}

// Group sums stand in every group's row, over that group's rows only, at every level, exactly and
// in their own format; they follow the grouping and the user's filter, and the footer shows the
// total in the same format.
TEST_F(DataGrid, GroupSummariesSumTheRowsOfEachGroupInTheirFormat)
{
    grid.GroupBy({"szCity", "isActive"});
    grid.SetSummaries({{"decAmount", TSummaryKind::Sum}});
    TQueryModel* model = grid.Model();
    // The sum object is attached to the model, and Of finds it there. Amounts use the format "Sum
    // is 0.0000"; quantities have no format given and show as whole numbers.
    auto* sums = new TGroupSummaries(model, {{"decAmount", "Sum is 0.0000"}, {"intQty"}});
    ASSERT_EQ(TGroupSummaries::Of(model), sums);
    // With city and active status grouped, the columns are workplace, amount and quantity.
    const int amount = 1, qty = 2;
    ASSERT_EQ(model->ColumnField(amount), "decAmount");
    ASSERT_EQ(model->ColumnField(qty), "intQty");
    auto shown = [&] {
        QStringList texts;
        for (const QModelIndex& city : model->GroupIndexes()) {
            if (model->GroupLevel(city) != 0)
                continue;
            texts << model->GroupText(city) + " " + sums->Text(city, amount) + " " + sums->Text(city, qty);
            for (int i = 0; i < model->rowCount(city); ++i) {
                const QModelIndex active = model->index(i, 0, city);
                if (model->IsGroup(active))
                    texts << ">" + model->GroupText(active) + " " + sums->Text(active, amount);
            }
        }
        return texts;
    };
    // For example, Bandung is W01 + W03 = ...012.3456 + 100 = ...112.3456 with quantity 5 + 2 = 7.
    // W06's NULL amount sums to 0.0000, and jakarta is 9.5 - 20.25 = -10.75 with quantity 11.
    EXPECT_EQ(shown(), QStringList({"City : Bandung Sum is 123456789112.3456 7",
                                    ">isActive : True Sum is 123456789112.3456", "City : Bandung <&> Sum is 0.0000 3",
                                    ">isActive : False Sum is 0.0000", "City : jakarta Sum is -10.7500 11",
                                    ">isActive : False Sum is 9.5000", ">isActive : True Sum is -20.2500",
                                    "City : Surabaya Sum is 0.0001 7", ">isActive : False Sum is 0.0001"}));
    EXPECT_EQ(sums->FooterText(amount), "Sum is 123456789101.5957");
    EXPECT_EQ(sums->FooterText(0), "");  // a column without a sum
    // A data row three levels down has no group sum, so its text is empty.
    EXPECT_EQ(sums->Text(model->index(0, 0, model->index(0, 0, model->index(0, 0))), amount), "");  // a data row

    // Regrouped and filtered, the sums are those of what is shown.
    grid.GroupBy({"isActive"});
    TGridFilter onlyBig;
    // Only W01, W02 and W05 stay. The active group sums W01 and W05: ...012.3456 - 20.25 =
    // ...8992.0956.
    onlyBig.Set({"szWorkplaceId", TFilterOperator::AnyOf, {"W01", "W02", "W05"}});
    grid.SetFilter(onlyBig);
    const int amountNow = 2;  // the city is a column again
    ASSERT_EQ(model->ColumnField(amountNow), "decAmount");
    QStringList regrouped;
    for (const QModelIndex& group : model->GroupIndexes())
        regrouped << model->GroupText(group) + " " + sums->Text(group, amountNow);
    EXPECT_EQ(regrouped, QStringList({"isActive : False Sum is 9.5000", "isActive : True Sum is 123456788992.0956"}));
    // The grid's own footer keeps the grid's two-decimal format: ...012.3456 + 9.5 - 20.25 =
    // ...9001.5956, shown as ...001.60.
    EXPECT_EQ(grid.SummaryText("decAmount"), "123,456,789,001.60");  // the grid's own footer sum
}

TEST_F(DataGrid, CurrentRowMovesTheDatasetAndLocateMatchesExactly)
{
    grid.SortBy("szWorkplaceId", Qt::DescendingOrder);
    grid.Reload();
    // After a reload the first displayed row, W06 in descending order, becomes the dataset's
    // current row.
    EXPECT_EQ(table.FieldByName("szWorkplaceId").AsString(), "W06");  // first displayed row is current
    QSignalSpy moved(&grid, &TDataGrid::CurrentRowChanged);
    // Locate compares exactly, case included. The miss leaves the cursor alone, and the hit moves
    // it and signals once.
    EXPECT_FALSE(grid.Locate("szCity", "JAKARTA"));  // case-sensitive
    EXPECT_TRUE(grid.Locate("szCity", "Jakarta"));
    EXPECT_EQ(table.FieldByName("szWorkplaceId").AsString(), "W05");
    EXPECT_EQ(moved.count(), 1);
    // a new grouping keeps the current row
    grid.GroupBy({"szCity"});
    // CurrentRow reports the table row (W05 is row 4), and the new grouping keeps it current.
    EXPECT_EQ(grid.CurrentRow(), 4);
    EXPECT_EQ(table.FieldByName("szWorkplaceId").AsString(), "W05");
}

TEST_F(DataGrid, EnterAndDoubleClickOnARowAreSignalled)
{
    QSignalSpy enter(&grid, &TDataGrid::EnterPressed);
    QSignalSpy doubleClick(&grid, &TDataGrid::DoubleClicked);
    grid.View()->setFocus();
    QTest::keyClick(grid.View(), Qt::Key_Return);
    EXPECT_EQ(enter.count(), 1);
    const QRect cell = grid.View()->visualRect(grid.Model()->IndexOfRow(2, 0));
    QTest::mouseDClick(grid.View()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(doubleClick.count(), 1);
    // a double click on a group row folds the group instead
    grid.GroupBy({"szCity"});
    const QModelIndex group = grid.Model()->index(0, 0);
    QTest::mouseDClick(grid.View()->viewport(), Qt::LeftButton, {}, grid.View()->visualRect(group).center());
    // The count stays at 1: a double click on a group row folds the group and raises no signal.
    EXPECT_EQ(doubleClick.count(), 1);
}

TEST_F(DataGrid, FileNameWithoutExtensionGetsTheFormats)
{
    const QString base = dir.filePath("list");
    EXPECT_EQ(TDataGrid::WithDefaultExtension(base, TExportFormat::Spreadsheet), base + ".xlsx");
    EXPECT_EQ(TDataGrid::WithDefaultExtension(base, TExportFormat::Xml), base + ".xml");
    EXPECT_EQ(TDataGrid::WithDefaultExtension(base, TExportFormat::Html), base + ".html");
    EXPECT_EQ(TDataGrid::WithDefaultExtension(base, TExportFormat::Text), base + ".txt");
    // An extension already given is kept, even one that differs from the format's default.
    EXPECT_EQ(TDataGrid::WithDefaultExtension(base + ".csv", TExportFormat::Text), base + ".csv");
    for (auto format : {TExportFormat::Spreadsheet, TExportFormat::Xml, TExportFormat::Html, TExportFormat::Text}) {
        const QString written = grid.Export(format, base);
        EXPECT_EQ(written, base + TDataGrid::DefaultExtension(format));
        EXPECT_TRUE(QFile::exists(written));
    }
    EXPECT_THROW(grid.Export(TExportFormat::Text, dir.filePath("missing/folder/list")), EAppError);
    EXPECT_THROW(grid.Export(TExportFormat::Spreadsheet, dir.filePath("missing/folder/list")), EAppError);
}

class DataGridExport : public DataGrid
{
protected:
    // Sorting by amount descending, then grouping by city, gives the expected order below.
    // Selecting one row checks that exports still write every row, not just the selection.
    void SetUp() override
    {
        DataGrid::SetUp();
        grid.SortBy("decAmount", Qt::DescendingOrder);
        grid.GroupBy({"szCity"});
        grid.SetSummaries({{"decAmount", TSummaryKind::Sum}});
        // only one row selected: the export still writes all of them
        grid.SetCurrentRow(0);
    }
    // Group texts and rows in the order the exports must write them.
    const QStringList expectedOrder = {"City : Bandung", "W01", "W03", "City : Bandung <&>", "W06",
                                       "City : jakarta", "W02", "W05", "City : Surabaya",    "W04"};
};

TEST_F(DataGridExport, TextHoldsEveryRowWithDisplayedTexts)
{
    const QStringList lines =
        ReadFile(grid.Export(TExportFormat::Text, dir.filePath("list"))).split('\n', Qt::SkipEmptyParts);
    // A header line, four group lines and six rows, then the summary line. Each cell starts with
    // '|' and ends with a tab. The grouped city column is left out.
    ASSERT_EQ(lines.size(), 1 + 10 + 1);
    EXPECT_EQ(lines[0], "|Workplace\t|Amount\t|intQty\t|isActive\t");
    QStringList order;
    for (const QString& line : lines.mid(1, 10))
        order << line.section('\t', 0, 0).mid(1);
    EXPECT_EQ(order, expectedOrder);
    EXPECT_EQ(lines[2], "|W01\t|123,456,789,012.35\t|5\t|True\t");
    // W05 is the eighth line after the header in the expected order, and its negative amount keeps
    // the parentheses.
    EXPECT_EQ(lines[8], "|W05\t|(20.25)\t|1\t|True\t");
    EXPECT_EQ(lines[11], "|\t|123,456,789,101.60\t|\t|\t");
}

TEST_F(DataGridExport, HtmlHoldsEveryRowEscaped)
{
    const QString html = ReadFile(grid.Export(TExportFormat::Html, dir.filePath("list.htm")));
    qsizetype at = 0;
    for (const QString& item : expectedOrder) {
        // Each item must appear after the previous one, which checks the order. The markup in a
        // city is searched for in its escaped form.
        const qsizetype next = html.indexOf(item.toHtmlEscaped(), at);
        ASSERT_GT(next, at) << item.toStdString();
        at = next;
    }
    EXPECT_TRUE(html.contains("<td align=\"right\">123,456,789,012.35</td>"));
    EXPECT_TRUE(html.contains("Bandung &lt;&amp;&gt;"));
    EXPECT_FALSE(html.contains("Bandung <&>"));
    // The rows are the header, six data rows, four group rows and the footer.
    EXPECT_EQ(html.count("<tr>"), 1 + 6 + 4 + 1);
}

TEST_F(DataGridExport, XmlHoldsEveryRowInsideItsGroup)
{
    QFile file(grid.Export(TExportFormat::Xml, dir.filePath("list")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList order;
    QStringList amounts;
    QString group;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("Group"))
            order << (group = xml.attributes().value("Text").toString());
        if (xml.name() == QLatin1String("Cell")) {
            const QString field = xml.attributes().value("Field").toString();
            const QString text = xml.readElementText();
            if (field == "szWorkplaceId")
                order << text;
            if (field == "decAmount")
                amounts << text;
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(order, expectedOrder);
    // Amounts in row order with two decimals. W06's NULL amount gives an empty cell, and 0.0001
    // shows as 0.00.
    EXPECT_EQ(amounts, QStringList({"123,456,789,012.35", "100.00", "", "9.50", "(20.25)", "0.00"}));
}

TEST_F(DataGridExport, SpreadsheetOpensAndHoldsEveryRow)
{
    const QString name = grid.Export(TExportFormat::Spreadsheet, dir.filePath("list"));
    auto part = [&](const QString& path) {
        QProcess unzip;
        unzip.start("unzip", {"-p", name, path});
        EXPECT_TRUE(unzip.waitForFinished(10000));
        EXPECT_EQ(unzip.exitCode(), 0) << path.toStdString();
        return QString::fromUtf8(unzip.readAllStandardOutput());
    };
    const QString sheet = part("xl/worksheets/sheet1.xml");
    // unzip reads names as wildcard patterns, so the brackets are escaped to match the literal
    // entry name.
    EXPECT_TRUE(part("\\[Content_Types\\].xml").contains("spreadsheetml"));
    // the texts (written inline, row after row), in the order they were written
    QStringList texts;
    QXmlStreamReader xml(sheet);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("t"))
            texts << xml.readElementText();
    ASSERT_FALSE(xml.hasError());
    QStringList order;
    for (const QString& t : texts)
        if (t.startsWith("City : ") || t.startsWith("W0"))
            order << t;
    EXPECT_EQ(order, expectedOrder);
    EXPECT_TRUE(texts.contains("Workplace"));
    EXPECT_TRUE(texts.contains("123,456,789,101.60"));  // the footer summary
    // Numeric cells hold the raw value, either whole or cut to 15 significant digits, and not the
    // displayed text.
    EXPECT_TRUE(sheet.contains("<v>123456789012.3456</v>") || sheet.contains("<v>123456789012.346</v>"));
    EXPECT_TRUE(sheet.contains("<v>-20.25</v>"));
    EXPECT_EQ(sheet.count("<row "), 1 + 10 + 1);
}

TEST(DataGridKeys, DatesAndFloatsSortByValueAndNumbersGroupByValue)
{
    TMemTable t;
    t.AddField("dtmDate", TFieldType::Date);
    t.AddField("decRate_Float", TFieldType::Decimal);
    t.AddField("intLevel", TFieldType::Integer);
    t.Open();
    // The date is missing in one row, rates and levels differ, and two rows share each level.
    const char* rows[][3] = {
        {"2024-02-01", "10.5", "10"}, {"2023-12-31", "9.25", "9"}, {nullptr, "-1", "10"}, {"2024-01-15", "100", "9"}};
    for (const auto& r : rows) {
        t.Append();
        if (r[0])
            t.FieldByName("dtmDate").SetAsString(r[0]);
        t.FieldByName("decRate_Float").SetAsString(r[1]);
        t.FieldByName("intLevel").SetAsString(r[2]);
    }
    TQueryModel model;
    model.SetDataSet(&t);
    auto order = [&] {
        QStringList out;
        model.Walk([&](int, const QString& g) { out << "[" + g + "]"; },
                   [&](int, int row) { out << model.DisplayText(row, 0); });
        return out;
    };
    model.SortByField("dtmDate", Qt::AscendingOrder);
    // Ascending by date puts the NULL date first.
    EXPECT_EQ(order(), QStringList({"", "31/12/2023", "15/01/2024", "01/02/2024"}));
    model.SortByField("decRate_Float", Qt::DescendingOrder);
    // The rate sorts as a number, 100 > 10.5 > 9.25 > -1, so the row with rate 100 comes first,
    // not the one with the longest text.
    EXPECT_EQ(order(), QStringList({"15/01/2024", "01/02/2024", "31/12/2023", ""}));
    EXPECT_EQ(model.ColumnKind(1), TColumnKind::Float);  // "_Float" takes the float format
    // Levels group as numbers, so 9 comes before 10 (as text "10" would lead). Inside each group
    // the rate sort stays: 100 before 9.25, and 10.5 before -1.
    model.SetGroupFields({"intLevel"});
    EXPECT_EQ(order(),
              QStringList({"[intLevel : 9]", "15/01/2024", "31/12/2023", "[intLevel : 10]", "01/02/2024", ""}));
}

TEST(DataGridEmpty, AnEmptyGroupedListShowsNothingAndExportsOnlyTheHeader)
{
    TMemTable t;
    t.AddField("szId", TFieldType::String);
    t.AddField("decAmount", TFieldType::Decimal);
    t.Open();
    TDataGrid grid;
    grid.SetDataSet(&t);
    grid.GroupBy({"szId"});
    grid.SetSummaries({{"decAmount", TSummaryKind::Sum}});
    grid.Reload();
    EXPECT_EQ(grid.Model()->rowCount(), 0);
    EXPECT_EQ(grid.CurrentRow(), -1);
    // An empty list sums to zero in the grid's format. The text export writes only the remaining
    // column's header and that zero.
    EXPECT_EQ(grid.SummaryText("decAmount"), "0.00");
    QTemporaryDir dir;
    QFile f(grid.Export(TExportFormat::Text, dir.filePath("empty")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "|decAmount\t\n|0.00\t\n");
    // Removing the dataset leaves an empty model.
    grid.SetDataSet(nullptr);
    EXPECT_EQ(grid.Model()->rowCount(), 0);
}

namespace {
// Ids of the rows the grid shows, in its order.
QStringList ShownIds(const TDataGrid& grid)
{
    QStringList ids;
    // Group lines are skipped, and a NULL id reads as "".
    grid.Model()->Walk([](int, const QString&) {},
                       [&](int, int row) { ids << grid.DataSet()->Cell(row, 0).value_or(QString()); });
    return ids;
}

// Gives -1 for a field that is not a displayed column, such as a grouped field or the preview
// field.
int ColumnOf(const TDataGrid& grid, const QString& field)
{
    for (int c = 0; c < grid.Model()->DisplayColumnCount(); ++c)
        if (grid.Model()->ColumnField(c) == field)
            return c;
    return -1;
}

// Presses the filter button at the right of a column's header, as the user does.
QWidget* OpenFilter(TDataGrid& grid, const QString& field)
{
    QHeaderView* header = grid.View()->header();
    const int c = ColumnOf(grid, field);
    // Eight pixels inside the right edge of the field's header section, halfway down, is where the
    // filter button sits. The popup is null when it did not open.
    const QPoint button(header->sectionViewportPosition(c) + header->sectionSize(c) - 8, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, button);
    return grid.findChild<QWidget*>("FilterPopup");
}

// The language texts of a window holding the grid, applied as the window bases apply them.
void ApplyWindowTexts(TDataGrid& grid, const TNameValueList& texts)
{
    // The grid is given a temporary parent so ApplyTexts reaches it as a child of a window. It is
    // detached before the window is destroyed, because Qt would otherwise delete it with its
    // parent, and then shown again as its own window.
    QWidget window;
    grid.setParent(&window);
    ApplyTexts(&window, texts);
    grid.setParent(nullptr);
    grid.show();
}

void TypeCondition(QWidget* popup, const QString& text)
{
    auto* edit = popup->findChild<QLineEdit*>("edFilterCondition");
    edit->clear();
    QTest::keyClicks(edit, text);
    // Return applies the typed condition, as the user does.
    QTest::keyClick(edit, Qt::Key_Return);
}
}  // namespace

TEST_F(DataGrid, CalculatedColumnSortsGroupsAndTakesItsCaptionFromTheLanguageFile)
{
    // Joins city and workplace for each row and is appended after the five table columns. Row 1
    // gives "jakarta" + "W02".
    grid.AddCalculatedColumn({"szKey", TCalculatedColumn::Concat({"szCity", "szWorkplaceId"})});
    TNameValueList texts;
    texts.Add("szKey", "Document");
    texts.Add("szCity", "City");
    ApplyWindowTexts(grid, texts);
    const int key = ColumnOf(grid, "szKey");
    ASSERT_EQ(key, 5);
    EXPECT_EQ(grid.Model()->headerData(key, Qt::Horizontal).toString(), "Document");
    EXPECT_EQ(grid.Model()->DisplayText(1, key), "jakartaW02");

    grid.SortBy("szKey", Qt::DescendingOrder);
    // Descending without regard to case. "Bandung <&>W06" comes last because the space after
    // Bandung sorts before the "W" of "BandungW0..".
    EXPECT_EQ(ShownIds(grid), QStringList({"W04", "W05", "W02", "W03", "W01", "W06"}));
    grid.GroupBy({"szKey"});
    EXPECT_EQ(grid.Model()->GroupText(grid.Model()->index(0, 0)), "Document : Bandung <&>W06");
    // every export reads the calculated values as well
    grid.GroupBy({});
    const QString text = ReadFile(grid.Export(TExportFormat::Text, dir.filePath("calc")));
    EXPECT_TRUE(text.contains("|Document\t") && text.contains("|SurabayaW04\t")) << text.toStdString();
    EXPECT_NO_THROW(grid.Export(TExportFormat::Spreadsheet, dir.filePath("calc")));
}

TEST_F(DataGrid, BandsTakeTheTextOfTheirDesignedCaption)
{
    // Each band's caption is looked up in the window texts by the band's name.
    grid.SetBands({{"Totals", {"decAmount", "intQty"}}, {"Place", {"szCity"}}});
    EXPECT_TRUE(grid.findChild<QWidget*>("BandBar")->isVisible());
    TNameValueList texts;
    texts.Add("Totals", "Sums of the day");
    ApplyWindowTexts(grid, texts);
    EXPECT_EQ(grid.BandCaption(0), "Sums of the day");
    EXPECT_EQ(grid.BandCaption(1), "");  // a missing key gives an empty caption
}

TEST_F(DataGrid, NegativeAmountIsDrawnRed)
{
    // The callback is asked for each row and field. Only W05 (row 4) has an amount starting with
    // '-'. An invalid colour leaves ForegroundRole unset.
    grid.SetCellColor([this](int row, const QString& field) {
        return field == "decAmount" && table.Cell(row, 2).value_or("").startsWith('-') ? QColor(Qt::red) : QColor();
    });
    grid.SetCurrentRow(1);
    auto* model = grid.Model();
    EXPECT_EQ(model->data(model->IndexOfRow(4, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(model->data(model->IndexOfRow(0, 2), Qt::ForegroundRole).isValid());
    EXPECT_FALSE(model->data(model->IndexOfRow(4, 1), Qt::ForegroundRole).isValid());

    const QImage image = grid.View()->viewport()->grab().toImage();
    auto redPixels = [&](int row) {
        const QRect cell = grid.View()->visualRect(model->IndexOfRow(row, 2));
        int count = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                // The grabbed image can be larger than the viewport on a scaled screen, so
                // viewport coordinates are scaled to image pixels.
                const QColor c = image.pixelColor(x * image.width() / grid.View()->viewport()->width(),
                                                  y * image.height() / grid.View()->viewport()->height());
                count += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            }
        return count;
    };
    EXPECT_GT(redPixels(4), 0);
    EXPECT_EQ(redPixels(0), 0);
}

TEST_F(DataGrid, MultiSelectionReturnsTheChosenRowsInGridOrder)
{
    // Sorting leaves the display rows W01 W03 W02 W04 W05 W06, which are table rows 0, 2, 1, 3, 4,
    // 5.
    grid.SortBy("decAmount", Qt::DescendingOrder);  // W01 W03 W02 W04 W05 W06
    auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
        const QRect cell = grid.View()->visualRect(grid.Model()->IndexOfRow(row, 0));
        QTest::mouseClick(grid.View()->viewport(), Qt::LeftButton, modifiers, cell.center());
    };
    click(4, {});
    click(0, Qt::ControlModifier);
    // Without multi-selection, a control-click replaces the selection instead of adding to it.
    EXPECT_EQ(grid.SelectedRows(), QList<int>({0}));  // one row at a time unless switched on

    grid.SetMultiSelect(true);
    click(4, {});
    click(0, Qt::ControlModifier);
    click(3, Qt::ControlModifier);
    // Table rows are returned in the order the grid shows them: W01, W04, W05.
    EXPECT_EQ(grid.SelectedRows(), QList<int>({0, 3, 4}));  // W01, W04, W05 as the grid shows them
    click(2, {});
    click(3, Qt::ShiftModifier);
    // Shift-click from W03 to W04 covers the display rows between them, including W02 (table row
    // 1).
    EXPECT_EQ(grid.SelectedRows(), QList<int>({2, 1, 3}));  // W03, W02, W04: the range the grid shows
}

TEST_F(DataGrid, PreviewRowShowsTheFieldUnderEachRow)
{
    const int plain = grid.View()->visualRect(grid.Model()->IndexOfRow(0, 0)).height();
    // The preview field leaves the columns and is drawn on a line under each row, so rows get
    // taller once the layout settles.
    grid.SetPreviewField("szCity");
    EXPECT_EQ(ColumnOf(grid, "szCity"), -1);  // the field leaves the columns for its line
    EXPECT_EQ(grid.Model()->PreviewText(1), "jakarta");
    QApplication::processEvents();
    EXPECT_GT(grid.View()->visualRect(grid.Model()->IndexOfRow(0, 0)).height(), plain);
    grid.SetPreviewField(QString());
    EXPECT_EQ(ColumnOf(grid, "szCity"), 1);
}

namespace {
// Fields typed by their prefix, as the reports name them: dec a decimal, dtm a date, any other text.
void DefineFields(TMemTable& t, std::initializer_list<const char*> fields)
{
    for (const char* field : fields) {
        const QString name = QString::fromLatin1(field);
        // The type is chosen by prefix only. Anything that is neither dec nor dtm becomes a
        // string.
        t.AddField(name, name.startsWith("dec")   ? TFieldType::Decimal
                         : name.startsWith("dtm") ? TFieldType::Date
                                                  : TFieldType::String);
    }
    t.Open();
}
// One row of the table, its values field by field.
void AppendRow(TMemTable& t, std::initializer_list<std::pair<const char*, QString>> values)
{
    t.Append();
    for (const auto& [field, value] : values)
        t.FieldByName(field).SetAsString(value);
}
// The grid shown as a window of its own of the width; false when it did not come up.
bool ShowAt(TDataGrid& grid, int width)
{
    grid.resize(width, 300);
    grid.show();
    // Gives false when the window was not exposed in time.
    return QTest::qWaitForWindowExposed(&grid);
}
}  // namespace

TEST(DataGridWidths, ColumnsFitTheirContentsOnTheFirstFillAndKeepTheUsersWidth)
{
    TMemTable t;
    DefineFields(t, {"szDescription", "szNote"});
    TDataGrid grid;
    grid.SetDataSet(&t);
    ASSERT_TRUE(ShowAt(grid, 900));
    const QString longText = "Payment of the second instalment for the warehouse roof";
    t.Append();
    t.FieldByName("szDescription").SetAsString(longText);
    t.FieldByName("szNote").SetAsString("x");
    grid.Reload();
    QHeaderView* header = grid.View()->header();
    // The first fill widens the column to its longest text.
    EXPECT_GE(header->sectionSize(0), grid.View()->fontMetrics().horizontalAdvance(longText));

    // the user drags the border of the first column to the left
    const int border = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    // A drag on the header is simulated by sending press, move and release events at the section's
    // right border, which ends at x 120.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(border, 5), header->viewport()->mapToGlobal(QPointF(border, 5)),
                      Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(header->viewport(), &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 5), header->viewport()->mapToGlobal(QPointF(120, 5)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(header->viewport(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(120, 5), header->viewport()->mapToGlobal(QPointF(120, 5)),
                        Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(header->viewport(), &release);
    const int chosen = header->sectionSize(0);
    ASSERT_LT(chosen, grid.View()->fontMetrics().horizontalAdvance(longText));

    t.Append();
    t.FieldByName("szDescription").SetAsString(longText + longText);
    grid.Reload();
    // A reload with longer text and a grouping there and back both keep the width the user chose.
    EXPECT_EQ(header->sectionSize(0), chosen);
    grid.GroupBy({"szNote"});
    grid.GroupBy({});
    EXPECT_EQ(header->sectionSize(0), chosen);
}

// A report designs some widths; those columns keep them whatever the rows hold, the others fit.
TEST(DataGridWidths, DesignedWidthsWinOverTheFitToContents)
{
    TMemTable t;
    DefineFields(t, {"szProductId", "decQty", "szProductName"});
    const QString longId = "P-0000000000000000000000000000000000000000070";
    AppendRow(t, {{"szProductId", longId}, {"decQty", "123456789.25"}, {"szProductName", "Pigment"}});
    TDataGrid grid;
    grid.SetDataSet(&t);
    // The field name is given in upper case and still matches, so designed widths are found
    // regardless of case.
    grid.SetColumnWidths({{"SZPRODUCTID", 90}});
    ASSERT_TRUE(ShowAt(grid, 1200));
    grid.Reload();
    QHeaderView* header = grid.View()->header();
    // The designed width holds even though the id is longer. The column without a designed width
    // still fits its figure.
    EXPECT_EQ(header->sectionSize(0), 90);
    EXPECT_GE(header->sectionSize(1), grid.View()->fontMetrics().horizontalAdvance("123456789"));
}

TEST(DataGridFilter, TypedConditionsCompareByTheColumnsKind)
{
    TMemTable t;
    t.AddField("szId", TFieldType::String);
    t.AddField("szCity", TFieldType::String);
    t.AddField("decAmount", TFieldType::Decimal);
    t.AddField("intQty", TFieldType::Integer);
    t.AddField("dtmDate", TFieldType::Date);
    t.Open();
    // Row D has no amount and no date, so it never satisfies a comparison on those fields.
    const char* rows[][5] = {{"A", "Bandung", "1000.5", "10", "2024-01-31"},
                             {"B", "jakarta", "9.5", "9", "2024-02-01"},
                             {"C", "Jakarta", "-20", "100", "2023-12-31"},
                             {"D", "Surabaya", nullptr, "1", nullptr}};
    for (const auto& r : rows) {
        t.Append();
        for (int c = 0; c < 5; ++c)
            if (r[c])
                t.Fields(c).SetAsString(r[c]);
    }
    struct TCase
    {
        const char* field;
        const char* typed;
        QStringList ids;
    } cases[] = {
        {"szCity", "= JAKARTA", {"B", "C"}}, {"szCity", "jakarta", {"B", "C"}},
        {"szCity", "contains ban", {"A"}},   {"szCity", "<> 'Bandung'", {"B", "C", "D"}},
        {"szCity", "> J", {"B", "C", "D"}},  {"decAmount", "> 9.5", {"A"}},
        {"decAmount", ">= 9.5", {"A", "B"}}, {"decAmount", "< 1,000", {"B", "C"}},
        {"decAmount", "= -20", {"C"}},       {"intQty", "> 9", {"A", "C"}},  // 100 is more than 9, not less as a text
        {"intQty", "<= 9", {"B", "D"}},      {"dtmDate", ">= 01/02/2024", {"B"}},
        {"dtmDate", "< 2024-01-31", {"C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        const auto condition = TFilterCondition::Parse(c.field, c.typed);
        ASSERT_TRUE(condition.has_value());
        TGridFilter filter;
        filter.Set(*condition);
        const auto bound = filter.Bind(t);
        QStringList ids;
        for (int row = 0; row < t.RowCount(); ++row)
            if (bound.Accepts(row))
                ids << *t.Cell(row, 0);
        EXPECT_EQ(ids, c.ids);
    }
    // An operator without a value gives no condition. A value the column kind cannot read gives a
    // condition that FitsKind refuses, while "contains" fits any kind.
    EXPECT_FALSE(TFilterCondition::Parse("szCity", ">  ").has_value());
    EXPECT_FALSE(TFilterCondition::Parse("decAmount", "> ten")->FitsKind(TColumnKind::Currency));
    EXPECT_FALSE(TFilterCondition::Parse("dtmDate", "= 31/02/2024")->FitsKind(TColumnKind::Date));
    EXPECT_TRUE(TFilterCondition::Parse("decAmount", "contains 5")->FitsKind(TColumnKind::Currency));
}

TEST_F(DataGrid, UserFilterPicksValuesOrTypedConditionsAndClearsInOneClick)
{
    grid.SetSummaries({{"decAmount", TSummaryKind::Sum}});
    QWidget* popup = OpenFilter(grid, "szCity");
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    // The click lands on the filter button, so the column's sort stays unset.
    EXPECT_EQ(grid.Model()->SortField(), QString());  // the filter button does not sort
    auto* values = popup->findChild<QListWidget*>("lstFilterValues");
    QStringList listed;
    for (int i = 0; i < values->count(); ++i)
        listed << values->item(i)->text();
    // Lists each distinct city once in case-insensitive order. jakarta and Jakarta are listed
    // separately because they differ exactly.
    EXPECT_EQ(listed, QStringList({"Bandung", "Bandung <&>", "jakarta", "Jakarta", "Surabaya"}));
    values->item(0)->setCheckState(Qt::Checked);
    values->item(4)->setCheckState(Qt::Checked);
    QTest::mouseClick(popup->findChild<QPushButton*>("bFilterApply"), Qt::LeftButton);
    EXPECT_EQ(ShownIds(grid), QStringList({"W01", "W03", "W04"}));
    // Bandung plus Surabaya: ...012.3456 + 100 + 0.0001 = ...112.3457, shown as ...112.35.
    EXPECT_EQ(grid.SummaryText("decAmount"), "123,456,789,112.35");
    auto* bar = grid.findChild<QWidget*>("FilterBar");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(grid.findChild<QLabel*>("lblFilterText")->text(), "[City] in ('Bandung', 'Surabaya')");

    // a second column narrows further; its list holds only what the first one left
    popup = OpenFilter(grid, "decAmount");
    ASSERT_NE(popup, nullptr);
    // The amount list holds only the three amounts of the rows still shown.
    EXPECT_EQ(popup->findChild<QListWidget*>("lstFilterValues")->count(), 3);
    TypeCondition(popup, "> 1,000");
    EXPECT_EQ(ShownIds(grid), QStringList({"W01"}));
    // Conditions from several columns join with "and" and name each column by its caption.
    EXPECT_EQ(grid.FilterText(), "[City] in ('Bandung', 'Surabaya') and [Amount] > '1,000'");

    // a condition that does not fit the column is refused and changes nothing
    QStringList boxes;
    TDialogs::SetAnswerHook([&](TDialogKind, const QString& message) {
        boxes << message;
        return TModalResult::mrOk;
    });
    popup = OpenFilter(grid, "intQty");
    TypeCondition(popup, "> many");
    TDialogs::SetAnswerHook(nullptr);
    // The unreadable condition raises one message, keeps the popup open and leaves the shown rows
    // unchanged.
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(ShownIds(grid), QStringList({"W01"}));
    popup->close();

    // the dataset's cursor never stays on a row the filter hides
    EXPECT_EQ(table.FieldByName("szWorkplaceId").AsString(), "W01");
    // One click on the clear button removes every condition, hides the bar and restores the full
    // sum.
    QTest::mouseClick(grid.findChild<QToolButton*>("bClearFilter"), Qt::LeftButton);
    EXPECT_EQ(ShownIds(grid).size(), 6);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(grid.FilterText(), "");
    EXPECT_EQ(grid.SummaryText("decAmount"), "123,456,789,101.60");
}

// A document's date kept as DATETIME showed "13/12/2026 00:00:00".
TEST(DataGridDates, AColumnWithoutTimesShowsTheDateAlone)
{
    // A DateTime column shows dates alone only when every non-empty cell is at midnight. One cell
    // with a time makes the whole column show times, and an empty cell does not count either way.
    struct Case
    {
        const char* name;
        QStringList cells;
        QStringList shown;
    };
    const Case cases[] = {
        {"dates at midnight", {"2026-12-13 00:00:00", "2026-01-02 00:00:00"}, {"13/12/2026", "02/01/2026"}},
        {"one row with a time keeps the column's times",
         {"2026-12-13 00:00:00", "2026-12-14 08:30:05"},
         {"13/12/2026 00:00:00", "14/12/2026 08:30:05"}},
        {"an empty cell is no time", {"2026-12-13 00:00:00", ""}, {"13/12/2026", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMemTable t;
        t.AddField("dtmDate", TFieldType::DateTime);
        t.Open();
        for (const QString& cell : c.cells) {
            t.Append();
            if (!cell.isEmpty())
                t.FieldByName("dtmDate").SetAsString(cell);
        }
        TDataGrid grid;
        grid.SetDataSet(&t);
        QStringList shown;
        for (int row = 0; row < grid.Model()->DataRowCount(); ++row)
            shown << grid.Model()->DisplayText(row, 0);
        EXPECT_EQ(shown, c.shown);
    }
}

// A short status column took the spare width while the annotation was cut.
TEST(DataGridWidths, TheLastFreeTextColumnTakesTheSpareWidth)
{
    TMemTable t;
    DefineFields(t, {"szCashOutId", "szAnnotation", "decAmount", "szGiroStatusId"});
    const QString annotation = "Receipt from Test foods for the second delivery of the month";
    AppendRow(t, {{"szCashOutId", "CO-2612-0001"},
                  {"szAnnotation", annotation},
                  {"decAmount", "1250000"},
                  {"szGiroStatusId", "CLEARED"}});
    TDataGrid grid;
    grid.SetDataSet(&t);
    ASSERT_TRUE(ShowAt(grid, 1200));
    QHeaderView* header = grid.View()->header();
    // Sums the widths of all header sections. It must equal the viewport width, so the columns
    // fill the window without a gap.
    const auto total = [header] {
        int sum = 0;
        for (int c = 0; c < header->count(); ++c)
            sum += header->sectionSize(c);
        return sum;
    };
    EXPECT_GE(header->sectionSize(1), grid.View()->fontMetrics().horizontalAdvance(annotation));
    EXPECT_LT(header->sectionSize(3), header->sectionSize(1) / 3) << "the status keeps its own width";
    EXPECT_EQ(total(), grid.View()->viewport()->width());

    // A wider window widens the annotation; a narrower one narrows the text before the amount after
    // it leaves the window, and the annotation shows elided.
    grid.resize(1500, 300);
    QApplication::processEvents();
    EXPECT_EQ(total(), grid.View()->viewport()->width());
    grid.resize(480, 300);
    QApplication::processEvents();
    EXPECT_LT(header->sectionSize(1), grid.View()->fontMetrics().horizontalAdvance(annotation));
    // In the narrow window the annotation shrinks below its text while the amount still ends
    // inside the viewport at its full width.
    EXPECT_LE(header->sectionViewportPosition(2) + header->sectionSize(2), grid.View()->viewport()->width())
        << "the amount stays in sight";
    EXPECT_GE(header->sectionSize(2), grid.View()->fontMetrics().horizontalAdvance("1,250,000.00"));
    grid.resize(1500, 300);
    QApplication::processEvents();
    EXPECT_GE(header->sectionSize(1), grid.View()->fontMetrics().horizontalAdvance(annotation))
        << "room again: the annotation is whole again";
}

// A journal's annotation of a whole page does not push the debit and credit out of a list of
// ordinary width: the free text columns give way, the widest first, and show elided.
TEST(DataGridWidths, AWideAnnotationLeavesTheAmountsInSight)
{
    TMemTable t;
    DefineFields(t, {"dtmDate", "szAccountId", "szAccountName", "szAnnotation", "decDebit", "decCredit"});
    const QString annotation = QString("Sale to PT Sinar Cahaya Abadi of invoice INV-2612-00001 ").repeated(8);
    AppendRow(t, {{"dtmDate", "2026-12-01"},
                  {"szAccountId", "1407"},
                  {"szAccountName", "Receivables from customers of the head office"},
                  {"szAnnotation", annotation},
                  {"decDebit", "174219515.00"},
                  {"decCredit", "0"}});
    TDataGrid grid;
    grid.SetDataSet(&t);
    ASSERT_TRUE(ShowAt(grid, 1000));
    grid.Reload();
    QApplication::processEvents();
    QHeaderView* header = grid.View()->header();
    const int room = grid.View()->viewport()->width();
    // Columns 4 and 5 are debit and credit. They must end inside the viewport and be at least as
    // wide as their values.
    for (int c : {4, 5}) {
        EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), room) << c;
        EXPECT_GE(header->sectionSize(c), grid.View()->fontMetrics().horizontalAdvance(grid.Model()->DisplayText(0, c)))
            << c;
    }
    EXPECT_LT(header->sectionSize(3), grid.View()->fontMetrics().horizontalAdvance(annotation));
    EXPECT_EQ(grid.View()->textElideMode(), Qt::ElideRight);
}

// A sum wider than its column's values widens the column in the bold font it is drawn in; a
// column the user narrowed keeps its width and shows the sum elided, never cut.
TEST(DataGridWidths, FooterAndGroupSumsFitTheirColumnsInBold)
{
    TMemTable t;
    DefineFields(t, {"szGroup", "szName", "decDebit"});
    // Two near-maximum debits and a small one sum to 200,000,000,000.00, which is wider than any
    // single value.
    for (const char* debit : {"99999999999.99", "99999999999.99", "0.02"})
        AppendRow(t, {{"szGroup", "W1"}, {"szName", "x"}, {"decDebit", debit}});
    TDataGrid grid;
    grid.SetDataSet(&t);
    grid.GroupBy({"szGroup"});
    grid.SetSummaries({{"decDebit", TSummaryKind::Sum}});
    // Group sums are attached to the grid's model so both the footer and the group rows draw a sum
    // for the debit column.
    new TGroupSummaries(grid.Model(), {{"decDebit"}});
    ASSERT_TRUE(ShowAt(grid, 700));
    grid.Reload();
    QApplication::processEvents();
    QFont bold = grid.View()->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int column = 1;  // the grouped field leaves the columns
    ASSERT_EQ(grid.Model()->ColumnField(column), "decDebit");
    QHeaderView* header = grid.View()->header();
    EXPECT_EQ(grid.FooterShownText("decDebit"), "200,000,000,000.00");
    // The 6 pixels are taken off as the room the sum is drawn in. The column must hold the sum in
    // bold there.
    EXPECT_GE(header->sectionSize(column) - 6, metrics.horizontalAdvance("200,000,000,000.00"));
    const QModelIndex group = grid.Model()->GroupIndexes().value(0);
    EXPECT_EQ(grid.GroupSumShownText(group, "decDebit"), "200,000,000,000.00");

    // The user drags the column narrower: the sums show elided.
    const int border = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    // The border is dragged to 60 pixels from the column's start, which is less than the bold sum
    // needs.
    const int to = header->sectionViewportPosition(column) + 60;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(border, 5), header->viewport()->mapToGlobal(QPointF(border, 5)),
                      Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(header->viewport(), &press);
    QMouseEvent move(QEvent::MouseMove, QPointF(to, 5), header->viewport()->mapToGlobal(QPointF(to, 5)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(header->viewport(), &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to, 5), header->viewport()->mapToGlobal(QPointF(to, 5)),
                        Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(header->viewport(), &release);
    ASSERT_LT(header->sectionSize(column) - 6, metrics.horizontalAdvance("200,000,000,000.00"));
    grid.Reload();
    for (const QString& shown : {grid.FooterShownText("decDebit"), grid.GroupSumShownText(group, "decDebit")}) {
        // U+2026 is the ellipsis. Each sum is shortened to end in it and still fits the narrowed
        // column.
        EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(shown), header->sectionSize(column) - 6) << shown.toStdString();
    }
}

// Before it has rows a list shows its captions whole; its rows then fit the columns.
TEST(DataGridCaptions, AnEmptyListShowsItsCaptionsWhole)
{
    TMemTable empty;
    DefineFields(empty, {"szPOId", "decOver120"});
    TDataGrid grid;
    TNameValueList captions;
    captions.Add("szPOId", "Purchase order number");
    captions.Add("decOver120", "Over 120 days overdue");
    grid.SetCaptions(captions);
    grid.SetDataSet(&empty);
    ASSERT_TRUE(ShowAt(grid, 900));
    QHeaderView* header = grid.View()->header();
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        // With no rows to measure, each column is at least as wide as its header needs for the
        // caption.
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c));
    }
}

// Captions that come after the rows were fitted widen their columns to show them whole.
TEST(DataGridCaptions, CaptionsGivenAfterTheRowsAreShownWhole)
{
    TMemTable rows;
    DefineFields(rows, {"decOver120"});
    AppendRow(rows, {{"decOver120", "5"}});
    TDataGrid grid;
    grid.SetDataSet(&rows);
    ASSERT_TRUE(ShowAt(grid, 900));
    TNameValueList captions;
    captions.Add("decOver120", "Over 120 days overdue");
    grid.SetCaptions(captions);
    QHeaderView* header = grid.View()->header();
    // Captions set after the rows were fitted still widen the column to its header's size hint.
    EXPECT_GE(header->sectionSize(0), header->sectionSizeHint(0));
}

namespace {
// Keeps what each header section was last drawn with: its caption text and the room it had.
class TCaptionRecorder : public QProxyStyle
{
public:
    // Keeps what each header section was last drawn with. The map is mutable because drawControl
    // is const.
    struct TLabel
    {
        QString text;
        QRect rect;
        QFont font;
    };
    mutable QHash<int, TLabel> labels;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_HeaderLabel)
            if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option)) {
                // The font it is drawn in: the painter's, in bold for a section of the selected row.
                QFont font = painter->font();
                // State_On marks a section of the current column, which the header draws in bold,
                // so the recorded font matches what is measured.
                if (header->state & State_On)
                    font.setBold(true);
                labels.insert(header->section, {header->text, header->rect, font});
            }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};
}  // namespace

// Lists wider than their window (an aging, a report by month, a narrow one): a caption that does
// not fit its column is drawn elided at its end, never cut off at a side; text columns keep a
// readable width, the list scrolls sideways instead, and the figures show whole.
TEST(DataGridCaptions, CaptionsThatDoNotFitShowElidedAndTextStaysReadable)
{
    struct TCase
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> columns;  // field, caption
        int width;
        bool figuresInSight;
    };
    // Three cases. In the aging list every figure must stay in sight. The monthly list is too wide
    // for that and must scroll. The narrow one has room for almost nothing.
    const std::vector<TCase> cases{
        {"aging",
         {{"szSupplierId", "Supplier id"},
          {"szSupplierName", "Supplier"},
          {"decCurrent", "Current"},
          {"dec30days", "1 - 30 days"},
          {"dec60days", "31 - 60 days"},
          {"dec90days", "61 - 90 days"},
          {"dec120days", "91 - 120 days"},
          {"decOver120days", "Over 120 days"},
          {"decBalance", "Balance"}},
         1000,
         true},
        {"by month",
         {{"szCustomerId", "Customer id"},
          {"szCustomerName", "Customer name"},
          {"decJanuary", "January (PC)"},
          {"decFebruary", "February (PC)"},
          {"decMarch", "March (PC)"},
          {"decApril", "April (PC)"},
          {"decMay", "May (PC)"},
          {"decJune", "June (PC)"},
          {"decJuly", "July (PC)"},
          {"decAugust", "August (PC)"},
          {"decSeptember", "September (PC)"},
          {"decOctober", "October (PC)"},
          {"decNovember", "November (PC)"},
          {"decDecember", "December (PC)"},
          {"decTotal", "Total (PC)"}},
         1000,
         false},
        {"narrow", {{"szGiroId", "Giro number"}, {"szBankName", "Bank name"}, {"decAmount", "Amount"}}, 260, false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.name);
        TMemTable t;
        TNameValueList captions;
        for (const auto& [field, caption] : test.columns) {
            t.AddField(field, QString(field).startsWith("dec") ? TFieldType::Decimal : TFieldType::String);
            captions.Add(field, caption);
        }
        t.Open();
        t.Append();
        for (const auto& [field, caption] : test.columns)
            t.FieldByName(field).SetAsString(QString(field).startsWith("dec") ? "125000000.00"
                                                                              : "PT Sinar Cahaya Abadi Sejahtera");
        TDataGrid grid;
        auto* recorder = new TCaptionRecorder;
        grid.View()->header()->setStyle(recorder);
        grid.SetCaptions(captions);
        grid.SetDataSet(&t);
        ASSERT_TRUE(ShowAt(grid, test.width));
        grid.Reload();
        QApplication::processEvents();
        QHeaderView* header = grid.View()->header();
        // Grabbing the header forces a paint so the recorder has a label for every visible
        // section.
        header->grab();
        const QFontMetrics metrics = header->fontMetrics();
        const int room = grid.View()->viewport()->width();
        int total = 0;
        for (int c = 0; c < header->count(); ++c) {
            const QString field = grid.Model()->ColumnField(c);
            const QString caption = grid.Model()->ColumnCaption(c);
            SCOPED_TRACE(caption.toStdString());
            total += header->sectionSize(c);
            const QString shown = grid.CaptionShownText(field);
            // Sections that start beyond the viewport are not drawn, so nothing was recorded for
            // them.
            if (header->sectionViewportPosition(c) >= room)
                continue;  // scrolled out of sight: not drawn
            ASSERT_TRUE(recorder->labels.contains(c));
            const TCaptionRecorder::TLabel drawn = recorder->labels.value(c);
            EXPECT_EQ(drawn.text.toStdString(), shown.toStdString()) << "the header draws the caption the grid reports";
            EXPECT_LE(QFontMetrics(drawn.font).horizontalAdvance(drawn.text), drawn.rect.width())
                << drawn.text.toStdString();
            // A caption drawn shorter must end in the ellipsis and start with the whole caption's
            // text up to that point.
            if (drawn.text != caption) {
                EXPECT_TRUE(drawn.text.endsWith(QChar(0x2026))) << drawn.text.toStdString();
                EXPECT_TRUE(caption.startsWith(drawn.text.chopped(1))) << drawn.text.toStdString();
            }
            if (field.startsWith("dec")) {
                EXPECT_GE(header->sectionSize(c), metrics.horizontalAdvance(grid.Model()->DisplayText(0, c)));
                if (test.figuresInSight)
                    EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), room);
            } else {
                // A text column shows either its whole caption or at least six characters of it.
                EXPECT_TRUE(drawn.text == caption || drawn.text.size() >= 6)
                    << "a text column keeps a readable width: " << drawn.text.toStdString();
            }
        }
        // When the sections together are wider than the viewport, the horizontal scroll bar must
        // have a range.
        if (total > room)
            EXPECT_GT(grid.View()->horizontalScrollBar()->maximum(), 0) << "what does not fit scrolls";
    }
}

// A report's designed widths were drawn for a wider window: in a narrower one its columns give way
// so that no figure is pushed out of sight, text staying readable and figures whole.
TEST(DataGridWidths, DesignedTextWidthsGiveWayToTheFiguresInANarrowWindow)
{
    TMemTable t;
    DefineFields(t, {"szWarehouseId", "szWarehouseName", "szProductId", "szProductName", "decQtyBalance", "szUomId",
                     "decQtyBalanceBase", "szBaseUomId", "decStockPriceBase"});
    AppendRow(t, {{"szWarehouseId", "GD-01"},
                  {"szWarehouseName", "Gudang utama Cikarang"},
                  {"szProductId", "P-000070"},
                  {"szProductName", "Pigment red for the coating line"},
                  {"decQtyBalance", "1250000.00"},
                  {"szUomId", "KG"},
                  {"decQtyBalanceBase", "1250000000.00"},
                  {"szBaseUomId", "G"},
                  {"decStockPriceBase", "125000000000.00"}});
    TDataGrid grid;
    grid.SetDataSet(&t);
    // The designed widths add up to 1300 pixels, more than the 1000-pixel window, so some columns
    // must give way.
    grid.SetColumnWidths({{"szWarehouseId", 125},
                          {"szWarehouseName", 225},
                          {"szProductId", 125},
                          {"szProductName", 225},
                          {"decQtyBalance", 125},
                          {"szUomId", 100},
                          {"decQtyBalanceBase", 125},
                          {"szBaseUomId", 100},
                          {"decStockPriceBase", 150}});
    // Long captions widen the designed figures to show them whole while there is room.
    TNameValueList captions;
    for (const auto& [field, caption] : {std::pair{"szWarehouseId", "Warehouse Id"},
                                         {"szWarehouseName", "Warehouse Name"},
                                         {"szProductId", "Product Id"},
                                         {"szProductName", "Product Name"},
                                         {"decQtyBalance", "Qty Balance"},
                                         {"szUomId", "Uom"},
                                         {"decQtyBalanceBase", "Qty Balance (Smallest)"},
                                         {"szBaseUomId", "Smallest Uom"},
                                         {"decStockPriceBase", "Stock Value"}})
        captions.Add(field, caption);
    grid.SetCaptions(captions);
    ASSERT_TRUE(ShowAt(grid, 1000));
    grid.Reload();
    QApplication::processEvents();
    QHeaderView* header = grid.View()->header();
    const int room = grid.View()->viewport()->width();
    for (int c = 0; c < header->count(); ++c) {
        SCOPED_TRACE(grid.Model()->ColumnField(c).toStdString());
        if (grid.Model()->ColumnField(c).startsWith("dec")) {
            EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), room) << "the figure is in sight";
            EXPECT_GE(header->sectionSize(c),
                      grid.View()->fontMetrics().horizontalAdvance(grid.Model()->DisplayText(0, c)));
        } else {
            // Text columns may shrink but keep at least eight average character widths.
            EXPECT_GE(header->sectionSize(c), grid.View()->fontMetrics().averageCharWidth() * 8) << "still readable";
        }
    }
    // A window wide enough for them gives the designed widths back.
    grid.resize(1600, 300);
    QApplication::processEvents();
    // The text columns (warehouse id and name, product id, both units) get at least their designed
    // width back once there is room.
    for (const auto& [column, designed] : {std::pair{0, 125}, {1, 225}, {2, 125}, {5, 100}, {7, 100}})
        EXPECT_GE(header->sectionSize(column), designed) << column;
}
