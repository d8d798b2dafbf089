/*
 * Stores salary templates, each keyed by a numeric id that the database assigns, with a name per
 * workplace and item lines. AddEntry writes the header, reads the new id through OwnInsertId,
 * writes the lines under it and hands the id back in the entry. Update, delete and read turn the
 * text id into a number with TemplateId before any statement runs. UpdateEntry replaces all lines
 * inside one unit.
 */
#include "payroll/ManagerSalaryTemplate.h"

#include "documents/DocumentServices.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"

namespace {
constexpr const char* kAddEntry = "CALL SalaryTemplate_AddEntry(%s, %s, %s)";
// Read right after the insert in the same unit, to learn the id just assigned.
constexpr const char* kLastId = "SELECT SalaryTemplate_GetLastId() AS intTemplateId";
constexpr const char* kAddEntryItem = "CALL SalaryTemplate_AddEntryItem(%s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL SalaryTemplate_UpdateEntry(%s, %s, %s)";
constexpr const char* kDeleteEntryItems = "CALL SalaryTemplate_DeleteEntryItems(%s)";
constexpr const char* kDeleteEntry = "CALL SalaryTemplate_DeleteEntry(%s)";
constexpr const char* kIsExist = "SELECT SalaryTemplate_IsEntryExist(%s, %s) AS isExist";
constexpr const char* kGetEntry = "SELECT * FROM View_SalaryTemplate_SalaryTemplate WHERE intTemplateId = %s";
constexpr const char* kGetItems = "SELECT * FROM View_SalaryTemplateItem_SalaryTemplateItem WHERE intTemplateId = %s";
constexpr const char* kPairData =
    "SELECT szTemplateName FROM View_SalaryTemplate_SalaryTemplate WHERE szWorkplaceId = %s";
// Gives the id for a workplace and template name; GetTemplateIdByName reads its first column.
constexpr const char* kTemplateId = "SELECT SalaryTemplate_GetTemplateIdByName(%s, %s)";
constexpr const char* kBrowse =
    "SELECT szWorkplaceId, szWorkplaceName, intTemplateId, szTemplateName FROM View_SalaryTemplate_SalaryTemplate "
    "WHERE (szTemplateName LIKE %s OR szDescription LIKE %s) %s";

// Template ids travel as text; the statements take them as bare integers, so anything that is not
// a whole number is refused before it reaches one. An empty id is 0, which names no template.
qint64 TemplateId(const QString& text)
{
    // For example, " 42 " trims to 42, "" and "  " give 0, and "4a" throws.
    if (text.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw EAppError(QStringLiteral("The salary template id \"%1\" is not a number.").arg(text));
    return id;
}
}  // namespace
REGISTER_MANAGER(TSalaryTemplate)

// A failed add leaves the record as it came in: the id of a rolled-back row names nothing.
void TSalaryTemplate::AddEntry(TEntrySalaryTemplate& entry)
{
    // Kept so that a failure puts the caller's id back instead of one from a rolled-back insert.
    const QString incoming = entry.intTemplateId;
    // The lambda only assigns, so running it twice gives the same result; both RunUnit and the
    // catch below may run it.
    const auto reset = [&] { entry.intTemplateId = incoming; };
    try {
        Documents::RunUnit(
            *this,
            [&] {
                ExecSQL(TSql::Fill(kAddEntry, kSalaryTemplateFields.Values(entry)));
                const qint64 id = Documents::OwnInsertId(*this, kLastId);
                // Written back before the lines are added, so the entry carries the new id once
                // the unit succeeds.
                entry.intTemplateId = QString::number(id);
                Documents::AddLines(*this, kAddEntryItem, kSalaryTemplateItemFields, entry.Items, id);
            },
            reset);
    } catch (...) {
        reset();
        throw;
    }
}

void TSalaryTemplate::UpdateEntry(const TEntrySalaryTemplate& entry)
{
    // Converted outside the unit, so an id that is not a number throws before anything is written.
    const qint64 id = TemplateId(entry.intTemplateId);
    Documents::RunUnit(*this, [&] {
        ExecSQL(TSql::Fill(kUpdateEntry, kSalaryTemplateFields.Values(entry)));
        // All lines of the template are deleted and then the entry's lines are added again, so
        // lines dropped from the entry disappear.
        ExecSQL(TSql::Fill(kDeleteEntryItems, {TSql::Int(id)}));
        Documents::AddLines(*this, kAddEntryItem, kSalaryTemplateItemFields, entry.Items, id);
    });
}

void TSalaryTemplate::DeleteEntry(const QString& templateId)
{
    const qint64 id = TemplateId(templateId);
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Int(id)})); });
}

bool TSalaryTemplate::IsEntryExist(const QString& workplaceId, const QString& templateName)
{
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(workplaceId), TSql::Text(templateName)}), "isExist");
}

std::unique_ptr<TEntrySalaryTemplate> TSalaryTemplate::GetEntry(const QString& templateId)
{
    const qint64 id = TemplateId(templateId);
    auto entry = ReadEntry(kSalaryTemplateFields, TSql::Fill(kGetEntry, {TSql::Int(id)}));
    if (!entry)
        return nullptr;
    // When ReadList gives null, Items stays as ReadEntry left it.
    if (auto items = ReadList(kSalaryTemplateItemFields, TSql::Fill(kGetItems, {TSql::Int(id)})))
        entry->Items = std::move(*items);
    return entry;
}

std::unique_ptr<TPairList> TSalaryTemplate::GetSalaryTemplatePairDataEntries(const QString& workplaceId)
{
    return ReadPairs(TSql::Fill(kPairData, {TSql::Text(workplaceId)}), "szTemplateName");
}

void TSalaryTemplate::GetTemplateIdByName(const QString& workplaceId, const QString& templateName, QString& templateId)
{
    auto q = OpenQuery(TSql::Fill(kTemplateId, {TSql::Text(workplaceId), TSql::Text(templateName)}));
    // When no row comes back, templateId is set to an empty string.
    templateId = q->Eof() ? QString() : q->Fields(0).AsString();
}

void TSalaryTemplate::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue keyword = filter.KeywordValue();
    // The keyword matches the name or the description, and Conditions restricts by szWorkplaceId.
    ReopenQuery(TSql::Fill(kBrowse, {keyword, keyword, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}
