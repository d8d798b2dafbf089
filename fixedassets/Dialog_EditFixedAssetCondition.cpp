/*
 * Adds or edits one asset condition. The keyed-name base is given the control names, the entry's
 * id, name and notes fields, the message keys for a missing id, a duplicate id and a missing name,
 * and the condition manager's class name.
 */
#include "fixedassets/Dialog_EditFixedAssetCondition.h"

TDialogEditFixedAssetCondition::TDialogEditFixedAssetCondition(const QString& entryKey, const QString& title, int mode)
    : TDialogEditKeyedName(QStringLiteral("DialogEditFixedAssetCondition"), entryKey, title, mode,
                           kFixedAssetConditionFields,
                           {.idControl = "edConditionId",
                            .nameControl = "edConditionName",
                            .id = &TEntryFixedAssetCondition::ConditionId,
                            .name = &TEntryFixedAssetCondition::Condition,
                            .notes = &TEntryFixedAssetCondition::Notes,
                            .idMissingKey = "MsgErr__ConditionIdMustBeDefined",
                            .idExistsKey = "MsgErr__ConditionIdAlreadyExist",
                            .nameMissingKey = "MsgErr__ConditionNameMustBeFilled",
                            .managerClassName = TFixedAssetConditionConst::ManagerClassName()}),
      edConditionId(fId),
      edConditionName(fName),
      edNotes(fNotes)
{
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}
