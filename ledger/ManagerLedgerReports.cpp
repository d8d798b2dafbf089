// The balance sheet and income statement builders of the ledger manager.
#include <limits>

#include "admin/InterfaceConfiguration.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "ledger/InterfaceCoa.h"
#include "ledger/ManagerLedger.h"

namespace {
// The ledger rows of one report's scope summed per account, with the filters, month range and
// LIKE escapes of Ledger_GetBalance. One workplace is also asked by equality (implied by its
// pattern, which holds no wildcard): the balance index then yields the rows in account order, so
// the sums need no temporary table.
constexpr const char* kLedgerTotals =
    "SELECT szAccountId, SUM(decDebit) - SUM(decCredit) AS decBalance FROM CRV_GL_Ledger FORCE INDEX "
    "(ix_Ledger_Balance) WHERE {workplace} szWorkplaceId LIKE "
    "%s ESCAPE '\\' AND intYear = %d AND intMonth BETWEEN %d AND %d AND szObjectId LIKE %s "
    "ESCAPE '\\' AND szSubjectId LIKE %s ESCAPE '\\' GROUP BY szAccountId";
// A chart account id as the pattern of itself and every account below it, escaped as the client
// escapes an id for Ledger_GetBalance.
constexpr const char* kSubtreePattern =
    "CONCAT(REPLACE(REPLACE(REPLACE(c.szAccountId, '\\', '\\\\'), '%%', '\\%%'), '_', '\\_'), '%%')";
// Lists the chart accounts of classes 1 and 2 whose id or name matches the keyword, from level 1
// down to the depth limit. Each takes the totals of every account its subtree pattern matches, and
// the LEFT JOIN with COALESCE gives 0 to an account with no ledger rows.
constexpr const char* kBalanceSheetAccounts =
    "SELECT c.szAccountId, c.szAccountName, c.intLevel, c.isParent, COALESCE(SUM(g.decBalance), 0) AS decBalance "
    "FROM CRV_GL_ChartOfAccount c LEFT JOIN ({totals}) g ON g.szAccountId LIKE {pattern} ESCAPE '\\' WHERE 1 AND "
    "(c.szAccountId "
    "LIKE %s OR c.szAccountId LIKE %s) AND (c.szAccountId LIKE %s OR c.szAccountName LIKE %s) AND c.intLevel > 0 AND "
    "c.intLevel <= %d GROUP BY c.szAccountId, c.szAccountName, c.intLevel, c.isParent ORDER BY c.szAccountId";
// Per item: one row with its prefix's balance (no account id), then, when asked, its chart accounts.
constexpr const char* kItemFigures =
    "SELECT t.intItem, t.szAccountId, t.szAccountName, t.intLevel, t.isParent, COALESCE(SUM(g.decBalance), 0) AS "
    "decBalance FROM (SELECT p.intItem, NULL AS szAccountId, NULL AS szAccountName, NULL AS intLevel, NULL AS "
    "isParent, p.szPattern FROM ({items}) p UNION ALL SELECT p.intItem, c.szAccountId, c.szAccountName, c.intLevel, "
    "c.isParent, {pattern} FROM ({items}) p JOIN CRV_GL_ChartOfAccount c ON c.szAccountId LIKE p.szPattern WHERE "
    "p.isWithAccounts {condition}) t LEFT JOIN ({totals}) g ON g.szAccountId LIKE t.szPattern ESCAPE '\\' GROUP BY "
    "t.intItem, t.szAccountId, "
    "t.szAccountName, t.intLevel, t.isParent, t.szPattern ORDER BY t.intItem, t.szAccountId IS NOT NULL, "
    "t.szAccountId";
// Put in at {workplace} only for a non-empty workplace, so the statement then has two workplace
// placeholders instead of one.
constexpr const char* kOneWorkplace = "szWorkplaceId = %s AND";
// One row per set item; the rows are joined with UNION ALL into the {items} table, and the index
// lets each result row be matched back to its item.
constexpr const char* kItem = "SELECT %d AS intItem, %s AS szPattern, %s AS isWithAccounts";
// Lists only active accounts that are not parents.
constexpr const char* kSectionCondition = "AND c.isActive = TRUE AND c.isParent = FALSE";
// The keyword is matched against id or name, and the level is kept between 1 and the depth limit.
constexpr const char* kStatementCondition =
    "AND (c.szAccountId LIKE %s OR c.szAccountName LIKE %s) AND c.intLevel > 0 AND c.intLevel <= %d";

// Backslashes are doubled first, so the backslashes put before '%' and '_' are not doubled again;
// e.g. 1_2% becomes 1\_2\%.
QString LikeEscaped(const QString& id)
{
    QString pattern = id;
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    pattern.replace(QLatin1Char('%'), QLatin1String("\\%"));
    pattern.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return pattern;
}

TSqlValue LikePrefix(const QString& id)
{
    // The trailing '%' stays a wildcard, so the pattern matches the id and every id that starts
    // with it; an empty id matches every value.
    return TSql::Text(LikeEscaped(id) + QLatin1Char('%'));
}

// The deepest level shown; 0 shows every level.
TSqlValue DepthLimit(int depth)
{
    // A depth of 0 or less becomes the largest int, which every level passes.
    return TSql::Int(depth > 0 ? depth : std::numeric_limits<int>::max());
}

QStringList Items(const QString& text)
{
    QStringList items;
    TUtils::Split(items, text, {QLatin1Char(',')});
    return items;
}

QString Without(QString text, QChar marker)
{
    // Removes every occurrence of the marker, not only a leading or trailing one.
    return text.remove(marker);
}
}  // namespace

