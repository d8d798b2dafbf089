/*
 * Adds or edits one account of the chart of accounts, its id built digit by digit under an
 * existing parent. Key presses on the id and child-digit edits pass through fBuilder.Accepts. Each
 * change of the id runs edAccountIdChange, which turns fBuilder.Change's step into the parent,
 * name, digits and status panels. Each change of the parent refreshes its name and the grid of its
 * children. Validate checks the id, name and child digits in turn, and SaveEntry stores the id in
 * the form fBuilder.StoredId gives.
 */
#include "ledger/Dialog_EditChartOfAccount.h"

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
// The id edit's starting limit. Once the typed id matches an existing entry, edAccountIdChange
// sets it to the step's maxLength, and every change hands the current limit to fBuilder.Change.
constexpr int kDesignMaxLength = 20;
}  // namespace

TDialogEditChartOfAccount::TDialogEditChartOfAccount(const QString& entryKey, const QString& title, int mode)
    : TDialogEditEntry(QStringLiteral("DialogEditChartOfAccount"), entryKey, title, mode, kCoaFields)
{
    auto* form = new QFormLayout;
    TChartOfTreeDialog::NewParentControls(this, edParentId, memoParentName);
    edAccountId = NewNamed<QLineEdit>(this, "edAccountId");
    edAccountId->setMaxLength(kDesignMaxLength);
    lblInfoAccountIdMustBeFilled = NewNamed<QLabel>(this, "lblInfoAccountIdMustBeFilled");
    checkActive = NewNamed<QCheckBox>(this, "checkActive");
    memoAccountName = NewNamed<QPlainTextEdit>(this, "memoAccountName");
    memoAccountName->setMaximumHeight(48);
    edChildDigit = NewNamed<QLineEdit>(this, "edChildDigit");
    edChildDigit->setMaxLength(1);
    lblInfoDigitAvailable = NewNamed<QLabel>(this, "lblInfoDigitAvailable");
    edGroupDetail = NewNamed<QLineEdit>(this, "edGroupDetail");
    edGroupDetail->setReadOnly(true);
    for (QWidget* w : QList<QWidget*>{edParentId, memoParentName, edAccountId, checkActive, memoAccountName,
                                      edChildDigit, edGroupDetail})
        AddCaptionedRow(form, w);
    form->addRow(lblInfoAccountIdMustBeFilled);
    form->addRow(lblInfoDigitAvailable);
    BodyLayout()->addLayout(form);

    qryBrowser = std::make_unique<TQuery>();
    dbgBrowser = TChartOfTreeDialog::NewChildBrowser(this, qryBrowser.get(),
                                                     {"szAccountId", "szAccountName", "Detail", "Active"});
    BodyLayout()->addWidget(dbgBrowser, 1);
    StatusBar = TChartOfTreeDialog::NewStatusBar(this, fPanels);
    BodyLayout()->addWidget(StatusBar);

    // TEntry::Key belongs to the base; the cast makes it a member pointer of TEntryCoa, the entry
    // type of the other bindings.
    Bind(edAccountId, static_cast<QString TEntryCoa::*>(&TEntry::Key));
    Bind(memoAccountName, &TEntryCoa::szAccountName);
    Bind(edParentId, &TEntryCoa::szParentId);
    Bind(edChildDigit, &TEntryCoa::intChildDigit);
    Bind(checkActive, &TEntryCoa::isActive);

    edAccountId->installEventFilter(this);
    edChildDigit->installEventFilter(this);
    connect(edAccountId, &QLineEdit::textChanged, this, [this] { edAccountIdChange(); });
    connect(edParentId, &QLineEdit::textChanged, this, [this] { edParentIdChange(); });

    InitializeForm();
    BrowserFrame = FindBrowserFrame();
    lblInfoDigitAvailable->clear();
    lblInfoAccountIdMustBeFilled->clear();
    // Only when Factory() returns true are parent and id both set from entryKey. The parent goes
    // first so its name and children show before the id goes through the builder, and each handler
    // is also called directly after its setText.
    if (Factory()) {
        edParentId->setText(entryKey);
        edParentIdChange();
        edAccountId->setText(entryKey);
        edAccountIdChange();
    }
    // After a save the focus goes back to the id for the next entry, and the grid lists the
    // children of an empty parent id.
    OnSaved = [this](TDialogEdit*) {
        edAccountId->setFocus();
        ShowChildren(QString());
    };
}

