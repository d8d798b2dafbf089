#include "admin/ManagerInputHistory.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kAddEntry = "CALL InputHistory_AddEntry(%s, %s, %s, %s)";
constexpr const char* kGetHistory =
    "SELECT szValue FROM View_InputHistory_InputHistory WHERE szWorkplaceId = %s AND szFormId = %s AND szInputId = %s "
    "ORDER BY szValue ASC";
}  // namespace
REGISTER_MANAGER(TInputHistory)

void TInputHistory::AddEntry(const TEntryInputHistory& entry)
{
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kAddEntry, {TSql::Text(entry.szWorkplaceId), TSql::Text(entry.szFormId),
                                       TSql::Text(entry.szInputId), TSql::Text(entry.szValue)}));
    });
}

std::unique_ptr<TPairList> TInputHistory::GetHistory(const QString& workplaceId, const QString& formId,
                                                     const QString& inputId)
{
    return ReadPairs(TSql::Fill(kGetHistory, {TSql::Text(workplaceId), TSql::Text(formId), TSql::Text(inputId)}),
                     "szValue");
}
