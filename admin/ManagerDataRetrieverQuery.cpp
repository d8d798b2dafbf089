/*
 * Stores and reads the lookup query templates of a form's retriever. Each template is keyed by
 * form id, retriever id and template id, its WHERE variants sit under a fourth id, and a last-used
 * choice is read and updated per form and retriever. Reads build entries from result rows, and
 * GetQueryTemplates then loads each template's variants through ReadWhereVariants. Writes run
 * stored procedures inside CommitOrRollback. Any write that carries SQL text first passes each
 * part through RequireOneSelect, which throws before the transaction opens. Ids and texts reach a
 * statement as TSql values filled into the %s slots of the constants below.
 */
#include "admin/ManagerDataRetrieverQuery.h"

#include <QRegularExpression>

#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/ListFromQuery.h"

namespace {
// The one keyword fills all six LIKE slots, and the seventh slot takes the filter's extra
// conditions. RecId joins the three ids into one column: form "F1", retriever "R" and template "T"
// give "F1RT".
constexpr const char* kPrepareDataBrowser =
    "SELECT *, CONCAT(szFormId, szRetrieverId, szTemplateId) AS RecId FROM CRV_SYS_DataRetrieverQueryTemplate "
    "WHERE (1) AND (szFormId LIKE %s OR szRetrieverId LIKE %s OR "
    "szTemplateId LIKE %s OR szFields LIKE %s OR szTables LIKE %s OR szKeyField LIKE %s) %s";
constexpr const char* kGetQueryTemplate =
    "SELECT * FROM CRV_SYS_DataRetrieverQueryTemplate WHERE (1) AND szFormId = %s AND szRetrieverId = %s AND "
    "szTemplateId = %s";
// Both joins are LEFT JOINs, so a last-used row with no matching variant is still returned, with
// the where columns null. The template is joined through the where row, so a missing variant also
// leaves the fields, tables and key field null.
constexpr const char* kGetLastUsed =
    "SELECT CRV_SYS_DataRetrieverQueryLastUsed.*, CRV_SYS_DataRetrieverQueryTemplate.szFields, "
    "CRV_SYS_DataRetrieverQueryTemplate.szTables, CRV_SYS_DataRetrieverQueryTemplate.szKeyField, "
    "CRV_SYS_DataRetrieverQueryWhere.szWhere, CRV_SYS_DataRetrieverQueryWhere.szAdditional, "
    "CRV_SYS_DataRetrieverQueryWhere.szOrderBy "
    "FROM CRV_SYS_DataRetrieverQueryLastUsed "
    "LEFT JOIN CRV_SYS_DataRetrieverQueryWhere "
    "ON CRV_SYS_DataRetrieverQueryWhere.szFormId = CRV_SYS_DataRetrieverQueryLastUsed.szFormId "
    "AND CRV_SYS_DataRetrieverQueryWhere.szRetrieverId = CRV_SYS_DataRetrieverQueryLastUsed.szRetrieverId "
    "AND CRV_SYS_DataRetrieverQueryWhere.szTemplateId = CRV_SYS_DataRetrieverQueryLastUsed.szTemplateId "
    "AND CRV_SYS_DataRetrieverQueryWhere.szWhereId = CRV_SYS_DataRetrieverQueryLastUsed.szWhereId "
    "LEFT JOIN CRV_SYS_DataRetrieverQueryTemplate "
    "ON CRV_SYS_DataRetrieverQueryTemplate.szFormId = CRV_SYS_DataRetrieverQueryWhere.szFormId "
    "AND CRV_SYS_DataRetrieverQueryTemplate.szRetrieverId = CRV_SYS_DataRetrieverQueryWhere.szRetrieverId "
    "AND CRV_SYS_DataRetrieverQueryTemplate.szTemplateId = CRV_SYS_DataRetrieverQueryWhere.szTemplateId "
    "WHERE CRV_SYS_DataRetrieverQueryLastUsed.szFormId = %s AND CRV_SYS_DataRetrieverQueryLastUsed.szRetrieverId = %s";
constexpr const char* kGetQueryTemplates =
    "SELECT * FROM CRV_SYS_DataRetrieverQueryTemplate WHERE szFormId = %s AND szRetrieverId = %s";
constexpr const char* kIsWhereIdExist = "SELECT DateRetrieverQuery_IsWhereIdExist(%s, %s, %s, %s) AS isExist";
constexpr const char* kIsTemplateExist = "SELECT DataRetrieverQuery_IsTemplateExist(%s, %s, %s) AS isExist";
// An UPDATE only: when no last-used row exists for the form and retriever, no row is written.
constexpr const char* kUpdateLastUsed =
    "UPDATE CRV_SYS_DataRetrieverQueryLastUsed SET szTemplateId = %s, szWhereId = %s WHERE szFormId = %s AND "
    "szRetrieverId = %s";
// The eleven slots are the three ids, the first variant's id, fields, tables, key field, where,
// additional, order by and the default flag, in the order AddQueryTemplate passes them.
constexpr const char* kAddQueryTemplate =
    "CALL DataRetrieverQuery_AddQueryTemplate(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kAddQueryWhere = "CALL DataRetrieverQuery_AddQueryWhere(%s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateQueryTemplate = "CALL DataRetrieverQuery_UpdateQueryTemplate(%s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateQueryWhere = "CALL DataRetrieverQuery_UpdateQueryWhere(%s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteQueryTemplate = "CALL DataRetrieverQuery_DeleteQueryTemplate(%s, %s, %s)";
constexpr const char* kDeleteQueryWhere = "CALL DataRetrieverQuery_DeleteQueryWhere(%s, %s, %s, %s)";
constexpr const char* kDeleteAllQueryTemplates = "CALL DataRetrieverQuery_DeleteAllQueryTemplates()";
constexpr const char* kDeleteAllQueryWhere = "CALL DataRetrieverQuery_DeleteAllQueryWhere()";
// Here RecId joins all four ids, one more than the browser's key.
constexpr const char* kSearchQueryWhere =
    "SELECT *, CONCAT(szFormId, szRetrieverId, szTemplateId, szWhereId) AS RecId FROM CRV_SYS_DataRetrieverQueryWhere "
    "WHERE 1 AND szFormId = %s AND szRetrieverId = %s AND "
    "szTemplateId = %s";
constexpr const char* kIsQueryWhereSystemEntry =
    "SELECT DataRetrieverQuery_IsQueryWhereSystemEntry(%s, %s, %s, %s) As isExist";
constexpr const char* kReadWhereVariants =
    "SELECT * FROM CRV_SYS_DataRetrieverQueryWhere WHERE szFormId = %s AND szRetrieverId = %s AND szTemplateId = %s";

// True when the text, put into a SELECT as it stands, cannot end the statement, start another,
// comment the rest away or leave a literal open: the stored lookups run for every user.
bool IsOneSelectPart(const QString& text)
{
    // Static, so it is built once. The word boundaries keep a name such as "INTOTAL" or "union_id"
    // from matching, since a letter or underscore follows the word.
    static const QRegularExpression forbiddenWord(QStringLiteral("\\b(INTO|UNION)\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
    QString outside;  // the text with every literal and quoted name blanked
    QChar quote;
    // Walks the text once, tracking which quote character is open. The opening quote is copied,
    // while the contents and the closing quote become blanks. For example, "a = 'x;y'" becomes "a
    // = '" followed by four blanks, so the semicolon inside the literal is not seen.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote) {
                // For example, 'it''s' stays one literal. The second quote of the pair is skipped,
                // and a single blank stands for both.
                if (i + 1 < text.size() && text.at(i + 1) == quote)
                    ++i;  // a doubled quote stays inside
                else
                    quote = QChar();
            }
            // Blanking instead of dropping keeps text on both sides of a literal apart, so
            // "a'x'UNION" cannot join into one word.
            outside += QLatin1Char(' ');
            continue;
        }
        // Single quotes, double quotes and backticks all open a span whose contents are ignored.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
            quote = c;
        outside += c;
    }
    // A literal still open at the end, as in "name = 'abc", fails the check.
    if (!quote.isNull())
        return false;
    // These markers end a statement or open or close a comment. They count only outside literals.
    for (const char* marker : {";", "--", "#", "/*", "*/"})
        if (outside.contains(QLatin1String(marker)))
            return false;
    // "a UNION SELECT b" fails here, while "a = 'union'" passes because the word sits inside a
    // literal.
    return !forbiddenWord.match(outside).hasMatch();
}

// Reads the current row without advancing it. WhereList is left empty, and Key holds the form id.
std::unique_ptr<TEntryDataRetrieverQueryTemplate> TemplateFromRow(TQuery& q)
{
    auto e = std::make_unique<TEntryDataRetrieverQueryTemplate>();
    e->Key = q.FieldByName("szFormId").AsString();
    e->szRetrieverId = q.FieldByName("szRetrieverId").AsString();
    e->szTemplateId = q.FieldByName("szTemplateId").AsString();
    e->szFields = q.FieldByName("szFields").AsString();
    e->szTables = q.FieldByName("szTables").AsString();
    e->szKeyField = q.FieldByName("szKeyField").AsString();
    return e;
}

// The three ids of a template or variant, in the order every statement takes them.
std::vector<TSqlValue> Ids(const QString& formId, const QString& retrieverId, const QString& templateId)
{
    return {TSql::Text(formId), TSql::Text(retrieverId), TSql::Text(templateId)};
}
}  // namespace
REGISTER_MANAGER(TDataRetrieverQuery)

void TDataRetrieverQuery::LoadTexts()
{
    // The base texts are loaded first, then the two messages this class throws.
    IDataRetrieverQuery::LoadTexts();
    SystemEntryText = Text("MessageError__QueryWhereIsSystemEntry");
    NotOneSelectText = Text("MessageError__QueryPartsAreNotOneSelect");
}

// Stops at the first failing part. The message does not say which part failed.
void TDataRetrieverQuery::RequireOneSelect(const QStringList& parts) const
{
    for (const QString& part : parts)
        if (!IsOneSelectPart(part))
            throw EAppError(NotOneSelectText);
}

void TDataRetrieverQuery::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    // Computed once and reused in all six LIKE slots.
    const TSqlValue keyword = filter.KeywordValue();
    ReopenQuery(
        TSql::Fill(kPrepareDataBrowser, {keyword, keyword, keyword, keyword, keyword, keyword, filter.Conditions({})}),
        dataset);
}

