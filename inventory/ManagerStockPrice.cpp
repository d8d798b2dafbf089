/*
 * Stores and reads the purchase prices of stock rows through database routines and the stock price
 * view. Every id passes through IdValue before TSql::Fill puts it into one of the SQL templates.
 * Writes run inside CommitOrRollback, except AddEntry_woc, which needs a transaction its caller
 * already holds. The price lookups first ask whether a price was ever defined and throw the loaded
 * text when it was not. The browser picks one of two queries by a setting read for the user's
 * workplace.
 */
#include "inventory/ManagerStockPrice.h"

#include "admin/InterfaceConfiguration.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceFactoryObject.h"
#include "framework/Utils.h"

namespace {
// Price and multiplier stand inside double quotes: the server reads the decimal text exactly.
constexpr const char* kAddEntry = "CALL Stock_AddEntryStockPrice(%s, %s, \"%s\", \"%s\")";
constexpr const char* kDeleteEntry = "CALL StockPrice_DeleteEntry(%s)";
constexpr const char* kIsDefined = "SELECT StockPrice_IsPurchasingPriceDefined(%s)";
constexpr const char* kGetPrice = "SELECT StockPrice_GetPurchasingPrice(%s, %s)";
constexpr const char* kGetPriceBase = "SELECT StockPrice_GetPurchasingPriceBase(%s, %s)";
constexpr const char* kGetCurrencyId = "SELECT StockPrice_GetCurrencyId(%s)";
constexpr const char* kGetEntry =
    "SELECT dtmDate, intStockPriceId, intStockId, szProductId, szProductName, szLotId, szCurrencyId, szCurrencyName, "
    "decPurchasingPrice, decMultiplier, szUomClassId, szUomIdSmallest, szUomNameSmallest, dtmStockPriceInsertDate "
    "FROM View_Stock_StockPrice WHERE intStockId = %s";
// Only incoming rows; samples are never priced here. With empty stock shown, rows with nothing
// come in too.
constexpr const char* kBrowseWithEmpty =
    "SELECT intStockPriceId, szWorkplaceId, dtmDate, szProductId, szProductName, szLotId, szUomClassId, szCurrencyId, "
    "decPurchasingPrice, decPurchasingPriceBase, szUomIdSmallest AS szUomId, intStockId FROM View_Stock_StockPrice "
    "WHERE (decQtyIn >= 0) AND decQtyOut = 0 AND isSample = FALSE AND (szProductId LIKE %s OR szProductName LIKE %s "
    "OR szLotId LIKE %s OR intStockId LIKE %s) %s ORDER BY dtmDate DESC";
// Same as the query above, except that it keeps only rows with decQtyIn above zero, so rows that
// took nothing in are left out.
constexpr const char* kBrowse =
    "SELECT intStockPriceId, szWorkplaceId, dtmDate, szProductId, szProductName, szLotId, szUomClassId, szCurrencyId, "
    "decPurchasingPrice, decPurchasingPriceBase, szUomIdSmallest AS szUomId, intStockId FROM View_Stock_StockPrice "
    "WHERE (decQtyIn > 0) AND decQtyOut = 0 AND isSample = FALSE AND (szProductId LIKE %s OR szProductName LIKE %s "
    "OR szLotId LIKE %s OR intStockId LIKE %s) %s ORDER BY dtmDate DESC";
}  // namespace

REGISTER_MANAGER(TStockPrice)

void TStockPrice::LoadTexts()
{
    // The base texts load first; then the two messages this class throws.
    IStockPrice::LoadTexts();
    fPriceNeverDefined = Text(TStockPriceConstants::PriceNeverDefinedKey());
    // The message's %s is later replaced by the id as it was given.
    fInvalidStockId = Text(QStringLiteral("Exception__InvalidStockId"));
}

qint64 TStockPrice::IdValue(const QString& id) const
{
    // For example " 42 " gives 42, while "-3" or "4a" throws. The message shows the untrimmed
    // text.
    const QString trimmed = id.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok || value < 0)
        throw EAppError(QString(fInvalidStockId).replace(QLatin1String("%s"), id));
    return value;
}

