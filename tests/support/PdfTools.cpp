/*
 * Reads a PDF back through the poppler command-line tools run as child processes: RunTool runs one
 * and returns its standard output, PdfPages and PdfText parse or pass on what pdfinfo and
 * pdftotext print, and PdfSpans walks the XML of pdftohtml to pair each text run with whether its
 * font is bold, which PdfIsBold then searches.
 */
#include "tests/support/PdfTools.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // EXPECT rather than ASSERT: on a timeout or a nonzero exit the test is marked failed, but
    // whatever output was read is still returned.
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPages(const QString& file)
{
    // pdfinfo prints a line such as "Pages:          3", which gives 3.
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(RunTool("pdfinfo", {file}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PdfText(const QString& file, int page)
{
    QStringList arguments{QStringLiteral("-layout")};
    // -f and -l with the same number limit the output to that one page; the trailing "-" sends the
    // text to standard output.
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    return RunTool("pdftotext", arguments << file << "-");
}

std::vector<TPdfSpan> PdfSpans(const QString& file, int page)
{
    const QString xml = RunTool(
        "pdftohtml", {"-xml", "-i", "-q", "-stdout", "-f", QString::number(page), "-l", QString::number(page), file});
    // A font is bold when its name says so (the embedded face, e.g. "DejaVuSans-Bold"); poppler
    // also marks such runs with <b>.
    QHash<QString, bool> boldFonts;
    std::vector<TPdfSpan> spans;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = reader.attributes();
        if (reader.name() == QLatin1String("fontspec")) {
            boldFonts.insert(attributes.value("id").toString(),
                             attributes.value("family").toString().contains("bold", Qt::CaseInsensitive));
        } else if (reader.name() == QLatin1String("text")) {
            TPdfSpan span;
            // A font id that no fontspec named counts as not bold.
            span.bold = boldFonts.value(attributes.value("font").toString());
            // The text element is already open, so depth starts at one; nested tags such as <b>
            // raise it, and the run ends when its own end tag brings depth back to zero:
            // <text><b>Total</b> 12</text> gives "Total 12", bold.
            int depth = 1;
            while (depth > 0 && !reader.atEnd()) {
                switch (reader.readNext()) {
                    case QXmlStreamReader::StartElement:
                        ++depth;
                        span.bold = span.bold || reader.name() == QLatin1String("b");
                        break;
                    case QXmlStreamReader::EndElement:
                        --depth;
                        break;
                    case QXmlStreamReader::Characters:
                        span.text += reader.text();
                        break;
                    default:
                        break;
                }
            }
            span.text = span.text.simplified();
            spans.push_back(span);
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return spans;
}

std::optional<bool> PdfIsBold(const QString& file, int page, const QString& text)
{
    // A prefix match: "Total" finds a run "Total 12".
    for (const TPdfSpan& span : PdfSpans(file, page))
        if (span.text.startsWith(text))
            return span.bold;
    return std::nullopt;
}
