#pragma once

#include "inventory/InterfaceStock.h"
#include "ui/Frame_Report.h"

class IStock;
class TFrameReportStock;

// The stock card of the warehouse and product chosen in the stock position: the balance before the
// first day, then every movement, grouped by warehouse. It follows the position only on its own
// search.
class TFrameReportStockHistory : public TFrameReport
{
    Q_OBJECT
public:
    explicit TFrameReportStockHistory(QWidget* parent = nullptr);

    void Refresh() override;
    void ResetDateRange() override;
    void LoadTexts() override;

    IStock* StockManager = nullptr;
    // "SMALLEST" counts in each product's smallest unit, anything else in its own unit.
    QString UomType;

protected:
    // The descendant calls InitializeBrowser and ReadSettings once its controls are there.
    TFrameReportStockHistory(const QString& name, bool byLot, QWidget* parent);
    // The stock position on the same page; nullptr when there is none. Searched once.
    TFrameReportStock* PositionFrame();
    // The user's workplace, the chosen row's warehouse and product, and the good stock types while
    // the position shows good stock only.
    TStockFilter CardFilter();
    // Whether the position has a row chosen; without one the card stays empty.
    bool HasChosenProduct();
    void QueryAfterScroll() override;
    QString CurrentValue(const QString& field) const;
    void ReadSettings();

private:
    TFrameReportStock* fPosition = nullptr;
    bool fPositionSearched = false;
};
