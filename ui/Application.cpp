#include "ui/Application.h"

#include <QMessageBox>

#include "framework/Errors.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort&) {
    } catch (const EAppError& e) {
        QMessageBox::critical(activeWindow(), applicationDisplayName(), e.Message());
    } catch (const std::exception& e) {
        QMessageBox::critical(activeWindow(), applicationDisplayName(), QString::fromLocal8Bit(e.what()));
    }
    return false;
}
