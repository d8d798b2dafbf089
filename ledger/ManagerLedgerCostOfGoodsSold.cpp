// The cost of goods sold statement of the ledger manager.
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceCostOfGoodsSold.h"
#include "ledger/ManagerLedger.h"

namespace {
// The stock is what came in less what went out up to the month; the movement and the returns are
// the debits after the lower month. An empty workplace takes every workplace.
constexpr const char* kStockBalance =
    "SELECT SUM(decDebit - decCredit) AS decBalance FROM View_Ledger_Ledger WHERE (%s = '' OR szWorkplaceId = %s) "
    "AND szAccountId = %s AND intYear = %d AND intMonth <= %d";
constexpr const char* kMovement =
    "SELECT SUM(decDebit) AS decBalance FROM View_Ledger_Ledger WHERE (%s = '' OR szWorkplaceId = %s) AND "
    "szAccountId = %s AND intYear = %d AND intMonth > %d AND intMonth <= %d";
}  // namespace

void TLedger::AddCaptionRow(TMemTable& dataset, const QString& caption, TAmount amount, bool summary)
{
    dataset.Append();
    dataset.FieldByName(QStringLiteral("szCaption")).SetAsString(caption);
    dataset.FieldByName(QStringLiteral("decBalance")).SetAsAmount(amount);
    dataset.FieldByName(QStringLiteral("isSummary")).SetAsBoolean(summary);
}

void TLedger::PrepareDataReportCostOfGoodsSold(TMemTable& dataset, const QString& workplaceId, int year, int lowerMonth,
                                               int upperMonth)
{
    using C = TCostOfGoodsSoldConstants;
    TCostOfGoodsSoldConstants::DefineTable(dataset);
    const TEntryUser* user = CurrentUser();
    const QString settingsWorkplace = user ? user->szWorkplaceId : QString();
    auto setting = [&](const QString& key) { return ReportSetting(settingsWorkplace, key); };
    const QString purchasing = setting(C::PurchasingAccountKey());
    const QString selling = setting(C::SellingReturnAccountKey());

    const TSqlValue workplace = TSql::Text(workplaceId);
    auto sum = [&](const char* statement, const QString& accountId, std::initializer_list<int> months) {
        std::vector<TSqlValue> values = {workplace, workplace, TSql::Text(accountId), TSql::Int(year)};
        for (int month : months)
            values.push_back(TSql::Int(month));
        const QString text = SelectValue(TSql::Fill(statement, values), QStringLiteral("decBalance"));
        return text.isEmpty() ? TAmount() : TAmount::Parse(text);
    };
    // The beginning is the stock left before the period, so goods that went out before it do not
    // count as still there.
    const TAmount beginning = sum(kStockBalance, purchasing, {lowerMonth});
    const TAmount movement = sum(kMovement, purchasing, {lowerMonth, upperMonth});
    const TAmount ending = sum(kStockBalance, purchasing, {upperMonth});
    const TAmount returns = sum(kMovement, selling, {lowerMonth, upperMonth});
    const TAmount available = beginning + movement;

    AddCaptionRow(dataset, setting(C::BeginningCaptionKey()), beginning, false);
    AddCaptionRow(dataset, setting(C::MovementCaptionKey()), movement, false);
    AddCaptionRow(dataset, setting(C::GoodsAvailableCaptionKey()), available, true);
    AddCaptionRow(dataset, setting(C::EndingCaptionKey()), ending, false);
    AddCaptionRow(dataset, setting(C::CostOfGoodsSoldCaptionKey()), available - (ending + returns), true);
    dataset.First();
}
