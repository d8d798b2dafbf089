#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "framework/Query.h"
#include "ui/QueryModel.h"

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;
class QPrinter;
class TReport;

// The places a band can take in a report, in the order they appear on a page.
enum class TReportBandType { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

// Millimetres to device pixels of the device a pass lays out for.
struct TReportScale
{
    double x = 1;
    double y = 1;
    static TReportScale Of(const QPaintDevice& device);
    QPointF Px(const QPointF& mm) const { return {mm.x() * x, mm.y() * y}; }
    QRectF Px(const QRectF& mm) const { return {Px(mm.topLeft()), QSizeF(mm.width() * x, mm.height() * y)}; }
};

// Anything placed on a band. Positions and sizes are millimetres from the band's top left corner.
class TReportElement
{
public:
    virtual ~TReportElement() = default;

    QString objectName;
    QRectF rect;
    bool enabled = true;  // a disabled element is neither measured nor printed

protected:
    friend class TReportBand;
    friend class TReport;
    // Called once per printed band, before measuring: fix what this element will show.
    virtual void Evaluate(TReport&) {}
    // Height in millimetres the element needs at its width (at least its designed height).
    virtual double NeededHeight(const QPaintDevice&) const { return rect.height(); }
    // Paints with the band's top left corner at origin (millimetres from the paper's corner).
    virtual void Paint(QPainter& painter, const TReportScale& scale, const QPointF& origin) const = 0;
};

// Text in a box: wraps at word boundaries (or anywhere inside a word too long for the box) and
// makes its band taller instead of being cut off.
class TReportText : public TReportElement
{
public:
    QFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor color = Qt::black;
    const QString& PrintedText() const { return fPrinted; }

protected:
    TReportText();
    double NeededHeight(const QPaintDevice& device) const override;
    void Paint(QPainter& painter, const TReportScale& scale, const QPointF& origin) const override;
    QString fPrinted;
};

// A fixed caption. The print hook may change the text just before it is printed (page numbers,
// texts that depend on the current row).
class TReportLabel : public TReportText
{
public:
    using TPrintHook = std::function<void(TReportLabel& sender, QString& value)>;
    QString caption;
    TPrintHook OnPrint;

protected:
    void Evaluate(TReport& report) override;
};

// How a data field turns its column into text. Numbers are right-aligned.
struct TReportFormat
{
    // Column: numbers take the report's number formats by the column's type and name (DECIMAL
    // columns whose name ends in "_Float" the float format, exchange rates the rate format, other
    // DECIMAL ones the grid currency format), everything else prints as text.
    enum Kind { Text, Integer, Float, Amount, Date, DateTime, Column };
    Kind kind = Text;
    int decimals = 2;
    // Amount: the currency pattern ("#,##0.00", "Rp #,##0.00"); Date and DateTime: the date pattern.
    QString pattern;

    static TReportFormat AsText() { return {}; }
    static TReportFormat ByColumn() { return {Column, 0, {}}; }
    static TReportFormat AsInteger() { return {Integer, 0, {}}; }
    static TReportFormat AsFloat(int decimals) { return {Float, decimals, {}}; }
    static TReportFormat AsAmount(int decimals, const QString& pattern = QStringLiteral("#,##0.00"))
    {
        return {Amount, decimals, pattern};
    }
    static TReportFormat AsDate(const QString& pattern = QStringLiteral("dd/MM/yyyy")) { return {Date, 0, pattern}; }
    static TReportFormat AsDateTime(const QString& pattern = QStringLiteral("dd/MM/yyyy hh:mm"))
    {
        return {DateTime, 0, pattern};
    }
    bool IsNumber() const { return kind == Integer || kind == Float || kind == Amount; }
    // The text of the column's value; a NULL value gives the empty text.
    QString Apply(const TField& field) const;
    // The format a Column format stands for with these number formats; other formats stay.
    TReportFormat ForField(const TField& field, const TGridNumberFormat& numbers) const;
};

// The value of one column of the report's current row.
class TReportDataField : public TReportText
{
public:
    QString fieldName;
    TReportFormat format;
    // Sets the format and aligns numbers to the right, everything else to the left.
    void SetFormat(const TReportFormat& value);

protected:
    void Evaluate(TReport& report) override;
};

// A straight line between two points of the band (millimetres).
class TReportLine : public TReportElement
{
public:
    QLineF line;
    double penWidth = 0.25;  // millimetres
    QColor color = Qt::black;

protected:
    void Paint(QPainter& painter, const TReportScale& scale, const QPointF& origin) const override;
};

// A frame or a filled area.
class TReportShape : public TReportElement
{
public:
    enum Kind { Rectangle, RoundedRectangle, Ellipse };
    Kind kind = Rectangle;
    double penWidth = 0.25;  // millimetres; 0 draws no outline
    QColor penColor = Qt::black;
    QColor fillColor;  // invalid: not filled

protected:
    void Paint(QPainter& painter, const TReportScale& scale, const QPointF& origin) const override;
};

// A horizontal strip of the page holding elements. It prints at its designed height or taller
// when an element's text needs more room.
class TReportBand
{
public:
    explicit TReportBand(TReportBandType type) : fType(type) {}
    TReportBandType Type() const { return fType; }

