/*
 * Stores and reads settings kept per owner (object id), either general or per workplace, mostly
 * through database functions and procedures. Reads go through GetConfig or the batched
 * ReadConfigs, where a stored empty value falls back to the catalogue default. Writes run in
 * CommitOrRollback, apart from UpdateConfig_woc, which needs the caller's transaction. Before
 * writing they check two things with RequireLockListRight and RequireCatalogueKept: whether the
 * user may change the list of groups allowed to alter defaults, and whether the catalogue's
 * default, type and note stay as stored. Both checks read that list with GetConfig, under this
 * manager's own class name, at the user's workplace, and throw the texts LoadTexts read.
 */
#include "admin/ManagerConfiguration.h"

#include "framework/EntryUser.h"
#include "framework/Errors.h"
#include "framework/FactoryObject.h"
#include "framework/ListFromQuery.h"

namespace {
constexpr const char* kGetObjectIds = "SELECT DISTINCT szObjectId FROM CRV_SYS_Configuration ORDER BY szObjectId";
// Joins a general value to its catalogue row. The catalogue columns carry the _J suffix so they do
// not clash with the general table's columns. The LEFT JOIN keeps a general value whose catalogue
// row is missing, with null catalogue fields. The text ends in a blank so Join can append a WHERE
// clause.
constexpr const char* kSelectGeneralInfo =
    "SELECT CRV_SYS_ConfigurationGeneral.*, CRV_SYS_Configuration.szDefaultValue AS szDefaultValue_J, "
    "CRV_SYS_Configuration.szDataTypeId AS szDataTypeId_J, CRV_SYS_Configuration.szNote AS szNote_J FROM "
    "CRV_SYS_ConfigurationGeneral LEFT JOIN CRV_SYS_Configuration ON CRV_SYS_ConfigurationGeneral.szObjectId = "
    "CRV_SYS_Configuration.szObjectId AND CRV_SYS_ConfigurationGeneral.szConfigId = CRV_SYS_Configuration.szConfigId ";
constexpr const char* kGeneralInfoWhere =
    "WHERE CRV_SYS_ConfigurationGeneral.szObjectId = %s AND CRV_SYS_ConfigurationGeneral.szConfigId = %s";
// The second %s takes the keyword pattern for LIKE. The last %s takes the browse filter's extra
// conditions as raw SQL text.
constexpr const char* kSearchGeneralWhere =
    "WHERE (1) AND (CRV_SYS_ConfigurationGeneral.szObjectId = %s AND CRV_SYS_ConfigurationGeneral.szConfigId LIKE "
    "%s) %s";
constexpr const char* kGetConfigGeneral = "SELECT Configuration_GetConfigGeneral(%s, %s) AS szValue";
constexpr const char* kGetConfigWorkplace = "SELECT Configuration_GetConfigWorkplace(%s, %s, %s) AS szValue";
constexpr const char* kGetConfigInfo =
    "SELECT * FROM View_Configuration_Configuration WHERE szObjectId = %s AND szConfigId = %s";
// The value and the default that shows through when no value is stored, in one statement.
constexpr const char* kGetConfig =
    "SELECT Configuration_GetConfig(%s, %s, %s) AS szValue, Configuration_GetConfigDefaultValue(%s, %s) AS "
    "szDefaultValue";
constexpr const char* kGetConfigDefaultValue = "SELECT Configuration_GetConfigDefaultValue(%s, %s) AS szDefaultValue";
// One row per key of GetConfigs, numbered so that the answer does not depend on the row order.
constexpr const char* kGetConfigsRow =
    "SELECT %d AS intIndex, Configuration_GetConfig(%s, %s, %s) AS szValue, "
    "Configuration_GetConfigDefaultValue(%s, %s) AS szDefaultValue";
// The first row of GetConfigs carries the stamp of the session's facts, when asked for.
constexpr const char* kFactsStampColumn =
    ", (SELECT intStamp FROM CRV_SYS_SessionFactsStamp WHERE intId = 1) AS intFactsStamp";
// Every row after the first selects a null stamp, so all rows of the UNION ALL have the same
// columns.
constexpr const char* kNoFactsStampColumn = ", NULL AS intFactsStamp";
constexpr const char* kGetSessionFactsStamp = "SELECT intStamp FROM CRV_SYS_SessionFactsStamp WHERE intId = 1";
constexpr const char* kGetDataTypes = "SELECT * FROM CRV_SYS_ConfigurationDataType";
constexpr const char* kGetDataType = "SELECT * FROM CRV_SYS_ConfigurationDataType WHERE szDataTypeId = %s";
constexpr const char* kIsGeneralExist = "SELECT Configuration_IsConfigurationGeneralExist(%s, %s) AS isExist";
constexpr const char* kIsWorkplaceExist = "SELECT Configuration_IsConfigurationWorkplaceExist(%s, %s, %s) AS isExist";
constexpr const char* kIsWorkplaceExist_2 = "SELECT Configuration_IsConfigurationWorkplaceExist_2(%s, %s) AS isExist";
constexpr const char* kAddGeneral = "CALL Configuration_AddConfigurationGeneral(%s, %s, %s, %s, %s, %s)";
constexpr const char* kAddWorkplace = "CALL Configuration_AddConfigurationWorkplace(%s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateConfig = "CALL Configuration_UpdateConfig(%s, %s, %s, %s)";
constexpr const char* kUpdateGeneral = "CALL Configuration_UpdateConfigurationGeneral(%s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateWorkplace = "CALL Configuration_UpdateConfigurationWorkplace(%s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteGeneral = "CALL Configuration_DeleteConfigurationGeneral(%s, %s)";
constexpr const char* kDeleteAllGeneral = "CALL Configuration_DeleteAllConfigurationGeneral(%s)";
constexpr const char* kDeleteWorkplace = "CALL Configuration_DeleteConfigurationWorkplace(%s, %s, %s)";
constexpr const char* kGetWorkplaceEntries =
    "SELECT * FROM CRV_SYS_ConfigurationWorkplace WHERE szWorkplaceId = %s AND szObjectId = %s";
// The catalogue of the owner's per-workplace settings with the values of one workplace.
constexpr const char* kSearchWorkplace =
    "SELECT c.szObjectId, c.szConfigId, c.szDefaultValue, c.szDataTypeId, c.szNote, w.szValue FROM "
    "CRV_SYS_Configuration c LEFT JOIN CRV_SYS_ConfigurationWorkplace w ON w.szObjectId = c.szObjectId AND "
    "w.szConfigId = c.szConfigId AND w.szWorkplaceId = %s WHERE (NOT c.isGeneral AND c.szObjectId = %s AND "
    "c.szConfigId LIKE %s) %s";

// True when any of the user's groups matches any id in the comma-separated list, with case ignored
// and blanks around each id trimmed. For example, " admin , Sales" matches a group "SALES". Null
// group pointers are skipped.
bool IsInGroupList(const TEntryUser& user, const QString& groupIds)
{
    const QStringList ids = groupIds.split(QLatin1Char(','));
    for (const auto& group : user.Groups)
        for (const QString& id : ids)
            if (group && id.trimmed().compare(group->szGroupId, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

// Trims both sides before comparing, so values that differ only by outer blanks count as equal.
bool SameText(const QString& a, const QString& b, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    return a.trimmed().compare(b.trimmed(), cs) == 0;
}

// Concatenates two SQL fragments as they are; the head must end in a blank, as kSelectGeneralInfo
// does.
QString Join(const char* head, const char* tail)
{
    return QString::fromLatin1(head) + QLatin1String(tail);
}
}  // namespace
REGISTER_MANAGER(TConfiguration)

void TConfiguration::LoadTexts()
{
    // The two error texts thrown by the right checks below.
    fDefaultValueLocked = Text("MessageError__DefaultValueLocked");
    fLockListLocked = Text("MessageError__LockListLocked");
}

// With a user logged on, true only when one of their groups is in the list stored under
// DefaultValueUserGroupsKey for this manager's class name at their workplace. An empty stored
// value gives the catalogue default, through GetConfig.
bool TConfiguration::MayAlterDefaults()
{
    const TEntryUser* user = CurrentUser();
    if (!user)
        return true;  // set-up and upgrade code runs with nobody logged on
    return IsInGroupList(
        *user, GetConfig(ClassName(), user->szWorkplaceId, TConfigurationConstants::DefaultValueUserGroupsKey()));
}

void TConfiguration::RequireLockListRight(const QString& objectId, const QString& configId)
{
    // Returns at once unless the setting belongs to this manager's own class. It also returns when
    // configId is a specific key other than the group list. A null configId stands for every key
    // of the owner and so reaches the check, but an empty non-null one is compared like any key.
    if (objectId.compare(ClassName(), Qt::CaseInsensitive) != 0 ||
        (!configId.isNull() &&
         configId.compare(TConfigurationConstants::DefaultValueUserGroupsKey(), Qt::CaseInsensitive) != 0))
        return;
    // Only a member of the list or an administrator may change it, so nobody adds his own group.
    const TEntryUser* user = CurrentUser();
    // With nobody logged on the change passes. Otherwise a user outside the list passes only as a
    // member of the ADMINISTRATOR group.
    if (user && !MayAlterDefaults() && !IsInGroupList(*user, QStringLiteral("ADMINISTRATOR")))
        throw EAppError(fLockListLocked);
}

void TConfiguration::RequireCatalogueKept(const TEntryConfiguration& entry)
{
    // Users allowed to alter defaults may change anything; the others may write only when the
    // catalogue fields equal the stored ones.
    if (MayAlterDefaults())
        return;
    // The workplace is empty because only the catalogue columns are compared. A setting with no
    // catalogue row yet passes.
    auto stored = GetConfigInfo(QString(), entry.szObjectId, entry.szConfigId);
    if (stored && (!SameText(stored->szDefaultValue, entry.szDefaultValue) ||
                   !SameText(stored->szDataTypeId, entry.szDataTypeId, Qt::CaseInsensitive) ||
                   !SameText(stored->szNote, entry.szNote)))
        throw EAppError(fDefaultValueLocked);
}

std::unique_ptr<QStringList> TConfiguration::GetObjectIds()
{
    auto q = OpenQuery(kGetObjectIds);
    return StringListFromQuery(*q, "szObjectId");
}

std::unique_ptr<TEntryConfigurationInfo> TConfiguration::GetConfigurationGeneralInfo(const QString& objectId,
                                                                                     const QString& configId)
{
    // The general-info select with its WHERE appended; object and config fill the two placeholders
    // in that order.
    auto q = OpenQuery(
        TSql::Fill(Join(kSelectGeneralInfo, kGeneralInfoWhere), {TSql::Text(objectId), TSql::Text(configId)}));
    if (q->Eof())
        return nullptr;
    auto e = std::make_unique<TEntryConfigurationInfo>();
    e->szObjectId = q->FieldByName("szObjectId").AsString();
    e->szConfigId = q->FieldByName("szConfigId").AsString();
    // The catalogue fields come from the _J aliases, while szValue is the general table's own
    // column.
    e->szDefaultValue = q->FieldByName("szDefaultValue_J").AsString();
    e->szDataTypeId = q->FieldByName("szDataTypeId_J").AsString();
    e->szNote = q->FieldByName("szNote_J").AsString();
    e->szValue = q->FieldByName("szValue").AsString();
    return e;
}

QString TConfiguration::GetConfigGeneral(const QString& objectId, const QString& configId)
{
    return SelectValue(TSql::Fill(kGetConfigGeneral, {TSql::Text(objectId), TSql::Text(configId)}), "szValue");
}

QString TConfiguration::GetConfigWorkplace(const QString& objectId, const QString& workplaceId, const QString& configId)
{
    return SelectValue(
        TSql::Fill(kGetConfigWorkplace, {TSql::Text(objectId), TSql::Text(workplaceId), TSql::Text(configId)}),
        "szValue");
}

std::unique_ptr<TEntryConfigurationInfo> TConfiguration::GetConfigInfo(const QString& workplaceId,
                                                                       const QString& objectId, const QString& configId)
{
    auto q = OpenQuery(TSql::Fill(kGetConfigInfo, {TSql::Text(objectId), TSql::Text(configId)}));
    if (q->Eof())
        return nullptr;
    auto e = std::make_unique<TEntryConfigurationInfo>();
    e->szObjectId = q->FieldByName("szObjectId").AsString();
    e->szConfigId = q->FieldByName("szConfigId").AsString();
    // A second query through GetConfig, so the value already falls back to the default. The
    // workplace is used only here.
    e->szValue = GetConfig(objectId, workplaceId, configId);
    e->szDefaultValue = q->FieldByName("szDefaultValue").AsString();
    e->szDataTypeId = q->FieldByName("szDataTypeId").AsString();
    e->szDataTypeName = q->FieldByName("szDataTypeName").AsString();
    e->szNote = q->FieldByName("szNote").AsString();
    return e;
}

QString TConfiguration::GetConfig(const QString& objectId, const QString& workplaceId, const QString& configId)
{
    const TSqlValue obj = TSql::Text(objectId), cfg = TSql::Text(configId);
    // The object and config values appear twice because the statement calls two functions. The
    // order follows the placeholders: object, workplace and config for the value, then object and
    // config for the default.
    auto q = OpenQuery(TSql::Fill(kGetConfig, {obj, TSql::Text(workplaceId), cfg, obj, cfg}));
    // No row gives a null string.
    if (q->Eof())
        return QString();
    // A stored empty text counts as no value: the default shows through.
    const QString value = q->FieldByName("szValue").AsString();
    return value.isEmpty() ? q->FieldByName("szDefaultValue").AsString() : value;
}

QString TConfiguration::GetConfigDefaultValue(const QString& objectId, const QString& configId)
{
    return SelectValue(TSql::Fill(kGetConfigDefaultValue, {TSql::Text(objectId), TSql::Text(configId)}),
                       "szDefaultValue");
}

QStringList TConfiguration::GetConfigs(const QString& workplaceId, const QList<TConfigKey>& keys)
{
    // Without a stamp pointer, ReadConfigs adds no stamp column.
    return ReadConfigs(workplaceId, keys, nullptr);
}

QStringList TConfiguration::GetConfigs(const QString& workplaceId, const QList<TConfigKey>& keys,
                                       std::optional<quint64>& stamp)
{
    return ReadConfigs(workplaceId, keys, &stamp);
}

// Sends one SELECT per key, joined into one UNION ALL, so n keys cost one round trip. Each row
// carries its key's index, and the value is put back by that index, not by row order. For example,
// keys A and B give "SELECT 0 AS intIndex, …" and "SELECT 1 AS intIndex, …", and a row with
// intIndex 1 fills values[1].
QStringList TConfiguration::ReadConfigs(const QString& workplaceId, const QList<TConfigKey>& keys,
                                        std::optional<quint64>* stamp)
{
    // Starts with one null string per key. The result therefore always has keys.size() entries,
    // and a key whose row never comes back stays null.
    QStringList values(keys.size());
    // Cleared first, so a stamp that is not read leaves the optional empty rather than holding the
    // caller's old value.
    if (stamp)
        stamp->reset();
    // With no keys, no statement is sent and the stamp stays empty.
    if (keys.isEmpty())
        return values;
    QStringList rows;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const TSqlValue obj = TSql::Text(keys[i].szObjectId), cfg = TSql::Text(keys[i].szConfigId);
        QString row = TSql::Fill(kGetConfigsRow, {TSql::Int(i), obj, TSql::Text(workplaceId), cfg, obj, cfg});
        // Only the row of index 0 selects the stamp subquery; the rest append the NULL column so
        // the union's columns line up.
        if (stamp)
            row += QLatin1String(i == 0 ? kFactsStampColumn : kNoFactsStampColumn);
        rows << row;
    }
    auto q = OpenQuery(rows.join(QStringLiteral(" UNION ALL ")));
    for (; !q->Eof(); q->Next()) {
        // The index is range-checked below, so a row with an index outside 0..size-1 is ignored.
        const qsizetype i = q->FieldByName("intIndex").AsInteger();
        const QString value = q->FieldByName("szValue").AsString();
        // As in GetConfig: a stored empty text counts as no value.
        if (i >= 0 && i < values.size())
            values[i] = value.isEmpty() ? q->FieldByName("szDefaultValue").AsString() : value;
        // The stamp is taken only from the row of index 0, and only when the stamp row exists and
        // is not null.
        if (stamp && i == 0 && !q->FieldByName("intFactsStamp").IsNull())
            *stamp = static_cast<quint64>(q->FieldByName("intFactsStamp").AsInt64());
    }
    return values;
}

std::optional<quint64> TConfiguration::GetSessionFactsStamp()
{
    auto q = OpenQuery(QString::fromLatin1(kGetSessionFactsStamp));
    // nullopt when the stamp row is missing or its stamp is null.
    if (q->Eof() || q->FieldByName("intStamp").IsNull())
        return std::nullopt;
    return static_cast<quint64>(q->FieldByName("intStamp").AsInt64());
}

std::unique_ptr<TPairList> TConfiguration::GetDataTypes()
{
    // Pairs of data type id and name, one per row.
    return ReadPairs(kGetDataTypes, "szDataTypeId", "szDataTypeName");
}

std::unique_ptr<TEntryConfigurationDataType> TConfiguration::GetDataType(const QString& dataTypeId)
{
    auto q = OpenQuery(TSql::Fill(kGetDataType, {TSql::Text(dataTypeId)}));
    if (q->Eof())
        return nullptr;
    auto e = std::make_unique<TEntryConfigurationDataType>();
    // The data type id lives in the entry's Key.
    e->Key = q->FieldByName("szDataTypeId").AsString();
    e->szDataTypeName = q->FieldByName("szDataTypeName").AsString();
    return e;
}

bool TConfiguration::IsConfigurationGeneralExist(const QString& objectId, const QString& configId)
{
    return SelectFlag(TSql::Fill(kIsGeneralExist, {TSql::Text(objectId), TSql::Text(configId)}), "isExist");
}

bool TConfiguration::IsConfigurationWorkplaceExist(const QString& objectId, const QString& workplaceId,
                                                   const QString& configId)
{
    return SelectFlag(
        TSql::Fill(kIsWorkplaceExist, {TSql::Text(objectId), TSql::Text(workplaceId), TSql::Text(configId)}),
        "isExist");
}

bool TConfiguration::IsConfigurationWorkplaceExist_2(const QString& objectId, const QString& configId)
{
    return SelectFlag(TSql::Fill(kIsWorkplaceExist_2, {TSql::Text(objectId), TSql::Text(configId)}), "isExist");
}

void TConfiguration::AddConfigurationGeneral(const TEntryConfiguration& entry, const TEntryConfigurationGeneral& value)
{
    // The right is checked before the transaction opens, so a refusal sends no statement. The
    // update methods below run their checks inside CommitOrRollback instead.
    RequireLockListRight(entry.szObjectId, entry.szConfigId);
    CommitOrRollback([&] {
        // Procedure arguments in this order: object, config, default, data type, note, value.
        ExecSQL(TSql::Fill(
            kAddGeneral, {TSql::Text(entry.szObjectId), TSql::Text(entry.szConfigId), TSql::Text(entry.szDefaultValue),
                          TSql::Text(entry.szDataTypeId), TSql::Text(entry.szNote), TSql::Text(value.szValue)}));
    });
}

void TConfiguration::AddConfigurationWorkplace(const TEntryConfiguration& entry,
                                               const TEntryConfigurationWorkplace& value)
{
    // The check uses the value's object and config ids, which are also the ones sent to the
    // procedure.
    RequireLockListRight(value.szObjectId, value.szConfigId);
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kAddWorkplace,
                           {TSql::Text(value.szObjectId), TSql::Text(value.szWorkplaceId), TSql::Text(value.szConfigId),
                            TSql::Text(entry.szDefaultValue), TSql::Text(entry.szDataTypeId), TSql::Text(entry.szNote),
                            TSql::Text(value.szValue)}));
    });
}

