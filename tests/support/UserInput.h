#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ui/Helper.h"
#include "ui/PickEdit.h"

// A user's hand on a window's fields.
namespace UserInput {
// Types into the field over what it held and moves on to the next one, as a user tabbing on.
inline void Type(QWidget* w, const QString& text, QWidget* next)
{
    w->setFocus();
    QApplication::processEvents();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
    QTest::keyClicks(w, text);
    next->setFocus();
    QApplication::processEvents();
}
// Chooses the item of the key in the list; the test fails when the list does not offer it.
inline void Pick(TPickEdit* w, const QString& key)
{
    w->setFocus();
    for (int i = 0; i < w->count(); ++i)
        if (THelper::GetPickItemPart(w->itemText(i), 0) == key) {
            w->setCurrentIndex(i);
            return;
        }
    ADD_FAILURE() << key.toStdString() << " is not offered in " << w->objectName().toStdString();
}
}  // namespace UserInput