    double height = 0;  // millimetres
    bool enabled = true;

    // Adds an element of the given class at the given place (millimetres) and returns it; the band owns it.
    template <typename T>
    T* Add(const QString& name, const QRectF& rect)
    {
        auto element = std::make_unique<T>();
        element->objectName = name;
        element->rect = rect;
        T* result = element.get();
        fElements.push_back(std::move(element));
        return result;
    }
    TReportLabel* AddLabel(const QString& name, const QRectF& rect, const QString& caption);
    TReportDataField* AddDataField(const QString& name, const QRectF& rect, const QString& fieldName,
                                   const TReportFormat& format = TReportFormat::ByColumn());
    TReportLine* AddLine(const QString& name, const QLineF& line);
    TReportShape* AddShape(const QString& name, const QRectF& rect, TReportShape::Kind kind);

    TReportElement* FindElement(const QString& name) const;
    const std::vector<std::unique_ptr<TReportElement>>& Elements() const { return fElements; }

private:
    friend class TReport;
    // Evaluates every enabled element and returns the height the band will print at (millimetres).
    double Measure(TReport& report, const QPaintDevice& device);
    void Paint(QPainter& painter, const TReportScale& scale, const QPointF& origin) const;
    TReportBandType fType;
    std::vector<std::unique_ptr<TReportElement>> fElements;
};

// Rows that belong together: a header before the first and a footer after the last row of each
// run of equal keys. Groups nest in the order they are added.
class TReportGroup
{
public:
    using TKey = std::function<QString(TQuery& dataset)>;
    explicit TReportGroup(TKey key)
        : fKey(std::move(key)), fHeader(TReportBandType::GroupHeader), fFooter(TReportBandType::GroupFooter)
    {
    }
    TReportBand& Header() { return fHeader; }
    TReportBand& Footer() { return fFooter; }

private:
    friend class TReport;
    TKey fKey;
    TReportBand fHeader;
    TReportBand fFooter;
};

// Where a band was printed during the last layout (millimetres from the paper's top left corner).
struct TReportPlacement
{
    int page = 0;
    TReportBandType type = TReportBandType::Detail;
    int recNo = 0;  // the dataset row for detail and group bands; 0 otherwise
    double top = 0;
    double height = 0;
};

// A banded report: a page layout, bands of elements and an optional dataset that the detail band
// repeats over. Output goes through Prepare (the counting pass) and Render (the drawing pass), so
// that page footers can print "page of pages".
class TReport
{
public:
    TReport();
    ~TReport();
    TReport(const TReport&) = delete;
    TReport& operator=(const TReport&) = delete;

    // A4 portrait with 12.7 mm margins on every side (the default).
    void SetPageA4();
    // The same A4 turned on its side.
    void SetPageA4Landscape();
    // A3 on its side (420 by 297 mm), with the margins of A4: wide reports of many amount columns.
    void SetPageA3Landscape();
    // A paper of the given size in millimetres, printed to its edges.
    void SetCustomPaper(const QSizeF& millimetres);
    // Fan-fold ("continuous") paper, 9.5 by 11 inches upright, with the margins of A4 so that the
    // tractor strips stay blank.
    void SetPageFanFold();
    static constexpr QSizeF FanFoldPaper() { return {241.3, 279.4}; }
    QSizeF PaperSize() const { return fPaper; }
    QMarginsF Margins() const { return fMargins; }
    bool IsCustomPaper() const { return fCustomPaper; }
    // The printable width between the margins, in millimetres.
    double ContentWidth() const { return fPaper.width() - fMargins.left() - fMargins.right(); }

