#pragma once

#include <QColor>

#include "fixedassets/Frame_FixedAssetList.h"

// The disposal requests of the user's workplace in a date range, grouped by their state (waiting,
// approved, disposed and closed); waiting requests stand out in light red. Only a waiting request
// can be deleted.
class TFrameDataBrowserFixedAssetDisposalRequest : public TFrameFixedAssetList
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserFixedAssetDisposalRequest(QWidget* parent = nullptr);

    void Refresh() override;
    // A list of documents: "Delete all" is not offered.
    void EmptyEntries() override {}

    // The state text of a dataset row: "0 ~ WAIT FOR APPROVED", "1 ~ APPROVED" or
    // "2 ~ DISPOSED & CLOSED".
    QString RowStatus(int row) const;
    // The background of a row that is not selected: light red while it waits, else invalid.
    QColor RowBackground(int row) const;

protected:
    void DeleteRecord() override;
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    void EnableDelete();
};
