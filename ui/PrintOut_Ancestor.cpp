#include "ui/PrintOut_Ancestor.h"

#include <QApplication>

#include "framework/DataModule.h"
#include "ui/Helper.h"
#include "ui/report/ReportPreview.h"

namespace {
const QSizeF kPaper(215, 177);  // millimetres
const QString kColonPrefix = QStringLiteral("lblColon_");
const QString kOptionalPart = QStringLiteral("cbh");

TNameValueList PreviewTexts()
{
    TdmApp* dm = TdmApp::Instance();
    return dm ? dm->SectionTexts(QStringLiteral("TReportPreview")) : TNameValueList();
}
}  // namespace

TPrintOutAncestor::TPrintOutAncestor(const QString& name, QWidget* parent) : TFormAncestor(name, parent)
{
    qrPrintOut.SetCustomPaper(kPaper);
    qrPrintOut.firstPageHeader = true;
    qrPrintOut.lastPageFooter = true;
    qrPrintOut.printIfEmpty = true;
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
    SetColonLabels();
    EnableOptionalParts();
}

void TPrintOutAncestor::SetColonLabels()
{
    for (TReportBand* band : qrPrintOut.Bands())
        for (const auto& element : band->Elements())
            if (auto* label = dynamic_cast<TReportLabel*>(element.get());
                label && label->objectName.startsWith(kColonPrefix, Qt::CaseInsensitive))
                label->caption = QStringLiteral(":");
}

void TPrintOutAncestor::EnableOptionalParts()
{
    for (TReportBand* band : qrPrintOut.Bands())
        for (const auto& element : band->Elements())
            if (THelper::IsLastNamePart(element->objectName, kOptionalPart))
                element->enabled = !PrintOnPrePrintedForm;
}

void TPrintOutAncestor::Preview()
{
    TReportPreview::Execute(qrPrintOut, PreviewTexts(), QApplication::activeWindow());
}

void TPrintOutAncestor::ExportToPdf(const QString& fileName)
{
    qrPrintOut.ExportToPdf(fileName);
}
