/*
 * Lists the fixed-asset acquisitions of the user's workplace, grouped by department and division.
 * Id and name fields are shown as pairs, flags as booleans, the useful life as years/months, and
 * the units as text read from configuration. The constructor adds a fiscal-book checkbox to the
 * advanced search panel and a depreciate button to the action row. It reads the two unit settings
 * once and installs a delegate that colours each row through RowBackground. Refresh builds the
 * filter from the workplace and the checkbox, and bDepreciateClick runs the manager's depreciation
 * behind a confirmation and a progress window.
 */
#include "fixedassets/Frame_DataBrowserFixedAssetAcquisition.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeView>

#include "admin/InterfaceConfiguration.h"
#include "fixedassets/Dialog_EditFixedAssetAcquisition.h"
#include "fixedassets/FixedAssetScreenColours.h"
#include "fixedassets/InterfaceFixedAssetAcquisition.h"
#include "fixedassets/InterfaceFixedAssetCategory.h"
#include "ledger/ManagerProgressScope.h"
#include "ui/CellText.h"
#include "ui/DataGrid.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/QueryModel.h"
#include "ui/WindowOpen.h"
#include "ui/WindowRegistry.h"

namespace {
IFixedAssetAcquisition* Acquisitions()
{
    return TAncestorBase::Manager<IFixedAssetAcquisition>(TFixedAssetAcquisitionConst::ManagerClassName());
}

// The id and name field names are kept as raw pointers, so they must outlive the column; every
// call here passes string literals. DepartmentId "D1" with DepartmentName "Sales" gives "D1 ~
// Sales", and an empty id still gives " ~ Sales".
TCalculatedColumn Pair(const char* field, const char* id, const char* name)
{
    return {QString::fromLatin1(field), [id, name](const TQuery& dataset, int row) {
                return CellText(dataset, row, id) + QStringLiteral(" ~ ") + CellText(dataset, row, name);
            }};
}

// Any nonzero integer reads as "True". Text that does not parse as an integer becomes 0 through
// toLongLong and reads as "False".
TCalculatedColumn Flag(const char* field, const char* source)
{
    return {QString::fromLatin1(field),
            [source](const TQuery& dataset, int row) {
                return CellText(dataset, row, source).toLongLong() != 0 ? QStringLiteral("True")
                                                                        : QStringLiteral("False");
            },
            TColumnKind::Boolean};
}

}  // namespace

REGISTER_FRAME(TFrameDataBrowserFixedAssetAcquisition)
// Come with the settings every window base reads.
static const bool acquisitionLargestUomDeclared = TWindowOpen::DeclareSetting(
    TFixedAssetCategoryConst::ManagerClassName(), QStringLiteral("Qualifier for largest uom id"));
// Both settings are declared under the category manager's class name, the same owner the
// constructor reads them from.
static const bool acquisitionSmallestUomDeclared = TWindowOpen::DeclareSetting(
    TFixedAssetCategoryConst::ManagerClassName(), QStringLiteral("Qualifier for smallest uom id"));

