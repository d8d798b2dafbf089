#include "inventory/ManagerStock.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "framework/CommitChecks.h"
#include "framework/FactoryObject.h"
#include "framework/Utils.h"

namespace {
// The two quantities stand inside double quotes: the server reads the decimal text exactly.
constexpr const char* kAddEntry =
    "CALL Stock_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, \"%s\", \"%s\", %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL Stock_DeleteEntry(%s)";
constexpr const char* kGetStock = "SELECT * FROM View_Stock_Stock WHERE intStockId = %s";
constexpr const char* kGetLastId = "SELECT Stock_GetLastId() AS intLastId";
constexpr const char* kGetLotId = "SELECT Stock_GetLotId(%s)";
constexpr const char* kGetStockTypeId = "SELECT Stock_GetStockTypeId(%s)";
constexpr const char* kIsLotExist = "SELECT Stock_IsLotExist(%s, %s) AS isExist";
constexpr const char* kCurrent = "SELECT Stock_GetStockCurrentStock(%s, %s)";
constexpr const char* kReserved = "SELECT Stock_GetStockReservedStock(%s, %s)";
constexpr const char* kAvailable = "SELECT Stock_GetStockAvailableStock(%s, %s)";
constexpr const char* kCheckLedger = "CALL Stock_CheckLedger()";
// The ledger check's refusals, as Stock_CheckLedger words them for the client.
const QString kMovedMark = QStringLiteral("CRV-STOCK-MOVED|");
const QString kInsufficientMark = QStringLiteral("CRV-STOCK-INSUFFICIENT|");

// A language text with its "%s" places filled left to right.
QString FillText(QString text, const QStringList& values)
{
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
    IStock::LoadTexts();
    fStockBalanceCaption = Text(TStockConstants::StockBalanceCaptionKey());
    fInsufficientStock = Text(QStringLiteral("Exception__InsufficientStock"));
    fStockHasMoved = Text(QStringLiteral("Exception__StockHasMoved"));
    fInvalidStockId = Text(QStringLiteral("Exception__InvalidStockId"));
    fQuantityOnBothSides = Text(QStringLiteral("Exception__QuantityOnBothSides"));
    fNotBuiltYet = Text(QStringLiteral("Exception__NotBuiltYet"));
}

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
    RequireTransaction();
    const qint64 parentId = StockIdValue(parentStockId);
    const qint64 stockId = StockIdValue(row.szStockId);
    // Folding either side would drop the other quantity: no document writes such a row.
    if (row.decQtyIn != 0 && row.decQtyOut != 0)
        throw EAppError(fQuantityOnBothSides);
    if (row.decQtyIn < 0) {
        row.decQtyOut = -row.decQtyIn;
        row.decQtyIn = 0;
    } else if (row.decQtyOut < 0) {
        row.decQtyIn = -row.decQtyOut;
        row.decQtyOut = 0;
    }
    if (row.szStockId.trimmed().isEmpty())
        row.szStockId = QStringLiteral("0");
    std::vector<TSqlValue> values{TSql::Int(parentId)};
    for (auto& v : kStockFields.Values(row))
        values.push_back(std::move(v));
    values[1] = TSql::Int(stockId);
    ArmLedgerCheck();
    ExecSQL(TSql::Fill(QString::fromLatin1(kAddEntry), values));
}

void TStock::DeleteEntry_woc(const QString& stockId)
{
    RequireTransaction();
    const qint64 id = StockIdValue(stockId);
    ArmLedgerCheck();
    ExecSQL(TSql::Fill(QString::fromLatin1(kDeleteEntry), {TSql::Int(id)}));
}

void TStock::NotBuiltYet() const
{
    throw EAppError(fNotBuiltYet);
}

void TStock::FetchStock(TNameValueList&, TMemTable&, const QString&, const TStockFilter&)
{
    NotBuiltYet();
}

void TStock::FetchStockHistory(const QString&, const QString&, const QDate&, const QDate&, TMemTable&, const QString&,
                               const TStockFilter&)
{
    NotBuiltYet();
}

void TStock::FetchStockHistoryByLot(const QString&, const QString&, const QDate&, const QDate&, TMemTable&,
                                    const QString&, const TStockFilter&)
{
    NotBuiltYet();
}

void TStock::FetchStockReportData(const QString&, const QString&, TQuery&, const QString&, const TStockFilter&)
{
    NotBuiltYet();
}

double TStock::GetTotalStockLot(QString&, const QString&, const QDate&, const QDate&, const QString&, const QString&,
                                const TStockFilter&)
{
    NotBuiltYet();
}

std::unique_ptr<TEntryStock> TStock::GetStock(const QString& stockId)
{
    if (stockId.trimmed().isEmpty())
        return nullptr;
    auto row = ReadEntry(kStockFields, TSql::Fill(QString::fromLatin1(kGetStock), {TSql::Int(StockIdValue(stockId))}));
    if (row)
        row->szStockId = stockId;
    return row;
}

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
    RequireTransaction();
    ArmLedgerCheck();
    if (!insufficientStockText.isEmpty())
        fUnitInsufficientStock = insufficientStockText;
    if (!stockHasMovedText.isEmpty())
        fUnitStockHasMoved = stockHasMovedText;

    // Locked in id order, so that two documents drawing on the same rows queue instead of both
    // reading the same available quantity; a deadlock between them reruns the later unit.
    std::vector<qint64> parents;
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
        OpenQuery(TSql::Fill(QStringLiteral("SELECT intStockId FROM CRV_INV_Stock WHERE intStockId IN (%1) "
                                            "ORDER BY intStockId FOR UPDATE")
                                 .arg(places.join(QStringLiteral(", "))),
                             ids));
    }

    for (const auto& line : lines) {
        if (line.szParentStockId.trimmed().isEmpty())
            continue;
        const qint64 parent = StockIdValue(line.szParentStockId);
        double available = GetStockAvailableStock(line.szParentStockId, line.szUomId);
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
    const TDbConnection& connection = *Connection();
    if (TCommitChecks::Has(connection, this))
        return;
    fUnitInsufficientStock = fInsufficientStock;
    fUnitStockHasMoved = fStockHasMoved;
    TCommitChecks::Add(connection, this, [this] { CheckLedger(); });
}

void TStock::CheckLedger()
{
    try {
        ExecSQL(QString::fromLatin1(kCheckLedger));
    } catch (const EDatabaseError& e) {
        const QString raw = e.RawMessage();
        qsizetype at = raw.indexOf(kInsufficientMark);
        if (at >= 0) {
            const QStringList parts = raw.mid(at + kInsufficientMark.size()).split(QLatin1Char('|'));
            if (parts.size() >= 3)
                throw EAppError(FillText(fUnitInsufficientStock,
                                         {Quoted(parts[0]), QuantityText(parts[1].toDouble(), parts[2].trimmed())}));
        }
        at = raw.indexOf(kMovedMark);
        if (at >= 0)
            throw EAppError(FillText(fUnitStockHasMoved, {Quoted(raw.mid(at + kMovedMark.size()).trimmed())}));
        throw;
    }
}
