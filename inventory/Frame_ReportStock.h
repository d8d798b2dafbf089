#pragma once

#include "framework/NameValueList.h"
#include "ui/Frame_Report.h"

class IStock;
class QCheckBox;

// The stock position of the user's workplace: per warehouse and product the balance in the
// product's unit and in its smallest unit and the stock value, grouped by workplace. A good-stock
// row at or below its product's minimum is painted red. The two stock cards read their product and
// warehouse from the row chosen here.
class TFrameReportStock : public TFrameReport
{
    Q_OBJECT
public:
    explicit TFrameReportStock(QWidget* parent = nullptr);

    void Refresh() override;
    void ResetDateRange() override;
    void LoadTexts() override;

    // The stock types the good-stock setting lists, its comma list split and trimmed.
    QStringList GoodStockTypes() const { return fGoodStockTypes; }
    // The row of the memory table is painted red with white text: not selected, a good stock type,
    // its balance not above the minimum of its product.
    bool IsPaintedRed(int row, bool selected) const;
    // The current row's value of the field ("" without a row).
    QString CurrentValue(const QString& field) const;

    IStock* StockManager = nullptr;
    TNameValueList MinimumList;
    QCheckBox* checkShowGoodStockOnly;
    QCheckBox* checkShowNonSampleOnly;

protected:
    // The position is kept by the row's stock id.
    void QueryAfterScroll() override;

private:
    void ReadSettings();

    QString fGoodStockTypesText;
    QStringList fGoodStockTypes;
};
