/*
 * Keeps currencies and their dated exchange rates per workplace, reading through the shared read
 * and select helpers and writing through stored procedures. RequireRate checks rate rows before
 * they are written, and a currency's rows to itself are held at 1. Conversion to the base currency
 * takes the latest rate row dated on or before the asked day and averages its selling and buying
 * rates. The base currency id is read from the configuration manager per workplace. The refusal
 * texts thrown by the checks come from LoadTexts.
 */
#include "reference/ManagerCurrency.h"

#include <cmath>

#include "admin/InterfaceConfiguration.h"
#include "framework/FactoryObject.h"
#include "framework/ListFromQuery.h"

namespace {
constexpr const char* kAddEntry = "CALL Currency_AddEntry(%s, %s, %s)";
constexpr const char* kAddEntryExchangeRate =
    "CALL Currency_AddEntryExchangeRate(%s, %s, %s, %s, \"%s\", \"%s\", \"%s\")";
constexpr const char* kUpdateEntryExchangeRate =
    "CALL Currency_UpdateEntryExchangeRate(%s, %s, %s, %s, \"%s\", \"%s\", \"%s\")";
constexpr const char* kUpdateEntry = "CALL Currency_UpdateEntry(%s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL Currency_DeleteEntry(%s)";
constexpr const char* kDeleteEntryExchangeRate = "CALL Currency_DeleteEntryExchangeRate(%s, %s, %s, %s)";
constexpr const char* kBrowseExchangeRate =
    "SELECT szWorkplaceId, szWpName, dtmDate, szFromCurrencyId, szToCurrencyId, decSellingRate, decBuyingRate, "
    "decTaxationRate FROM View_ExchangeRate_ExchangeRate WHERE (szWorkplaceId LIKE %s OR szWpName LIKE %s OR "
    "szFromCurrencyId LIKE %s OR szToCurrencyId LIKE %s) AND (szFromCurrencyId <> szToCurrencyId) %s ORDER BY "
    "dtmDate DESC, szToCurrencyId ASC, szFromCurrencyId ASC";
constexpr const char* kBrowse =
    "SELECT szCurrencyId, szCurrencyName, szSymbol FROM CRV_GEN_Currency WHERE (szCurrencyId LIKE %s OR "
    "szCurrencyName LIKE %s) %s ORDER BY szCurrencyId";
constexpr const char* kGetEntry = "SELECT * FROM CRV_GEN_Currency WHERE szCurrencyId = %s";
constexpr const char* kGetEntryExchangeRate =
    "SELECT * FROM View_ExchangeRate_ExchangeRate WHERE szWorkplaceId = %s AND dtmDate <= %s AND "
    "szFromCurrencyId = %s AND szToCurrencyId = %s ORDER BY dtmDate DESC LIMIT 1";
constexpr const char* kGetEntryPairData = "SELECT * FROM CRV_GEN_Currency ORDER BY szCurrencyId";
constexpr const char* kGetEntries =
    "SELECT szCurrencyId, szCurrencyName, szSymbol FROM CRV_GEN_Currency ORDER BY szCurrencyId";
constexpr const char* kGetListCurrencyId = "SELECT szCurrencyId FROM CRV_GEN_Currency ORDER BY szCurrencyId";
constexpr const char* kIsEntryExist = "SELECT Currency_IsEntryExist(%s) As isExist";
constexpr const char* kGetCurrencySymbol = "SELECT Currency_GetCurrencySymbol(%s) AS szSymbol";
constexpr const char* kGetCurrencyName = "SELECT Currency_GetCurrencyName(%s) AS szCurrencyName";
constexpr const char* kGetTaxationExchangeRate = "SELECT Currency_GetTaxationExchangeRate(%s, %s, %s, %s)";

}  // namespace

REGISTER_MANAGER(TCurrency)

void TCurrency::LoadTexts()
{
    // The base texts load first; the four refusal messages are then looked up and kept for the
    // throws in RequireRate and DeleteEntryExchangeRate.
    ICurrency::LoadTexts();
    fCannotDeleteBaseExchangeRate = Text(TCurrencyConstants::CannotDeleteBaseExchangeRateKey());
    fRateMustBeAboveZero = Text(RateMustBeAboveZeroKey());
    fRateToItselfIsOne = Text(RateToItselfIsOneKey());
    fBaseCurrencyIsNotAllowed = Text(BaseCurrencyIsNotAllowedKey());
}

