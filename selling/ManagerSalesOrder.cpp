/*
 * Keeps sales orders and their lines in the database through fixed SQL templates, and handles what
 * differs from delivery orders on top of the shared TOrderManager base. The base takes kStatements
 * for browse, delete, status, existence and lookup calls. AddEntry and UpdateEntry first check the
 * values with RequireValues outside any unit. Inside the unit they set base-currency rates, write
 * the header through the values UpdateValues builds, and then write each line through AddItems.
 * GetEntry reads the header and lines through the field maps and works out each line's amount with
 * LineAmount.
 */
#include "selling/ManagerSalesOrder.h"

#include "admin/InterfaceConfiguration.h"
#include "framework/FactoryObject.h"
#include "selling/InterfaceDeliveryOrder.h"
#include "selling/OrderManager.h"

using namespace OrderManagerTools;

namespace {
// Takes the keyword in the seven LIKE places and the filter's conditions in the eighth, before the
// ORDER BY, so the newest date comes first and ties fall to the higher id.
constexpr const char* kBrowse =
    "SELECT dtmDate, szWorkplaceId, szWorkplaceName, isReturn, szSOId, szStatusId, szCustomerId, szCustomerName, "
    "szCurrencyId, szEmployeeId, szEmployeeName FROM View_SalesOrder_SalesOrder WHERE (dtmDate LIKE %s OR szSOId "
    "LIKE %s OR szCustomerId LIKE %s OR szCustomerName LIKE %s OR szCurrencyId LIKE %s OR szEmployeeId LIKE %s OR "
    "szEmployeeName LIKE %s) %s ORDER BY dtmDate DESC, szSOId DESC";
// Takes twenty-six values: the twenty-four of the update with the return flag and the status put
// in after the workplace and id.
constexpr const char* kAddEntry =
    "CALL SalesOrder_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, \"%s\", \"%s\", %s, %s, %s, "
    "%s, %d, %s, %s, %s, \"%s\", %s)";
constexpr const char* kAddEntryItems =
    "CALL SalesOrder_AddEntryItems(%s, %s, %s, \"%s\", %s, %s, \"%s\", \"%s\", %s, %s)";
// Takes the twenty-four values UpdateValues builds, in that order.
constexpr const char* kUpdateEntry =
    "CALL SalesOrder_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, \"%s\", \"%s\", %s, %s, %s, %s, %d, "
    "%s, %s, %s, \"%s\", %s)";
constexpr const char* kDeleteEntryItems = "CALL SalesOrder_DeleteEntryItems(%s, %s)";
constexpr const char* kDeleteEntry = "CALL SalesOrder_DeleteEntry(%s, %s)";
constexpr const char* kSetStatus = "CALL SalesOrder_SetStatus(%s, %s, %s)";
constexpr const char* kGetEntry = "SELECT * FROM View_SalesOrder_SalesOrder WHERE szWorkplaceId = %s AND szSOId = %s";
constexpr const char* kGetItems =
    "SELECT * FROM View_SalesOrder_SalesOrderItem WHERE szWorkplaceId = %s AND szSOId = %s";
constexpr const char* kPaymentTerm =
    "SELECT szWorkplaceId, szWorkplaceName, szPaymentTermId, intDueDays, decDiscount, intDiscountDays FROM "
    "View_SalesOrder_SalesOrder WHERE szWorkplaceId = %s AND szSOId = %s";
constexpr const char* kIsEntryExist = "SELECT SalesOrder_IsEntryExist(%s, %s) AS isExist";
constexpr const char* kIsClosed = "SELECT SalesOrder_IsClosed(%s, %s) AS isClosed";
constexpr const char* kLastPrice = "SELECT SalesOrder_GetLastPriceGiven(%s, %s, %s, %s)";
constexpr const char* kReferenceId = "SELECT SalesOrder_GetReferenceId(%s, %s)";
constexpr const char* kUomTypeId = "SELECT SalesOrder_GetUomTypeId(%s, %s)";
// Held until the update commits: a delivery order that would refer to the order waits for it.
constexpr const char* kLockOrder =
    "SELECT szStatusId FROM CRV_AR_SalesOrder WHERE szWorkplaceId = %s AND szSOId = %s FOR UPDATE";

// Has no szWorkplaceId entry, so ReadOrder sets the workplace from its argument; szSOId fills Key.
const TFieldMap<TEntrySalesOrder> kHeaderFields = {
    {"szWorkplaceName", &TEntrySalesOrder::szWorkplaceName},
    {"szSOId", &TEntrySalesOrder::Key},
    {"isReturn", &TEntrySalesOrder::isReturn},
    {"szStatusId", &TEntrySalesOrder::szStatusId},
    {"szReferenceId", &TEntrySalesOrder::szReferenceId},
    {"dtmDate", &TEntrySalesOrder::dtmDate},
    {"dtmDeliveryDate", &TEntrySalesOrder::dtmDeliveryDate},
    {"szEmployeeId", &TEntrySalesOrder::szEmployeeId},
    {"szEmployeeName", &TEntrySalesOrder::szEmployeeName},
    {"szCustomerId", &TEntrySalesOrder::szCustomerId},
    {"szCustomerName", &TEntrySalesOrder::szCustomerName},
    {"szDeliverTo", &TEntrySalesOrder::szDeliverTo},
    {"szDeliveryAddress", &TEntrySalesOrder::szDeliveryAddress},
    {"szNotifyParty", &TEntrySalesOrder::szNotifyParty},
    {"szNotifyPartyAddress", &TEntrySalesOrder::szNotifyPartyAddress},
    {"szCurrencyId", &TEntrySalesOrder::szCurrencyId},
    {"decExchangeRate", &TEntrySalesOrder::decExchangeRate},
    {"decTaxationExchangeRate", &TEntrySalesOrder::decTaxationExchangeRate},
    {"szOrderTermId", &TEntrySalesOrder::szOrderTermId},
    {"szPaymentTermId", &TEntrySalesOrder::szPaymentTermId},
    {"szShippingMethodId", &TEntrySalesOrder::szShippingMethodId},
    {"szConditionId", &TEntrySalesOrder::szConditionId},
    {"intFreeDemurrage", &TEntrySalesOrder::intFreeDemurrage},
    {"szPortId", &TEntrySalesOrder::szPortId},
    {"szShippingMarks", &TEntrySalesOrder::szShippingMarks},
    {"szRemarks", &TEntrySalesOrder::szRemarks},
    {"decTaxRate", &TEntrySalesOrder::decTaxRate},
    {"szUomTypeId", &TEntrySalesOrder::szUomTypeId},
};

// Has no decAmount or currency entry, because GetEntry fills both after each row is read.
const TFieldMap<TEntrySalesOrderItem> kItemFields = {
    {"intOrderId", &TEntrySalesOrderItem::Key},
    {"szWorkplaceId", &TEntrySalesOrderItem::szWorkplaceId},
    {"szSOId", &TEntrySalesOrderItem::szDocumentId},
    {"szProductId", &TEntrySalesOrderItem::szProductId},
    {"szProductName", &TEntrySalesOrderItem::szProductName},
    {"decQty", &TEntrySalesOrderItem::decQty},
    {"szUomClassId", &TEntrySalesOrderItem::szUomClassId},
    {"szUomId", &TEntrySalesOrderItem::szUomId},
    {"decUnitPrice", &TEntrySalesOrderItem::decUnitPrice},
    {"decLastPrice", &TEntrySalesOrderItem::decLastPrice},
    {"isVATSubject", &TEntrySalesOrderItem::isVATSubject},
    {"szCategoryItemIdList", &TEntrySalesOrderItem::szCategoryItemIdList},
};

// Maps neither the workplace id nor the order id, so GetPaymentTerm sets both from its arguments.
const TFieldMap<TEntrySOPaymentTerm> kSOPaymentTermFields = {
    {"szWorkplaceName", &TEntrySOPaymentTerm::szWpName},
    {"szPaymentTermId", &TEntrySOPaymentTerm::szPaymentTermId},
    {"intDueDays", &TEntrySOPaymentTerm::intDueDays},
    {"decDiscount", &TEntrySOPaymentTerm::decDiscount},
    {"intDiscountDays", &TEntrySOPaymentTerm::intDiscountDays},
};

// Lines of another kind (none the dialog makes) are not subject to VAT.
bool IsVATSubject(const TEntryDocumentItem& line)
{
    // A line of any other type fails the cast and gives false.
    const auto* orderLine = dynamic_cast<const TEntryOrderDocumentItem*>(&line);
    return orderLine && orderLine->isVATSubject;
}

// The header values of column U (the update), in order; the add puts the return flag and the
// status after the id.
std::vector<TSqlValue> UpdateValues(const TEntrySalesOrder& e)
{
    // Count: 3 ids, 8 dates and parties, 5 currency and terms values, 6 shipping terms, then the
    // tax rate and UOM type, which makes 24, the count kUpdateEntry takes.
    std::vector<TSqlValue> values{TSql::Text(e.szWorkplaceId), TSql::Text(e.Key), TSql::Text(e.szReferenceId)};
    AppendDatesAndParties(values, e);
    values.insert(values.end(), {TSql::Text(e.szCurrencyId), TSql::Decimal(e.decExchangeRate),
                                 TSql::Decimal(e.decTaxationExchangeRate), TSql::Text(e.szOrderTermId),
                                 TSql::Text(e.szPaymentTermId)});
    AppendShippingTerms(values, e);
    values.insert(values.end(), {TSql::Decimal(e.decTaxRate), TSql::Text(e.szUomTypeId)});
    return values;
}
// TOrderManager holds this object by reference, so it must live as long as the manager does, which
// a namespace-scope object does.
const TOrderStatements kStatements = {
    .browse = kBrowse,
    .deleteEntry = kDeleteEntry,
    .setStatus = kSetStatus,
    .isEntryExist = kIsEntryExist,
    .referenceId = kReferenceId,
    .uomTypeId = kUomTypeId,
    .lockOrder = kLockOrder,
    .closedKey = TSalesOrderConstants::ClosedKey(),
};
}  // namespace

