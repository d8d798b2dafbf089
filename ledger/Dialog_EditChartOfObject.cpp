/*
 * Adds or edits one object of the chart of objects in the current user's workplace, its id built
 * digit by digit under an existing parent. fBuilder filters the key presses of the id and
 * child-digit edits. It also turns each change of the id into a step that edObjectIdChange spreads
 * over the parent, name, digits and status panels, while a change of the parent refreshes its name
 * and the child grid. Every lookup, check and save goes through Coo() with WorkplaceId(), and the
 * loaded workplace and id are kept so an update can find the row it came from.
 */
#include "ledger/Dialog_EditChartOfObject.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "ledger/Dialog_EditChartOfTree.h"
#include "ui/DataGrid.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"

namespace {
// Limit of the id edit until a matched existing entry narrows it to the step's maxLength.
constexpr int kDesignMaxLength = 20;
}  // namespace

TDialogEditChartOfObject::TDialogEditChartOfObject(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditChartOfObject"), entryKey, title, mode, kCooFields)
{
    auto* form = new QFormLayout;
    TChartOfTreeDialog::NewParentControls(this, edParentId, memoParentName);
    edObjectId = NewNamed<QLineEdit>(this, "edObjectId");
    edObjectId->setMaxLength(kDesignMaxLength);
    lblInfoObjectIdMustBeFilled = NewNamed<QLabel>(this, "lblInfoObjectIdMustBeFilled");
    checkActive = NewNamed<QCheckBox>(this, "checkActive");
    memoObjectName = NewNamed<QPlainTextEdit>(this, "memoObjectName");
    memoObjectName->setMaximumHeight(48);
    edChildDigit = NewNamed<QLineEdit>(this, "edChildDigit");
    edChildDigit->setMaxLength(1);
    edGroupDetail = NewNamed<QLineEdit>(this, "edGroupDetail");
    edGroupDetail->setReadOnly(true);
    for (QWidget* w : QList<QWidget*>{edParentId, memoParentName, edObjectId, checkActive, memoObjectName, edChildDigit,
                                      edGroupDetail})
        AddCaptionedRow(form, w);
    form->addRow(lblInfoObjectIdMustBeFilled);
    BodyLayout()->addLayout(form);

    qryBrowser = std::make_unique<TQuery>();
    // The grid lists the parent's children from qryBrowser, owned here, and adds a calculated
    // CompositeKey column joining szObjectWpId and szObjectId.
    dbgBrowser = TChartOfTreeDialog::NewChildBrowser(
        this, qryBrowser.get(), {"szObjectId", "szObjectName", "Active", "Detail"},
        {{QStringLiteral("CompositeKey"), TCalculatedColumn::Concat({"szObjectWpId", "szObjectId"})}});
    BodyLayout()->addWidget(dbgBrowser, 1);
    StatusBar = TChartOfTreeDialog::NewStatusBar(this, fPanels);
    BodyLayout()->addWidget(StatusBar);

    Bind(edObjectId, &TEntryCoo::szObjectId);
    Bind(memoObjectName, &TEntryCoo::szObjectName);
    // The shared chart fields are members of TEntryChart; each cast makes them member pointers of
    // TEntryCoo to match the other bindings.
    Bind(edParentId, static_cast<QString TEntryCoo::*>(&TEntryChart::szParentId));
    Bind(edChildDigit, static_cast<qint16 TEntryCoo::*>(&TEntryChart::intChildDigit));
    Bind(checkActive, static_cast<bool TEntryCoo::*>(&TEntryChart::isActive));

    edObjectId->installEventFilter(this);
    edChildDigit->installEventFilter(this);
    connect(edObjectId, &QLineEdit::textChanged, this, [this] { edObjectIdChange(); });
    connect(edParentId, &QLineEdit::textChanged, this, [this] { edParentIdChange(); });

    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    lblInfoObjectIdMustBeFilled->clear();
    // Only when Factory() returns true are the parent and then the id set from entryKey, each
    // followed by a direct call of its handler.
    if (Factory()) {
        edParentId->setText(entryKey);
        edParentIdChange();
        edObjectId->setText(entryKey);
        edObjectIdChange();
    }
    // After a save the focus returns to the id, and the grid lists the children of an empty parent
    // id.
    OnSaved = [this](TDialogEdit*) {
        edObjectId->setFocus();
        ShowChildren(QString());
    };
}

ICoo* TDialogEditChartOfObject::Coo() const
{
    return Manager<ICoo>(TCooConstants::ManagerClassName());
}

QString TDialogEditChartOfObject::WorkplaceId() const
{
    // With no current user the workplace is empty, and every lookup below is made with it.
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

QString TDialogEditChartOfObject::PanelText(int panel) const
{
    return fPanels.at(panel)->text();
}

void TDialogEditChartOfObject::ShowChildren(const QString& parentId)
{
    Coo()->PrepareDataBrowserChildObject(*qryBrowser, WorkplaceId(), parentId);
    dbgBrowser->Reload();
}

bool TDialogEditChartOfObject::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == edObjectId || watched == edChildDigit) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The builder judges the key against IdBeforeKey's text in the id edit and against the
        // whole id in the child-digit edit; a refused key is swallowed by returning true.
        const QString idText = watched == edObjectId ? TChartOfTreeDialog::IdBeforeKey(edObjectId) : edObjectId->text();
        if (TChartOfTreeDialog::TypesText(*key) && !fBuilder.Accepts(key->key(), key->text(), idText))
            return true;
    }
    return TDialogEditEntry::eventFilter(watched, event);
}

