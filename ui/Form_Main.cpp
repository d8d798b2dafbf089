#include "ui/Form_Main.h"

#include <QApplication>

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QApplication::applicationDisplayName());
    resize(1024, 700);
}
