#pragma once

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <functional>

#include "framework/NameValueList.h"

class QAction;
class QPrintPreviewWidget;
class TReport;

// The modal preview of a report: opens maximised (at least two thirds of the program's window) at
// the page's width, prints through the printer dialog and exports the report as a PDF file. Texts
// come from the caller's language section.
class TReportPreview : public QPrintPreviewDialog
{
    Q_OBJECT
public:
    TReportPreview(TReport& report, const TNameValueList& texts, QWidget* parent = nullptr);

    // Shows the preview of the report until the user closes it.
    static void Execute(TReport& report, const TNameValueList& texts, QWidget* parent = nullptr);

    QPrintPreviewWidget* PreviewWidget() const { return fPreview; }
    // Writes the report to the file; a failure is shown in an error box.
    bool ExportToPdf(const QString& fileName);

    QAction* actExportPdf = nullptr;
    // Names the proposed PDF file (else the printer's document name).
    QString DocumentTitle;
    // Asks for the PDF file name: caption, proposed path, filter. Tests replace the dialog.
    std::function<QString(const QString& caption, const QString& proposed, const QString& filter)> SaveFileNameProvider;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PaintRequested(QPrinter* printer);
    void ExportToPdfClicked();

    TReport& fReport;
    TNameValueList fTexts;
    QPrintPreviewWidget* fPreview = nullptr;
};