void TCurrency::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue keyword = filter.KeywordValue();
    // The keyword fills both LIKE slots (id or name), and the conditions are built without a
    // workplace column.
    ReopenQuery(TSql::Fill(kBrowse, {keyword, keyword, filter.Conditions({})}), dataset);
}

void TCurrency::AddEntry(const TEntryCurrency& entry)
{
    WriteEntry(kCurrencyFields, kAddEntry, entry);
}

// The checks run in order: self rows first, then the base currency as the from side of a new row,
// then the selling and buying rates, which must be finite and above zero (NaN, 0 and -1 all fail).
// The taxation rate is checked only on self rows.
void TCurrency::RequireRate(const TEntryExchangeRate& entry, bool added)
{
    // A currency's rows to itself belong to the database (one per workplace, worth 1): a second
    // one or another value would price the base currency in itself, and could not be deleted.
    if (entry.szFromCurrencyId.trimmed().compare(entry.szToCurrencyId.trimmed(), Qt::CaseInsensitive) == 0) {
        // A self row can never be added and can be updated only when all three rates are 1; such a
        // row returns here without the positive-rate check. For example, from "usd " to "USD"
        // counts as a self row after trimming and case folding.
        if (added || entry.decSellingRate != 1 || entry.decBuyingRate != 1 || entry.decTaxationRate != 1)
            throw EAppError(fRateToItselfIsOne);
        return;
    }
    // An empty base setting skips this check; with base EUR, adding a row from EUR to USD is
    // refused, while updating that row is not.
    const QString base = BaseCurrencyId(entry.szWorkplaceId).trimmed();
    if (added && !base.isEmpty() && entry.szFromCurrencyId.trimmed().compare(base, Qt::CaseInsensitive) == 0)
        throw EAppError(fBaseCurrencyIsNotAllowed);
    // A rate of 0 or below would turn every amount converted with it into 0 or less.
    for (const double rate : {entry.decSellingRate, entry.decBuyingRate})
        if (!std::isfinite(rate) || !(rate > 0))
            throw EAppError(fRateMustBeAboveZero);
}

void TCurrency::AddEntryExchangeRate(const TEntryExchangeRate& entry)
{
    // The check runs before WriteEntry, so a refused row never reaches the database; `true` marks
    // the row as new, which forbids self rows and the base currency as the from side.
    RequireRate(entry, true);
    WriteEntry(kExchangeRateFields, kAddEntryExchangeRate, entry);
}

void TCurrency::UpdateEntryExchangeRate(const TEntryExchangeRate& entry)
{
    // Updates pass `false`: a self row may be kept while all its rates stay 1, and a row from the
    // base currency is not refused.
    RequireRate(entry, false);
    WriteEntry(kExchangeRateFields, kUpdateEntryExchangeRate, entry);
}

void TCurrency::UpdateEntry(const TEntryCurrency& entry)
{
    WriteEntry(kCurrencyFields, kUpdateEntry, entry);
}

void TCurrency::DeleteEntry(const QString& currencyId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(currencyId)})); });
}

void TCurrency::DeleteEntryExchangeRate(const QString& workplaceId, const QString& fromCurrencyId,
                                        const QString& toCurrencyId, const QDate& date)
{
    CommitOrRollback([&] {
        // A base rate belongs to the database; the refusal rolls back like any failed write.
        if (fromCurrencyId.compare(toCurrencyId, Qt::CaseInsensitive) == 0)
            throw EAppError(fCannotDeleteBaseExchangeRate);
        ExecSQL(TSql::Fill(kDeleteEntryExchangeRate, {TSql::Text(workplaceId), TSql::Date(date),
                                                      TSql::Text(fromCurrencyId), TSql::Text(toCurrencyId)}));
    });
}

void TCurrency::PrepareDataBrowserExchangeRate(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue keyword = filter.KeywordValue();
    // One keyword fills all four LIKE slots, and the filter's conditions are told that
    // szWorkplaceId is the workplace column. The query leaves out each currency's row to itself
    // and lists the newest dates first.
    ReopenQuery(TSql::Fill(kBrowseExchangeRate, {keyword, keyword, keyword, keyword,
                                                 filter.Conditions({.workplace = QStringLiteral("szWorkplaceId")})}),
                dataset);
}

std::unique_ptr<TEntryCurrency> TCurrency::GetEntry(const QString& currencyId)
{
    return ReadEntry(kCurrencyFields, TSql::Fill(kGetEntry, {TSql::Text(currencyId)}));
}

