/*
 * Builds a document printout on a report bound to the memory table tbmPrintOut. Create runs
 * LoadData, PrepareLayout and Initialize in that order, then rewinds the table. PrepareLayout
 * turns the fields, columns, totals and signatures declared during LoadData into header, title,
 * column header, detail, summary and page footer bands. It then sets the colon labels and enables
 * or disables the parts named with _cbh according to PrintOnPrePrintedForm. The finished report is
 * printed on the default printer, shown in a modal preview or written as PDF.
 */
#include "ui/PrintOut_Ancestor.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>

#include "framework/DataModule.h"
#include "framework/InterfaceFactoryObject.h"
#include "framework/Utils.h"
#include "reference/InterfaceWorkplace.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/LanguageCaptions.h"
#include "ui/report/ReportPreview.h"

namespace {
const QSizeF kPaper(215, 177);  // millimetres
const QString kColonPrefix = QStringLiteral("lblColon_");
const QString kOptionalPart = QStringLiteral("cbh");
constexpr const char* kCompanyAddress = "%s\r\n%s %s\r\nPhone/Fax: %s / %s";
constexpr const char* kPageNumber = "%d / %d";

// The paper has no margins; the declared layout keeps clear of its edges itself.
constexpr double kInset = 8;
// Layout units are millimetres, as for the paper size: one text row is 5 high, a caption 30 wide
// and its colon 3.
constexpr double kRow = 5;
constexpr double kCaptionWidth = 30;
constexpr double kColonWidth = 3;

TNameValueList PreviewTexts()
{
    TdmApp* dm = TdmApp::Instance();
    // Without an application instance the preview gets no texts.
    return dm ? dm->SectionTexts(QStringLiteral("TReportPreview")) : TNameValueList();
}

// The line under a row of the lines: silver between rows, black under the last row, which closes
// the table. The colour is decided when the row is printed.
class TRowSeparator : public TReportLine
{
protected:
    void Evaluate(TReport& report) override
    {
        const TQuery* rows = report.DataSet();
        // RecNo at or past RecordCount counts as the last row; without a data set every row gets
        // the silver colour.
        const bool last = rows && rows->RecNo() >= rows->RecordCount();
        color = last ? QColor(Qt::black) : QColor(192, 192, 192);
    }
};

// A caption, its colon and its value on one row starting at left.
void AddCaptionRow(TReportBand& band, const QString& name, const QString& caption, const QString& value, double left,
                   double top, double width)
{
    // Caption 30 mm, colon 3 mm, value the rest: with width 78 the value gets 45 mm. The colon
    // label starts empty; SetColonLabels fills it because its name begins with lblColon_.
    band.AddLabel(QStringLiteral("lblCaption%1_cbh").arg(name), QRectF(left, top, kCaptionWidth, kRow), caption);
    band.AddLabel(QStringLiteral("lblColon_%1_cbh").arg(name), QRectF(left + kCaptionWidth, top, kColonWidth, kRow),
                  QString());
    const double valueLeft = left + kCaptionWidth + kColonWidth;
    band.AddLabel(QStringLiteral("txt%1").arg(name), QRectF(valueLeft, top, width - (valueLeft - left), kRow), value);
}
}  // namespace

TPrintOutAncestor::TPrintOutAncestor(const QString& name, QWidget* parent) : TFormAncestor(name, parent)
{
    AddBaseTexts(QStringLiteral("PrintOutAncestor"));
    qrPrintOut.SetCustomPaper(kPaper);
    qrPrintOut.firstPageHeader = true;
    qrPrintOut.lastPageFooter = true;
    qrPrintOut.printIfEmpty = true;
    // Without HasFormats the report keeps its own number format.
    if (HasFormats())
        qrPrintOut.numberFormat = {FormatNumber.szGridCurrencyFormat, GridCurrencyDecimals,
                                   FormatNumber.szFloatFormat,        FormatNumber.intFloatDecimalPlaces,
                                   FormatNumber.szRateFormat,         FormatNumber.intRateDecimalPlaces};
    // Opened here, so the rows LoadData appends go into an open table bound to the report.
    tbmPrintOut.Open();
    qrPrintOut.SetDataSet(&tbmPrintOut);
}

