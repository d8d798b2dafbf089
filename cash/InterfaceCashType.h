#pragma once

#include <QString>

#include "framework/InterfaceManager.h"

// The codes that say what made a cash document; stored in szCashTypeId of the documents and of
// their cash flow rows.
class TCashTypeConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TCashType"); }
    static QString CashIn() { return QStringLiteral("In"); }
    static QString CashOut() { return QStringLiteral("Out"); }
    static QString CashTransferIn() { return QStringLiteral("CashTransferIn"); }
    static QString CashTransferOut() { return QStringLiteral("CashTransferOut"); }
    static QString DepositInTransit() { return QStringLiteral("DepositInTransit"); }
    static QString OutstandingChecks() { return QStringLiteral("OutstandingChecks"); }
    static QString PayablePayment() { return QStringLiteral("PayablePayment"); }
    static QString ReceivablePayment() { return QStringLiteral("ReceivablePayment"); }
    static QString Payroll() { return QStringLiteral("Payroll"); }
    static QString FixedAssetAcquisition() { return QStringLiteral("FixedAssetAcquisition"); }
    static QString FixedAssetDisposal() { return QStringLiteral("FixedAssetDisposal"); }
    static QString CashAdvance() { return QStringLiteral("CashAdvance"); }
    static QString DepositReturn() { return QStringLiteral("DepositReturn"); }
};

// The cash types the database knows.
class ICashType : public IManager
{
public:
    // True for the types that bring money in; an unknown type is false.
    virtual bool IsDebit(const QString& cashTypeId) = 0;
};
