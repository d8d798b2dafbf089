#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

#include "framework/Amount.h"
#include "framework/Errors.h"
#include "framework/InterfaceManager.h"
#include "framework/UnitRun.h"
#include "ledger/InterfaceJournal.h"

class IConfiguration;
class ICoa;

// What every document manager shares, whatever its area: the unit run again after a deadlock, the
// financial-year test, the stored journal reference, the journal builder, renumbering and the id of
// this connection's own insert. It knows the ledger's and the configuration's interfaces only, so
// that inventory, purchasing, selling and the others can use it without depending on cash.
namespace Documents {

// The server's deadlock (1213) and lock-wait timeout (1205): the unit can run again from the start.
inline bool IsLockConflict(const EDatabaseError& e)
{
    return UnitRun::IsLockConflict(e);
}

// Runs a committing operation of `manager` in one transaction, run again from the start after a
// lock conflict with `reset` putting the caller's record back first (UnitRun::Run).
template <typename F, typename R>
void RunUnit(IManager& manager, F&& work, R&& reset)
{
    UnitRun::Run(manager, std::forward<F>(work), std::forward<R>(reset));
}

// RunUnit for an operation that changes nothing of the caller's.
template <typename F>
void RunUnit(IManager& manager, F&& work)
{
    RunUnit(manager, std::forward<F>(work), [] {});
}

// RunUnit for a copyable record: a copy taken before the first run is put back before each rerun.
template <typename T, typename F>
void RunUnitOn(IManager& manager, T& record, F&& work)
{
    const T incoming = record;
    RunUnit(manager, std::forward<F>(work), [&] { record = incoming; });
}

// True when the date lies on or after 1 January of the workplace's current financial year (the
// ledger's setting). Throws EAppError when the setting is not a whole number.
bool IsInFinancialYear(IConfiguration& config, const QString& workplaceId, const QDate& date);
// 1 January of the workplace's current financial year; the same refusal.
QDate FinancialYearStart(IConfiguration& config, const QString& workplaceId);

// The journal key a document's stored reference ("date.type.object.sequence") names in its
// workplace; false (and an empty key but for the workplace) when the reference names none.
bool SplitReference(const QString& workplaceId, const QString& reference, TJournalKey& key);

// Whether a rebuilt journal may keep the stored key: a journal under another date, object or
// transaction type is another journal and is numbered anew under its own key.
bool KeepsKey(const TJournalKey& key, const QDate& date, const QString& objectId, const QString& typeId);

// The stored reference's journal key (false when the reference names none), refusing with
// EAppError(postedMessage) a journal that is posted: a document whose journal is in the ledger
// cannot be changed or deleted.
bool StoredJournal(IJournal& journals, const QString& workplaceId, const QString& reference, TJournalKey& key,
                   const QString& postedMessage);

// Adds the built journal under a new number (inside the caller's transaction) and returns the
// reference ("date.type.object.sequence") the document stores; a journal without lines is not
// added, and the reference is empty.
QString BookJournal(IJournal& journals, TEntryJournal& journal, const QString& userId);

// Puts the journal and every line under the sequence number `number` (a rebuilt journal that keeps
// its stored key).
void Renumber(TEntryJournal& journal, int number);

// The id the document's last insert on this connection got, read through the entity's function
// (`sql` selects it as its first column: a session value the adding procedure sets, never the
// table's highest id, which another client's insert may have passed). Throws EAppError when this
// connection has inserted none.
qint64 OwnInsertId(IManager& manager, const QString& sql);

// Writes every line of a document through the line procedure `sqlTemplate`, whose first argument
// is the document's id and the rest the line map's Write members; inside the caller's transaction.
template <typename L, typename I>
void AddLines(IManager& manager, const char* sqlTemplate, const TFieldMap<I>& map, const L& items, qint64 documentId)
{
    for (const auto& item : items) {
        std::vector<TSqlValue> values{TSql::Int(documentId)};
        for (auto& v : map.Values(*item))
            values.push_back(std::move(v));
        manager.ExecSQL(TSql::Fill(QString::fromLatin1(sqlTemplate), values));
    }
}

// Input checks every operation that writes money makes itself: other areas call the managers from
// code, where no dialog refuses a bad value first.

// The message key, in each manager's own section, of a value too large to be booked.
inline QString AmountOutOfRangeKey()
{
    return QStringLiteral("MessageError__AmountOutOfRange");
}

// True for a rate a document can book: finite, and above 0 and below 10^18 as the database keeps it
// (ten decimals), so that 1e-12, which would be stored as 0, is no rate.
bool IsBookableRate(double rate);
// Throws EAppError(message) unless IsBookableRate(rate).
void RequireRate(double rate, const QString& message);
// Throws EAppError(message) unless amount × rate, the value booked in the base currency, is an
// amount TAmount holds.
void RequireValue(TAmount amount, double rate, const QString& message);

// True for a quantity a line can hold: finite, above 0 as the database keeps it (ten decimals, so
// that 1e-12 is no quantity) and below the largest amount, so that any quantity can be valued.
bool IsStorableQuantity(double qty);
// Throws EAppError(message) unless IsStorableQuantity(qty).
void RequireQuantity(double qty, const QString& message);
// Throws EAppError(message) for a price below 0 (a price of 0 gives goods away).
void RequirePrice(TAmount price, const QString& message);

// The texts a priced line is refused with, each from the manager's own language section.
struct TLineTexts
{
    QString quantity;  // the quantity is no storable quantity
    QString price;     // the price is below 0
    QString range;     // quantity × price is more than an amount holds
};
// Refuses, in this order, the line's quantity, its price and its value.
void RequirePricedLine(double qty, TAmount price, const TLineTexts& texts);
// Refuses, with EAppError(message), an exchange rate that is no bookable rate, and a taxation rate
// that is none while the document charges tax (without tax it converts nothing and may be 0).
void RequireDocumentRates(double exchangeRate, double taxationRate, bool chargesTax, const QString& message);

// True when `currencyId` is the base currency of the workplace (its setting, read afresh), letter
// case ignored: a document in it is worth its amounts, so every rate it carries is 1.
bool IsBaseCurrency(IConfiguration& config, const QString& workplaceId, const QString& currencyId);

// The cash or bank account proposed for a payment in `currencyId`: `preferred` (the setting's
// account) while it is kept in that currency, else the first active account below `parentId` that
// is, else `preferred` still (the payment's checks then say why it does not fit).
QString PaymentAccountFor(ICoa& coa, const QString& preferred, const QString& parentId, const QString& currencyId);

// The journal a document books, built line by line: every line repeats the journal's key, amounts
// are rounded half to even to four decimals, and Balance puts a rounding or exchange difference on
// a line of its own. The caller owns the journal Take returns.
class TJournalBuilder
{
public:
    TJournalBuilder(const QString& workplaceId, const QDate& date, const QString& objectId, const QString& typeId,
                    const QString& userId);

    // A new line of the journal; its amounts are zero until the caller sets one side.
    TEntryJournalItem& Line(const QString& workplaceId, const QString& accountId, const QString& subjectWpId,
                            const QString& subjectId, int number, const QString& annotation);
    // An unrounded base-currency value as a line amount: half to even at four decimals.
    static TAmount Round(double value) { return TAmount::FromDoubleHalfEven(value); }
    // The lines' debits less their credits so far.
    TAmount Imbalance() const;
    // Adds the line that takes `imbalance` (debits over credits; positive goes to credit, negative
    // to debit); nothing when it is zero. Returns the line or nullptr.
    TEntryJournalItem* Balance(TAmount imbalance, const QString& workplaceId, const QString& accountId,
                               const QString& subjectWpId, const QString& subjectId, int number,
                               const QString& annotation);
    // The lines so far.
    int LineCount() const { return static_cast<int>(fJournal->Items.size()); }
    // The journal without its lines that book nothing (a line of amount 0, a layer of balance 0):
    // the ledger refuses them. The lines left are numbered anew when one was dropped.
    std::unique_ptr<TEntryJournal> Take();

private:
    std::unique_ptr<TEntryJournal> fJournal;
};

}  // namespace Documents
