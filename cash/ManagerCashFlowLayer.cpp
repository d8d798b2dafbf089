/*
 * Implements the storage, lookups and browse lists of TCashFlowLayer; the statement methods and
 * helpers are in cash/ManagerCashFlowStatement.cpp. Each method fills one fixed SQL template with
 * TSql::Fill and runs it through the inherited query helpers. Writes go through stored procedures
 * and need an open transaction. AddEntry is the only writer here that opens and commits its own.
 * Reads return an entry, a list, an amount or a flag, and the browse methods reopen the caller's
 * dataset in place.
 */
#include "cash/ManagerCashFlowLayer.h"

#include "cash/InterfaceCashType.h"
#include "framework/FactoryObject.h"

namespace {
// The three LIKE slots all take the same keyword. The OR group is parenthesised so that the filter
// conditions appended after it bind to every alternative, not only the last one.
constexpr const char* kBrowse =
    "SELECT intCashFlowId, szWorkplaceId, szWpName, szCashTypeId, szCashId, dtmDate, szAccountId, szAccountName, "
    "szAnnotation, decDebit, decCredit, szCurrencyId  FROM View_CashFlowLayer_CashFlowLayer "
    "WHERE (szCashId LIKE %s OR szAccountId LIKE %s OR szAnnotation LIKE %s) %s";
// Its ten placeholders are filled from kCashFlowLayerFields.Values(row) in field order, so the
// field list and the procedure's parameters must keep the same count and order.
constexpr const char* kAddEntry = "CALL CashFlowLayer_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
// Takes the same ten values in the same order as kAddEntry.
constexpr const char* kUpdateEntry = "CALL CashFlowLayer_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL CashFlowLayer_DeleteEntry(%s, %s, %s)";
constexpr const char* kGetEntry = "SELECT * FROM View_CashFlowLayer_CashFlowLayer WHERE intCashFlowId = %d";
// The date test is half-open, (after, upTo]. Ordering by id after date keeps rows with the same
// timestamp in a fixed order.
constexpr const char* kGetEntries =
    "SELECT * FROM View_CashFlowLayer_CashFlowLayer WHERE szWorkplaceId = %s AND szAccountId = %s "
    "AND (dtmDate > %s AND dtmDate <= %s) ORDER BY dtmDate, intCashFlowId";
// Returns one column, which ReadAmount takes as the amount.
constexpr const char* kOutstandingChecks =
    "SELECT CashFlowLayer_CalculateOutstandingChecks(%s, %s) AS decOutstandingChecks";
constexpr const char* kDepositInTransit =
    "SELECT CashFlowLayer_CalculateDepositInTransit(%s, %s) AS decDepositInTransit";
constexpr const char* kIsCashIdExist = "SELECT CashFlowLayer_IsCashIdExist(%s, %s) AS isCashIdExist";
// Same as kBrowse, plus a final test that keeps only the two cash types passed last.
constexpr const char* kBrowseOtherTransaction =
    "SELECT intCashFlowId, szWorkplaceId, szWpName, szCashTypeId, szCashId, dtmDate, szAccountId, szAccountName, "
    "szAnnotation, decDebit, decCredit, szCurrencyId  FROM View_CashFlowLayer_CashFlowLayer "
    "WHERE (szCashId LIKE %s OR szAccountId LIKE %s OR szAnnotation LIKE %s) %s "
    "AND (szCashTypeId = %s OR szCashTypeId = %s)";
}  // namespace

REGISTER_MANAGER(TCashFlowLayer)

void TCashFlowLayer::LoadTexts()
{
    // The base texts are loaded first, then this class's own captions.
    ICashFlowLayer::LoadTexts();
    fCaptionCashBeginningBalance = Text(TCashFlowLayerConstants::CashBeginningBalanceKey());
    fCaptionDirectionIncoming = Text(TCashFlowLayerConstants::DirectionIncomingKey());
    fCaptionDirectionOutgoing = Text(TCashFlowLayerConstants::DirectionOutgoingKey());
}

