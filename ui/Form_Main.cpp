/*
 * Builds the application's main window: a ribbon of tabbed pages generated from one button table,
 * a tab area that holds opened frames, and a six-panel status bar with a clock. Every ribbon
 * button triggers a QAction that actionUserManagerExecute looks up in fRows to find its table row.
 * It then either opens a dialog at once or, after requiring a log-on where needed, passes the row
 * to Dispatch. The live instance is kept in gInstance and installs process-wide hooks for status
 * names, saved-file reports and the active page, which its destructor clears again. Log-on,
 * log-off, password change, tips and exit run as modal dialogs against the data module.
 */
#include "ui/Form_Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "admin/InterfaceTips.h"
#include "admin/InterfaceUser.h"
#include "framework/DataModule.h"
#include "framework/Errors.h"
#include "ui/Dialog_EditChangePassword.h"
#include "ui/Dialog_EditLogon.h"
#include "ui/Dialog_EditTips.h"
#include "ui/Dialogs.h"
#include "ui/Form_Splash.h"
#include "ui/Helper.h"
#include "ui/LanguageCaptions.h"
#include "ui/SaveLocation.h"
#include "ui/WindowRegistry.h"

namespace {
// Set at the end of the constructor and cleared only by the destructor of that same window.
TFormMain* gInstance = nullptr;
// Panel 0 takes saved-file messages, panels 1 and 2 the clock, and panel 5 the window or control
// name.
constexpr int kStatusPanels = 6;
constexpr int kRibbonIconSize = 32;

TdmApp& DataModule()
{
    // Throws EAppError instead of returning null, so callers can use the reference directly.
    TdmApp* dm = TdmApp::Instance();
    if (!dm)
        throw EAppError(QStringLiteral("The data module does not exist."));
    return *dm;
}

bool LoggedOn()
{
    const TdmApp* dm = TdmApp::Instance();
    // False also when no data module exists; unlike DataModule it never throws.
    return dm && dm->CurrentUser;
}

QString LanguageName()
{
    return DataModule().LanguageSettings.Value(QStringLiteral("Language"));
}

// A button that opens something not yet built cannot be used.
bool IsAvailable(const TFormMain::TButtonRow& row)
{
    switch (row.kind) {
        case TFormMain::TButtonKind::Frame:
            // A frame or configuration button is available only if its target class is registered;
            // every other kind always is.
            return static_cast<bool>(TWindowRegistry::FindFrame(QString::fromLatin1(row.targetClass)));
        case TFormMain::TButtonKind::ApplicationConfiguration:
            return static_cast<bool>(TWindowRegistry::FindDialog(QString::fromLatin1(row.targetClass)));
        default:
            return true;
    }
}

QStyle::StandardPixmap ButtonIcon(const TFormMain::TButtonRow& row)
{
    const QString target = QString::fromLatin1(row.targetClass);
    switch (row.kind) {
        case TFormMain::TButtonKind::Logon:
            return QStyle::SP_DialogYesButton;
        case TFormMain::TButtonKind::Exit:
            return QStyle::SP_DialogCloseButton;
        case TFormMain::TButtonKind::ChangePassword:
            return QStyle::SP_DialogResetButton;
        case TFormMain::TButtonKind::ApplicationConfiguration:
            return QStyle::SP_ComputerIcon;
        case TFormMain::TButtonKind::About:
            return QStyle::SP_MessageBoxInformation;
        case TFormMain::TButtonKind::Tips:
            return QStyle::SP_MessageBoxQuestion;
        default:
            break;
    }
    // Frame buttons get their icon from the prefix of the target class name.
    if (target.startsWith(QLatin1String("TFrameReport")))
        return QStyle::SP_FileDialogContentsView;
    if (target.startsWith(QLatin1String("TFrameWrapper")))
        return QStyle::SP_DirOpenIcon;
    return QStyle::SP_FileDialogDetailedView;
}

// Every ribbon icon at the one size, so that the captions line up, and grey when its button is
// disabled, so that an unavailable button does not look clickable. The style's icons come in
// different sizes and not every platform greys them.
QIcon RibbonIcon(const QIcon& source)
{
    const QSize size(kRibbonIconSize, kRibbonIconSize);
    // Starts from the largest pixmap the icon offers, 256 or any larger listed size, so that
    // scaling down to 32 keeps detail.
    QSize largest = source.actualSize(QSize(256, 256));
    for (const QSize& available : source.availableSizes())
        largest = largest.expandedTo(available);
    const QPixmap scaled = source.pixmap(largest, 1.0).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap normal(size);
    // The scaled pixmap is centred on a transparent square, so an icon that is not square keeps
    // its aspect ratio and every icon has the same box.
    normal.fill(Qt::transparent);
    {
        QPainter painter(&normal);
        painter.drawPixmap((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2, scaled);
    }
    QImage grey = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int level = 128 + qGray(line[x]) / 2;  // lighter, as disabled captions are
            // Alpha is halved too, so the disabled icon looks faded: an opaque black pixel becomes
            // grey level 128 at alpha 127.
            line[x] = qRgba(level, level, level, qAlpha(line[x]) / 2);
        }
    }
    QIcon icon;
    icon.addPixmap(normal, QIcon::Normal);
    // Active shares the normal pixmap, so hovering does not change the icon.
    icon.addPixmap(normal, QIcon::Active);
    icon.addPixmap(QPixmap::fromImage(grey), QIcon::Disabled);
    return icon;
}
}  // namespace

