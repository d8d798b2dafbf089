/*
 * Container with three tabs: stock position, stock card and stock card by lot. Each frame sits in
 * a vertical layout on a named page. Because the pages share one tab widget, the cards' ancestor
 * search finds the position frame.
 */
#include "inventory/Frame_WrapperStockCard.h"

#include <QVBoxLayout>

#include "inventory/Frame_ReportStock.h"
#include "inventory/Frame_ReportStockHistory.h"
#include "inventory/Frame_ReportStockHistoryByLot.h"
#include "ui/NamedControl.h"
#include "ui/WindowRegistry.h"

REGISTER_FRAME(TFrameWrapperStockCard)

namespace {
// Creates the frame with the page as its parent and stores it through the member reference; the
// tab caption starts empty.
template <typename TFrame>
QWidget* AddTab(QTabWidget* pageControl, const char* tabName, TFrame*& frame)
{
    auto* page = NewNamed<QWidget>(pageControl, tabName);
    auto* layout = new QVBoxLayout(page);
    frame = new TFrame(page);
    layout->addWidget(frame);
    pageControl->addTab(page, QString());
    return page;
}
}  // namespace

TFrameWrapperStockCard::TFrameWrapperStockCard(QWidget* parent)
    : TFrameWrapper(QStringLiteral("FrameWrapperStockCard"), parent)
{
    tsStock = AddTab(pageControl, "tsStock", FrameReportStock);
    tsStockHistory = AddTab(pageControl, "tsStockHistory", FrameReportStockHistory);
    tsStockHistoryByLot = AddTab(pageControl, "tsStockHistoryByLot", FrameReportStockHistoryByLot);
    InitializeWrapper();
}
