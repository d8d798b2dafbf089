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
constexpr const char* kBalanceSheetAccounts =
    "SELECT szAccountId, szAccountName, intLevel, isParent FROM CRV_GL_ChartOfAccount WHERE 1 AND (szAccountId LIKE "
    "%s OR szAccountId LIKE %s) AND (szAccountId LIKE %s OR szAccountName LIKE %s) AND intLevel > 0 AND intLevel <= %d "
    "ORDER BY szAccountId";
constexpr const char* kSectionAccounts =
    "SELECT szAccountId, szAccountName, IF(SUBSTRING(szAccountId, 1, 1) <> \"1\", -1 * Ledger_GetBalance(%s, %s, %s, "
    "%d, %d, szAccountId, %s), Ledger_GetBalance(%s, %s, %s, %d, %d, szAccountId, %s)) AS decBalance FROM "
    "CRV_GL_ChartOfAccount WHERE szAccountId LIKE %s AND isActive = TRUE AND isParent = FALSE ORDER BY szAccountId";
constexpr const char* kStatementAccounts =
    "SELECT szAccountId, szAccountName, intLevel, isParent FROM CRV_GL_ChartOfAccount WHERE 1 AND (szAccountId LIKE "
    "%s) AND (szAccountId LIKE %s OR szAccountName LIKE %s) AND intLevel > 0 AND intLevel <= %d ORDER BY "
    "szAccountId";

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
    return TSql::Text(LikeEscaped(id) + QLatin1Char('%'));
}

// The deepest level shown; 0 shows every level.
TSqlValue DepthLimit(int depth)
{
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
    return text.remove(marker);
}
}  // namespace

void TLedgerReportConstants::DefineTreeSheet(TMemTable& table)
{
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
    return sheet.FieldByName(QStringLiteral("%1%2%3").arg(prefix, left ? "Left" : "Right", name));
}

