#pragma once

#include <QString>

#include "framework/Amount.h"
#include "framework/BrowseFilter.h"
#include "framework/InterfaceManager.h"
#include "purchasing/InterfaceSupplier.h"

// The factory key of the payable manager.
class TPayableConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TPayable"); }
};

// What other areas use of the payables: the payments paid (partly) by giro and their clearing,
// the payables of an order and a supplier's outstanding credit. The manager, its views and its
// payment tables belong to purchasing.
class IPayable : public IManager
{
public:
    // The payable payments with a giro part (decGiroAmount > 0), of any status, matching the
    // keyword and in the filter's workplace. Columns: intPaymentId, intPayableId, dtmPaymentDate,
    // dtmDueDate, decAmount, decGiroAmount, szBankId, szWorkplaceId, szWpName, szPOId,
    // szGiroNumber, szGiroId, szGiroStatusId.
    virtual void PrepareDataBrowserIssuedCheck(TQuery& dataset, const TBrowseFilter& filter) = 0;
    // Gives the payment's giro that status, with the giro of its cash-out document; one
    // transaction, committed or rolled back whole.
    virtual void ProcessGiro(const QString& giroStatusId, qint64 paymentId) = 0;
    // True when a payable of any workplace refers to a purchase order of that id.
    virtual bool IsEntryExistByPOId(const QString& poId) = 0;
    // What the supplier's payables still owe, over every workplace; 0 when nothing.
    virtual TAmount GetOutstandingCredit(const QString& supplierId) = 0;
};
