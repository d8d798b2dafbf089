#pragma once

#include <array>

#include "payroll/InterfaceSalaryComponent.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TPickEdit;

// Adds or edits one salary component: its group, brief and an item in each of the five category
// slots, whose categories the settings name.
class TDialogEditSalaryComponent : public TDialogEditEntry<TEntrySalaryComponent>
{
    Q_OBJECT
public:
    static constexpr int kSlots = 5;

    TDialogEditSalaryComponent(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edSalaryComponentId;
    TPickEdit* edComponentGroup_DropdownList;
    QTabWidget* PageControl;
    QWidget* tsGeneral;
    QWidget* tsCategories;
    QPlainTextEdit* memoBrief;
    TPickEdit* edCategoryItemId_1;
    TPickEdit* edCategoryItemId_2;
    TPickEdit* edCategoryItemId_3;
    TPickEdit* edCategoryItemId_4;
    TPickEdit* edCategoryItemId_5;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntrySalaryComponent> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntrySalaryComponent& entry) override;
    void EntryLoaded(const TEntrySalaryComponent& entry) override;
    void Save() override;

private:
    ISalaryComponent* Components() const;
    std::array<TPickEdit*, kSlots> SlotEdits() const;
    void FillLists();

    // The category each slot's items come from now (the settings read at creation).
    std::array<QString, kSlots> fCategoryIds;
    // The items as loaded in edit mode: a slot whose item stays keeps its stored category.
    std::array<QString, kSlots> fLoadedItems;
};
