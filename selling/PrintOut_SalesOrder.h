#pragma once

#include <QString>

#include "ui/PrintOut_Ancestor.h"

class TEntrySalesOrder;

// The printed sales order: the customer and the terms, one row per line (discount lines negative),
// the sub-total, the VAT at the order's own rate and the total, then the salesman and the approver.
// The texts of the printout settings (owner "TCommon") fill the approver and the positions; on a
// pre-printed form only the order's values print.
class TPrintOutSalesOrder : public TPrintOutAncestor
{
    Q_OBJECT
public:
    TPrintOutSalesOrder();

    void Print() override;

    QString DiscountQualifier;
    QString DateFormat;
    QString ApprovedBy;
    QString ApprovedByTag;
    QString ApprovedByPosition;
    QString SalesmanPosition;

    // "1" is the pre-printed form; any other text, a non-number included, is plain paper.
    static bool IsPrePrintedSetting(const QString& value);

protected:
    void LoadData() override;
};
