#pragma once

#include <QComboBox>

// A pick list of "key ~ name" texts. A drop-down list only takes its items; a free pick edit
// also takes typed text. Read-only keeps the text and refuses every change by the user.
class TPickEdit : public QComboBox
{
    Q_OBJECT
public:
    explicit TPickEdit(QWidget* parent = nullptr);

    void SetDropDownList(bool listOnly);
    bool IsDropDownList() const { return !isEditable(); }
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return fReadOnly; }

    // The shown text (the typed text of a free pick edit).
    QString Text() const { return currentText(); }
    // Selects the item with that text; a free pick edit takes any text, a list keeps its choice
    // when no item matches.
    void SetText(const QString& text);
    // Empties the shown text; the items stay.
    void ClearText();

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool fReadOnly = false;
};
