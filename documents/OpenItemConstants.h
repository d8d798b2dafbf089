#pragma once

#include <QString>

// The settings (read per workplace under the side's manager name) and message keys payables and
// receivables share, word for word; each side's constants class adds its own.
class TOpenItemConstants
{
public:
    static QString PaymentAmountGuardKey() { return QStringLiteral("Activate the payment amount guard"); }
    static QString DefaultPaymentAnnotationKey() { return QStringLiteral("Default annotation for payment"); }
    static QString VatJournalAnnotationKey() { return QStringLiteral("Annotation for VAT journal entry"); }
    static QString LessPaymentAccountKey() { return QStringLiteral("Account id for less payment"); }
    static QString OverpaymentAccountKey() { return QStringLiteral("Account id for overpayment"); }
    static QString LessPaymentAnnotationKey() { return QStringLiteral("Annotation for less payment"); }
    static QString ViewOlderEntriesKey()
    {
        return QStringLiteral("The users are allowed to view the entries that are older than the financial year");
    }
    static QString JournalEntryNotFoundKey() { return QStringLiteral("Exception__JournalEntryNotFound"); }
    static QString TaxWasPaidOffKey() { return QStringLiteral("Exception__TaxWasPaidOff"); }
    static QString TaxBaseWasPaidOffKey() { return QStringLiteral("Exception__TaxBaseWasPaidOff"); }
    static QString PreviousPaymentNotFoundKey() { return QStringLiteral("Exception__PreviousPaymentNotFound"); }
    // The paid states a list filters on (TBrowseFilter::SetStatuses): open while the goods part or
    // the VAT part is unpaid, paid off once both are.
    static QString OpenStatus() { return QStringLiteral("OPEN"); }
    static QString PaidOffStatus() { return QStringLiteral("PAIDOFF"); }
};
