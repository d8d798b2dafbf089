/*
 * Lists disposal receivers, showing only their names and keyed by ReceiverId. Refresh passes the
 * base filter to the receiver manager, and DeleteRecord removes the current row's receiver by that
 * key.
 */
#include "fixedassets/Frame_DataBrowserFixedAssetDisposalReceiver.h"

#include "fixedassets/Dialog_EditFixedAssetDisposalReceiver.h"
#include "fixedassets/InterfaceFixedAssetDisposalReceiver.h"
#include "ui/WindowRegistry.h"

namespace {
IFixedAssetDisposalReceiver* Receivers()
{
    // The manager is looked up by its class name on each call.
    return TAncestorBase::Manager<IFixedAssetDisposalReceiver>(TFixedAssetDisposalReceiverConst::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserFixedAssetDisposalReceiver)

TFrameDataBrowserFixedAssetDisposalReceiver::TFrameDataBrowserFixedAssetDisposalReceiver(QWidget* parent)
    : TFrameFixedAssetList(QStringLiteral("FrameDataBrowserFixedAssetDisposalReceiver"),
                           {.keyFields = {"ReceiverId"},
                            .columns = {"ReceiverName"},
                            .dialog = EditDialog<TDialogEditFixedAssetDisposalReceiver>()},
                           QStringLiteral("Conf__DeleteEntry"), parent)
{
    InitializeBrowser();
}

// Filter() carries the user's workplace: the list shows that workplace's receivers only.
void TFrameDataBrowserFixedAssetDisposalReceiver::Refresh()
{
    Receivers()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserFixedAssetDisposalReceiver::DeleteRecord()
{
    // The key column is not shown but is still read from the current row; the base has already
    // confirmed the delete.
    Receivers()->DeleteEntry(Value("ReceiverId"));
}
