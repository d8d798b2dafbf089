#include "reference/ManagerWorkplace.h"

#include "framework/FactoryObject.h"
#include "framework/PairList.h"

namespace {
constexpr const char* kBrowse =
    "SELECT * FROM View_Workplace_Workplace WHERE 1 AND (szWorkplaceId LIKE %s OR szWpName LIKE %s) %s";
constexpr const char* kAddEntry = "CALL Workplace_AddWorkplace(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry =
    "CALL Workplace_UpdateWorkplace(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL Workplace_DeleteWorkplace(%s)";
constexpr const char* kGetEntry = "SELECT * FROM View_Workplace_Workplace WHERE 1 AND szWorkplaceId = %s";
constexpr const char* kPairData = "SELECT szWorkplaceId, szWpName FROM CRV_GEN_Workplace ORDER BY szWpName";
constexpr const char* kWorkplaceName = "SELECT Workplace_GetWorkplaceName(%s) AS szWorkplaceName";
constexpr const char* kIsExist = "SELECT Workplace_IsWorkplaceExist(%s) AS isExist";
constexpr const char* kCity = "SELECT Workplace_GetCity(%s)";
constexpr const char* kTypePairData = "SELECT * FROM CRV_GEN_WorkplaceType ORDER BY szWpTypeName";

// The order both writing procedures take: the country stands before the postal code.
std::vector<TSqlValue> WorkplaceValues(const TEntryWorkplace& e)
{
    return {TSql::Text(e.szWorkplaceId),   TSql::Text(e.szWpName),     TSql::Text(e.szWpTypeId),
            TSql::Text(e.szAddress),       TSql::Text(e.szCity),       TSql::Text(e.szState),
            TSql::Text(e.szCountry),       TSql::Text(e.szPostalCode), TSql::Text(e.szPhoneNumber_1),
            TSql::Text(e.szPhoneNumber_2), TSql::Text(e.szFaxNumber),  TSql::Text(e.szEmail),
            TSql::Text(e.szWebsite)};
}
}  // namespace
REGISTER_MANAGER(TWorkplace)

void TWorkplace::PrepareDataBrowser(TQuery& dataset, const TSqlValue& keyword, const QString& condition)
{
    IWorkplace::PrepareDataBrowser(dataset, keyword, condition);
    ReopenQuery(TSql::Fill(kBrowse, {keyword, keyword, TSql::Fragment(condition)}), dataset);
}

void TWorkplace::AddEntry(const TEntryWorkplace& entry)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kAddEntry, WorkplaceValues(entry))); });
}

void TWorkplace::UpdateEntry(const TEntryWorkplace& entry)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kUpdateEntry, WorkplaceValues(entry))); });
}

void TWorkplace::DeleteEntry(const QString& workplaceId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId)})); });
}

std::unique_ptr<TEntryWorkplace> TWorkplace::GetEntry(const QString& workplaceId)
{
    auto q = OpenQuery(TSql::Fill(kGetEntry, {TSql::Text(workplaceId)}));
    if (q->Eof())
        return nullptr;
    auto e = std::make_unique<TEntryWorkplace>();
    e->szWorkplaceId = q->FieldByName("szWorkplaceId").AsString();
    e->szWpName = q->FieldByName("szWpName").AsString();
    e->szWpTypeId = q->FieldByName("szWpTypeId").AsString();
    e->szAddress = q->FieldByName("szAddress").AsString();
    e->szCity = q->FieldByName("szCity").AsString();
    e->szState = q->FieldByName("szState").AsString();
    e->szPostalCode = q->FieldByName("szPostalCode").AsString();
    e->szCountry = q->FieldByName("szCountry").AsString();
    e->szPhoneNumber_1 = q->FieldByName("szPhoneNumber_1").AsString();
    e->szPhoneNumber_2 = q->FieldByName("szPhoneNumber_2").AsString();
    e->szFaxNumber = q->FieldByName("szFaxNumber").AsString();
    e->szEmail = q->FieldByName("szEmail").AsString();
    e->szWebsite = q->FieldByName("szWebsite").AsString();
    return e;
}

std::unique_ptr<TPairList> TWorkplace::GetEntryPairData()
{
    auto q = OpenQuery(kPairData);
    return PairListFromQuery(*q, "szWorkplaceId", "szWpName");
}

void TWorkplace::GetWorkplaceName(const QString& workplaceId, QString& workplaceName)
{
    workplaceName = SelectValue(TSql::Fill(kWorkplaceName, {TSql::Text(workplaceId)}), "szWorkplaceName");
}

bool TWorkplace::IsEntryExist(const QString& workplaceId)
{
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(workplaceId)}), "isExist");
}

void TWorkplace::GetCity(const QString& workplaceId, QString& city)
{
    auto q = OpenQuery(TSql::Fill(kCity, {TSql::Text(workplaceId)}));
    city = q->Eof() ? QString() : q->Fields(0).AsString();
}

std::unique_ptr<TPairList> TWorkplace::GetWorkplaceTypePairData()
{
    auto q = OpenQuery(kTypePairData);
    return PairListFromQuery(*q, "szWpTypeId", "szWpTypeName");
}
