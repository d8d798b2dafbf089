/*
 * Lets an administrator tick, form by form, which access rights a group holds. The constructor
 * builds an in-memory table that holds the keys needed for saving and the shown name, and binds it
 * to a grid whose only editable column is the tick. LoadEntry fills the form picker without
 * choosing a form. Picking a form makes FormChanged rebuild the rows from that form's rights
 * catalogue and the group's current grants. Save hands every row of the shown form to the group
 * manager and leaves the dialog open.
 */
#include "admin/Dialog_EditDefineAccessRight.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

#include "admin/InterfaceAccessRight.h"
#include "admin/InterfaceGroup.h"
#include "ui/Dialogs.h"
#include "ui/LineGrid.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
// Looks the group manager up by its class name on each call; nothing is cached here.
IGroup* Group()
{
    return TAncestorBase::Manager<IGroup>(TGroupConstants::ManagerClassName());
}
IAccessRight* AccessRight()
{
    return TAncestorBase::Manager<IAccessRight>(TAccessRightConstants::ManagerClassName());
}
}  // namespace

TDialogEditDefineAccessRight::TDialogEditDefineAccessRight(const QString& entryKey, const QString& title, int mode)
    : TDialogEdit(QStringLiteral("DialogEditDefineAccessRight"), entryKey, title, mode),
      tbmAccessRight(std::make_unique<TMemTable>())
{
    // The key fields come first, then the tick, the translated name shown in the grid and the
    // group id; the table is opened only after every field is added.
    for (const char* field : {"szFormId", "szAccessRightId", "szAccessRightName"})
        tbmAccessRight->AddField(QString::fromLatin1(field), TFieldType::String);
    tbmAccessRight->AddField(QStringLiteral("isAllowed"), TFieldType::Boolean);
    for (const char* field : {"AccessRightName", "szGroupId"})
        tbmAccessRight->AddField(QString::fromLatin1(field), TFieldType::String);
    tbmAccessRight->Open();

    auto* form = new QFormLayout;
    edGroupId = NewNamed<QLineEdit>(this, "edGroupId");
    edGroupId->setReadOnly(true);
    cbFormId = NewNamed<TPickEdit>(this, "cbFormId");
    cbFormId->SetDropDownList(true);
    AddCaptionedRow(form, edGroupId);
    AddCaptionedRow(form, cbFormId);
    BodyLayout()->addLayout(form);
    dbgAccessRight = NewNamed<TLineGrid>(this, "dbgAccessRight");
    dbgAccessRight->SetDataSet(tbmAccessRight.get());
    // The name column is read-only, so the tick is the one thing a user can change in a row.
    dbgAccessRight
        ->AddColumn(QStringLiteral("AccessRightName"), QStringLiteral("AccessRightName"), TLineColumnKind::Text)
        ->ReadOnly = true;
    dbgAccessRight->AddColumn(QStringLiteral("isAllowed"), QStringLiteral("isAllowed"), TLineColumnKind::Check);
    // The rows are the catalogue's: the user ticks them, never adds or removes one.
    for (QToolButton* b : {dbgAccessRight->bAddLine, dbgAccessRight->bInsertLine, dbgAccessRight->bDeleteLine})
        b->hide();
    dbgAccessRight->View()->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    BodyLayout()->addWidget(dbgAccessRight, 1);
    resize(560, 480);

    InitializeForm();
    dbgAccessRight->SetCaptions(FormTexts());
    // Each new form text rebuilds the rows. LoadEntry blocks this signal while it refills the
    // list, so filling the list does not load a form.
    connect(cbFormId, &QComboBox::currentTextChanged, this,
            [this](const QString& formId) { Attempt([&] { FormChanged(formId); }); });
}

TDialogEditDefineAccessRight::~TDialogEditDefineAccessRight() = default;

void TDialogEditDefineAccessRight::LoadEntry()
{
    edGroupId->setText(EntryKey);
    // A null list from the manager leaves the picker as it was. Index -1 leaves no form chosen, so
    // the grid stays empty until the user picks one.
    if (auto formIds = AccessRight()->GetFormIds()) {
        const QSignalBlocker quiet(cbFormId);
        cbFormId->clear();
        cbFormId->addItems(*formIds);
        cbFormId->setCurrentIndex(-1);
    }
}

void TDialogEditDefineAccessRight::FormChanged(const QString& formId)
{
    // Grants may be null, and then every right of the form shows unticked. Without a rights
    // catalogue the method returns before emptying the table.
    auto grants = Group()->GetAccessRights(edGroupId->text().trimmed(), formId);
    auto rights = AccessRight()->GetEntries(formId);
    if (!rights)
        return;
    tbmAccessRight->EmptyTable();
    for (const auto& right : *rights) {
        bool allowed = false;
        // A right is ticked when any grant has the same id, compared without letter case: a grant
        // PRINT ticks the right print. Once a match is found, the || skips the remaining
        // comparisons.
        if (grants)
            for (const auto& grant : *grants)
                allowed = allowed || grant->szAccessRightId.compare(right->szAccessRightId, Qt::CaseInsensitive) == 0;
        // The shown name is the form text keyed by the right's stored name, or that name itself
        // when no text exists for it.
        const QString shown = FormTexts().Value(right->szAccessRightName);
        tbmAccessRight->Append();
        // Each row also carries the group id, so the saved table holds complete keys.
        tbmAccessRight->FieldByName("szGroupId").SetAsString(edGroupId->text().trimmed());
        tbmAccessRight->FieldByName("szFormId").SetAsString(right->szFormId);
        tbmAccessRight->FieldByName("szAccessRightId").SetAsString(right->szAccessRightId);
        tbmAccessRight->FieldByName("szAccessRightName").SetAsString(right->szAccessRightName);
        tbmAccessRight->FieldByName("AccessRightName").SetAsString(shown.isEmpty() ? right->szAccessRightName : shown);
        tbmAccessRight->FieldByName("isAllowed").SetAsBoolean(allowed);
    }
    dbgAccessRight->Reload();
}

void TDialogEditDefineAccessRight::UpdateEntry()
{
    // With no form picked yet the table is empty: nothing is saved and no message appears.
    if (tbmAccessRight->RecordCount() == 0)
        return;
    // The unticked rows are passed along with the ticked ones, covering the whole shown form.
    Group()->SaveAccessRights(*tbmAccessRight);
    TDialogs::Information(FormTexts().Value(QStringLiteral("Information__AccessRightSavedSuccessfully")));
}

void TDialogEditDefineAccessRight::Save()
{
    UpdateEntry();  // stays open: the rights of further forms may follow
}
