/*
 * Configures the generic keyed name list manager for asset conditions: the constructor hands kSql
 * and kFixedAssetConditionFields to TKeyedNameListManager, and the class adds nothing else. The
 * key and name fields give the columns of the pair list.
 */
#include "fixedassets/ManagerFixedAssetCondition.h"

#include "framework/FactoryObject.h"

namespace {
// Condition is a reserved word of the server: every statement backquotes the column.
const TKeyedNameListSql kSql = {
    .getEntry = "SELECT * FROM CRV_FA_Condition WHERE ConditionId = %s",
    .pairs = "SELECT ConditionId, `Condition` FROM CRV_FA_Condition ORDER BY ConditionId",
    .isExist = "SELECT FixedAssetCondition_IsEntryExist(%s) AS isExist",
    .addEntry = "CALL FixedAssetCondition_AddEntry(%s, %s, %s)",
    .updateEntry = "CALL FixedAssetCondition_UpdateEntry(%s, %s, %s)",
    .deleteEntry = "CALL FixedAssetCondition_DeleteEntry(%s)",
    .browse = "SELECT * FROM CRV_FA_Condition WHERE (ConditionId LIKE %s OR `Condition` LIKE %s OR Notes LIKE %s)",
    .keyField = "ConditionId",
    .nameField = "Condition",
};
}  // namespace

// Registration makes the manager available from the factory under its class name, as the other
// fixed-asset managers are.
REGISTER_MANAGER(TFixedAssetCondition)

TFixedAssetCondition::TFixedAssetCondition() : TKeyedNameListManager(kSql, kFixedAssetConditionFields) {}
