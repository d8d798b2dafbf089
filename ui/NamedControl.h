#pragma once

#include <QFormLayout>
#include <QLabel>
#include <QString>
#include <QWidget>

// A new control of the window, its objectName set: the name access rights, language texts and
// lookups know it by. The parent owns it.
template <typename W>
W* NewNamed(QWidget* parent, const QString& name)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}
template <typename W>
W* NewNamed(QWidget* parent, const char* name)
{
    return NewNamed<W>(parent, QString::fromLatin1(name));
}

// A form row for a control with its caption label, named "lbl" followed by the control's name
// without its kind prefix ("edCity" -> "lblCity", "memoAddress" -> "lblAddress").
QLabel* AddCaptionedRow(QFormLayout* layout, QWidget* control);
