#pragma once

#include <QString>
#include <functional>

class TFormMain;
class TdmApp;

// What the start-up waits for and where it installs; tests shorten the waits and answer the
// message boxes through TDialogs::SetAnswerHook.
struct TStartUpHooks
{
    int splashMilliseconds = 1000;
    // Runs once the main window is shown, just before the message loop.
    std::function<void(TFormMain& mainWindow)> mainWindowShown;
    // Where an update is installed (default: the program's folder) and kept when it cannot be.
    QString programFolder;
    QString downloadFolder;
    // The version the update check compares with (default: the program file's).
    QString currentVersion;
};

// Everything after the application object exists: title, data module, splash, update check,
// main window and message loop. Returns the exit code (0 also after the main window failed).
int RunStartUp(const TStartUpHooks& hooks = {});
// The update check alone: asks when a verified newer version is offered and installs on Yes.
void RunUpdateCheck(const TdmApp& dm, const TStartUpHooks& hooks);
