#pragma once

#include <memory>

#include "framework/Query.h"
#include "ui/Dialog_Edit.h"

class IDeliveryGood;
class QLineEdit;
class TLineGrid;
class TLineNavigator;
class TFrameDataBrowserCustomerTestingResult;

// The results of every sample row of one delivery, edited together: the customer's result, the
// counter type and notes; the rows themselves are the delivery's and stay as they are.
class TDialogEditCustomerTestingResult : public TDialogEdit
{
    Q_OBJECT
public:
    TDialogEditCustomerTestingResult(const QString& entryKey, const QString& title, int mode);
    ~TDialogEditCustomerTestingResult() override;

    IDeliveryGood* DeliveryGoodManager = nullptr;
    QLineEdit* edDeliveryId;
    QLineEdit* edCustomerId;
    QLineEdit* edCustomerName;
    QLineEdit* edProduct;
    QLineEdit* edSampleKindId;
    TLineGrid* dbgStock;
    TLineNavigator* navStock;
    std::unique_ptr<TMemTable> tbmStock;

protected:
    TRefusal Validate() override { return Accepted(); }
    void LoadEntry() override;
    // Writes every row of the delivery again, then the list searches again.
    void UpdateEntry() override;
    void AddEntry() override {}

private:
    TFrameDataBrowserCustomerTestingResult* OwningList() const;
    void tbmStockAfterScroll();
};
