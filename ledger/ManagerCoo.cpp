/*
 * Keeps the chart of objects, where each object is keyed by a workplace id and an object id. Reads
 * fill the SQL templates with that pair in workplace-then-object order. Writes call stored
 * procedures inside CommitOrRollback, and deletes pass the stored row's flags to the shared tree
 * guard. LoadTexts fills the guard's messages and this manager's message and has to run before any
 * refusal.
 */
#include "ledger/ManagerCoo.h"

#include "framework/FactoryObject.h"

namespace {
// The workplace is compared with "=": a pattern would let "W_2" show the objects of "W12".
constexpr const char* kBrowse =
    "SELECT * FROM View_Coo_ChartOfObject WHERE (1 AND intLevel >= %d) AND (szObjectId LIKE %s OR szObjectName "
    "LIKE %s ) AND szObjectWpId = %s ORDER by szObjectId";
constexpr const char* kIsHasChild = "SELECT Coo_IsHasChild(%s, %s) AS isParent";
constexpr const char* kIsObjectExist = "SELECT Coo_IsObjectExist(%s, %s) AS isExist";
constexpr const char* kIsActive = "SELECT Coo_IsActive(%s, %s) AS isActive";
constexpr const char* kGetEntry =
    "SELECT * FROM View_Coo_ChartOfObject WHERE 1 AND szObjectWpId = %s AND szObjectId = %s";
constexpr const char* kObjectName =
    "SELECT szObjectName FROM CRV_GL_ChartOfObject WHERE 1 AND szObjectWpId = %s AND szObjectId = %s";
// AddEntry passes this template to WriteEntry together with kCooFields; the procedure takes eight
// values.
constexpr const char* kAddEntry = "CALL Coo_AddObject(%s, %s, %s, %s, %s, %d, %s, %s)";
constexpr const char* kUpdateParent = "CALL Coo_UpdateParentObject(%s, %s, %s)";
constexpr const char* kUpdateNonParent = "CALL Coo_UpdateNonParentObject(%s, %s, %s, %s, %s, %d, %s, %s)";
constexpr const char* kDeleteEntry = "CALL Coo_DeleteObject(%s, %s)";
constexpr const char* kBrowseChild =
    "SELECT * FROM View_Coo_ChartOfObject WHERE (1) AND (szObjectWpId = %s AND intLevel > 0) AND (szParentId LIKE "
    "%s)";

// Workplace first, object second: the order every two-place template here expects.
std::vector<TSqlValue> Key(const QString& workplaceId, const QString& objectId)
{
    return {TSql::Text(workplaceId), TSql::Text(objectId)};
}
}  // namespace
REGISTER_MANAGER(TCoo)

void TCoo::LoadTexts()
{
    fGuard.nonEditableEntry = Text(QStringLiteral("Exception__NonEditableEntry"));
    fGuard.parentEntryCannotBeDeleted = Text(QStringLiteral("Exception__ParentEntryCannotBeDeleted"));
    fGuard.requestedDataCannotBeFetched = Text(QStringLiteral("Exception__RequestedDataCannotBeFetched"));
    fInvalidNewObjectId = Text(QStringLiteral("Exception__InvalidNewObjectId"));
}

void TCoo::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    // The %d place gets 1, so only objects of level 1 and above are listed; the keyword fills the
    // id and name places and the filter's workplace fills the last.
    ReopenQuery(TSql::Fill(kBrowse, {TSql::Int(1), k, k, filter.WorkplaceValue()}), dataset);
}

bool TCoo::IsHasChild(const QString& workplaceId, const QString& objectId)
{
    return SelectFlag(TSql::Fill(kIsHasChild, Key(workplaceId, objectId)), "isParent");
}

bool TCoo::IsObjectExist(const QString& workplaceId, const QString& objectId)
{
    return SelectFlag(TSql::Fill(kIsObjectExist, Key(workplaceId, objectId)), "isExist");
}

bool TCoo::IsActive(const QString& workplaceId, const QString& objectId)
{
    return SelectFlag(TSql::Fill(kIsActive, Key(workplaceId, objectId)), "isActive");
}

std::unique_ptr<TEntryCoo> TCoo::GetEntry(const QString& workplaceId, const QString& objectId)
{
    return ReadEntry(kCooFields, TSql::Fill(kGetEntry, Key(workplaceId, objectId)));
}

QString TCoo::GetObjectName(const QString& workplaceId, const QString& objectId)
{
    return SelectValue(TSql::Fill(kObjectName, Key(workplaceId, objectId)), "szObjectName");
}

void TCoo::AddEntry(const TEntryCoo& entry)
{
    WriteEntry(kCooFields, kAddEntry, entry);
}

void TCoo::UpdateEntry(const TEntryCoo& entry, const QString& oldWorkplaceId, const QString& oldObjectId)
{
    CommitOrRollback([&] {
        const auto stored = GetEntry(entry.szObjectWpId, oldObjectId);
        if (!stored)
            throw EAppError(fGuard.requestedDataCannotBeFetched);
        // A parent object only takes the new name; the other fields of the entry are ignored.
        if (stored->isParent) {
            ExecSQL(TSql::Fill(kUpdateParent,
                               {TSql::Text(oldWorkplaceId), TSql::Text(oldObjectId), TSql::Text(entry.szObjectName)}));
            return;
        }
        // Refuses the object's old id as its new parent.
        if (entry.szParentId == oldObjectId)
            throw EAppError(fInvalidNewObjectId);
        // Both the old key and the new key go to the procedure, so the workplace and the object id
        // can change in one call.
        ExecSQL(TSql::Fill(kUpdateNonParent,
                           {TSql::Text(oldWorkplaceId), TSql::Text(oldObjectId), TSql::Text(entry.szObjectWpId),
                            TSql::Text(entry.szObjectId), TSql::Text(entry.szObjectName),
                            TSql::Int(entry.intChildDigit), TSql::Bool(entry.isActive), TSql::Text(entry.szParentId)}));
    });
}

void TCoo::DeleteEntry(const QString& workplaceId, const QString& objectId)
{
    CommitOrRollback([&] {
        const auto object = GetEntry(workplaceId, objectId);
        // The guard receives whether the object exists, is a default and is a parent, with its id
        // and name; when no object was found the flags are false and the name is empty.
        fGuard.CheckDelete(object != nullptr, object && object->isDefault, object && object->isParent, objectId,
                           object ? object->szObjectName : QString());
        ExecSQL(TSql::Fill(kDeleteEntry, Key(workplaceId, objectId)));
    });
}

void TCoo::PrepareDataBrowserChildObject(TQuery& dataset, const QString& workplaceId, const QString& parentId)
{
    // Lists rows of the workplace whose parent id starts with parentId, so rows under longer ids
    // that begin with it match too.
    ReopenQuery(TSql::Fill(kBrowseChild, {TSql::Text(workplaceId), TSql::Text(parentId + QLatin1Char('%'))}), dataset);
}