TPrintOutAncestor::~TPrintOutAncestor() = default;

void TPrintOutAncestor::Create(const TEntry* document)
{
    Entry = document;
    LoadData();
    PrepareLayout();
    Initialize();
    // The rows LoadData appended stay; the report starts at the first.
    if (!tbmPrintOut.Active())
        tbmPrintOut.Open();
    tbmPrintOut.First();
}

void TPrintOutAncestor::PrepareLayout()
{
    // The layout comes first so that the colon and _cbh passes below also reach the labels it
    // adds.
    LayOutDocument();
    SetColonLabels();
    EnableOptionalParts();
}

void TPrintOutAncestor::SetColonLabels()
{
    // The prefix is compared without case, so lblcolon_ matches too.
    for (TReportBand* band : qrPrintOut.Bands())
        for (const auto& element : band->Elements())
            if (auto* label = dynamic_cast<TReportLabel*>(element.get());
                label && label->objectName.startsWith(kColonPrefix, Qt::CaseInsensitive))
                label->caption = QStringLiteral(":");
}

void TPrintOutAncestor::EnableOptionalParts()
{
    // On a pre-printed form every element whose last name part is cbh is disabled. Otherwise each
    // is enabled, which also re-enables one disabled by an earlier call.
    for (TReportBand* band : qrPrintOut.Bands())
        for (const auto& element : band->Elements())
            if (THelper::IsLastNamePart(element->objectName, kOptionalPart))
                element->enabled = !PrintOnPrePrintedForm;
}

void TPrintOutAncestor::AddHeaderField(const QString& name, const QString& caption, const QString& value)
{
    fFields.push_back({name, caption, value});
}

void TPrintOutAncestor::AddColumn(const QString& fieldName, const QString& caption, double width,
                                  Qt::Alignment alignment, const TReportFormat& format)
{
    fColumns.push_back({fieldName, caption, width, alignment, format});
}

void TPrintOutAncestor::AddTotal(const QString& name, const QString& caption, TAmount value)
{
    fTotals.push_back({name, caption, value});
}

TAmount TPrintOutAncestor::ColumnSum(const QString& fieldName)
{
    TAmount sum;
    // Walks the whole table and returns to the saved record, so the report's cursor is unchanged
    // afterwards; an empty table gives a default-constructed TAmount.
    const int saved = tbmPrintOut.RecNo();
    for (tbmPrintOut.First(); !tbmPrintOut.Eof(); tbmPrintOut.Next())
        sum += tbmPrintOut.FieldByName(fieldName).AsAmount();
    tbmPrintOut.MoveTo(saved);
    return sum;
}

void TPrintOutAncestor::AddSignature(const QString& name, const QString& caption)
{
    fSignatures.push_back({name, caption, QString(), QString(), false});
}

void TPrintOutAncestor::AddSignature(const QString& name, const QString& tag, const QString& person,
                                     const QString& position)
{
    fSignatures.push_back({name, tag, person, position, true});
}

void TPrintOutAncestor::LayOutDocument()
{
    // With nothing declared, every band stays as the descendant designed it.
    if (DocumentTitle.isEmpty() && fFields.empty() && fColumns.empty() && fTotals.empty() && fSignatures.empty())
        return;
    // Both sides keep kInset clear: a content width of 215 gives 199 mm.
    const double width = qrPrintOut.ContentWidth() - 2 * kInset;
    LayOutHeader(width);
    LayOutLines();
    LayOutSummary(width);

    TReportBand& footer = qrPrintOut.PageFooter();
    lblPageNumber = footer.AddLabel(QStringLiteral("lblPageNumber"), QRectF(kInset, 1, width, kRow), QString());
    lblPageNumber->alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Filled at print time, when the page number and count are known. Its name has no _cbh, so it
    // also prints on pre-printed forms.
    lblPageNumber->OnPrint = [this](TReportLabel&, QString& value) {
        value = QString::asprintf(kPageNumber, qrPrintOut.PageNumber(), qrPrintOut.PageCount());
    };
    footer.height = kRow + 5;
}

