#include "tests/support/PdfTools.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages(const QString& file)
{
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunTool("pdfinfo", {file}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PdfText(const QString& file, int page)
{
    QStringList arguments{QStringLiteral("-layout")};
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    return RunTool("pdftotext", arguments << file << "-");
}
