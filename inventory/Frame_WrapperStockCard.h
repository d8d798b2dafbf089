#pragma once

#include "ui/Frame_Wrapper.h"

class TFrameReportStock;
class TFrameReportStockHistory;
class TFrameReportStockHistoryByLot;

// The stock position, the stock card and the stock card by lot of the user's workplace, each in
// its tab; the cards read their product from the position's chosen row.
class TFrameWrapperStockCard : public TFrameWrapper
{
    Q_OBJECT
public:
    explicit TFrameWrapperStockCard(QWidget* parent = nullptr);

    QWidget* tsStock;
    TFrameReportStock* FrameReportStock;
    QWidget* tsStockHistory;
    TFrameReportStockHistory* FrameReportStockHistory;
    QWidget* tsStockHistoryByLot;
    TFrameReportStockHistoryByLot* FrameReportStockHistoryByLot;
};
