/*
 * Implements the stock ledger: it writes and deletes stock rows, fills memory tables with the
 * stock position, the movement cards (per row and per lot) and the yearly and monthly stock
 * report, and reads single rows, lots and quantities. Every query is built from a fixed template
 * whose "%s" places are filled by TSql or FillOnce, and whose "%1" place names the unit column.
 * Each write calls RequireTransaction, then ArmLedgerCheck, which hands CheckLedger to
 * TCommitChecks once per connection and resets the unit's refusal texts. CheckAvailability_woc may
 * then replace those texts, and CheckLedger words the server's refusals with them.
 */
#include "inventory/ManagerStock.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "admin/InterfaceConfiguration.h"
#include "framework/CommitChecks.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "inventory/InterfaceProduct.h"
#include "inventory/StockReportFields.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceStockType.h"

namespace {
// Each "%s" below is filled in order by TSql::Fill, so the numeric ids arrive as the integers
// StockIdValue checked.
constexpr const char* kDeleteEntry = "CALL Stock_DeleteEntry(%s)";
constexpr const char* kGetStock = "SELECT * FROM View_Stock_Stock WHERE intStockId = %s";
// "%1" is replaced by a list of "%s" places that GetStocks builds, one per id, before TSql::Fill
// fills them.
constexpr const char* kGetStocks = "SELECT * FROM View_Stock_Stock WHERE intStockId IN (%1)";
constexpr const char* kGetLastId = "SELECT Stock_GetLastId() AS intLastId";
constexpr const char* kGetLotId = "SELECT Stock_GetLotId(%s)";
constexpr const char* kGetStockTypeId = "SELECT Stock_GetStockTypeId(%s)";
constexpr const char* kIsLotExist = "SELECT Stock_IsLotExist(%s, %s) AS isExist";
constexpr const char* kCurrent = "SELECT Stock_GetStockCurrentStock(%s, %s)";
constexpr const char* kReserved = "SELECT Stock_GetStockReservedStock(%s, %s)";
// CheckAvailability_woc strips the first seven characters ("SELECT ") from this text to put
// several calls into one statement, so the text must keep that exact prefix.
constexpr const char* kAvailable = "SELECT Stock_GetStockAvailableStock(%s, %s)";
constexpr const char* kCheckLedger = "CALL Stock_CheckLedger()";
// The stock queries. "%1" is the unit column the quantities are converted into, named by our code.
// Each row's two unit factors come from joining the conversion table (its key is the class and
// the two units, so a row meets at most one factor each; none counts as 0, as Uom_GetConversion
// answers): a function call per row and factor took most of the time over a large ledger.
constexpr const char* kFetchStock =
    "SELECT s.intStockId, s.szWorkplaceId, s.szWorkplaceName, s.szWarehouseId, s.szWarehouseName, s.szStockTypeId, "
    "s.szProductId, s.szProductName, SUM(COALESCE(cp.decMultiplier, 0) * (s.decQtyIn - s.decQtyOut)) AS "
    "decQtyBalance, s.szUomClassId, s.szUomId, s.decQtyMin, s.szProductUomId, SUM(COALESCE(cs.decMultiplier, 0) * "
    "(s.decQtyIn - s.decQtyOut)) AS decQtyBalanceBase, s.szProductUomIdSmallest AS szBaseUomId, SUM(s.decStockPrice "
    "* s.decStockPriceMultiplier * (COALESCE(cs.decMultiplier, 0) * (s.decQtyIn - s.decQtyOut) )) AS "
    "decStockPriceBase FROM View_Stock_Stock s LEFT JOIN CRV_GEN_UomConversion cp ON cp.szUomClassId = "
    "s.szUomClassId AND cp.szFromUomId = s.szUomId AND cp.szToUomId = s.szProductUomId LEFT JOIN "
    "CRV_GEN_UomConversion cs ON cs.szUomClassId = s.szUomClassId AND cs.szFromUomId = s.szUomId AND cs.szToUomId "
    "= s.szProductUomIdSmallest WHERE (szWarehouseId LIKE %s OR szWarehouseName LIKE %s OR szStockTypeId LIKE %s OR "
    "szProductId LIKE %s OR szProductName LIKE %s OR szUomId LIKE %s) %s GROUP BY s.szWorkplaceId, s.szWarehouseId, "
    "s.szProductId";
// One summed balance over the whole matching range, which FetchStockHistory reads as its opening
// row; the four keyword places, then the two dates and the conditions, come in the order
// CardValues gives them.
constexpr const char* kHistoryOpening =
    "SELECT intStockId, dtmDate, szWorkplaceId, szWarehouseId, szWarehouseName, szStockTypeId, szProductId, "
    "szProductName, szLotId, szUomClassId, szUomId, SUM(Uom_GetConversion(szUomClassId, szUomId, %1)*(decQtyIn - "
    "decQtyOut)) AS decQtyBalance, %1 FROM View_Stock_Stock WHERE (szStockTypeId LIKE %s OR szLotId LIKE %s OR "
    "dtmDate LIKE %s OR szProductId LIKE %s) AND (dtmDate >= %s AND dtmDate <= %s) %s ORDER BY intStockId, "
    "szStockTypeId, szLotId ASC";
// One row per movement with its signed quantity converted into the chosen unit column, ordered by
// date and then id, so the card reads in time order.
constexpr const char* kHistoryMoves =
    "SELECT intStockId, dtmDate, szWorkplaceId, szWarehouseId, szWarehouseName, szStockTypeId, szProductId, "
    "szProductName, szLotId, szLotNote, szUomClassId, szUomId, (Uom_GetConversion(szUomClassId, szUomId, "
    "%1)*(decQtyIn - decQtyOut)) AS decQtyBalance, %1 FROM View_Stock_Stock WHERE (szStockTypeId LIKE %s OR szLotId "
    "LIKE %s OR dtmDate LIKE %s OR szProductId LIKE %s) AND (dtmDate >= %s AND dtmDate <= %s) %s ORDER BY dtmDate, "
    "intStockId, szStockTypeId, szLotId ASC";
// Grouped by lot, so FetchStockHistoryByLot gets one opening balance per lot instead of one for
// the whole product.
constexpr const char* kHistoryByLotOpening =
    "SELECT szWorkplaceId, szWarehouseId, szWarehouseName, szStockTypeId, szProductId, szProductName, szLotId, "
    "szUomClassId, szUomId, SUM(Uom_GetConversion(szUomClassId, szUomId, %1)*(decQtyIn - decQtyOut)) AS "
    "decQtyBalance, %1 FROM View_Stock_Stock WHERE (szStockTypeId LIKE %s OR szLotId LIKE %s OR dtmDate LIKE %s OR "
    "szProductId LIKE %s) AND (dtmDate >= %s AND dtmDate <= %s) %s GROUP BY szLotId";
// The per-movement rows of the lot card; unlike kHistoryMoves it carries no workplace or warehouse
// columns.
constexpr const char* kHistoryByLotMoves =
    "SELECT intStockId, dtmDate, szStockTypeId, szProductId, szProductName, szLotId, szLotNote, szUomClassId, "
    "szUomId, (Uom_GetConversion(szUomClassId, szUomId, %1)*(decQtyIn - decQtyOut)) AS decQtyBalance, %1 FROM "
    "View_Stock_Stock WHERE (szStockTypeId LIKE %s OR szLotId LIKE %s OR dtmDate LIKE %s OR szProductId LIKE %s) AND "
    "(dtmDate >= %s AND dtmDate <= %s) %s ORDER BY dtmDate, intStockId, szStockTypeId, szLotId ASC";
// This template has five keyword places (it also matches szUomId), then the lot, the two dates and
// the conditions. The lot is an equality and the rows are grouped by lot, so at most one row comes
// back. IFNULL turns a sum over no rows into 0. Column 0 is the balance and column 1 the unit.
constexpr const char* kTotalStockLot =
    "SELECT IFNULL(SUM(Uom_GetConversion(szUomClassId, szUomId, %1)*(decQtyIn - decQtyOut)), 0) AS decQtyBalance, %1 "
    "FROM View_Stock_Stock WHERE (szStockTypeId LIKE %s OR szLotId LIKE %s OR szUomId LIKE %s OR dtmDate LIKE %s OR "
    "szProductId LIKE %s) AND (szLotId = %s AND dtmDate >= %s AND dtmDate <= %s) %s GROUP BY szLotId ORDER BY "
    "dtmDate, intStockId, szStockTypeId, szLotId ASC";

// The filter's values as conditions on View_Stock_Stock (" AND ..."; empty when none is set); the
// cards take their dates as arguments, so only the position reads the filter's dates (whole days).
QString Conditions(const TStockFilter& filter, bool withDates)
{
    // Only set filter values add a clause. For example, a filter with only szWorkplaceId and
    // isSample set gives " AND szWorkplaceId = <literal> AND isSample = <literal>".
    QString sql;
    // Each column paired with the filter value it is compared to; an empty value adds no clause.
    const std::pair<const char*, const QString*> ids[] = {{"szWorkplaceId", &filter.szWorkplaceId},
                                                          {"szWarehouseId", &filter.szWarehouseId},
                                                          {"szProductId", &filter.szProductId}};
    for (const auto& [column, id] : ids)
        if (!id->isEmpty())
            sql += QStringLiteral(" AND %1 = ").arg(QLatin1String(column)) + TSql::Text(*id).Text();
    // The dates widen to whole days: dtmDateFrom starts at 00:00:00 and dtmDateTo ends at 23:59:59
    // of its day.
    if (withDates && filter.dtmDateFrom.isValid())
        sql += QStringLiteral(" AND dtmDate >= ") + TSql::DateTime(QDateTime(filter.dtmDateFrom, QTime(0, 0))).Text();
    if (withDates && filter.dtmDateTo.isValid())
        sql +=
            QStringLiteral(" AND dtmDate <= ") + TSql::DateTime(QDateTime(filter.dtmDateTo, QTime(23, 59, 59))).Text();
    if (filter.isSample.has_value())
        sql += QStringLiteral(" AND isSample = ") + TSql::Bool(*filter.isSample).Text();
    if (!filter.stockTypeIds.isEmpty())
        sql += QStringLiteral(" AND ") + TSql::InList(QStringLiteral("szStockTypeId"), filter.stockTypeIds).Text();
    return sql;
}

// The dates taken when a card or lot total gets an invalid bound, so that side of the range stays
// open.
const QDate kEarliest(1000, 1, 1);
const QDate kLatest(9999, 12, 31);

// Only a case-insensitive match of the smallest-unit type picks szProductUomIdSmallest; any other
// text, including an empty one, picks szProductUomId.
QString UnitColumn(const QString& uomTypeId)
{
    return uomTypeId.compare(TUomTypeConstants::Smallest(), Qt::CaseInsensitive) == 0
               ? QStringLiteral("szProductUomIdSmallest")
               : QStringLiteral("szProductUomId");
}

// QString::arg replaces every "%1" and leaves "%s" alone, so the unit column goes in first and
// FillOnce fills the values afterwards.
QString WithUnit(const char* sqlTemplate, const QString& unitColumn)
{
    return QString::fromLatin1(sqlTemplate).arg(unitColumn);
}

// Emptied, its fields kept.
void ResetTable(TMemTable& dataset)
{
    // A closed table is opened before being emptied, so every fetcher starts from an open table
    // with its fields and no rows.
    if (!dataset.Active())
        dataset.Open();
    dataset.EmptyTable();
}

// The index of a column; a missing one throws as FieldByName does.
int ColumnOf(TQuery& query, const QString& name)
{
    // FieldIndex gives a negative index for a missing name. FieldByName is then called only so
    // that it throws its usual error. Callers cast the result to size_t and rely on that throw.
    const int column = query.FieldIndex(name);
    if (column < 0)
        query.FieldByName(name);
    return column;
}

// The same lookup for the literal names used in this file.
int ColumnOf(TQuery& query, const char* name)
{
    return ColumnOf(query, QString::fromLatin1(name));
}

// The rows of a memory table, built whole and handed over at once. A cell written through a field
// rewrites its whole row, so a card of 10^5 movements filled field by field by name copied each row
// a dozen times.
class TTableRows
{
public:
    // Holds a reference to the table, so the table must outlive these rows. Rows written to the
    // table before Finish are replaced by it, which is why the fetchers empty the table first.
    explicit TTableRows(TMemTable& table) : fTable(table) {}

