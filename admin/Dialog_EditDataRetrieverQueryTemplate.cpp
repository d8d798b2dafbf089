/*
 * Edits one stored lookup template (form id, retriever id, template id, fields, tables, key field)
 * on top of TDialogEditEntry. The constructor creates the controls, places each in a captioned
 * form row and binds it to an entry member. The base asks Validate before SaveEntry, which adds or
 * updates through the query manager found by its class name. NewEntry seeds a new template with
 * its unrestricted variant, and EntryLoaded locks the three ids once an existing entry is shown,
 * since they identify the stored row.
 */
#include "admin/Dialog_EditDataRetrieverQueryTemplate.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/NamedControl.h"

namespace {
// The manager is looked up on every call and used without a null test, so it must be registered
// whenever Validate or SaveEntry run.
IDataRetrieverQuery* Queries()
{
    return TAncestorBase::Manager<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName());
}
}  // namespace

TDialogEditDataRetrieverQueryTemplate::TDialogEditDataRetrieverQueryTemplate(const QString& entryKey,
                                                                             const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditDataRetrieverQueryTemplate"), entryKey, title, mode,
                       kDataRetrieverQueryTemplateFields)
{
    auto* form = new QFormLayout;
    edFormId = NewNamed<QLineEdit>(this, "edFormId");
    edRetrieverId = NewNamed<QLineEdit>(this, "edRetrieverId");
    edTemplateId = NewNamed<QLineEdit>(this, "edTemplateId");
    memoFields = NewNamed<QPlainTextEdit>(this, "memoFields");
    memoTables = NewNamed<QPlainTextEdit>(this, "memoTables");
    edKeyField = NewNamed<QLineEdit>(this, "edKeyField");
    for (QLineEdit* e : {edFormId, edRetrieverId})
        e->setMaxLength(100);
    for (QLineEdit* e : {edTemplateId, edKeyField})
        e->setMaxLength(50);
    // The list order is the order of the rows in the form.
    for (QWidget* w : QList<QWidget*>{edFormId, edRetrieverId, edTemplateId, memoFields, memoTables, edKeyField})
        AddCaptionedRow(form, w);
    BodyLayout()->addLayout(form);
    // The entry's Key holds the form id.
    Bind(edFormId, &TEntryDataRetrieverQueryTemplate::Key);
    Bind(edRetrieverId, &TEntryDataRetrieverQueryTemplate::szRetrieverId);
    Bind(edTemplateId, &TEntryDataRetrieverQueryTemplate::szTemplateId);
    Bind(memoFields, &TEntryDataRetrieverQueryTemplate::szFields);
    Bind(memoTables, &TEntryDataRetrieverQueryTemplate::szTables);
    Bind(edKeyField, &TEntryDataRetrieverQueryTemplate::szKeyField);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
}

// The checks run in form order, so the first empty control is the one refused.
TRefusal TDialogEditDataRetrieverQueryTemplate::Validate()
{
    // The emptiness tests take the texts as typed; the stored ids are trimmed.
    if (edFormId->text().isEmpty())
        return Refuse(QStringLiteral("MessageError__FormIdMustBeFilled"), edFormId);
    if (edRetrieverId->text().isEmpty())
        return Refuse(QStringLiteral("MessageError__RetrieverIdMustBeFilled"), edRetrieverId);
    if (edTemplateId->text().isEmpty())
        return Refuse(QStringLiteral("MessageError__TemplateIdMustBeFilled"), edTemplateId);
    // Asked only in add mode, where the ids are still editable; the trimmed ids are compared, so "
    // T1 " is refused when "T1" exists.
    if (IsAddMode() && Queries()->IsTemplateExist(edFormId->text().trimmed(), edRetrieverId->text().trimmed(),
                                                  edTemplateId->text().trimmed()))
        return Refuse(QStringLiteral("MessageError__TemplateAlreadyExist"), edTemplateId);
    if (memoFields->toPlainText().isEmpty())
        return Refuse(QStringLiteral("MessageError__FieldsMustBeFilled"), memoFields);
    if (memoTables->toPlainText().isEmpty())
        return Refuse(QStringLiteral("MessageError__TablesMustBeFilled"), memoTables);
    if (edKeyField->text().isEmpty())
        return Refuse(QStringLiteral("MessageError__KeyFieldMustBeFilled"), edKeyField);
    return Accepted();
}

std::unique_ptr<TEntryDataRetrieverQueryTemplate> TDialogEditDataRetrieverQueryTemplate::ReadEntry(const QString&)
{
    return nullptr;  // opened from its list only: the row holds the template
}

void TDialogEditDataRetrieverQueryTemplate::NewEntry(TEntryDataRetrieverQueryTemplate& entry)
{
    // Every template carries the unrestricted variant the lookup dialog offers first.
    auto all = std::make_unique<TEntryDataRetrieverQueryWhere>();
    // The variant copies the template's three ids, so it belongs to the template being created.
    all->Key = entry.Key;
    all->szRetrieverId = entry.szRetrieverId;
    all->szTemplateId = entry.szTemplateId;
    all->szWhereId = QStringLiteral("All");
    // A condition true for every row, so this variant restricts nothing.
    all->szWhere = QStringLiteral("TRUE");
    all->isDefault = true;
    // Cleared first so the new template starts with "All" as its only variant.
    entry.WhereList.clear();
    entry.WhereList.push_back(std::move(all));
}

void TDialogEditDataRetrieverQueryTemplate::SaveEntry(const TEntryDataRetrieverQueryTemplate& entry)
{
    // Add mode decides between creating the template and overwriting the stored one.
    if (IsAddMode())
        Queries()->AddQueryTemplate(entry);
    else
        Queries()->UpdateQueryTemplate(entry);
}

void TDialogEditDataRetrieverQueryTemplate::EntryLoaded(const TEntryDataRetrieverQueryTemplate&)
{
    // The three ids identify the stored template, so they are locked once an existing entry is
    // shown.
    for (QLineEdit* id : {edFormId, edRetrieverId, edTemplateId})
        id->setReadOnly(true);
    PrepareControls(this, false);
}
