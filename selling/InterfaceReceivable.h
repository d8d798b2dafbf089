#pragma once

#include <QString>

#include "framework/BrowseFilter.h"
#include "framework/InterfaceManager.h"
#include "selling/InterfaceCustomer.h"
#include "selling/InterfaceDeliveryOrder.h"

// The factory key of the receivable manager; the customers' and delivery orders' keys live in their
// own headers.
class TReceivableConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TReceivable"); }
};

// What the cash area and the sales invoices use of the receivables: the payments received (partly)
// by giro, their clearing, and whether an invoice has a receivable. The manager, its views and its
// payment tables belong to selling.
class IReceivable : public IManager
{
public:
    // The receivable payments with a giro part (decGiroAmount > 0), of any status, matching the
    // keyword and in the filter's workplace. Columns: intPaymentId, intReceivableId,
    // dtmPaymentDate, dtmDueDate, decAmount, decGiroAmount, szBankId, szWorkplaceId, szWpName,
    // szInvoiceId, szGiroNumber, szGiroId, szGiroStatusId.
    virtual void PrepareDataBrowserIssuedCheck(TQuery& dataset, const TBrowseFilter& filter) = 0;
    // Gives the payment's giro that status, with the giro of its cash-in document; one
    // transaction, committed or rolled back whole.
    virtual void ProcessGiro(const QString& giroStatusId, qint64 paymentId) = 0;
    // True when a receivable refers to the invoice (asked by its number alone): such an invoice
    // can no longer be changed or deleted.
    virtual bool IsEntryExistByInvoiceId(const QString& invoiceId) = 0;
};
