#pragma once

#include <QString>
#include <memory>

#include "framework/Query.h"
#include "reference/InterfaceWorkplace.h"
#include "ui/Form_Ancestor.h"
#include "ui/report/ReportEngine.h"

class IWorkplace;
class QPrinter;

// The printable half of a report: A4 with a title, the company header of the user's workplace on
// every page and a footer with the page number (where a report enables it) and the signature.
// Descendants add their column header, detail and summary bands and fill qrySheet or tbmSheet.
//
// Creation has two steps so that Initialize reaches the descendant: construct, then Create (New
// does both). A report lives while its preview is shown.
class TReportAncestor : public TFormAncestor
{
    Q_OBJECT
public:
    explicit TReportAncestor(const QString& name = QStringLiteral("ReportAncestor"), QWidget* parent = nullptr);
    ~TReportAncestor() override;

    // A report of class T made and created with the list's title, its grid filter (rows of the
    // sheet it does not accept are not printed; empty: all rows), the filter's text and the
    // keyword of the list's last search.
    template <typename T>
    static std::unique_ptr<T> New(const QString& title, const TQuery::TRowFilter& sheetFilter = {},
                                  const QString& filterText = QString(), const QString& keywordText = QString())
    {
        auto report = std::make_unique<T>();
        report->Create(title, sheetFilter, filterText, keywordText);
        return report;
    }

    // The descendant's own step before the fields are set: its bands, its data.
    virtual void Initialize() {}
    virtual void Create(const QString& title, const TQuery::TRowFilter& sheetFilter, const QString& filterText,
                        const QString& keywordText);

    // Lays the report out for the preview's printer, keeps the page count and shows the preview
    // until the user closes it.
    void PreparePageCount();
    void FillCompanyHeader();
    // The page of a report whose continuous-paper setting is on: fan-fold paper, with the bands
    // of this base stretched to its width. Descendants call it before they lay out their bands.
    void SetContinuousPaper(bool on);
    // Writes the report as a PDF file. Throws EAppError when the file cannot be written.
    void ExportToPdf(const QString& fileName);
    // Prints on the printer as it is set up. Throws EAppError when it cannot be opened.
    void Print(QPrinter& printer);

    QString KeywordText;
    TQuery::TRowFilter SheetFilter;
    int PageCount = 0;
    std::unique_ptr<TEntryWorkplace> Workplace;
    QString FilterText;
    IWorkplace* WorkplaceManager = nullptr;

    TReport qrSheet;
    TReportBand* qrbandTitle;
    TReportLabel* lblReportTitle;
    TReportBand* qrbandPageHeader;
    TReportLabel* lblCompanyName;
    TReportLabel* lblCompanyAddress;
    TReportBand* qrbandPageFooter;
    TReportLine* lnPageFooter;
    TReportLabel* lblPageNumber;
    TReportLabel* lblSignature;
    TQuery qrySheet;
    TMemTable tbmSheet;

protected:
    // Labels of the report whose Name the window's language section holds take that text.
    void ApplyReportTexts();

private:
    void lblPageNumberPrint(TReportLabel& sender, QString& value);
    void lblSignaturePrint(TReportLabel& sender, QString& value);
};
