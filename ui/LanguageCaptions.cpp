/*
 * Writes language texts into the captions of a window's components and fills the places in such
 * texts. ApplyTexts walks the object tree below its owner depth first. Each named child gets its
 * caption from ApplyOne, tab pages give their text to their tab, and data grids take theirs
 * through SetCaptions. A child that keeps its own texts is skipped together with everything below
 * it. FillPlaces is the single scanner behind FormatText ("%s") and FormatTextNumbers ("%d").
 */
#include "ui/LanguageCaptions.h"
#include "ui/FormatTextNumbers.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QWidget>

#include "ui/DataGrid.h"

namespace {
// Empty names are skipped, and so are the names Qt gives its own internal children, which start
// with "qt_".
bool IsNamed(const QObject* object)
{
    const QString name = object->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// True for a component marked with kOwnTextsProperty, or for a top-level window; the caller then
// leaves that component's whole subtree alone.
bool HasOwnTexts(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    // A dialog or window of its own has its own section; a menu pops up as a window but is part of its owner.
    return object->property(kOwnTextsProperty).toBool() ||
           (widget && widget->isWindow() && !qobject_cast<const QMenu*>(object));
}

void ApplyOne(QObject* object, const TNameValueList& texts)
{
    const QString text = texts.Value(object->objectName());
    // The first kind that matches wins; a named component of none of these kinds takes no text.
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(object))
        label->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(object))
        box->setTitle(QStringLiteral(" %1 ").arg(text));
    else if (auto* menu = qobject_cast<QMenu*>(object))
        menu->setTitle(text);
    else if (auto* toolBar = qobject_cast<QToolBar*>(object))
        toolBar->setWindowTitle(text);
    else if (auto* action = qobject_cast<QAction*>(object))
        action->setText(text);
}

void ApplyTabs(QTabWidget* tabs, const TNameValueList& texts)
{
    // Each tab takes the text of its page's name; unnamed pages and pages with their own texts
    // keep their tab text.
    for (int i = 0; i < tabs->count(); ++i)
        if (IsNamed(tabs->widget(i)) && !HasOwnTexts(tabs->widget(i)))
            tabs->setTabText(i, texts.Value(tabs->widget(i)->objectName()));
}

void ApplyChildren(QObject* owner, const TNameValueList& texts)
{
    for (QObject* child : owner->children()) {
        // Continuing before the recursion below leaves the whole subtree of such a child
        // untouched.
        if (HasOwnTexts(child))
            continue;
        if (IsNamed(child))
            ApplyOne(child, texts);
        if (auto* grid = qobject_cast<TDataGrid*>(child))
            grid->SetCaptions(texts);  // column captions by field name
        if (auto* tabs = qobject_cast<QTabWidget*>(child))
            ApplyTabs(tabs, texts);
        // Reaches nested components, e.g. a button in a group box on a tab page.
        ApplyChildren(child, texts);
    }
}
}  // namespace

void ApplyTexts(QObject* owner, const TNameValueList& texts)
{
    if (owner)
        ApplyChildren(owner, texts);
}

namespace {
// The one pass of both fillers: the places "%<kind>" take the values left to right, "%%" is "%",
// every other text (the other kind's places too) stays as it is.
QString FillPlaces(const QString& text, QChar kind, const QStringList& values)
{
    QString out;
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A "%" that is the last character, or that is followed by any other character, is copied
        // as it is.
        if (text[i] == QLatin1Char('%') && i + 1 < text.size() && text[i + 1] == kind) {
            // next keeps counting past the last value, so every later place becomes empty; e.g.
            // "%s of %s (100%%)" with {"3"} gives "3 of  (100%)".
            out += next < values.size() ? values[next] : QString();
            ++next;
            ++i;
        } else if (text[i] == QLatin1Char('%') && i + 1 < text.size() && text[i + 1] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

QString FormatText(const QString& text, const QStringList& values)
{
    return FillPlaces(text, QLatin1Char('s'), values);
}

QString FormatTextNumbers(const QString& text, const QList<qint64>& numbers)
{
    // Written in plain decimal with no grouping, e.g. 1234 as "1234"; "%s" places stay as they are
    // for a later FormatText.
    QStringList values;
    for (qint64 n : numbers)
        values << QString::number(n);
    return FillPlaces(text, QLatin1Char('d'), values);
}
