/*
 * Reads the tips of a workplace, of one class or of all classes, and gives each tip its messages
 * in the language asked for. Messages come from a separate query per tip.
 */
#include "admin/ManagerTips.h"

#include "framework/FactoryObject.h"
#include "framework/ListFromQuery.h"

namespace {
constexpr const char* kTipsOfClass = "SELECT * FROM CRV_SYS_Tips WHERE szWorkplaceId = %s AND szClassId = %s";
constexpr const char* kTips = "SELECT * FROM CRV_SYS_Tips WHERE szWorkplaceId = %s";
constexpr const char* kMessages = "SELECT * FROM CRV_SYS_TipsMessage WHERE intTipsId = %d AND szLanguageId = %s";
}  // namespace
REGISTER_MANAGER(TTips)

std::unique_ptr<TTipsList> TTips::FetchTips(const QString& workplaceId, const QString& classId,
                                            const QString& languageName)
{
    // An empty classId means all classes of the workplace.
    auto q = OpenQuery(classId.isEmpty() ? TSql::Fill(kTips, {TSql::Text(workplaceId)})
                                         : TSql::Fill(kTipsOfClass, {TSql::Text(workplaceId), TSql::Text(classId)}));
    return ListFromQuery<TTipsList>(*q, [&](TQuery& row) {
        auto tip = std::make_unique<TEntryTips>();
        tip->intTipsId = row.FieldByName("intTipsId").AsInt64();
        tip->szClassId = row.FieldByName("szClassId").AsString();
        tip->szWorkplaceId = row.FieldByName("szWorkplaceId").AsString();
        // The message query runs while the tips query is still open, so n tips cost n + 1 queries.
        // A tip without a message in that language gets an empty list.
        auto m = OpenQuery(TSql::Fill(kMessages, {TSql::Int(tip->intTipsId), TSql::Text(languageName)}));
        for (; !m->Eof(); m->Next()) {
            auto message = std::make_unique<TEntryTipsMessage>();
            message->intTipsId = m->FieldByName("intTipsId").AsInt64();
            message->szLanguageId = m->FieldByName("szLanguageId").AsString();
            message->szMessage = m->FieldByName("szMessage").AsString();
            tip->Messages.push_back(std::move(message));
        }
        return tip;
    });
}
