/*
 * Implements the masked date edit: every text change re-reads the shown text as a date and signals
 * it, Up and Down step that date, and F4 or Alt+Down open a calendar popup, created on first use,
 * whose choice is written back through SetDate.
 */
#include "ui/DateEdit.h"

#include <QCalendarWidget>
#include <QKeyEvent>

TDateEdit::TDateEdit(QWidget* parent) : QLineEdit(parent)
{
    // With space as the blank character, every digit is optional, so the edit can stand empty.
    setInputMask(QStringLiteral("99/99/9999; "));
    // Fires on every keystroke, so a partly typed date is signalled as invalid.
    connect(this, &QLineEdit::textChanged, this, [this] { emit dateChanged(Date()); });
}

QDate TDateEdit::Date() const
{
    // Parses the shown text, so a mask not fully filled, still holding spaces, gives an invalid
    // date.
    return QDate::fromString(displayText(), DisplayFormat());
}

void TDateEdit::SetDate(const QDate& date)
{
    setText(date.isValid() ? date.toString(DisplayFormat()) : QString());
}

bool TDateEdit::IsEmpty() const
{
    // The slashes of the mask always remain, so only digits count as typed input.
    for (const QChar c : displayText())
        if (c.isDigit())
            return false;
    return true;
}

QString TDateEdit::DateText() const
{
    const QDate date = Date();
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("0000-00-00");
}

void TDateEdit::keyPressEvent(QKeyEvent* event)
{
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (!isReadOnly() && (event->key() == Qt::Key_F4 || altDown)) {
        ShowCalendar();
        return;
    }
    if (!isReadOnly() && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        const QDate date = Date();
        const int step = event->key() == Qt::Key_Up ? 1 : -1;
        // With no valid date to step from, either key starts at today.
        SetDate(date.isValid() ? date.addDays(step) : QDate::currentDate());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TDateEdit::ShowCalendar()
{
    if (!fCalendar) {
        fCalendar = new QCalendarWidget(this);
        fCalendar->setObjectName(QStringLiteral("calendarPopup"));
        fCalendar->setWindowFlags(Qt::Popup);
        auto choose = [this](const QDate& date) {
            SetDate(date);
            fCalendar->hide();
            setFocus();
        };
        connect(fCalendar, &QCalendarWidget::activated, this, choose);
        connect(fCalendar, &QCalendarWidget::clicked, this, choose);
    }
    fCalendar->setSelectedDate(Date().isValid() ? Date() : QDate::currentDate());
    // Opens just under the edit's bottom-left corner.
    fCalendar->move(mapToGlobal(QPoint(0, height())));
    fCalendar->show();
    fCalendar->setFocus();
}
