#pragma once

#include <QApplication>

// The application object: an error that escapes an event handler is shown in a message box and
// the message loop goes on (EAbort stops silently).
class TApplication : public QApplication
{
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