void TConfiguration::UpdateConfig(const QString& objectId, const QString& workplaceId, const QString& configId,
                                  const QString& value)
{
    // The committing form: the whole _woc call runs in a transaction of its own.
    CommitOrRollback([&] { UpdateConfig_woc(objectId, workplaceId, configId, value); });
}

void TConfiguration::UpdateConfig_woc(const QString& objectId, const QString& workplaceId, const QString& configId,
                                      const QString& value)
{
    // Must run inside the caller's transaction. The lock-list check follows, so only the group
    // list setting of this class can be refused here. The catalogue is not checked, because only
    // the value is sent.
    RequireTransaction();
    RequireLockListRight(objectId, configId);
    ExecSQL(TSql::Fill(kUpdateConfig,
                       {TSql::Text(objectId), TSql::Text(workplaceId), TSql::Text(configId), TSql::Text(value)}));
}

void TConfiguration::UpdateConfigurationGeneral(const TEntryConfiguration& entry,
                                                const TEntryConfigurationGeneral& value)
{
    CommitOrRollback([&] {
        RequireLockListRight(entry.szObjectId, entry.szConfigId);
        // Runs after the lock-list check, so a refused change of the list throws the lock-list
        // text first.
        RequireCatalogueKept(entry);
        ExecSQL(TSql::Fill(kUpdateGeneral, {TSql::Text(entry.szObjectId), TSql::Text(entry.szConfigId),
                                            TSql::Text(entry.szDefaultValue), TSql::Text(entry.szDataTypeId),
                                            TSql::Text(entry.szNote), TSql::Text(value.szValue)}));
    });
}

