/*
 * Dialog for one item of a category, where the entry key passed to the constructor is the category
 * id, not the item id. That key fills the read-only category edit, is stamped on new entries by
 * NewEntry and picks the category for ReadEntry. The OnSaved handler writes it back after each
 * save, so consecutive items added from one dialog keep their category.
 */
#include "reference/Dialog_EditCategoryItem.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/NamedControl.h"

TDialogEditCategoryItem::TDialogEditCategoryItem(const QString& categoryId, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditCategoryItem"), categoryId, title, mode, kCategoryItemFields)
{
    auto* form = new QFormLayout;
    edCategoryId = NewNamed<QLineEdit>(this, "edCategoryId");
    edCategoryId->setReadOnly(true);
    edCategoryItemId = NewNamed<QLineEdit>(this, "edCategoryItemId");
    edCategoryItemId->setMaxLength(25);
    memoBrief = NewNamed<QPlainTextEdit>(this, "memoBrief");
    for (QWidget* w : QList<QWidget*>{edCategoryId, edCategoryItemId, memoBrief})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);

    Bind(edCategoryId, &TEntryCategoryItem::szCategoryId);
    Bind(edCategoryItemId, &TEntryCategoryItem::szCategoryItemId);
    Bind(memoBrief, &TEntryCategoryItem::szBrief);
    // The add-mode base clears the edits after each save; the category stays.
    OnSaved = [this](TDialogEdit*) { edCategoryId->setText(EntryKey); };
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    // Written last in the constructor, so the category edit holds EntryKey whatever the form setup
    // wrote to it before.
    edCategoryId->setText(EntryKey);
}

ICategory* TDialogEditCategoryItem::Category() const
{
    return Manager<ICategory>(TCategoryConstants::ManagerClassName());
}

TRefusal TDialogEditCategoryItem::Validate()
{
    // Checked in both modes, with no control passed to Refuse, because the category edit is
    // read-only and the user cannot correct it.
    if (edCategoryId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MsgErr__InvalidCategoryId"));
    if (!IsAddMode())
        return Accepted();
    const QString id = edCategoryItemId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MsgErr__CategoryItemIdMustBeDefined"), edCategoryItemId);
    // Item ids are unique over all categories.
    if (Category()->IsEntryItemExist(id))
        return Refuse(QStringLiteral("MsgErr__CategoryItemIdAlreadyExisting"), edCategoryItemId);
    return Accepted();
}

std::unique_ptr<TEntryCategoryItem> TDialogEditCategoryItem::ReadEntry(const QString& key)
{
    // EntryKey selects the category and key selects the item within it.
    return Category()->GetEntryCategoryItem(EntryKey, key);
}

void TDialogEditCategoryItem::SaveEntry(const TEntryCategoryItem& entry)
{
    if (IsAddMode())
        Category()->InsertEntryItem(entry);
    else
        Category()->UpdateEntryItem(entry);
}

void TDialogEditCategoryItem::NewEntry(TEntryCategoryItem& entry)
{
    entry.szCategoryId = EntryKey;
}

void TDialogEditCategoryItem::EntryLoaded(const TEntryCategoryItem&)
{
    edCategoryItemId->setReadOnly(true);
    PrepareControls(this, false);
}
