/*
 * Edits one WHERE variant (where id, clause, additional text, order by) of a lookup template, with
 * the template's ids and tables shown read-only. When the dialog is first shown, showEvent takes
 * those ids from the browser list that opened it and the tables from the template browser in the
 * same window, and caches them in the f-fields. ShowTemplate writes the cache into the controls
 * both then and after each save through OnSaved. Validate requires only the where id and the
 * clause; SaveEntry adds or updates through the query manager.
 */
#include "admin/Dialog_EditDataRetrieverQueryWhere.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "ui/Helper.h"
#include "ui/NamedControl.h"

namespace {
// Used without a null test, so the manager must be registered when SaveEntry runs.
IDataRetrieverQuery* Queries()
{
    return TAncestorBase::Manager<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName());
}
}  // namespace

TDialogEditDataRetrieverQueryWhere::TDialogEditDataRetrieverQueryWhere(const QString& entryKey, const QString& title,
                                                                       int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditDataRetrieverQueryWhere"), entryKey, title, mode,
                       kDataRetrieverQueryWhereFields)
{
    auto* form = new QFormLayout;
    edFormId = NewNamed<QLineEdit>(this, "edFormId");
    edRetrieverId = NewNamed<QLineEdit>(this, "edRetrieverId");
    edTemplateId = NewNamed<QLineEdit>(this, "edTemplateId");
    memoTables = NewNamed<QPlainTextEdit>(this, "memoTables");
    edWhereId = NewNamed<QLineEdit>(this, "edWhereId");
    edWhereId->setMaxLength(50);
    memoWhere = NewNamed<QPlainTextEdit>(this, "memoWhere");
    memoAdditional = NewNamed<QPlainTextEdit>(this, "memoAdditional");
    memoOrderBy = NewNamed<QPlainTextEdit>(this, "memoOrderBy");
    for (QWidget* w : QList<QWidget*>{edFormId, edRetrieverId, edTemplateId, memoTables, edWhereId, memoWhere,
                                      memoAdditional, memoOrderBy})
        AddCaptionedRow(form, w);
    // memoTables gets a row but no binding below: the tables belong to the template and are only
    // shown here.
    BodyLayout()->addLayout(form);
    // The form id lives in the entry's Key; because the template ids are bound, a save takes them
    // from the controls ShowTemplate filled.
    Bind(edFormId, &TEntryDataRetrieverQueryWhere::Key);
    Bind(edRetrieverId, &TEntryDataRetrieverQueryWhere::szRetrieverId);
    Bind(edTemplateId, &TEntryDataRetrieverQueryWhere::szTemplateId);
    Bind(edWhereId, &TEntryDataRetrieverQueryWhere::szWhereId);
    Bind(memoWhere, &TEntryDataRetrieverQueryWhere::szWhere);
    Bind(memoAdditional, &TEntryDataRetrieverQueryWhere::szAdditional);
    Bind(memoOrderBy, &TEntryDataRetrieverQueryWhere::szOrderBy);
    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    // After a save the template ids are written back, so a further addition stays on the same
    // template.
    OnSaved = [this](TDialogEdit*) { ShowTemplate(); };
}

// Runs its filling once, while fFormId is still empty; a list row with an empty form id repeats it
// on every show.
void TDialogEditDataRetrieverQueryWhere::showEvent(QShowEvent* event)
{
    // The list that opened the dialog is known only now; its row names the template.
    if (fFormId.isEmpty())
        if (auto* list = qobject_cast<TFrameDataBrowser*>(BrowserFrame)) {
            fFormId = list->Value("szFormId");
            fRetrieverId = list->Value("szRetrieverId");
            fTemplateId = list->Value("szTemplateId");
            // The tables come from the current row of the template browser; at its end fTables
            // stays empty.
            if (TQuery* templates = THelper::FindBrowserQuery(
                    list->window(), QStringLiteral("FrameDataBrowserDataRetrieverQueryTemplate"));
                templates && !templates->Eof())
                fTables = templates->FieldByName("szTables").AsString();
            ShowTemplate();
        }
    // The base handler runs after the controls are filled.
    TDialogEditEntry::showEvent(event);
}

void TDialogEditDataRetrieverQueryWhere::ShowTemplate()
{
    edFormId->setText(fFormId);
    edRetrieverId->setText(fRetrieverId);
    edTemplateId->setText(fTemplateId);
    memoTables->setPlainText(fTables);
    for (QWidget* w : QList<QWidget*>{edFormId, edRetrieverId, edTemplateId, memoTables})
        THelper::SetReadOnly(w, true);
}

// The additional text and the order-by may stay empty; BuildQuery then adds no ORDER BY clause.
TRefusal TDialogEditDataRetrieverQueryWhere::Validate()
{
    if (edWhereId->text().isEmpty())
        return Refuse(QStringLiteral("MessageError__WhereIdMustBeDefined"), edWhereId);
    if (memoWhere->toPlainText().isEmpty())
        return Refuse(QStringLiteral("MessageError__WhereClauseMustBeDefined"), memoWhere);
    return Accepted();
}

std::unique_ptr<TEntryDataRetrieverQueryWhere> TDialogEditDataRetrieverQueryWhere::ReadEntry(const QString&)
{
    return nullptr;  // opened from its list only: the row holds the variant
}

void TDialogEditDataRetrieverQueryWhere::SaveEntry(const TEntryDataRetrieverQueryWhere& entry)
{
    if (IsAddMode())
        Queries()->AddQueryWhere(entry);
    else
        Queries()->UpdateQueryWhere(entry);
}

void TDialogEditDataRetrieverQueryWhere::EntryLoaded(const TEntryDataRetrieverQueryWhere&)
{
    // Only the where id needs locking here; ShowTemplate already made the template fields
    // read-only.
    THelper::SetReadOnly(edWhereId, true);
    PrepareControls(this, false);
}
