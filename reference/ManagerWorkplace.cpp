/*
 * Reads and writes workplace records through View_Workplace_Workplace, the CRV_GEN_Workplace and
 * CRV_GEN_WorkplaceType lists and the Workplace_* stored routines. Whole records go through
 * kWorkplaceFields, both when read and when passed to the add and update calls. Single values come
 * back from scalar functions, read by column alias or by position.
 */
#include "reference/ManagerWorkplace.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kBrowse =
    "SELECT * FROM View_Workplace_Workplace WHERE 1 AND (szWorkplaceId LIKE %s OR szWpName LIKE %s) %s";
// WriteEntry fills these thirteen placeholders from an entry using kWorkplaceFields. The slot
// count here and in kUpdateEntry therefore has to stay in step with that field list.
constexpr const char* kAddEntry = "CALL Workplace_AddWorkplace(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry =
    "CALL Workplace_UpdateWorkplace(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL Workplace_DeleteWorkplace(%s)";
constexpr const char* kGetEntry = "SELECT * FROM View_Workplace_Workplace WHERE 1 AND szWorkplaceId = %s";
// The pair list reads CRV_GEN_Workplace rather than the view used for browsing, sorted by name.
constexpr const char* kPairData = "SELECT szWorkplaceId, szWpName FROM CRV_GEN_Workplace ORDER BY szWpName";
constexpr const char* kWorkplaceName = "SELECT Workplace_GetWorkplaceName(%s) AS szWorkplaceName";
constexpr const char* kIsExist = "SELECT Workplace_IsWorkplaceExist(%s) AS isExist";
constexpr const char* kCity = "SELECT Workplace_GetCity(%s)";
constexpr const char* kTypePairData = "SELECT * FROM CRV_GEN_WorkplaceType ORDER BY szWpTypeName";
}  // namespace
REGISTER_MANAGER(TWorkplace)

void TWorkplace::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue keyword = filter.KeywordValue();
    // Unlike the warehouse browse, no column mapping is passed to Conditions, so the filter is
    // given no workplace column.
    ReopenQuery(TSql::Fill(kBrowse, {keyword, keyword, filter.Conditions({})}), dataset);
}

void TWorkplace::AddEntry(const TEntryWorkplace& entry)
{
    WriteEntry(kWorkplaceFields, kAddEntry, entry);
}

void TWorkplace::UpdateEntry(const TEntryWorkplace& entry)
{
    WriteEntry(kWorkplaceFields, kUpdateEntry, entry);
}

void TWorkplace::DeleteEntry(const QString& workplaceId)
{
    // The delete is wrapped in CommitOrRollback, so a failing procedure leaves nothing committed.
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId)})); });
}

std::unique_ptr<TEntryWorkplace> TWorkplace::GetEntry(const QString& workplaceId)
{
    return ReadEntry(kWorkplaceFields, TSql::Fill(kGetEntry, {TSql::Text(workplaceId)}));
}

std::unique_ptr<TPairList> TWorkplace::GetEntryPairData()
{
    return ReadPairs(kPairData, "szWorkplaceId", "szWpName");
}

void TWorkplace::GetWorkplaceName(const QString& workplaceId, QString& workplaceName)
{
    // SelectValue reads the column named by the AS alias in kWorkplaceName, so that alias and this
    // name have to match.
    workplaceName = SelectValue(TSql::Fill(kWorkplaceName, {TSql::Text(workplaceId)}), "szWorkplaceName");
}

bool TWorkplace::IsEntryExist(const QString& workplaceId)
{
    // The flag is read through the isExist alias given in kIsExist.
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(workplaceId)}), "isExist");
}

void TWorkplace::GetCity(const QString& workplaceId, QString& city)
{
    auto q = OpenQuery(TSql::Fill(kCity, {TSql::Text(workplaceId)}));
    // kCity gives no alias, so the value is read by position. When no row comes back, the city is
    // set to an empty string.
    city = q->Eof() ? QString() : q->Fields(0).AsString();
}

std::unique_ptr<TPairList> TWorkplace::GetWorkplaceTypePairData()
{
    // kTypePairData selects every column, but only szWpTypeId and szWpTypeName are taken into the
    // pairs.
    return ReadPairs(kTypePairData, "szWpTypeId", "szWpTypeName");
}
