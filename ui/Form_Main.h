#pragma once

#include <QMainWindow>

// The main window: for now an empty shell that carries the title; the ribbon, the work area and
// the status bar come with the main window itself.
class TFormMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
};