void TLedgerReportConstants::DefineTreeSheet(TMemTable& table)
{
    // The old fields are cleared first, so the table can be redefined whatever fields it held.
    table.ClearFields();
    table.AddField("szAccountId", TFieldType::String);
    table.AddField("szAccountName", TFieldType::String);
    table.AddField("intLevel", TFieldType::Integer);
    table.AddField("decBalance", TFieldType::Decimal);
    table.AddField("isParent", TFieldType::Boolean);
    table.Open();
}

void TLedgerReportConstants::DefineAdjoiningSheet(TMemTable& table)
{
    table.ClearFields();
    // Each side gets the same six columns, with Left or Right after the type prefix, e.g.
    // decLeftBalance and decRightBalance.
    for (const char* side : {"Left", "Right"}) {
        table.AddField(QStringLiteral("sz%1AccountId").arg(side), TFieldType::String);
        table.AddField(QStringLiteral("sz%1AccountName").arg(side), TFieldType::String);
        table.AddField(QStringLiteral("dec%1Balance").arg(side), TFieldType::Decimal);
        table.AddField(QStringLiteral("is%1Summary").arg(side), TFieldType::Boolean);
        table.AddField(QStringLiteral("is%1Parent").arg(side), TFieldType::Boolean);
        table.AddField(QStringLiteral("is%1TotalSummary").arg(side), TFieldType::Boolean);
    }
    table.Open();
}

namespace {
// The column of one side of the two-column sheet.
TField SideField(TMemTable& sheet, bool left, const char* prefix, const char* name)
{
    // E.g. prefix dec, left and Balance give decLeftBalance.
    return sheet.FieldByName(QStringLiteral("%1%2%3").arg(prefix, left ? "Left" : "Right", name));
}

void WriteSide(TMemTable& sheet, bool left, const std::optional<QString>& accountId, const QString& accountName,
               const std::optional<TAmount>& balance, bool summary, bool parent, bool total)
{
    // An absent account id or balance leaves that field as the row holds it, such as the blank
    // AdvanceSheetRow puts in szLeftAccountId. The name and the three flags are always written.
    if (accountId)
        SideField(sheet, left, "sz", "AccountId").SetAsString(*accountId);
    SideField(sheet, left, "sz", "AccountName").SetAsString(accountName);
    if (balance)
        SideField(sheet, left, "dec", "Balance").SetAsAmount(*balance);
    SideField(sheet, left, "is", "Summary").SetAsBoolean(summary);
    SideField(sheet, left, "is", "Parent").SetAsBoolean(parent);
    SideField(sheet, left, "is", "TotalSummary").SetAsBoolean(total);
}
}  // namespace