void WriteSide(TMemTable& sheet, bool left, const std::optional<QString>& accountId, const QString& accountName,
               const std::optional<TAmount>& balance, bool summary, bool parent, bool total)
{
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

TAmount TLedger::SheetBalance(const TSheetScope& scope, const QString& accountId)
{
    return GetBalance(scope.workplaceId, scope.objectId, scope.subjectId, scope.year, scope.month, accountId,
                      scope.beginning);
}

QString TLedger::ReportSetting(const QString& workplaceId, const QString& key)
{
    auto* configuration = Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const QString owner = key == TLedgerConstants::FinancialYearKey() ? TLedgerConstants::ManagerClassName()
                                                                      : TCommonConstants::ConfigurationOwner();
    return configuration->GetConfig(owner, workplaceId, key);
}

namespace {
QString UserWorkplace(const TEntryUser* user)
{
    return user ? user->szWorkplaceId : QString();
}

// A year that is not an integer: the conversion error, as the tree reports require it.
int StrictYear(const QString& text)
{
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    if (!ok)
        throw EAppError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return year;
}
}  // namespace

void TLedger::PrepareDataReportBalanceSheet(TMemTable& dataset, const QString& workplaceId, const QString& objectId,
                                            const QString& subjectId, const QString& keyword, int month, int depth)
{
    const int year = StrictYear(ReportSetting(UserWorkplace(CurrentUser()), TLedgerConstants::FinancialYearKey()));
    const TSqlValue k = TSql::Keyword(keyword);
    auto accounts =
        OpenQuery(TSql::Fill(kBalanceSheetAccounts, {TSql::Text("1%"), TSql::Text("2%"), k, k, DepthLimit(depth)}));
    TLedgerReportConstants::DefineTreeSheet(dataset);
    const TSheetScope scope{workplaceId, objectId, subjectId, year, month, true};
    for (accounts->First(); !accounts->Eof(); accounts->Next()) {
        const QString accountId = accounts->FieldByName("szAccountId").AsString();
        dataset.Append();
        dataset.FieldByName("szAccountId").SetAsString(accountId);
        dataset.FieldByName("szAccountName").SetAsString(accounts->FieldByName("szAccountName").AsString());
        dataset.FieldByName("intLevel").SetAsInteger(accounts->FieldByName("intLevel").AsInteger());
        dataset.FieldByName("isParent").SetAsBoolean(accounts->FieldByName("isParent").AsBoolean());
        dataset.FieldByName("decBalance").SetAsAmount(SheetBalance(scope, accountId));
    }
}

void TLedger::PrepareDataReportBalanceSheetAdjoining(TMemTable& dataset, const QString& workplaceId,
                                                     const QString& objectId, const QString& subjectId, int month)
{
    const QString userWorkplace = UserWorkplace(CurrentUser());
    const int year = ReportSetting(userWorkplace, TLedgerConstants::FinancialYearKey()).trimmed().toInt();
    const QStringList assets = Items(ReportSetting(userWorkplace, TLedgerReportConstants::AssetComponentsKey()));
    const QStringList liabilities =
        Items(ReportSetting(userWorkplace, TLedgerReportConstants::LiabilityComponentsKey()));
    if (dataset.FieldCount() == 0)
        TLedgerReportConstants::DefineAdjoiningSheet(dataset);
    const TSheetScope scope{workplaceId, objectId, subjectId, year, month, true};
    BuildSheetColumn(dataset, assets, QStringLiteral("1"), TSheetSide::Left, scope);
    dataset.First();
    BuildSheetColumn(dataset, liabilities, QStringLiteral("2"), TSheetSide::Right, scope);
}

void TLedger::BuildSheetColumn(TMemTable& sheet, const QStringList& items, const QString& classId, TSheetSide side,
                               const TSheetScope& scope)
{
    // Row 1 stays a spacer; the right column starts with an advance from row 1, so both begin on row 2.
    if (side == TSheetSide::Left)
        AdvanceSheetRow(sheet);
    for (const QString& item : items) {
        if (item.contains(QLatin1Char('*'))) {
            AddSheetHeaderRow(sheet, side, Without(item, QLatin1Char('*')));
            continue;
        }
        AddSheetSection(sheet, side, item, scope, true);
        AddSheetSummaryRow(sheet, side, QString(), SheetBalance(scope, item));
        AdvanceSheetRow(sheet);
    }
    const QString caption = ReportSetting(
        UserWorkplace(CurrentUser()), side == TSheetSide::Left ? TLedgerReportConstants::AssetsTotalCaptionKey()
                                                               : TLedgerReportConstants::LiabilitiesTotalCaptionKey());
    TSheetScope classScope = scope;
    classScope.beginning = true;
    AddSheetTotalRow(sheet, side, caption, SheetBalance(classScope, classId));
}

void TLedger::AdvanceSheetRow(TMemTable& sheet)
{
    if (sheet.RecordCount() > 0 && !sheet.Eof())
        sheet.Next();
    if (sheet.Eof()) {
        sheet.Append();
        sheet.FieldByName("szLeftAccountId").SetAsString(QStringLiteral(" "));
    }
}

void TLedger::AddSheetHeaderRow(TMemTable& sheet, TSheetSide side, const QString& accountId)
{
    auto* coa = Factory()->Get<ICoa>(TCoaConstants::ManagerClassName());
    const QString name = coa->GetAccountName(accountId);
    AdvanceSheetRow(sheet);
    WriteSide(sheet, side == TSheetSide::Left, accountId, name, std::nullopt, false, true, false);
}

void TLedger::AddSheetSection(TMemTable& sheet, TSheetSide side, const QString& prefix, const TSheetScope& scope,
                              bool keepSign)
{
    const TSqlValue workplace =
        scope.workplaceId.isEmpty() ? TSql::Text(QStringLiteral("%")) : TSql::Text(LikeEscaped(scope.workplaceId));
    std::vector<TSqlValue> values;
    for (int i = 0; i < 2; ++i) {
        values.push_back(workplace);
        values.push_back(LikePrefix(scope.objectId));
        values.push_back(LikePrefix(scope.subjectId));
        values.push_back(TSql::Int(scope.year));
        values.push_back(TSql::Int(scope.month));
        values.push_back(TSql::Bool(scope.beginning));
    }
    values.push_back(LikePrefix(prefix));
    auto accounts = OpenQuery(TSql::Fill(kSectionAccounts, values));
    if (!accounts->IsEmpty())
        AddSheetAccountRows(sheet, side, prefix, *accounts, keepSign);
}

void TLedger::AddSheetAccountRows(TMemTable& sheet, TSheetSide side, const QString& prefix, TQuery& accounts,
                                  bool keepSign)
{
    AddSheetHeaderRow(sheet, side, prefix);
    for (accounts.First(); !accounts.Eof(); accounts.Next()) {
        const TAmount balance = accounts.FieldByName("decBalance").AsAmount();
        AdvanceSheetRow(sheet);
        WriteSide(sheet, side == TSheetSide::Left, accounts.FieldByName("szAccountId").AsString(),
                  accounts.FieldByName("szAccountName").AsString(), keepSign ? balance : -balance, false, false, false);
    }
}

void TLedger::AddSheetSummaryRow(TMemTable& sheet, TSheetSide side, const QString& caption, TAmount amount)
{
    AdvanceSheetRow(sheet);
    WriteSide(sheet, side == TSheetSide::Left, std::nullopt, caption, amount, true, false, false);
}

void TLedger::AddSheetTotalRow(TMemTable& sheet, TSheetSide side, const QString& caption, TAmount amount)
{
    AdvanceSheetRow(sheet);
    WriteSide(sheet, side == TSheetSide::Left, std::nullopt, caption, amount, true, true, true);
}

void TLedger::PrepareDataReportIncomeStatement(TMemTable& dataset, const QString& workplaceId, const QString& objectId,
                                               const QString& subjectId, const QString& keyword, int month,
                                               bool beginning, int depth)
{
    const QString userWorkplace = UserWorkplace(CurrentUser());
    const int year = StrictYear(ReportSetting(userWorkplace, TLedgerConstants::FinancialYearKey()));
    auto setting = [&](const QString& key) { return ReportSetting(userWorkplace, key); };
    const QString revenue = setting(TLedgerReportConstants::RevenueAccountKey());
    auto* coa = Factory()->Get<ICoa>(TCoaConstants::ManagerClassName());
    const int level = coa->GetMinimumLevel(revenue);
    if (dataset.FieldCount() == 0)
        TLedgerReportConstants::DefineTreeSheet(dataset);

    const TSheetScope scope{workplaceId, objectId, subjectId, year, month, beginning};
    auto section = [&](const QString& key) {
        const QString sectionId = key == TLedgerReportConstants::RevenueAccountKey() ? revenue : setting(key);
        const TAmount balance = SheetBalance(scope, sectionId);
        AddStatementSection(dataset, sectionId, keyword, depth, scope);
        return balance;
    };
    const TAmount revenueBalance = section(TLedgerReportConstants::RevenueAccountKey());
    const TAmount gross = revenueBalance + section(TLedgerReportConstants::CostAccountKey());
    AddStatementSummaryRow(dataset, setting(TLedgerReportConstants::GrossProfitTextKey()), level, gross);
    const TAmount operating = gross + section(TLedgerReportConstants::ExpenseAccountKey());
    AddStatementSummaryRow(dataset, setting(TLedgerReportConstants::OperationIncomeTextKey()), level, operating);
    TAmount beforeTax = operating + section(TLedgerReportConstants::OtherRevenueAccountKey());
    beforeTax += section(TLedgerReportConstants::OtherExpenseAccountKey());
    AddStatementSummaryRow(dataset, setting(TLedgerReportConstants::IncomeBeforeTaxTextKey()), level, beforeTax);
    const TAmount afterTax = beforeTax + section(TLedgerReportConstants::TaxAccountKey());
    AddStatementSummaryRow(dataset, setting(TLedgerReportConstants::IncomeAfterTaxTextKey()), level, afterTax);
}

void TLedger::AddStatementSection(TMemTable& sheet, const QString& sectionId, const QString& keyword, int depth,
                                  const TSheetScope& scope)
{
    const TSqlValue k = TSql::Keyword(keyword);
    auto accounts = OpenQuery(TSql::Fill(kStatementAccounts, {LikePrefix(sectionId), k, k, DepthLimit(depth)}));
    for (accounts->First(); !accounts->Eof(); accounts->Next()) {
        const QString accountId = accounts->FieldByName("szAccountId").AsString();
        sheet.Append();
        sheet.FieldByName("szAccountId").SetAsString(accountId);
        sheet.FieldByName("szAccountName").SetAsString(accounts->FieldByName("szAccountName").AsString());
        sheet.FieldByName("intLevel").SetAsInteger(accounts->FieldByName("intLevel").AsInteger());
        sheet.FieldByName("decBalance").SetAsAmount(SheetBalance(scope, accountId));
        sheet.FieldByName("isParent").SetAsBoolean(accounts->FieldByName("isParent").AsBoolean());
    }
}

void TLedger::AddStatementSummaryRow(TMemTable& sheet, const QString& caption, int level, TAmount amount)
{
    sheet.Append();
    sheet.FieldByName("szAccountId").SetAsString(QString());
    sheet.FieldByName("szAccountName").SetAsString(caption);
    sheet.FieldByName("intLevel").SetAsInteger(level);
    sheet.FieldByName("decBalance").SetAsAmount(amount);
}

void TLedger::PrepareDataReportIncomeStatementNonTree(TMemTable& dataset, const QString& workplaceId,
                                                      const QString& objectId, const QString& subjectId, int month,
                                                      bool beginning)
{
    const int year = ReportSetting(workplaceId, TLedgerConstants::FinancialYearKey()).trimmed().toInt();
    const QStringList lines = Items(ReportSetting(workplaceId, TLedgerReportConstants::StatementComponentsKey()));
    if (dataset.FieldCount() == 0)
        TLedgerReportConstants::DefineAdjoiningSheet(dataset);
    const TSheetScope scope{workplaceId, objectId, subjectId, year, month, beginning};

    AdvanceSheetRow(dataset);
    TAmount total;
    for (const QString& line : lines) {
        TAmount value;
        if (line.contains(QLatin1Char('*'))) {
            AddSheetHeaderRow(dataset, TSheetSide::Left, Without(line, QLatin1Char('*')));
        } else if (line.contains(QLatin1Char('@'))) {
            AddSheetSummaryRow(dataset, TSheetSide::Left, Without(line, QLatin1Char('@')), total);
            AdvanceSheetRow(dataset);
        } else {
            QStringList pieces;
            TUtils::Split(pieces, line, {QLatin1Char('-'), QLatin1Char('['), QLatin1Char(']')});
            // A line without its caption would index past the pieces; it is refused by name.
            if (pieces.size() < 2)
                throw EAppError(QStringLiteral("The income statement line \"%1\" needs an account and a caption, as in "
                                               "41[Sales].")
                                    .arg(line));
            const QString prefix = pieces.at(0);
            AddSheetSection(dataset, TSheetSide::Left, prefix, scope, !line.contains(QLatin1Char('-')));
            value = SheetBalance(scope, prefix);
            AddSheetSummaryRow(dataset, TSheetSide::Left, pieces.at(1), value);
            AdvanceSheetRow(dataset);
        }
        total += value;
    }
    AddSheetTotalRow(dataset, TSheetSide::Left,
                     ReportSetting(UserWorkplace(CurrentUser()), TLedgerReportConstants::ProfitLossCaptionKey()),
                     SheetBalance(scope, QStringLiteral("3")));
}
