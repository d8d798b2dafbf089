#pragma once

#include <QList>
#include <QString>

// FormatText's one pass for whole numbers: the "%d" places of a language text take the numbers
// left to right ("%%" is "%"); "%s" places and every other text stay as they are. A caption that
// carries a year is filled this way, so only the place meant for the number is filled.
QString FormatTextNumbers(const QString& text, const QList<qint64>& numbers);
