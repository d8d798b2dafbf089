#pragma once

#include <QDialog>

#include "ui/AncestorBase.h"

class QAbstractButton;
class QKeyEvent;

// The base of every window: a dialog that can also stand on its own. At creation it takes its
// managers, its language texts, the user's rights on it and the number formats; Enter in an edit
// clicks the default button; a read-only control passes the focus on.
//
// A window class builds its components in its constructor and then calls InitializeForm() once,
// the steps that work on the components (a window shown without it runs them then).
class TFormAncestor : public QDialog, public TAncestorBase
{
    Q_OBJECT
public:
    explicit TFormAncestor(const QString& name, QWidget* parent = nullptr);

    void InitializeForm();
    // Every key the window sees, before its controls; true consumes it.
    virtual bool KeyDownHook(QKeyEvent* event);
    virtual void PrepareControls(QObject* root, bool clear);
    // Runs the lookup dialog for a lookup control (a button edit or a grid button column).
    virtual void OpenLookup(QObject* control);

    const TNameValueList& FormTexts() const { return fTexts; }
    QAbstractButton* DefaultButton = nullptr;
    // The decimals of amounts in grids and printouts ("Common - currency decimal places for grid"
    // of the user's workplace), read at creation; 2 when nobody is logged on.
    int GridCurrencyDecimals = 2;

protected:
    // Texts applied by objectName, lookup buttons, the Enter key and the number formats.
    virtual void CreateForm();
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A hidden window gives its focus up while it is whole: the focus must not move from control
    // to control, running their handlers, while the window's parts are being destroyed.
    void hideEvent(QHideEvent* event) override;

private:
    void HookKeys(QObject* root);
    bool fInitialized = false;
};
