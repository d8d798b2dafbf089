#pragma once

#include <QLineEdit>

class QAction;
class TQuery;

// What a lookup writes its chosen key into: a button edit's text, a data-aware button edit's
// dataset, a grid button column's cell of the current row.
class ILookupTarget
{
public:
    virtual ~ILookupTarget() = default;
    virtual void WriteLookupKey(const QString& keyField, const QString& key) = 0;
};

// A text edit with a button at its end. The button (or F4, or Alt+Down) emits buttonClicked;
// unless the control's name ends in "_NoRet" it also asks for the lookup dialog.
class TButtonEdit : public QLineEdit, public ILookupTarget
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
    // The lookup's key becomes the text.
    void WriteLookupKey(const QString& keyField, const QString& key) override;

signals:
    void buttonClicked(TButtonEdit* edit);
    void lookupRequested(TButtonEdit* edit);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QAction* fButton;
};

// A button edit bound to a field of a dataset: it shows the field of the dataset's current row and
// writes what the user types into it. A lookup writes its key into the dataset's field named like
// the lookup's key field (usually the bound one) and the edit shows the field again.
class TDBButtonEdit : public TButtonEdit
{
    Q_OBJECT
public:
    explicit TDBButtonEdit(QWidget* parent = nullptr);

    // The dataset is not owned.
    void SetDataBinding(TQuery* dataset, const QString& dataField);
    TQuery* DataSet() const { return fDataSet; }
    const QString& DataField() const { return fDataField; }
    // Shows the bound field of the current row; empty when there is no row.
    void Refresh();
    // Throws EAppError when the dataset has no field of that name; nothing without a current row.
    void WriteLookupKey(const QString& keyField, const QString& key) override;

private:
    void WriteTyped();
    TQuery* fDataSet = nullptr;
    QString fDataField;
};
