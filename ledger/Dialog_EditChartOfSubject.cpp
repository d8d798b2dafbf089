/*
 * Builds and runs the dialog that adds or edits one subject of the user's workplace, with the
 * employee it is linked to. While the id is typed, edSubjectIdChange passes it to fBuilder. When
 * the builder finds an existing subject, that subject's fields fill the form. Otherwise the form
 * is reset to a new leaf under the parent the builder worked out. Each change of the parent id
 * reloads the parent's name and the grid of its children. Validate checks the id, the name, the
 * child digits and the employee in that order, and SaveEntry always stores the subject and its
 * parent in the current workplace.
 */
#include "ledger/Dialog_EditChartOfSubject.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "ledger/Dialog_EditChartOfTree.h"
#include "reference/InterfaceEmployee.h"
#include "ui/ButtonEdit.h"
#include "ui/DataGrid.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"

namespace {
// This is the id's length limit before anything is found; once an existing subject is found,
// edSubjectIdChange replaces it with the builder's step.maxLength.
constexpr int kDesignMaxLength = 20;

// Accepts Backspace, Return and Enter, and any key whose text is a single character from 0 to 9.
// For example "7" passes, but "a" or a pasted "12" does not.
bool IsDigitKey(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return true;
    return key.text().size() == 1 && key.text()[0] >= QLatin1Char('0') && key.text()[0] <= QLatin1Char('9');
}
}  // namespace

TDialogEditChartOfSubject::TDialogEditChartOfSubject(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditChartOfSubject"), entryKey, title, mode, kCosFields)
{
    auto* form = new QFormLayout;
    TChartOfTreeDialog::NewParentControls(this, edParentId, memoParentName);
    edSubjectId = NewNamed<QLineEdit>(this, "edSubjectId");
    edSubjectId->setMaxLength(kDesignMaxLength);
    lblInfoSubjectIdMustBeFilled = NewNamed<QLabel>(this, "lblInfoSubjectIdMustBeFilled");
    checkActive = NewNamed<QCheckBox>(this, "checkActive");
    memoSubjectName = NewNamed<QPlainTextEdit>(this, "memoSubjectName");
    memoSubjectName->setMaximumHeight(48);
    edChildDigit = NewNamed<QLineEdit>(this, "edChildDigit");
    edChildDigit->setMaxLength(1);
    edGroupDetail = NewNamed<QLineEdit>(this, "edGroupDetail");
    edGroupDetail->setReadOnly(true);
    edEmployeeId = NewNamed<TButtonEdit>(this, "edEmployeeId");
    edEmployeeId->setMaxLength(25);
    edEmployeeName = NewNamed<QLineEdit>(this, "edEmployeeName");
    edEmployeeName->setReadOnly(true);
    for (QWidget* w : QList<QWidget*>{edParentId, memoParentName, edSubjectId, checkActive, memoSubjectName,
                                      edChildDigit, edGroupDetail, edEmployeeId, edEmployeeName})
        AddCaptionedRow(form, w);
    form->addRow(lblInfoSubjectIdMustBeFilled);
    BodyLayout()->addLayout(form);

    qryBrowser = std::make_unique<TQuery>();
    dbgBrowser = TChartOfTreeDialog::NewChildBrowser(
        this, qryBrowser.get(), {"szSubjectId", "szSubjectName", "szParentId", "szEmployeeName", "Detail", "Active"});
    BodyLayout()->addWidget(dbgBrowser, 1);
    StatusBar = TChartOfTreeDialog::NewStatusBar(this, fPanels);
    BodyLayout()->addWidget(StatusBar);

    Bind(edSubjectId, &TEntryCos::szSubjectId);
    Bind(memoSubjectName, &TEntryCos::szSubjectName);
    Bind(edParentId, &TEntryCos::szParentId);
    Bind(edChildDigit, &TEntryCos::intChildDigit);
    Bind(checkActive, &TEntryCos::isActive);
    Bind(edEmployeeId, &TEntryCos::szEmployeeId);
    Bind(edEmployeeName, &TEntryCos::szEmployeeName);

    edSubjectId->installEventFilter(this);
    edChildDigit->installEventFilter(this);
    edEmployeeId->installEventFilter(this);
    connect(edSubjectId, &QLineEdit::textChanged, this, [this] { edSubjectIdChange(); });
    connect(edParentId, &QLineEdit::textChanged, this, [this] { edParentIdChange(); });
    connect(edEmployeeId, &QLineEdit::editingFinished, this, [this] { edEmployeeIdExit(); });
    // A key chosen in the lookup is a change the user did not type: the name follows it as well.
    connect(edEmployeeId, &QLineEdit::textChanged, this, [this] {
        if (!edEmployeeId->hasFocus())
            edEmployeeIdExit();
    });

    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    lblInfoSubjectIdMustBeFilled->clear();
    edEmployeeId->setToolTip(FormTexts().Value(QStringLiteral("edEmployeeId_Hint")));
    // Only when Factory() is set are the managers queried. The entry key seeds both the parent and
    // the id, so the parent's name and children show and the builder starts from that key.
    if (Factory()) {
        edParentId->setText(entryKey);
        edParentIdChange();
        edSubjectId->setText(entryKey);
        edSubjectIdChange();
    }
    // After each save the focus returns to the id, and the grid lists the children of an empty
    // parent id.
    OnSaved = [this](TDialogEdit*) {
        edSubjectId->setFocus();
        ShowChildren(QString());
    };
}

ICos* TDialogEditChartOfSubject::Cos() const
{
    return Manager<ICos>(TCosConstants::ManagerClassName());
}

QString TDialogEditChartOfSubject::WorkplaceId() const
{
    // With no current user the workplace is empty, and every lookup runs against that empty id.
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

QString TDialogEditChartOfSubject::PanelText(int panel) const
{
    // at() throws std::out_of_range for any panel outside the four that NewStatusBar created.
    return fPanels.at(panel)->text();
}

void TDialogEditChartOfSubject::ShowChildren(const QString& parentId)
{
    // The query is prepared before Reload, so the grid reads the new children and not the previous
    // set.
    Cos()->PrepareDataBrowserChildSubject(*qryBrowser, WorkplaceId(), parentId);
    dbgBrowser->Reload();
}

bool TDialogEditChartOfSubject::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+D in the employee id presses its lookup button. Returning true keeps the key from
        // reaching the edit.
        if (watched == edEmployeeId && key->key() == Qt::Key_D && key->modifiers() == Qt::ControlModifier) {
            edEmployeeId->ClickButton();
            return true;
        }
        // Only keys that type text are checked: Ctrl and Alt shortcuts and cursor moves reach the
        // edit unfiltered.
        if (TChartOfTreeDialog::TypesText(*key)) {
            // The child digits take any digit; the id only 1 while it is empty.
            if (watched == edChildDigit && !IsDigitKey(*key))
                return true;
            // The builder judges the key against the id it would extend. When the whole id is
            // selected, that is an empty id, because the key replaces it.
            if (watched == edSubjectId &&
                !fBuilder.Accepts(key->key(), key->text(), TChartOfTreeDialog::IdBeforeKey(edSubjectId)))
                return true;
        }
    }
    return TDialogEditEntry::eventFilter(watched, event);
}

