#pragma once

#include <QLineEdit>

// What an editor of a number or an amount does with what the user types: the text is taken when
// the user leaves the editor or presses Enter. A text that is no number in the locale is refused
// there: a message says so, the text and the focus stay, and the value stays what it was.
class TTypedNumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TTypedNumberEdit(QWidget* parent = nullptr);

    // Takes the typed text as the value; false when it is no number (the message has been shown,
    // the text and the focus stay). True when the editor is not being edited.
    bool AcceptTyped();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // The refusal's message from the editor's language section, with an example number written as
    // the editor takes it.
    static QString InvalidNumberText(const QString& section, const QString& example);

    virtual QString InvalidText() const = 0;
    // True for an empty text too: it holds no value.
    virtual bool TypedTextIsNumber() const = 0;
    virtual void Commit() = 0;
    virtual void ShowValue() = 0;

    bool fEditing = false;

private:
    void Refuse();

    bool fRefusing = false;
};