REGISTER_MANAGER(TSalesOrder)

TSalesOrder::TSalesOrder() : TOrderManager(kStatements) {}

void TSalesOrder::LoadTexts()
{
    // The base goes first because it loads the closed-order text through kStatements.closedKey.
    TOrderManager::LoadTexts();
    fReferencedByOtherDocument = Text(TSalesOrderConstants::ReferencedByOtherDocumentKey());
    // The order matters: quantity, unit price, then amount, as the three texts handed to
    // RequirePricedLine.
    fLineTexts = {Text(TSalesOrderConstants::QtyMustBePositiveKey()),
                  Text(TSalesOrderConstants::UnitPriceMustBePositiveKey()), Text(Documents::AmountOutOfRangeKey())};
    fExchangeRateMustBeDefined = Text(TSalesOrderConstants::ExchangeRateMustBeDefinedKey());
}

// Runs before any unit opens, so an order that fails the checks never touches the database.
void TSalesOrder::RequireValues(const TEntrySalesOrder& entry)
{
    // An order in the base currency carries 1 for both rates.
    if (!Documents::IsBaseCurrency(*Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName()),
                                   entry.szWorkplaceId, entry.szCurrencyId))
        Documents::RequireDocumentRates(entry.decExchangeRate, entry.decTaxationExchangeRate, entry.decTaxRate != 0,
                                        fExchangeRateMustBeDefined);
    // Each line is checked on its quantity and unit price, whatever the currency.
    for (const auto& line : entry.Items)
        Documents::RequirePricedLine(line->decQty, line->decUnitPrice, fLineTexts);
}

