/*
 * Keeps bank reconciliations, each a header of workplace, bank account, date and balance with
 * items that point at cash flows, together with the configuration value holding each workplace's
 * last reconciliation date. Adding inserts the header, reads back its new id, writes the items and
 * sets that date; updating rewrites the header and replaces all items; deleting removes the header
 * and moves the date to the newest one left. Each write runs in one commit-or-rollback, so header,
 * items and date change together.
 */
#include "cash/ManagerBankReconciliation.h"

#include "admin/InterfaceConfiguration.h"
#include "framework/FactoryObject.h"

namespace {
constexpr const char* kBrowse =
    "SELECT intReconciliationId, dtmDate, szWorkplaceId, szWpName, szBankId, szBankAccountId, decAccountBalance, "
    "szCurrencyId, szAccountId, dtmPrevReconciliationDate FROM View_BankReconciliation_BankReconciliation "
    "WHERE (szBankId LIKE %s OR szBankAccountId LIKE %s) %s";
constexpr const char* kAddEntry = "CALL BankReconciliation_AddEntry(%s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL BankReconciliation_UpdateEntry(%d, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL BankReconciliation_DeleteEntry(%d)";
constexpr const char* kAddEntryItem = "CALL BankReconciliation_AddEntryItem(%d, %d, %d)";
constexpr const char* kDeleteEntryItem = "CALL BankReconciliation_DeleteEntryItem(%d)";
// By date, never by id: a reconciliation of an earlier date can be entered later, and on a cluster
// a later row can have a lower id.
constexpr const char* kNewestDate =
    "SELECT dtmDate FROM CRV_CASH_BankReconciliation WHERE szWorkplaceId = %s ORDER BY dtmDate DESC LIMIT 0, 1";
constexpr const char* kWorkplaceOf =
    "SELECT szWorkplaceId FROM CRV_CASH_BankReconciliation WHERE intReconciliationId = %d";
constexpr const char* kGetEntry =
    "SELECT * FROM View_BankReconciliation_BankReconciliation WHERE intReconciliationId = %d";
constexpr const char* kGetItems =
    "SELECT * FROM CRV_CASH_BankReconciliationItem WHERE intReconciliationId = %d ORDER BY intItemId";
constexpr const char* kCashInTotal = "SELECT BankReconciliation_CalculateCashInTotal(%s, %s) AS decCashInTotal";
constexpr const char* kCashOutTotal = "SELECT BankReconciliation_CalculateCashOutTotal(%s, %s) AS decCashOutTotal";
constexpr const char* kLastId = "SELECT BankReconciliation_GetLastReconciliationId() AS intReconciliationId";
constexpr const char* kIsDateExist = "SELECT BankReconciliation_IsDateExist(%s, %s) As isDateExist";
}  // namespace

REGISTER_MANAGER(TBankReconciliation)

IConfiguration* TBankReconciliation::Configuration() const
{
    // The configuration manager is looked up from the factory at each call.
    return Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
}

void TBankReconciliation::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, filter.Conditions({.workplace = "szWorkplaceId", .date = "dtmDate"})}),
                dataset);
}

void TBankReconciliation::AddItems_woc(const TEntryBankReconciliation& entry, qint64 reconciliationId)
{
    // Each item keeps its own intItemId; the reconciliation id passed in links it to the header.
    for (const auto& item : entry.Items)
        ExecSQL(TSql::Fill(kAddEntryItem,
                           {TSql::Int(item->intItemId), TSql::Int(reconciliationId), TSql::Int(item->intCashFlowId)}));
}

void TBankReconciliation::SetLastReconciliationDate_woc(const QString& workplaceId, const QString& date)
{
    // The value is owned by this manager's class name and kept per workplace, with the date as
    // text.
    Configuration()->UpdateConfig_woc(TBankReconciliationConstants::ManagerClassName(), workplaceId,
                                      TBankReconciliationConstants::LastReconciliationDateKey(), date);
}

