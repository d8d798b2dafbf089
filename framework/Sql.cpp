/*
 * Turns C++ values into SQL literal text wrapped in TSqlValue, and splices such values into
 * statement templates. Each builder writes its literal in a locale-free form. Fill walks the
 * template once, copying characters and replacing each %s or %d with the next value's text, so
 * text inside a value is never read again as a placeholder.
 */
#include "framework/Sql.h"

#include <QLocale>
#include <cmath>

#include "framework/Errors.h"

TSqlValue TSql::Text(const QString& value)
{
    QString s = value;
    // Doubling each quote turns O'Brien into 'O''Brien', one closed literal.
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return TSqlValue(QLatin1Char('\'') + s + QLatin1Char('\''));
}

TSqlValue TSql::Date(const QDate& value)
{
    if (!value.isValid())
        return TSqlValue(QStringLiteral("NULL"));
    return TSqlValue(QLatin1Char('\'') + value.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\''));
}

TSqlValue TSql::DateTime(const QDateTime& value)
{
    if (!value.isValid())
        return TSqlValue(QStringLiteral("NULL"));
    return TSqlValue(QLatin1Char('\'') + value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\''));
}

TSqlValue TSql::Int(qint64 value)
{
    return TSqlValue(QString::number(value));
}

TSqlValue TSql::Bool(bool value)
{
    return TSqlValue(value ? QStringLiteral("True") : QStringLiteral("False"));
}

TSqlValue TSql::Decimal(double value)
{
    if (!std::isfinite(value))
        throw EAppError(QStringLiteral("Invalid number."));
    // The shortest text that reads back as the same double, without an exponent, so that the
    // server reads an exact DECIMAL literal (2.718282, 0.000001); QString::number is locale-free.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // A negative zero would be written "-0"; it is written as plain "0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return TSqlValue(text);
}

TSqlValue TSql::Amount(TAmount value)
{
    return TSqlValue(value.ToString());
}

TSqlValue TSql::Keyword(const QString& typed)
{
    // The backslash is LIKE's escape character even under NO_BACKSLASH_ESCAPES: doubled, a typed
    // backslash searches for itself instead of turning the next character into a literal.
    QString pattern = typed.trimmed();
    // Trimmed, then escaped: typed " 50%\x " becomes '%50%\\x%', and the user's % stays a
    // wildcard.
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    return Text(QLatin1Char('%') + pattern + QLatin1Char('%'));
}

TSqlValue TSql::TextList(const QStringList& values)
{
    // An empty list yields '', so IN ('') stays valid syntax and matches only empty texts.
    if (values.isEmpty())
        return TSqlValue(QStringLiteral("''"));
    QStringList literals;
    for (const QString& v : values)
        literals << Text(v).Text();
    return TSqlValue(literals.join(QStringLiteral(", ")));
}

TSqlValue TSql::InList(const QString& column, const QStringList& values)
{
    // With no values the condition is FALSE and matches no row, instead of an empty IN ().
    if (values.isEmpty())
        return TSqlValue(QStringLiteral("FALSE"));
    return TSqlValue(column + QStringLiteral(" IN (") + TextList(values).Text() + QLatin1Char(')'));
}

TSqlValue TSql::Fragment(const QString& sqlWrittenByUs)
{
    return TSqlValue(sqlWrittenByUs);
}

namespace {
template <typename Values>
QString FillValues(const QString& sqlTemplate, const Values& values)
{
    QString out;
    out.reserve(sqlTemplate.size() + 64);
    auto next = values.begin();
    for (qsizetype i = 0; i < sqlTemplate.size(); ++i) {
        const QChar c = sqlTemplate[i];
        // A % that is the template's last character is copied as it is.
        if (c != QLatin1Char('%') || i + 1 >= sqlTemplate.size()) {
            out += c;
            continue;
        }
        const QChar k = sqlTemplate[i + 1];
        if (k == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
        } else if (k == QLatin1Char('s') || k == QLatin1Char('d')) {
            if (next == values.end())
                throw EAppError(QStringLiteral("Too few values for the statement: %1").arg(sqlTemplate));
            out += next->Text();
            ++next;
            ++i;
        } else {
            // Any other character after % leaves the % in place, and that character is copied on
            // the next pass of the loop.
            out += c;
        }
    }
    // Leftover values are an error too, so Fill("a=%s", {x, y}) throws instead of dropping y.
    if (next != values.end())
        throw EAppError(QStringLiteral("Too many values for the statement: %1").arg(sqlTemplate));
    return out;
}
}  // namespace

QString TSql::Fill(const QString& sqlTemplate, TSqlValues values)
{
    return FillValues(sqlTemplate, values);
}

QString TSql::Fill(const QString& sqlTemplate, const std::vector<TSqlValue>& values)
{
    return FillValues(sqlTemplate, values);
}