void TDialogEditChartOfObject::edObjectIdChange()
{
    if (fBuilding || !Factory())
        return;
    fBuilding = true;  // the handler's own changes of the id do not run it again
    const QString typed = edObjectId->text().trimmed();
    // Panel 1 is cleared on every change, so the completion notice stays only while the step says
    // complete.
    fPanels.at(1)->clear();
    // An empty id resets the builder and the form; panel 2 then shows the whole limit as free.
    if (typed.isEmpty()) {
        fBuilder.Reset();
        for (QLineEdit* w : {edParentId, edObjectId, edChildDigit, edGroupDetail})
            w->clear();
        memoParentName->clear();
        memoObjectName->clear();
        checkActive->setChecked(false);
        lblInfoObjectIdMustBeFilled->clear();
        fPanels.at(2)->setText(QString::number(fBuilder.Limit()));
    } else {
        // found ends up holding the entry of the last id the lambda looked up in the workplace, or
        // null.
        std::unique_ptr<TEntryCoo> found;
        const auto step = fBuilder.Change(typed, edObjectId->maxLength(), [&](const QString& id) -> std::optional<int> {
            found = Coo()->GetEntry(WorkplaceId(), id);
            return found ? std::optional<int>(found->intChildDigit) : std::nullopt;
        });
        // An existing id fills the form and caps the id edit at the step's maxLength; setting
        // edParentId refreshes the parent's name and children through textChanged.
        if (step.found) {
            edParentId->setText(found->szParentId);
            checkActive->setChecked(found->isActive);
            memoObjectName->setPlainText(found->szObjectName);
            edChildDigit->setText(QString::number(found->intChildDigit));
            edGroupDetail->setText(THelper::GroupDetailChar(found->isParent));
            edObjectId->setMaxLength(step.maxLength);
        } else {
            edParentId->clear();
            memoParentName->clear();
            checkActive->setChecked(true);
            memoObjectName->clear();
            edChildDigit->setText(QStringLiteral("0"));
            edGroupDetail->setText(THelper::GroupDetailChar(false));
            if (step.complete)
                fPanels.at(1)->setText(FormTexts().Value(QStringLiteral("Information__Completed")));
            edParentId->setText(step.parentId);
            if (step.clearId)
                edObjectId->clear();
        }
        fPanels.at(2)->setText(QString::number(step.available));
    }
    // fBuilder.lastParent records the parent as this change left it.
    fBuilder.lastParent = edParentId->text().trimmed();
    fBuilding = false;
}

