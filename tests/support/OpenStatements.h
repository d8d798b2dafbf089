#pragma once

#include <QApplication>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "framework/StatementCount.h"

// The statements a window sends when it opens: it is created as the main window (or, for a
// dialog, its list) creates it, shown and let settle; then it is closed. In the order sent.
inline QStringList StatementsOfOpen(const std::function<QWidget*()>& create)
{
    QStringList texts;
    RecordStatementTexts(&texts);
    std::unique_ptr<QWidget> window;
    try {
        window.reset(create());
        if (window) {
            window->show();
            QApplication::processEvents();
        }
    } catch (...) {
        RecordStatementTexts(nullptr);
        throw;
    }
    RecordStatementTexts(nullptr);
    return texts;
}

// The statements sent more than once, each named once.
inline QStringList RepeatedStatements(const QStringList& texts)
{
    QStringList repeated;
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (texts.indexOf(texts[i]) < i && !repeated.contains(texts[i]))
            repeated << texts[i];
    return repeated;
}