void TConfiguration::UpdateConfigurationWorkplace(const TEntryConfiguration& entry,
                                                  const TEntryConfigurationWorkplace& value)
{
    CommitOrRollback([&] {
        RequireLockListRight(entry.szObjectId, entry.szConfigId);
        RequireCatalogueKept(entry);
        // The object and config come from the entry, and only the workplace and value come from
        // the value object.
        ExecSQL(TSql::Fill(kUpdateWorkplace,
                           {TSql::Text(entry.szObjectId), TSql::Text(value.szWorkplaceId), TSql::Text(entry.szConfigId),
                            TSql::Text(entry.szDefaultValue), TSql::Text(entry.szDataTypeId), TSql::Text(entry.szNote),
                            TSql::Text(value.szValue)}));
    });
}

void TConfiguration::DeleteConfigurationGeneral(const QString& objectId, const QString& configId)
{
    CommitOrRollback([&] {
        RequireLockListRight(objectId, configId);
        ExecSQL(TSql::Fill(kDeleteGeneral, {TSql::Text(objectId), TSql::Text(configId)}));
    });
}

void TConfiguration::DeleteAllConfigurationGeneral(const QString& objectId)
{
    CommitOrRollback([&] {
        // A null configId makes RequireLockListRight guard every key of this class, the group list
        // among them.
        RequireLockListRight(objectId, QString());  // every key of the owner, the list among them
        ExecSQL(TSql::Fill(kDeleteAllGeneral, {TSql::Text(objectId)}));
    });
}

