#pragma once

#include <QString>

#include "ui/PrintOut_Ancestor.h"

// The printed delivery order: the warehouse, the customer and its contact, one row per line with
// its lot and the quantity both in the line's unit and in the product's own unit, then the person
// printing it and the one who acknowledges the delivery. On a pre-printed form only the order's
// values print.
class TPrintOutDeliveryOrder : public TPrintOutAncestor
{
    Q_OBJECT
public:
    TPrintOutDeliveryOrder();

    void Print() override;

    QString DateFormat;
    QString KnownName;
    QString KnownByTag;
    QString KnownByPosition;
    QString EmployeePosition;

    // A quantity as printed: exactly, two decimals with thousands separators.
    static QString QuantityText(double qty);

protected:
    void LoadData() override;
};
