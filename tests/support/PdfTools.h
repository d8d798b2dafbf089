#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Reading a PDF back with poppler's tools, to check what a report printed.

// The standard output of a tool; fails the test when it does not run or ends with an error.
QString RunTool(const QString& program, const QStringList& arguments);
// The page count pdfinfo reports; -1 when it reports none.
int PdfPages(const QString& file);
// The text of one page (1-based), or of the whole file for page 0, laid out as printed.
QString PdfText(const QString& file, int page = 0);

// A run of text on a page as poppler groups it (one line piece in one font), with whether that
// font is a bold face: pdftotext shows no fonts.
struct TPdfSpan
{
    QString text;
    bool bold = false;
};
// The text runs of one page (1-based) in reading order.
std::vector<TPdfSpan> PdfSpans(const QString& file, int page);
// Whether the first run of the page that begins with `text` is bold; nullopt when none does.
std::optional<bool> PdfIsBold(const QString& file, int page, const QString& text);