void TConfiguration::DeleteConfigurationWorkplace(const QString& objectId, const QString& workplaceId,
                                                  const QString& configId)
{
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kDeleteWorkplace, {TSql::Text(objectId), TSql::Text(workplaceId), TSql::Text(configId)}));
    });
}

void TConfiguration::GetConfigurationWorkplaceEntries(TConfigurationWorkplaceList& list, const QString& workplaceId,
                                                      const QString& objectId)
{
    // Rows are appended to the caller's list, which is not cleared first.
    auto q = OpenQuery(TSql::Fill(kGetWorkplaceEntries, {TSql::Text(workplaceId), TSql::Text(objectId)}));
    for (; !q->Eof(); q->Next()) {
        auto e = std::make_unique<TEntryConfigurationWorkplace>();
        e->szWorkplaceId = q->FieldByName("szWorkplaceId").AsString();
        e->szObjectId = q->FieldByName("szObjectId").AsString();
        e->szConfigId = q->FieldByName("szConfigId").AsString();
        e->szValue = q->FieldByName("szValue").AsString();
        list.push_back(std::move(e));
    }
}

void TConfiguration::SearchConfigurationGeneral(TQuery& dataset, const QString& objectId, const TBrowseFilter& filter)
{
    // The keyword fills the LIKE pattern, and the filter's conditions with no extra fields are
    // appended after it.
    ReopenQuery(TSql::Fill(Join(kSelectGeneralInfo, kSearchGeneralWhere),
                           {TSql::Text(objectId), filter.KeywordValue(), filter.Conditions({})}),
                dataset);
}

void TConfiguration::SearchConfigurationWorkplace(TQuery& dataset, const QString& objectId, const QString& workplaceId,
                                                  const TBrowseFilter& filter)
{
    // The workplace goes into the join condition, not the WHERE clause. Every non-general
    // catalogue key of the owner that matches the keyword is listed, with a null value where that
    // workplace stores none.
    ReopenQuery(TSql::Fill(kSearchWorkplace, {TSql::Text(workplaceId), TSql::Text(objectId), filter.KeywordValue(),
                                              filter.Conditions({})}),
                dataset);
}
