#include "admin/ManagerFlexibleKey.h"

#include "framework/FactoryObject.h"
#include "framework/UnitRun.h"
#include "framework/Utils.h"

namespace {
constexpr const char* kBrowse =
    "SELECT * FROM View_FlexibleKey_FlexibleKey WHERE (szFlexibleKeyId LIKE %s OR szFormat LIKE %s OR "
    "szDescription LIKE %s) %s";
constexpr const char* kAddEntry = "CALL FlexibleKey_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL FlexibleKey_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL FlexibleKey_DeleteEntry(%s, %s)";
constexpr const char* kUpdateLastKey = "CALL FlexibleKey_UpdateLastKey(%s, %s, %s, %s)";
constexpr const char* kLastPrefix = "SELECT FlexibleKey_GetLastPrefix(%s, %s) AS szLastPrefix";
constexpr const char* kReset = "CALL FlexibleKey_Reset(%s, %s, %s)";
constexpr const char* kGetEntry =
    "SELECT * FROM View_FlexibleKey_FlexibleKey WHERE szWorkplaceId = %s AND szFlexibleKeyId = %s";
constexpr const char* kDrawCounter = "SELECT FlexibleKey_DrawCounter(%s, %s, %s, %s) AS intCounter";
constexpr const char* kIsExist = "SELECT FlexibleKey_IsEntryExist(%s, %s) AS isExist";
// Writes the scheme row, which holds it until the caller's transaction ends. A write, not a locking
// read: on a cluster a read lock holds on its own node only, while two writes of one row on two
// nodes fail certification, so a draw elsewhere can never commit the same counter beside ours.
constexpr const char* kGuard =
    "UPDATE CRV_SYS_FlexibleKey SET intVersion = intVersion + 1 WHERE szWorkplaceId = %s AND szFlexibleKeyId = %s";
constexpr const char* kNotFound = "The document numbering %s does not exist in the workplace %s.";
}  // namespace
REGISTER_MANAGER(TFlexibleKey)

void TFlexibleKey::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue keyword = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {keyword, keyword, keyword, filter.Conditions({.workplace = "szWorkplaceId"})}),
                dataset);
}

void TFlexibleKey::AddEntry(const TEntryFlexibleKey& entry)
{
    // A new scheme has no counters yet: the last prefix and the counter are not passed.
    std::vector<TSqlValue> values;
    for (const auto& field : kFlexibleKeyFields.Fields())
        if (!field.Maps(&TEntryFlexibleKey::szLastPrefix) && !field.Maps(&TEntryFlexibleKey::intCounter))
            values.push_back(field.Value(entry));
    UnitRun::Run(*this, [&] { ExecSQL(TSql::Fill(kAddEntry, values)); });
}

void TFlexibleKey::UpdateEntry(const TEntryFlexibleKey& entry)
{
    WriteEntry(kFlexibleKeyFields, kUpdateEntry, entry);
}

void TFlexibleKey::DeleteEntry(const QString& workplaceId, const QString& flexibleKeyId)
{
    UnitRun::Run(*this, [&] {
        ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(flexibleKeyId)}));
    });
}

void TFlexibleKey::UpdateLastKey(const QString& workplaceId, const QString& flexibleKeyId, const QString& lastPrefix,
                                 qint64 counter)
{
    UnitRun::Run(*this, [&] { UpdateLastKey_woc(workplaceId, flexibleKeyId, lastPrefix, counter); });
}

void TFlexibleKey::UpdateLastKey_woc(const QString& workplaceId, const QString& flexibleKeyId,
                                     const QString& lastPrefix, qint64 counter)
{
    RequireTransaction();
    ExecSQL(TSql::Fill(kUpdateLastKey, {TSql::Text(workplaceId), TSql::Text(flexibleKeyId), TSql::Text(lastPrefix),
                                        TSql::Int(counter)}));
}