void TStockPrice::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    auto* config = Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const TEntryUser* user = CurrentUser();
    const QString showEmpty =
        config->GetConfig(TStockPriceConstants::ManagerClassName(), user ? user->szWorkplaceId : QString(),
                          TStockPriceConstants::ShowEmptyStockKey());
    // A missing or unreadable setting counts as true, so rows with nothing in are shown by
    // default.
    const bool withEmpty = TUtils::TryParseBoolean(showEmpty).value_or(true);
    const TSqlValue k = filter.KeywordValue();
    // The keyword fills all four LIKE placeholders. The fifth holds the filter's conditions on the
    // workplace and date columns.
    ReopenQuery(TSql::Fill(QString::fromLatin1(withEmpty ? kBrowseWithEmpty : kBrowse),
                           {k, k, k, k, filter.Conditions({.workplace = "szWorkplaceId", .date = "dtmDate"})}),
                dataset);
}

void TStockPrice::AddEntry(const TEntryStockPrice& price)
{
    // The transaction wraps AddEntry_woc, which refuses to run without one.
    CommitOrRollback([&] { AddEntry_woc(price); });
}

void TStockPrice::AddEntry_woc(const TEntryStockPrice& price)
{
    RequireTransaction();
    // The multiplier is stored at four decimals, ties to even, like every amount.
    ExecSQL(TSql::Fill(
        QString::fromLatin1(kAddEntry),
        {TSql::Int(IdValue(price.intStockId)), TSql::Text(price.szCurrencyId), TSql::Amount(price.decPurchasingPrice),
         TSql::Amount(TAmount::FromDoubleHalfEven(price.decMultiplier))}));
}

void TStockPrice::DeleteEntry(const QString& stockPriceId)
{
    // The id is checked before CommitOrRollback is called, so a bad id throws before any
    // transaction begins.
    const qint64 id = IdValue(stockPriceId);
    CommitOrRollback([&] { ExecSQL(TSql::Fill(QString::fromLatin1(kDeleteEntry), {TSql::Int(id)})); });
}

bool TStockPrice::IsPurchasingPriceDefined(const QString& stockId)
{
    auto q = OpenQuery(TSql::Fill(QString::fromLatin1(kIsDefined), {TSql::Int(IdValue(stockId))}));
    // No row, or a zero result, means no price was ever defined.
    return !q->Eof() && q->Fields(0).AsInteger() != 0;
}

TAmount TStockPrice::SelectAmount(const char* sqlTemplate, const QString& stockId, const QString& uomId)
{
    auto q = OpenQuery(TSql::Fill(QString::fromLatin1(sqlTemplate), {TSql::Int(IdValue(stockId)), TSql::Text(uomId)}));
    // An empty result gives a default TAmount rather than an error.
    return q->Eof() ? TAmount() : q->Fields(0).AsAmount();
}

TAmount TStockPrice::GetPurchasingPrice(const QString& stockId, const QString& uomId)
{
    // A blank or "0" id returns an empty amount without asking the server whether a price is
    // defined.
    if (IdValue(stockId) == 0)
        return TAmount();
    if (!IsPurchasingPriceDefined(stockId))
        throw EAppError(fPriceNeverDefined);
    return SelectAmount(kGetPrice, stockId, uomId);
}

TAmount TStockPrice::GetPurchasingPriceBase(const QString& stockId, const QString& uomId)
{
    if (!IsPurchasingPriceDefined(stockId))
        throw EAppError(fPriceNeverDefined);
    return SelectAmount(kGetPriceBase, stockId, uomId);
}

QString TStockPrice::GetStockPriceCurrencyId(const QString& stockId)
{
    auto q = OpenQuery(TSql::Fill(QString::fromLatin1(kGetCurrencyId), {TSql::Int(IdValue(stockId))}));
    // Empty text when the view has no currency for the stock id.
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

std::unique_ptr<TEntryStockPrice> TStockPrice::GetEntry(const QString& stockId)
{
    return ReadEntry(kStockPriceFields, TSql::Fill(QString::fromLatin1(kGetEntry), {TSql::Int(IdValue(stockId))}));
}
