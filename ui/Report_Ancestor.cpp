/*
 * Builds the shared frame of every printed report and fills it. The constructor lays out a page
 * header, a title band and a page footer on an A4 sheet that reads qrySheet. Create then runs the
 * descendant's Initialize, sets the filter, looks up the user's workplace, translates labels,
 * fills the company header and sets the title. PreparePageCount, ExportToPdf and Print each lay
 * the sheet out and keep PageCount. The two footer labels get their text only while a page is
 * drawn, through OnPrint callbacks.
 */
#include "ui/Report_Ancestor.h"

#include <QApplication>

#include "framework/DataModule.h"
#include "framework/InterfaceFactoryObject.h"
#include "framework/Utils.h"
#include "ui/LanguageCaptions.h"
#include "ui/report/ReportPreview.h"

namespace {
// FillCompanyHeader fills the five %s in order: the address on the first line, city and postal
// code on the second, then phone and fax.
constexpr const char* kCompanyAddress = "%s\r\n%s %s\r\nPhone/Fax: %s / %s";
// Filled while drawing with the current page and the page count of that layout, e.g. page 2 of 5
// prints "2 / 5".
constexpr const char* kPageNumber = "%d / %d";
constexpr const char* kSignature = "CRV %s";
const QString kPreviewSection = QStringLiteral("TReportPreview");

// With no TdmApp instance the preview gets an empty text list.
TNameValueList PreviewTexts()
{
    TdmApp* dm = TdmApp::Instance();
    return dm ? dm->SectionTexts(kPreviewSection) : TNameValueList();
}
}  // namespace

TReportAncestor::TReportAncestor(const QString& name, QWidget* parent) : TFormAncestor(name, parent)
{
    // Without a factory WorkplaceManager stays null, so Create finds no workplace and the company
    // header stays blank.
    if (IFactoryObject* factory = Factory())
        WorkplaceManager = factory->Get<IWorkplace>(TWorkplaceConstants::ManagerClassName());

    // The page is chosen before ContentWidth is read, so every band below is as wide as the A4
    // content; SetContinuousPaper recomputes the widths for fan-fold paper.
    qrSheet.SetPageA4();
    qrSheet.firstPageHeader = true;
    qrSheet.lastPageFooter = true;
    qrSheet.printIfEmpty = true;
    qrSheet.SetDataSet(&qrySheet);
    // Data fields print amounts and floating numbers as the grids of the workplace show them.
    if (HasFormats())
        qrSheet.numberFormat = {FormatNumber.szGridCurrencyFormat, FormatNumber.intGridCurrencyDecimalPlaces,
                                FormatNumber.szFloatFormat,        FormatNumber.intFloatDecimalPlaces,
                                FormatNumber.szRateFormat,         FormatNumber.intRateDecimalPlaces};
    const double width = qrSheet.ContentWidth();

    // Band and label pointers point into qrSheet, a member, so they stay valid for the report's
    // lifetime.
    qrbandPageHeader = &qrSheet.PageHeader();
    lblCompanyName = qrbandPageHeader->AddLabel(QStringLiteral("lblCompanyName"), QRectF(0, 0, width, 6), QString());
    lblCompanyName->font.setBold(true);
    lblCompanyName->font.setPointSizeF(11);
    // Room for the three lines of the address; a longer one makes the band taller.
    lblCompanyAddress =
        qrbandPageHeader->AddLabel(QStringLiteral("lblCompanyAddress"), QRectF(0, 6, width, 12), QString());
    lblCompanyAddress->alignment = Qt::AlignLeft | Qt::AlignTop;
    // The name takes 0–6 and the address 6–18, which leaves 3 below the address.
    qrbandPageHeader->height = 21;

    qrbandTitle = &qrSheet.Title();
    lblReportTitle = qrbandTitle->AddLabel(QStringLiteral("lblReportTitle"), QRectF(0, 0, width, 8), QString());
    lblReportTitle->font.setBold(true);
    lblReportTitle->font.setPointSizeF(13);
    lblReportTitle->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    // The 8-high title sits in a 12-high band, leaving space before the first column header.
    qrbandTitle->height = 12;

    qrbandPageFooter = &qrSheet.PageFooter();
    lnPageFooter = qrbandPageFooter->AddLine(QStringLiteral("lnPageFooter"), QLineF(0, 1, width, 1));
    lblSignature = qrbandPageFooter->AddLabel(QStringLiteral("lblSignature"), QRectF(0, 2, width / 2, 5), QString());
    lblSignature->font = QFont(QStringLiteral("Arial"));
    lblSignature->font.setPointSizeF(8);
    lblSignature->font.setItalic(true);
    // The lambdas capture this; they are safe because qrSheet dies with the report.
    lblSignature->OnPrint = [this](TReportLabel& sender, QString& value) { lblSignaturePrint(sender, value); };
    lblPageNumber =
        qrbandPageFooter->AddLabel(QStringLiteral("lblPageNumber"), QRectF(width / 2, 2, width / 2, 5), QString());
    lblPageNumber->font.setItalic(true);
    lblPageNumber->alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Off by default: only reports that enable it print a page number.
    lblPageNumber->enabled = false;
    lblPageNumber->OnPrint = [this](TReportLabel& sender, QString& value) { lblPageNumberPrint(sender, value); };
    // Holds the rule at 1 and the labels from 2 to 7.
    qrbandPageFooter->height = 7;
}

