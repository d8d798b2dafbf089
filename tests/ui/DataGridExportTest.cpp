/*
 * Checks the grid's export where it splits a spreadsheet over several sheets and where writing
 * fails. The fixture fills 25 rows R01..R25 with a count summary. Part reads one entry of the
 * written zip through the unzip tool and gives an empty text when the entry is missing, and
 * FirstColumn pulls column A's inline strings from a sheet. Failed exports must throw EAppError,
 * keep an existing file whole and leave no files behind.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>

#include "framework/Errors.h"
#include "ui/DataGrid.h"

namespace {
// A list of numbered rows with a summary, exported with the sheet size lowered.
class GridExport : public testing::Test
{
protected:
    void SetUp() override
    {
        table.AddField("szId", TFieldType::String);
        table.AddField("decAmount", TFieldType::Decimal);
        table.Open();
        for (int i = 1; i <= 25; ++i) {
            table.Append();
            // Padding to two digits gives R01..R25, so the ids compare in row order.
            table.FieldByName("szId").SetAsString(QStringLiteral("R%1").arg(i, 2, 10, QChar('0')));
            table.FieldByName("decAmount").SetAsAmount(TAmount::FromUnits(i));
        }
        grid.SetDataSet(&table);
        grid.SetSummaries({{"szId", TSummaryKind::Count}});
        ASSERT_TRUE(dir.isValid());
    }
    // Resets the line limit to 0 after each test so a lowered limit does not carry into other
    // tests.
    void TearDown() override { TDataGrid::SetSheetLineLimit(0); }

    QString Part(const QString& file, const QString& path)
    {
        QProcess unzip;
        unzip.start("unzip", {"-p", file, path});
        EXPECT_TRUE(unzip.waitForFinished(10000));
        // unzip exits non-zero for a missing entry, and the empty result is how the sheet loop
        // knows there are no more sheets.
        return unzip.exitCode() == 0 ? QString::fromUtf8(unzip.readAllStandardOutput()) : QString();
    }
    // The texts of a sheet's first column, line by line.
    static QStringList FirstColumn(const QString& sheet)
    {
        // Only inline-string cells of column A match. Numeric cells are written with <v> and are
        // skipped.
        static const QRegularExpression cell(QStringLiteral("<c r=\"A\\d+\"[^>]*><is><t[^>]*>([^<]*)</t>"));
        QStringList out;
        for (const auto& m : cell.globalMatch(sheet))
            out << m.captured(1);
        return out;
    }

    TMemTable table;
    TDataGrid grid;
    QTemporaryDir dir;
};
}  // namespace

TEST_F(GridExport, RowsPastTheSheetLimitGoOnToFurtherSheetsWithTheHeader)
{
    // With 10 lines a sheet, the 25 rows split 9, 9 and 7 over three sheets, each with its header.
    // The count summary follows on the third, so the ids gathered are 25 rows plus "25".
    TDataGrid::SetSheetLineLimit(10);  // a header and 9 rows a sheet
    const QString file = grid.Export(TExportFormat::Spreadsheet, dir.filePath("many"));
    QStringList ids;
    int sheets = 0;
    for (int n = 1; n <= 4; ++n) {
        const QString sheet = Part(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(n));
        if (sheet.isEmpty())
            break;
        ++sheets;
        const QStringList column = FirstColumn(sheet);
        ASSERT_FALSE(column.isEmpty());
        EXPECT_EQ(column.first(), "szId") << "sheet " << n;
        EXPECT_LE(sheet.count("<row "), 10);
        ids << column.mid(1);
    }
    EXPECT_EQ(sheets, 3);
    ASSERT_EQ(ids.size(), 25 + 1);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(ids[i], QStringLiteral("R%1").arg(i + 1, 2, 10, QChar('0')));
    EXPECT_EQ(ids.last(), "25");  // the summary closes the last sheet
}

TEST_F(GridExport, ASheetFilledExactlyGetsNoEmptySheetAfterIt)
{
    // 26 lines hold the header and all 25 rows, so the summary starts a second sheet that repeats
    // the header. Without summaries, no second sheet is written.
    TDataGrid::SetSheetLineLimit(26);  // header + 25 rows; the summary needs a second sheet
    const QString file = grid.Export(TExportFormat::Spreadsheet, dir.filePath("exact"));
    EXPECT_EQ(FirstColumn(Part(file, "xl/worksheets/sheet2.xml")), QStringList({"szId", "25"}));
    grid.SetSummaries({});
    const QString plain = grid.Export(TExportFormat::Spreadsheet, dir.filePath("plain"));
    EXPECT_EQ(FirstColumn(Part(plain, "xl/worksheets/sheet1.xml")).size(), 26);
    EXPECT_TRUE(Part(plain, "xl/worksheets/sheet2.xml").isEmpty());
}

TEST_F(GridExport, AnUnwritablePlaceIsAnErrorInEveryFormatAndAnOlderFileStaysWhole)
{
    // A plain file used as a folder makes the second target impossible to create, just like the
    // missing folder.
    QFile blocker(dir.filePath("a-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString places[] = {dir.filePath("missing/folder/list"), dir.filePath("a-file/list")};
    for (auto format : {TExportFormat::Spreadsheet, TExportFormat::Xml, TExportFormat::Html, TExportFormat::Text})
        for (const QString& place : places) {
            SCOPED_TRACE(place.toStdString() + TDataGrid::DefaultExtension(format).toStdString());
            EXPECT_THROW(grid.Export(format, place), EAppError);
        }
    // A cell the format cannot hold fails the spreadsheet; the earlier file is still there, whole.
    const QString file = grid.Export(TExportFormat::Spreadsheet, dir.filePath("kept"));
    const QString before = Part(file, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(before.isEmpty());
    table.Last();
    // The last row's id is made longer than a spreadsheet cell can hold, so the export fails after
    // the first file was written.
    table.FieldByName("szId").SetAsString(QString(40000, 'x'));  // over the 32,767 characters of a cell
    grid.Reload();
    EXPECT_THROW(grid.Export(TExportFormat::Spreadsheet, file), EAppError);
    EXPECT_EQ(Part(file, "xl/worksheets/sheet1.xml"), before);
    // Only the blocker and the kept export are left, so the failed write left no part file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no left-over part files
}

TEST_F(GridExport, AFileThatCannotBeWrittenToTheEndIsAnErrorInEveryFormat)
{
    // A full disk, for this process only: files may not grow past 4 KB (SIGXFSZ ignored, so the
    // write fails instead of ending the program).
    table.First();
    table.FieldByName("szId").SetAsString(QString(20000, 'z'));
    grid.Reload();
    // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with an error instead of ending the
    // process. The 20000-character cell takes every format past 4096 bytes. Both the limit and the
    // signal handler are restored before the final check.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    for (auto format : {TExportFormat::Spreadsheet, TExportFormat::Xml, TExportFormat::Html, TExportFormat::Text}) {
        SCOPED_TRACE(TDataGrid::DefaultExtension(format).toStdString());
        EXPECT_THROW(grid.Export(format, dir.filePath("full")), EAppError);
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
