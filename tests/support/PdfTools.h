#pragma once

#include <QString>
#include <QStringList>

// Reading a PDF back with poppler's tools, to check what a report printed.

// The standard output of a tool; fails the test when it does not run or ends with an error.
QString RunTool(const QString& program, const QStringList& arguments);
// The page count pdfinfo reports; -1 when it reports none.
int PdfPages(const QString& file);
// The text of one page (1-based), or of the whole file for page 0, laid out as printed.
QString PdfText(const QString& file, int page = 0);
