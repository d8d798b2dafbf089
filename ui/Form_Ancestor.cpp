/*
 * Implements the common window base. The constructor names the dialog, sets its font and builds
 * the base state, and InitializeForm runs CreateForm once, called either by the subclass or by
 * showEvent. CreateForm applies the texts, binds the lookup buttons, installs this window as the
 * event filter on every non-window child and applies the number formats. The filter gives
 * KeyDownHook the first look at a key, then turns Enter in line-style edits into a click on
 * DefaultButton. Activation and deactivation write the window name to the status bar through
 * ShowStatusName.
 */
#include "ui/Form_Ancestor.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "ui/DateEdit.h"
#include "ui/LanguageCaptions.h"
#include "ui/PickEdit.h"
#include "ui/TypedNumberEdit.h"

namespace {
// Plain, button, currency, pick and spin edits take Enter as "click the default button"; memos,
// date and mask edits keep it.
bool TakesEnterForDefault(const QObject* o)
{
    // A pick edit or spin box takes Enter also when the focused widget is its direct child, such
    // as the line edit inside a spin box; the loop checks the object and one parent only.
    for (const QObject* w = o; w; w = w->parent()) {
        if (qobject_cast<const TPickEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
            return true;
        if (w != o)
            break;
    }
    const auto* edit = qobject_cast<const QLineEdit*>(o);
    // Other line edits take Enter unless they are date edits or have an input mask.
    return edit && !qobject_cast<const TDateEdit*>(o) && edit->inputMask().isEmpty();
}

void FocusNextEnabled(QWidget* control)
{
    QWidget* parent = control->parentWidget();
    QWidget* next = THelper::NextControlByTabOrder(control);
    // Walks the tab order past disabled or hidden controls and stops when it wraps back to the
    // control or reaches the parent; in either case the focus stays where it is.
    while (next && next != parent && next != control && !(next->isEnabled() && next->isVisible()))
        next = THelper::NextControlByTabOrder(next);
    if (next && next != parent && next != control)
        next->setFocus(Qt::TabFocusReason);
}
}  // namespace

TFormAncestor::TFormAncestor(const QString& name, QWidget* parent) : QDialog(parent)
{
    setObjectName(name);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    CreateBase(name);
    // Without formats the grid decimals keep their default of 2.
    if (HasFormats())
        GridCurrencyDecimals = FormatNumber.intGridCurrencyDecimalPlaces;
    setWindowTitle(QApplication::applicationDisplayName());
}

void TFormAncestor::InitializeForm()
{
    // The flag makes a second call, such as the one from showEvent after a subclass already called
    // it, do nothing.
    if (fInitialized)
        return;
    fInitialized = true;
    CreateForm();
}

void TFormAncestor::CreateForm()
{
    ApplyTexts(this, fTexts);
    THelper::AssignLookupButtons(
        this, [this](QObject* control) { OpenLookup(control); }, this);
    HookKeys(this);
    if (HasFormats())
        THelper::ApplyNumberFormat(this, FormatNumber);
}

void TFormAncestor::HookKeys(QObject* root)
{
    for (QObject* child : root->children()) {
        // Separate windows are skipped, so a child dialog's keys go to its own filter.
        if (!child->isWidgetType() || static_cast<QWidget*>(child)->isWindow())
            continue;
        child->installEventFilter(this);
        HookKeys(child);
    }
}

bool TFormAncestor::KeyDownHook(QKeyEvent*)
{
    return false;
}

bool TFormAncestor::eventFilter(QObject* watched, QEvent* event)
{
    // Only the focused control's copy of a key counts: an unused key travels on to the parents.
    if (event->type() != QEvent::KeyPress || watched != QApplication::focusWidget())
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (KeyDownHook(key))
        return true;
    // Return and keypad Enter are handled the same.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && TakesEnterForDefault(watched)) {
        // An amount or a number that is not one is refused where it was typed, before the button
        // reads it.
        if (auto* typed = qobject_cast<TTypedNumberEdit*>(watched); typed && !typed->AcceptTyped())
            return true;
        // Enter is consumed even when there is no default button, so the edit never receives it.
        if (DefaultButton)
            DefaultButton->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormAncestor::PrepareControls(QObject* root, bool clear)
{
    // The two callbacks let THelper move the focus past a control and show a control's name in the
    // status bar.
    THelper::PrepareControls(root, clear, FocusNextEnabled,
                             [](QWidget* control) { ShowStatusName(control->objectName()); });
}

void TFormAncestor::OpenLookup(QObject* control)
{
    RunLookupOpener(this, control);
}

bool TFormAncestor::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        ShowStatusName(objectName());
    else if (event->type() == QEvent::WindowDeactivate)
        ShowStatusName(QString());
    return QDialog::event(event);
}

void TFormAncestor::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
}

void TFormAncestor::showEvent(QShowEvent* event)
{
    // A window whose class never called InitializeForm runs it before its first show.
    InitializeForm();
    QDialog::showEvent(event);
}