std::unique_ptr<TEntryDataRetrieverQueryTemplate> TDataRetrieverQuery::GetQueryTemplate(const QString& formId,
                                                                                        const QString& retrieverId,
                                                                                        const QString& templateId)
{
    // Only the first row is read. No row gives nullptr. Unlike GetQueryTemplates, the variants are
    // not loaded, so WhereList stays empty.
    auto q = OpenQuery(TSql::Fill(kGetQueryTemplate, Ids(formId, retrieverId, templateId)));
    if (q->Eof())
        return nullptr;
    return TemplateFromRow(*q);
}

std::unique_ptr<TEntryDataRetrieverQueryLastUsed> TDataRetrieverQuery::GetLastUsed(const QString& formId,
                                                                                   const QString& retrieverId)
{
    auto q = OpenQuery(TSql::Fill(kGetLastUsed, {TSql::Text(formId), TSql::Text(retrieverId)}));
    // No last-used row for the form and retriever gives nullptr, not an empty entry.
    if (q->Eof())
        return nullptr;
    auto e = std::make_unique<TEntryDataRetrieverQueryLastUsed>();
    e->Key = q->FieldByName("szFormId").AsString();
    e->szRetrieverId = q->FieldByName("szRetrieverId").AsString();
    e->szTemplateId = q->FieldByName("szTemplateId").AsString();
    e->szWhereId = q->FieldByName("szWhereId").AsString();
    e->szFields = q->FieldByName("szFields").AsString();
    e->szTables = q->FieldByName("szTables").AsString();
    e->szWhere = q->FieldByName("szWhere").AsString();
    e->szAdditional = q->FieldByName("szAdditional").AsString();
    e->szOrderBy = q->FieldByName("szOrderBy").AsString();
    e->szKeyField = q->FieldByName("szKeyField").AsString();
    return e;
}