ICoa* TDialogEditChartOfAccount::Coa() const
{
    return Manager<ICoa>(TCoaConstants::ManagerClassName());
}

QString TDialogEditChartOfAccount::PanelText(int panel) const
{
    return fPanels.at(panel)->text();
}

void TDialogEditChartOfAccount::SetPanel(int panel, const QString& text)
{
    fPanels.at(panel)->setText(text);
}

void TDialogEditChartOfAccount::ShowChildren(const QString& parentId)
{
    Coa()->PrepareDataBrowserChildAccount(*qryBrowser, parentId);
    dbgBrowser->Reload();
}

bool TDialogEditChartOfAccount::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == edAccountId || watched == edChildDigit) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepts judges the key against the id text: for the id edit as
        // TChartOfTreeDialog::IdBeforeKey yields it, for the child-digit edit as the id reads now.
        const QString idText =
            watched == edAccountId ? TChartOfTreeDialog::IdBeforeKey(edAccountId) : edAccountId->text();
        // Returning true swallows the key, so a character the builder refuses never reaches the
        // edit; keys that type no text are not checked.
        if (TChartOfTreeDialog::TypesText(*key) && !fBuilder.Accepts(key->key(), key->text(), idText))
            return true;
    }
    return TDialogEditEntry::eventFilter(watched, event);
}

void TDialogEditChartOfAccount::edAccountIdChange()
{
    if (fBuilding || !Factory())
        return;
    fBuilding = true;  // the handler's own changes of the id do not run it again
    const QString typed = edAccountId->text().trimmed();
    // An empty id starts over: the builder drops its completion, every field is cleared and panel
    // 2 shows the whole limit as free, 6 for the builder this dialog declares.
    if (typed.isEmpty()) {
        fBuilder.Reset();
        edParentId->clear();
        memoParentName->clear();
        edAccountId->clear();
        checkActive->setChecked(false);
        lblInfoAccountIdMustBeFilled->clear();
        memoAccountName->clear();
        edChildDigit->clear();
        lblInfoDigitAvailable->clear();
        edGroupDetail->clear();
        SetPanel(1, QString());
        SetPanel(2, QString::number(fBuilder.Limit()));
    } else {
        SetPanel(1, QString());
        // The lookup lambda fills found, so after Change it holds the entry of the last id the
        // builder looked up, or null if that id does not exist.
        std::unique_ptr<TEntryCoa> found;
        const auto step =
            fBuilder.Change(typed, edAccountId->maxLength(), [&](const QString& id) -> std::optional<int> {
                found = Coa()->GetEntry(id);
                return found ? std::optional<int>(found->intChildDigit) : std::nullopt;
            });
        // An existing id fills the form from its stored values, and the id edit's limit becomes
        // the step's maxLength; setting edParentId runs edParentIdChange through textChanged.
        if (step.found) {
            edParentId->setText(found->szParentId);
            checkActive->setChecked(found->isActive);
            memoAccountName->setPlainText(found->szAccountName);
            edChildDigit->setText(QString::number(found->intChildDigit));
            edGroupDetail->setText(THelper::GroupDetailChar(found->isParent));
            edAccountId->setMaxLength(step.maxLength);
        } else {
            edParentId->clear();
            memoParentName->clear();
            checkActive->setChecked(true);
            memoAccountName->clear();
            edChildDigit->setText(QStringLiteral("0"));
            edGroupDetail->setText(THelper::GroupDetailChar(false));
            if (step.complete)
                SetPanel(1, FormTexts().Value(QStringLiteral("Information__Completed")));
            edParentId->setText(step.parentId);
            if (step.clearId)
                edAccountId->clear();
        }
        SetPanel(2, QString::number(step.available));
    }
    // fBuilder.lastParent records the parent as this change left it, whether the id was empty or
    // not.
    fBuilder.lastParent = edParentId->text().trimmed();
    fBuilding = false;
}

