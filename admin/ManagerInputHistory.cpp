/*
 * Stores values typed into inputs, per workplace, form and input, through a stored procedure in a
 * transaction. It reads them back as lists sorted by value, either for one input or for several
 * inputs in one query whose rows are sorted into one list per requested id.
 */
#include "admin/ManagerInputHistory.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kAddEntry = "CALL InputHistory_AddEntry(%s, %s, %s, %s)";
constexpr const char* kGetHistory =
    "SELECT szValue FROM View_InputHistory_InputHistory WHERE szWorkplaceId = %s AND szFormId = %s AND szInputId = %s "
    "ORDER BY szValue ASC";
// Several inputs in one read; every input's values in ascending order.
constexpr const char* kGetHistories =
    "SELECT szInputId, szValue FROM View_InputHistory_InputHistory WHERE szWorkplaceId = %s AND szFormId = %s AND "
    "szInputId IN (%s) ORDER BY szValue ASC";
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

std::map<QString, std::unique_ptr<TPairList>> TInputHistory::GetHistories(const QString& workplaceId,
                                                                          const QString& formId,
                                                                          const QStringList& inputIds)
{
    std::map<QString, std::unique_ptr<TPairList>> histories;
    for (const QString& inputId : inputIds)
        histories[inputId] = nullptr;
    if (inputIds.isEmpty())
        return histories;
    auto q =
        OpenQuery(TSql::Fill(kGetHistories, {TSql::Text(workplaceId), TSql::Text(formId), TSql::TextList(inputIds)}));
    for (; !q->Eof(); q->Next()) {
        // The server compares input ids without regard to case.
        const QString id = q->FieldByName("szInputId").AsString();
        // A row is matched case-insensitively against every requested id, so with "Name" and
        // "NAME" both requested, a row for "name" goes into both lists.
        for (const QString& inputId : inputIds) {
            if (inputId.compare(id, Qt::CaseInsensitive) != 0)
                continue;
            auto& list = histories[inputId];
            if (!list)
                list = std::make_unique<TPairList>();
            // Rows arrive ordered by value, so each list stays ascending. The second half of the
            // pair stays empty.
            list->push_back(std::make_unique<TEntryPairData>(q->FieldByName("szValue").AsString(), QString()));
        }
    }
    return histories;
}
