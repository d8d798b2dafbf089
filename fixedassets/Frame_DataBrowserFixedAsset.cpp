/*
 * Lists fixed assets in a browser keyed by AssetId and grouped by a calculated "Category" column
 * that joins the category id and name. Refresh and DeleteRecord both go to the asset manager, and
 * the edit dialog opens on the current row's AssetId. The shape passed to the base constructor
 * holds the keys, columns, grouping and dialog, and InitializeBrowser runs only once the base has
 * that shape.
 */
#include "fixedassets/Frame_DataBrowserFixedAsset.h"

#include "fixedassets/Dialog_EditFixedAsset.h"
#include "fixedassets/InterfaceFixedAsset.h"
#include "ui/CellText.h"
#include "ui/WindowRegistry.h"

namespace {
// Looks the asset manager up by its class name on each call, so the frame keeps no manager pointer
// of its own.
IFixedAsset* Assets()
{
    return TAncestorBase::Manager<IFixedAsset>(TFixedAssetConst::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserFixedAsset)

TFrameDataBrowserFixedAsset::TFrameDataBrowserFixedAsset(QWidget* parent)
    : TFrameFixedAssetList(QStringLiteral("FrameDataBrowserFixedAsset"),
                           {.keyFields = {"AssetId"},
                            .calculated = {{"Category",
                                            [](const TQuery& dataset, int row) {
                                                // For CategoryId "C01" and CategoryName "Vehicles"
                                                // the group header reads "C01 ~ Vehicles"; an empty
                                                // id still gives " ~ Vehicles".
                                                return CellText(dataset, row, "CategoryId") + QStringLiteral(" ~ ") +
                                                       CellText(dataset, row, "CategoryName");
                                            }}},
                            .columns = {"AssetId", "AssetName"},
                            .groupFields = {"Category"},
                            .dialog = EditDialog<TDialogEditFixedAsset>()},
                           QStringLiteral("Conf__DeleteEntry"), parent)
{
    InitializeBrowser();
}

// Filter() carries the user's workplace: the list shows that workplace's assets only.
void TFrameDataBrowserFixedAsset::Refresh()
{
    Assets()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserFixedAsset::EditEntry()
{
    // Without a dialog in the shape, or without a current row to read AssetId from, nothing opens.
    if (Shape().dialog && !qryBrowser->Eof())
        Shape().dialog(*this, Value("AssetId"), fTexts.Value(QStringLiteral("DialogEditFixedAsset__TitleAdd")), 1);
}

void TFrameDataBrowserFixedAsset::DeleteRecord()
{
    // Runs from the base's DeleteEntry, which has already returned on an empty query and asked for
    // confirmation.
    Assets()->DeleteEntry(Value("AssetId"));
}
