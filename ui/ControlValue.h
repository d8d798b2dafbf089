#pragma once

#include <QVariant>

class QWidget;

// The value an edit control holds, in the type of the record member it is bound to: texts trimmed,
// a pick edit's key, a check box's state, a currency edit's TAmount, a float edit's double, a date edit's date (null when
// empty), a spin box's number. Throws EAppError for a control of another kind.
QVariant ControlValue(const QWidget* control);
// Shows the value in the control; a pick edit selects the item of that key (or shows the key
// alone when no item has it).
void SetControlValue(QWidget* control, const QVariant& value);