    TQuery::TRow& Append()
    {
        // Each row gets one empty cell per table field; a cell that nothing sets stays empty.
        fRows.emplace_back(static_cast<size_t>(fTable.FieldCount()));
        return fRows.back();
    }
    // Replaces the table's rows with the built ones, its fields kept; the cursor on the first.
    void Finish()
    {
        // Assign takes the field definitions along with the rows, so the current ones are copied
        // and passed back unchanged.
        std::vector<TFieldDef> fields;
        for (int i = 0; i < fTable.FieldCount(); ++i)
            fields.push_back(fTable.FieldDef(i));
        fTable.Assign(std::move(fields), std::move(fRows));
        // A second Finish with no Append in between would leave the table empty.
        fRows.clear();
    }

private:
    TMemTable& fTable;
    std::vector<TQuery::TRow> fRows;
};

// Columns of the same name, resolved once and copied as the text the server gave.
class TCopiedColumns
{
public:
    // Both indexes are resolved once, before any row is read; a name missing on either side throws
    // here through ColumnOf.
    TCopiedColumns(TQuery& from, TMemTable& to, std::initializer_list<const char*> fields)
    {
        for (const char* field : fields)
            fPairs.push_back({ColumnOf(from, field), ColumnOf(to, field)});
    }
    void Copy(const TQuery& from, TQuery::TRow& row) const
    {
        // Reads the source's current row, so the caller must have positioned the query first; the
        // cell text is copied without conversion.
        const int source = from.CurrentRow();
        for (const auto& [in, out] : fPairs)
            row[static_cast<size_t>(out)] = from.Cell(source, in);
    }

private:
    std::vector<std::pair<int, int>> fPairs;
};

// The cell texts the field writers give.
QString FloatText(double value)
{
    // 17 significant digits give back the same double when read again; for example, 0.1 is written
    // as "0.10000000000000001".
    return QString::number(value, 'g', 17);
}

// For example, id "W1" and name "Main" give "W1 ~ Main".
QString PairText(const QString& id, const QString& name)
{
    return QStringLiteral("%1 ~ %2").arg(id, name);
}

// A quantity on its side: in when 0 or above, out (as a positive number) below.
void SetInOut(TQuery::TRow& row, int in, int out, double quantity)
{
    // For example, -5 gives in "0" and out "5", and 3 gives in "3" and out "0".
    row[static_cast<size_t>(in)] = FloatText(quantity >= 0 ? quantity : 0);
    row[static_cast<size_t>(out)] = FloatText(quantity >= 0 ? 0 : -quantity);
}

// The stock report: per product of the category, the two fiscal years before the current one and
// the current one (ready, in, out), the opening of the next year and the months of the current
// one. The named places are filled with the "%s" places in one pass (FillReport).
QString StockReportTemplate()
{
    // Built on the first call only; a function-local static is initialised once even when several
    // threads call it.
    static const QString text = [] {
        const QString head = QStringLiteral("@workplace_id, @warehouse_id, ");
        // Gives "Stock_GetStockReady_Year(@workplace_id, @warehouse_id, <year>, szProductId,
        // @uom_id) AS <alias>".
        auto ready = [&](const QString& year, const QString& alias) {
            return QStringLiteral("Stock_GetStockReady_Year(%1%2, szProductId, @uom_id) AS %3").arg(head, year, alias);
        };
        // Same form as ready, with the period arguments and @stock_type_id before the unit, and
        // the function named by kind.
        auto moved = [&](const char* kind, const QString& period, const QString& alias) {
            return QStringLiteral("Stock_GetStock%1(%2%3, szProductId, @stock_type_id, @uom_id) AS %4")
                .arg(QLatin1String(kind), head, period, alias);
        };
        QStringList columns = {QStringLiteral("szCIPigId"), QStringLiteral("szName AS szCIPigName"),
                               QStringLiteral("szProductId"), QStringLiteral("szProductName")};
        // The offsets count from @year_offset, which FetchStockReportData sets to year - 2. For
        // year Y, fy2 is Y-2, fy1 is Y-1 and fy0 is Y, and the year is passed as both ends of its
        // period.
        const std::pair<const char*, const char*> years[] = {{"fy2", ""}, {"fy1", " + 1"}, {"fy0", " + 2"}};
        for (const auto& [suffix, offset] : years) {
            const QString year = QStringLiteral("@year_offset") + QLatin1String(offset);
            const QString period = year + QStringLiteral(", ") + year;
            columns << ready(year, QStringLiteral("decQtyReady_") + QLatin1String(suffix))
                    << moved("Incoming_Year", period, QStringLiteral("decQtyIn_") + QLatin1String(suffix))
                    << moved("Outgoing_Year", period, QStringLiteral("decQtyOut_") + QLatin1String(suffix));
        }
        // Offset 3 is Y+1, whose ready quantity is the opening of the next year.
        columns << ready(QStringLiteral("@year_offset + 3"), QStringLiteral("decQtyReady_fy"));
        for (int month = 1; month <= 12; ++month) {
            const QString m = QString::number(month);
            // January's opening is the ready quantity of year Y itself; the other months ask the
            // monthly function for that month of Y.
            columns << (month == 1 ? ready(QStringLiteral("@year_offset + 2"), QStringLiteral("decQtyReady_1"))
                                   : QStringLiteral("Stock_GetStockReady_Month(%1@year_offset + 2, %2, szProductId, "
                                                    "@uom_id) AS decQtyReady_%2")
                                         .arg(head, m));
            // Year Y twice and the month twice, so each month's in and out cover only that month.
            const QString period = QStringLiteral("@year_offset + 2, @year_offset + 2, %1, %1").arg(m);
            columns << moved("Incoming_Month", period, QStringLiteral("decQtyIn_") + m)
                    << moved("Outgoing_Month", period, QStringLiteral("decQtyOut_") + m);
        }
        // Six "%s" places: the category item, four keyword matches and the extra conditions, in
        // the order FetchStockReportData passes them.
        return QStringLiteral("SELECT DISTINCT ") + columns.join(QStringLiteral(", ")) +
               QStringLiteral(
                   " FROM CRV_INV_Product LEFT JOIN CRV_INV_ProductSupplier USING (szProductId)LEFT JOIN "
                   "CRV_INV_ColorIndexPigment USING(szCIPigId) WHERE Product_IsProductCategoryItemExist(szProductId, "
                   "%s) AND (szCIPigId LIKE %s OR szName LIKE %s OR szProductId LIKE %s OR szProductName LIKE %s) %s");
    }();
    return text;
}

// Fills the "%s" places (left to right) and the named "@" places of our own template in one pass
// with texts written by TSql (literals, or conditions made of them): no value is ever scanned
// again, so a typed "%s" or "@uom_id" stays inside its literal.
QString FillOnce(const QString& sqlTemplate, const QStringList& values,
                 const std::vector<std::pair<QString, QString>>& named = {})
{
    // Output is built in one left-to-right walk, so nothing inserted is read again.
    QString out;
    qsizetype next = 0;
    // For example, the template "A=%s AND B=@uom_id", with the value "'x%s'" and @uom_id given
    // "'u'", becomes "A='x%s' AND B='u'".
    for (qsizetype i = 0; i < sqlTemplate.size();) {
        if (sqlTemplate.mid(i, 2) == QLatin1String("%s")) {
            // Too few values throws here, and too many throws after the walk, so a template and
            // its value list must agree exactly.
            if (next >= values.size())
                throw EAppError(QStringLiteral("A stock statement has more places than values."));
            out += values[next++];
            i += 2;
            continue;
        }
        bool filled = false;
        // The names are tried in the order given, and the first case-insensitive prefix match
        // wins. A name that starts another name must therefore come after it.
        if (sqlTemplate[i] == QLatin1Char('@'))
            for (const auto& [name, value] : named)
                if (sqlTemplate.mid(i, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                    out += value;
                    i += name.size();
                    filled = true;
                    break;
                }
        if (!filled)
            out += sqlTemplate[i++];
    }
    if (next != values.size())
        throw EAppError(QStringLiteral("A stock statement has fewer places than values."));
    return out;
}

// The ledger check's refusals, as Stock_CheckLedger words them for the client.
const QString kMovedMark = QStringLiteral("CRV-STOCK-MOVED|");
const QString kInsufficientMark = QStringLiteral("CRV-STOCK-INSUFFICIENT|");

// A language text with its "%s" places filled left to right.
QString FillText(QString text, const QStringList& values)
{
    // Each search resumes after the inserted value, so a value holding "%s" is not filled again.
    // Values left over once the places run out are dropped, and places with no value stay as they
    // are. For example, "Row %s has %s" with "'12'" and "3 kg" gives "Row '12' has 3 kg".
    qsizetype at = 0;
    for (const QString& value : values) {
        at = text.indexOf(QLatin1String("%s"), at);
        if (at < 0)
            break;
        text.replace(at, 2, value);
        at += value.size();
    }
    return text;
}

// Quotes an id for a message text only; the id is not escaped.
QString Quoted(const QString& id)
{
    return QLatin1Char('\'') + id + QLatin1Char('\'');
}

// "<quantity> <unit>" with the user's decimal separator.
QString QuantityText(double quantity, const QString& uomId)
{
    return TUtils::FloatToStrSep(quantity, QLocale().decimalPoint().front()) + QLatin1Char(' ') + uomId;
}
}  // namespace

REGISTER_MANAGER(TStock)

void TStock::LoadTexts()
{
    // These texts are the defaults that ArmLedgerCheck gives each unit, and fStockBalanceCaption
    // labels the opening rows of the cards.
    IStock::LoadTexts();
    fStockBalanceCaption = Text(TStockConstants::StockBalanceCaptionKey());
    fInsufficientStock = Text(QStringLiteral("Exception__InsufficientStock"));
    fStockHasMoved = Text(QStringLiteral("Exception__StockHasMoved"));
    fInvalidStockId = Text(QStringLiteral("Exception__InvalidStockId"));
    fQuantityOnBothSides = Text(QStringLiteral("Exception__QuantityOnBothSides"));
}

// Surrounding blanks are ignored, and blank gives 0. For example, " 42 " gives 42, while "4x" or
// "-3" throw with the text as it was given.
qint64 TStock::StockIdValue(const QString& stockId) const
{
    const QString id = stockId.trimmed();
    if (id.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    if (!ok || value < 0)
        throw EAppError(FillText(fInvalidStockId, {stockId}));
    return value;
}

void TStock::AddEntry_woc(TEntryStock& row, const QString& parentStockId)
{
    // The parent id comes first, then the row's fields, matching the places EntryPlaces gives.
    const std::vector<TSqlValue> values = EntryValues_woc(row, parentStockId);
    ExecSQL(TSql::Fill(QStringLiteral("CALL Stock_AddEntry(") + EntryPlaces() + QLatin1Char(')'), values));
}

std::vector<TSqlValue> TStock::EntryValues_woc(TEntryStock& row, const QString& parentStockId)
{
    RequireTransaction();
    // Both ids are checked before the row is touched, so a bad id throws with the caller's row
    // unchanged.
    const qint64 parentId = StockIdValue(parentStockId);
    const qint64 stockId = StockIdValue(row.szStockId);
    // Folding either side would drop the other quantity: no document writes such a row.
    if (row.decQtyIn != 0 && row.decQtyOut != 0)
        throw EAppError(fQuantityOnBothSides);
    // Only one side can be non-zero here, so a negative quantity moves to the other side. For
    // example, in -5 and out 0 become in 0 and out 5. The caller's row is changed too.
    if (row.decQtyIn < 0) {
        row.decQtyOut = -row.decQtyIn;
        row.decQtyIn = 0;
    } else if (row.decQtyOut < 0) {
        row.decQtyIn = -row.decQtyOut;
        row.decQtyOut = 0;
    }
    // A blank id is written back into the caller's row as "0", the same value StockIdValue gave
    // it.
    if (row.szStockId.trimmed().isEmpty())
        row.szStockId = QStringLiteral("0");
    std::vector<TSqlValue> values{TSql::Int(parentId)};
    for (auto& v : kStockFields.Values(row))
        values.push_back(std::move(v));
    // Position 0 holds the parent and position 1 holds the first value of kStockFields; that value
    // is replaced by the checked integer id.
    values[1] = TSql::Int(stockId);
    // Armed only after every check passed, so a refused row registers nothing.
    ArmLedgerCheck();
    return values;
}

void TStock::DeleteEntry_woc(const QString& stockId)
{
    RequireTransaction();
    // A blank id becomes 0 before the routine is called.
    const qint64 id = StockIdValue(stockId);
    ArmLedgerCheck();
    ExecSQL(TSql::Fill(QString::fromLatin1(kDeleteEntry), {TSql::Int(id)}));
}

void TStock::FetchStock(TNameValueList& minimumList, TMemTable& dataset, const QString& keyword,
                        const TStockFilter& filter)
{
    // The seven values are six keyword matches and the filter's conditions, dates included.
    ResetTable(dataset);
    const QString k = TSql::Keyword(keyword).Text();
    auto q = OpenQuery(FillOnce(QString::fromLatin1(kFetchStock), {k, k, k, k, k, k, Conditions(filter, true)}));
    const QChar separator = QLocale().decimalPoint().front();
    TTableRows rows(dataset);
    const TCopiedColumns copied(*q, dataset,
                                {"intStockId", "szWorkplaceId", "szWorkplaceName", "szWarehouseId", "szWarehouseName",
                                 "szStockTypeId", "szProductId", "szProductName", "szUomClassId", "szBaseUomId"});
    // The query's columns are resolved once, before the loop, instead of by name on each row.
    const int productId = ColumnOf(*q, "szProductId"), qtyMin = ColumnOf(*q, "decQtyMin");
    const int workplaceId = ColumnOf(*q, "szWorkplaceId"), workplaceName = ColumnOf(*q, "szWorkplaceName");
    const int productUom = ColumnOf(*q, "szProductUomId"), price = ColumnOf(*q, "decStockPriceBase");
    const int balance = ColumnOf(*q, "decQtyBalance"), balanceBase = ColumnOf(*q, "decQtyBalanceBase");
    const auto workplaceOut = static_cast<size_t>(ColumnOf(dataset, "Workplace"));
    const auto uomOut = static_cast<size_t>(ColumnOf(dataset, "UomId"));
    const auto balanceOut = static_cast<size_t>(ColumnOf(dataset, "decQtyBalance"));
    const auto balanceBaseOut = static_cast<size_t>(ColumnOf(dataset, "decQtyBalanceBase"));
    const auto priceOut = static_cast<size_t>(ColumnOf(dataset, "decStockPriceBase"));
    for (q->First(); !q->Eof(); q->Next()) {
        const QString product = q->Fields(productId).AsString();
        // A product's minimum is recorded from its first row only, with two decimals and the
        // user's separator; for example, 5 becomes "5.00", then "5,00" under a comma locale.
        if (!minimumList.Contains(product))
            minimumList.Add(product, TUtils::ReplaceDecimalSeparator(
                                         QString::number(q->Fields(qtyMin).AsFloat(), 'f', 2), separator));
        TQuery::TRow& row = rows.Append();
        copied.Copy(*q, row);
        row[workplaceOut] = PairText(q->Fields(workplaceId).AsString(), q->Fields(workplaceName).AsString());
        row[uomOut] = q->Fields(productUom).AsString();
        row[balanceOut] = FloatText(q->Fields(balance).AsFloat());
        row[balanceBaseOut] = FloatText(q->Fields(balanceBase).AsFloat());
        // The price is written as amount text, not through FloatText.
        row[priceOut] = q->Fields(price).AsAmount().ToString();
    }
    rows.Finish();
}

// Empty when no configuration manager is available, so rows without a lot then show an empty lot.
QString TStock::UndefinedLotLabel(const QString& workplaceId)
{
    auto* configuration = Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    return configuration ? configuration->GetConfig(TStockConstants::ManagerClassName(), workplaceId,
                                                    TStockConstants::StockCardUndefinedLotLabelKey())
                         : QString();
}

QStringList TStock::CardValues(const QString& keyword, const QDate& dateFrom, const QDate& dateTo,
                               const TStockFilter& filter, int keywordCount) const
{
    // The values come in the order the card templates take them: the keyword keywordCount times,
    // the start at 00:00:00, the end at 23:59:59, then the conditions without dates. An invalid
    // date falls back to kEarliest or kLatest.
    QStringList values;
    const QString k = TSql::Keyword(keyword).Text();
    for (int i = 0; i < keywordCount; ++i)
        values << k;
    // Whole days: a movement late on the last day is inside, one on the day before the first is not.
    values << TSql::DateTime(QDateTime(dateFrom.isValid() ? dateFrom : kEarliest, QTime(0, 0))).Text();
    values << TSql::DateTime(QDateTime(dateTo.isValid() ? dateTo : kLatest, QTime(23, 59, 59))).Text();
    values << Conditions(filter, false);
    return values;
}

void TStock::FetchStockHistory(const QString& workplaceId, const QString& uomTypeId, const QDate& dateFrom,
                               const QDate& dateTo, TMemTable& dataset, const QString& keyword,
                               const TStockFilter& filter)
{
    // The card is one opening row, then the movements.
    ResetTable(dataset);
    const QString unit = UnitColumn(uomTypeId);
    // If dateFrom is invalid, from is kEarliest and the opening range ends the day before it. That
    // range holds nothing, so no opening row is added.
    const QDate from = dateFrom.isValid() ? dateFrom : kEarliest;
    TTableRows rows(dataset);
    const auto lotOut = static_cast<size_t>(ColumnOf(dataset, "szLotId"));
    const int inOut = ColumnOf(dataset, "decQtyIn"), outOut = ColumnOf(dataset, "decQtyOut");
    const auto uomOut = static_cast<size_t>(ColumnOf(dataset, "UomId"));
    const auto warehouseOut = static_cast<size_t>(ColumnOf(dataset, "Warehouse"));
    {
        // The opening sums everything before the start day. For start day D it covers up to D-1 at
        // 23:59:59, and the movements begin at D 00:00:00, so no movement is counted twice.
        auto q = OpenQuery(
            FillOnce(WithUnit(kHistoryOpening, unit), CardValues(keyword, kEarliest, from.addDays(-1), filter, 4)));
        // With no row the balance is 0, and a zero balance adds no opening row.
        const double balance = q->Eof() ? 0 : q->FieldByName(QStringLiteral("decQtyBalance")).AsFloat();
        if (balance != 0) {
            TQuery::TRow& row = rows.Append();
            // A separate column copier, since this query's columns differ from the movements
            // query.
            TCopiedColumns(*q, dataset, {"szWorkplaceId", "szProductId", "szProductName"}).Copy(*q, row);
            row[static_cast<size_t>(ColumnOf(dataset, "szStockTypeId"))] = fStockBalanceCaption;
            // The opening row has no lot, and its stock type column shows the balance caption
            // instead.
            row[lotOut] = QString();
            SetInOut(row, inOut, outOut, balance);
            row[uomOut] = q->FieldByName(unit).AsString();
            row[warehouseOut] = PairText(q->FieldByName(QStringLiteral("szWarehouseId")).AsString(),
                                         q->FieldByName(QStringLiteral("szWarehouseName")).AsString());
        }
    }
    // Read once before the loop; it shows in place of an empty lot.
    const QString label = UndefinedLotLabel(workplaceId);
    auto q = OpenQuery(FillOnce(WithUnit(kHistoryMoves, unit), CardValues(keyword, from, dateTo, filter, 4)));
    const TCopiedColumns copied(*q, dataset,
                                {"intStockId", "dtmDate", "szWorkplaceId", "szWarehouseId", "szStockTypeId",
                                 "szProductId", "szProductName", "szUomClassId", "szWarehouseName", "szLotNote"});
    const int lot = ColumnOf(*q, "szLotId"), balance = ColumnOf(*q, "decQtyBalance");
    const int uom = ColumnOf(*q, unit);
    const int warehouseId = ColumnOf(*q, "szWarehouseId"), warehouseName = ColumnOf(*q, "szWarehouseName");
    for (q->First(); !q->Eof(); q->Next()) {
        TQuery::TRow& row = rows.Append();
        copied.Copy(*q, row);
        const QString lotId = q->Fields(lot).AsString();
        row[lotOut] = lotId.isEmpty() ? label : lotId;
        SetInOut(row, inOut, outOut, q->Fields(balance).AsFloat());
        row[uomOut] = q->Fields(uom).AsString();
        row[warehouseOut] = PairText(q->Fields(warehouseId).AsString(), q->Fields(warehouseName).AsString());
    }
    rows.Finish();
}

void TStock::FetchStockHistoryByLot(const QString& workplaceId, const QString& uomTypeId, const QDate& dateFrom,
                                    const QDate& dateTo, TMemTable& dataset, const QString& keyword,
                                    const TStockFilter& filter)
{
    ResetTable(dataset);
    const QString unit = UnitColumn(uomTypeId);
    const QDate from = dateFrom.isValid() ? dateFrom : kEarliest;
    // The lot as stored, beside the shown one, for the lot balance of a row without a lot.
    const int storedLot = dataset.FieldIndex(StockReportFields::StoredLotField());
    // A group without a lot shows the label on its opening row as on its movements.
    const QString label = UndefinedLotLabel(workplaceId);
    TTableRows rows(dataset);
    const auto lotOut = static_cast<size_t>(ColumnOf(dataset, "szLotId"));
    const int inOut = ColumnOf(dataset, "decQtyIn"), outOut = ColumnOf(dataset, "decQtyOut");
    const auto uomOut = static_cast<size_t>(ColumnOf(dataset, "szUomId"));
    auto setLot = [&](TQuery::TRow& row, const QString& lotId) {
        row[lotOut] = lotId.isEmpty() ? label : lotId;
        if (storedLot >= 0)
            row[static_cast<size_t>(storedLot)] = lotId;
    };
    {
        auto q = OpenQuery(FillOnce(WithUnit(kHistoryByLotOpening, unit),
                                    CardValues(keyword, kEarliest, from.addDays(-1), filter, 4)));
        const int balanceIn = ColumnOf(*q, "decQtyBalance"), lot = ColumnOf(*q, "szLotId");
        const int warehouseId = ColumnOf(*q, "szWarehouseId"), warehouseName = ColumnOf(*q, "szWarehouseName");
        const int uom = ColumnOf(*q, unit);
        const auto warehouseOut = static_cast<size_t>(ColumnOf(dataset, "Warehouse"));
        const auto typeOut = static_cast<size_t>(ColumnOf(dataset, "szStockTypeId"));
        const TCopiedColumns copied(*q, dataset, {"szProductId", "szProductName"});
        // One opening row per lot, skipping lots whose balance before the start is 0.
        for (q->First(); !q->Eof(); q->Next()) {
            const double balance = q->Fields(balanceIn).AsFloat();
            if (balance == 0)
                continue;
            TQuery::TRow& row = rows.Append();
            row[warehouseOut] = PairText(q->Fields(warehouseId).AsString(), q->Fields(warehouseName).AsString());
            row[typeOut] = fStockBalanceCaption;
            copied.Copy(*q, row);
            setLot(row, q->Fields(lot).AsString());
            SetInOut(row, inOut, outOut, balance);
            row[uomOut] = q->Fields(uom).AsString();
        }
    }
    auto q = OpenQuery(FillOnce(WithUnit(kHistoryByLotMoves, unit), CardValues(keyword, from, dateTo, filter, 4)));
    const TCopiedColumns copied(
        *q, dataset, {"intStockId", "dtmDate", "szStockTypeId", "szProductId", "szProductName", "szLotNote"});
    const int lot = ColumnOf(*q, "szLotId"), balance = ColumnOf(*q, "decQtyBalance");
    const int uom = ColumnOf(*q, unit);
    for (q->First(); !q->Eof(); q->Next()) {
        TQuery::TRow& row = rows.Append();
        copied.Copy(*q, row);
        setLot(row, q->Fields(lot).AsString());
        row[uomOut] = q->Fields(uom).AsString();
        SetInOut(row, inOut, outOut, q->Fields(balance).AsFloat());
    }
    rows.Finish();
}

double TStock::GetTotalStockLot(QString& uomId, const QString& lotId, const QDate& dateFrom, const QDate& dateTo,
                                const QString& uomTypeId, const QString& keyword, const TStockFilter& filter)
{
    const QString k = TSql::Keyword(keyword).Text();
    // Five keyword copies, as kTotalStockLot has five matches, then the lot as a literal, then the
    // widened dates and the conditions.
    QStringList values{k, k, k, k, k, TSql::Text(lotId).Text()};
    values << TSql::DateTime(QDateTime(dateFrom.isValid() ? dateFrom : kEarliest, QTime(0, 0))).Text();
    values << TSql::DateTime(QDateTime(dateTo.isValid() ? dateTo : kLatest, QTime(23, 59, 59))).Text();
    values << Conditions(filter, false);
    auto q = OpenQuery(FillOnce(WithUnit(kTotalStockLot, UnitColumn(uomTypeId)), values));
    // No matching rows gives a balance of 0 and an empty unit.
    if (q->Eof()) {
        uomId.clear();
        return 0;
    }
    uomId = q->Fields(1).AsString();
    return q->Fields(0).AsFloat();
}

void TStock::FetchStockReportData(const QString& workplaceId, const QString& warehouseId, TQuery& dataset,
                                  const QString& keyword, const TStockFilter& filter)
{
    // The report cannot be built without settings, so a missing manager throws instead of giving
    // an empty report.
    auto* configuration = Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    if (!configuration)
        throw EAppError(QStringLiteral("The settings manager is not available."));
    // Read in one call, by position: 0 the financial year, 1 the report unit, 2 the good stock
    // type, 3 the return stock type, 4 the product category item.
    const QStringList settings = configuration->GetConfigs(
        workplaceId, {{TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey()},
                      {TCommonConstants::ConfigurationOwner(), TCommonConstants::ReportStockReportBaseUomIdKey()},
                      {TStockTypeConstants::ManagerClassName(), TStockTypeConstants::GoodStockTypeIdKey()},
                      {TStockTypeConstants::ManagerClassName(), TStockTypeConstants::ReturnStockTypeIdKey()},
                      {TProductConstants::ManagerClassName(), TProductConstants::RegularProductCategoryItemIdKey()}});
    bool ok = false;
    // A year that is not a number falls back to the default year; if that is not a number either,
    // toInt gives 0.
    int year = settings.value(0).trimmed().toInt(&ok);
    if (!ok)  // the catalogue's year, as the report window shows it
        year = configuration
                   ->GetConfigDefaultValue(TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey())
                   .trimmed()
                   .toInt();
    // Without a supplier the report covers every product of the category; with one, that
    // supplier's products of the workplace.
    QString conditions;
    // The supplier clause compares against the filter's workplace, not the workplaceId argument.
    if (!filter.szSupplierId.isEmpty())
        conditions = QStringLiteral(" AND szWorkplaceId = ") + TSql::Text(filter.szWorkplaceId).Text() +
                     QStringLiteral(" AND szSupplierId = ") + TSql::Text(filter.szSupplierId).Text();
    const QString k = TSql::Keyword(keyword).Text();
    // For a year Y, @year_offset is Y-2, so the template's offsets 0 to 3 cover Y-2 to Y+1, and
    // both stock types fill @stock_type_id as one list.
    const QString sql =
        FillOnce(StockReportTemplate(), {TSql::Text(settings.value(4)).Text(), k, k, k, k, conditions},
                 {{QStringLiteral("@workplace_id"), TSql::Text(workplaceId).Text()},
                  {QStringLiteral("@warehouse_id"), TSql::Text(warehouseId).Text()},
                  {QStringLiteral("@year_offset"), TSql::Int(year - 2).Text()},
                  {QStringLiteral("@uom_id"), TSql::Text(settings.value(1)).Text()},
                  {QStringLiteral("@stock_type_id"), TSql::TextList({settings.value(2), settings.value(3)}).Text()}});
    ReopenQuery(sql, dataset);
}

std::unique_ptr<TEntryStock> TStock::GetStock(const QString& stockId)
{
    // A blank id gives nullptr without a query.
    if (stockId.trimmed().isEmpty())
        return nullptr;
    auto row = ReadEntry(kStockFields, TSql::Fill(QString::fromLatin1(kGetStock), {TSql::Int(StockIdValue(stockId))}));
    // The id is set to the caller's text as given, not to its numeric form.
    if (row)
        row->szStockId = stockId;
    return row;
}

std::map<qint64, std::unique_ptr<TEntryStock>> TStock::GetStocks(const std::vector<qint64>& stockIds)
{
    // No ids gives an empty map and no query. Repeated ids collapse into one key, and ids with no
    // row are simply absent.
    std::map<qint64, std::unique_ptr<TEntryStock>> rows;
    if (stockIds.empty())
        return rows;
    QStringList places;
    std::vector<TSqlValue> ids;
    for (qint64 id : stockIds) {
        places << QStringLiteral("%s");
        ids.push_back(TSql::Int(id));
    }
    auto q = OpenQuery(TSql::Fill(QString::fromLatin1(kGetStocks).arg(places.join(QStringLiteral(", "))), ids));
    for (q->First(); !q->Eof(); q->Next()) {
        auto row = kStockFields.FromRow(*q);
        const qint64 id = row->szStockId.toLongLong();
        rows[id] = std::move(row);
    }
    return rows;
}

// An id with no row gives an empty text.
QString TStock::GetLotId(const QString& stockId)
{
    auto q = OpenQuery(TSql::Fill(QString::fromLatin1(kGetLotId), {TSql::Int(StockIdValue(stockId))}));
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

QString TStock::GetStockTypeId(const QString& stockId)
{
    auto q = OpenQuery(TSql::Fill(QString::fromLatin1(kGetStockTypeId), {TSql::Int(StockIdValue(stockId))}));
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

QString TStock::GetLastStockId()
{
    return SelectValue(QString::fromLatin1(kGetLastId), QStringLiteral("intLastId"));
}

bool TStock::IsLotExist(const QString& productId, const QString& lotId)
{
    return SelectFlag(TSql::Fill(QString::fromLatin1(kIsLotExist), {TSql::Text(productId), TSql::Text(lotId)}),
                      QStringLiteral("isExist"));
}

// Shared by the three quantity readers; no row gives 0.
double TStock::SelectQuantity(const char* sqlTemplate, const QString& stockId, const QString& uomId)
{
    auto q =
        OpenQuery(TSql::Fill(QString::fromLatin1(sqlTemplate), {TSql::Int(StockIdValue(stockId)), TSql::Text(uomId)}));
    return q->Eof() ? 0 : q->Fields(0).AsFloat();
}

double TStock::GetStockCurrentStock(const QString& stockId, const QString& uomId)
{
    return SelectQuantity(kCurrent, stockId, uomId);
}

double TStock::GetStockReservedStock(const QString& stockId, const QString& uomId)
{
    return SelectQuantity(kReserved, stockId, uomId);
}

double TStock::GetStockAvailableStock(const QString& stockId, const QString& uomId)
{
    return SelectQuantity(kAvailable, stockId, uomId);
}

void TStock::CheckAvailability_woc(const std::vector<TStockDraw>& lines, const QString& insufficientStockText,
                                   const QString& stockHasMovedText)
{
    // Arming first matters: on the unit's first arm it resets the texts to the defaults, and the
    // texts given here then replace them for the rest of the unit, including the check CheckLedger
    // runs.
    RequireTransaction();
    ArmLedgerCheck();
    if (!insufficientStockText.isEmpty())
        fUnitInsufficientStock = insufficientStockText;
    if (!stockHasMovedText.isEmpty())
        fUnitStockHasMoved = stockHasMovedText;

    // Locked in id order, so that two documents drawing on the same rows queue instead of both
    // reading the same available quantity; a deadlock between them reruns the later unit.
    std::vector<qint64> parents;
    // Sorted and without repeats, so each row is locked once and every unit locks in the same
    // order.
    for (const auto& line : lines)
        if (!line.szParentStockId.trimmed().isEmpty())
            parents.push_back(StockIdValue(line.szParentStockId));
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    if (!parents.empty()) {
        QStringList places;
        std::vector<TSqlValue> ids;
        for (qint64 id : parents) {
            places << QStringLiteral("%s");
            ids.push_back(TSql::Int(id));
        }
        // The selected ids are not read; the FOR UPDATE locks are the result that matters.
        OpenQuery(TSql::Fill(QStringLiteral("SELECT intStockId FROM CRV_INV_Stock WHERE intStockId IN (%1) "
                                            "ORDER BY intStockId FOR UPDATE")
                                 .arg(places.join(QStringLiteral(", "))),
                             ids));
    }

    // What each row offers in each unit asked, in one statement after the locks.
    std::vector<std::pair<qint64, QString>> asked;
    // Each distinct pair of parent and unit, in first-seen order, so a row drawn in two units is
    // asked twice.
    for (const auto& line : lines)
        if (!line.szParentStockId.trimmed().isEmpty()) {
            const std::pair<qint64, QString> key{StockIdValue(line.szParentStockId), line.szUomId};
            if (std::find(asked.begin(), asked.end(), key) == asked.end())
                asked.push_back(key);
        }
    std::vector<double> offered;
    if (!asked.empty()) {
        QStringList columns;
        std::vector<TSqlValue> values;
        for (const auto& [id, uomId] : asked) {
            // mid(7) drops "SELECT ", so two pairs give "SELECT Stock_GetStockAvailableStock(%s,
            // %s), Stock_GetStockAvailableStock(%s, %s)" with four values, and column i answers
            // asked[i].
            columns << QString::fromLatin1(kAvailable).mid(7);
            values.push_back(TSql::Int(id));
            values.push_back(TSql::Text(uomId));
        }
        auto q = OpenQuery(TSql::Fill(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")), values));
        for (int i = 0; i < static_cast<int>(asked.size()); ++i)
            offered.push_back(q->Eof() ? 0 : q->Fields(i).AsFloat());
    }

    for (const auto& line : lines) {
        if (line.szParentStockId.trimmed().isEmpty())
            continue;
        const qint64 parent = StockIdValue(line.szParentStockId);
        const auto at = std::find(asked.begin(), asked.end(), std::pair<qint64, QString>{parent, line.szUomId});
        // The key is always found, because asked was built from these same lines with the same
        // keys.
        double available = offered[static_cast<size_t>(at - asked.begin())];
        // A line that drew on this parent before gets its earlier quantity counted back. For
        // example, 2 available plus a former 3 allows 5 but refuses 5.1.
        if (!line.szFormerParentStockId.trimmed().isEmpty() && StockIdValue(line.szFormerParentStockId) == parent)
            available += line.decFormerQty;
        // The server counts to ten decimals; what is left of a double's noise below that is equal.
        if (std::abs(line.decQty) - available > 1e-9)
            throw EAppError(FillText(fUnitInsufficientStock,
                                     {Quoted(line.szParentStockId), QuantityText(available, line.szUomId)}));
    }
}

void TStock::ArmLedgerCheck()
{
    // A check is registered once per connection and manager, so the unit texts are reset only on
    // the unit's first arm.
    const TDbConnection& connection = *Connection();
    if (TCommitChecks::Has(connection, this))
        return;
    fUnitInsufficientStock = fInsufficientStock;
    fUnitStockHasMoved = fStockHasMoved;
    // The check captures this manager, so the manager must still exist when the check runs.
    TCommitChecks::Add(connection, this, [this] { CheckLedger(); });
}

void TStock::CheckLedger()
{
    try {
        // Only database errors are examined; anything else passes through unchanged.
        ExecSQL(QString::fromLatin1(kCheckLedger));
    } catch (const EDatabaseError& e) {
        const QString raw = e.RawMessage();
        qsizetype at = raw.indexOf(kInsufficientMark);
        if (at >= 0) {
            const QStringList parts = raw.mid(at + kInsufficientMark.size()).split(QLatin1Char('|'));
            // Fields 0 to 2 are the row id, the quantity and the unit. With fewer than three
            // fields, the moved mark is tried next and then the original error is rethrown.
            if (parts.size() >= 3)
                throw EAppError(FillText(fUnitInsufficientStock,
                                         {Quoted(parts[0]), QuantityText(parts[1].toDouble(), parts[2].trimmed())}));
        }
        at = raw.indexOf(kMovedMark);
        if (at >= 0)
            throw EAppError(FillText(fUnitStockHasMoved, {Quoted(raw.mid(at + kMovedMark.size()).trimmed())}));
        // An error with neither mark is rethrown as it was.
        throw;
    }
}