void TDialogEditChartOfSubject::edSubjectIdChange()
{
    if (fBuilding || !Factory())
        return;
    fBuilding = true;  // the handler's own changes of the id do not run it again
    const QString typed = edSubjectId->text().trimmed();
    // Panel 1 is cleared on every change and gets the completed text again only when the current
    // step reports completion.
    fPanels.at(1)->clear();
    // An emptied id resets the builder and the whole form. Panel 2 then shows the builder's limit
    // instead of what is still available.
    if (typed.isEmpty()) {
        fBuilder.Reset();
        for (QLineEdit* w : {edParentId, edSubjectId, edChildDigit, edGroupDetail, edEmployeeName})
            w->clear();
        edEmployeeId->clear();
        memoParentName->clear();
        memoSubjectName->clear();
        checkActive->setChecked(false);
        lblInfoSubjectIdMustBeFilled->clear();
        fPanels.at(2)->setText(QString::number(fBuilder.Limit()));
    } else {
        std::unique_ptr<TEntryCos> found;
        // The callback looks each candidate id up in the workplace and returns its child digit
        // count, or nothing when the id is missing. found keeps the entry from the most recent
        // lookup.
        const auto step =
            fBuilder.Change(typed, edSubjectId->maxLength(), [&](const QString& id) -> std::optional<int> {
                found = Cos()->GetEntry(WorkplaceId(), id);
                return found ? std::optional<int>(found->intChildDigit) : std::nullopt;
            });
        // This branch dereferences found, so it relies on step.found being set only after a lookup
        // that returned an entry.
        if (step.found) {
            // Setting the parent text fires textChanged, so edParentIdChange reloads the parent's
            // name and the grid here; only edSubjectIdChange is held back by fBuilding.
            edParentId->setText(found->szParentId);
            checkActive->setChecked(found->isActive);
            memoSubjectName->setPlainText(found->szSubjectName);
            edChildDigit->setText(QString::number(found->intChildDigit));
            edGroupDetail->setText(THelper::GroupDetailChar(found->isParent));
            edEmployeeId->setText(found->szEmployeeId);
            edEmployeeName->setText(found->szEmployeeName);
            // For an existing subject the id is capped at the length the builder reports for it.
            edSubjectId->setMaxLength(step.maxLength);
        } else {
            // An unknown id starts out as a new leaf: active, with 0 child digits and no employee.
            edParentId->clear();
            memoParentName->clear();
            checkActive->setChecked(true);
            memoSubjectName->clear();
            edChildDigit->setText(QStringLiteral("0"));
            edGroupDetail->setText(THelper::GroupDetailChar(false));
            edEmployeeId->clear();
            edEmployeeName->clear();
            if (step.complete)
                fPanels.at(1)->setText(FormTexts().Value(QStringLiteral("Information__Completed")));
            // The builder's parent is set after the fields are cleared, and its textChanged
            // reloads the parent's name and the child grid.
            edParentId->setText(step.parentId);
            // Clearing the id fires textChanged again, but fBuilding is still true, so the handler
            // does not run a second time.
            if (step.clearId)
                edSubjectId->clear();
        }
        fPanels.at(2)->setText(QString::number(step.available));
    }
    // The builder keeps the parent left by this step, for use by the next change.
    fBuilder.lastParent = edParentId->text().trimmed();
    fBuilding = false;
}

