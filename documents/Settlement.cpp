/*
 * Runs the settlement steps that a payable and a receivable share, each twin on its own tables.
 * Free helpers do the amount arithmetic and the checks on an entered payment. TSettlement fills
 * the twin's TSettlementSql statements with values and runs them through the manager; it holds
 * only references to both, so they must outlive it. A payment is usually locked first, then
 * checked, marked by Mark (which chooses the route), and possibly written off by BookLessPayment.
 * RemovePaidOffJournal, UnmarkPart and RemoveDiscount undo the stored marks.
 */
#include "documents/Settlement.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "documents/DocumentServices.h"
#include "framework/Errors.h"
#include "ledger/InterfaceJournal.h"

namespace Documents {

TAmount Round(double value)
{
    return TJournalBuilder::Round(value);
}

TAmount Times(TAmount amount, double rate)
{
    // Goes through double and rounds the product, e.g. 100.00 at 1.95583 gives 195.583 and is then
    // rounded as a journal line.
    return Round(amount.ToDouble() * rate);
}

TAmount Abs(TAmount amount)
{
    return amount < TAmount() ? -amount : amount;
}

TAmount EnteredAmount(TAmount amount, TAmount giroAmount)
{
    // A zero giro amount means none was entered, so the plain amount counts.
    return giroAmount.IsZero() ? amount : giroAmount;
}

TAmount OpenAmount(const TSettleBalances& b, bool fiscal, bool inBase)
{
    // inBase matters only for the fiscal part, e.g. balanceFiscal 20.00 at taxationRate 7.5 gives
    // 150.00.
    if (!fiscal)
        return b.balance;
    return inBase ? Times(b.balanceFiscal, b.taxationRate) : b.balanceFiscal;
}

void RequirePayment(TAmount entered, bool negative, TAmount open, bool guard, const QString& currencyId,
                    const TPaymentTexts& texts)
{
    // The rules are checked in order, and only the first one broken is reported.
    if (entered.IsZero())
        throw EAppError(texts.none);
    // negative must match the sign: entering -5 with negative false throws the sign text.
    if (negative != (entered < TAmount()))
        throw EAppError(texts.sign);
    // Magnitudes are compared so that refunds work too, and paying exactly what is open passes.
    // Open 80.00 against 100.00 entered fills "%s" with the currency id followed by 80.00.
    if (guard && Abs(open) < Abs(entered))
        throw EAppError(FillFirst(texts.overpayment, QStringLiteral("%1 %2").arg(currencyId, Abs(open).ToFixed(2))));
}

bool SameId(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString FillFirst(QString text, const QString& value)
{
    // Only the first "%s" is replaced; text without one comes back unchanged.
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}

QString TSettlement::First(const char* sql, TSqlValues values)
{
    const auto q = fManager.OpenQuery(TSql::Fill(QString::fromLatin1(sql), values));
    // Reads only the first column of the first row; with no row it returns an empty string.
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

qint64 TSettlement::SelectId(const char* sql, TSqlValues values)
{
    const auto q = fManager.OpenQuery(TSql::Fill(QString::fromLatin1(sql), values));
    // No row and NULL both give 0, which callers treat as "none".
    return q->Eof() || q->Fields(0).IsNull() ? 0 : q->Fields(0).AsInt64();
}

QDate TSettlement::SelectDate(const char* sql, TSqlValues values)
{
    const auto q = fManager.OpenQuery(TSql::Fill(QString::fromLatin1(sql), values));
    // No row or NULL gives an invalid date, which callers test with isValid.
    return q->Eof() || q->Fields(0).IsNull() ? QDate() : q->Fields(0).AsDate();
}

bool TSettlement::SelectFlag(const char* sql, TSqlValues values)
{
    const auto q = fManager.OpenQuery(TSql::Fill(QString::fromLatin1(sql), values));
    // No row or NULL counts as false.
    return !q->Eof() && !q->Fields(0).IsNull() && q->Fields(0).AsBoolean();
}

bool TSettlement::Lock(qint64 id, const QString& userWorkplace)
{
    // An empty workplace selects the statement that has no workplace filter.
    const auto q = fManager.OpenQuery(
        userWorkplace.isEmpty()
            ? TSql::Fill(QString::fromLatin1(fSql.lockAnyWorkplace), {TSql::Int(id)})
            : TSql::Fill(QString::fromLatin1(fSql.lock), {TSql::Int(id), TSql::Text(userWorkplace)}));
    // Success means that the locking query returned a row.
    return !q->Eof();
}

qint64 TSettlement::PaymentOwner(qint64 paymentId, const QString& workplaceId)
{
    return SelectId(fSql.paymentOwner, {TSql::Int(paymentId), TSql::Text(workplaceId)});
}

qint64 TSettlement::LastPaymentId(qint64 id)
{
    return SelectId(fSql.lastPaymentId, {TSql::Int(id)});
}

void TSettlement::MarkCleared(const QString& workplaceId, qint64 paymentId)
{
    fManager.ExecSQL(TSql::Fill(QString::fromLatin1(fSql.processGiro), {TSql::Text(workplaceId), TSql::Int(paymentId),
                                                                        TSql::Text(QStringLiteral("CLEARED"))}));
}

QDate TSettlement::PaidDate(qint64 id, bool fiscal)
{
    return SelectDate(fiscal ? fSql.getPaidDateFiscal : fSql.getPaidDate, {TSql::Int(id)});
}

QDate TSettlement::LatestPaidDate(qint64 id)
{
    return std::max(PaidDate(id, false), PaidDate(id, true));
}

bool TSettlement::IsPaidOff(qint64 id)
{
    return SelectFlag(fSql.isPaidOff, {TSql::Int(id)});
}

void TSettlement::SetPaidDate(qint64 id, const QDate& date)
{
    fManager.ExecSQL(TSql::Fill(QString::fromLatin1(fSql.setPaidDate), {TSql::Int(id), TSql::Date(date)}));
}

void TSettlement::UnsetPaidDate(qint64 id)
{
    fManager.ExecSQL(TSql::Fill(QString::fromLatin1(fSql.unsetPaidDate), {TSql::Int(id)}));
}

void TSettlement::CheckPaymentAllowed(qint64 id, bool fiscal, const QString& taxWasPaidOff,
                                      const QString& taxBaseWasPaidOff)
{
    // The message names the part that is already paid: the tax (fiscal) part or the tax base.
    if (PaidDate(id, fiscal).isValid())
        throw EAppError(fiscal ? taxWasPaidOff : taxBaseWasPaidOff);
}

void TSettlement::CheckPayOff(qint64 id, bool isReturn, bool hasPayment, const QString& paidOff,
                              const QString& returned, const QString& noPayment)
{
    // The checks run in this order, so a document already paid off reports that even if it is also
    // a return.
    if (!First(fSql.getPaidOffReference, {TSql::Int(id)}).isEmpty())
        throw EAppError(paidOff);
    if (isReturn)
        throw EAppError(returned);
    if (!hasPayment)
        throw EAppError(noPayment);
}

TSettle TSettlement::Mark(const TSettleBalances& b, TAmount value, bool fiscal, bool inBase, const QDate& date)
{
    const TSqlValue id = TSql::Int(b.id);
    TSettle s;
    s.value = value;
    s.fiscal = fiscal;
    // inBase is kept only for fiscal payments.
    s.inBase = fiscal && inBase;
    if (fiscal) {
        // The fiscal part is marked paid and its balance reset whatever the value, so a fiscal
        // mark is never conditional.
        s.rest = (s.inBase ? Times(b.balanceFiscal, b.taxationRate) : b.balanceFiscal) - value;
        fManager.ExecSQL(TSql::Fill(QString::fromLatin1(fSql.setPaidDateFiscal), {id, TSql::Date(date)}));
        fManager.ExecSQL(TSql::Fill(QString::fromLatin1(fSql.resetBalanceFiscal), {id, TSql::Bool(s.inBase)}));
    } else {
        s.rest = b.balance - value;
        // The goods part is marked only once. It is marked when the payment exceeds the balance
        // (100 balance, 120 paid gives rest -20), or, for a return, when something is left.
        if (!PaidDate(b.id, false).isValid() && (s.rest < TAmount() || (b.isReturn && s.rest > TAmount())))
            SetPaidDate(b.id, date);
    }
    // This re-reads the mark after the writes above, so an earlier payment's mark counts too.
    const bool paid = PaidDate(b.id, fiscal).isValid();
    // The route: a return is always Refund. An unpaid part, an exact payment or a fiscal part with
    // a positive rest is Payment. A negative rest is Overpayment. A paid goods part with a
    // positive rest (paid earlier, rest 10) is LessPayment.
    if (b.isReturn)
        s.route = TSettle::Refund;
    else if (!paid || s.rest.IsZero() || (fiscal && s.rest > TAmount()))
        s.route = TSettle::Payment;
    else if (s.rest < TAmount())
        s.route = TSettle::Overpayment;
    else
        s.route = TSettle::LessPayment;
    return s;
}

void TSettlement::UnmarkPart(qint64 id, qint64 paymentId)
{
    // The payment itself decides which part's date is cleared.
    const bool fiscal = SelectFlag(fSql.isFiscalPayment, {TSql::Int(paymentId)});
    fManager.ExecSQL(
        TSql::Fill(QString::fromLatin1(fiscal ? fSql.unsetPaidDateFiscal : fSql.unsetPaidDate), {TSql::Int(id)}));
}

void TSettlement::BookLessPayment(const TSettleBalances& b, const TSettle& s,
                                  const std::function<double(const QDate&)>& middleRate, IJournal& journals,
                                  TLessPaymentJournal j)
{
    const QDate date = PaidDate(b.id, s.fiscal);
    TAmount party;
    TAmount lessPayment;
    if (s.fiscal && s.inBase) {
        party = lessPayment = Times(b.balanceFiscal, b.taxationRate);
    } else {
        const double middle = middleRate(date);
        if (s.fiscal) {
            party = lessPayment = Times(b.balanceFiscal, middle);
        } else {
            party = Times(b.balance, b.exchangeRate);
            lessPayment = Times(b.balance, middle);
        }
    }
    TJournalBuilder journal(j.workplaceId, date, j.objectId, j.typeId, j.userId);
    auto& first = journal.Line(j.workplaceId, j.partyAccountId, j.workplaceId, j.subjectId, 1, j.annotation);
    (j.partyOnDebit ? first.decDebit : first.decCredit) = party;
    auto& second = journal.Line(j.workplaceId, j.lessPaymentAccountId, j.workplaceId, j.subjectId, 2, j.annotation);
    (j.partyOnDebit ? second.decCredit : second.decDebit) = lessPayment;
    // The difference of the rates balances the journal on the currency gain/loss account.
    journal.Balance(journal.Imbalance(), j.workplaceId, j.gainLossAccountId, j.workplaceId, j.subjectId, 3,
                    j.annotation);
    auto built = journal.Take();
    // The booked reference is stored so that RemovePaidOffJournal and CheckPayOff can find it
    // later.
    const QString reference = BookJournal(journals, *built, j.userId);
    fManager.ExecSQL(
        TSql::Fill(QString::fromLatin1(fSql.updatePaidOffReference), {TSql::Int(b.id), TSql::Text(reference)}));
}

void TSettlement::RemovePaidOffJournal(qint64 id, const QString& userWorkplace, IJournal& journals)
{
    const QString reference = First(fSql.getPaidOffReference, {TSql::Int(id)});
    // No reference means no pay-off journal, and then the paid date is left alone.
    if (reference.isEmpty())
        return;
    // The marks are cleared even when the reference does not split into a key or the entry no
    // longer exists.
    UnsetPaidDate(id);
    fManager.ExecSQL(
        TSql::Fill(QString::fromLatin1(fSql.updatePaidOffReference), {TSql::Int(id), TSql::Text(QString())}));
    TJournalKey key;
    if (SplitReference(userWorkplace, reference, key) && journals.IsEntryExist(key))
        journals.DeleteEntry_woc(key);
}

TAmount TSettlement::DiscountDue(qint64 id, bool isReturn, const QDate& discountDue, TAmount taxBase, double discount)
{
    // Checked in order: return, not paid off, discount already granted, then the date window.
    if (isReturn || !IsPaidOff(id))
        return TAmount();
    if (SelectId(fSql.getDiscountDocument, {TSql::Int(id)}) > 0)
        return TAmount();
    const QDate paid = LatestPaidDate(id);
    // A payment on the due date itself still qualifies.
    if (!paid.isValid() || paid > discountDue)
        return TAmount();
    const TAmount amount = Times(taxBase, discount);
    // Zero or negative products of taxBase and discount give no discount.
    return amount > TAmount() ? amount : TAmount();
}

void TSettlement::StoreDiscount(qint64 id, TAmount amount, qint64 transactionId)
{
    fManager.ExecSQL(
        TSql::Fill(QString::fromLatin1(fSql.updatePaymentDiscount), {TSql::Int(id), TSql::Amount(amount)}));
    // The transaction id stored here is what DiscountDue and RemoveDiscount read to tell that a
    // discount was granted.
    fManager.ExecSQL(
        TSql::Fill(QString::fromLatin1(fSql.updateDiscountDocument), {TSql::Int(id), TSql::Int(transactionId)}));
}

void TSettlement::RemoveDiscount(qint64 id, const std::function<void(qint64)>& remove)
{
    const qint64 transactionId = SelectId(fSql.getDiscountDocument, {TSql::Int(id)});
    if (transactionId <= 0)
        return;
    // The callback runs before the references are cleared; if it throws, the stored discount
    // stays.
    remove(transactionId);
    fManager.ExecSQL(TSql::Fill(QString::fromLatin1(fSql.updateDiscountDocument), {TSql::Int(id), TSql::Int(0)}));
    fManager.ExecSQL(
        TSql::Fill(QString::fromLatin1(fSql.updatePaymentDiscount), {TSql::Int(id), TSql::Amount(TAmount())}));
}

}  // namespace Documents
