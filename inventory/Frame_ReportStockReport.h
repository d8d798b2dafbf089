#pragma once

#include "ui/Frame_Report.h"

class IStock;
class ISupplier;
class QLabel;
class TPickEdit;

// The yearly stock report: per product of the regular category its ready stock, incoming and
// outgoing quantities for the two fiscal years before the current one and the current one, then
// month by month for the current one, all in the report's base unit; a supplier narrows it to that
// supplier's products of the user's workplace.
class TFrameReportStockReport : public TFrameReport
{
    Q_OBJECT
public:
    explicit TFrameReportStockReport(QWidget* parent = nullptr);

    void Refresh() override;
    void LoadTexts() override;

    // The quantity columns the grid shows, in order.
    static QStringList QuantityColumns();

    IStock* StockManager = nullptr;
    ISupplier* SupplierManager = nullptr;
    QString BaseUomId;
    QLabel* lblSupplier;
    TPickEdit* edSupplier;

protected:
    void QueryAfterScroll() override;

private:
    void CaptionColumns();
    QString fWorkplaceText;
};
