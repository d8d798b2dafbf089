/*
 * Adds or edits one fixed asset: a read-only id, a name, a description and a category pick, each
 * bound to a field of the entry. The constructor builds and binds the controls, initializes the
 * form, fills the categories and sets the placeholder id. After each save in add mode it readies
 * the dialog for the next asset. LoadEntry, ReadEntry and SaveEntry are the base's hooks for
 * reading and writing the record through the asset manager.
 */
#include "fixedassets/Dialog_EditFixedAsset.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QScopeGuard>

#include "fixedassets/InterfaceFixedAssetCategory.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

TDialogEditFixedAsset::TDialogEditFixedAsset(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditFixedAsset"), entryKey, title, mode, kFixedAssetFields)
{
    auto* form = new QFormLayout;
    edAssetId = NewNamed<QLineEdit>(this, "edAssetId");
    // The id is never typed; in add mode it shows a caption text in place of a number.
    edAssetId->setReadOnly(true);
    edAssetName = NewNamed<QLineEdit>(this, "edAssetName");
    edAssetName->setMaxLength(100);
    edDescription = NewNamed<QLineEdit>(this, "edDescription");
    edAssetCategory_DropdownList = NewNamed<TPickEdit>(this, "edAssetCategory_DropdownList");
    edAssetCategory_DropdownList->SetDropDownList(true);
    for (QWidget* w : QList<QWidget*>{edAssetId, edAssetName, edDescription, edAssetCategory_DropdownList})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edAssetId, &TEntryFixedAsset::AssetId);
    Bind(edAssetName, &TEntryFixedAsset::AssetName);
    Bind(edDescription, &TEntryFixedAsset::Description);
    Bind(edAssetCategory_DropdownList, &TEntryFixedAsset::CategoryId);

    // Initialized after every binding exists; the list frame is looked up after that.
    InitializeForm();
    BrowserFrame = FindBrowserFrame();

    const auto categories =
        Manager<IFixedAssetCategory>(TFixedAssetCategoryConst::ManagerClassName())->GetEntryPairData();
    // The pair list is used while categories still owns it.
    THelper::FillPickEdit(edAssetCategory_DropdownList, categories.get(), false);
    if (IsAddMode())
        edAssetId->setText(FormTexts().Value(QStringLiteral("Caption__AssetIdNew")));
    // In add mode each save is followed by StartNextEntry, which keeps the category for the next
    // asset.
    OnSaved = [this](TDialogEdit*) {
        if (IsAddMode())
            StartNextEntry();
    };
}

IFixedAsset* TDialogEditFixedAsset::Assets() const
{
    return Manager<IFixedAsset>(TFixedAssetConst::ManagerClassName());
}

// Every entry goes to the database, which refuses an empty name or an unknown category.
TRefusal TDialogEditFixedAsset::Validate()
{
    return Accepted();
}

void TDialogEditFixedAsset::LoadEntry()
{
    // The guard puts the frame back on every exit from this method, including an exception thrown
    // by the base's load.
    QWidget* list = std::exchange(BrowserFrame, nullptr);
    const auto restore = qScopeGuard([&] { BrowserFrame = list; });
    TDialogEditEntry::LoadEntry();
}

std::unique_ptr<TEntryFixedAsset> TDialogEditFixedAsset::ReadEntry(const QString& key)
{
    return Assets()->GetEntry(key);
}

// The asset belongs to the user's workplace: the list shows no other.
void TDialogEditFixedAsset::SaveEntry(const TEntryFixedAsset& entry)
{
    // A copy, because the entry is const and its workplace is overwritten here.
    TEntryFixedAsset asset = entry;
    const TEntryUser* user = CurrentUser();
    // Without a current user the asset is saved with an empty workplace.
    asset.WorkplaceId = user ? user->szWorkplaceId : QString();
    // Kept before the save so that StartNextEntry can put the same category back.
    fKeptCategory = edAssetCategory_DropdownList->Text();
    if (IsAddMode())
        Assets()->AddEntry(asset);
    else
        Assets()->UpdateEntry(asset);
}

void TDialogEditFixedAsset::StartNextEntry()
{
    edAssetId->setText(FormTexts().Value(QStringLiteral("Caption__AssetIdNew")));
    edAssetCategory_DropdownList->SetText(fKeptCategory);
    edAssetName->setFocus();
}
