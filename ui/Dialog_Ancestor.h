#pragma once

#include "ui/Form_Ancestor.h"

// The base of dialogs: a window with a dialog's fixed border.
class TDialogAncestor : public TFormAncestor
{
    Q_OBJECT
public:
    explicit TDialogAncestor(const QString& name, QWidget* parent = nullptr) : TFormAncestor(name, parent)
    {
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        // A dialog's own title only: the window system adds the program's name after it.
        setWindowTitle(QString());
    }
};
