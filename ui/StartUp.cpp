/*
 * Starts the application: it names the program, creates the data module, installs the server-wait,
 * load-progress and manager-progress hooks, shows the splash, offers an update, then opens the
 * main window and runs the event loop. If the data module fails, it shows the error and returns 1
 * before any window opens. RunUpdateCheck reads the update settings, asks the updater whether a
 * newer version exists, lets the user confirm it and reports the outcome. TStartUpHooks can
 * override the version, folders, splash time and a callback on the shown main window; empty fields
 * keep the defaults.
 */
#include "ui/StartUp.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>
#include <memory>

#include "framework/DataModule.h"
#include "framework/Errors.h"
#include "framework/ModuleAutoUpdater.h"
#include "framework/Utils.h"
#include "ledger/JournalReference.h"
#include "ui/Dialogs.h"
#include "ui/Form_Main.h"
#include "ui/Form_Splash.h"
#include "ui/Helper.h"
#include "ui/LanguageCaptions.h"
#include "ui/LoadProgress.h"
#include "ui/ReconnectWait.h"

namespace {
const QString kApplicationTitle = QStringLiteral("Corvanta Enterprise");
// Shown as it stands, untranslated: the language texts may be what failed.
const QString kMainWindowError = QStringLiteral("DATAMODULE_MESSAGEERROR_DATABASE_CONNECTION_ERROR");

void ShowMessage(const QString& text, bool error)
{
    if (error)
        TDialogs::Error(text);
    else
        TDialogs::Information(text);
}

// If the data module's message list has no text for the key, the message's own default text is
// used; the detail fills its placeholder.
QString MessageText(const TdmApp& dm, const TUpdateMessage& message)
{
    QString text = dm.Messages.Value(message.key);
    if (text.isEmpty())
        text = message.DefaultText();
    return FormatText(text, {message.detail});
}

// Painted at once, then the main thread waits without processing messages.
void ShowSplash(int milliseconds)
{
    // The splash is destroyed when the function returns, so it disappears as soon as the sleep
    // ends.
    TFormSplash splash;
    splash.show();
    splash.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A negative splash time is treated as zero.
    QThread::msleep(static_cast<unsigned long>(std::max(milliseconds, 0)));
}
}  // namespace

void RunUpdateCheck(const TdmApp& dm, const TStartUpHooks& hooks)
{
    TUpdateSettings settings;
    try {
        settings = TUpdateSettings::FromList(dm.UpdateSettings, dm.PasswordKey());
    } catch (const EAppError& e) {
        // A broken update setting must not keep the program from starting.
        ShowMessage(MessageText(dm, {QStringLiteral("MessageError__UpdateFailed"), e.Message()}), true);
        return;
    }
    // An empty hook version means the running file's version.
    const QString currentVersion = hooks.currentVersion.isEmpty() ? TUtils::GetFileVersion() : hooks.currentVersion;
    TAutoUpdater updater(TAutoUpdater::ControlFileUrl(settings.host, dm.Version), TAutoUpdater::Directory(dm.Version),
                         settings, currentVersion);
    // With no new version the check stays silent unless the updater gave a refusal.
    if (!updater.NewVersionAvailable()) {
        if (!updater.Refusal().IsEmpty())
            ShowMessage(MessageText(dm, updater.Refusal()), true);
        return;
    }
    const QString question = FormatText(dm.Messages.Value(TdmApp::NewVersionMessageKey()), {updater.OfferedVersion()});
    // Any answer but Yes skips the update.
    if (TDialogs::Confirm(question) != TModalResult::mrYes)
        return;
    const QString programFolder = hooks.programFolder.isEmpty() ? dm.AppPath : hooks.programFolder;
    const QString downloadFolder = hooks.downloadFolder.isEmpty()
                                       ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                             QStringLiteral("/Corvanta/Enterprise/updates")
                                       : hooks.downloadFolder;
    const auto outcome = updater.DoUpdate(programFolder, downloadFolder);
    // Shown as an error only for a Failed outcome; other outcomes appear as information.
    ShowMessage(MessageText(dm, updater.Message()), outcome == TAutoUpdater::TOutcome::Failed);
}

int RunStartUp(const TStartUpHooks& hooks)
{
    QApplication::setApplicationDisplayName(kApplicationTitle);
    std::unique_ptr<TdmApp> dm;
    try {
        dm = std::make_unique<TdmApp>(nullptr, [](const QString& text) { TDialogs::Error(text); });
    } catch (const EAppError& e) {
        ShowMessage(e.Message(), true);
        return 1;
    }
    // Installed before the splash and the update check, so every later database call already has
    // its wait and progress windows.
    InstallReconnectWait(dm->DatabaseConnection, dm->Messages);
    InstallLoadProgress(dm->DatabaseConnection, dm->Messages);
    // The user is looked up through Instance on each call, so the source returns null while no
    // data module exists.
    THelper::SetCurrentUserSource([] {
        const TdmApp* current = TdmApp::Instance();
        return current ? current->CurrentUser.get() : nullptr;
    });
    // Managers' long runs (posting all journals) show themselves in the progress window.
    TManagerProgress::Connect([](int percent, const QString& text) { THelper::ShowProgress(percent, text); },
                              [](int milliseconds) {
                                  // Runs timers and painting without user input until the
                                  // deadline, sleeping in between for at most the time left.
                                  QDeadlineTimer deadline(milliseconds);
                                  while (!deadline.hasExpired())
                                      QApplication::processEvents(
                                          QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents,
                                          static_cast<int>(deadline.remainingTime()));
                              });
    ShowSplash(hooks.splashMilliseconds);
    RunUpdateCheck(*dm, hooks);
    try {
        // Built inside the try, so a failing constructor leads to the fixed message below and not
        // to an uncaught exception.
        auto mainWindow = std::make_unique<TFormMain>();
        mainWindow->show();
        if (hooks.mainWindowShown)
            hooks.mainWindowShown(*mainWindow);
        // Like a terminate request made before the loop: the loop returns as soon as it starts.
        if (!dm->TerminationRequested())
            QApplication::exec();
    } catch (const std::exception&) {
        ShowMessage(kMainWindowError, true);
    }
    // Returns 0 even after the main-window error, and ignores the event loop's own exit code.
    return 0;
}
