/*
 * Builds and runs the three sales reports of TSalesInvoice. Each public method reads its settings
 * from the configuration, turns them into SQL values, and has FillReport put them into one of the
 * statements built here before ReopenQuery loads the dataset. ByCustomerStatement and
 * ByCustomerDetailStatement assemble their per-period columns with PeriodColumns, while
 * kBySupplier is written out whole. The supplier and customer-detail reports share
 * QuantityReportValues (year, base unit, keyword); the by-customer report also needs the base
 * currency and a positive reference rate.
 */
#include <QRegularExpression>
#include <map>

#include "admin/InterfaceConfiguration.h"
#include "framework/Errors.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "ledger/InterfaceLedger.h"
#include "reference/InterfaceCurrency.h"
#include "selling/ManagerSalesInvoice.h"

// The three sales reports of TSalesInvoice. Their statements name settings by "@" words; every "@"
// word and every "%s" is filled in one pass over the statement, so a value is never read again as
// a placeholder, and every value is a literal written by TSql.
namespace {
using TNamedValues = std::map<QString, TSqlValue>;

// FillReport lowercases the captured name before looking it up, so these keys must stay lowercase
// and spelled exactly as the alternatives in its pattern. kBaseCurrency and kRate are filled only
// by the by-customer report.
const QString kYear = QStringLiteral("financial_year");
const QString kBaseUom = QStringLiteral("base_uom_id");
const QString kBaseCurrency = QStringLiteral("base_currency_id");
const QString kRate = QStringLiteral("rate");
const QString kSearchKey = QStringLiteral("search_key");

// Copies the text between matches unchanged and replaces each match in the order it appears. A
// "%s" takes the next positional value, and an "@" word takes its named value. For example,
// "szWorkplaceId = %s AND YEAR(dtmDate) = @financial_year" with one positional value (the
// workplace) and a year in named gives the workplace literal and the year literal in those two
// spots.
QString FillReport(const QString& statement, const TNamedValues& named, const std::vector<TSqlValue>& positional)
{
    // The \b keeps a longer word such as "@rates" from matching as "@rate". The case-insensitive
    // option lets "@Financial_Year" match too; its lowercased name then finds the same key.
    static const QRegularExpression placeholder(
        QStringLiteral("@(financial_year|base_uom_id|base_currency_id|rate|search_key)\\b|%s"),
        QRegularExpression::CaseInsensitiveOption);
    QString sql;
    qsizetype last = 0;
    size_t next = 0;
    for (auto it = placeholder.globalMatch(statement); it.hasNext();) {
        const auto m = it.next();
        sql += statement.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        // Group 1 is empty only when the "%s" alternative matched.
        if (m.captured(1).isEmpty()) {
            // The count of places and values must agree both ways. Too many places throws here;
            // too few places (values left over) throws after the loop.
            if (next >= positional.size())
                throw EAppError(QStringLiteral("The report statement has more places than values."));
            sql += positional[next++].Text();
            continue;
        }
        const auto value = named.find(m.captured(1).toLower());
        if (value == named.end())
            throw EAppError(QStringLiteral("The report statement names '@%1' without a value.").arg(m.captured(1)));
        sql += value->second.Text();
    }
    if (next != positional.size())
        throw EAppError(QStringLiteral("The report statement has fewer places than values."));
    // Appends the text after the last match, or the whole statement when nothing matched.
    return sql + statement.mid(last);
}

// The fifteen columns of one figure: the two years before, the year, then its months.
QStringList PeriodColumns(const QString& function, const QString& keys, const QString& unit, const QString& suffix,
                          const QString& alias)
{
    // For function F and alias decQty this yields "F_Year(@financial_year - 2, keys, unit) AS
    // decQty_fy2", then the fy1 and fy0 columns. It then adds "F_Month(@financial_year, 1, keys,
    // unit) AS decQty_1" through decQty_12. The suffix is placed after the call, so "/@rate"
    // divides each figure.
    QStringList columns;
    const QList<std::pair<const char*, const char*>> years = {
        {"@financial_year - 2", "fy2"}, {"@financial_year - 1", "fy1"}, {"@financial_year", "fy0"}};
    for (const auto& [year, name] : years)
        columns << QStringLiteral("%1_Year(%2, %3, %4)%5 AS %6_%7")
                       .arg(function, QLatin1String(year), keys, unit, suffix, alias, QLatin1String(name));
    // In the month text, %2 appears twice, so the month number is both the function's argument and
    // the column's name.
    for (int month = 1; month <= 12; ++month)
        columns << QStringLiteral("%1_Month(@financial_year, %2, %3, %4)%5 AS %6_%2")
                       .arg(function, QString::number(month), keys, unit, suffix, alias);
    return columns;
}

// Five figures of fifteen columns each follow the customer id and name, for 75 figure columns. The
// statement has four "%s" places, filled in order: the workplace, the keyword twice, and the
// filter's extra conditions. decForeignAmount is the base-currency amount divided by @rate.
QString ByCustomerStatement()
{
    const QString keys = QStringLiteral("szWorkplaceId, szCustomerId");
    QStringList columns;
    columns << PeriodColumns(QStringLiteral("SalesInvoice_GetSalesQtyByCustomer"), keys, QStringLiteral("@base_uom_id"),
                             QString(), QStringLiteral("decQty"))
            << PeriodColumns(QStringLiteral("SalesInvoice_GetSalesAmountByCustomer"), keys,
                             QStringLiteral("@base_currency_id"), QString(), QStringLiteral("decAmount"))
            << PeriodColumns(QStringLiteral("SalesInvoice_GetSalesAmountByCustomer"), keys,
                             QStringLiteral("@base_currency_id"), QStringLiteral("/@rate"),
                             QStringLiteral("decForeignAmount"))
            << PeriodColumns(QStringLiteral("SalesInvoice_GetGrossMarginByCustomer"), keys,
                             QStringLiteral("@base_currency_id"), QString(), QStringLiteral("decGrossMargin"))
            << PeriodColumns(QStringLiteral("SalesInvoice_GetGMRatioByCustomer"), keys,
                             QStringLiteral("@base_currency_id"), QString(), QStringLiteral("decGMRatio"));
    // The last "%s" receives the filter's condition text, placed after the WHERE clause as it is.
    return QStringLiteral("SELECT szCustomerId, szCustomerName, ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(
               " FROM CRV_AR_Customer WHERE szWorkplaceId = %s AND (szCustomerId LIKE %s OR "
               "szCustomerName LIKE %s) %s");
}

// The current year is summed here from the lines; the invoice must be of the supplier's workplace
// and not canceled, a return counts against it and a line in the base unit counts as it is, so
// that it agrees with the two years before, which the stored function gives.
constexpr const char* kBySupplier =
    "SELECT `CRV_AP_Supplier`.`szSupplierId`, `CRV_AP_Supplier`.`szSupplierName`, `CRV_INV_Product`.`szCIPigId`, "
    "`CRV_INV_ColorIndexPigment`.`szName` AS `szCIPigName`, `CRV_AR_SalesInvoiceItem`.`szProductId`, "
    "`CRV_INV_Product`.`szProductName`, `CRV_AR_SalesInvoice`.`szCustomerId`, `CRV_AR_Customer`.`szCustomerName`, "
    "`SalesInvoice_GetSalesQtyBySupplier_Year`(@financial_year-2, `CRV_AP_Supplier`.`szWorkplaceId`, "
    "`CRV_AP_Supplier`.`szSupplierId`, `CRV_INV_Product`.`szCIPigId`, `CRV_AR_SalesInvoiceItem`.`szProductId`, "
    "`CRV_AR_SalesInvoice`.`szCustomerId`, @base_uom_id) AS `decQty_fy2`, "
    "`SalesInvoice_GetSalesQtyBySupplier_Year`(@financial_year-1, `CRV_AP_Supplier`.`szWorkplaceId`, "
    "`CRV_AP_Supplier`.`szSupplierId`, `CRV_INV_Product`.`szCIPigId`, `CRV_AR_SalesInvoiceItem`.`szProductId`, "
    "`CRV_AR_SalesInvoice`.`szCustomerId`, @base_uom_id) AS `decQty_fy1`, "
    "SUM(IF(`CRV_AR_SalesInvoice`.`isReturn` <> 0, -1, 1) * IF(`CRV_AR_SalesInvoiceItem`.`szUomId` = @base_uom_id, 1, "
    "`Uom_GetConversion`(`CRV_AR_SalesInvoiceItem`.`szUomClassId`, `CRV_AR_SalesInvoiceItem`.`szUomId`, "
    "@base_uom_id)) * `CRV_AR_SalesInvoiceItem`.`decQty`) AS `decQty_fy0`, @base_uom_id AS `szUomId` "
    "FROM `CRV_AP_Supplier` LEFT JOIN `CRV_INV_ProductSupplier` ON `CRV_INV_ProductSupplier`.`szWorkplaceId` = "
    "`CRV_AP_Supplier`.`szWorkplaceId` AND `CRV_INV_ProductSupplier`.`szSupplierId` = "
    "`CRV_AP_Supplier`.`szSupplierId` LEFT JOIN `CRV_INV_Product` USING(szProductId) LEFT JOIN "
    "`CRV_INV_ColorIndexPigment` USING(szCIPigId) LEFT JOIN `CRV_AR_SalesInvoiceItem` USING(szProductId) LEFT JOIN "
    "`CRV_AR_SalesInvoice` ON `CRV_AR_SalesInvoice`.`szWorkplaceId` = `CRV_AR_SalesInvoiceItem`.`szWorkplaceId` AND "
    "`CRV_AR_SalesInvoice`.`szSIId` = `CRV_AR_SalesInvoiceItem`.`szSIId` AND `CRV_AR_SalesInvoice`.`szWorkplaceId` = "
    "`CRV_AP_Supplier`.`szWorkplaceId` AND `CRV_AR_SalesInvoice`.`szStatusId` <> 'Canceled' LEFT JOIN "
    "`CRV_AR_Customer` ON `CRV_AR_Customer`.`szWorkplaceId` = `CRV_AR_SalesInvoice`.`szWorkplaceId` AND "
    "`CRV_AR_Customer`.`szCustomerId` = `CRV_AR_SalesInvoice`.`szCustomerId` "
    "WHERE (`CRV_AP_Supplier`.`szSupplierId` LIKE @search_key OR `CRV_AP_Supplier`.`szSupplierName` LIKE @search_key "
    "OR `CRV_INV_Product`.`szCIPigId` LIKE @search_key OR `CRV_INV_ColorIndexPigment`.`szName` LIKE @search_key OR "
    "`CRV_AR_SalesInvoiceItem`.`szProductId` LIKE @search_key OR `CRV_INV_Product`.`szProductName` LIKE @search_key "
    "OR `CRV_AR_SalesInvoice`.`szCustomerId` LIKE @search_key OR `CRV_AR_Customer`.`szCustomerName` LIKE "
    "@search_key) AND (`CRV_AP_Supplier`.`szWorkplaceId` = %s AND YEAR(`CRV_AR_SalesInvoice`.`dtmDate`) = "
    "@financial_year) %s GROUP BY `CRV_AP_Supplier`.`szSupplierId`, `CRV_INV_Product`.`szCIPigId`, "
    "`CRV_AR_SalesInvoiceItem`.`szProductId`, `CRV_AR_SalesInvoice`.`szCustomerId`";

// The rows are found first, one per customer and product, and the fifteen figures are then asked
// once per row: grouped in one pass with the figures beside, the server evaluated them for every
// invoice line of the three years.
QString ByCustomerDetailStatement()
{
    // Each of the fifteen quantity columns is keyed by workplace, customer and product. The inner
    // query keeps only the customer-product pairs that have invoice lines in the three years.
    const QStringList columns = PeriodColumns(QStringLiteral("SalesInvoice_GetSalesQtyByCustomerByProductId"),
                                              QStringLiteral("szWorkplaceId, szCustomerId, szProductId"),
                                              QStringLiteral("@base_uom_id"), QString(), QStringLiteral("decQty"));
    // The blank before GROUP BY is ours: the extra condition need not end with one.
    return QStringLiteral(
               "SELECT szWorkplaceId, szWorkplaceName, szCustomerId, szCustomerName, szProductId, szProductName, ") +
           columns.join(QStringLiteral(", ")) +
           QStringLiteral(
               ", @base_uom_id AS szUomId FROM (SELECT szWorkplaceId, szWpName AS szWorkplaceName, szCustomerId, "
               "szCustomerName, szProductId, szProductName FROM CRV_AR_SalesInvoiceItem LEFT JOIN CRV_AR_SalesInvoice "
               "USING(szWorkplaceId, szSIId) LEFT JOIN CRV_INV_Product USING(szProductId) LEFT JOIN CRV_AR_Customer "
               "USING(szWorkplaceId, szCustomerId) LEFT JOIN CRV_GEN_Workplace USING(szWorkplaceId) WHERE "
               "(szCustomerId LIKE @search_key OR szCustomerName LIKE @search_key OR szProductId LIKE @search_key "
               "OR szProductName LIKE @search_key) AND (szWorkplaceId = %s AND YEAR(dtmDate) BETWEEN "
               "@financial_year - 2 AND @financial_year) %s GROUP BY szCustomerId, szProductId) g "
               "ORDER BY szCustomerId, szProductId");
}
}  // namespace