namespace {
// kLedgerTotals for one scope, and its values.
QString LedgerTotals(const QString& workplaceId)
{
    QString sql = QString::fromLatin1(kLedgerTotals);
    // Without a workplace the marker is removed and only the LIKE on the workplace is left;
    // LedgerTotalsValues gives one or two workplace values to match.
    return sql.replace(QLatin1String("{workplace}"),
                       workplaceId.isEmpty() ? QString() : QString::fromLatin1(kOneWorkplace));
}

std::vector<TSqlValue> LedgerTotalsValues(const QString& workplaceId, const QString& objectId, const QString& subjectId,
                                          int year, int month, bool beginning)
{
    // The months Ledger_GetBalance takes: with the beginning flag from the opening (month 0) on,
    // the whole year when no month is chosen; without it the month alone.
    const int first = beginning ? 0 : month;
    // E.g. beginning with month 0 reads months 0 to 12, beginning with month 5 reads 0 to 5, and
    // month 5 without it reads 5 to 5.
    const int last = beginning && month == 0 ? 12 : month;
    std::vector<TSqlValue> values;
    // One workplace is given twice: as itself for the equality of kOneWorkplace, and escaped
    // without a wildcard for the LIKE, which then matches only that id. No workplace gives %
    // alone.
    if (workplaceId.isEmpty()) {
        values.push_back(TSql::Text(QStringLiteral("%")));
    } else {
        values.push_back(TSql::Text(workplaceId));
        values.push_back(TSql::Text(LikeEscaped(workplaceId)));
    }
    // The order follows the placeholders of kLedgerTotals: year, first and last month, then object
    // and subject as prefixes, so an empty object or subject matches every row.
    for (const TSqlValue& value :
         {TSql::Int(year), TSql::Int(first), TSql::Int(last), LikePrefix(objectId), LikePrefix(subjectId)})
        values.push_back(value);
    return values;
}

// A statement template with our own pieces put in at their markers; the values stay placeholders.
QString Composed(QString sqlTemplate, const std::vector<std::pair<const char*, QString>>& pieces)
{
    // Each marker is replaced wherever it stands, so a marker used twice, as {items} in
    // kItemFigures, gets the piece both times. Pieces are statement text; the values are bound
    // later by TSql::Fill.
    for (const auto& [marker, piece] : pieces)
        sqlTemplate.replace(QLatin1String(marker), piece);
    return sqlTemplate;
}

void Append(std::vector<TSqlValue>& values, const std::vector<TSqlValue>& more)
{
    values.insert(values.end(), more.begin(), more.end());
}
}  // namespace

TAmount TLedger::SignedBalance(const QString& accountId, TAmount raw)
{
    // Ids beginning with 2 or 3 are negated, e.g. a raw -500 on account 21 shows 500; any other id
    // keeps the raw figure.
    const bool liabilityOrIncome = accountId.startsWith(QLatin1Char('2')) || accountId.startsWith(QLatin1Char('3'));
    return liabilityOrIncome ? -raw : raw;
}

