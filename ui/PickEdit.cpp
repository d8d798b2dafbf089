/*
 * A combo box that switches between an editable and a list-only mode while keeping its text. In
 * read-only mode it blocks the popup, the wheel and every key but Tab and Backtab.
 */
#include "ui/PickEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

TPickEdit::TPickEdit(QWidget* parent) : QComboBox(parent)
{
    SetDropDownList(false);
}

void TPickEdit::SetDropDownList(bool listOnly)
{
    // Read before setEditable, which may change the shown text, and restored by SetText
    // afterwards.
    const QString text = currentText();
    setEditable(!listOnly);
    if (!listOnly) {
        // Typed text stays typed text: no completion into an item, no items added on Enter.
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
        // Applies a read-only state set while the box was list-only, when there was no line edit
        // to take it.
        lineEdit()->setReadOnly(fReadOnly);
    }
    SetText(text);
}

void TPickEdit::SetReadOnly(bool readOnly)
{
    fReadOnly = readOnly;
    if (isEditable())
        lineEdit()->setReadOnly(readOnly);
}

void TPickEdit::SetText(const QString& text)
{
    const int index = findText(text, Qt::MatchExactly);
    if (isEditable()) {
        setCurrentIndex(index);
        setEditText(text);
    } else if (index >= 0 || text.isEmpty()) {
        setCurrentIndex(index);
    }
}

void TPickEdit::ClearText()
{
    setCurrentIndex(-1);
    if (isEditable())
        setEditText(QString());
}

void TPickEdit::showPopup()
{
    if (!fReadOnly)
        QComboBox::showPopup();
}

void TPickEdit::keyPressEvent(QKeyEvent* event)
{
    if (fReadOnly) {
        // Focus keys pass; nothing else may change the choice.
        if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
            QComboBox::keyPressEvent(event);
        else
            event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TPickEdit::wheelEvent(QWheelEvent* event)
{
    if (fReadOnly) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
