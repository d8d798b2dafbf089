#pragma once

#include "selling/Frame_DataBrowserOrderDocument.h"

// The delivery orders: picking the status the order has already writes nothing.
class TFrameDataBrowserDeliveryOrder : public TFrameDataBrowserOrderDocument
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserDeliveryOrder(QWidget* parent = nullptr);

protected:
    void DeleteOrder(const QString& workplaceId, const QString& id) override;
    void SetOrderStatus(const QString& workplaceId, const QString& id, const QString& statusId) override;
    void PrintOrder(const QString& workplaceId, const QString& id) override;
};