    bool firstPageHeader = true;  // print the page header on the first page as well
    bool lastPageFooter = true;   // print the page footer on the last page as well
    bool printIfEmpty = true;     // a report without rows still prints its one page
    // What data fields that follow their column print numbers with (the window's number formats).
    TGridNumberFormat numberFormat;

    TReportBand& Title() { return fTitle; }
    TReportBand& PageHeader() { return fPageHeader; }
    TReportBand& ColumnHeader() { return fColumnHeader; }
    TReportBand& Detail() { return fDetail; }
    TReportBand& Summary() { return fSummary; }
    TReportBand& PageFooter() { return fPageFooter; }
    // Adds a group level inside the ones added before; the report owns it.
    TReportGroup& AddGroup(TReportGroup::TKey key);
    TReportGroup& AddGroup(const QString& fieldName);

    // The rows of the detail band; not owned. Without a dataset the detail band does not print.
    void SetDataSet(TQuery* dataset) { fDataSet = dataset; }
    TQuery* DataSet() const { return fDataSet; }
    // Shows only the rows the filter accepts (set on the dataset when the report is laid out).
    void SetRowFilter(TQuery::TRowFilter filter);

    // Every band, group bands included, in no particular order.
    std::vector<TReportBand*> Bands();
    // An element of any band by its name; nullptr when there is none.
    TReportElement* FindElement(const QString& name) const;
    template <typename T>
    T* Find(const QString& name) const
    {
        return dynamic_cast<T*>(FindElement(name));
    }

    // The counting pass: lays out every page for the device and returns the number of pages.
    int Prepare(const QPaintDevice& device);
    // Both passes on a painter already open on the device: counts the pages, then draws them,
    // starting every page after the first with device.newPage().
    void Render(QPagedPaintDevice& device, QPainter& painter);
    // Sets the printer's paper to the report's, printed from the paper's edge (the report keeps
    // its margins itself).
    void ApplyPageLayout(QPrinter& printer) const;
    // Prints on the printer as it is set up (paper and margins are the report's). Throws
    // EAppError when the printer cannot be opened.
    void Print(QPrinter& printer);
    // Writes the report as a PDF file. Throws EAppError when the file cannot be written.
    void ExportToPdf(const QString& fileName);

    // While a pass runs: the page being laid out (1-based) and the pages of the counting pass
    // (0 during the counting pass itself).
    int PageNumber() const { return fPageNumber; }
    int PageCount() const { return fPageCount; }
    // The bands of the last pass, in printing order.
    const std::vector<TReportPlacement>& Placements() const { return fPlacements; }

private:
    struct TPass;
    void Run(TPass& pass);
    void RunRows(TPass& pass);
    void StartPage(TPass& pass);
    void EndPage(TPass& pass, bool lastPage);
    // Places a band below the last one, starting a new page first when it does not fit.
    // keepWithNext: the room the bands that must follow on the same page need.
    void PlaceBand(TPass& pass, TReportBand& band, int recNo, double keepWithNext = 0);
    void PrintBandAt(TPass& pass, TReportBand& band, int recNo, double top, double height);
    std::vector<std::vector<QString>> GroupKeys();

    QSizeF fPaper;
    QMarginsF fMargins;
    bool fCustomPaper = false;
    TReportBand fTitle{TReportBandType::Title};
    TReportBand fPageHeader{TReportBandType::PageHeader};
    TReportBand fColumnHeader{TReportBandType::ColumnHeader};
    TReportBand fDetail{TReportBandType::Detail};
    TReportBand fSummary{TReportBandType::Summary};
    TReportBand fPageFooter{TReportBandType::PageFooter};
    std::vector<std::unique_ptr<TReportGroup>> fGroups;
    TQuery* fDataSet = nullptr;
    TQuery::TRowFilter fRowFilter;
    bool fRowFilterSet = false;
    int fPageNumber = 0;
    int fPageCount = 0;
    std::vector<TReportPlacement> fPlacements;
};
