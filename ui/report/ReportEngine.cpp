/*
 * Lays out and draws banded reports in millimetres: labels, data fields, lines and shapes sit in
 * bands, and TReport walks the dataset placing title, page and column headers, group headers,
 * detail rows, group footers, summary and page footer. Each Run pass measures every band by
 * evaluating its elements, flows the bands down pages and records one placement per printed band.
 * Prepare runs a pass without a painter to count pages; Render runs Prepare and then a painting
 * pass, so fPageCount holds the total while painting. Print and ExportToPdf fit a QPrinter's page
 * to the report's paper and render to it.
 */
#include "ui/report/ReportEngine.h"

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <algorithm>

#include "framework/Errors.h"
#include "framework/Utils.h"

namespace {
// All geometry is in millimetres; TReportScale turns it into device pixels using the device's
// logical DPI.
constexpr double kMillimetresPerInch = 25.4;
constexpr double kA4Width = 210.0;
constexpr double kA4Height = 297.0;
constexpr double kA4Margin = 12.7;
constexpr double kA3Width = 297.0;
constexpr double kA3Height = 420.0;
// Corner radius of rounded shapes in millimetres, scaled separately on each axis.
constexpr double kShapeCornerRadius = 1.5;

// Lays the text out in lines of the given width on the device (line breaks in the text are kept).
std::unique_ptr<QTextLayout> LayOutText(const QString& text, const QFont& font, const QPaintDevice& device,
                                        double width, Qt::Alignment alignment)
{
    QString lines = text;
    // The CR LF pair is replaced first, so it gives one line break and not two.
    lines.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    lines.replace(QLatin1Char('\r'), QChar::LineSeparator);
    // QTextLayout takes a non-const device pointer for its font metrics.
    auto layout = std::make_unique<QTextLayout>(lines, font, const_cast<QPaintDevice*>(&device));
    // Only the horizontal alignment goes to the layout; Paint places the text vertically.
    QTextOption option(alignment & Qt::AlignHorizontal_Mask);
    // A word wider than its box breaks inside rather than running into the next column.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    double y = 0;
    // Lines stack from y 0 at the full width, in device pixels, with no gap between them.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

double LaidOutHeight(const QTextLayout& layout)
{
    // The bottom of the last line; text with no lines measures 0.
    return layout.lineCount() == 0 ? 0 : layout.lineAt(layout.lineCount() - 1).rect().bottom();
}

QPen PenOf(const QColor& color, double widthMm, const TReportScale& scale)
{
    QPen pen(color);
    // Width scales on the x axis: at 300 dpi, 0.5 mm gives 0.5 × 300 / 25.4 ≈ 5.9 px.
    pen.setWidthF(widthMm * scale.x);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}
}  // namespace

TReportScale TReportScale::Of(const QPaintDevice& device)
{
    // Pixels per millimetre on each axis: a 600 dpi device gives 600 / 25.4 ≈ 23.6.
    return {device.logicalDpiX() / kMillimetresPerInch, device.logicalDpiY() / kMillimetresPerInch};
}

TReportText::TReportText() : font(QStringLiteral("DejaVu Sans"))
{
    font.setPointSizeF(9);
}

double TReportText::NeededHeight(const QPaintDevice& device) const
{
    const TReportScale scale = TReportScale::Of(device);
    const auto layout = LayOutText(fPrinted, font, device, rect.width() * scale.x, alignment);
    // Laid out at the box width in pixels, converted back to millimetres and never less than the
    // designed height: a 5 mm box whose text needs 8.2 mm reports 8.2.
    return std::max(rect.height(), LaidOutHeight(*layout) / scale.y);
}

void TReportText::Paint(QPainter& painter, const TReportScale& scale, const QPointF& origin) const
{
    if (fPrinted.isEmpty())
        return;
    // The element's rect is relative to its band; origin is the band's top-left on the page.
    const QRectF box = scale.Px(rect.translated(origin));
    const auto layout = LayOutText(fPrinted, font, *painter.device(), box.width(), alignment);
    const double textHeight = LaidOutHeight(*layout);
    double top = box.top();
    // Only text shorter than its box is aligned vertically; taller text starts at the box's top
    // and runs below it.
    if (textHeight < box.height()) {
        if (alignment & Qt::AlignBottom)
            top = box.bottom() - textHeight;
        else if (alignment & Qt::AlignVCenter)
            top += (box.height() - textHeight) / 2;
    }
    painter.setPen(color);
    layout->draw(&painter, QPointF(box.left(), top));
}

void TReportLabel::Evaluate(TReport&)
{
    // OnPrint may replace the printed text on each evaluation; NeededHeight and Paint use
    // fPrinted.
    fPrinted = caption;
    if (OnPrint)
        OnPrint(*this, fPrinted);
}

QString TReportFormat::Apply(const TField& field) const
{
    // A null field prints nothing, whatever the format.
    if (field.IsNull())
        return QString();
    switch (kind) {
        case Integer:
            return QString::number(field.AsInt64());
        case Float:
            return TQueryModel::FormatFloat(pattern, decimals, field.AsFloat());
        case Amount:
            // Amount decimals are held to 0..4: 6 becomes 4 and −1 becomes 0.
            return TUtils::RoundCurrencyToText(pattern, std::clamp(decimals, 0, 4), field.AsAmount());
        case Date:
            return field.AsDate().toString(pattern);
        case DateTime:
            return field.AsDateTime().toString(pattern);
        case Text:
        // Text, and a Column format not yet resolved by ForField, fall through to the field's
        // text.
        case Column:
            break;
    }
    return field.AsString();
}

TReportFormat TReportFormat::ForField(const TField& field, const TGridNumberFormat& numbers) const
{
    // Only a Column format takes its kind from the field; every other format applies as set.
    if (kind != Column)
        return *this;
    // The name's part after the last underscore, compared without case: a field ending in "_Float"
    // makes a decimal print as a float rather than an amount.
    const bool floatName =
        field.FieldName().section(QLatin1Char('_'), -1).compare(QLatin1String("Float"), Qt::CaseInsensitive) == 0;
    // A rate name wins over the type's usual format for both float and decimal fields.
    const bool rate = TGridNumberFormat::IsRateName(field.FieldName());
    switch (field.DataType()) {
        case TFieldType::Integer:
            return AsInteger();
        case TFieldType::Float:
            if (rate)
                return {Float, numbers.rateDecimals, numbers.rateFormat};
            return {Float, numbers.floatDecimals, numbers.floatFormat};
        case TFieldType::Decimal:
            if (rate)
                return {Float, numbers.rateDecimals, numbers.rateFormat};
            if (floatName)
                return {Float, numbers.floatDecimals, numbers.floatFormat};
            return {Amount, numbers.currencyDecimals, numbers.currencyFormat};
        default:
            return AsText();
    }
}

void TReportDataField::SetFormat(const TReportFormat& value)
{
    format = value;
    // Numbers align right and everything else left; the vertical alignment bits are kept.
    alignment = (alignment & ~Qt::AlignHorizontal_Mask) | (value.IsNumber() ? Qt::AlignRight : Qt::AlignLeft);
}

void TReportDataField::Evaluate(TReport& report)
{
    TQuery* dataset = report.DataSet();
    // Without a dataset, or past its last row, the field prints nothing.
    if (!dataset || dataset->Eof()) {
        fPrinted.clear();
        return;
    }
    const TField field = dataset->FieldByName(fieldName);
    const TReportFormat shown = format.ForField(field, report.numberFormat);
    // A Column format is resolved again for each row, so the alignment follows the kind resolved
    // for this field.
    if (format.kind == TReportFormat::Column)
        alignment = (alignment & ~Qt::AlignHorizontal_Mask) | (shown.IsNumber() ? Qt::AlignRight : Qt::AlignLeft);
    fPrinted = shown.Apply(field);
}

void TReportLine::Paint(QPainter& painter, const TReportScale& scale, const QPointF& origin) const
{
    painter.setPen(PenOf(color, penWidth, scale));
    // The line's ends are relative to the band's origin, in millimetres.
    painter.drawLine(QLineF(scale.Px(line.p1() + origin), scale.Px(line.p2() + origin)));
}

void TReportShape::Paint(QPainter& painter, const TReportScale& scale, const QPointF& origin) const
{
    // A width of 0 or less draws no outline, and an invalid fill colour draws no fill.
    painter.setPen(penWidth > 0 ? PenOf(penColor, penWidth, scale) : QPen(Qt::NoPen));
    painter.setBrush(fillColor.isValid() ? QBrush(fillColor) : QBrush(Qt::NoBrush));
    const QRectF box = scale.Px(rect.translated(origin));
    switch (kind) {
        case Rectangle:
            painter.drawRect(box);
            break;
        case RoundedRectangle:
            painter.drawRoundedRect(box, kShapeCornerRadius * scale.x, kShapeCornerRadius * scale.y);
            break;
        case Ellipse:
            painter.drawEllipse(box);
            break;
    }
    // The brush is reset so that later drawing with the same painter is not filled.
    painter.setBrush(Qt::NoBrush);
}

TReportLabel* TReportBand::AddLabel(const QString& name, const QRectF& rect, const QString& caption)
{
    TReportLabel* label = Add<TReportLabel>(name, rect);
    label->caption = caption;
    return label;
}

TReportDataField* TReportBand::AddDataField(const QString& name, const QRectF& rect, const QString& fieldName,
                                            const TReportFormat& format)
{
    TReportDataField* field = Add<TReportDataField>(name, rect);
    field->fieldName = fieldName;
    field->SetFormat(format);
    return field;
}

TReportLine* TReportBand::AddLine(const QString& name, const QLineF& line)
{
    // The element's rect is the line's bounding box, normalized so that a line drawn leftwards or
    // upwards still has a positive size for Measure.
    TReportLine* element = Add<TReportLine>(name, QRectF(line.p1(), line.p2()).normalized());
    element->line = line;
    return element;
}

TReportShape* TReportBand::AddShape(const QString& name, const QRectF& rect, TReportShape::Kind kind)
{
    TReportShape* shape = Add<TReportShape>(name, rect);
    shape->kind = kind;
    return shape;
}

TReportElement* TReportBand::FindElement(const QString& name) const
{
    // The first element whose name matches without regard to case wins.
    for (const auto& element : fElements)
        if (element->objectName.compare(name, Qt::CaseInsensitive) == 0)
            return element.get();
    return nullptr;
}

double TReportBand::Measure(TReport& report, const QPaintDevice& device)
{
    // Starts from the designed height and only grows; each enabled element is evaluated first, so
    // its need reflects the current row: text at top 4 mm needing 6 mm in an 8 mm band gives 10
    // mm.
    double result = height;
    for (const auto& element : fElements) {
        if (!element->enabled)
            continue;
        element->Evaluate(report);
        result = std::max(result, element->rect.top() + element->NeededHeight(device));
    }
    return result;
}

void TReportBand::Paint(QPainter& painter, const TReportScale& scale, const QPointF& origin) const
{
    for (const auto& element : fElements)
        if (element->enabled)
            element->Paint(painter, scale, origin);
}

TReportGroup& TReport::AddGroup(TReportGroup::TKey key)
{
    fGroups.push_back(std::make_unique<TReportGroup>(std::move(key)));
    return *fGroups.back();
}

TReportGroup& TReport::AddGroup(const QString& fieldName)
{
    // The group's key is the named field's text on each row.
    return AddGroup([fieldName](TQuery& dataset) { return dataset.FieldByName(fieldName).AsString(); });
}

TReport::TReport()
{
    SetPageA4();
}

TReport::~TReport() = default;

void TReport::SetPageA4()
{
    fPaper = QSizeF(kA4Width, kA4Height);
    fMargins = QMarginsF(kA4Margin, kA4Margin, kA4Margin, kA4Margin);
    fCustomPaper = false;
}

void TReport::SetPageA4Landscape()
{
    SetPageA4();
    // 210 × 297 turned to 297 × 210, keeping A4's margins.
    fPaper = fPaper.transposed();
}

void TReport::SetPageA3Landscape()
{
    SetPageA4();
    // A3 turned on its side, with A4's margins from SetPageA4.
    fPaper = QSizeF(kA3Height, kA3Width);
}

void TReport::SetCustomPaper(const QSizeF& millimetres)
{
    fPaper = millimetres;
    // A custom paper has no margins; ApplyPageLayout uses its exact size.
    fMargins = QMarginsF();
    fCustomPaper = true;
}

void TReport::SetPageFanFold()
{
    fPaper = FanFoldPaper();
    fMargins = QMarginsF(kA4Margin, kA4Margin, kA4Margin, kA4Margin);
    // Custom, so the printer page is sized exactly to the fan-fold paper.
    fCustomPaper = true;
}

void TReport::SetRowFilter(TQuery::TRowFilter filter)
{
    fRowFilter = std::move(filter);
    // The flag, not the filter's value, decides whether Run applies the filter.
    fRowFilterSet = true;
}

std::vector<TReportBand*> TReport::Bands()
{
    // The six fixed bands first, then each group's header and footer in the order the groups were
    // added.
    std::vector<TReportBand*> bands = {&fTitle, &fPageHeader, &fColumnHeader, &fDetail, &fSummary, &fPageFooter};
    for (const auto& group : fGroups) {
        bands.push_back(&group->fHeader);
        bands.push_back(&group->fFooter);
    }
    return bands;
}

TReportElement* TReport::FindElement(const QString& name) const
{
    for (const TReportBand* band : {&fTitle, &fPageHeader, &fColumnHeader, &fDetail, &fSummary, &fPageFooter})
        if (TReportElement* element = band->FindElement(name))
            return element;
    for (const auto& group : fGroups) {
        if (TReportElement* element = group->fHeader.FindElement(name))
            return element;
        if (TReportElement* element = group->fFooter.FindElement(name))
            return element;
    }
    return nullptr;
}

struct TReport::TPass
{
    const QPaintDevice& device;
    QPagedPaintDevice* paged = nullptr;
    QPainter* painter = nullptr;
    TReportScale scale;
    double y = 0;
    // Height of the page footer, kept free at the foot of the page for body bands.
    double footerReserve = 0;
    bool pageFresh = true;  // nothing but the page's own headers on it yet
};

int TReport::Prepare(const QPaintDevice& device)
{
    // Zeroed before measuring, so the counting pass does not see an earlier count.
    fPageCount = 0;
    TPass pass{device, nullptr, nullptr, TReportScale::Of(device)};
    Run(pass);
    fPageCount = fPageNumber;
    return fPageCount;
}

void TReport::Render(QPagedPaintDevice& device, QPainter& painter)
{
    // The counting pass runs first, so fPageCount is the total during the painting pass.
    Prepare(device);
    TPass pass{device, &device, &painter, TReportScale::Of(device)};
    Run(pass);
}

void TReport::Run(TPass& pass)
{
    fPlacements.clear();
    fPageNumber = 0;
    // The filter is applied before the row position and emptiness are read, so both count only the
    // filtered rows.
    if (fDataSet && fRowFilterSet)
        fDataSet->SetFilter(fRowFilter);
    const int savedRecNo = fDataSet ? fDataSet->RecNo() : 0;
    const bool empty = !fDataSet || fDataSet->IsEmpty();
    // With no rows and printIfEmpty off no page starts, so Prepare returns 0.
    if (empty && !printIfEmpty)
        return;
    StartPage(pass);
    RunRows(pass);
    // MoveTo counts rows from 1, so RecordCount() is the last row.
    if (fDataSet && !empty)
        fDataSet->MoveTo(fDataSet->RecordCount());  // the summary reads the last row
    PlaceBand(pass, fSummary, 0);
    EndPage(pass, true);
    // The cursor goes back to where it stood before the pass.
    if (fDataSet)
        fDataSet->MoveTo(savedRecNo);
}

std::vector<std::vector<QString>> TReport::GroupKeys()
{
    std::vector<std::vector<QString>> keys;
    // Without groups the key table stays empty; firstChange then finds no levels and never indexes
    // it.
    if (fGroups.empty())
        return keys;
    // Every row's keys are read once up front, so opening and closing groups can compare
    // neighbouring rows without moving the cursor.
    for (fDataSet->First(); !fDataSet->Eof(); fDataSet->Next()) {
        std::vector<QString> row;
        for (const auto& group : fGroups)
            row.push_back(group->fKey(*fDataSet));
        keys.push_back(std::move(row));
    }
    return keys;
}

void TReport::RunRows(TPass& pass)
{
    if (!fDataSet || fDataSet->IsEmpty())
        return;
    const auto keys = GroupKeys();
    const int levels = static_cast<int>(fGroups.size());
    const int rows = fDataSet->RecordCount();
    // The first group level whose key differs between two rows; levels when none does.
    auto firstChange = [&](int a, int b) {
        for (int level = 0; level < levels; ++level)
            if (keys[a][level] != keys[b][level])
                return level;
        return levels;
    };
    for (int row = 0; row < rows; ++row) {
        fDataSet->MoveTo(row + 1);
        // The first row opens every level; afterwards levels open from the first changed one down:
        // keys (A, X) then (A, Y) open level 1 only.
        const int opened = row == 0 ? 0 : firstChange(row - 1, row);
        for (int level = opened; level < levels; ++level) {
            // A group header never stands alone at the foot of a page.
            double following = fDetail.enabled ? fDetail.height : 0;
            for (int inner = level + 1; inner < levels; ++inner)
                following += fGroups[inner]->fHeader.enabled ? fGroups[inner]->fHeader.height : 0;
            PlaceBand(pass, fGroups[level]->fHeader, row + 1, following);
        }
        PlaceBand(pass, fDetail, row + 1);
        // Footers print while the cursor is still on the group's last row.
        const int closed = row == rows - 1 ? 0 : firstChange(row, row + 1);
        for (int level = levels - 1; level >= closed; --level)
            PlaceBand(pass, fGroups[level]->fFooter, row + 1);
    }
}

void TReport::StartPage(TPass& pass)
{
    ++fPageNumber;
    // A new page is only requested when painting, and never before the first page.
    if (pass.painter && fPageNumber > 1)
        pass.paged->newPage();
    pass.y = fMargins.top();
    // Measured before any body band is placed, so its height can be reserved.
    pass.footerReserve = fPageFooter.enabled ? fPageFooter.Measure(*this, pass.device) : 0;
    // The fixed bands are recorded under the row the cursor stands on.
    const int recNo = fDataSet ? fDataSet->RecNo() : 0;
    auto placeFixed = [&](TReportBand& band) {
        if (!band.enabled)
            return;
        const double h = band.Measure(*this, pass.device);
        if (h <= 0)
            return;
        PrintBandAt(pass, band, recNo, pass.y, h);
        pass.y += h;
    };
    // The page header prints after the first page, and on page 1 only with firstPageHeader; the
    // title prints only on page 1, under it.
    if (fPageNumber > 1 || firstPageHeader)
        placeFixed(fPageHeader);
    if (fPageNumber == 1)
        placeFixed(fTitle);
    placeFixed(fColumnHeader);
    // A fresh page takes its first body band even when that band is taller than the room left, so
    // such a band cannot force page after page.
    pass.pageFresh = true;
}

void TReport::EndPage(TPass& pass, bool lastPage)
{
    // The last page gets no footer when lastPageFooter is off.
    if (!fPageFooter.enabled || (lastPage && !lastPageFooter))
        return;
    const double h = fPageFooter.Measure(*this, pass.device);
    // The footer sits on the bottom margin: a 10 mm footer on A4 portrait starts at 297 − 12.7 −
    // 10 = 274.3 mm.
    if (h > 0)
        PrintBandAt(pass, fPageFooter, 0, fPaper.height() - fMargins.bottom() - h, h);
}

void TReport::PlaceBand(TPass& pass, TReportBand& band, int recNo, double keepWithNext)
{
    if (!band.enabled)
        return;
    double h = band.Measure(*this, pass.device);
    if (h <= 0)
        return;
    // With a 10 mm footer reserve on A4 portrait the body ends at 274.3 mm, so a 6 mm detail at y
    // 270 goes to the next page.
    const double limit = fPaper.height() - fMargins.bottom() - pass.footerReserve;
    if (pass.y + h + keepWithNext > limit && !pass.pageFresh) {
        EndPage(pass, false);
        StartPage(pass);
        h = band.Measure(*this, pass.device);  // its texts may depend on the page
    }
    PrintBandAt(pass, band, recNo, pass.y, h);
    pass.y += h;
    pass.pageFresh = false;
}

void TReport::PrintBandAt(TPass& pass, TReportBand& band, int recNo, double top, double height)
{
    // Placements are recorded in both passes; bands are drawn only when a painter is present.
    fPlacements.push_back({fPageNumber, band.Type(), recNo, top, height});
    if (pass.painter)
        band.Paint(*pass.painter, pass.scale, QPointF(fMargins.left(), top));
}

void TReport::ApplyPageLayout(QPrinter& printer) const
{
    // A page size is named upright; a paper wider than high is the same size turned.
    const bool wide = fPaper.width() > fPaper.height();
    // Compared upright: 420 × 297 becomes 297 × 420 and counts as A3, and any other paper that is
    // not custom prints as A4.
    const QSizeF upright = wide ? fPaper.transposed() : fPaper;
    const bool a3 = upright == QSizeF(kA3Width, kA3Height);
    const QPageSize size = fCustomPaper ? QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch)
                                        : QPageSize(a3 ? QPageSize::A3 : QPageSize::A4);
    const auto orientation = wide ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Full page without margins: the report places everything itself, measured from the paper's
    // corner, and the preview (which shifts pages by the printer's margins) shows the same page.
    QPageLayout layout(size, orientation, QMarginsF(), QPageLayout::Millimeter, QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    // Both the layout's mode and the printer are set to full page, so the device's origin is the
    // paper's corner.
    printer.setFullPage(true);
    printer.setPageLayout(layout);
}

void TReport::Print(QPrinter& printer)
{
    ApplyPageLayout(printer);
    QPainter painter;
    // A painter that cannot start raises an error naming the output file, or the printer when no
    // file is set.
    if (!painter.begin(&printer))
        throw EAppError(
            QStringLiteral("Cannot print to \"%1\".")
                .arg(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName()));
    Render(printer, painter);
    painter.end();
}

void TReport::ExportToPdf(const QString& fileName)
{
    // High resolution, so text laid out against the device's DPI comes out fine in the PDF.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setCreator(QStringLiteral("Corvanta Enterprise"));
    Print(printer);
}
