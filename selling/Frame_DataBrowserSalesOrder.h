#pragma once

#include "selling/Frame_DataBrowserOrderDocument.h"

// The sales orders: the status picked is written even when it is the order's already.
class TFrameDataBrowserSalesOrder : public TFrameDataBrowserOrderDocument
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserSalesOrder(QWidget* parent = nullptr);

protected:
    void DeleteOrder(const QString& workplaceId, const QString& id) override;
    void SetOrderStatus(const QString& workplaceId, const QString& id, const QString& statusId) override;
    void PrintOrder(const QString& workplaceId, const QString& id) override;
};