void TDialogEditChartOfSubject::edParentIdChange()
{
    if (!Factory())
        return;
    const QString parentId = edParentId->text().trimmed();
    // An empty parent id is looked up too, and the name then shows whatever the manager returns
    // for it.
    memoParentName->setPlainText(Cos()->GetSubjectName(WorkplaceId(), parentId));
    ShowChildren(parentId);
}

void TDialogEditChartOfSubject::edEmployeeIdExit()
{
    if (!Factory())
        return;
    QString name;
    // The name comes back through the out parameter. Validate treats an empty name as an unknown
    // employee.
    Manager<IEmployee>(TEmployeeConstants::ManagerClassName())->GetEmployeeName(edEmployeeId->text().trimmed(), name);
    edEmployeeName->setText(name);
}

TRefusal TDialogEditChartOfSubject::Validate()
{
    const QString id = edSubjectId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__SubjectIdMustBeFilled"), edSubjectId);
    // The existence check applies only when adding. When editing, the stored row with this id is
    // the one being changed.
    if (IsAddMode() && Cos()->IsSubjectExist(WorkplaceId(), id))
        return Refuse(QStringLiteral("MessageError__SubjectIdExist"), edSubjectId);
    // When adding, the builder must report the id complete. When editing, an unchanged id passes,
    // and a changed one must be the parent's id plus exactly the parent's child digits: with
    // parent "11" and 2 child digits, "1105" passes but "115" is refused.
    if (IsAddMode() ? !fBuilder.complete : (id != fOldSubjectId && !ContinuesParent(id)))
        return Refuse(QStringLiteral("MessageError__SubjectIdLengthDoesNotComplate"), edSubjectId, {id});
    if (memoSubjectName->toPlainText().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__SubjectNameMustBeFilled"), memoSubjectName);
    // The builder's limit is the most digits an id can have, so the new child digits must fit
    // within it.
    if (const auto refusal = TChartOfTreeDialog::CheckChildDigits(edChildDigit, id, fBuilder.Limit());
        refusal.Refused())
        return refusal;
    // The name is looked up again: an id typed and never left still names its employee.
    edEmployeeIdExit();
    if (edEmployeeName->text().isEmpty())
        return Refuse(QStringLiteral("MessageError__EmployeeNameEmpty"), edEmployeeId,
                      {edEmployeeId->text().trimmed()});
    return Accepted();
}

bool TDialogEditChartOfSubject::ContinuesParent(const QString& id)
{
    return TChartOfTreeDialog::ContinuesParent(id, edParentId->text().trimmed(), [this](const QString& parentId) {
        return Cos()->GetEntry(WorkplaceId(), parentId);
    });
}

std::unique_ptr<TEntryCos> TDialogEditChartOfSubject::ReadEntry(const QString& key)
{
    return Cos()->GetEntry(WorkplaceId(), key);
}

void TDialogEditChartOfSubject::SaveEntry(const TEntryCos& entry)
{
    // Subjects are always created and changed in the user's workplace, and so are their parents.
    TEntryCos stored = entry;
    stored.szSubjectWpId = WorkplaceId();
    stored.szParentWpId = WorkplaceId();
    if (IsAddMode()) {
        // A new subject always starts as a leaf, with no children under it.
        stored.isParent = false;
        Cos()->AddEntry(stored);
    } else {
        // The workplace and id as loaded are the key, so the stored row is still found after the
        // id has been edited.
        Cos()->UpdateEntry(stored, fOldWorkplaceId, fOldSubjectId);
    }
}

void TDialogEditChartOfSubject::LoadEntry()
{
    // When the list that opened the dialog stands on a parent, the id, the active flag and the
    // child digits are locked, so a node that has children keeps them.
    if (TChartOfTreeDialog::BrowserOnParent(BrowserFrame)) {
        for (QWidget* w : QList<QWidget*>{edChildDigit, checkActive, edSubjectId})
            THelper::SetReadOnly(w, true);
        PrepareControls(this, false);
    }
    TDialogEditEntry::LoadEntry();
    // fOldWorkplaceId and fOldSubjectId are taken from Entry() after the base load. Validate and
    // SaveEntry then use them as the entry's original key.
    fOldWorkplaceId = Entry().szSubjectWpId;
    fOldSubjectId = Entry().szSubjectId;
    // The group detail is shown from isParent, a value the form binds to no widget.
    edGroupDetail->setText(THelper::GroupDetailChar(Entry().isParent));
}

TDialogEditChartOfSubject::~TDialogEditChartOfSubject()
{
    // The grid goes while the dataset it shows (a member, destroyed before the children) is there.
    delete dbgBrowser;
}
