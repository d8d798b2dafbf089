#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

#include "framework/Amount.h"
#include "framework/InterfaceManager.h"
#include "framework/Sql.h"

class IJournal;

// The settlement of payments against a payable or a receivable: the steps both twins take in the
// same order on their own tables. The twins keep what differs (which cash document a payment
// makes, on which side, the party's accounts); this class keeps the locks, the paid marks, the
// pay-off journal and the discount bookkeeping, and the small arithmetic they share.
namespace Documents {

// The statements of one twin, each with its "%s" arguments in the order noted.
struct TSettlementSql
{
    const char* lock;                    // (id, workplace): the row, FOR UPDATE
    const char* lockAnyWorkplace;        // (id)
    const char* paymentOwner;            // (payment id, workplace): the id the payment pays
    const char* lastPaymentId;           // (id): its newest payment
    const char* isFiscalPayment;         // (payment id)
    const char* processGiro;             // (workplace, payment id, status)
    const char* getPaidDate;             // (id)
    const char* getPaidDateFiscal;       // (id)
    const char* setPaidDate;             // (id, date)
    const char* setPaidDateFiscal;       // (id, date)
    const char* unsetPaidDate;           // (id)
    const char* unsetPaidDateFiscal;     // (id)
    const char* resetBalanceFiscal;      // (id, in base)
    const char* isPaidOff;               // (id)
    const char* getPaidOffReference;     // (id)
    const char* updatePaidOffReference;  // (id, reference)
    const char* getDiscountDocument;     // (id): transaction id of the discount's cash document
    const char* updateDiscountDocument;  // (id, transaction id)
    const char* updatePaymentDiscount;   // (id, amount)
};

// What a settlement of one payment works with, and the document it makes.
struct TSettle
{
    enum TRoute { Refund, Payment, Overpayment, LessPayment };
    TAmount value;
    TAmount rest;
    bool fiscal = false;
    bool inBase = false;  // a fiscal payment in the base currency of its workplace
    TRoute route = Payment;
};

// The figures of a payable or receivable a settlement reads.
struct TSettleBalances
{
    qint64 id = 0;
    bool isReturn = false;
    TAmount balance;
    TAmount balanceFiscal;
    double exchangeRate = 0;
    double taxationRate = 0;
};

// The pay-off journal of the rest no longer owed: the party's account (line 1) against the
// less-payment account (line 2), the difference of the rates on the gain/loss account (line 3).
struct TLessPaymentJournal
{
    QString workplaceId;
    QString objectId;
    QString typeId;
    QString userId;
    QString subjectId;
    QString annotation;
    QString partyAccountId;
    QString lessPaymentAccountId;
    QString gainLossAccountId;
    bool partyOnDebit = false;  // a payable's rest leaves the debt: its account is debited
};

// What a payment may be, checked by the payable and receivable managers as their payment dialogs
// check it: never 0 (the amount entered is its giro amount, else its amount), of the sign the
// part's payments take (below 0 only for a sales return's refund), and, while the payment amount
// guard is on, not beyond what is open of the part it pays. Each text from the manager's section.
struct TPaymentTexts
{
    QString none;         // the amount entered is 0
    QString sign;         // the amount entered has the other sign
    QString overpayment;  // beyond what is open; "%s": the open amount and its currency
};
// The amount the payment was entered with: its giro amount, else its amount.
TAmount EnteredAmount(TAmount amount, TAmount giroAmount);
// What is open of the part a payment pays: the base balance, or the VAT balance (at the taxation
// rate when the fiscal payment is in the base currency).
TAmount OpenAmount(const TSettleBalances& b, bool fiscal, bool inBase);
// Throws EAppError with the text of the first rule the amount breaks.
void RequirePayment(TAmount entered, bool negative, TAmount open, bool guard, const QString& currencyId,
                    const TPaymentTexts& texts);

// Half to even at four decimals, as every journal line.
TAmount Round(double value);
TAmount Times(TAmount amount, double rate);
TAmount Abs(TAmount amount);
bool SameId(const QString& a, const QString& b);
// The text with its first "%s" replaced by the value (a message of the language file).
QString FillFirst(QString text, const QString& value);

class TSettlement
{
public:
    TSettlement(IManager& manager, const TSettlementSql& sql) : fManager(manager), fSql(sql) {}

    // Locks the row of the user's workplace (of any when the user has none); false when there is
    // none. Every writer starts here, so that two clients on one document follow each other.
    bool Lock(qint64 id, const QString& userWorkplace);
    // The document the payment of the workplace pays; 0 when none.
    qint64 PaymentOwner(qint64 paymentId, const QString& workplaceId);
    qint64 LastPaymentId(qint64 id);
    // Marks the stored payment cleared.
    void MarkCleared(const QString& workplaceId, qint64 paymentId);

    QDate PaidDate(qint64 id, bool fiscal);
    // The later of both parts' paid dates (invalid when neither is paid).
    QDate LatestPaidDate(qint64 id);
    bool IsPaidOff(qint64 id);
    void SetPaidDate(qint64 id, const QDate& date);
    void UnsetPaidDate(qint64 id);
    // Refuses (EAppError) a payment of a part already paid.
    void CheckPaymentAllowed(qint64 id, bool fiscal, const QString& taxWasPaidOff, const QString& taxBaseWasPaidOff);
    // Refuses a pay-off of a document already paid off, a return and one without any payment.
    void CheckPayOff(qint64 id, bool isReturn, bool hasPayment, const QString& paidOff, const QString& returned,
                     const QString& noPayment);

    // The paid marks of a cleared payment of that value, dated by the payment, and the document
    // it makes: a fiscal payment pays its part whatever its value; the goods part is paid once
    // paid above its balance (a return: once anything is left).
    TSettle Mark(const TSettleBalances& b, TAmount value, bool fiscal, bool inBase, const QDate& date);
    // Unmarks the part the payment paid (before the payment goes).
    void UnmarkPart(qint64 id, qint64 paymentId);

    // Books the pay-off journal of the part's rest, dated by the part's paid date, and stores its
    // reference: the rest leaves at the document's rate and is written off at middleRate(date)
    // (a fiscal rest in the base currency at the taxation rate on both sides).
    void BookLessPayment(const TSettleBalances& b, const TSettle& s,
                         const std::function<double(const QDate&)>& middleRate, IJournal& journals,
                         TLessPaymentJournal j);
    // The pay-off journal goes with the goods part's paid mark; nothing when there is none.
    void RemovePaidOffJournal(qint64 id, const QString& userWorkplace, IJournal& journals);

    // The early-payment discount due now: 0 for a return, before both parts are paid, once one was
    // granted, after the window, or when it comes to nothing.
    TAmount DiscountDue(qint64 id, bool isReturn, const QDate& discountDue, TAmount taxBase, double discount);
    void StoreDiscount(qint64 id, TAmount amount, qint64 transactionId);
    // Removes the granted discount: its document (through remove), its reference and amount.
    void RemoveDiscount(qint64 id, const std::function<void(qint64)>& remove);

private:
    QString First(const char* sql, TSqlValues values);
    qint64 SelectId(const char* sql, TSqlValues values);
    QDate SelectDate(const char* sql, TSqlValues values);
    bool SelectFlag(const char* sql, TSqlValues values);

    IManager& fManager;
    const TSettlementSql& fSql;
};

}  // namespace Documents
