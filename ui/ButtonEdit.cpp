#include "ui/ButtonEdit.h"

#include <QAction>
#include <QKeyEvent>
#include <QStyle>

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
    return THelper::LastNamePart(objectName()).compare(QStringLiteral("NoRet"), Qt::CaseInsensitive) != 0;
}

void TButtonEdit::ClickButton()
{
    if (!fButton->isVisible())
        return;
    emit buttonClicked(this);
    if (IsLookup())
        emit lookupRequested(this);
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
