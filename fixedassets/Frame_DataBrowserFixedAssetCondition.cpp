/*
 * Lists asset conditions by id and text. Refresh passes the base filter unchanged to the condition
 * manager, and DeleteRecord removes the current row's condition. The delete question is read under
 * the "Confirmation__DeleteEntry" text key.
 */
#include "fixedassets/Frame_DataBrowserFixedAssetCondition.h"

#include "fixedassets/Dialog_EditFixedAssetCondition.h"
#include "fixedassets/InterfaceFixedAssetCondition.h"
#include "ui/WindowRegistry.h"

namespace {
// The manager is looked up by its class name on each call.
IFixedAssetCondition* List()
{
    return TAncestorBase::Manager<IFixedAssetCondition>(TFixedAssetConditionConst::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserFixedAssetCondition)

TFrameDataBrowserFixedAssetCondition::TFrameDataBrowserFixedAssetCondition(QWidget* parent)
    : TFrameFixedAssetList(QStringLiteral("FrameDataBrowserFixedAssetCondition"),
                           {.keyFields = {"ConditionId"},
                            .columns = {"ConditionId", "Condition"},
                            .dialog = EditDialog<TDialogEditFixedAssetCondition>()},
                           QStringLiteral("Confirmation__DeleteEntry"), parent)
{
    InitializeBrowser();
}

void TFrameDataBrowserFixedAssetCondition::Refresh()
{
    List()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserFixedAssetCondition::DeleteRecord()
{
    // Runs only after the base's DeleteEntry has found a current row and the user has confirmed.
    List()->DeleteEntry(Value("ConditionId"));
}
