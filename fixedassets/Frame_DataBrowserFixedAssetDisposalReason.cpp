/*
 * Lists disposal reasons by id and text. Refresh hands the base filter unchanged to the reason
 * manager, and DeleteRecord removes the current row's reason after the base has confirmed.
 */
#include "fixedassets/Frame_DataBrowserFixedAssetDisposalReason.h"

#include "fixedassets/Dialog_EditFixedAssetDisposalReason.h"
#include "fixedassets/InterfaceFixedAssetDisposalReason.h"
#include "ui/WindowRegistry.h"

namespace {
// The manager is looked up by its class name on each call, so no pointer is cached.
IFixedAssetDisposalReason* List()
{
    return TAncestorBase::Manager<IFixedAssetDisposalReason>(TFixedAssetDisposalReasonConst::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserFixedAssetDisposalReason)

TFrameDataBrowserFixedAssetDisposalReason::TFrameDataBrowserFixedAssetDisposalReason(QWidget* parent)
    : TFrameFixedAssetList(QStringLiteral("FrameDataBrowserFixedAssetDisposalReason"),
                           {.keyFields = {"ReasonId"},
                            .columns = {"ReasonId", "Reason"},
                            .dialog = EditDialog<TDialogEditFixedAssetDisposalReason>()},
                           QStringLiteral("Confirmation__DeleteEntry"), parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserFixedAssetDisposalReason::Refresh()
{
    List()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserFixedAssetDisposalReason::DeleteRecord()
{
    // Reads ReasonId from the current row; the base has already returned if there is none.
    List()->DeleteEntry(Value("ReasonId"));
}
