/*
 * Lists asset categories with their useful life as years/months and a unit column that holds the
 * same text on every row. The constructor builds that text once from two configuration values of
 * the user's workplace. Refresh and DeleteRecord go to the category manager, which is looked up by
 * its class name on each call.
 */
#include "fixedassets/Frame_DataBrowserFixedAssetCategory.h"

#include "admin/InterfaceConfiguration.h"
#include "fixedassets/Dialog_EditFixedAssetCategory.h"
#include "fixedassets/InterfaceFixedAssetCategory.h"
#include "ui/CellText.h"
#include "ui/WindowRegistry.h"

namespace {
IFixedAssetCategory* Categories()
{
    return TAncestorBase::Manager<IFixedAssetCategory>(TFixedAssetCategoryConst::ManagerClassName());
}
}  // namespace

REGISTER_FRAME(TFrameDataBrowserFixedAssetCategory)

TFrameDataBrowserFixedAssetCategory::TFrameDataBrowserFixedAssetCategory(QWidget* parent)
    : TFrameFixedAssetList(QStringLiteral("FrameDataBrowserFixedAssetCategory"),
                           {.keyFields = {"CategoryId"},
                            .calculated = {{"UsefulLifeComposite",
                                            [](const TQuery& dataset, int row) {
                                                // 18 months gives "1/6"; empty or non-numeric text
                                                // reads as 0 through toInt and gives "0/0".
                                                const int months = CellText(dataset, row, "UsefulLife").toInt();
                                                return QStringLiteral("%1/%2").arg(months / 12).arg(months % 12);
                                            }},
                                           {"UomIdComposite", [this](const TQuery&, int) { return fUomComposite; }}},
                            .columns = {"CategoryId", "CategoryName", "UsefulLifeComposite", "UomIdComposite"},
                            .dialog = EditDialog<TDialogEditFixedAssetCategory>()},
                           QStringLiteral("Conf__DeleteEntry"), parent)
{
    // The unit column reads fUomComposite each time it is evaluated, not when it is set up, so the
    // text assigned after this call is what the rows show.
    InitializeBrowser();
    const QString owner = TFixedAssetCategoryConst::ManagerClassName();
    // Without a configuration manager or a current user the list stays empty. The two keys are
    // asked for in one call, and the values come back in key order: largest first, then smallest.
    const QStringList units =
        ConfigurationManager && CurrentUser()
            ? ConfigurationManager->GetConfigs(CurrentUser()->szWorkplaceId,
                                               {{owner, TFixedAssetCategoryConst::LargestUomIdKey()},
                                                {owner, TFixedAssetCategoryConst::SmallestUomIdKey()}})
            : QStringList();
    // QStringList::value returns empty text for a missing index, so an empty list gives "/";
    // values "YEAR" and "MONTH" give "YEAR/MONTH".
    fUomComposite = QStringLiteral("%1/%2").arg(units.value(0), units.value(1));
}

// Categories are shared by all workplaces: the manager filters by the keyword alone.
void TFrameDataBrowserFixedAssetCategory::Refresh()
{
    Categories()->PrepareDataBrowser(*qryBrowser, Filter());
}

void TFrameDataBrowserFixedAssetCategory::DeleteRecord()
{
    // The key comes from the current row, and the base has already confirmed the delete.
    Categories()->DeleteEntry(Value("CategoryId"));
}
