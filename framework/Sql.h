#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

#include "framework/Amount.h"

// One SQL value, already written as a literal by TSql.
class TSqlValue
{
public:
    const QString& Text() const { return fText; }

private:
    friend class TSql;
    explicit TSqlValue(QString text) : fText(std::move(text)) {}
    QString fText;
};

using TSqlValues = std::initializer_list<TSqlValue>;

// The one writer of SQL values. Statements are texts with placeholders; every value enters
// through these functions. The session runs with NO_BACKSLASH_ESCAPES, so doubling the
// single quote closes a text literal completely.
class TSql
{
    // A piece of SQL written by our own code from TSql values: only the condition builders make
    // one, so no text from a window can become SQL.
    friend class TBrowseFilter;
    static TSqlValue Fragment(const QString& sqlWrittenByUs);

public:
    static TSqlValue Text(const QString& value);
    // 'yyyy-mm-dd'; an invalid (empty) date is NULL.
    static TSqlValue Date(const QDate& value);
    // 'yyyy-mm-dd hh:mm:ss'; an invalid (empty) date-time is NULL.
    static TSqlValue DateTime(const QDateTime& value);
    static TSqlValue DateTime(const QDate& value) { return DateTime(QDateTime(value, QTime(0, 0))); }
    static TSqlValue Int(qint64 value);
    static TSqlValue Bool(bool value);  // True / False
    // Decimal text with "." whatever the locale, every digit the double holds, no exponent.
    static TSqlValue Decimal(double value);
    static TSqlValue Amount(TAmount value);
    // The search keyword of a list: the trimmed text between "%" wildcards, as a text literal.
    // Wildcards the user types keep their meaning; a backslash is searched for as it is.
    static TSqlValue Keyword(const QString& typed);
    // A comma-separated list of text literals for an IN (...) list; an empty list gives ''.
    static TSqlValue TextList(const QStringList& values);
    // "column IN ('a', 'b')" for a column named by our own code; FALSE for an empty list.
    static TSqlValue InList(const QString& column, const QStringList& values);
    // No value at all: the placeholder is filled with nothing.
    static TSqlValue None() { return TSqlValue(QString()); }

    // Fills the placeholders %s and %d of the template, left to right, in one pass; "%%" is "%".
    // The values are never scanned again. Throws EAppError when the counts differ.
    static QString Fill(const QString& sqlTemplate, TSqlValues values);
    static QString Fill(const QString& sqlTemplate, const std::vector<TSqlValue>& values);
};
