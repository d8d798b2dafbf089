/*
 * Lists asset disposals with their method and receiver shown as "id ~ name". Refresh adds the
 * user's workplace to the base filter before the disposal manager loads the query, and
 * DeleteRecord passes that same workplace with the current DisposalId. The "Delete all" button is
 * hidden after the browser is set up.
 */
#include "fixedassets/Frame_DataBrowserFixedAssetDisposal.h"

#include <QPushButton>

#include "fixedassets/Dialog_EditFixedAssetDisposal.h"
#include "fixedassets/InterfaceFixedAssetDisposal.h"
#include "ui/CellText.h"
#include "ui/WindowRegistry.h"

namespace {
IFixedAssetDisposal* Disposals()
{
    return TAncestorBase::Manager<IFixedAssetDisposal>(TFixedAssetDisposalConst::ManagerClassName());
}

// "id ~ name" when there is an id.
TCalculatedColumn Pair(const char* field, const char* id, const char* name)
{
    // The name is read only when the id is present. Method "M2" with "Sale" gives "M2 ~ Sale",
    // while an empty method id leaves the cell empty even if a name is stored.
    return {QString::fromLatin1(field), [id, name](const TQuery& dataset, int row) {
                const QString key = CellText(dataset, row, id);
                return key.isEmpty() ? QString() : QStringLiteral("%1 ~ %2").arg(key, CellText(dataset, row, name));
            }};
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserFixedAssetDisposal)

TFrameDataBrowserFixedAssetDisposal::TFrameDataBrowserFixedAssetDisposal(QWidget* parent)
    : TFrameFixedAssetList(
          QStringLiteral("FrameDataBrowserFixedAssetDisposal"),
          {.keyFields = {"DisposalId"},
           .calculated = {Pair("DisposalMethod", "DisposalMethodId", "DisposalMethodName"),
                          Pair("Receiver", "ReceiverId", "ReceiverName")},
           .columns = {"DisposedDate", "DocumentId", "DisposedBy", "ReferenceId", "DisposalMethod", "Receiver"},
           .dialog = EditDialog<TDialogEditFixedAssetDisposal>()},
          QStringLiteral("Confirmation__DeleteEntry"), parent)
{
    InitializeBrowser();
    // Hidden after InitializeBrowser, so it stays hidden once the browser is set up.
    bEmpty->hide();
}

void TFrameDataBrowserFixedAssetDisposal::Refresh()
{
    TBrowseFilter filter = Filter();
    // UserWorkplaceId gives empty text when there is no current user.
    filter.SetWorkplace(UserWorkplaceId());
    Disposals()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserFixedAssetDisposal::DeleteRecord()
{
    Disposals()->DeleteEntry(UserWorkplaceId(), Value(QStringLiteral("DisposalId")));
}
