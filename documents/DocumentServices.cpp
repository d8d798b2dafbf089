/*
 * Implements the shared checks and journal helpers of the document managers. The input checks
 * throw EAppError with the caller's own message. The configuration lookups read the workplace's
 * base currency and financial year afresh on every call. TJournalBuilder owns one TEntryJournal
 * and copies its key onto every line. A caller sets one side of each line, passes Imbalance() to
 * Balance so the lines sum to zero, then calls Take and books the result with BookJournal; after
 * Take the builder must not be used again.
 */
#include "documents/DocumentServices.h"

#include <algorithm>
#include <cmath>

#include "admin/InterfaceConfiguration.h"
#include "ledger/InterfaceCoa.h"
#include "ledger/InterfaceLedger.h"
#include "ledger/JournalReference.h"
#include "reference/InterfaceCurrency.h"

namespace Documents {

bool IsBookableRate(double rate)
{
    // The ten-decimal text round trip refuses any negative rate. It also refuses a positive rate
    // too small to survive storage: 1e-12 prints as "0.0000000000", reads back as 0 and so fails.
    if (!std::isfinite(rate) || !(rate < 1e18))
        return false;
    return QString::number(rate, 'f', 10).toDouble() > 0;
}

void RequireRate(double rate, const QString& message)
{
    if (!IsBookableRate(rate))
        throw EAppError(message);
}

void RequireValue(TAmount amount, double rate, const QString& message)
{
    // The largest raw value less a margin for the rounding of the product.
    constexpr long double kLimit = 9.2233720368547e18L;
    // The product is formed in long double, so a value past the 64-bit range is compared rather
    // than overflowed. A NaN product fails the negated test and is refused.
    const long double raw = static_cast<long double>(amount.Raw()) * rate;
    if (!(std::fabs(raw) < kLimit))
        throw EAppError(message);
}

bool IsStorableQuantity(double qty)
{
    // This is the integer part of 2^63 / 10^4, the same bound as kLimit scaled down by four
    // decimal places.
    constexpr double kLargestAmount = 922337203685477.0;
    if (!std::isfinite(qty) || !(qty < kLargestAmount))
        return false;
    return QString::number(qty, 'f', 10).toDouble() > 0;
}

void RequireQuantity(double qty, const QString& message)
{
    if (!IsStorableQuantity(qty))
        throw EAppError(message);
}

void RequirePrice(TAmount price, const QString& message)
{
    // TAmount() is zero, so a price of exactly 0 passes.
    if (price < TAmount())
        throw EAppError(message);
}

void RequirePricedLine(double qty, TAmount price, const TLineTexts& texts)
{
    // The order decides which message the caller sees. RequireValue runs only once the quantity is
    // finite and below the largest amount.
    RequireQuantity(qty, texts.quantity);
    RequirePrice(price, texts.price);
    RequireValue(price, qty, texts.range);
}

void RequireDocumentRates(double exchangeRate, double taxationRate, bool chargesTax, const QString& message)
{
    RequireRate(exchangeRate, message);
    // The negated equality also checks a NaN taxation rate. Without tax, a rate of 0 is skipped,
    // while 0.5 is still checked and passes.
    if (chargesTax || !(taxationRate == 0))
        RequireRate(taxationRate, message);
}

bool IsBaseCurrency(IConfiguration& config, const QString& workplaceId, const QString& currencyId)
{
    const QString base =
        config.GetConfig(TCurrencyConstants::ManagerClassName(), workplaceId, TCurrencyConstants::BaseCurrencyIdKey())
            .trimmed();
    // An empty base setting makes no currency the base currency, not even an empty currencyId.
    return !base.isEmpty() && currencyId.trimmed().compare(base, Qt::CaseInsensitive) == 0;
}

QString PaymentAccountFor(ICoa& coa, const QString& preferred, const QString& parentId, const QString& currencyId)
{
    const auto keptIn = [&](const QString& accountId) {
        return coa.GetCurrencyId(accountId).trimmed().compare(currencyId.trimmed(), Qt::CaseInsensitive) == 0;
    };
    // An empty preferred account is never returned at this point, so a search below the parent
    // follows.
    if (currencyId.trimmed().isEmpty() || parentId.trimmed().isEmpty() || (!preferred.isEmpty() && keptIn(preferred)))
        return preferred;
    // The first account in the list's order that is kept in the currency wins. When the parent
    // yields no list, the preferred account is returned.
    if (const auto accounts = coa.GetAccountPairData(parentId))
        for (const auto& account : *accounts)
            if (keptIn(account->Key))
                return account->Key;
    return preferred;
}

QDate FinancialYearStart(IConfiguration& config, const QString& workplaceId)
{
    const QString text =
        config.GetConfig(TLedgerConstants::ManagerClassName(), workplaceId, TLedgerConstants::FinancialYearKey());
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    // The message quotes the text as read, before trimming.
    if (!ok)
        throw EAppError(QStringLiteral("'%1' is not a valid integer value.").arg(text));
    return QDate(year, 1, 1);
}

bool IsInFinancialYear(IConfiguration& config, const QString& workplaceId, const QDate& date)
{
    // Only the start of the year is tested, so any later date passes.
    return date >= FinancialYearStart(config, workplaceId);
}

bool SplitReference(const QString& workplaceId, const QString& reference, TJournalKey& key)
{
    key = TJournalKey{};
    key.szWorkplaceId = workplaceId;
    return TJournalReference::Split(reference, key.dtmDate, key.szTranscTypeId, key.szObjectId, key.intSequence);
}

bool KeepsKey(const TJournalKey& key, const QDate& date, const QString& objectId, const QString& typeId)
{
    return key.dtmDate == date && key.szObjectId == objectId && key.szTranscTypeId == typeId;
}

bool StoredJournal(IJournal& journals, const QString& workplaceId, const QString& reference, TJournalKey& key,
                   const QString& postedMessage)
{
    if (!SplitReference(workplaceId, reference, key))
        return false;
    // The posted check runs only for a reference that splits into a key. A reference that names no
    // journal returns false without asking the ledger.
    if (journals.IsEntryPosted(key))
        throw EAppError(postedMessage);
    return true;
}

QString BookJournal(IJournal& journals, TEntryJournal& journal, const QString& userId)
{
    // A document of 0 (a receipt may total 0) moves nothing: no journal without a line.
    if (journal.Items.empty())
        return QString();
    journals.AddEntry_woc(journal, userId);
    // The reference is read only after the add, so it carries the sequence the add gave the
    // journal.
    return journal.Reference();
}

void Renumber(TEntryJournal& journal, int number)
{
    journal.intSequence = number;
    for (auto& item : journal.Items)
        item->intSequence = number;
}

qint64 OwnInsertId(IManager& manager, const QString& sql)
{
    auto q = manager.OpenQuery(sql);
    // An empty result and a first column of 0 or below both count as no insert.
    const qint64 id = q->Eof() ? 0 : q->Fields(0).AsInt64();
    if (id <= 0)
        throw EAppError(QStringLiteral("The new document's id could not be read back."));
    return id;
}

TJournalBuilder::TJournalBuilder(const QString& workplaceId, const QDate& date, const QString& objectId,
                                 const QString& typeId, const QString& userId)
    : fJournal(std::make_unique<TEntryJournal>())
{
    fJournal->szWorkplaceId = workplaceId;
    fJournal->dtmDate = date;
    fJournal->szObjectWpId = workplaceId;
    fJournal->szObjectId = objectId;
    fJournal->szTranscTypeId = typeId;
    fJournal->szUserId = userId;
    fJournal->isManual = false;
}

TEntryJournalItem& TJournalBuilder::Line(const QString& workplaceId, const QString& accountId,
                                         const QString& subjectWpId, const QString& subjectId, int number,
                                         const QString& annotation)
{
    auto item = std::make_unique<TEntryJournalItem>();
    item->szWorkplaceId = workplaceId;
    // Every line copies the date, object and transaction type from the journal, so lines cannot
    // disagree with their journal; only the workplace is given per line.
    item->dtmDate = fJournal->dtmDate;
    item->szObjectWpId = fJournal->szObjectWpId;
    item->szObjectId = fJournal->szObjectId;
    item->szTranscTypeId = fJournal->szTranscTypeId;
    item->szAccountId = accountId;
    item->szSubjectWpId = subjectWpId;
    item->szSubjectId = subjectId;
    item->intItemSequence = number;
    item->szAnnotation = annotation;
    fJournal->Items.push_back(std::move(item));
    // The reference points into an object the vector owns through unique_ptr, so it stays valid
    // when later lines grow the vector.
    return *fJournal->Items.back();
}

std::unique_ptr<TEntryJournal> TJournalBuilder::Take()
{
    auto& items = fJournal->Items;
    // A line is dropped only when both its debit and its credit are zero.
    const auto empty = [](const auto& item) { return item->decDebit.IsZero() && item->decCredit.IsZero(); };
    const auto dropped = std::remove_if(items.begin(), items.end(), empty);
    if (dropped != items.end()) {
        items.erase(dropped, items.end());
        int number = 1;
        for (auto& item : items)
            item->intItemSequence = number++;
    }
    // After the move fJournal is null, and Line, Imbalance and LineCount would dereference it.
    return std::move(fJournal);
}

TAmount TJournalBuilder::Imbalance() const
{
    TAmount sum;
    for (const auto& item : fJournal->Items)
        sum += item->decDebit - item->decCredit;
    return sum;
}

TEntryJournalItem* TJournalBuilder::Balance(TAmount imbalance, const QString& workplaceId, const QString& accountId,
                                            const QString& subjectWpId, const QString& subjectId, int number,
                                            const QString& annotation)
{
    if (imbalance == TAmount())
        return nullptr;
    auto& line = Line(workplaceId, accountId, subjectWpId, subjectId, number, annotation);
    // For example, a debit of 100 against a credit of 99.99 gives an imbalance of 0.01, which
    // becomes a credit of 0.01. An imbalance of −0.01 becomes a debit of 0.01.
    if (imbalance > TAmount())
        line.decCredit = imbalance;
    else
        line.decDebit = -imbalance;
    return &line;
}

}  // namespace Documents