std::vector<TLedger::TItemFigures> TLedger::ItemFigures(const TSheetScope& scope, const std::vector<TSetItem>& items,
                                                        const QString& conditionTemplate,
                                                        const std::vector<TSqlValue>& conditionValues,
                                                        bool accountSubtree)
{
    // The result has one entry per item, in item order, left at zero and without accounts where
    // the query returns nothing for that item.
    std::vector<TItemFigures> figures(items.size());
    // No items give an empty result without a query.
    if (items.empty())
        return figures;
    QStringList rows;
    std::vector<TSqlValue> itemValues;
    for (size_t i = 0; i < items.size(); ++i) {
        rows << QString::fromLatin1(kItem);
        // Each item row carries its index, its prefix escaped as a LIKE prefix, and whether its
        // chart accounts are wanted.
        Append(itemValues,
               {TSql::Int(static_cast<qint64>(i)), LikePrefix(items[i].prefix), TSql::Bool(items[i].withAccounts)});
    }
    const QString sql = Composed(
        QString::fromLatin1(kItemFigures),
        {{"{items}", rows.join(QStringLiteral(" UNION ALL "))},
         {"{pattern}", accountSubtree ? QString::fromLatin1(kSubtreePattern) : QStringLiteral("c.szAccountId")},
         {"{condition}", conditionTemplate},
         {"{totals}", LedgerTotals(scope.workplaceId)}});
    // The values in the order their placeholders stand: the items twice, the condition, the totals.
    std::vector<TSqlValue> values = itemValues;
    Append(values, itemValues);
    Append(values, conditionValues);
    Append(values, LedgerTotalsValues(scope.workplaceId, scope.objectId, scope.subjectId, scope.year, scope.month,
                                      scope.beginning));
    auto query = OpenQuery(TSql::Fill(sql, values));
    for (query->First(); !query->Eof(); query->Next()) {
        // A row whose index names no item is skipped.
        const qint64 item = query->FieldByName("intItem").AsInteger();
        if (item < 0 || item >= static_cast<qint64>(figures.size()))
            continue;
        TItemFigures& target = figures[static_cast<size_t>(item)];
        const TAmount raw = query->FieldByName("decBalance").AsAmount();
        // The row with no account id is the item's own prefix total from the first branch of the
        // union. The ORDER BY puts it before the item's accounts, which follow sorted by id.
        if (query->FieldByName("szAccountId").IsNull()) {
            target.raw = raw;
            continue;
        }
        target.accounts.push_back({query->FieldByName("szAccountId").AsString(),
                                   query->FieldByName("szAccountName").AsString(),
                                   static_cast<int>(query->FieldByName("intLevel").AsInteger()),
                                   query->FieldByName("isParent").AsBoolean(), raw});
    }
    return figures;
}

QString TLedger::ReportSetting(const QString& workplaceId, const QString& key)
{
    // The financial year key is read under the ledger manager's owner and every other key under
    // the common configuration owner, both for the given workplace.
    auto* configuration = Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const QString owner = key == TLedgerConstants::FinancialYearKey() ? TLedgerConstants::ManagerClassName()
                                                                      : TCommonConstants::ConfigurationOwner();
    return configuration->GetConfig(owner, workplaceId, key);
}

namespace {
QString UserWorkplace(const TEntryUser* user)
{
    // No current user gives an empty workplace.
    return user ? user->szWorkplaceId : QString();
}

// A year that is not an integer: the conversion error, as the tree reports require it.
int StrictYear(const QString& text)
{
    bool ok = false;
    // Blanks around the number are allowed, e.g. " 24 " gives 24; anything else throws with the
    // untrimmed text quoted.
    const int year = text.trimmed().toInt(&ok);
    if (!ok)
        throw EAppError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return year;
}
}  // namespace

