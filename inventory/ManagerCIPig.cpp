/*
 * Reads colour index pigment rows from one view and changes them through three stored procedures.
 * Each method fills a fixed SQL template with its quoted values and hands it to a base-class
 * helper that reads, checks or writes; the class keeps no state between calls.
 */
#include "inventory/ManagerCIPig.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kPairData =
    "SELECT szCIPigId, szName FROM View_ColorIndexPigment_ColorIndexPigment ORDER BY szName ASC";
constexpr const char* kGetEntry = "SELECT * FROM View_ColorIndexPigment_ColorIndexPigment WHERE szCIPigId = %s";
constexpr const char* kIsExist = "SELECT ColorIndexPigment_IsEntryExist(%s) AS isExist";
constexpr const char* kAddEntry = "CALL ColorIndexPigment_AddEntry(%s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL ColorIndexPigment_UpdateEntry(%s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL ColorIndexPigment_DeleteEntry(%s)";
// The keyword fills all three LIKE places, so a row matches on id, name or description; the last
// place appends the filter's further conditions after that group.
constexpr const char* kBrowse =
    "SELECT * FROM View_ColorIndexPigment_ColorIndexPigment WHERE (szCIPigId LIKE %s  OR szName LIKE %s OR "
    "szDescription LIKE %s) %s ORDER BY szName ASC";
}  // namespace

REGISTER_MANAGER(TCIPig)

void TCIPig::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, filter.Conditions({})}), dataset);
}

std::unique_ptr<TPairList> TCIPig::GetEntryPairData()
{
    return ReadPairs(kPairData, "szCIPigId", "szName");
}

std::unique_ptr<TEntryCIPig> TCIPig::GetEntryCIPig(const QString& cipigId)
{
    return ReadEntry(kCIPigFields, TSql::Fill(kGetEntry, {TSql::Text(cipigId)}));
}

bool TCIPig::IsEntryExist(const QString& cipigId)
{
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(cipigId)}), "isExist");
}

void TCIPig::AddEntry(const TEntryCIPig& entry)
{
    // Add and update share one field map and differ only in the procedure, each taking three
    // values.
    WriteEntry(kCIPigFields, kAddEntry, entry);
}

void TCIPig::UpdateEntry(const TEntryCIPig& entry)
{
    WriteEntry(kCIPigFields, kUpdateEntry, entry);
}

void TCIPig::DeleteEntry(const QString& cipigId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(cipigId)})); });
}
