#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

// A date typed as dd/mm/yyyy into a mask. An empty mask or a date that does not exist reads as
// no date (an invalid QDate); the window decides what that means (today, the first or last day
// of a search range). Up and Down step the day; F4 or Alt+Down opens a calendar.
class TDateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);

    // The typed date; invalid when the edit is empty or the date does not exist.
    QDate Date() const;
    // An invalid date empties the edit.
    void SetDate(const QDate& date);
    bool IsEmpty() const;
    // True when something is typed that is not a date.
    bool IsInvalid() const { return !IsEmpty() && !Date().isValid(); }
    // The date written yyyy-mm-dd; "0000-00-00" for no date.
    QString DateText() const;
    void ClearDate() { SetDate(QDate()); }

    static QString DisplayFormat() { return QStringLiteral("dd/MM/yyyy"); }

signals:
    void dateChanged(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowCalendar();
    QCalendarWidget* fCalendar = nullptr;
};
