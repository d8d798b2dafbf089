/*
 * Dialog for one category record. The constructor lays out and binds an id edit and a brief memo.
 * The overrides fill the TDialogEditEntry hooks to validate, read, save and react to a loaded
 * record, each through the category manager. The id is checked for presence and uniqueness only
 * when adding. It is locked once an existing record is loaded, so an edit never changes the key.
 */
#include "reference/Dialog_EditCategory.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/NamedControl.h"

TDialogEditCategory::TDialogEditCategory(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditCategory"), entryKey, title, mode, kCategoryFields)
{
    auto* form = new QFormLayout;
    edCategoryId = NewNamed<QLineEdit>(this, "edCategoryId");
    edCategoryId->setMaxLength(25);
    memoBrief = NewNamed<QPlainTextEdit>(this, "memoBrief");
    AddCaptionedRow(form, edCategoryId);
    AddCaptionedRow(form, memoBrief);
    BodyLayout()->addLayout(form);

    Bind(edCategoryId, &TEntryCategory::szCategoryId);
    Bind(memoBrief, &TEntryCategory::szBrief);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

ICategory* TDialogEditCategory::Category() const
{
    return Manager<ICategory>(TCategoryConstants::ManagerClassName());
}

TRefusal TDialogEditCategory::Validate()
{
    // Edit mode skips every check: the id was locked by EntryLoaded, and the brief has no rule.
    if (!IsAddMode())
        return Accepted();
    const QString id = edCategoryId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MsgErr__CategoryIdMustBeDefined"), edCategoryId);
    if (Category()->IsEntryExist(id))
        return Refuse(QStringLiteral("MsgErr__CategoryIdAlreadyExisting"), edCategoryId);
    return Accepted();
}

std::unique_ptr<TEntryCategory> TDialogEditCategory::ReadEntry(const QString& key)
{
    return Category()->GetEntryCategory(key);
}

void TDialogEditCategory::SaveEntry(const TEntryCategory& entry)
{
    if (IsAddMode())
        Category()->InsertEntry(entry);
    else
        Category()->UpdateEntry(entry);
}

void TDialogEditCategory::EntryLoaded(const TEntryCategory&)
{
    edCategoryId->setReadOnly(true);
    PrepareControls(this, false);
}
