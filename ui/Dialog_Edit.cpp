#include "ui/Dialog_Edit.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "admin/InterfaceConfiguration.h"
#include "admin/InterfaceUser.h"
#include "framework/InterfaceFactoryObject.h"
#include "framework/ServerWait.h"
#include "ui/Dialogs.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/LanguageCaptions.h"
#include "ui/TypedNumberEdit.h"
#include "ui/WindowOpen.h"

namespace {
QPushButton* NewButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter is the window's business (its default button), not the focused button's.
    button->setAutoDefault(false);
    return button;
}

// False when the control is an amount or number editor holding a text that is no value (it has
// said so): a click with the mouse brings the focus back to it, and a check must not read it.
bool TypedValueAccepted(QWidget* control)
{
    auto* typed = qobject_cast<TTypedNumberEdit*>(control);
    return !typed || typed->AcceptTyped();
}
}  // namespace

TDialogEdit::TDialogEdit(const QString& name, const QString& entryKey, const QString& title, int mode)
    : TDialogAncestor(name), Mode(mode), EntryKey(entryKey), fTitle(title)
{
    AddBaseTexts(QStringLiteral("DialogEdit"));
    auto* layout = new QVBoxLayout(this);
    pnlTitle = new QFrame(this);
    pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    pnlTitle->setAutoFillBackground(true);
    QPalette silver = pnlTitle->palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    pnlTitle->setPalette(silver);
    lblTitle = new QLabel(pnlTitle);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(16);
    arial.setBold(true);
    lblTitle->setFont(arial);
    (new QVBoxLayout(pnlTitle))->addWidget(lblTitle);
    layout->addWidget(pnlTitle);

    fBody = new QVBoxLayout;
    layout->addLayout(fBody, 1);

    pnlAction = new QFrame(this);
    pnlAction->setObjectName(QStringLiteral("pnlAction"));
    bAdd = NewButton(pnlAction, "bAdd");
    bSave = NewButton(pnlAction, "bSave");
    bCancel = NewButton(pnlAction, "bCancel");
    auto* actions = new QHBoxLayout(pnlAction);
    actions->addStretch();
    actions->addWidget(bAdd);
    actions->addWidget(bSave);
    actions->addWidget(bCancel);
    layout->addWidget(pnlAction);
    connect(bAdd, &QPushButton::clicked, this, &TDialogEdit::bAddClick);
    connect(bSave, &QPushButton::clicked, this, &TDialogEdit::bAddClick);
    connect(bCancel, &QPushButton::clicked, this, &TDialogEdit::bCancelClick);

    if (IFactoryObject* factory = Factory()) {
        EditUserManager = factory->Get<IUser>(TUserConstants::ManagerClassName());
        EditConfigurationManager = factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    }
}

void TDialogEdit::CreateForm()
{
    TDialogAncestor::CreateForm();
    LoadTexts();
    lblTitle->setText(fTitle);
    // The window system adds the program's name (the application display name) itself.
    setWindowTitle(fTitle);
    if (IsAddMode())
        PrepareAddMode();
    else
        PrepareEditMode();
    bAdd->setVisible(Mode == 0);
    bSave->setVisible(Mode == 1);
}

void TDialogEdit::PrepareAddMode()
{
    DefaultButton = bAdd;
    PrepareControls(this, true);
}

void TDialogEdit::PrepareEditMode()
{
    DefaultButton = bSave;
    PrepareControls(this, true);
}

QWidget* TDialogEdit::FindBrowserFrame() const
{
    return THelper::FindControlOnPage(THelper::ActivePage(), THelper::DialogNameToBrowserName(this));
}

void TDialogEdit::showEvent(QShowEvent* event)
{
    TDialogAncestor::showEvent(event);
    // The buttons are made before a dialog's fields, so they lead the focus chain: unless the
    // dialog chose a control itself, the user starts in its first field, not on a button. A
    // dialog without fields (a question, the tips) keeps the focus on its button.
    if (!fFocusPlaced) {
        fFocusPlaced = true;
        QWidget* focused = focusWidget();
        if (!focused || pnlAction->isAncestorOf(focused))
            for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
                if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled() &&
                    !pnlAction->isAncestorOf(w)) {
                    if (!qobject_cast<QAbstractButton*>(w))
                        w->setFocus(Qt::TabFocusReason);
                    break;
                }
    }
    if (!fLoaded && Mode == 1) {
        fLoaded = true;
        // A record that cannot be loaded must not be edited from empty controls: saving those
        // would overwrite it with blanks.
        // What the loaded record's controls look up is read once for the load.
        if (!Attempt([this] {
                TWindowOpen open;
                LoadEntry();
            }))
            QTimer::singleShot(0, this, [this] { done(TModalResult::mrCancel); });
    }
}

void TDialogEdit::bAddClick()
{
    auto* button = qobject_cast<QAbstractButton*>(sender());
    if (!button)
        button = IsAddMode() ? bAdd : bSave;
    // A click that cannot be recorded, or is not allowed, is told and saves nothing: an error must
    // not leave the slot.
    if (!Attempt([&] {
            RecordAction(button);
            if (CheckAccessOnSave)
                CheckAccess(button);
        }))
        return;
    // An amount or a number that is no value is refused in its editor before a check reads it.
    if (!TypedValueAccepted(QApplication::focusWidget()))
        return;
    bool ready = false;
    Attempt([this, &ready] { ready = BeforeValidate(); });
    if (!ready)
        return;
    if (const TRefusal refusal = Validate(); refusal.Refused()) {
        ShowRefusal(refusal);
        return;
    }
    Attempt([this] {
        Save();
        if (OnSaved)
            OnSaved(this);
    });
}

void TDialogEdit::ShowRefusal(const TRefusal& refusal)
{
    // A control on a hidden page of a tab widget: its page comes forward first.
    for (QWidget* w = refusal.focus; w && w != this; w = w->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
    TDialogs::Error(FormatText(FormTexts().Value(refusal.key), refusal.args));
    if (refusal.focus)
        refusal.focus->setFocus();
}

void TDialogEdit::RefreshBrowser()
{
    if (auto* browser = qobject_cast<TFrameDataBrowser*>(BrowserFrame))
        browser->RefreshAgain();
}

void TDialogEdit::Save()
{
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (IsAddMode()) {
        try {
            AddEntry();
        } catch (const ESaveOutcomeUnknown&) {
            RefreshBrowser();  // the list shows whether the server kept the document
            throw;
        }
        PrepareControls(this, true);
    } else {
        try {
            UpdateEntry();
        } catch (const ESaveOutcomeUnknown&) {
            RefreshBrowser();  // the list shows whether the server kept the changes
            setResult(TModalResult::mrNone);
            throw;
        } catch (...) {
            setResult(TModalResult::mrNone);
            throw;
        }
        done(TModalResult::mrYes);
        return;
    }
    if (focused)
        focused->setFocus();
}

void TDialogEdit::bCancelClick()
{
    // A click that could not be recorded must not keep the user in the dialog.
    Attempt([this] { RecordAction(bCancel); });
    bool closing = true;
    Attempt([this, &closing] { closing = CanClose(); });
    if (closing)
        done(TModalResult::mrCancel);
}

void TDialogEdit::reject()
{
    bCancelClick();
}