void TLedger::PrepareDataReportBalanceSheet(TMemTable& dataset, const QString& workplaceId, const QString& objectId,
                                            const QString& subjectId, const QString& keyword, int month, int depth)
{
    // The year comes from the current user's workplace setting, not from the workplaceId asked
    // for.
    const int year = StrictYear(ReportSetting(UserWorkplace(CurrentUser()), TLedgerConstants::FinancialYearKey()));
    const TSqlValue k = TSql::Keyword(keyword);
    const QString sql =
        Composed(QString::fromLatin1(kBalanceSheetAccounts),
                 {{"{totals}", LedgerTotals(workplaceId)}, {"{pattern}", QString::fromLatin1(kSubtreePattern)}});
    // The totals' values come first because the totals subquery stands in the FROM clause before
    // the WHERE placeholders. The beginning flag is always set here.
    std::vector<TSqlValue> values = LedgerTotalsValues(workplaceId, objectId, subjectId, year, month, true);
    // The class patterns 1% and 2%, the keyword once for the id and once for the name, then the
    // depth limit.
    Append(values, {TSql::Text("1%"), TSql::Text("2%"), k, k, DepthLimit(depth)});
    auto accounts = OpenQuery(TSql::Fill(sql, values));
    TLedgerReportConstants::DefineTreeSheet(dataset);
    for (accounts->First(); !accounts->Eof(); accounts->Next()) {
        const QString accountId = accounts->FieldByName("szAccountId").AsString();
        dataset.Append();
        dataset.FieldByName("szAccountId").SetAsString(accountId);
        dataset.FieldByName("szAccountName").SetAsString(accounts->FieldByName("szAccountName").AsString());
        dataset.FieldByName("intLevel").SetAsInteger(accounts->FieldByName("intLevel").AsInteger());
        dataset.FieldByName("isParent").SetAsBoolean(accounts->FieldByName("isParent").AsBoolean());
        // Only the stored balance is signed; the query sums raw debit minus credit.
        dataset.FieldByName("decBalance")
            .SetAsAmount(SignedBalance(accountId, accounts->FieldByName("decBalance").AsAmount()));
    }
}

void TLedger::PrepareDataReportBalanceSheetAdjoining(TMemTable& dataset, const QString& workplaceId,
                                                     const QString& objectId, const QString& subjectId, int month)
{
    const QString userWorkplace = UserWorkplace(CurrentUser());
    // A year that does not convert becomes 0 here, where the tree reports throw instead.
    const int year = ReportSetting(userWorkplace, TLedgerConstants::FinancialYearKey()).trimmed().toInt();
    const QStringList assets = Items(ReportSetting(userWorkplace, TLedgerReportConstants::AssetComponentsKey()));
    const QStringList liabilities =
        Items(ReportSetting(userWorkplace, TLedgerReportConstants::LiabilityComponentsKey()));
    // An already defined table is not redefined.
    if (dataset.FieldCount() == 0)
        TLedgerReportConstants::DefineAdjoiningSheet(dataset);
    const TSheetScope scope{workplaceId, objectId, subjectId, year, month, true};
    // The section items of both columns, each column followed by its class, in one set query.
    std::vector<TSetItem> items;
    // Header items marked '*' get no set item. Each column's class comes after its sections and
    // has no account list, which is the order in which BuildSheetColumn reads the figures through
    // next.
    auto addColumn = [&items](const QStringList& components, const QString& classId) {
        for (const QString& item : components)
            if (!item.contains(QLatin1Char('*')))
                items.push_back({item, true});
        items.push_back({classId, false});
    };
    addColumn(assets, QStringLiteral("1"));
    addColumn(liabilities, QStringLiteral("2"));
    const std::vector<TItemFigures> figures =
        ItemFigures(scope, items, QString::fromLatin1(kSectionCondition), {}, false);
    // next is shared by both columns, so the right column starts at the figures after class 1's
    // total. First returns to the top, so the right column writes onto the rows the left one made.
    size_t next = 0;
    BuildSheetColumn(dataset, assets, QStringLiteral("1"), TSheetSide::Left, figures, next);
    dataset.First();
    BuildSheetColumn(dataset, liabilities, QStringLiteral("2"), TSheetSide::Right, figures, next);
}