void TPrintOutAncestor::LayOutHeader(double width)
{
    // The company header of the document's workplace, on every page.
    TReportBand& header = qrPrintOut.PageHeader();
    auto* name = header.AddLabel(QStringLiteral("lblCompanyName_cbh"), QRectF(kInset, 5, width, 6), QString());
    name->font.setBold(true);
    name->font.setPointSizeF(11);
    auto* address = header.AddLabel(QStringLiteral("lblCompanyAddress_cbh"), QRectF(kInset, 11, width, 12), QString());
    address->alignment = Qt::AlignLeft | Qt::AlignTop;
    header.height = 25;
    const TEntryUser* user = CurrentUser();
    // The declared WorkplaceId wins, else the current user's; with neither, or with no factory,
    // the company labels stay empty.
    const QString workplaceId = !WorkplaceId.isEmpty() ? WorkplaceId : user ? user->szWorkplaceId : QString();
    IFactoryObject* factory = Factory();
    auto* workplaces = factory ? factory->Get<IWorkplace>(TWorkplaceConstants::ManagerClassName()) : nullptr;
    // The looked-up entry is owned here and freed at the end of the block.
    if (std::unique_ptr<TEntryWorkplace> workplace =
            workplaces && !workplaceId.isEmpty() ? workplaces->GetEntry(workplaceId) : nullptr) {
        name->caption = workplace->szWpName;
        address->caption = FormatText(QString::fromLatin1(kCompanyAddress),
                                      {workplace->szAddress, workplace->szCity, workplace->szPostalCode,
                                       workplace->szPhoneNumber_1, workplace->szFaxNumber});
    }

    // The title and the header fields, on the first page: left column first, then the right one.
    TReportBand& title = qrPrintOut.Title();
    auto* lblTitle = title.AddLabel(QStringLiteral("lblDocumentTitle_cbh"), QRectF(kInset, 0, width, 8), DocumentTitle);
    lblTitle->font.setBold(true);
    lblTitle->font.setPointSizeF(13);
    lblTitle->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    // The left column takes the extra field: 5 fields give leftRows 3, with fields 0-2 on the left
    // and 3-4 on the right in rows 0 and 1. The title band is then 10 + 3 * 5 + 3 = 28 mm high.
    const int leftRows = static_cast<int>((fFields.size() + 1) / 2);
    // Two equal columns with 4 mm between them: a width of 199 gives 97.5 mm each.
    const double column = (width - 4) / 2;
    for (int i = 0; i < static_cast<int>(fFields.size()); ++i) {
        const bool left = i < leftRows;
        const int row = left ? i : i - leftRows;
        AddCaptionRow(title, fFields[i].name, fFields[i].caption, fFields[i].value, left ? kInset : kInset + column + 4,
                      10 + row * kRow, column);
    }
    title.height = 10 + leftRows * kRow + 3;
}

void TPrintOutAncestor::LayOutLines()
{
    if (fColumns.empty())
        return;
    // Captions head the lines on every page.
    TReportBand& captions = qrPrintOut.ColumnHeader();
    TReportBand& detail = qrPrintOut.Detail();
    double left = kInset;
    // Columns are placed left to right with 1 mm between them: widths 20 and 50 put them at 8-28
    // and 29-79, leaving left at 80.
    for (const TDeclaredColumn& c : fColumns) {
        auto* caption = captions.AddLabel(QStringLiteral("lblColumn%1_cbh").arg(c.fieldName),
                                          QRectF(left, 1, c.width, kRow), c.caption);
        caption->font.setBold(true);
        caption->alignment = c.alignment | Qt::AlignVCenter;
        auto* cell = detail.AddDataField(QStringLiteral("txt%1").arg(c.fieldName), QRectF(left, 0, c.width, kRow),
                                         c.fieldName, c.format);
        cell->alignment = c.alignment | Qt::AlignVCenter;
        left += c.width + 1;
    }
    // Undoes the gap after the last column, so the lines end at its right edge (79 in the
    // example).
    const double right = left - 1;
    captions.AddLine(QStringLiteral("lnColumnTop_cbh"), QLineF(kInset, 0.5, right, 0.5));
    captions.AddLine(QStringLiteral("lnColumnBottom_cbh"), QLineF(kInset, kRow + 1.5, right, kRow + 1.5));
    captions.height = kRow + 2;
    detail.height = kRow;
    // The separator sits just under the cells, and the detail band grows by 0.5 mm to hold it.
    if (RowSeparators) {
        auto* separator = detail.Add<TRowSeparator>(QStringLiteral("lnRowSeparator"),
                                                    QRectF(QPointF(kInset, kRow), QPointF(right, kRow + 0.5)));
        separator->line = QLineF(kInset, kRow + 0.25, right, kRow + 0.25);
        detail.height = kRow + 0.5;
    }
}

