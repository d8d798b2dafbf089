#pragma once

#include "reference/CompositeKeyTracker.h"
#include "ui/Frame_DataBrowser.h"

class IDeliveryGood;

// The sample rows of the deliveries of the user's workplace with what the customer reported on
// them, grouped by delivery. The results of a delivery are edited together; nothing is added here.
class TFrameDataBrowserCustomerTestingResult : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserCustomerTestingResult(QWidget* parent = nullptr);

    void Refresh() override;
    void LoadTexts() override;
    // Asks "Conf__DeleteEntry", then removes the results of the current row's whole delivery.
    void DeleteEntry() override;

    IDeliveryGood* DeliveryGoodManager = nullptr;

protected:
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    TCompositeKeyTracker fTracker;
    QString fDeleteQuestion;
};
