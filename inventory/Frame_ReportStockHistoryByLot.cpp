/*
 * Stock card by lot: adds a read-only balance panel under the grid and fetches history by lot.
 * After the grid opens and after each scroll, it fills the panel with the total of the current
 * row's lot.
 */
#include "inventory/Frame_ReportStockHistoryByLot.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include "inventory/Frame_ReportStock.h"
#include "inventory/InterfaceStock.h"
#include "inventory/StockReportFields.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/NamedControl.h"

TFrameReportStockHistoryByLot::TFrameReportStockHistoryByLot(QWidget* parent)
    : TFrameReportStockHistory(QStringLiteral("FrameReportStockHistoryByLot"), true, parent)
{
    auto* balance = NewNamed<QFrame>(this, "pnlQtyBalance");
    lblQtyBalance = NewNamed<QLabel>(balance, "lblQtyBalance");
    edQtyBalance_Float = NewNamed<QLineEdit>(balance, "edQtyBalance_Float");
    edQtyBalance_Float->setReadOnly(true);
    edQtyBalance_Float->setAlignment(Qt::AlignRight);
    auto* row = new QHBoxLayout(balance);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(lblQtyBalance);
    row->addWidget(edQtyBalance_Float);
    // The balance panel goes directly after the grid in the frame's layout.
    FrameLayout()->insertWidget(FrameLayout()->indexOf(dbgBrowser) + 1, balance);
    InitializeBrowser();
    ReadSettings();
}

void TFrameReportStockHistoryByLot::LoadTexts()
{
    TFrameReportStockHistory::LoadTexts();
    lblQtyBalance->setText(fTexts.Value(QStringLiteral("Caption__QtyBalance")));
}

void TFrameReportStockHistoryByLot::Refresh()
{
    // Calls TFrameReport::Refresh directly rather than the parent's Refresh, so only the by-lot
    // fetch runs.
    TFrameReport::Refresh();
    if (!HasChosenProduct()) {
        tbmBrowser.EmptyTable();
    } else {
        // Not null here, because HasChosenProduct has just found a position with a product.
        TFrameReportStock* position = PositionFrame();
        const TBrowseFilter search = Filter();
        StockManager->FetchStockHistoryByLot(position->CurrentValue(QStringLiteral("szWorkplaceId")), UomType,
                                             search.DateFrom(), search.DateTo(), tbmBrowser, search.Keyword(),
                                             CardFilter());
    }
    StockReportFields::NumberRows(tbmBrowser);
    BindBrowser();
}

void TFrameReportStockHistoryByLot::UpdateLotBalance()
{
    if (dbgBrowser->CurrentRow() < 0 || !HasChosenProduct())
        return;
    // The lot as stored: a movement without a lot shows a label but asks for the empty lot.
    const QString lot = CurrentValue(StockReportFields::StoredLotField());
    const TBrowseFilter search = Filter();
    QString uomId;
    // GetTotalStockLot fills uomId. The label gets the unit appended only when uomId is not empty;
    // otherwise it keeps its last text.
    const double balance =
        StockManager->GetTotalStockLot(uomId, lot, QDate(), search.DateTo(), UomType, search.Keyword(), CardFilter());
    if (!uomId.isEmpty())
        lblQtyBalance->setText(fTexts.Value(QStringLiteral("Caption__QtyBalance")) +
                               QStringLiteral(" (%1)").arg(uomId));
    // Two decimals in the current locale: a balance of 12.5 shows as "12.50" in an English locale.
    edQtyBalance_Float->setText(QLocale().toString(balance, 'f', 2));
}

void TFrameReportStockHistoryByLot::QueryAfterOpen()
{
    TFrameReportStockHistory::QueryAfterOpen();
    UpdateLotBalance();
}

void TFrameReportStockHistoryByLot::QueryAfterScroll()
{
    TFrameReportStockHistory::QueryAfterScroll();
    Attempt([this] { UpdateLotBalance(); });
}
