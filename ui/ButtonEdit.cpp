/*
 * A line edit with a trailing action button, and a variant of it bound to a dataset field. The
 * button, F4 and Alt+Down all go through ClickButton, which emits buttonClicked and, for a lookup
 * control, also lookupRequested. A lookup's chosen key comes back through WriteLookupKey. The
 * data-aware edit reads its field on Refresh and writes back on editingFinished only when the user
 * changed the text.
 */
#include "ui/ButtonEdit.h"

#include <QAction>
#include <QKeyEvent>
#include <QStyle>

#include "framework/Query.h"
#include "ui/Helper.h"

TButtonEdit::TButtonEdit(QWidget* parent) : QLineEdit(parent)
{
    fButton = addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    fButton->setObjectName(QStringLiteral("actionButton"));
    connect(fButton, &QAction::triggered, this, &TButtonEdit::ClickButton);
}

void TButtonEdit::SetButtonsVisible(bool visible)
{
    fButton->setVisible(visible);
}

bool TButtonEdit::ButtonsVisible() const
{
    return fButton->isVisible();
}

bool TButtonEdit::IsLookup() const
{
    // Compared without regard to case, so "noret" also turns the lookup off.
    return THelper::LastNamePart(objectName()).compare(QStringLiteral("NoRet"), Qt::CaseInsensitive) != 0;
}

void TButtonEdit::ClickButton()
{
    // The keys come through here too, so a hidden button on a read-only editor ignores F4 and
    // Alt+Down as well.
    if (!fButton->isVisible())
        return;
    emit buttonClicked(this);
    if (IsLookup())
        emit lookupRequested(this);
}

void TButtonEdit::WriteLookupKey(const QString&, const QString& key)
{
    setText(key);
}

void TButtonEdit::keyPressEvent(QKeyEvent* event)
{
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (event->key() == Qt::Key_F4 || altDown) {
        ClickButton();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

TDBButtonEdit::TDBButtonEdit(QWidget* parent) : TButtonEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, &TDBButtonEdit::WriteTyped);
}

void TDBButtonEdit::SetDataBinding(TQuery* dataset, const QString& dataField)
{
    fDataSet = dataset;
    fDataField = dataField;
    Refresh();
}

void TDBButtonEdit::Refresh()
{
    const bool hasRow = fDataSet && !fDataSet->Eof() && !fDataField.isEmpty();
    setText(hasRow ? fDataSet->FieldByName(fDataField).AsString() : QString());
    // Clearing the modified flag keeps WriteTyped from writing the shown value back as if the user
    // had typed it.
    setModified(false);
}

void TDBButtonEdit::WriteLookupKey(const QString& keyField, const QString& key)
{
    if (!fDataSet || fDataSet->Eof())
        return;
    // The key field may differ from the bound field; Refresh afterwards shows the bound one.
    fDataSet->FieldByName(keyField).SetAsString(key);
    Refresh();
}

void TDBButtonEdit::WriteTyped()
{
    // Only a change by the user goes back; without a row there is nothing to write into.
    if (!isModified() || !fDataSet || fDataSet->Eof() || fDataField.isEmpty())
        return;
    fDataSet->FieldByName(fDataField).SetAsString(text());
    setModified(false);
}