std::unique_ptr<TDataRetrieverQueryTemplateList> TDataRetrieverQuery::GetQueryTemplates(const QString& formId,
                                                                                        const QString& retrieverId)
{
    auto q = OpenQuery(TSql::Fill(kGetQueryTemplates, {TSql::Text(formId), TSql::Text(retrieverId)}));
    auto list = ListFromQuery<TDataRetrieverQueryTemplateList>(*q, TemplateFromRow);
    // A null list from ListFromQuery is passed on as null, before any variants are read.
    if (!list)
        return nullptr;
    // Each template costs one more query for its variants.
    for (auto& entry : *list)
        ReadWhereVariants(*entry);
    return list;
}

bool TDataRetrieverQuery::IsWhereIdExist(const QString& formId, const QString& retrieverId, const QString& templateId,
                                         const QString& whereId)
{
    auto values = Ids(formId, retrieverId, templateId);
    values.push_back(TSql::Text(whereId));
    return SelectFlag(TSql::Fill(kIsWhereIdExist, values), "isExist");
}

bool TDataRetrieverQuery::IsTemplateExist(const QString& formId, const QString& retrieverId, const QString& templateId)
{
    return SelectFlag(TSql::Fill(kIsTemplateExist, Ids(formId, retrieverId, templateId)), "isExist");
}