// Accepts one to four digits with optional blanks around them: " 2024 " gives 2024, while
// "2024.5", "-1" or an empty setting is refused. The message's "%s" is replaced with the rejected
// text by plain replacement, not by arg.
TSqlValue TSalesInvoice::ReportFinancialYear(const QString& text)
{
    static const QRegularExpression wholeNumber(QStringLiteral("^\\s*\\d{1,4}\\s*$"));
    if (!wholeNumber.match(text).hasMatch())
        throw EAppError(QString(fFinancialYearIsNotANumber).replace(QLatin1String("%s"), text));
    return TSql::Int(text.trimmed().toInt());
}

// The two settings come back in the order they are asked for. QStringList::value gives an empty
// string for a missing index, which ReportFinancialYear then refuses for the year. The keyword
// fills @search_key, so these reports pass it by name, not by position.
std::map<QString, TSqlValue> TSalesInvoice::QuantityReportValues(const QString& workplaceId,
                                                                 const TBrowseFilter& filter)
{
    const QStringList settings = Configuration()->GetConfigs(
        workplaceId, {{TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey()},
                      {TCommonConstants::ConfigurationOwner(), TCommonConstants::ReportSalesReportBaseUomIdKey()}});
    return {{kYear, ReportFinancialYear(settings.value(0))},
            {kBaseUom, TSql::Text(settings.value(1))},
            {kSearchKey, filter.KeywordValue()}};
}