void TDialogEditChartOfAccount::edParentIdChange()
{
    if (!Factory())
        return;
    const QString parentId = edParentId->text().trimmed();
    memoParentName->setPlainText(Coa()->GetAccountName(parentId));
    ShowChildren(parentId);
}

// The checks run in this order; the first that fails is returned, with the control it concerns.
TRefusal TDialogEditChartOfAccount::Validate()
{
    const QString id = edAccountId->text().trimmed();
    if (id.isEmpty())
        return Refuse(QStringLiteral("MessageError__AccountIdMustBeFilled"), edAccountId);
    if (IsAddMode() && Coa()->IsAccountExist(id))
        return Refuse(QStringLiteral("MessageError__AccountIdIsUsed"), edAccountId);
    // An edit is held to the rule too: a changed id must still be its parent's id plus the
    // parent's child digits.
    if (IsAddMode() ? !fBuilder.complete : (id != fOldAccountId && !ContinuesParent(id)))
        return Refuse(QStringLiteral("MessageError__AccountIdLengthDoesNotComplate"), edAccountId, {id});
    if (memoAccountName->toPlainText().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__AccountNameMustBeFilled"), memoAccountName);
    // CheckChildDigits weighs the child digits against the id and the builder's limit; its refusal
    // is returned as it stands.
    if (const auto refusal = TChartOfTreeDialog::CheckChildDigits(edChildDigit, id, fBuilder.Limit());
        refusal.Refused())
        return refusal;
    return Accepted();
}

bool TDialogEditChartOfAccount::ContinuesParent(const QString& id)
{
    return TChartOfTreeDialog::ContinuesParent(id, edParentId->text().trimmed(),
                                               [this](const QString& parentId) { return Coa()->GetEntry(parentId); });
}

std::unique_ptr<TEntryCoa> TDialogEditChartOfAccount::ReadEntry(const QString& key)
{
    return Coa()->GetEntry(key);
}

void TDialogEditChartOfAccount::SaveEntry(const TEntryCoa& entry)
{
    TEntryCoa stored = entry;
    stored.Key = fBuilder.StoredId(entry.Key);
    // A new account never starts as a parent. An update passes the id the entry was loaded with,
    // so a changed id still finds its row.
    if (IsAddMode()) {
        stored.isParent = false;
        Coa()->AddEntry(stored);
    } else {
        Coa()->UpdateEntry(stored, fOldAccountId);
    }
}

void TDialogEditChartOfAccount::AddEntry()
{
    SaveEntry(Entry());
}

void TDialogEditChartOfAccount::LoadEntry()
{
    // When BrowserOnParent holds for the browser frame, the child digits, active flag and id
    // become read-only before PrepareControls runs and before the base class loads the entry.
    if (TChartOfTreeDialog::BrowserOnParent(BrowserFrame)) {
        for (QWidget* w : QList<QWidget*>{edChildDigit, checkActive, edAccountId})
            THelper::SetReadOnly(w, true);
        PrepareControls(this, false);
    }
    TDialogEditEntry::LoadEntry();
    // The loaded id is kept so Validate can tell whether it changed and UpdateEntry can find the
    // stored row.
    fOldAccountId = Entry().Key;
    edGroupDetail->setText(THelper::GroupDetailChar(Entry().isParent));
}

TDialogEditChartOfAccount::~TDialogEditChartOfAccount()
{
    // The grid goes while the dataset it shows (a member, destroyed before the children) is there.
    delete dbgBrowser;
}
