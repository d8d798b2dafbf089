#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "framework/Amount.h"
#include "ui/PrintOut_Ancestor.h"

class TEntrySalesInvoiceItem;

// The printed sales invoice: the customer and the document references, one row per product and
// price (lines of the same product, unit and price merged), the sub-total, the VAT at the invoice's
// own rate, the total, the total in Indonesian words and the currency line, then the undersigned.
// On a pre-printed form only the invoice's values print.
class TPrintOutSalesInvoice : public TPrintOutAncestor
{
    Q_OBJECT
public:
    TPrintOutSalesInvoice();
    ~TPrintOutSalesInvoice() override;

    void Print() override;

    QString RegularQualifier;
    QString DiscountQualifier;
    QString DateFormat;
    bool ViewProductId = false;
    QString CurrencyInfoQualifier;
    QString BaseCurrencyId;
    QString CurrencySymbol;
    QString UndersignedName;
    QString UndersignedPosition;

    TAmount SubTotal;
    TAmount VAT;
    TAmount Total;
    // "# words #" of the total.
    QString SayIt;
    QString CurrencyInfo;

protected:
    void LoadData() override;
    void PrepareLayout() override;

private:
    std::vector<std::unique_ptr<TEntrySalesInvoiceItem>> fGroups;
    QString fSignedPlace;
    QString fDate;
};
