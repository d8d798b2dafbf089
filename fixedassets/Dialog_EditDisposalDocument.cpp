/*
 * Builds and fills the parts shared by the disposal edit dialogs: the asset columns of a line
 * grid, the grid with its navigator in a layout, the department, method, reason and condition
 * lists, and the divisions of the picked department. The dialog template calls AddAssetColumns
 * when it creates its grid, AddGridToLayout once the navigator exists, FillLists after the form is
 * initialized, and FillDivisions on each department change. The column names added here are the
 * ones the template binds and validates by.
 */
#include "fixedassets/Dialog_EditDisposalDocument.h"

#include "fixedassets/FixedAssetScreenColours.h"
#include "fixedassets/InterfaceFixedAssetCondition.h"
#include "fixedassets/InterfaceFixedAssetDisposalMethod.h"
#include "fixedassets/InterfaceFixedAssetDisposalReason.h"
#include "reference/InterfaceDepartment.h"
#include "reference/InterfaceDivision.h"
#include "ui/AncestorBase.h"
#include "ui/DateEdit.h"

namespace DisposalDialog {

void AddAssetColumns(TLineGrid& grid, TAcquisitions acquisitions)
{
    // Makes a column both refuse edits and look read-only.
    auto readOnly = [](TLineGridColumn* column) {
        column->ReadOnly = true;
        column->ReadOnlyLook = true;
    };
    // Typed lines get a button column for looking up an acquisition; lines taken from the request
    // show the acquisition as plain read-only text.
    const bool typed = acquisitions == TAcquisitions::Typed;
    auto* acquisition = grid.AddColumn(QStringLiteral("dbgItemsAcquisitionId"), kAcquisitionId,
                                       typed ? TLineColumnKind::Button : TLineColumnKind::Text);
    if (!typed)
        readOnly(acquisition);
    readOnly(grid.AddColumn(QStringLiteral("dbgItemsAssetNo"), kAssetNo, TLineColumnKind::Text));
    readOnly(grid.AddColumn(QStringLiteral("dbgItemsAssetName"), kAssetName, TLineColumnKind::Text));
    readOnly(grid.AddColumn(QStringLiteral("dbgItemsBookValue"), kBookValue, TLineColumnKind::Money));
    // Reason and condition stay editable in both kinds of line; FillLists fills their picks.
    grid.AddColumn(QStringLiteral("dbgItemsReasonId"), kReasonId, TLineColumnKind::Pick);
    grid.AddColumn(QStringLiteral("dbgItemsConditionId"), kConditionId, TLineColumnKind::Pick);
}

void AddGridToLayout(QBoxLayout& layout, TLineGrid& grid, TLineNavigator& navigator,
                     std::initializer_list<TLineNavigator::Button> buttons)
{
    // The result is not stored; the object is handed the grid and the two editable pick columns to
    // colour.
    new FixedAssetScreenColours::TColumnBackground(
        &grid, {QStringLiteral("dbgItemsReasonId"), QStringLiteral("dbgItemsConditionId")},
        FixedAssetScreenColours::PickColor());
    navigator.SetGrid(&grid);
    navigator.SetVisibleButtons(buttons);
    layout.addWidget(&navigator);
    // Stretch factor 1 gives the grid the layout's spare height, below the navigator.
    layout.addWidget(&grid, 1);
}

void FillLists(const QString& workplaceId, TPickEdit& departments, TPickEdit& methods, TLineGrid& grid)
{
    // Only the departments depend on the workplace; methods, reasons and conditions are read
    // without it. Each list is used through get() while its temporary owner lives, up to the end
    // of the call.
    THelper::FillPickEdit(&departments,
                          TAncestorBase::Manager<IDepartment>(TDepartmentConstants::ManagerClassName())
                              ->GetEntryPairData(workplaceId)
                              .get(),
                          false);
    THelper::FillPickEdit(
        &methods,
        TAncestorBase::Manager<IFixedAssetDisposalMethod>(TFixedAssetDisposalMethodConst::ManagerClassName())
            ->GetEntryPairData()
            .get(),
        false);
    THelper::FillPickColumn(
        grid.Column(QStringLiteral("dbgItemsReasonId")),
        TAncestorBase::Manager<IFixedAssetDisposalReason>(TFixedAssetDisposalReasonConst::ManagerClassName())
            ->GetEntryPairData()
            .get(),
        false);
    THelper::FillPickColumn(grid.Column(QStringLiteral("dbgItemsConditionId")),
                            TAncestorBase::Manager<IFixedAssetCondition>(TFixedAssetConditionConst::ManagerClassName())
                                ->GetEntryPairData()
                                .get(),
                            false);
}

void FillDivisions(const QString& workplaceId, TPickEdit& department, TPickEdit& divisions)
{
    // The old divisions go first, so an empty department key leaves the list empty instead of
    // showing another department's divisions.
    divisions.clear();
    const QString departmentId = THelper::GetPickKey(&department);
    if (!departmentId.isEmpty())
        THelper::FillPickEdit(&divisions,
                              TAncestorBase::Manager<IDivision>(TDivisionConstants::ManagerClassName())
                                  ->GetEntryPairData(workplaceId, departmentId)
                                  .get(),
                              false);
    // Cleared in both branches, so no division of the previous department stays shown as picked.
    divisions.ClearText();
}

void DefaultToToday(TDateEdit& date)
{
    // Read-only dates and dates already set are left alone.
    if (!date.isReadOnly() && date.IsEmpty())
        date.SetDate(QDate::currentDate());
}

}  // namespace DisposalDialog