// Works on the quantity's decimal text, so no error from the binary double can reach the sum.
// Example: qty 2.5 gives mantissa 25 and decimals 1. A price of 1.0001 is raw 10001, so the
// product is 250025. Dividing by 10 gives 25002 with remainder 5, and twice 5 equals the divisor.
// That is a tie, and 25002 is even, so the result stays 2.5002.
TAmount TSalesOrder::LineAmount(double qty, TAmount price)
{
    // The quantity as its shortest decimal text, so that 2.5 is 25 tenths and not 2.49999...
    const QString text = QString::number(qty, 'f', QLocale::FloatingPointShortest);
    const int point = text.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : static_cast<int>(text.size()) - point - 1;
    QString digits = text;
    if (point >= 0)
        digits.remove(point, 1);
    bool ok = false;
    const qint64 mantissa = digits.toLongLong(&ok);
    // Falls back to double arithmetic when the text is no plain integer, such as a value too large
    // for 64 bits, or when the scale would pass 10^18.
    if (!ok || decimals > 18)
        return TAmount::FromDoubleHalfEven(qty * price.ToDouble());
    __int128 product = static_cast<__int128>(mantissa) * price.Raw();
    __int128 divisor = 1;
    for (int i = 0; i < decimals; ++i)
        divisor *= 10;
    // Division in C++ cuts toward zero, so a negative product is rounded outward by subtracting 1
    // below.
    __int128 quotient = product / divisor;
    const __int128 remainder = product % divisor;
    const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    if (twice > divisor || (twice == divisor && quotient % 2 != 0))
        quotient += product < 0 ? -1 : 1;
    return TAmount::FromRaw(static_cast<int64_t>(quotient));
}

