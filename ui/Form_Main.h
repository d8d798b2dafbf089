#pragma once

#include <QHash>
#include <functional>

#include "ui/Form_Ancestor.h"
#include "ui/Form_MainButtons.h"

class QAction;
class QLabel;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

// The main window: a ribbon of pages with tool bars of buttons, a work area of closable pages (one
// per opened frame) and a six-panel status bar. Every button runs one dispatcher, which lets
// Application Configuration, About and Tips run without a logged-on user and puts the log-on
// dialog in front of everything else except Log on and Exit. Texts: section "FormMain".
// It keeps no manager: after a log-off the factory holds none, so each operation asks for its own.
class TFormMain : public TFormAncestor
{
    Q_OBJECT
public:
    enum class TButtonKind { Logon, Exit, ChangePassword, ApplicationConfiguration, About, Tips, Frame, Nothing };
    enum class TButtonState { Shown, Hidden, Disabled };
    struct TButtonRow
    {
        const char* page;
        const char* toolBar;
        const char* button;
        const char* action;
        TButtonKind kind;
        const char* targetClass;
        TButtonState state;
    };
    // The ribbon's buttons in order (see Form_MainButtons.h).
    static const QList<TButtonRow>& Buttons();

    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // The living main window, or nullptr.
    static TFormMain* Instance();

    void actionUserManagerExecute(QAction* sender);
    // Shows the log-on dialog; returns its modal result.
    int Logon();
    // Ends the work of the logged-on user; with ask, only after the user confirms.
    void LogOff(bool ask);
    void CloseAllPages();
    void OpenFrameInPage(QWidget* frame);
    void PageControlChange();
    void ChangePassword();
    void ShowApplicationConfiguration();
    void ShowAbout();
    void ShowTips();
    void ShowTipsAfterLogon();

    // Panels of the status bar by index (0 to 5).
    QLabel* StatusPanel(int index) const;
    void SetStatusText(int index, const QString& text);
    // A message text of the window's section read at creation.
    QString Text(const QString& key) const;
    // Tells the application to end (tests replace it).
    void Terminate();
    std::function<void()> TerminateHook;

    QTabWidget* ToolBarPager;
    QTabWidget* PageControl;
    QStatusBar* StatusBar;
    QObject* ActionManager;

#define CRV_DECLARE_MAIN_COMPONENTS(page, toolBar, button, action, kind, target, state) \
    QToolButton* button = nullptr;                                                      \
    QAction* action = nullptr;
    CRV_FORM_MAIN_BUTTONS(CRV_DECLARE_MAIN_COMPONENTS)
#undef CRV_DECLARE_MAIN_COMPONENTS

protected:
    // Closing by the caption's button while a user is logged on records the log-off first.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override {}

private:
    void CreateRibbon();
    void CreateWorkArea();
    void CreateStatusBar();
    void LoadMessages();
    void UpdateClock();
    void ClosePage(int index);
    void Dispatch(const TButtonRow& row);

    QList<QLabel*> fPanels;
    QTimer* fClock;
    QHash<QAction*, const TButtonRow*> fRows;
    QHash<QString, QString> fMessages;
};