void TBankReconciliation::AddEntry(TEntryBankReconciliation& entry)
{
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kAddEntry, kBankReconciliationFields.Values(entry)));
        // The new id is read back inside the same transaction and written into the caller's entry,
        // so both the items below and the caller see it.
        entry.intReconciliationId = GetLastReconciliationId();
        AddItems_woc(entry, entry.intReconciliationId);
        // The reconciliation's own workplace: it is the user's, as the dialog makes it.
        SetLastReconciliationDate_woc(entry.szWorkplaceId, entry.dtmDate.toString(QStringLiteral("yyyy-MM-dd")));
    });
}

void TBankReconciliation::UpdateEntry(const TEntryBankReconciliation& entry)
{
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kUpdateEntry,
                           {TSql::Int(entry.intReconciliationId), TSql::Text(entry.szWorkplaceId),
                            TSql::Text(entry.szBankId), TSql::Text(entry.szBankAccountId), TSql::Date(entry.dtmDate),
                            TSql::Amount(entry.decAccountBalance), TSql::Date(entry.dtmPrevReconciliationDate)}));
        // Every stored item is deleted and the entry's items written again, so removed items
        // disappear; the last reconciliation date is left as it was.
        ExecSQL(TSql::Fill(kDeleteEntryItem, {TSql::Int(entry.intReconciliationId)}));
        AddItems_woc(entry, entry.intReconciliationId);
    });
}

void TBankReconciliation::DeleteEntry(qint64 reconciliationId)
{
    CommitOrRollback([&] {
        // The date moves back within the deleted reconciliation's workplace only; another
        // workplace's reconciliations say nothing about this one's statements.
        const QString workplaceId =
            SelectValue(TSql::Fill(kWorkplaceOf, {TSql::Int(reconciliationId)}), QStringLiteral("szWorkplaceId"));
        // The workplace is read before the delete, because the row it comes from is gone
        // afterwards.
        ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Int(reconciliationId)}));
        // An empty workplace means no such reconciliation was found, so there is no date to move
        // back.
        if (workplaceId.isEmpty())
            return;
        auto newest = OpenQuery(TSql::Fill(kNewestDate, {TSql::Text(workplaceId)}));
        // With no reconciliation left in the workplace the date becomes ZeroDate; otherwise it is
        // the newest remaining date, written as yyyy-MM-dd like the one AddEntry stores.
        const QString date = newest->Eof() ? TBankReconciliationConstants::ZeroDate()
                                           : newest->Fields(0).AsDate().toString(QStringLiteral("yyyy-MM-dd"));
        SetLastReconciliationDate_woc(workplaceId, date);
    });
}

std::unique_ptr<TEntryBankReconciliation> TBankReconciliation::GetEntry(qint64 reconciliationId)
{
    auto entry = ReadEntry(kBankReconciliationFields, TSql::Fill(kGetEntry, {TSql::Int(reconciliationId)}));
    // nullptr when the header is missing; when no item list is read, the entry keeps the items it
    // was constructed with.
    if (!entry)
        return nullptr;
    if (auto items = ReadList(kBankReconciliationItemFields, TSql::Fill(kGetItems, {TSql::Int(reconciliationId)})))
        entry->Items = std::move(*items);
    return entry;
}

TAmount TBankReconciliation::ReadAmount(const QString& sql)
{
    auto q = OpenQuery(sql);
    // No row gives a zero amount rather than an error.
    return q->Eof() ? TAmount() : q->Fields(0).AsAmount();
}

TAmount TBankReconciliation::CalculateCashInTotal(const QString& workplaceId, const QString& accountId)
{
    return ReadAmount(TSql::Fill(kCashInTotal, {TSql::Text(workplaceId), TSql::Text(accountId)}));
}

TAmount TBankReconciliation::CalculateCashOutTotal(const QString& workplaceId, const QString& accountId)
{
    return ReadAmount(TSql::Fill(kCashOutTotal, {TSql::Text(workplaceId), TSql::Text(accountId)}));
}

qint64 TBankReconciliation::GetLastReconciliationId()
{
    // The id comes from a database function as text; text that is no number converts to 0.
    return SelectValue(kLastId, QStringLiteral("intReconciliationId")).toLongLong();
}

bool TBankReconciliation::IsDateExist(const QString& workplaceId, const QDate& date)
{
    return SelectFlag(TSql::Fill(kIsDateExist, {TSql::Text(workplaceId), TSql::Date(date)}),
                      QStringLiteral("isDateExist"));
}