void TSalesOrder::AddItems(const TEntrySalesOrder& entry)
{
    // Each line is one statement, with the header's Key (a new number on an add) as the order id,
    // not the line's own document id.
    for (const auto& line : entry.Items)
        ExecSQL(TSql::Fill(kAddEntryItems,
                           {TSql::Text(line->szWorkplaceId), TSql::Text(entry.Key), TSql::Text(line->szProductId),
                            TSql::Decimal(line->decQty), TSql::Text(line->szUomClassId), TSql::Text(line->szUomId),
                            TSql::Amount(line->decUnitPrice), TSql::Amount(line->decLastPrice),
                            TSql::Bool(IsVATSubject(*line)), TSql::Text(line->szCategoryItemIdList)}));
}

void TSalesOrder::AddEntry(TEntrySalesOrder& entry)
{
    RequireValues(entry);
    // RunAddUnit puts the incoming Key back before each rerun, so a rerun after a deadlock draws a
    // new number again.
    RunAddUnit(*this, entry.Key, [&] {
        UseBaseCurrencyRates(*this, entry);
        // A return order and a normal one take their numbers from different series settings, dated
        // by the order date.
        entry.Key = TakeNumber(
            *this, TSalesOrderConstants::ManagerClassName(), entry.szWorkplaceId,
            entry.isReturn ? TSalesOrderConstants::ReturnFlexibleKeyIdKey() : TSalesOrderConstants::FlexibleKeyIdKey(),
            entry.dtmDate.date());
        std::vector<TSqlValue> values = UpdateValues(entry);
        // Goes in at index 2, just after workplace and key, to turn the update's values into the
        // add's.
        values.insert(values.begin() + 2, {TSql::Bool(entry.isReturn), TSql::Text(entry.szStatusId)});
        ExecSQL(TSql::Fill(kAddEntry, values));
        AddItems(entry);
    });
}

void TSalesOrder::UpdateEntry(TEntrySalesOrder& entry)
{
    RequireValues(entry);
    // The lock comes first, so no delivery order can come to refer to this order between the check
    // below and the rewrite.
    Documents::RunUnit(*this, [&] {
        LockOpenOrder(entry.szWorkplaceId, entry.Key);
        UseBaseCurrencyRates(*this, entry);
        if (Factory()
                ->Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName())
                ->IsEntryExistByReferenceId(entry.szWorkplaceId, entry.Key))
            throw EAppError(fReferencedByOtherDocument);
        ExecSQL(TSql::Fill(kUpdateEntry, UpdateValues(entry)));
        // The stored lines are deleted and written again from entry.Items, so after the update the
        // order holds exactly the lines the caller passed in.
        ExecSQL(TSql::Fill(kDeleteEntryItems, {TSql::Text(entry.szWorkplaceId), TSql::Text(entry.Key)}));
        AddItems(entry);
    });
}

std::unique_ptr<TEntrySalesOrder> TSalesOrder::GetEntry(const QString& workplaceId, const QString& soId)
{
    // Returns nullptr when the header has no row; the lines are then not read.
    return ReadOrder(*this, kHeaderFields, kGetEntry, kItemFields, kGetItems, workplaceId, soId,
                     [](TEntrySalesOrderItem& line, TQuery&, const TEntrySalesOrder& order) {
                         // The amount is worked out on reading, not stored, and each line takes
                         // the header's currency.
                         line.decAmount = LineAmount(line.decQty, line.decUnitPrice);
                         line.szCurrencyId = order.szCurrencyId;
                     });
}

std::unique_ptr<TEntrySOPaymentTerm> TSalesOrder::GetPaymentTerm(const QString& workplaceId, const QString& soId)
{
    auto term = ReadEntry(kSOPaymentTermFields, TSql::Fill(kPaymentTerm, {TSql::Text(workplaceId), TSql::Text(soId)}));
    if (term) {
        term->szWorkplaceId = workplaceId;
        term->szSOId = soId;
    }
    return term;
}

bool TSalesOrder::IsClosed(const QString& workplaceId, const QString& soId)
{
    // The flag comes from the column that kIsClosed names isClosed.
    return SelectFlag(TSql::Fill(kIsClosed, {TSql::Text(workplaceId), TSql::Text(soId)}), QStringLiteral("isClosed"));
}

TAmount TSalesOrder::GetLastPriceGiven(const QString& workplaceId, const QString& productId, const QString& customerId,
                                       const QString& currencyId)
{
    // The last price given is looked up per workplace, product, customer and currency.
    const auto q = OpenQuery(TSql::Fill(
        kLastPrice, {TSql::Text(workplaceId), TSql::Text(productId), TSql::Text(customerId), TSql::Text(currencyId)}));
    // No earlier line gives NULL: 0.
    return q->Eof() ? TAmount() : q->Fields(0).AsAmount();
}
