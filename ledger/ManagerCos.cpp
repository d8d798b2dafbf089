/*
 * Keeps the chart of subjects, each keyed by a workplace id and a subject id and carrying an
 * employee id. Reads fill the SQL templates with that pair in workplace-then-subject order. Writes
 * call stored procedures inside CommitOrRollback, and deletes pass the stored row's flags to the
 * shared tree guard. LoadTexts fills the message texts and has to run before any refusal.
 */
#include "ledger/ManagerCos.h"

#include "framework/FactoryObject.h"

namespace {
// The workplace is compared with "=": a pattern would let "W_2" show the subjects of "W12".
constexpr const char* kBrowse =
    "SELECT * FROM View_Cos_ChartOfSubject WHERE (1 AND intLevel >= %d) AND (szSubjectId LIKE %s OR szSubjectName "
    "LIKE %s ) AND szSubjectWpId = %s ORDER by szSubjectId";
// AddEntry passes this template to WriteEntry together with kCosFields; the procedure takes eight
// values.
constexpr const char* kAddEntry = "CALL Cos_AddSubject(%s, %s, %s, %s, %d, %s, %s, %s)";
constexpr const char* kUpdateParent = "CALL Cos_UpdateParentSubject(%s, %s, %s, %s)";
constexpr const char* kUpdateNonParent = "CALL Cos_UpdateNonParentSubject(%s, %s, %s, %s, %s, %d, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL Cos_DeleteSubject(%s, %s)";
constexpr const char* kBrowseChild =
    "SELECT * FROM View_Cos_ChartOfSubject WHERE 1 AND intLevel > 0 AND szSubjectWpId = %s AND szParentId LIKE %s";
constexpr const char* kIsHasChild = "SELECT Cos_IsHasChild(%s, %s) AS isParent";
constexpr const char* kIsSubjectExist = "SELECT Cos_IsSubjectExist(%s, %s) AS isExist";
constexpr const char* kIsAlreadyUsed = "SELECT Cos_IsSubjectAlreadyUsed(%s, %s) AS isAlreadyUsed";
constexpr const char* kSubjectName =
    "SELECT szSubjectName FROM CRV_GL_ChartOfSubject WHERE 1 AND szSubjectWpId = %s AND szSubjectId = %s";
constexpr const char* kGetEntry =
    "SELECT * FROM View_Cos_ChartOfSubject WHERE 1 AND szSubjectWpId = %s AND szSubjectId = %s";

// Workplace first, subject second: the order every two-place template here expects.
std::vector<TSqlValue> Key(const QString& workplaceId, const QString& subjectId)
{
    return {TSql::Text(workplaceId), TSql::Text(subjectId)};
}
}  // namespace
REGISTER_MANAGER(TCos)

void TCos::LoadTexts()
{
    fGuard.nonEditableEntry = Text(QStringLiteral("Exception__NonEditableEntry"));
    fGuard.parentEntryCannotBeDeleted = Text(QStringLiteral("Exception__ParentEntryCannotBeDeleted"));
    fGuard.requestedDataCannotBeFetched = Text(QStringLiteral("Exception__RequestedDataCannotBeFetched"));
    fInvalidNewSubjectId = Text(QStringLiteral("Exception__InvalidNewSubjectId"));
}

void TCos::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    // The %d place gets 1, so level-0 subjects are left out; the keyword fills the id and name
    // places and the filter's workplace fills the last.
    ReopenQuery(TSql::Fill(kBrowse, {TSql::Int(1), k, k, filter.WorkplaceValue()}), dataset);
}

void TCos::UpdateEntry(const TEntryCos& entry, const QString& oldWorkplaceId, const QString& oldSubjectId)
{
    CommitOrRollback([&] {
        const auto stored = GetEntry(entry.szSubjectWpId, oldSubjectId);
        if (!stored)
            throw EAppError(fGuard.requestedDataCannotBeFetched);
        // A parent subject takes only a new name and a new employee id; the id, parent, child
        // digits and active flag given in the entry are ignored.
        if (stored->isParent) {
            ExecSQL(TSql::Fill(kUpdateParent, {TSql::Text(oldWorkplaceId), TSql::Text(oldSubjectId),
                                               TSql::Text(entry.szSubjectName), TSql::Text(entry.szEmployeeId)}));
            return;
        }
        // Refuses the subject's old id as its new parent.
        if (entry.szParentId == oldSubjectId)
            throw EAppError(fInvalidNewSubjectId);
        // Nine values in order: old workplace and id, new workplace and id, name, child digits,
        // active flag, parent, employee id.
        ExecSQL(
            TSql::Fill(kUpdateNonParent,
                       {TSql::Text(oldWorkplaceId), TSql::Text(oldSubjectId), TSql::Text(entry.szSubjectWpId),
                        TSql::Text(entry.szSubjectId), TSql::Text(entry.szSubjectName), TSql::Int(entry.intChildDigit),
                        TSql::Bool(entry.isActive), TSql::Text(entry.szParentId), TSql::Text(entry.szEmployeeId)}));
    });
}

void TCos::AddEntry(const TEntryCos& entry)
{
    WriteEntry(kCosFields, kAddEntry, entry);
}

void TCos::DeleteEntry(const QString& workplaceId, const QString& subjectId)
{
    CommitOrRollback([&] {
        const auto subject = GetEntry(workplaceId, subjectId);
        // The flags are false and the name is empty when no subject was found, so the guard sees a
        // missing row rather than a null.
        fGuard.CheckDelete(subject != nullptr, subject && subject->isDefault, subject && subject->isParent, subjectId,
                           subject ? subject->szSubjectName : QString());
        ExecSQL(TSql::Fill(kDeleteEntry, Key(workplaceId, subjectId)));
    });
}

void TCos::PrepareDataBrowserChildSubject(TQuery& dataset, const QString& workplaceId, const QString& parentId)
{
    // Matches every row of the workplace at a level above 0 whose parent id starts with parentId.
    ReopenQuery(TSql::Fill(kBrowseChild, {TSql::Text(workplaceId), TSql::Text(parentId + QLatin1Char('%'))}), dataset);
}

bool TCos::IsHasChild(const QString& workplaceId, const QString& subjectId)
{
    return SelectFlag(TSql::Fill(kIsHasChild, Key(workplaceId, subjectId)), "isParent");
}

bool TCos::IsSubjectExist(const QString& workplaceId, const QString& subjectId)
{
    return SelectFlag(TSql::Fill(kIsSubjectExist, Key(workplaceId, subjectId)), "isExist");
}

bool TCos::IsSubjectAlreadyUsed(const QString& workplaceId, const QString& subjectId)
{
    return SelectFlag(TSql::Fill(kIsAlreadyUsed, Key(workplaceId, subjectId)), "isAlreadyUsed");
}

QString TCos::GetSubjectName(const QString& workplaceId, const QString& subjectId)
{
    return SelectValue(TSql::Fill(kSubjectName, Key(workplaceId, subjectId)), "szSubjectName");
}

std::unique_ptr<TEntryCos> TCos::GetEntry(const QString& workplaceId, const QString& subjectId)
{
    // Callers in this file treat a null result as a missing subject.
    return ReadEntry(kCosFields, TSql::Fill(kGetEntry, Key(workplaceId, subjectId)));
}