bool TDataRetrieverQuery::IsQueryWhereSystemEntry(const QString& formId, const QString& retrieverId,
                                                  const QString& templateId, const QString& whereId)
{
    auto values = Ids(formId, retrieverId, templateId);
    values.push_back(TSql::Text(whereId));
    return SelectFlag(TSql::Fill(kIsQueryWhereSystemEntry, values), "isExist");
}

// Appends to WhereList without clearing it, so a second call on the same entry adds the variants
// again. The three ids are copied from the entry, not from the row.
void TDataRetrieverQuery::ReadWhereVariants(TEntryDataRetrieverQueryTemplate& entry)
{
    auto q = OpenQuery(TSql::Fill(kReadWhereVariants, Ids(entry.Key, entry.szRetrieverId, entry.szTemplateId)));
    for (; !q->Eof(); q->Next()) {
        auto where = std::make_unique<TEntryDataRetrieverQueryWhere>();
        where->Key = entry.Key;
        where->szRetrieverId = entry.szRetrieverId;
        where->szTemplateId = entry.szTemplateId;
        where->szWhereId = q->FieldByName("szWhereId").AsString();
        where->szWhere = q->FieldByName("szWhere").AsString();
        where->szAdditional = q->FieldByName("szAdditional").AsString();
        where->szOrderBy = q->FieldByName("szOrderBy").AsString();
        entry.WhereList.push_back(std::move(where));
    }
}

void TDataRetrieverQuery::UpdateLastUsed(const TEntryDataRetrieverQueryLastUsed& entry)
{
    // The update runs as one unit through CommitOrRollback.
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kUpdateLastUsed, {TSql::Text(entry.szTemplateId), TSql::Text(entry.szWhereId),
                                             TSql::Text(entry.Key), TSql::Text(entry.szRetrieverId)}));
    });
}