void TLedger::BuildSheetColumn(TMemTable& sheet, const QStringList& items, const QString& classId, TSheetSide side,
                               const std::vector<TItemFigures>& figures, size_t& next)
{
    // Row 1 stays a spacer; the right column starts with an advance from row 1, so both begin on row 2.
    if (side == TSheetSide::Left)
        AdvanceSheetRow(sheet);
    for (const QString& item : items) {
        // A '*' item writes only a header for the account left after the marker is removed, and it
        // uses no figures.
        if (item.contains(QLatin1Char('*'))) {
            AddSheetHeaderRow(sheet, side, Without(item, QLatin1Char('*')));
            continue;
        }
        // at throws if the items and the figures ever fall out of step.
        const TItemFigures& section = figures.at(next++);
        AddSheetAccountRows(sheet, side, item, section, true);
        // The section's summary carries the prefix's own balance through SignedBalance, while its
        // account rows were signed by their class; a blank row follows.
        AddSheetSummaryRow(sheet, side, QString(), SignedBalance(item, section.raw));
        AdvanceSheetRow(sheet);
    }
    const QString caption = ReportSetting(
        UserWorkplace(CurrentUser()), side == TSheetSide::Left ? TLedgerReportConstants::AssetsTotalCaptionKey()
                                                               : TLedgerReportConstants::LiabilitiesTotalCaptionKey());
    // The column's total is the class balance taken last from the figures, not a sum of the
    // sections above.
    AddSheetTotalRow(sheet, side, caption, SignedBalance(classId, figures.at(next++).raw));
}

void TLedger::AdvanceSheetRow(TMemTable& sheet)
{
    // Moves to the next existing row and appends one only past the end. The right column therefore
    // fills the rows the left column made and adds rows only when it is longer; on an empty table
    // the first call appends row 1.
    if (sheet.RecordCount() > 0 && !sheet.Eof())
        sheet.Next();
    if (sheet.Eof()) {
        sheet.Append();
        // Every appended row gets a blank left account id, whichever side asked for it.
        sheet.FieldByName("szLeftAccountId").SetAsString(QStringLiteral(" "));
    }
}

void TLedger::AddSheetHeaderRow(TMemTable& sheet, TSheetSide side, const QString& accountId)
{
    // The header's name is looked up in the chart by the account id, which is the section prefix
    // or the header item.
    auto* coa = Factory()->Get<ICoa>(TCoaConstants::ManagerClassName());
    const QString name = coa->GetAccountName(accountId);
    AdvanceSheetRow(sheet);
    WriteSide(sheet, side == TSheetSide::Left, accountId, name, std::nullopt, false, true, false);
}

void TLedger::AddSheetAccountRows(TMemTable& sheet, TSheetSide side, const QString& prefix, const TItemFigures& figures,
                                  bool keepSign)
{
    // A section whose prefix matches no active leaf account writes no header either.
    if (figures.accounts.empty())
        return;
    AddSheetHeaderRow(sheet, side, prefix);
    for (const TItemAccount& account : figures.accounts) {
        // Section rows read every class but assets credit-positive.
        const TAmount balance = account.accountId.startsWith(QLatin1Char('1')) ? account.raw : -account.raw;
        AdvanceSheetRow(sheet);
        WriteSide(sheet, side == TSheetSide::Left, account.accountId, account.accountName,
                  keepSign ? balance : -balance, false, false, false);
    }
}

void TLedger::AddSheetSummaryRow(TMemTable& sheet, TSheetSide side, const QString& caption, TAmount amount)
{
    // Summary rows set only the summary flag and give the caption as the name.
    AdvanceSheetRow(sheet);
    WriteSide(sheet, side == TSheetSide::Left, std::nullopt, caption, amount, true, false, false);
}

void TLedger::AddSheetTotalRow(TMemTable& sheet, TSheetSide side, const QString& caption, TAmount amount)
{
    AdvanceSheetRow(sheet);
    // Total rows set the summary, parent and total flags together.
    WriteSide(sheet, side == TSheetSide::Left, std::nullopt, caption, amount, true, true, true);
}

