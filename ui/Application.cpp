/*
 * Wraps every event dispatch so that an exception escaping a handler becomes an error box, while
 * EAbort shows nothing.
 */
#include "ui/Application.h"

#include "framework/Errors.h"
#include "ui/Dialogs.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort&) {
    } catch (const EAppError& e) {
        TDialogs::Error(e.Message());
    } catch (const std::exception& e) {
        TDialogs::Error(QString::fromLocal8Bit(e.what()));
    }
    // Any caught exception reports the event as not handled.
    return false;
}
