/*
 * Binds the disposal reasons to the shared keyed-name list manager by giving it one table of SQL
 * statements and the reason's field list. All reading and writing then goes through that base
 * using these texts.
 */
#include "fixedassets/ManagerFixedAssetDisposalReason.h"

#include "framework/FactoryObject.h"

namespace {
// Each %s marks where a value is filled in. Browse matches one keyword against the key, the name
// and the notes. keyField and nameField name the columns that make up a pair.
const TKeyedNameListSql kSql = {
    .getEntry = "SELECT * FROM CRV_FA_DisposalReason WHERE ReasonId = %s",
    .pairs = "SELECT ReasonId, Reason FROM CRV_FA_DisposalReason ORDER BY ReasonId",
    .isExist = "SELECT FixedAssetDisposalReason_IsEntryExist(%s) AS isExist",
    .addEntry = "CALL FixedAssetDisposalReason_AddEntry(%s, %s, %s)",
    .updateEntry = "CALL FixedAssetDisposalReason_UpdateEntry(%s, %s, %s)",
    .deleteEntry = "CALL FixedAssetDisposalReason_DeleteEntry(%s)",
    .browse = "SELECT * FROM CRV_FA_DisposalReason WHERE (ReasonId LIKE %s OR Reason LIKE %s OR Notes LIKE %s)",
    .keyField = "ReasonId",
    .nameField = "Reason",
};
}  // namespace

REGISTER_MANAGER(TFixedAssetDisposalReason)

TFixedAssetDisposalReason::TFixedAssetDisposalReason() : TKeyedNameListManager(kSql, kFixedAssetDisposalReasonFields) {}