void TSalesInvoice::PrepareDataBrowserSalesReportByCustomer(const QString& workplaceId, TQuery& dataset,
                                                            const TBrowseFilter& filter)
{
    const QString common = TCommonConstants::ConfigurationOwner();
    const QStringList settings = Configuration()->GetConfigs(
        workplaceId, {{TLedgerConstants::ManagerClassName(), TLedgerConstants::FinancialYearKey()},
                      {common, TCommonConstants::ReportSalesReportBaseUomIdKey()},
                      {TCurrencyConstants::ManagerClassName(), TCurrencyConstants::BaseCurrencyIdKey()},
                      {common, TCommonConstants::ReportSalesReportReferenceRateForForeignCurrencyKey()}});
    // The rate divides the base-currency amounts in decForeignAmount. Text that does not parse,
    // zero, or a negative rate is refused before any statement is built.
    double rate = 0;
    if (!TUtils::TryParseFloat(settings.value(3), rate) || rate <= 0)
        throw EAppError(fInvalidForeignCurrencyRate);
    const TNamedValues named = {{kYear, ReportFinancialYear(settings.value(0))},
                                {kBaseUom, TSql::Text(settings.value(1))},
                                {kBaseCurrency, TSql::Text(settings.value(2))},
                                {kRate, TSql::Decimal(rate)}};
    // The positional values must follow the order of "%s" in ByCustomerStatement: workplace,
    // keyword, keyword, conditions. Reordering them would put the workplace into a LIKE.
    const TSqlValue keyword = filter.KeywordValue();
    ReopenQuery(FillReport(ByCustomerStatement(), named,
                           {TSql::Text(workplaceId), keyword, keyword, filter.Conditions({.party = "szCustomerId"})}),
                dataset);
}

void TSalesInvoice::PrepareDataBrowserSalesReportBySupplier(const QString& workplaceId, TQuery& dataset,
                                                            const TBrowseFilter& filter)
{
    // Only the workplace and the extra conditions are positional here. The party column is
    // qualified with its table, because the joined customer table also has a szCustomerId column.
    const TNamedValues named = QuantityReportValues(workplaceId, filter);
    ReopenQuery(
        FillReport(QString::fromLatin1(kBySupplier), named,
                   {TSql::Text(workplaceId), filter.Conditions({.party = "`CRV_AR_SalesInvoice`.`szCustomerId`"})}),
        dataset);
}

void TSalesInvoice::PrepareDataBrowserSalesReportByCustomerDetail(const QString& workplaceId, TQuery& dataset,
                                                                  const TBrowseFilter& filter)
{
    // The party column is left unqualified because the conditions go inside the derived table's
    // WHERE, where szCustomerId comes from the USING joins.
    const TNamedValues named = QuantityReportValues(workplaceId, filter);
    ReopenQuery(FillReport(ByCustomerDetailStatement(), named,
                           {TSql::Text(workplaceId), filter.Conditions({.party = "szCustomerId"})}),
                dataset);
}
