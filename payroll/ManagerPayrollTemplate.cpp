/*
 * Stores payroll templates through stored procedures and views. Each template has a header keyed
 * by workplace and template id, plus a list of employee lines. AddEntry and UpdateEntry each run
 * one document unit, so the header and its lines are written together. AddItems is the shared step
 * that writes the lines. GetEntry reads the header first, then builds each line from the item view
 * and gives it the header's keys and workplace name.
 */
#include "payroll/ManagerPayrollTemplate.h"

#include "documents/DocumentServices.h"
#include "framework/FactoryObject.h"

namespace {
constexpr const char* kAddEntry = "CALL PayrollTemplate_AddEntry(%s, %s)";
constexpr const char* kAddEntryItem = "CALL PayrollTemplate_AddEntryItem(%s, %s, %s)";
constexpr const char* kDeleteEntryItems = "CALL PayrollTemplate_DeleteEntryItems(%s, %s)";
constexpr const char* kDeleteEntry = "CALL PayrollTemplate_DeleteEntry(%s, %s)";
constexpr const char* kGetEntry =
    "SELECT * FROM View_PayrollTemplate_PayrollTemplate WHERE szWorkplaceId = %s AND szPayrollTemplateId = %s";
constexpr const char* kGetItems =
    "SELECT * FROM View_PayrollTemplate_PayrollTemplateItem WHERE szWorkplaceId = %s AND szPayrollTemplateId = %s";
constexpr const char* kPairData =
    "SELECT szPayrollTemplateId FROM View_PayrollTemplate_PayrollTemplate WHERE szWorkplaceId = %s";
constexpr const char* kBrowse =
    "SELECT szWorkplaceId, szWorkplaceName, szPayrollTemplateId FROM View_PayrollTemplate_PayrollTemplate "
    "WHERE (szPayrollTemplateId LIKE %s) %s ORDER BY szPayrollTemplateId";
}  // namespace
REGISTER_MANAGER(TPayrollTemplate)

void TPayrollTemplate::AddItems(const TEntryPayrollTemplate& entry)
{
    // Each line is written with its own workplace and template id, not the entry's. An empty Items
    // list writes no line.
    for (const auto& item : entry.Items)
        ExecSQL(TSql::Fill(kAddEntryItem, {TSql::Text(item->szWorkplaceId), TSql::Text(item->szPayrollTemplateId),
                                           TSql::Text(item->szEmployeeId)}));
}

void TPayrollTemplate::AddEntry(const TEntryPayrollTemplate& entry)
{
    Documents::RunUnit(*this, [&] {
        ExecSQL(TSql::Fill(kAddEntry, kPayrollTemplateFields.Values(entry)));
        AddItems(entry);
    });
}

void TPayrollTemplate::UpdateEntry(const TEntryPayrollTemplate& entry)
{
    Documents::RunUnit(*this, [&] {
        // Only the lines are replaced here; the header row is left as stored. Deleting first keeps
        // employees removed from the entry from staying in the template.
        ExecSQL(
            TSql::Fill(kDeleteEntryItems, {TSql::Text(entry.szWorkplaceId), TSql::Text(entry.szPayrollTemplateId)}));
        AddItems(entry);
    });
}

void TPayrollTemplate::DeleteEntry(const QString& workplaceId, const QString& payrollTemplateId)
{
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(payrollTemplateId)}));
    });
}

std::unique_ptr<TEntryPayrollTemplate> TPayrollTemplate::GetEntry(const QString& workplaceId,
                                                                  const QString& payrollTemplateId)
{
    const std::vector<TSqlValue> key{TSql::Text(workplaceId), TSql::Text(payrollTemplateId)};
    // ReadEntry gives null when no header row matches, and then no lines are queried.
    auto entry = ReadEntry(kPayrollTemplateFields, TSql::Fill(kGetEntry, key));
    if (!entry)
        return nullptr;
    // The keys come from the arguments rather than from the row.
    entry->szWorkplaceId = workplaceId;
    entry->szPayrollTemplateId = payrollTemplateId;
    auto q = OpenQuery(TSql::Fill(kGetItems, key));
    for (q->First(); !q->Eof(); q->Next()) {
        auto item = std::make_unique<TEntryPayrollTemplateItem>();
        item->szEmployeeId = q->FieldByName("szEmployeeId").AsString();
        item->szEmployeeName = q->FieldByName("szEmployeeName").AsString();
        // Workplace name and keys come from the header, so only the employee columns are read from
        // the item view.
        item->szWorkplaceId = entry->szWorkplaceId;
        item->szWorkplaceName = entry->szWorkplaceName;
        item->szPayrollTemplateId = entry->szPayrollTemplateId;
        entry->Items.push_back(std::move(item));
    }
    return entry;
}

std::unique_ptr<TPairList> TPayrollTemplate::GetPairDataEntries(const QString& workplaceId)
{
    // One pair per template of the workplace, taken from the szPayrollTemplateId column.
    return ReadPairs(TSql::Fill(kPairData, {TSql::Text(workplaceId)}), "szPayrollTemplateId");
}

void TPayrollTemplate::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    // The keyword fills the LIKE, and Conditions adds the workplace restriction on szWorkplaceId
    // into the second placeholder.
    ReopenQuery(TSql::Fill(kBrowse, {filter.KeywordValue(), filter.Conditions({.workplace = "szWorkplaceId"})}),
                dataset);
}