void TDataRetrieverQuery::AddQueryTemplate(const TEntryDataRetrieverQueryTemplate& entry)
{
    // The procedure stores a template together with its first variant, so an empty list throws
    // before any SQL runs. This message is a literal, not a loaded text.
    if (entry.WhereList.empty())
        throw EAppError(QStringLiteral("A lookup query template is stored together with its first WHERE variant."));
    // Only the first variant is sent. Any further entries in WhereList are not written by this
    // call.
    const TEntryDataRetrieverQueryWhere& first = *entry.WhereList.front();
    // All six SQL parts are checked before the transaction opens, so a failing part writes
    // nothing.
    RequireOneSelect(
        {entry.szFields, entry.szTables, entry.szKeyField, first.szWhere, first.szAdditional, first.szOrderBy});
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kAddQueryTemplate,
                           {TSql::Text(entry.Key), TSql::Text(entry.szRetrieverId), TSql::Text(entry.szTemplateId),
                            TSql::Text(first.szWhereId), TSql::Text(entry.szFields), TSql::Text(entry.szTables),
                            TSql::Text(entry.szKeyField), TSql::Text(first.szWhere), TSql::Text(first.szAdditional),
                            TSql::Text(first.szOrderBy), TSql::Bool(first.isDefault)}));
    });
}

void TDataRetrieverQuery::AddQueryWhere(const TEntryDataRetrieverQueryWhere& entry)
{
    RequireOneSelect({entry.szWhere, entry.szAdditional, entry.szOrderBy});
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kAddQueryWhere,
                           {TSql::Text(entry.Key), TSql::Text(entry.szRetrieverId), TSql::Text(entry.szTemplateId),
                            TSql::Text(entry.szWhereId), TSql::Text(entry.szWhere), TSql::Text(entry.szAdditional),
                            TSql::Text(entry.szOrderBy)}));
    });
}

void TDataRetrieverQuery::UpdateQueryTemplate(const TEntryDataRetrieverQueryTemplate& entry)
{
    // Only the three SQL parts are checked. The ids go in as TSql::Text values.
    RequireOneSelect({entry.szFields, entry.szTables, entry.szKeyField});
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kUpdateQueryTemplate,
                           {TSql::Text(entry.Key), TSql::Text(entry.szRetrieverId), TSql::Text(entry.szTemplateId),
                            TSql::Text(entry.szFields), TSql::Text(entry.szTables), TSql::Text(entry.szKeyField)}));
    });
}

void TDataRetrieverQuery::UpdateQueryWhere(const TEntryDataRetrieverQueryWhere& entry)
{
    RequireOneSelect({entry.szWhere, entry.szAdditional, entry.szOrderBy});
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kUpdateQueryWhere,
                           {TSql::Text(entry.Key), TSql::Text(entry.szRetrieverId), TSql::Text(entry.szTemplateId),
                            TSql::Text(entry.szWhereId), TSql::Text(entry.szWhere), TSql::Text(entry.szAdditional),
                            TSql::Text(entry.szOrderBy)}));
    });
}

void TDataRetrieverQuery::DeleteQueryTemplate(const QString& formId, const QString& retrieverId,
                                              const QString& templateId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteQueryTemplate, Ids(formId, retrieverId, templateId))); });
}

void TDataRetrieverQuery::DeleteQueryWhere(const QString& formId, const QString& retrieverId, const QString& templateId,
                                           const QString& whereId)
{
    // The system-entry check is a separate read before the delete's transaction. A system variant
    // throws SystemEntryText, and nothing is deleted.
    if (IsQueryWhereSystemEntry(formId, retrieverId, templateId, whereId))
        throw EAppError(SystemEntryText);
    auto values = Ids(formId, retrieverId, templateId);
    values.push_back(TSql::Text(whereId));
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteQueryWhere, values)); });
}

void TDataRetrieverQuery::DeleteAllQueryTemplates()
{
    // No slots to fill, so the text is converted directly and not passed through TSql::Fill.
    CommitOrRollback([&] { ExecSQL(QString::fromLatin1(kDeleteAllQueryTemplates)); });
}

void TDataRetrieverQuery::DeleteAllQueryWhere()
{
    CommitOrRollback([&] { ExecSQL(QString::fromLatin1(kDeleteAllQueryWhere)); });
}

void TDataRetrieverQuery::SearchQueryWhere(TQuery& dataset, const QString& formId, const QString& retrieverId,
                                           const QString& templateId)
{
    // Reopens the caller's dataset on the variants of one template.
    ReopenQuery(TSql::Fill(kSearchQueryWhere, Ids(formId, retrieverId, templateId)), dataset);
}
