#pragma once

#include "fixedassets/Frame_FixedAssetList.h"

// The disposals of the user's workplace in a date range with their request, method and receiver.
// Deleting a disposal undoes its cash-ins and reopens its request.
class TFrameDataBrowserFixedAssetDisposal : public TFrameFixedAssetList
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserFixedAssetDisposal(QWidget* parent = nullptr);

    void Refresh() override;
    // A list of documents: "Delete all" is not offered.
    void EmptyEntries() override {}

protected:
    void DeleteRecord() override;
};
