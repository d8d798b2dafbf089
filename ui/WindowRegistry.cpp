/*
 * Three name-keyed tables of frame creators, dialog runners and print-out runners, each a
 * function-local static. Names are lowered both on registration and on lookup, so lookups ignore
 * case. Frames handed out are wrapped so that their creation runs inside a window opening.
 */
#include "ui/WindowRegistry.h"

#include "ui/PrintOutRegistry.h"
#include "ui/WindowOpen.h"

#include <QHash>

namespace {
// Function-local, so that registrars in other units may run before this unit's statics.
QHash<QString, TFrameCreator>& Frames()
{
    static QHash<QString, TFrameCreator> frames;
    return frames;
}

QHash<QString, TDialogRunner>& Dialogs()
{
    static QHash<QString, TDialogRunner> dialogs;
    return dialogs;
}

QHash<QString, TPrintOutRunner>& PrintOuts()
{
    static QHash<QString, TPrintOutRunner> printOuts;
    return printOuts;
}

template <typename T>
void Put(QHash<QString, T>& table, const QString& name, T value)
{
    // An empty function removes the name, so registering {} under a name drops whatever was
    // registered there.
    if (value)
        table.insert(name.toLower(), std::move(value));
    else
        table.remove(name.toLower());
}
}  // namespace

void TWindowRegistry::RegisterFrame(const QString& className, TFrameCreator creator)
{
    Put(Frames(), className, std::move(creator));
}

TFrameCreator TWindowRegistry::FindFrame(const QString& className)
{
    const TFrameCreator create = Frames().value(className.toLower());
    // An unregistered name gives back the empty function unwrapped, so callers can test it.
    if (!create)
        return create;
    // The frames of the window share what their bases read about the user.
    return [create]() -> QWidget* {
        // Lives only for create(); when no opening is active it becomes the current one, so the
        // frame and its bases read each fact once.
        TWindowOpen open;
        return create();
    };
}

void TWindowRegistry::RegisterDialog(const QString& className, TDialogRunner runner)
{
    Put(Dialogs(), className, std::move(runner));
}

TDialogRunner TWindowRegistry::FindDialog(const QString& className)
{
    return Dialogs().value(className.toLower());
}

void TPrintOutRegistry::Register(const QString& className, TPrintOutRunner runner)
{
    Put(PrintOuts(), className, std::move(runner));
}

TPrintOutRunner TPrintOutRegistry::Find(const QString& className)
{
    return PrintOuts().value(className.toLower());
}
