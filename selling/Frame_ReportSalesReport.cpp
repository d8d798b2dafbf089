/*
 * Base of the sales report lists. The constructor hides the depth, object, subject, year,
 * workplace, month and advanced search controls, leaving the keyword panel, and reads the
 * workplace's financial year, base unit and reference currency. InitializeReport then lays out
 * captions and bands through the descendant's overrides. Refresh hands only the keyword to
 * RunReport. The composite-key tracker records the current row on each scroll and restores it
 * after each open.
 */
#include "selling/Frame_ReportSalesReport.h"

#include <QAction>
#include <QLabel>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceLedger.h"
#include "selling/InterfaceSalesInvoice.h"
#include "ui/ButtonEdit.h"
#include "ui/DataGrid.h"
#include "ui/FormatTextNumbers.h"
#include "ui/GroupSummaries.h"
#include "ui/LanguageCaptions.h"
#include "ui/PickEdit.h"

TFrameReportSalesReport::TFrameReportSalesReport(const QString& name, TCalculatedColumn::TValue compositeKey,
                                                 QWidget* parent)
    : TFrameReport(name, parent), fTracker(std::move(compositeKey))
{
    RunsLong = true;  // a whole period of a big company
    SalesInvoiceManager = Manager<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName());
    // The years follow the financial year setting: the keyword is the only filter.
    for (QWidget* w :
         QList<QWidget*>{lblDepth, edDepth, lblObjectId, edObjectId, lblSubjectId, edSubjectId, lblYear, edYear,
                         lblWorkplace, edWorkplace, edMonthFrom, edMonthTo, pnlSearchAdvance, lblSearchDefault})
        w->hide();
    pnlSearch->show();
    for (QAction* action : toolBar->actions())
        if (toolBar->widgetForAction(action) == tbPrintPreview)
            action->setVisible(false);
    dbgBrowser->AddCalculatedColumn({QStringLiteral("CompositeKey"), fTracker.Key()});
    // Without a user or a configuration manager, ReportYear stays 0 and the unit and currency stay
    // empty.
    if (const TEntryUser* user = CurrentUser(); user && ConfigurationManager) {
        const QString common = TCommonConstants::ConfigurationOwner();
        const QStringList settings = ConfigurationManager->GetConfigs(
            user->szWorkplaceId, {{TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey()},
                                  {common, TCommonConstants::ReportSalesReportBaseUomIdKey()},
                                  {common, TCommonConstants::ReportSalesReportReferenceIdForForeignCurrencyKey()}});
        bool ok = false;
        // value() yields an empty string past the end of the list, which fails toInt and also
        // leaves 0.
        ReportYear = settings.value(0).trimmed().toInt(&ok);
        if (!ok)
            ReportYear = 0;
        BaseUomId = settings.value(1);
        ReferenceCurrencyId = settings.value(2);
    }
}

QStringList TFrameReportSalesReport::PeriodColumns(const QString& family)
{
    QStringList columns;
    // For "decQty" this gives decQty_fy2, decQty_fy1, decQty_fy0, then decQty_1 to decQty_12.
    // Descendants slice mid(0, 2) for the years before and mid(2) for the current year and its
    // months.
    for (const char* period : {"fy2", "fy1", "fy0"})
        columns << family + QLatin1Char('_') + QLatin1String(period);
    for (int month = 1; month <= 12; ++month)
        columns << family + QLatin1Char('_') + QString::number(month);
    return columns;
}

void TFrameReportSalesReport::FormatYear(TNameValueList& captions, const QString& column, int year,
                                         const QString& unit) const
{
    captions.SetValue(column, FormatText(FormatTextNumbers(fTexts.Value(column), {year}), {unit}));
}

void TFrameReportSalesReport::InitializeReport()
{
    // Bands and FormatCaptions are pure virtual, so this has to run once the descendant's
    // constructor has set its columns. The captions are filled on a copy because FormatYear reads
    // the unfilled texts from fTexts.
    InitializeBrowser();
    fWorkplaceText = edWorkplace->Text();
    TNameValueList captions = fTexts;
    FormatCaptions(captions);
    dbgBrowser->SetCaptions(captions);
    dbgBrowser->SetBands(Bands());
}

void TFrameReportSalesReport::LoadTexts()
{
    TFrameReport::LoadTexts();
    // The sums show in their column's own number format, as its values do.
    std::vector<TSummaryItem> footer;
    std::vector<TGroupSummaries::TItem> sums;
    for (const QString& field : SummedColumns()) {
        footer.push_back({field, TSummaryKind::Sum});
        sums.push_back({field});
    }
    dbgBrowser->SetSummaries(footer);
    // Drops the group summaries an earlier call attached, so reloading the texts keeps only one.
    delete TGroupSummaries::Of(dbgBrowser->Model());
    new TGroupSummaries(dbgBrowser->Model(), sums);
}

void TFrameReportSalesReport::Refresh()
{
    TFrameReport::Refresh();
    // A fresh filter keeps only the keyword of the inherited one.
    TBrowseFilter filter;
    filter.SetKeyword(Filter().Keyword());
    RunReport(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(), *qryBrowser, filter);
    dbgBrowser->SetDataSet(qryBrowser.get());
}

void TFrameReportSalesReport::QueryAfterOpen()
{
    TFrameReport::QueryAfterOpen();
    // Returns to the row whose composite key the last scroll remembered.
    fTracker.Restore(*qryBrowser, *dbgBrowser);
}

void TFrameReportSalesReport::QueryAfterScroll()
{
    fTracker.Remember(*qryBrowser, *dbgBrowser);
}
