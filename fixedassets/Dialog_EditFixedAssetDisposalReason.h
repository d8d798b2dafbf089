/*
 * Declares the disposal reason dialog; its three public edit fields are the same controls that the
 * keyed name base creates and checks.
 */
#pragma once

#include "fixedassets/Dialog_EditKeyedName.h"
#include "fixedassets/InterfaceFixedAssetDisposalReason.h"

// Adds or edits one disposal reason.
class TDialogEditFixedAssetDisposalReason : public TDialogEditKeyedName<TEntryFixedAssetDisposalReason>
{
    Q_OBJECT
public:
    TDialogEditFixedAssetDisposalReason(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edReasonId;
    QLineEdit* edReasonName;
    QLineEdit* edNotes;
};
