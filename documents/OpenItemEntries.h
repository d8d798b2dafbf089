#pragma once

#include <QDateTime>
#include <QString>

#include "framework/Amount.h"
#include "framework/Commons.h"

// The members a payable and a receivable have under the same names: the invoice or opening
// balance, its terms, currency and rates, the two parts' balances and paid dates, and its journal.
// Each side's record adds its id, its party, what only it has, and its payments.
class TEntryOpenItem : public TEntryNonDocument
{
public:
    QString szWorkplaceId;
    QString szInvoiceId;
    bool isReturn = false;
    QString szAnnotation;
    QString szPaymentTermId;
    qint32 intDueDays = 0;
    double decDiscount = 0;
    qint32 intDiscountDays = 0;
    QDateTime dtmDueDate;
    QDateTime dtmDiscountDue;
    TAmount decAmount;
    QString szCurrencyId;
    double decExchangeRate = 0;
    double decTaxationExchangeRate = 0;
    TAmount decBalance;
    TAmount decBalanceFiscal;
    TAmount decBalanceFiscalBase;
    TAmount decBaseAmount;
    TAmount decPaymentDiscount;
    TAmount decDiscountAmount;
    TAmount decTaxBaseAmount;
    bool isTaxable = false;
    bool isBeginningBalance = false;
    QDateTime dtmInvoiceDate;
    QDateTime dtmSystemDate;
    QString szJournalReferenceId;
    QDateTime dtmPaidDate;
    QDateTime dtmPaidDateFiscal;
};

// The members a payment of a payable or of a receivable has under the same names. Its value is
// decGiroAmount when above 0, else decAmount. Each side's record adds the id of what it pays and
// the key of its cash document.
class TEntryOpenItemPayment : public TEntryNonDocument
{
public:
    bool isFiscalPayment = false;
    QString szCurrencyId;
    double decExchangeRate = 0;
    QString szAccountIdDiscount;
    QString szAccountNameDiscount;
    qint64 intPaymentId = 0;
    QDateTime dtmPaymentDate;
    TAmount decAmount;
    TAmount decGiroAmount;
    QString szGiroNumber;
    QDateTime dtmDueDate;
    QString szWorkplaceId;
    QString szBankId;
    QString szGiroId;
    QString szGiroStatusId;
    QString szAccountId;
    QString szAccountName;
    QString szAnnotation;
    QDateTime dtmClearanceDate;
    QString szNote;
};
