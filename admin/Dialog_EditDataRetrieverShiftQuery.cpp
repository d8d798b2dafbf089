/*
 * Lets the user choose which template and WHERE variant a (form, retriever) lookup uses, with the
 * retriever id as EntryKey. LoadEntry reads the current last-used entry and the templates from the
 * query manager, fills the template list and selects the last-used template. Each template change
 * shows its parts and refills the variant list; each variant change shows the clause, the
 * additional text and the order-by. UpdateEntry stores the chosen pair with UpdateLastUsed.
 * LoadEntry and UpdateEntry need QueryManager, which only a factory sets.
 */
#include "admin/Dialog_EditDataRetrieverShiftQuery.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "framework/InterfaceFactoryObject.h"
#include "ui/Dialogs.h"
#include "ui/PickEdit.h"

namespace {
template <typename TControl>
TControl* NewControl(QWidget* parent, const char* name)
{
    auto* control = new TControl(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The memos only display the chosen parts; Tab moves focus instead of inserting a tab character.
QPlainTextEdit* NewMemo(QWidget* parent, const char* name)
{
    auto* memo = NewControl<QPlainTextEdit>(parent, name);
    memo->setReadOnly(true);
    memo->setTabChangesFocus(true);
    memo->setFixedHeight(52);
    return memo;
}
}  // namespace

TDialogEditDataRetrieverShiftQuery::TDialogEditDataRetrieverShiftQuery(const QString& formId, const QString& title,
                                                                       const QString& retrieverId)
    : TDialogEdit(QStringLiteral("DialogEditDataRetrieverShiftQuery"), retrieverId, title, 1), FormId(formId)
{
    auto* form = new QFormLayout;
    // The buddy ties each label to its control, so the label's mnemonic moves focus there.
    auto row = [&](QLabel*& label, const char* labelName, QWidget* control) {
        label = NewControl<QLabel>(this, labelName);
        label->setBuddy(control);
        form->addRow(label, control);
    };
    cbTemplateId = NewControl<TPickEdit>(this, "cbTemplateId");
    cbTemplateId->SetDropDownList(true);
    row(lblTemplateId, "lblTemplateId", cbTemplateId);
    memoFields = NewMemo(this, "memoFields");
    row(lblFields, "lblFields", memoFields);
    memoTables = NewMemo(this, "memoTables");
    row(lblTables, "lblTables", memoTables);
    edKeyField = NewControl<QLineEdit>(this, "edKeyField");
    edKeyField->setReadOnly(true);
    row(lblKeyField, "lblKeyField", edKeyField);
    cbWhereId = NewControl<TPickEdit>(this, "cbWhereId");
    cbWhereId->SetDropDownList(true);
    row(lblWhereId, "lblWhereId", cbWhereId);
    memoWhere = NewMemo(this, "memoWhere");
    row(lblWhere, "lblWhere", memoWhere);
    memoAdditional = NewMemo(this, "memoAdditional");
    row(lblAdditional, "lblAdditional", memoAdditional);
    memoOrderBy = NewMemo(this, "memoOrderBy");
    row(lblOrderBy, "lblOrderBy", memoOrderBy);
    BodyLayout()->addLayout(form);
    resize(520, 480);

    // Without a factory QueryManager stays null.
    if (IFactoryObject* factory = Factory())
        QueryManager = factory->Get<IDataRetrieverQuery>(TDataRetrieverQueryConstants::ManagerClassName());
    InitializeForm();
    // Every change of the choice, by the user or by loading, shows the chosen parts.
    connect(cbTemplateId, &TPickEdit::currentIndexChanged, this,
            &TDialogEditDataRetrieverShiftQuery::cbTemplateIdSelectionChange);
    connect(cbWhereId, &TPickEdit::currentIndexChanged, this,
            &TDialogEditDataRetrieverShiftQuery::cbWhereIdSelectionChange);
}

void TDialogEditDataRetrieverShiftQuery::LoadTexts()
{
    // The base texts are loaded first, then this dialog's two messages.
    TDialogEdit::LoadTexts();
    TemplateIdUndefinedText = FormTexts().Value(QStringLiteral("MessageError__TemplateIdUndefined"));
    WhereIdUndefinedText = FormTexts().Value(QStringLiteral("MessageError__WhereIdUndefined"));
}

void TDialogEditDataRetrieverShiftQuery::LoadEntry()
{
    // A null last-used entry leaves both lists with nothing selected.
    LastUsed = QueryManager->GetLastUsed(FormId, EntryKey);
    Templates = QueryManager->GetQueryTemplates(FormId, EntryKey);
    // Cleared first so a repeated load does not add the templates twice.
    cbTemplateId->clear();
    if (Templates)
        for (const auto& t : *Templates)
            cbTemplateId->addItem(t->szTemplateId);
    cbTemplateId->SetText(LastUsed ? LastUsed->szTemplateId : QString());
    // Called directly because SetText may leave the index unchanged, and then no change signal
    // fills the memos.
    cbTemplateIdSelectionChange();
}

void TDialogEditDataRetrieverShiftQuery::cbTemplateIdSelectionChange()
{
    CurrentTemplate = nullptr;
    const QString id = cbTemplateId->Text();
    // With duplicate template ids the last match wins.
    if (Templates)
        for (const auto& t : *Templates)
            if (t->szTemplateId == id)
                CurrentTemplate = t.get();
    memoFields->setPlainText(CurrentTemplate ? CurrentTemplate->szFields : QString());
    edKeyField->setText(CurrentTemplate ? CurrentTemplate->szKeyField : QString());
    memoTables->setPlainText(CurrentTemplate ? CurrentTemplate->szTables : QString());

    cbWhereId->clear();
    memoWhere->clear();
    memoAdditional->clear();
    memoOrderBy->clear();
    if (!CurrentTemplate)
        return;
    for (const auto& w : CurrentTemplate->WhereList)
        cbWhereId->addItem(w->szWhereId);
    // Example: every template gets a variant "All", so if the last-used pair is (T1, All),
    // choosing T2 also selects its "All"; an id missing from this template, or no last-used entry,
    // gives -1 and no selection.
    cbWhereId->setCurrentIndex(LastUsed ? cbWhereId->findText(LastUsed->szWhereId, Qt::MatchExactly) : -1);
    // Same reason as in LoadEntry: an unchanged index sends no signal.
    cbWhereIdSelectionChange();
}

void TDialogEditDataRetrieverShiftQuery::cbWhereIdSelectionChange()
{
    const TEntryDataRetrieverQueryWhere* where = nullptr;
    const QString id = cbWhereId->Text();
    // An empty text or an unknown id leaves where null and clears the three memos.
    if (CurrentTemplate)
        for (const auto& w : CurrentTemplate->WhereList)
            if (w->szWhereId == id)
                where = w.get();
    memoWhere->setPlainText(where ? where->szWhere : QString());
    memoAdditional->setPlainText(where ? where->szAdditional : QString());
    memoOrderBy->setPlainText(where ? where->szOrderBy : QString());
}

TRefusal TDialogEditDataRetrieverShiftQuery::Validate()
{
    // Both choices are needed because the stored pair must name a template and one of its
    // variants.
    if (cbTemplateId->Text().isEmpty())
        return Refuse(QStringLiteral("MessageError__TemplateIdUndefined"), cbTemplateId);
    if (cbWhereId->Text().isEmpty())
        return Refuse(QStringLiteral("MessageError__WhereIdUndefined"), cbWhereId);
    return Accepted();
}

void TDialogEditDataRetrieverShiftQuery::UpdateEntry()
{
    // A fresh entry: only the form id, retriever id and the chosen pair are set. After the save,
    // the lookup dialog rereads its last-used entry, so its next search runs the new pair.
    TEntryDataRetrieverQueryLastUsed entry;
    entry.Key = FormId;
    entry.szRetrieverId = EntryKey;
    entry.szTemplateId = cbTemplateId->Text();
    entry.szWhereId = cbWhereId->Text();
    QueryManager->UpdateLastUsed(entry);
}
