#pragma once

#include <QString>

#include "ui/PrintOut_Ancestor.h"

// The printed shipping list of a delivery of goods: the shipping references, the customer with its
// address, one row per delivered line with the quantity both in the delivered unit and in the
// product's own unit, then the security and warehouse signatures. The delivery dialog prints it
// by class name (TPrintOutRegistry).
class TPrintOutShippingList : public TPrintOutAncestor
{
    Q_OBJECT
public:
    TPrintOutShippingList();

    static QString ClassName() { return QStringLiteral("TPrintOutShippingList"); }

    void Print() override;

    QString DateFormat;
    bool ViewProductId = false;
    QString SecurityPerson;
    QString SecurityPosition;
    QString WarehousePerson;
    QString WarehousePosition;
    QString KnownByTag;

protected:
    void LoadData() override;
};
