#pragma once

#include "inventory/Frame_ReportStockHistory.h"

class QLabel;
class QLineEdit;

// The stock card by lot: an opening row per lot with a balance, then the movements, grouped by lot,
// with the balance of the current row's lot below the grid.
class TFrameReportStockHistoryByLot : public TFrameReportStockHistory
{
    Q_OBJECT
public:
    explicit TFrameReportStockHistoryByLot(QWidget* parent = nullptr);

    void Refresh() override;
    void LoadTexts() override;
    // The balance of the current row's lot, up to the end date, into the label and the edit.
    void UpdateLotBalance();

    QLabel* lblQtyBalance;
    QLineEdit* edQtyBalance_Float;

protected:
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;
};
