/*
 * Opens the keyed name dialog for disposal reasons. The base builds the id, name and notes fields
 * and binds them to the reason's ReasonId, Reason and Notes. It checks them with the reason
 * messages and reads and saves through the manager named here.
 */
#include "fixedassets/Dialog_EditFixedAssetDisposalReason.h"

// The base is built first, so fId, fName and fNotes already point at its controls when the three
// public members copy them.
TDialogEditFixedAssetDisposalReason::TDialogEditFixedAssetDisposalReason(const QString& entryKey, const QString& title,
                                                                         int mode)
    : TDialogEditKeyedName(QStringLiteral("DialogEditFixedAssetDisposalReason"), entryKey, title, mode,
                           kFixedAssetDisposalReasonFields,
                           {.idControl = "edReasonId",
                            .nameControl = "edReasonName",
                            .id = &TEntryFixedAssetDisposalReason::ReasonId,
                            .name = &TEntryFixedAssetDisposalReason::Reason,
                            .notes = &TEntryFixedAssetDisposalReason::Notes,
                            .idMissingKey = "MsgErr__ReasonIdMustBeDefined",
                            .idExistsKey = "MsgErr__ReasonIdAlreadyExist",
                            .nameMissingKey = "MsgErr__ReasonNameMustBeFilled",
                            .managerClassName = TFixedAssetDisposalReasonConst::ManagerClassName()}),
      edReasonId(fId),
      edReasonName(fName),
      edNotes(fNotes)
{
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}