const QList<TFormMain::TButtonRow>& TFormMain::Buttons()
{
// Each row of the button table becomes one TButtonRow, with its names turned into strings by the #
// operator.
#define CRV_MAIN_BUTTON_ROW(page, toolBar, button, action, kind, target, state) \
    {#page, #toolBar, #button, #action, TButtonKind::kind, target, TButtonState::state},
    // Built once and never changed, so the addresses of its rows stay valid; fRows keeps pointers
    // to them.
    static const QList<TButtonRow> rows = {CRV_FORM_MAIN_BUTTONS(CRV_MAIN_BUTTON_ROW)};
#undef CRV_MAIN_BUTTON_ROW
    return rows;
}

TFormMain::TFormMain(QWidget* parent) : TFormAncestor(QStringLiteral("FormMain"), parent)
{
    // A top-level window even when it has a parent.
    setWindowFlags(Qt::Window);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateRibbon();
    CreateWorkArea();
    CreateStatusBar();
    layout->addWidget(ToolBarPager);
    layout->addWidget(PageControl, 1);
    layout->addWidget(StatusBar);
    InitializeForm();
    LoadMessages();
    // The ribbon starts on the page named pagemenuApplication.
    ToolBarPager->setCurrentWidget(findChild<QWidget*>(QStringLiteral("pagemenuApplication")));
    // Wide enough for the widest ribbon page, so that no button caption is cut short where no
    // window manager maximizes the window; never wider than the screen.
    const int ribbon = ToolBarPager->sizeHint().width();
    // The width is the ribbon's hint kept between 1024 and the screen width, and never under 1024:
    // a 1400 ribbon on a 1280 screen gives 1280, and a 900 ribbon gives 1024.
    resize(qBound(1024, ribbon, qMax(1024, screen()->availableGeometry().width())), 700);
    setWindowState(windowState() | Qt::WindowMaximized);
    gInstance = this;
    // Status names from every window go to panel 5 of this window.
    TAncestorBase::SetStatusNameWriter([this](const QString& name) { SetStatusText(5, name); });
    // An export says where its file went, so that the user can find it.
    SetSavedFileReporter([this](const QString& fileName) {
        SetStatusText(0, FormatText(Text(QStringLiteral("Message__FileSaved")), {QDir::toNativeSeparators(fileName)}));
    });
    THelper::SetActivePageSource([this] { return PageControl->currentWidget(); });
}

TFormMain::~TFormMain()
{
    // A main window that is not the registered one leaves the current window's hooks in place.
    if (gInstance != this)
        return;
    gInstance = nullptr;
    TAncestorBase::SetStatusNameWriter({});
    SetSavedFileReporter({});
    THelper::SetActivePageSource({});
}

TFormMain* TFormMain::Instance()
{
    return gInstance;
}

void TFormMain::CreateRibbon()
{
    ToolBarPager = new QTabWidget(this);
    ToolBarPager->setObjectName(QStringLiteral("ToolBarPager"));
    ToolBarPager->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ActionManager = new QObject(this);
    ActionManager->setObjectName(QStringLiteral("ActionManager"));

    QWidget* page = nullptr;
    QGroupBox* toolBar = nullptr;
    for (const TButtonRow& row : Buttons()) {
        // Rows of one page must be next to each other in the table: a change of page name starts a
        // new tab, and a page name seen again later makes a second tab.
        if (!page || page->objectName() != QLatin1String(row.page)) {
            page = new QWidget(ToolBarPager);
            page->setObjectName(QLatin1String(row.page));
            auto* pageLayout = new QHBoxLayout(page);
            pageLayout->setContentsMargins(4, 2, 4, 2);
            // The stretch stays last and pushes the groups to the left; each new group is inserted
            // before it.
            pageLayout->addStretch();
            ToolBarPager->addTab(page, QString());
            toolBar = nullptr;
        }
        if (!toolBar || toolBar->objectName() != QLatin1String(row.toolBar)) {
            toolBar = new QGroupBox(page);
            toolBar->setObjectName(QLatin1String(row.toolBar));
            toolBar->setAlignment(Qt::AlignHCenter);
            auto* barLayout = new QHBoxLayout(toolBar);
            barLayout->setContentsMargins(2, 2, 2, 2);
            auto* pageLayout = static_cast<QHBoxLayout*>(page->layout());
            pageLayout->insertWidget(pageLayout->count() - 1, toolBar);
        }
        auto* button = new QToolButton(toolBar);
        button->setObjectName(QLatin1String(row.button));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(RibbonIcon(style()->standardIcon(ButtonIcon(row))));
        button->setIconSize(QSize(kRibbonIconSize, kRibbonIconSize));
        button->setAutoRaise(true);
        button->setMinimumWidth(72);
        toolBar->layout()->addWidget(button);
        auto* action = new QAction(ActionManager);
        action->setObjectName(QLatin1String(row.action));
        // Maps the action back to its table row for actionUserManagerExecute.
        fRows.insert(action, &row);
        connect(action, &QAction::triggered, this, [this, action] { actionUserManagerExecute(action); });
        // The click goes through the action, so the action's enabled state also governs it.
        connect(button, &QToolButton::clicked, action, &QAction::trigger);
        button->setVisible(row.state != TButtonState::Hidden);
        const bool available = IsAvailable(row);
        // A button is usable only if the table does not disable it and its target exists; the
        // action copies that state.
        button->setEnabled(row.state != TButtonState::Disabled && available);
        action->setEnabled(button->isEnabled());
        // The mark lets LoadMessages give the button the not-available tooltip once the texts are
        // loaded.
        if (!available)
            button->setProperty("crvAreaNotAvailable", true);
    }
// Binds each named member pointer to the button and action just created under the same names.
#define CRV_BIND_MAIN_COMPONENTS(page, toolBar, buttonName, actionName, kind, target, state) \
    buttonName = findChild<QToolButton*>(QStringLiteral(#buttonName));                       \
    actionName = ActionManager->findChild<QAction*>(QStringLiteral(#actionName));
    CRV_FORM_MAIN_BUTTONS(CRV_BIND_MAIN_COMPONENTS)
#undef CRV_BIND_MAIN_COMPONENTS
}

void TFormMain::CreateWorkArea()
{
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Tabs can be closed; PageControlChange hides the current tab's close button while only one
    // page is open.
    PageControl->setTabsClosable(true);
    PageControl->setMovable(false);
    PageControl->setDocumentMode(true);
    connect(PageControl, &QTabWidget::tabCloseRequested, this, &TFormMain::ClosePage);
    connect(PageControl, &QTabWidget::currentChanged, this, &TFormMain::PageControlChange);
}

void TFormMain::CreateStatusBar()
{
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    for (int i = 0; i < kStatusPanels; ++i) {
        auto* panel = new QLabel(StatusBar);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setContentsMargins(4, 0, 4, 0);
        // Panel 0 has a fixed width for messages, panels 1 to 4 a minimum width, and the last
        // panel stretches over the rest.
        if (i == 0)
            panel->setFixedWidth(400);
        else if (i < 5)
            panel->setMinimumWidth(90);
        StatusBar->addWidget(panel, i == 5 ? 1 : 0);
        fPanels << panel;
    }
    fClock = new QTimer(this);
    connect(fClock, &QTimer::timeout, this, &TFormMain::UpdateClock);
    // Ticks every second; the direct call fills in the date and time before the first tick.
    fClock->start(1000);
    UpdateClock();
}

void TFormMain::UpdateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    fPanels[1]->setText(now.toString(QStringLiteral("yyyy-MM-dd")));
    // 12-hour time with AM or PM and an unpadded hour.
    fPanels[2]->setText(now.toString(QStringLiteral("h:mm:ss AP")));
}

void TFormMain::LoadMessages()
{
    const TNameValueList& texts = FormTexts();
    // The texts are copied into fMessages, which Text reads; a key that was not loaded reads
    // empty.
    for (const char* key :
         {"Message_ExitConfirmation", "DialogEditLogon__Title", "Caption__ButtonLogon", "Message_LogoffConfirmation",
          "DialogEditChangePasswordUserSpecific__Title", "DialogEditApplicationConfiguration__TitleEdit",
          "Hint__AreaNotAvailable", "Message__FileSaved"})
        fMessages.insert(QLatin1String(key), texts.Value(QLatin1String(key)));
    // Runs after CreateRibbon, so the marked buttons already exist.
    const QString notAvailable = Text(QStringLiteral("Hint__AreaNotAvailable"));
    for (QToolButton* button : findChildren<QToolButton*>())
        if (button->property("crvAreaNotAvailable").toBool())
            button->setToolTip(notAvailable);
}

QString TFormMain::Text(const QString& key) const
{
    return fMessages.value(key);
}

QLabel* TFormMain::StatusPanel(int index) const
{
    // An index outside 0 to 5 gives null, which SetStatusText ignores.
    return fPanels.value(index);
}

void TFormMain::SetStatusText(int index, const QString& text)
{
    if (QLabel* panel = StatusPanel(index))
        panel->setText(text);
}

void TFormMain::actionUserManagerExecute(QAction* sender)
{
    const TButtonRow* row = fRows.value(sender);
    // A disabled action does nothing, even when triggered directly.
    if (!row || !sender->isEnabled())
        return;
    // Configuration, About and Tips open without a log-on.
    switch (row->kind) {
        case TButtonKind::ApplicationConfiguration:
            ShowApplicationConfiguration();
            return;
        case TButtonKind::About:
            ShowAbout();
            return;
        case TButtonKind::Tips:
            ShowTips();
            return;
        default:
            break;
    }
    const bool passes = row->kind == TButtonKind::Logon || row->kind == TButtonKind::Exit;
    // Every kind except Logon and Exit first asks for a log-on when nobody is logged on, and stops
    // unless the log-on answers mrYes.
    if (!LoggedOn() && !passes && Logon() != TModalResult::mrYes)
        return;
    Dispatch(*row);
}

void TFormMain::Dispatch(const TButtonRow& row)
{
    switch (row.kind) {
        case TButtonKind::Logon:
            // The Logon button toggles: when a user is logged on it logs off after asking;
            // otherwise it opens the log-on dialog.
            if (LoggedOn())
                LogOff(true);
            else
                Logon();
            return;
        case TButtonKind::Exit:
            // Exit asks first, logs off without a second question, then ends the application.
            if (TDialogs::Confirm(Text(QStringLiteral("Message_ExitConfirmation"))) != TModalResult::mrYes)
                return;
            if (LoggedOn())
                LogOff(false);
            Terminate();
            return;
        case TButtonKind::ChangePassword:
            ChangePassword();
            return;
        case TButtonKind::Frame: {
            const TFrameCreator create = TWindowRegistry::FindFrame(QString::fromLatin1(row.targetClass));
            // A null creator opens nothing.
            if (create)
                OpenFrameInPage(create());
            return;
        }
        default:
            return;
    }
}

int TFormMain::Logon()
{
    int result = TModalResult::mrNone;
    {
        TDialogEditLogon dialog(QString(), Text(QStringLiteral("DialogEditLogon__Title")), 1);
        result = dialog.exec();
    }
    // Tips follow only a log-on answered mrYes, and only when the setting reads exactly "1".
    if (result == TModalResult::mrYes &&
        DataModule().ApplicationSettings.Value(QStringLiteral("TipsAfterLogonShowInFuture")) == QLatin1String("1"))
        ShowTipsAfterLogon();
    return result;
}

void TFormMain::LogOff(bool ask)
{
    if (ask && TDialogs::Confirm(Text(QStringLiteral("Message_LogoffConfirmation"))) != TModalResult::mrYes)
        return;
    // Pages close before the session ends, so no open frame outlives the user.
    CloseAllPages();
    TdmApp& dm = DataModule();
    if (dm.CurrentUser)
        dm.Factory->Get<IUser>(TUserConstants::ManagerClassName())->Logoff(dm.CurrentUser->szUserId);
    // The factory's objects are freed and the user is cleared whether or not a user was set.
    dm.Factory->FreeObjects();
    dm.CurrentUser.reset();
    // The button caption returns to its log-on text.
    bLogon->setText(Text(QStringLiteral("Caption__ButtonLogon")));
}

void TFormMain::CloseAllPages()
{
    const int count = PageControl->count();
    // Closes the current page count times; removing a tab makes another one current, so every page
    // goes.
    for (int i = 0; i < count; ++i)
        ClosePage(PageControl->currentIndex());
}

void TFormMain::ClosePage(int index)
{
    QWidget* page = PageControl->widget(index);
    if (!page)
        return;
    // The tab is removed before the page is deleted, and the close buttons are updated afterwards.
    PageControl->removeTab(index);
    delete page;  // with its frame
    PageControlChange();
}

void TFormMain::OpenFrameInPage(QWidget* frame)
{
    // The unique_ptr owns the page until addTab takes it, and the frame is reparented into the
    // page.
    std::unique_ptr<QWidget> page = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(page.get());
    layout->setContentsMargins(0, 0, 0, 0);
    frame->setParent(page.get());
    layout->addWidget(frame);
    // The tab caption is the text of the frame's lblTitle label, or empty when the frame has none.
    const auto* title = frame->findChild<QLabel*>(QStringLiteral("lblTitle"));
    const int index = PageControl->addTab(page.release(), title ? title->text() : QString());
    PageControl->setCurrentIndex(index);
    PageControlChange();
}

void TFormMain::PageControlChange()
{
    const int index = PageControl->currentIndex();
    // With no page open there is nothing to update.
    if (index < 0)
        return;
    QTabBar* bar = PageControl->tabBar();
    for (auto side : {QTabBar::LeftSide, QTabBar::RightSide})
        if (QWidget* close = bar->tabButton(index, side))
            close->setVisible(PageControl->count() > 1);
}

void TFormMain::ChangePassword()
{
    const TdmApp& dm = DataModule();
    // Without a user the button does nothing.
    if (!dm.CurrentUser)
        return;
    TDialogEditChangePassword dialog(dm.CurrentUser->szUserId,
                                     Text(QStringLiteral("DialogEditChangePasswordUserSpecific__Title")), 1);
    dialog.exec();
}

void TFormMain::ShowApplicationConfiguration()
{
    const TDialogRunner run = TWindowRegistry::FindDialog(QStringLiteral("TDialogEditApplicationConfiguration"));
    // Nothing opens when the configuration dialog is not registered.
    if (run)
        run(Text(QStringLiteral("DialogEditApplicationConfiguration__TitleEdit")));
}

void TFormMain::ShowAbout()
{
    // The splash window serves as a modal About box with a title bar and a close button.
    TFormSplash about(nullptr);
    about.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    about.setWindowModality(Qt::ApplicationModal);
    about.exec();
}

void TFormMain::ShowTips()
{
    TDialogEditTips dialog(nullptr, LanguageName(), QString());
    // Tips opened from the ribbon show every class and leave the show-again setting untouched: the
    // box is disabled and no OnClosed is set.
    dialog.checkFutureShow->setEnabled(false);
    dialog.ShowTips();
}

void TFormMain::ShowTipsAfterLogon()
{
    TDialogEditTips dialog(nullptr, LanguageName(), TTipsConstants::AfterLogonClassId());
    // The answer is saved at once to the application section, whichever button closed the dialog.
    dialog.OnClosed = [](int, bool showInFuture) {
        TdmApp& dm = DataModule();
        dm.ApplicationSettings.SetValue(QStringLiteral("TipsAfterLogonShowInFuture"),
                                        showInFuture ? QStringLiteral("1") : QStringLiteral("0"));
        dm.SaveConfiguration(TdmApp::TSection::Application);
    };
    dialog.ShowTips();
}

void TFormMain::Terminate()
{
    // A set TerminateHook takes the place of quitting the application.
    if (TerminateHook)
        TerminateHook();
    else
        QCoreApplication::quit();
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    // The session would otherwise stay open in the database; a failure to record it must not keep
    // the user from leaving.
    if (LoggedOn()) {
        try {
            LogOff(false);
        } catch (const EAppError& e) {
            TDialogs::Error(e.Message());
        }
    }
    // QWidget::closeEvent is called directly, bypassing QDialog's own close handling.
    QWidget::closeEvent(event);
}

void TFormMain::keyPressEvent(QKeyEvent* event)
{
    // Escape closes dialogs, never the main window.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the key keeps it from QDialog, whose Escape handling would reject and close
        // the window.
        event->accept();
        return;
    }
    TFormAncestor::keyPressEvent(event);
}
