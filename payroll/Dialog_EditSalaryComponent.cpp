/*
 * Adds or edits a salary component: its id, its group, a brief and an item in each of five
 * category slots. The workplace settings name one category per slot. FillLists loads each slot
 * with that category's items and records the category ids in fCategoryIds, while only the item ids
 * are bound to the form. EntryLoaded records the stored items in fLoadedItems, so SaveEntry can
 * tell a kept item from a new pick when it sets each slot's category.
 */
#include "payroll/Dialog_EditSalaryComponent.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "admin/InterfaceConfiguration.h"
#include "payroll/InterfaceSalaryComponentGroup.h"
#include "reference/InterfaceCategory.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
using TSlotMember = QString TEntrySalaryComponent::*;
// Index n of both arrays is the same slot, in the order of SlotEdits and of the five setting keys,
// so the three must stay aligned.
constexpr std::array<TSlotMember, TDialogEditSalaryComponent::kSlots> kCategoryMembers = {
    &TEntrySalaryComponent::szCategoryId_1, &TEntrySalaryComponent::szCategoryId_2,
    &TEntrySalaryComponent::szCategoryId_3, &TEntrySalaryComponent::szCategoryId_4,
    &TEntrySalaryComponent::szCategoryId_5};
constexpr std::array<TSlotMember, TDialogEditSalaryComponent::kSlots> kItemMembers = {
    &TEntrySalaryComponent::szCategoryItemId_1, &TEntrySalaryComponent::szCategoryItemId_2,
    &TEntrySalaryComponent::szCategoryItemId_3, &TEntrySalaryComponent::szCategoryItemId_4,
    &TEntrySalaryComponent::szCategoryItemId_5};
}  // namespace

