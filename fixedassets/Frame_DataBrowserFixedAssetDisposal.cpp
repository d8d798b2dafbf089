#include "fixedassets/Frame_DataBrowserFixedAssetDisposal.h"

#include <QPushButton>

#include "fixedassets/Dialog_EditFixedAssetDisposal.h"
#include "fixedassets/InterfaceFixedAssetDisposal.h"
#include "ui/WindowRegistry.h"

namespace {
IFixedAssetDisposal* Disposals()
{
    return TAncestorBase::Manager<IFixedAssetDisposal>(TFixedAssetDisposalConst::ManagerClassName());
}

QString CellOf(const TQuery& dataset, int row, const char* field)
{
    const int column = dataset.FieldIndex(QString::fromLatin1(field));
    return column < 0 ? QString() : dataset.Cell(row, column).value_or(QString());
}

// "id ~ name" when there is an id.
TCalculatedColumn Pair(const char* field, const char* id, const char* name)
{
    return {QString::fromLatin1(field), [id, name](const TQuery& dataset, int row) {
                const QString key = CellOf(dataset, row, id);
                return key.isEmpty() ? QString() : QStringLiteral("%1 ~ %2").arg(key, CellOf(dataset, row, name));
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
    bEmpty->hide();
}

void TFrameDataBrowserFixedAssetDisposal::Refresh()
{
    TBrowseFilter filter = Filter();
    filter.SetWorkplace(UserWorkplaceId());
    Disposals()->PrepareDataBrowser(*qryBrowser, filter);
}

void TFrameDataBrowserFixedAssetDisposal::DeleteRecord()
{
    Disposals()->DeleteEntry(UserWorkplaceId(), Value(QStringLiteral("DisposalId")));
}
