#pragma once

#include <QColor>

#include "fixedassets/Frame_FixedAssetList.h"

class QCheckBox;
class QPushButton;

// The acquisitions of the user's workplace that are not disposed, one book at a time (the fiscal
// book while checkViewFiscal is checked), grouped by department and division; expired ones are
// drawn light red.
class TFrameDataBrowserFixedAssetAcquisition : public TFrameFixedAssetList
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserFixedAssetAcquisition(QWidget* parent = nullptr);

    void Refresh() override;
    // A list of documents: "Delete all" is not offered.
    void EmptyEntries() override {}
    void bDepreciateClick();
    void checkViewFiscalChange();

    QCheckBox* checkViewFiscal;
    QPushButton* bDepreciate;

    // The background of an expired row's cells.
    static QColor ExpiredColor() { return QColor(255, 204, 204); }
    // The background the grid paints under the cells of a dataset row that is not selected:
    // ExpiredColor for an expired acquisition, else an invalid colour (the grid's own).
    QColor RowBackground(int row) const;

protected:
    void DeleteRecord() override;

private:
    QString fLargestUomId, fSmallestUomId;
};