void TDialogEditChartOfObject::edParentIdChange()
{
    if (!Factory())
        return;
    const QString parentId = edParentId->text().trimmed();
    memoParentName->setPlainText(Coo()->GetObjectName(WorkplaceId(), parentId));
    ShowChildren(parentId);
}

TRefusal TDialogEditChartOfObject::Validate()
{
    const QString id = edObjectId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__ObjectIdMustBeFilled"), edObjectId);
    // The check for a taken id uses the id as it will be stored and the user's workplace, and
    // applies to adds only.
    if (IsAddMode() && Coo()->IsObjectExist(WorkplaceId(), fBuilder.StoredId(id)))
        return Refuse(QStringLiteral("MessageError__ObjectIdIsUsed"), edObjectId);
    // An edit is held to the rule too: a changed id must still continue its parent.
    if (IsAddMode() ? !fBuilder.complete : (id != fOldObjectId && !ContinuesParent(id)))
        return Refuse(QStringLiteral("MessageError__ObjectIdLengthDoesNotComplate"), edObjectId, {id});
    if (memoObjectName->toPlainText().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__ObjectNameMustBeFilled"), memoObjectName);
    // CheckChildDigits weighs the child digits against the id and the builder's limit, and its
    // refusal is returned unchanged.
    if (const auto refusal = TChartOfTreeDialog::CheckChildDigits(edChildDigit, id, fBuilder.Limit());
        refusal.Refused())
        return refusal;
    return Accepted();
}

bool TDialogEditChartOfObject::ContinuesParent(const QString& id)
{
    // The changed id is checked against the parent now in edParentId, read in the user's
    // workplace.
    return TChartOfTreeDialog::ContinuesParent(id, edParentId->text().trimmed(), [this](const QString& parentId) {
        return Coo()->GetEntry(WorkplaceId(), parentId);
    });
}

std::unique_ptr<TEntryCoo> TDialogEditChartOfObject::ReadEntry(const QString& key)
{
    return Coo()->GetEntry(WorkplaceId(), key);
}

void TDialogEditChartOfObject::SaveEntry(const TEntryCoo& entry)
{
    // Objects are always created and changed in the user's workplace, and so are their parents.
    TEntryCoo stored = entry;
    stored.szObjectWpId = WorkplaceId();
    stored.szParentWpId = WorkplaceId();
    stored.szObjectId = fBuilder.StoredId(entry.szObjectId);
    // A new object never starts as a parent; an update passes the workplace and id it was loaded
    // with, the key of the row to change.
    if (IsAddMode()) {
        stored.isParent = false;
        Coo()->AddEntry(stored);
    } else {
        Coo()->UpdateEntry(stored, fOldWorkplaceId, fOldObjectId);
    }
}

void TDialogEditChartOfObject::LoadEntry()
{
    // When BrowserOnParent holds for the browser frame, the child digits, active flag and id are
    // locked before PrepareControls and the base load.
    if (TChartOfTreeDialog::BrowserOnParent(BrowserFrame)) {
        for (QWidget* w : QList<QWidget*>{edChildDigit, checkActive, edObjectId})
            THelper::SetReadOnly(w, true);
        PrepareControls(this, false);
    }
    TDialogEditEntry::LoadEntry();
    // The loaded workplace and id are kept for SaveEntry's update and for Validate's check of a
    // changed id.
    fOldWorkplaceId = Entry().szObjectWpId;
    fOldObjectId = Entry().szObjectId;
    edGroupDetail->setText(THelper::GroupDetailChar(Entry().isParent));
}

TDialogEditChartOfObject::~TDialogEditChartOfObject()
{
    // The grid goes while the dataset it shows (a member, destroyed before the children) is there.
    delete dbgBrowser;
}