TFrameDataBrowserFixedAssetAcquisition::TFrameDataBrowserFixedAssetAcquisition(QWidget* parent)
    : TFrameFixedAssetList(
          QStringLiteral("FrameDataBrowserFixedAssetAcquisition"),
          {.keyFields = {"AcquisitionId"},
           .calculated = {Pair("DepreciationMethod", "DepreciationMethodId", "DepreciationMethodName"),
                          Pair("Workplace", "WorkplaceId", "WorkplaceName"),
                          Pair("Department", "DepartmentId", "DepartmentName"),
                          Pair("Division", "DivisionId", "DivisionName"),
                          Flag("Tangiable", "IsTangiable"),
                          Flag("Expired", "IsExpired"),
                          {"UsefulLifeComposite",
                           [](const TQuery& dataset, int row) {
                               // 30 months gives "2/6", and 0 or unparsable text gives "0/0".
                               const qint64 months = CellText(dataset, row, "UsefulLife").toLongLong();
                               return QStringLiteral("%1/%2").arg(months / 12).arg(months % 12);
                           }},
                          {"Uom", [this](const TQuery&, int) { return fLargestUomId + "/" + fSmallestUomId; }}},
           .columns = {"AcquisitionDate", "StartUsageDate", "LastDepreciationDate", "AssetNo", "AssetName", "Tangiable",
                       "UsefulLifeComposite", "Uom", "DepreciationMethod", "Expired"},
           .groupFields = {"Department", "Division"},
           .dialog = EditDialog<TDialogEditFixedAssetAcquisition>()},
          QStringLiteral("Conf__DeleteEntry"), parent)
{
    // Checked from the start, so the first load shows the fiscal book (kind "1" in Refresh).
    checkViewFiscal = NewNamed<QCheckBox>(pnlSearchAdvance, "checkViewFiscal");
    checkViewFiscal->setChecked(true);
    AdvanceRow->addWidget(checkViewFiscal);
    // insertWidget at count() - 2 puts the button before the last two items of the action row. If
    // that layout is not a QBoxLayout, the button is created but never placed.
    bDepreciate = NewNamed<QPushButton>(pnlAction, "bDepreciate");
    if (auto* row = qobject_cast<QBoxLayout*>(pnlAction->layout()))
        row->insertWidget(row->count() - 2, bDepreciate);
    // Without a user or a factory the two unit ids stay empty, and every row's Uom cell reads "/".
    if (const TEntryUser* user = CurrentUser(); user && Factory()) {
        auto* config = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
        fLargestUomId = WindowSetting(config, user->szWorkplaceId, TFixedAssetCategoryConst::ManagerClassName(),
                                      QStringLiteral("Qualifier for largest uom id"));
        fSmallestUomId = WindowSetting(config, user->szWorkplaceId, TFixedAssetCategoryConst::ManagerClassName(),
                                       QStringLiteral("Qualifier for smallest uom id"));
    }
    AllowOlderDates = true;
    InitializeBrowser();
    bEmpty->hide();
    pnlSearch->hide();
    pnlSearchAdvance->show();
    lblSearchAdvance->hide();
    // The default range starts on 1 January 1900, so older acquisition dates are not cut off by
    // the date filter.
    dateFrom->SetDate(QDate(1900, 1, 1));
    // The delegate turns a view index into a dataset row. An index with no row behind it
    // (negative) gets an invalid colour, which leaves the grid's own background.
    dbgBrowser->View()->setItemDelegate(new FixedAssetScreenColours::TRowBackgroundDelegate(
        [this](const QModelIndex& index) {
            const int row = dbgBrowser->Model()->RowOf(index);
            return row < 0 ? QColor() : RowBackground(row);
        },
        dbgBrowser->View()));
    connect(checkViewFiscal, &QCheckBox::toggled, this, [this] { checkViewFiscalChange(); });
    connect(bDepreciate, &QPushButton::clicked, this, [this] { bDepreciateClick(); });
}

void TFrameDataBrowserFixedAssetAcquisition::Refresh()
{
    TBrowseFilter filter = Filter();
    filter.SetWorkplace(CurrentUser() ? CurrentUser()->szWorkplaceId : QString());
    // "1" while the checkbox is checked, "0" otherwise; the manager reads this kind together with
    // the workplace.
    filter.SetKind(checkViewFiscal->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Acquisitions()->PrepareDataBrowser(*qryBrowser, filter);
}

QColor TFrameDataBrowserFixedAssetAcquisition::RowBackground(int row) const
{
    // Any nonzero IsExpired counts as expired, so a value of 1 and a value of 2 get the same
    // colour.
    return CellText(*qryBrowser, row, "IsExpired").toLongLong() != 0 ? ExpiredColor() : QColor();
}

void TFrameDataBrowserFixedAssetAcquisition::checkViewFiscalChange()
{
    // Reloads through the advanced-search button, so the new checkbox state goes through the same
    // path as a manual search.
    bSearchAdvance->click();
}

void TFrameDataBrowserFixedAssetAcquisition::bDepreciateClick()
{
    Guard(bDepreciate, [this] {
        // Any answer other than Yes leaves without depreciating and without a message.
        if (TDialogs::Confirm(fTexts.Value(QStringLiteral("Conf__FixedAssetDepreciation"))) != TModalResult::mrYes)
            return;
        const TEntryUser* user = CurrentUser();
        {
            // The window opens with the run's first step, after its refusals, and closes (after
            // its pause) however the run ends.
            bool opened = false;
            // Declared before show, so C++ destroys it after show: the progress scope ends first,
            // then the window closes, on a normal return or while an exception unwinds.
            struct TClose
            {
                bool& opened;
                ~TClose()
                {
                    if (opened)
                        THelper::CloseProgress();
                }
            } close{opened};
            // Each report's percent and text go to the window; the first report opens it and sets
            // opened, which is the flag TClose checks.
            TManagerProgressScope show([&opened](int percent, const QString& text) {
                if (!opened) {
                    THelper::OpenProgress();
                    opened = true;
                }
                THelper::ShowProgress(percent, text);
            });
            // Without a current user, both the workplace id and the user id are passed as empty
            // text.
            Acquisitions()->Depreciate(user ? user->szWorkplaceId : QString(), user ? user->szUserId : QString());
        }
        // Reached only after the inner block has ended, so the progress window is already closed
        // when this message appears.
        TDialogs::Information(fTexts.Value(QStringLiteral("Info__FixedAssetDepreciationSucceeded")));
    });
}

void TFrameDataBrowserFixedAssetAcquisition::DeleteRecord()
{
    // Unlike the plain lists, deleting an acquisition passes the user's workplace with the key
    // (empty text without a user).
    Acquisitions()->DeleteEntry(CurrentUser() ? CurrentUser()->szWorkplaceId : QString(), Value("AcquisitionId"));
}
