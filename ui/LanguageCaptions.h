#pragma once

#include <QString>
#include <QStringList>

#include "framework/NameValueList.h"

class QObject;

// A widget that loads texts of its own (a frame or dialog inside a window) carries this dynamic
// property set to true; the enclosing window's ApplyTexts stops there and leaves it to the widget.
inline constexpr const char* kOwnTextsProperty = "crvOwnTexts";

// Writes the texts into the captions of the named components under owner, each looked up by its
// objectName (a missing key gives an empty caption): buttons, check boxes, labels, tool bars,
// menus and actions take the text; a group box takes " text "; a page of a tab widget gives the
// text to its tab; a data grid takes its column captions by field name and its bands' by their
// designed captions. Unnamed components and
// Qt's own ("qt_...") are left alone.
void ApplyTexts(QObject* owner, const TNameValueList& texts);

// A language text with "%s" places filled left to right ("%%" is "%"); places without a value
// become empty and a text without places comes back unchanged.
QString FormatText(const QString& text, const QStringList& values);
