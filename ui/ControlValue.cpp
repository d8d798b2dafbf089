/*
 * Moves values between record members and edit controls by testing the control's class from the
 * most specific editor down, and builds captioned form rows. ControlValue and SetControlValue test
 * in the same order, so a control is read and written as the same kind. Any other class raises
 * EAppError. AddCaptionedRow names the caption after the control, with its type prefix removed.
 */
#include "ui/ControlValue.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

#include "framework/Errors.h"
#include "framework/FieldMap.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/FloatEdit.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
[[noreturn]] void Unsupported(const QWidget* control)
{
    throw EAppError(QStringLiteral("The control %1 cannot be bound to a field.").arg(control->objectName()));
}
}  // namespace

QVariant ControlValue(const QWidget* control)
{
    // The specific editors first: a currency or date edit is also a line edit.
    if (auto* e = qobject_cast<const TCurrencyEdit*>(control))
        return QVariant::fromValue(e->Value());
    if (auto* e = qobject_cast<const TDateEdit*>(control))
        return e->Date();
    if (auto* e = qobject_cast<const TFloatEdit*>(control))
        return e->Value();
    if (auto* e = qobject_cast<const TPickEdit*>(control))
        return THelper::GetPickKey(e).trimmed();
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text().trimmed();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(control))
        return e->toPlainText().trimmed();
    if (auto* e = qobject_cast<const QCheckBox*>(control))
        return e->isChecked();
    if (auto* e = qobject_cast<const QSpinBox*>(control))
        return e->value();
    // Unsupported never returns, so no value is needed after it.
    Unsupported(control);
}

void SetControlValue(QWidget* control, const QVariant& value)
{
    if (auto* e = qobject_cast<TCurrencyEdit*>(control)) {
        e->SetValue(value.value<TAmount>());
    } else if (auto* e = qobject_cast<TDateEdit*>(control)) {
        e->SetDate(value.toDate());
    } else if (auto* e = qobject_cast<TFloatEdit*>(control)) {
        e->SetValue(value.toDouble());
    } else if (auto* e = qobject_cast<TPickEdit*>(control)) {
        const QString key = value.toString();
        // The first item whose first part equals the key is selected; an empty key never matches
        // and ends in an empty text.
        for (int i = 0; i < e->count(); ++i)
            if (!key.isEmpty() && THelper::GetPickItemPart(e->itemText(i), 0) == key) {
                e->setCurrentIndex(i);
                return;
            }
        // With no matching item the key is shown alone through PickText, with an empty second
        // part.
        e->SetText(key.isEmpty() ? QString() : THelper::PickText(key, QString()));
    } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
        e->setText(value.toString());
    } else if (auto* e = qobject_cast<QPlainTextEdit*>(control)) {
        e->setPlainText(value.toString());
    } else if (auto* e = qobject_cast<QCheckBox*>(control)) {
        e->setChecked(value.toBool());
    } else if (auto* e = qobject_cast<QSpinBox*>(control)) {
        e->setValue(value.toInt());
    } else {
        Unsupported(control);
    }
}

QLabel* AddCaptionedRow(QFormLayout* layout, QWidget* control)
{
    QString name = control->objectName();
    // The first matching prefix is removed only when an upper-case letter follows it: "edName"
    // gives "lblName", while "editor" keeps its whole name and gives "lbleditor".
    for (const char* prefix : {"memo", "ed", "cb", "date", "check", "pick"})
        if (name.startsWith(QLatin1String(prefix)) && name.size() > qsizetype(strlen(prefix)) &&
            name.at(strlen(prefix)).isUpper()) {
            name = name.mid(strlen(prefix));
            break;
        }
    // The label is created in the control's parent widget, so it shares the control's owner.
    auto* label = NewNamed<QLabel>(control->parentWidget(), QStringLiteral("lbl") + name);
    layout->addRow(label, control);
    return label;
}