void TFlexibleKey::Reset(const QString& workplaceId, const QString& flexibleKeyId)
{
    UnitRun::Run(*this, [&] {
        const TSqlValue wp = TSql::Text(workplaceId);
        const TSqlValue id = TSql::Text(flexibleKeyId);
        ExecSQL(TSql::Fill(kGuard, {wp, id}));
        const QString prefix = SelectValue(TSql::Fill(kLastPrefix, {wp, id}), "szLastPrefix");
        ExecSQL(TSql::Fill(kReset, {wp, id, TSql::Text(prefix)}));
    });
}

std::unique_ptr<TEntryFlexibleKey> TFlexibleKey::GetEntry(const QString& workplaceId, const QString& flexibleKeyId)
{
    // The view's counter is the counter of the key's last prefix.
    return ReadEntry(kFlexibleKeyFields, TSql::Fill(kGetEntry, {TSql::Text(workplaceId), TSql::Text(flexibleKeyId)}));
}

void TFlexibleKey::GenerateFlexibleKey(const QString& workplaceId, const QString& flexibleKeyId, QString& number,
                                       const QDate& date)
{
    QString drawn;
    UnitRun::Run(*this, [&] { GenerateFlexibleKey_woc(workplaceId, flexibleKeyId, drawn, date); });
    number = drawn;
}

void TFlexibleKey::GenerateFlexibleKey_woc(const QString& workplaceId, const QString& flexibleKeyId, QString& number,
                                           const QDate& date)
{
    RequireTransaction();
    const TSqlValue wp = TSql::Text(workplaceId);
    const TSqlValue id = TSql::Text(flexibleKeyId);
    const QString loggedOn = LoggedOnWorkplaceId();
    // The scheme is read before the draw, unlocked: the one statement that draws is all that holds
    // the scheme row, which every other draw of the scheme waits for (on a cluster, loses
    // certification on) until the caller's unit commits. The draw tells when the scheme was edited
    // in between; it is then read again, under the lock the draw took, and drawn from once more.
    for (;;) {
        auto q = OpenQuery(TSql::Fill(kGetEntry, {wp, id}));
        const auto key = q->Eof() ? nullptr : kFlexibleKeyFields.FromRow(*q);
        const QString prefix = key ? TUtils::ExpandKeyTemplate(key->szPrefix, date, loggedOn) : QString();
        // One statement advances the counter and reads it back: never a value read first and written later.
        const QString counter =
            key ? SelectValue(TSql::Fill(kDrawCounter, {wp, id, TSql::Text(prefix),
                                                        TSql::Int(q->FieldByName("intSchemeVersion").AsInt64())}),
                              "intCounter")
                : QString();
        if (counter.isEmpty()) {
            QString text = Text(TFlexibleKeyConstants::NotFoundKey());
            if (text.isEmpty())
                text = QString::fromLatin1(kNotFound);
            text.replace(text.indexOf(QLatin1String("%s")), 2, flexibleKeyId);
            text.replace(text.indexOf(QLatin1String("%s")), 2, workplaceId);
            throw EAppError(text);
        }
        if (counter.toLongLong() < 0)
            continue;
        number = FormatNumber(*key, date, loggedOn, counter.toLongLong());
        return;
    }
}

bool TFlexibleKey::IsEntryExist(const QString& workplaceId, const QString& flexibleKeyId)
{
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(workplaceId), TSql::Text(flexibleKeyId)}), "isExist");
}

QString TFlexibleKey::FormatNumber(const TEntryFlexibleKey& key, const QDate& date, const QString& workplaceId,
                                   qint64 counter)
{
    const QString counterText = key.isLeadingZero ? TUtils::ZeroPad(counter, key.intLength) : QString::number(counter);
    QString number = TUtils::ExpandKeyTemplate(key.szFormat, date, workplaceId);
    number.replace(QStringLiteral("@counter"), counterText, Qt::CaseSensitive);
    return number;
}

QString TFlexibleKey::LoggedOnWorkplaceId() const
{
    if (auto* factory = dynamic_cast<TFactoryObject*>(Factory()); factory && factory->Environment().currentUser) {
        if (const TEntryUser* user = factory->Environment().currentUser())
            return user->szWorkplaceId;
        return QString();
    }
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}