void TLedger::PrepareDataReportIncomeStatement(TMemTable& dataset, const QString& workplaceId, const QString& objectId,
                                               const QString& subjectId, const QString& keyword, int month,
                                               bool beginning, int depth)
{
    const QString userWorkplace = UserWorkplace(CurrentUser());
    // The year comes from the user's workplace and must be an integer, or the report throws before
    // the table is touched.
    const int year = StrictYear(ReportSetting(userWorkplace, TLedgerConstants::FinancialYearKey()));
    auto setting = [&](const QString& key) { return ReportSetting(userWorkplace, key); };
    const QString revenue = setting(TLedgerReportConstants::RevenueAccountKey());
    auto* coa = Factory()->Get<ICoa>(TCoaConstants::ManagerClassName());
    // Every summary row is shown at the level GetMinimumLevel gives for the revenue prefix.
    const int level = coa->GetMinimumLevel(revenue);
    if (dataset.FieldCount() == 0)
        TLedgerReportConstants::DefineTreeSheet(dataset);

    // The six sections in their fixed order, every balance from one set query.
    const std::vector<TSetItem> items = {{revenue, true},
                                         {setting(TLedgerReportConstants::CostAccountKey()), true},
                                         {setting(TLedgerReportConstants::ExpenseAccountKey()), true},
                                         {setting(TLedgerReportConstants::OtherRevenueAccountKey()), true},
                                         {setting(TLedgerReportConstants::OtherExpenseAccountKey()), true},
                                         {setting(TLedgerReportConstants::TaxAccountKey()), true}};
    const TSqlValue k = TSql::Keyword(keyword);
    const TSheetScope scope{workplaceId, objectId, subjectId, year, month, beginning};
    const std::vector<TItemFigures> figures =
        ItemFigures(scope, items, QString::fromLatin1(kStatementCondition), {k, k, DepthLimit(depth)}, true);
    size_t next = 0;
    // Each call writes the next section's account rows and returns its prefix balance through
    // SignedBalance, so the calls must run in the order of items.
    auto section = [&] {
        const TItemFigures& sectionFigures = figures.at(next);
        AddStatementSection(dataset, sectionFigures);
        return SignedBalance(items.at(next++).prefix, sectionFigures.raw);
    };
    const TAmount revenueBalance = section();
    // Each summary adds the next sections to the one before, e.g. revenue 1000 and a cost section
    // signed as -600 give a gross of 400.
    const TAmount gross = revenueBalance + section();
    AddStatementSummaryRow(dataset, setting(TLedgerReportConstants::GrossProfitTextKey()), level, gross);
    const TAmount operating = gross + section();
    AddStatementSummaryRow(dataset, setting(TLedgerReportConstants::OperationIncomeTextKey()), level, operating);
    // Other revenue and other expense are both added before the income before tax row, with no
    // summary between them.
    TAmount beforeTax = operating + section();
    beforeTax += section();
    AddStatementSummaryRow(dataset, setting(TLedgerReportConstants::IncomeBeforeTaxTextKey()), level, beforeTax);
    const TAmount afterTax = beforeTax + section();
    AddStatementSummaryRow(dataset, setting(TLedgerReportConstants::IncomeAfterTaxTextKey()), level, afterTax);
}

void TLedger::AddStatementSection(TMemTable& sheet, const TItemFigures& figures)
{
    for (const TItemAccount& account : figures.accounts) {
        sheet.Append();
        sheet.FieldByName("szAccountId").SetAsString(account.accountId);
        sheet.FieldByName("szAccountName").SetAsString(account.accountName);
        sheet.FieldByName("intLevel").SetAsInteger(account.level);
        // Each account row is signed by its own id, so accounts of different classes within one
        // section can differ in sign.
        sheet.FieldByName("decBalance").SetAsAmount(SignedBalance(account.accountId, account.raw));
        sheet.FieldByName("isParent").SetAsBoolean(account.parent);
    }
}

void TLedger::AddStatementSummaryRow(TMemTable& sheet, const QString& caption, int level, TAmount amount)
{
    sheet.Append();
    // Summary rows have an empty id and leave the parent flag unset.
    sheet.FieldByName("szAccountId").SetAsString(QString());
    sheet.FieldByName("szAccountName").SetAsString(caption);
    sheet.FieldByName("intLevel").SetAsInteger(level);
    sheet.FieldByName("decBalance").SetAsAmount(amount);
}

