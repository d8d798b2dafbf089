#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QXmlStreamReader>

#include "framework/Errors.h"
#include "ui/DataGrid.h"

namespace {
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
            if (QString(r.amount) != "<&>")
                table.FieldByName("decAmount").SetAsString(r.amount);
            table.FieldByName("intQty").SetAsString(r.qty);
            table.FieldByName("isActive").SetAsString(r.active);
        }
        table.Last();
        table.FieldByName("szCity").SetAsString("Bandung <&>");  // markup must stay text in every export
        table.First();
        TNameValueList captions;
        captions.Add("szWorkplaceId", "Workplace");
        captions.Add("szCity", "City");
        captions.Add("decAmount", "Amount");
        grid.SetCaptions(captions);
        grid.SetNumberFormat({"#,##0.00;(#,##0.00)", 2, "#,##0.00", 2});
        grid.SetDataSet(&table);
        grid.resize(800, 400);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // Every row id in displayed order, with "[group]" lines.
    QStringList Displayed() const
    {
        QStringList out;
        grid.Model()->Walk([&](int level, const QString& text) { out << QString(level, '>') + "[" + text + "]"; },
                           [&](int, int row) { out << table.Cell(row, 0).value_or(""); });
        return out;
    }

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
    grid.SortBy("decAmount", Qt::DescendingOrder);
    EXPECT_EQ(Displayed(), QStringList({"W01", "W03", "W02", "W04", "W05", "W06"}));  // NULL last when descending
    grid.SortBy("szCity");
    EXPECT_EQ(Displayed(), QStringList({"W01", "W03", "W06", "W02", "W05", "W04"}));  // stable, case ignored

    const int qty = 3;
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
    EXPECT_EQ(Displayed(), QStringList({"[City : Bandung]", "W03", "W01", "[City : Bandung <&>]", "W06",
                                        "[City : jakarta]", "W05", "W02", "[City : Surabaya]", "W04"}));
    EXPECT_EQ(grid.Model()->DisplayColumnCount(), 4);  // the grouped field leaves the data columns
    EXPECT_TRUE(AllGroupsExpanded());

    grid.View()->collapse(grid.Model()->index(0, 0));
    ASSERT_FALSE(AllGroupsExpanded());
    grid.GroupBy({"szCity", "isActive"});
    EXPECT_TRUE(AllGroupsExpanded());
    EXPECT_EQ(Displayed().mid(0, 5),
              QStringList({"[City : Bandung]", ">[isActive : True]", "W03", "W01", "[City : Bandung <&>]"}));

    // clicking a grouped column orders its groups
    grid.GroupBy({"szCity"});
    grid.SortBy("szCity", Qt::DescendingOrder);
    EXPECT_EQ(Displayed().first(), "[City : Surabaya]");
    EXPECT_EQ(grid.Model()->SortField(), "szWorkplaceId");
    EXPECT_TRUE(AllGroupsExpanded());
}

TEST_F(DataGrid, FooterSummariesAreExactAndFormatted)
{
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
    EXPECT_EQ(grid.SummaryText("decAmount"), "89.2501");
    EXPECT_EQ(grid.SummaryText("szWorkplaceId"), "5");
}

TEST_F(DataGrid, CurrentRowMovesTheDatasetAndLocateMatchesExactly)
{
    grid.SortBy("szWorkplaceId", Qt::DescendingOrder);
    grid.Reload();
    EXPECT_EQ(table.FieldByName("szWorkplaceId").AsString(), "W06");  // first displayed row is current
    QSignalSpy moved(&grid, &TDataGrid::CurrentRowChanged);
    EXPECT_FALSE(grid.Locate("szCity", "JAKARTA"));  // case-sensitive
    EXPECT_TRUE(grid.Locate("szCity", "Jakarta"));
    EXPECT_EQ(table.FieldByName("szWorkplaceId").AsString(), "W05");
    EXPECT_EQ(moved.count(), 1);
    // a new grouping keeps the current row
    grid.GroupBy({"szCity"});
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
    EXPECT_EQ(doubleClick.count(), 1);
}

TEST_F(DataGrid, FileNameWithoutExtensionGetsTheFormats)
{
    const QString base = dir.filePath("list");
    EXPECT_EQ(TDataGrid::WithDefaultExtension(base, TExportFormat::Spreadsheet), base + ".xlsx");
    EXPECT_EQ(TDataGrid::WithDefaultExtension(base, TExportFormat::Xml), base + ".xml");
    EXPECT_EQ(TDataGrid::WithDefaultExtension(base, TExportFormat::Html), base + ".html");
    EXPECT_EQ(TDataGrid::WithDefaultExtension(base, TExportFormat::Text), base + ".txt");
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
    ASSERT_EQ(lines.size(), 1 + 10 + 1);
    EXPECT_EQ(lines[0], "|Workplace\t|Amount\t|intQty\t|isActive\t");
    QStringList order;
    for (const QString& line : lines.mid(1, 10))
        order << line.section('\t', 0, 0).mid(1);
    EXPECT_EQ(order, expectedOrder);
    EXPECT_EQ(lines[2], "|W01\t|123,456,789,012.35\t|5\t|True\t");
    EXPECT_EQ(lines[8], "|W05\t|(20.25)\t|1\t|True\t");
    EXPECT_EQ(lines[11], "|\t|123,456,789,101.60\t|\t|\t");
}

TEST_F(DataGridExport, HtmlHoldsEveryRowEscaped)
{
    const QString html = ReadFile(grid.Export(TExportFormat::Html, dir.filePath("list.htm")));
    qsizetype at = 0;
    for (const QString& item : expectedOrder) {
        const qsizetype next = html.indexOf(item.toHtmlEscaped(), at);
        ASSERT_GT(next, at) << item.toStdString();
        at = next;
    }
    EXPECT_TRUE(html.contains("<td align=\"right\">123,456,789,012.35</td>"));
    EXPECT_TRUE(html.contains("Bandung &lt;&amp;&gt;"));
    EXPECT_FALSE(html.contains("Bandung <&>"));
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
    EXPECT_EQ(order(), QStringList({"", "31/12/2023", "15/01/2024", "01/02/2024"}));
    model.SortByField("decRate_Float", Qt::DescendingOrder);
    EXPECT_EQ(order(), QStringList({"15/01/2024", "01/02/2024", "31/12/2023", ""}));
    EXPECT_EQ(model.ColumnKind(1), TColumnKind::Float);  // "_Float" takes the float format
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
    EXPECT_EQ(grid.SummaryText("decAmount"), "0.00");
    QTemporaryDir dir;
    QFile f(grid.Export(TExportFormat::Text, dir.filePath("empty")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "|decAmount\t\n|0.00\t\n");
    grid.SetDataSet(nullptr);
    EXPECT_EQ(grid.Model()->rowCount(), 0);
}
