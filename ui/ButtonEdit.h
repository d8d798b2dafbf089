#pragma once

#include <QLineEdit>

class QAction;

// A text edit with a button at its end. The button (or F4, or Alt+Down) emits buttonClicked;
// unless the control's name ends in "_NoRet" it also asks for the lookup dialog.
class TButtonEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TButtonEdit(QWidget* parent = nullptr);

    // Shows or hides every button (read-only editors hide them).
    void SetButtonsVisible(bool visible);
    bool ButtonsVisible() const;
    // True when the button opens the lookup dialog: the last name part is not "NoRet".
    bool IsLookup() const;
    // Runs the button as a click would; nothing when the buttons are hidden.
    void ClickButton();

signals:
    void buttonClicked(TButtonEdit* edit);
    void lookupRequested(TButtonEdit* edit);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAction* fButton;
};
