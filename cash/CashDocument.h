#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "cash/InterfaceCashFlowLayer.h"
#include "framework/Amount.h"
#include "framework/Errors.h"
#include "framework/InterfaceManager.h"
#include "ledger/InterfaceJournal.h"

class IConfiguration;
class IFactoryObject;
class TEntryUser;

// What the cash-out and cash-in managers share: the giro codes, the unit that is run again after a
// deadlock, the financial-year test, the stored journal key and the journal of a cash document;
// the cash-flow row and the record state put back before a rerun; and, for every cash manager and
// window, the user's workplace.
namespace CashDocument {

inline const QString kCleared = QStringLiteral("CLEARED");
inline const QString kPending = QStringLiteral("PENDING");
inline const QString kRejected = QStringLiteral("REJECTED");

// The workplace of the logged-on user; empty when nobody is logged on.
QString UserWorkplace(const TEntryUser* user);

// Giro codes compare without regard to case.
bool SameCode(const QString& a, const QString& b);

// The server's deadlock and lock-wait errors: the unit is run again from the start.
bool IsLockConflict(const EDatabaseError& e);

// Runs a committing operation of the manager; a deadlock reruns it whole (at most three times)
// when it owns the transaction, with `reset` restoring the caller's record first.
template <typename F, typename R>
void RunUnit(IManager& manager, F&& work, R&& reset)
{
    // Only the outermost scope can run the unit again: inside a caller's transaction the caller's
    // earlier work is gone with the deadlock, so the error goes to the caller.
    const bool outermost = manager.Connection()->TransactionDepth() == 0;
    for (int rerun = 0;; ++rerun) {
        try {
            manager.CommitOrRollback(work);
            return;
        } catch (const EDatabaseError& e) {
            if (!outermost || rerun >= 3 || !IsLockConflict(e))
                throw;
        }
        reset();
    }
}

// True when the date lies on or after 1 January of the workplace's current financial year.
bool IsInFinancialYear(IConfiguration& config, const QString& workplaceId, const QDate& date);

// The key a document's stored reference names in its workplace; false when there is none.
bool SplitReference(const QString& workplaceId, const QString& reference, TJournalKey& key);

// A journal under a new date, object or type is another journal: it cannot keep its number.
bool KeepsKey(const TJournalKey& key, const QDate& date, const QString& objectId, const QString& typeId);

// The VAT fraction of the workplace's VAT setting, read anew for every journal.
double VatValue(IFactoryObject& factory, IConfiguration& config, const QString& workplaceId);

// The base-currency value of a line amount that includes VAT: the net part at rate, the VAT part
// at taxRate; unrounded.
double LineValue(TAmount amount, double vat, double rate, double taxRate);

// The journal of a cash document being built: the header and lines that repeat its key.
class TJournalBuilder
{
public:
    TJournalBuilder(const QString& workplaceId, const QDate& date, const QString& objectId, const QString& typeId,
                    const QString& userId);
    TEntryJournalItem& Line(const QString& workplaceId, const QString& accountId, const QString& subjectWpId,
                            const QString& subjectId, int number, const QString& annotation);
    std::unique_ptr<TEntryJournal> Take() { return std::move(fJournal); }

private:
    std::unique_ptr<TEntryJournal> fJournal;
};

// Puts the journal and every line under the number.
void Renumber(TEntryJournal& journal, int number);

// The cash-flow row of a document: its number and its amount on the given side (debit for money
// in, credit for money out).
template <typename E>
TEntryCashFlowLayer FlowRow(const E& e, QString E::*number, TAmount TEntryCashFlowLayer::*side)
{
    TEntryCashFlowLayer row;
    row.szWorkplaceId = e.szWorkplaceId;
    row.szCashTypeId = e.szCashTypeId;
    row.szCashId = e.*number;
    row.dtmDate = e.dtmDate;
    row.szAccountId = e.szAccountId;
    row.szAnnotation = e.szAnnotation;
    row.*side = e.decAmount;
    row.szCurrencyId = e.szCurrencyId;
    row.decExchangeRate = e.decExchangeRate;
    return row;
}

// What a committing operation changes in the caller's record, put back before a rerun.
template <typename E, QString E::*Number>
struct TRecordState
{
    explicit TRecordState(const E& e)
        : number(e.*Number), transactionId(e.intTransactionId), reference(e.szJournalReferenceId)
    {
        for (const auto& item : e.Items)
            rates.emplace_back(item->decTaxationRate, item->decExchangeRate);
    }
    void Restore(E& e) const
    {
        e.*Number = number;
        e.intTransactionId = transactionId;
        e.szJournalReferenceId = reference;
        for (size_t i = 0; i < e.Items.size() && i < rates.size(); ++i) {
            e.Items[i]->decTaxationRate = rates[i].first;
            e.Items[i]->decExchangeRate = rates[i].second;
        }
    }
    QString number;
    qint64 transactionId;
    QString reference;
    std::vector<std::pair<double, double>> rates;
};

}  // namespace CashDocument
