/*
 * Declares the condition dialog, whose three public controls are copies of the base's fId, fName
 * and fNotes.
 */
#pragma once

#include "fixedassets/Dialog_EditKeyedName.h"
#include "fixedassets/InterfaceFixedAssetCondition.h"

// Adds or edits one asset condition.
class TDialogEditFixedAssetCondition : public TDialogEditKeyedName<TEntryFixedAssetCondition>
{
    Q_OBJECT
public:
    TDialogEditFixedAssetCondition(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edConditionId;
    QLineEdit* edConditionName;
    QLineEdit* edNotes;
};