namespace {
// A data line of the flat income statement as its prefix and caption; empty when it lacks either.
QStringList DataLinePieces(const QString& line)
{
    QStringList pieces;
    TUtils::Split(pieces, line, {QLatin1Char('-'), QLatin1Char('['), QLatin1Char(']')});
    return pieces;
}

bool IsDataLine(const QString& line)
{
    // Lines with '*' are headers and lines with '@' running totals; any other line is data.
    return !line.contains(QLatin1Char('*')) && !line.contains(QLatin1Char('@'));
}
}  // namespace

void TLedger::PrepareDataReportIncomeStatementNonTree(TMemTable& dataset, const QString& workplaceId,
                                                      const QString& objectId, const QString& subjectId, int month,
                                                      bool beginning)
{
    // The year and lines are read for the workplace asked for, while the total's caption at the
    // end comes from the user's workplace. A year that does not convert becomes 0.
    const int year = ReportSetting(workplaceId, TLedgerConstants::FinancialYearKey()).trimmed().toInt();
    const QStringList lines = Items(ReportSetting(workplaceId, TLedgerReportConstants::StatementComponentsKey()));
    if (dataset.FieldCount() == 0)
        TLedgerReportConstants::DefineAdjoiningSheet(dataset);
    const TSheetScope scope{workplaceId, objectId, subjectId, year, month, beginning};

    // The balances of every data line before the first malformed one, and of class 3, in one query;
    // the malformed line still fails where it stands, after the rows above it.
    std::vector<TSetItem> items;
    for (const QString& line : lines) {
        if (!IsDataLine(line))
            continue;
        const QStringList pieces = DataLinePieces(line);
        if (pieces.size() < 2)
            break;
        items.push_back({pieces.at(0), true});
    }
    // Class 3 goes last and is read through figures.back() for the closing total.
    items.push_back({QStringLiteral("3"), false});
    const std::vector<TItemFigures> figures =
        ItemFigures(scope, items, QString::fromLatin1(kSectionCondition), {}, false);

    // The first advance makes or steps onto the spacer row, so headers and sections begin on the
    // row after it.
    AdvanceSheetRow(dataset);
    size_t next = 0;
    TAmount total;
    // total collects every data line's signed value and is never reset, so each '@' line shows the
    // sum of all data lines above it; header and '@' lines add zero.
    for (const QString& line : lines) {
        TAmount value;
        if (line.contains(QLatin1Char('*'))) {
            AddSheetHeaderRow(dataset, TSheetSide::Left, Without(line, QLatin1Char('*')));
        } else if (line.contains(QLatin1Char('@'))) {
            AddSheetSummaryRow(dataset, TSheetSide::Left, Without(line, QLatin1Char('@')), total);
            AdvanceSheetRow(dataset);
        } else {
            const QStringList pieces = DataLinePieces(line);
            // A line without its caption would index past the pieces; it is refused by name.
            if (pieces.size() < 2)
                throw EAppError(QStringLiteral("The income statement line \"%1\" needs an account and a caption, as in "
                                               "41[Sales].")
                                    .arg(line));
            const QString prefix = pieces.at(0);
            const TItemFigures& section = figures.at(next++);
            // A '-' line reverses only its account rows; the summary value, and what it adds to
            // total, keep the prefix's SignedBalance.
            AddSheetAccountRows(dataset, TSheetSide::Left, prefix, section, !line.contains(QLatin1Char('-')));
            value = SignedBalance(prefix, section.raw);
            AddSheetSummaryRow(dataset, TSheetSide::Left, pieces.at(1), value);
            AdvanceSheetRow(dataset);
        }
        total += value;
    }
    // The closing total is class 3's own balance, signed, not the sum of the lines above.
    AddSheetTotalRow(dataset, TSheetSide::Left,
                     ReportSetting(UserWorkplace(CurrentUser()), TLedgerReportConstants::ProfitLossCaptionKey()),
                     SignedBalance(QStringLiteral("3"), figures.back().raw));
}
