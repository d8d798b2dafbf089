/*
 * A preview dialog built on QPrintPreviewDialog. The constructor gives the dialog's printer the
 * report's paper, finds the built-in preview widget and toolbar, adds a PDF export action and
 * sizes the window. Each paint request runs the report's Render on that printer, so both passes
 * repeat for every redraw. Export asks for a file name through a replaceable provider, writes the
 * file through the report and remembers the folder only on success.
 */
#include "ui/report/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

#include "framework/Errors.h"
#include "ui/Dialogs.h"
#include "ui/SaveLocation.h"
#include "ui/report/ReportEngine.h"

TReportPreview::TReportPreview(TReport& report, const TNameValueList& texts, QWidget* parent)
    : QPrintPreviewDialog(parent), fReport(report), fTexts(texts)
{
    setObjectName(QStringLiteral("TReportPreview"));
    setWindowTitle(fTexts.Value(QStringLiteral("Caption")));
    // Done before the first paint request, so the preview pages have the report's paper size and
    // zero printer margins.
    report.ApplyPageLayout(*printer());
    // May be nullptr; showEvent checks it before fitting to width.
    fPreview = findChild<QPrintPreviewWidget*>();
    connect(this, &QPrintPreviewDialog::paintRequested, this, &TReportPreview::PaintRequested);

    actExportPdf = new QAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                               fTexts.Value(QStringLiteral("actExportPdf")), this);
    actExportPdf->setObjectName(QStringLiteral("actExportPdf"));
    actExportPdf->setToolTip(actExportPdf->text());
    connect(actExportPdf, &QAction::triggered, this, &TReportPreview::ExportToPdfClicked);
    // Without a toolbar the action still exists but is not shown.
    if (auto* toolBar = findChild<QToolBar*>()) {
        toolBar->addSeparator();
        toolBar->addAction(actExportPdf);
    }
    // Maximised where the window manager does so; where it does not, the window still opens at
    // least two thirds of the program's window (or of the screen) instead of the dialog's own size.
    const QWidget* owner = parent ? parent->window() : QApplication::activeWindow();
    // Excluding the dialog itself keeps it from sizing itself from its own default size.
    QSize room = owner && owner != this ? owner->size() : QSize();
    if (room.isEmpty() && screen())
        room = screen()->availableGeometry().size();
    if (!room.isEmpty())
        resize(std::max(room.width() * 5 / 6, 640), std::max(room.height() * 5 / 6, 480));
    setWindowState(windowState() | Qt::WindowMaximized);
    SaveFileNameProvider = [this](const QString& caption, const QString& proposed, const QString& filter) {
        return QFileDialog::getSaveFileName(this, caption, proposed, filter);
    };
}

void TReportPreview::Execute(TReport& report, const TNameValueList& texts, QWidget* parent)
{
    TReportPreview preview(report, texts, parent);
    preview.exec();
}

void TReportPreview::showEvent(QShowEvent* event)
{
    QPrintPreviewDialog::showEvent(event);
    // At the page's width the text can be read; the whole page would be a thumbnail.
    if (fPreview)
        fPreview->fitToWidth();
}

void TReportPreview::PaintRequested(QPrinter* target)
{
    QPainter painter(target);
    // The painter is already open on the target, as Render requires; it counts the pages, then
    // draws them.
    fReport.Render(*target, painter);
}

bool TReportPreview::ExportToPdf(const QString& fileName)
{
    try {
        fReport.ExportToPdf(fileName);
        return true;
    } catch (const EAppError& e) {
        TDialogs::Error(e.Message());
        return false;
    }
}

void TReportPreview::ExportToPdfClicked()
{
    const QString title = !DocumentTitle.isEmpty() ? DocumentTitle : printer()->docName();
    QString fileName = SaveFileNameProvider ? SaveFileNameProvider(fTexts.Value(QStringLiteral("Caption__ExportToPdf")),
                                                                   ProposedSavePath(title, QStringLiteral(".pdf")),
                                                                   fTexts.Value(QStringLiteral("Filter__Pdf")))
                                            : QString();
    if (fileName.isEmpty())
        return;
    // "report" becomes "report.pdf"; a name with any suffix, such as "report.txt", is kept as
    // given.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    // A failed export has already shown its error box, and the folder is then not remembered.
    if (ExportToPdf(fileName))
        RememberSaveFolder(fileName);
}
