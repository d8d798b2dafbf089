#pragma once

#include <functional>

class QWidget;

// Runs the step whenever the control loses the focus (the control's "exit"), as the user leaves
// an id field for the next one; an error the step raises reaches the user as a message.
void OnExit(QWidget* control, std::function<void()> step);