void TCashFlowLayer::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    // The keyword fills the three LIKE slots, and the filter's workplace and date conditions map
    // to the view's columns.
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, filter.Conditions({.workplace = "szWorkplaceId", .date = "dtmDate"})}),
                dataset);
}

void TCashFlowLayer::AddEntry(const TEntryCashFlowLayer& row)
{
    // Runs the _woc variant inside a unit that commits on success and rolls back when it throws.
    CommitOrRollback([&] { AddEntry_woc(row); });
}

void TCashFlowLayer::AddEntry_woc(const TEntryCashFlowLayer& row)
{
    // The caller must already hold a transaction, because nothing is committed here.
    RequireTransaction();
    ExecSQL(TSql::Fill(kAddEntry, kCashFlowLayerFields.Values(row)));
}

void TCashFlowLayer::UpdateEntry_woc(const TEntryCashFlowLayer& row)
{
    RequireTransaction();
    ExecSQL(TSql::Fill(kUpdateEntry, kCashFlowLayerFields.Values(row)));
}

void TCashFlowLayer::DeleteEntry_woc(const QString& workplaceId, const QString& cashTypeId, const QString& cashId)
{
    RequireTransaction();
    // Rows are addressed by workplace, cash type and cash id, not by intCashFlowId.
    ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(cashTypeId), TSql::Text(cashId)}));
}

std::unique_ptr<TEntryCashFlowLayer> TCashFlowLayer::GetEntry(qint64 cashFlowId)
{
    return ReadEntry(kCashFlowLayerFields, TSql::Fill(kGetEntry, {TSql::Int(cashFlowId)}));
}

std::unique_ptr<TEntryList<TEntryCashFlowLayer>> TCashFlowLayer::GetEntries(const QString& workplaceId,
                                                                            const QString& accountId,
                                                                            const QDate& after, const QDate& upTo)
{
    // Whole days: a row of any hour on upTo belongs to the period, none of the day `after`.
    return ReadList(kCashFlowLayerFields,
                    TSql::Fill(kGetEntries, {TSql::Text(workplaceId), TSql::Text(accountId),
                                             TSql::DateTime(QDateTime(after, QTime(23, 59, 59))),
                                             TSql::DateTime(QDateTime(upTo, QTime(23, 59, 59)))}));
}

// Gives a zero amount when the query returns no row.
TAmount TCashFlowLayer::ReadAmount(const QString& sql)
{
    auto q = OpenQuery(sql);
    // Takes column 0, so every query passed in must put the amount first.
    return q->Eof() ? TAmount() : q->Fields(0).AsAmount();
}

TAmount TCashFlowLayer::CalculateOutstandingChecks(const QString& workplaceId, const QString& accountId)
{
    return ReadAmount(TSql::Fill(kOutstandingChecks, {TSql::Text(workplaceId), TSql::Text(accountId)}));
}

TAmount TCashFlowLayer::CalculateDepositInTransit(const QString& workplaceId, const QString& accountId)
{
    return ReadAmount(TSql::Fill(kDepositInTransit, {TSql::Text(workplaceId), TSql::Text(accountId)}));
}

bool TCashFlowLayer::IsCashIdExist(const QString& workplaceId, const QString& cashId)
{
    // The column name must match the alias given in kIsCashIdExist.
    return SelectFlag(TSql::Fill(kIsCashIdExist, {TSql::Text(workplaceId), TSql::Text(cashId)}),
                      QStringLiteral("isCashIdExist"));
}

void TCashFlowLayer::PrepareDataBrowserOtherTransaction(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    // Limits the rows to the outstanding-checks and deposit-in-transit cash types.
    ReopenQuery(TSql::Fill(kBrowseOtherTransaction,
                           {k, k, k, filter.Conditions({.workplace = "szWorkplaceId", .date = "dtmDate"}),
                            TSql::Text(TCashTypeConstants::OutstandingChecks()),
                            TSql::Text(TCashTypeConstants::DepositInTransit())}),
                dataset);
}