TReportAncestor::~TReportAncestor() = default;

void TReportAncestor::Create(const QString& title, const TQuery::TRowFilter& sheetFilter, const QString& filterText,
                             const QString& keywordText)
{
    // Initialize runs first, so labels a descendant adds there are also found by ApplyReportTexts.
    Initialize();
    KeywordText = keywordText;
    SheetFilter = sheetFilter;
    FilterText = filterText;
    // The filter stays on the sheet when a descendant re-opens it, so it prints what the grid showed.
    qrySheet.SetFilter(SheetFilter);
    const TEntryUser* user = CurrentUser();
    // With no manager or no current user, Workplace stays null and FillCompanyHeader leaves the
    // header empty.
    if (WorkplaceManager && user)
        Workplace = WorkplaceManager->GetEntry(user->szWorkplaceId);
    ApplyReportTexts();
    FillCompanyHeader();
    // Set after ApplyReportTexts, so the given title wins over any language text named
    // lblReportTitle.
    lblReportTitle->caption = title;
}

void TReportAncestor::FillCompanyHeader()
{
    // No workplace: name and address keep their empty captions.
    if (!Workplace)
        return;
    lblCompanyName->caption = Workplace->szWpName;
    lblCompanyAddress->caption = FormatText(QString::fromLatin1(kCompanyAddress),
                                            {Workplace->szAddress, Workplace->szCity, Workplace->szPostalCode,
                                             Workplace->szPhoneNumber_1, Workplace->szFaxNumber});
}

void TReportAncestor::SetContinuousPaper(bool on)
{
    // Passing false changes nothing; it does not switch a fan-fold page back to A4.
    if (!on)
        return;
    qrSheet.SetPageFanFold();
    const double width = qrSheet.ContentWidth();
    // Only this base's header and title labels are widened; descendants size their own bands
    // afterwards.
    for (TReportLabel* label : {lblCompanyName, lblCompanyAddress, lblReportTitle})
        label->rect.setWidth(width);
    // Keeps the rule's height and moves its end to the new width.
    lnPageFooter->line.setP2(QPointF(width, lnPageFooter->line.y2()));
    lblSignature->rect.setWidth(width / 2);
    // The page number moves with the middle of the page so it stays in the right half.
    lblPageNumber->rect = QRectF(width / 2, lblPageNumber->rect.y(), width / 2, lblPageNumber->rect.height());
}

void TReportAncestor::ApplyReportTexts()
{
    // Pairs whose name matches no label on the sheet are ignored.
    for (const auto& pair : fTexts.Pairs())
        if (TReportLabel* label = qrSheet.Find<TReportLabel>(pair.first))
            label->caption = pair.second;
}

void TReportAncestor::PreparePageCount()
{
    // The preview's texts come from its own language section, and its parent is whatever window is
    // active.
    TReportPreview preview(qrSheet, PreviewTexts(), QApplication::activeWindow());
    preview.DocumentTitle = lblReportTitle->caption;  // the PDF file name the save dialog proposes
    // The layout is made for the preview's printer before exec, so PageCount is already set while
    // the preview is open.
    PageCount = qrSheet.Prepare(*preview.printer());
    // Blocks until the user closes the preview.
    preview.exec();
}

void TReportAncestor::ExportToPdf(const QString& fileName)
{
    qrSheet.ExportToPdf(fileName);
    // Read after the export; if ExportToPdf throws, the previous PageCount is kept.
    PageCount = qrSheet.PageCount();
}

void TReportAncestor::Print(QPrinter& printer)
{
    qrSheet.Print(printer);
    PageCount = qrSheet.PageCount();
}

// The sender is unused; both numbers come from qrSheet's current drawing pass.
void TReportAncestor::lblPageNumberPrint(TReportLabel&, QString& value)
{
    // The drawing pass knows the count of its own layout, the same the preview shows.
    value = QString::asprintf(kPageNumber, qrSheet.PageNumber(), qrSheet.PageCount());
}

void TReportAncestor::lblSignaturePrint(TReportLabel&, QString& value)
{
    // qPrintable turns the version into the 8-bit text that asprintf's %s expects.
    value = QString::asprintf(kSignature, qPrintable(TUtils::GetFileVersion()));
}
