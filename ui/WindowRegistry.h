#pragma once

#include <QString>
#include <functional>

class QWidget;

// The frames and dialogs the main window opens by class name. A frame's .cpp registers its class
// with REGISTER_FRAME (a wrapper through its own creator); a button whose class is not registered
// belongs to an area not built yet.
using TFrameCreator = std::function<QWidget*()>;
// Runs a dialog modally with the given title.
using TDialogRunner = std::function<void(const QString& title)>;

class TWindowRegistry
{
public:
    // A later registration of the same name replaces the earlier one; an empty creator removes it.
    static void RegisterFrame(const QString& className, TFrameCreator creator);
    // An empty function when the name is not registered (compared without regard to case).
    static TFrameCreator FindFrame(const QString& className);
    static void RegisterDialog(const QString& className, TDialogRunner runner);
    static TDialogRunner FindDialog(const QString& className);
};

#define REGISTER_FRAME(T)                   \
    static const bool frameRegistered_##T = \
        (TWindowRegistry::RegisterFrame(QStringLiteral(#T), []() -> QWidget* { return new T(); }), true);