void TPrintOutAncestor::LayOutSummary(double width)
{
    TReportBand& summary = qrPrintOut.Summary();
    double top = 1;
    if (!fTotals.empty()) {
        summary.AddLine(QStringLiteral("lnTotals_cbh"), QLineF(kInset, 0.5, kInset + width, 0.5));
        // The totals block is 78 mm wide and aligned to the right edge of the content.
        const double totalWidth = kCaptionWidth + kColonWidth + 45;
        const double totalLeft = kInset + width - totalWidth;
        for (const TDeclaredTotal& t : fTotals) {
            const QString text =
                TUtils::RoundCurrencyToText(qrPrintOut.numberFormat.currencyFormat, GridCurrencyDecimals, t.value);
            AddCaptionRow(summary, t.name, t.caption, text, totalLeft, top, totalWidth);
            // Found by name after AddCaptionRow added it, so the amount is right-aligned.
            if (auto* value = qrPrintOut.Find<TReportLabel>(QStringLiteral("txt%1").arg(t.name)))
                value->alignment = Qt::AlignRight | Qt::AlignVCenter;
            top += kRow;
        }
        top += 3;
    }
    if (!fSignatures.empty()) {
        // Caption above, room to sign, then the line the name is written on.
        // With a signer: the name under the line, the position below it.
        const double column = width / static_cast<double>(fSignatures.size());
        bool signers = false;
        for (int i = 0; i < static_cast<int>(fSignatures.size()); ++i) {
            const TDeclaredSignature& s = fSignatures[i];
            const double left = kInset + i * column;
            auto* caption = summary.AddLabel(QStringLiteral("lblSignature%1_cbh").arg(s.name),
                                             QRectF(left + 2, top, column - 4, kRow), s.tag);
            caption->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
            summary.AddLine(QStringLiteral("lnSignature%1_cbh").arg(s.name),
                            QLineF(left + 6, top + 20, left + column - 6, top + 20));
            if (!s.withSigner)
                continue;
            signers = true;
            auto* person = summary.AddLabel(QStringLiteral("txtSignature%1").arg(s.name),
                                            QRectF(left + 2, top + 20.5, column - 4, kRow), s.person);
            person->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
            auto* position = summary.AddLabel(QStringLiteral("lblSignature%1Position_cbh").arg(s.name),
                                              QRectF(left + 2, top + 20.5 + kRow, column - 4, kRow), s.position);
            position->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        }
        // Leaves room for the line, plus two rows for the name and position when any signature has
        // a signer: 22 or 32 mm.
        top += signers ? 22 + 2 * kRow : 22;
    }
    summary.height = top;
}

QString TPrintOutAncestor::DefaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName();
}

void TPrintOutAncestor::PrintToDefaultPrinter()
{
    const QString printerName = DefaultPrinterName();
    // With no default printer, the user is offered the preview; nothing prints unless the answer
    // is Yes.
    if (printerName.isEmpty()) {
        if (TDialogs::Confirm(FormTexts().Value(QStringLiteral("MessageConfirmation__NoPrinter"))) ==
            TModalResult::mrYes)
            Preview();
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(printerName);
    printer.setDocName(DocumentTitle);
    qrPrintOut.Print(printer);
}

void TPrintOutAncestor::Preview()
{
    // A modal preview over the active window; exec returns when the user closes it.
    TReportPreview preview(qrPrintOut, PreviewTexts(), QApplication::activeWindow());
    preview.DocumentTitle = DocumentTitle;  // the PDF file name the save dialog proposes
    preview.exec();
}

void TPrintOutAncestor::ExportToPdf(const QString& fileName)
{
    qrPrintOut.ExportToPdf(fileName);
}
