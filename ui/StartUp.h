#pragma once

#include <QString>
#include <functional>

class QMainWindow;
class TdmApp;

// What the start-up shows and waits for; tests replace the message boxes and the waits.
struct TStartUpHooks
{
    int splashMilliseconds = 1000;
    // A Yes/No question; returns the modal result (6 = Yes). Default: a question box.
    std::function<int(const QString& text)> confirm;
    // An error (true) or information (false) message. Default: a message box with OK.
    std::function<void(const QString& text, bool error)> message;
    // Runs once the main window is shown, just before the message loop.
    std::function<void(QMainWindow& mainWindow)> mainWindowShown;
    // Where an update is installed (default: the program's folder) and kept when it cannot be.
    QString programFolder;
    QString downloadFolder;
    // The version the update check compares with (default: the program file's).
    QString currentVersion;
};

// Modal results kept as the numbers the message boxes have always returned.
inline constexpr int kModalResultYes = 6;
inline constexpr int kModalResultNo = 7;

// Everything after the application object exists: title, data module, splash, update check,
// main window and message loop. Returns the exit code (0 also after the main window failed).
int RunStartUp(const TStartUpHooks& hooks = {});
// The update check alone: asks when a verified newer version is offered and installs on Yes.
void RunUpdateCheck(const TdmApp& dm, const TStartUpHooks& hooks);