TDialogEditSalaryComponent::TDialogEditSalaryComponent(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditSalaryComponent"), entryKey, title, mode, kSalaryComponentFields)
{
    auto* head = new QFormLayout;
    edSalaryComponentId = NewNamed<QLineEdit>(this, "edSalaryComponentId");
    edSalaryComponentId->setMaxLength(25);
    edComponentGroup_DropdownList = NewNamed<TPickEdit>(this, "edComponentGroup_DropdownList");
    edComponentGroup_DropdownList->SetDropDownList(true);
    AddCaptionedRow(head, edSalaryComponentId);
    AddCaptionedRow(head, edComponentGroup_DropdownList);
    BodyLayout()->addLayout(head);

    PageControl = NewNamed<QTabWidget>(this, "PageControl");
    tsGeneral = NewNamed<QWidget>(PageControl, "tsGeneral");
    memoBrief = NewNamed<QPlainTextEdit>(tsGeneral, "memoBrief");
    AddCaptionedRow(new QFormLayout(tsGeneral), memoBrief);
    tsCategories = NewNamed<QWidget>(PageControl, "tsCategories");
    auto* categories = new QFormLayout(tsCategories);
    edCategoryItemId_1 = NewNamed<TPickEdit>(tsCategories, "edCategoryItemId_1");
    edCategoryItemId_2 = NewNamed<TPickEdit>(tsCategories, "edCategoryItemId_2");
    edCategoryItemId_3 = NewNamed<TPickEdit>(tsCategories, "edCategoryItemId_3");
    edCategoryItemId_4 = NewNamed<TPickEdit>(tsCategories, "edCategoryItemId_4");
    edCategoryItemId_5 = NewNamed<TPickEdit>(tsCategories, "edCategoryItemId_5");
    for (TPickEdit* slot : SlotEdits()) {
        slot->SetDropDownList(true);
        AddCaptionedRow(categories, slot);
    }
    PageControl->addTab(tsGeneral, QString());
    PageControl->addTab(tsCategories, QString());
    BodyLayout()->addWidget(PageControl);

    Bind(edSalaryComponentId, &TEntrySalaryComponent::szSalaryComponentId);
    Bind(edComponentGroup_DropdownList, &TEntrySalaryComponent::szComponentGroupId);
    Bind(memoBrief, &TEntrySalaryComponent::szBrief);
    // Only the items are bound; the category of each slot is written by SaveEntry.
    for (int n = 0; n < kSlots; ++n)
        Bind(SlotEdits()[n], kItemMembers[n]);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    Attempt([this] { FillLists(); });
    // The general tab is the one shown when the dialog opens.
    PageControl->setCurrentWidget(tsGeneral);
}

ISalaryComponent* TDialogEditSalaryComponent::Components() const
{
    return Manager<ISalaryComponent>(TSalaryComponentConstants::ManagerClassName());
}

std::array<TPickEdit*, TDialogEditSalaryComponent::kSlots> TDialogEditSalaryComponent::SlotEdits() const
{
    // This order matches kItemMembers and kCategoryMembers index for index.
    return {edCategoryItemId_1, edCategoryItemId_2, edCategoryItemId_3, edCategoryItemId_4, edCategoryItemId_5};
}

// The groups, and in each slot the items of the category the settings name for it (none when the
// setting is empty or the category has no items).
void TDialogEditSalaryComponent::FillLists()
{
    auto* groups = Manager<ISalaryComponentGroup>(TSalaryComponentGroupConstants::ManagerClassName());
    THelper::FillPickEdit(edComponentGroup_DropdownList, groups->GetPairDataEntries().get(), false);
    auto* config = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const QString owner = TSalaryComponentConstants::ManagerClassName();
    const QStringList categoryIds =
        config->GetConfigs(CurrentUser()->szWorkplaceId, {{owner, TSalaryComponentConstants::CategoryId01Key()},
                                                          {owner, TSalaryComponentConstants::CategoryId02Key()},
                                                          {owner, TSalaryComponentConstants::CategoryId03Key()},
                                                          {owner, TSalaryComponentConstants::CategoryId04Key()},
                                                          {owner, TSalaryComponentConstants::CategoryId05Key()}});
    auto* categories = Manager<ICategory>(TCategoryConstants::ManagerClassName());
    for (int n = 0; n < kSlots; ++n) {
        // QStringList::value gives an empty string past the end, so a short settings list leaves
        // the remaining slots without a category.
        fCategoryIds[n] = categoryIds.value(n).trimmed();
        std::unique_ptr<TPairList> items;
        // With no category id, items stays null and the slot gets an empty list.
        if (!fCategoryIds[n].isEmpty())
            items = categories->GetCategoryItemsPairData(fCategoryIds[n]);
        THelper::FillPickEdit(SlotEdits()[n], items.get(), false);
    }
}

TRefusal TDialogEditSalaryComponent::Validate()
{
    const QString id = edSalaryComponentId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MsgErr__SalaryComponentIdMustBeFilled"), edSalaryComponentId);
    // Duplicates are checked only when adding; in edit mode the id box is read-only.
    if (IsAddMode() && Components()->IsEntryExist(id))
        return Refuse(QStringLiteral("MsgErr__SalaryComponentIdAlreadyExist"), edSalaryComponentId);
    // A group must always be picked; the brief and the slots may stay empty.
    if (THelper::GetPickKey(edComponentGroup_DropdownList).trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__ComponentGroupMustBeDefined"), edComponentGroup_DropdownList);
    return Accepted();
}

std::unique_ptr<TEntrySalaryComponent> TDialogEditSalaryComponent::ReadEntry(const QString& key)
{
    return Components()->GetEntry(key);
}

// A slot whose item the user left as loaded keeps the category it was chosen under: the setting
// may name another category by now, and pairing the old item with it would misfile the component.
// A newly chosen item goes with the category its list came from.
void TDialogEditSalaryComponent::SaveEntry(const TEntrySalaryComponent& shown)
{
    TEntrySalaryComponent entry = shown;
    // In add mode every slot takes the configured category, even one with an empty item. In edit
    // mode, an item still equal to fLoadedItems[n] keeps the category the entry already carries.
    // Any change, including clearing the item, takes fCategoryIds[n]. For example, a loaded "X"
    // changed to "Y" is saved with the configured category.
    for (int n = 0; n < kSlots; ++n)
        if (IsAddMode() || entry.*kItemMembers[n] != fLoadedItems[n])
            entry.*kCategoryMembers[n] = fCategoryIds[n];
    if (IsAddMode())
        Components()->AddEntry(entry);
    else
        Components()->UpdateEntry(entry);
}

// A stored item that the slot's list no longer offers (the setting names another category now)
// is shown as it is, so that it stays unless the user picks another.
void TDialogEditSalaryComponent::EntryLoaded(const TEntrySalaryComponent& entry)
{
    for (int n = 0; n < kSlots; ++n) {
        fLoadedItems[n] = entry.*kItemMembers[n];
        TPickEdit* slot = SlotEdits()[n];
        // If the loaded item "X" is not in the slot's list, it is appended and selected, so the
        // slot shows "X" and SaveEntry sees it unchanged.
        if (!fLoadedItems[n].isEmpty() && THelper::GetPickKey(slot).trimmed() != fLoadedItems[n]) {
            slot->addItem(fLoadedItems[n]);
            slot->setCurrentIndex(slot->count() - 1);
        }
    }
    // The id is the component's key, so it cannot change once the component is loaded.
    edSalaryComponentId->setReadOnly(true);
    PrepareControls(this, false);  // the read-only look
}

// The next component of a run of adds keeps the group and the five items of the last one.
void TDialogEditSalaryComponent::Save()
{
    // The values are read before the base Save, so they are exactly what was saved whatever the
    // base class then does to the form.
    QStringList kept{edComponentGroup_DropdownList->Text()};
    for (TPickEdit* slot : SlotEdits())
        kept << slot->Text();
    TDialogEditEntry::Save();
    if (IsAddMode()) {
        edComponentGroup_DropdownList->SetText(kept[0]);
        for (int n = 0; n < kSlots; ++n)
            SlotEdits()[n]->SetText(kept[n + 1]);
        // Focus returns to the id, the only field the next component needs.
        edSalaryComponentId->setFocus();
    }
}
