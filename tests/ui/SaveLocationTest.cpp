/*
 * Checks where exports propose to save: first in the user's documents folder, with a file name
 * made from the title, then in the folder last chosen during the run. The name table drives the
 * first part. A report preview's PDF export is then triggered twice through an injected file-name
 * provider, which records each proposed path and answers with a file in a temporary folder.
 * Configuration is redirected to a temporary folder for the whole test.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ui/SaveLocation.h"
#include "ui/report/ReportEngine.h"
#include "ui/report/ReportPreview.h"

namespace {
// One row of the name table: a trace label, the title passed in, and the file name expected inside
// the documents folder.
struct NameCase
{
    const char* name;
    const char* title;
    const char* file;
};

const NameCase kNames[] = {
    {"plain title", "Bank list", "Bank list.pdf"},
    {"separators and reserved characters replaced", "Sales: Q1/2024 <draft>", "Sales_ Q1_2024 _draft_.pdf"},
    {"no way out of the folder", "../../etc/passwd", "_.._etc_passwd.pdf"},
    {"nothing left", "  ", "export.pdf"},
};
}  // namespace

// One test: the folder remembered is the run's, so the order of the steps matters.
TEST(SaveLocation, StartsInTheDocumentsFolderThenInTheLastFolderUsed)
{
    // No configuration file of the user's is read or written.
    QTemporaryDir configuration;
    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", configuration.path().toUtf8());
    // The guard puts the old value back on every way out of the test, including an ASSERT that
    // returns early.
    const auto restore = qScopeGuard([&oldHome] { qputenv("XDG_CONFIG_HOME", oldHome); });
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    for (const auto& c : kNames) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProposedSavePath(QString::fromUtf8(c.title), ".pdf"), documents.filePath(QString::fromUtf8(c.file)));
    }

    TReport report;  // an empty report still prints its page
    TNameValueList texts;
    texts.Add("Filter__Pdf", "PDF (*.pdf)");
    TReportPreview preview(report, texts);
    preview.DocumentTitle = "Ledger 2024";
    QTemporaryDir dir;
    QStringList proposed;
    // Stands in for the file dialog and answers "chosen" without an extension, so the later check
    // for chosen.pdf shows that the export adds the filter's extension.
    preview.SaveFileNameProvider = [&](const QString&, const QString& path, const QString& filter) {
        EXPECT_EQ(filter, "PDF (*.pdf)");
        proposed << path;
        return dir.filePath("chosen");
    };
    preview.actExportPdf->trigger();
    EXPECT_TRUE(QFile::exists(dir.filePath("chosen.pdf")));
    // The second export proposes the same title again, but now in the folder of the first answer.
    preview.actExportPdf->trigger();
    ASSERT_EQ(proposed.size(), 2);
    EXPECT_EQ(proposed[0], documents.filePath("Ledger 2024.pdf"));
    EXPECT_EQ(proposed[1], QDir(dir.path()).filePath("Ledger 2024.pdf"));
    // The remembered folder is not tied to PDF: another extension is proposed there too.
    EXPECT_EQ(ProposedSavePath("List", ".xlsx"), QDir(dir.path()).filePath("List.xlsx"));
}
