/*
 * Adds or edits one asset category through the shared entry dialog. The id, name and description
 * are bound straight to the entry. The useful life is kept as a count of months: it is split into
 * the year and month spin boxes on load and joined again on save. The unit-of-measure class and
 * unit are read from the workplace configuration when the dialog is built, and are written into
 * every category it saves.
 */
#include "fixedassets/Dialog_EditFixedAssetCategory.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>

#include "admin/InterfaceConfiguration.h"
#include "ui/NamedControl.h"

TDialogEditFixedAssetCategory::TDialogEditFixedAssetCategory(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditFixedAssetCategory"), entryKey, title, mode, kFixedAssetCategoryFields)
{
    auto* form = new QFormLayout;
    edCategoryId = NewNamed<QLineEdit>(this, "edCategoryId");
    edCategoryId->setMaxLength(25);
    edCategoryName = NewNamed<QLineEdit>(this, "edCategoryName");
    edCategoryName->setMaxLength(100);
    edDescription = NewNamed<QLineEdit>(this, "edDescription");
    // A cleared spin box takes the value nearest 0: a new category starts at 1 year and 0 months.
    edUsefulLifeYears = NewNamed<QSpinBox>(this, "edUsefulLifeYears");
    // The ranges cap a typed life at 99 years and 11 months, which is 1199 months.
    edUsefulLifeYears->setRange(1, 99);
    edUsefulLifeMonths = NewNamed<QSpinBox>(this, "edUsefulLifeMonths");
    edUsefulLifeMonths->setRange(0, 11);
    for (QWidget* w :
         QList<QWidget*>{edCategoryId, edCategoryName, edDescription, edUsefulLifeYears, edUsefulLifeMonths})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edCategoryId, &TEntryFixedAssetCategory::CategoryId);
    Bind(edCategoryName, &TEntryFixedAssetCategory::CategoryName);
    Bind(edDescription, &TEntryFixedAssetCategory::Description);

    InitializeForm();
    BrowserFrame = FindBrowserFrame();

    // With no current user or no configuration manager the two units stay empty, and value()
    // yields an empty string for any setting the returned list lacks.
    const TEntryUser* user = CurrentUser();
    if (user && EditConfigurationManager) {
        const QString owner = TFixedAssetCategoryConst::ManagerClassName();
        const QStringList units = EditConfigurationManager->GetConfigs(
            user->szWorkplaceId,
            {{owner, TFixedAssetCategoryConst::UomClassIdKey()}, {owner, TFixedAssetCategoryConst::LargestUomIdKey()}});
        fUomClassId = units.value(0);
        fUomId = units.value(1);
    }
}

IFixedAssetCategory* TDialogEditFixedAssetCategory::Categories() const
{
    return Manager<IFixedAssetCategory>(TFixedAssetCategoryConst::ManagerClassName());
}

TRefusal TDialogEditFixedAssetCategory::Validate()
{
    const QString id = edCategoryId->text().trimmed();
    // Checks run in order and stop at the first failure.
    if (id.isEmpty())
        return Refuse(QStringLiteral("MsgErr__CategoryIdMustBeDefined"), edCategoryId);
    // The duplicate check runs only when adding, since EntryLoaded makes the id read-only when a
    // category is edited.
    if (IsAddMode() && Categories()->IsEntryExist(id))
        return Refuse(QStringLiteral("MsgErr__CategoryAlreadyExist"), edCategoryId);
    if (edCategoryName->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__CategoryNameMustBeFilled"), edCategoryName);
    return Accepted();
}

void TDialogEditFixedAssetCategory::LoadEntry()
{
    // BrowserFrame is cleared only while the base load runs, and the scope guard puts it back even
    // if that load throws.
    QWidget* list = std::exchange(BrowserFrame, nullptr);
    const auto restore = qScopeGuard([&] { BrowserFrame = list; });
    TDialogEditEntry::LoadEntry();
}

std::unique_ptr<TEntryFixedAssetCategory> TDialogEditFixedAssetCategory::ReadEntry(const QString& key)
{
    return Categories()->GetEntry(key);
}

void TDialogEditFixedAssetCategory::SaveEntry(const TEntryFixedAssetCategory& entry)
{
    // The entry comes in as const, so a copy takes the life and the units before it is stored.
    TEntryFixedAssetCategory category = entry;
    // For example, 3 years and 5 months is stored as 41.
    category.UsefulLife = edUsefulLifeYears->value() * 12 + edUsefulLifeMonths->value();
    category.UomClassId = fUomClassId;
    category.UomId = fUomId;
    if (IsAddMode())
        Categories()->AddEntry(category);
    else
        Categories()->UpdateEntry(category);
}

void TDialogEditFixedAssetCategory::EntryLoaded(const TEntryFixedAssetCategory& entry)
{
    edCategoryId->setReadOnly(true);
    // 41 months shows as 3 years and 5 months. setValue clamps to the spin box ranges, so a stored
    // life of 0 shows as 1 year and 0 months.
    edUsefulLifeYears->setValue(entry.UsefulLife / 12);
    edUsefulLifeMonths->setValue(entry.UsefulLife % 12);
    PrepareControls(this, false);  // the read-only look
}