std::unique_ptr<TEntryExchangeRate> TCurrency::GetEntryExchangeRate(const QString& workplaceId,
                                                                    const QString& fromCurrencyId,
                                                                    const QString& toCurrencyId, const QDate& date)
{
    // The query takes the single latest row dated on or before the asked date, so a rate entered
    // on day 1 still answers for day 20 until a newer row exists.
    auto e = ReadEntry(kExchangeRateFields,
                       TSql::Fill(kGetEntryExchangeRate, {TSql::Text(workplaceId), TSql::Date(date),
                                                          TSql::Text(fromCurrencyId), TSql::Text(toCurrencyId)}));
    // A rate of 1 is made up only when no row is found and both ids match case-insensitively; a
    // found row is returned as read.
    if (!e && fromCurrencyId.compare(toCurrencyId, Qt::CaseInsensitive) == 0) {
        // A currency is worth itself even where the workplace lacks its base rate row.
        e = std::make_unique<TEntryExchangeRate>();
        e->decSellingRate = e->decBuyingRate = e->decTaxationRate = 1;
        e->dtmDate = QDateTime(date, QTime());
    }
    if (e) {
        // The ids as asked, in the caller's letter case.
        e->szWorkplaceId = workplaceId;
        e->szFromCurrencyId = fromCurrencyId;
        e->szToCurrencyId = toCurrencyId;
    }
    return e;
}

std::unique_ptr<TEntryList<TEntryCurrency>> TCurrency::GetEntries()
{
    return ReadList(kCurrencyFields, QString::fromLatin1(kGetEntries));
}

std::unique_ptr<TPairList> TCurrency::GetEntryPairData()
{
    // Pairs map each currency id to its name, ordered by id.
    return ReadPairs(QString::fromLatin1(kGetEntryPairData), "szCurrencyId", "szCurrencyName");
}

std::unique_ptr<QStringList> TCurrency::GetListCurrencyId()
{
    auto q = OpenQuery(QString::fromLatin1(kGetListCurrencyId));
    // StringListFromQuery collects the szCurrencyId column of every row.
    return StringListFromQuery(*q, "szCurrencyId");
}

bool TCurrency::IsEntryExist(const QString& currencyId)
{
    return SelectFlag(TSql::Fill(kIsEntryExist, {TSql::Text(currencyId)}), "isExist");
}

QString TCurrency::GetCurrencySymbol(const QString& currencyId)
{
    return SelectValue(TSql::Fill(kGetCurrencySymbol, {TSql::Text(currencyId)}), "szSymbol");
}

QString TCurrency::GetCurrencyName(const QString& currencyId)
{
    return SelectValue(TSql::Fill(kGetCurrencyName, {TSql::Text(currencyId)}), "szCurrencyName");
}

double TCurrency::GetExchangeRate(const QString& workplaceId, const QString& currencyId, const QDate& date)
{
    // The base currency is read from this workplace's settings on each call and handed to
    // ExchangeRateToBase.
    return ExchangeRateToBase(workplaceId, currencyId, date, BaseCurrencyId(workplaceId));
}

double TCurrency::ExchangeRateToBase(const QString& workplaceId, const QString& currencyId, const QDate& date,
                                     const QString& baseCurrencyId)
{
    // Asking for the base currency itself gives 1 without a query. Otherwise the middle of the
    // selling and buying rates is used: selling 1.10 and buying 1.06 give 1.08. The result is 0
    // when no row is dated on or before the day.
    if (currencyId.compare(baseCurrencyId, Qt::CaseInsensitive) == 0)
        return 1;
    const auto rate = GetEntryExchangeRate(workplaceId, currencyId, baseCurrencyId, date);
    return rate ? (rate->decSellingRate + rate->decBuyingRate) * 0.5 : 0;
}

double TCurrency::GetTaxationExchangeRate(const QString& workplaceId, const QString& fromCurrencyId,
                                          const QString& toCurrencyId, const QDate& date)
{
    auto q = OpenQuery(TSql::Fill(kGetTaxationExchangeRate, {TSql::Text(workplaceId), TSql::Date(date),
                                                             TSql::Text(fromCurrencyId), TSql::Text(toCurrencyId)}));
    // The function's result is read by position, since the query gives it no alias; an empty
    // result gives 0.
    return q->Eof() ? 0 : q->Fields(0).AsFloat();
}

QString TCurrency::BaseCurrencyId(const QString& workplaceId)
{
    // Read afresh on every call: the setting may change while the manager lives.
    return Factory()
        ->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
        ->GetConfig(TCurrencyConstants::ManagerClassName(), workplaceId, TCurrencyConstants::BaseCurrencyIdKey());
}
