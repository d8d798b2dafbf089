/*
 * Turns a refusal of the database server into a text for the user. Message picks the case by error
 * code, pulls the column, key or table out of the server's raw text with regular expressions,
 * makes those names readable with FieldName and TableName, and fills a template from the shared
 * texts, falling back to the built-in English. For a too-long value it asks the caller's lookup
 * for the limit in information_schema: first the parameter of the routine a CALL names, then the
 * column of the table written, then the name anywhere in the current database. An unknown code, or
 * raw text that does not match its pattern, gives back the raw text.
 */
#include "framework/DbErrorMessages.h"

#include <QRegularExpression>
#include <algorithm>

#include "framework/Sql.h"

namespace {
// Server error numbers (MariaDB and MySQL share them).
constexpr unsigned kBadNull = 1048;
constexpr unsigned kDuplicateEntry = 1062;
constexpr unsigned kNoReferencedRow = 1216;
constexpr unsigned kRowIsReferenced = 1217;
constexpr unsigned kOutOfRange = 1264;
constexpr unsigned kNoDefault = 1364;
constexpr unsigned kDataTooLong = 1406;
constexpr unsigned kRowIsReferenced2 = 1451;
constexpr unsigned kNoReferencedRow2 = 1452;

// Fallback pairs that Text searches one by one when the shared list holds no value for a key.
const std::pair<const char*, const char*> kBuiltIn[] = {
    {"MessageError__TooLong", "%s is too long: at most %s characters."},
    {"MessageError__TooLongNoLimit", "%s is too long."},
    {"MessageError__OutOfRange", "%s is out of range."},
    {"MessageError__MustBeFilled", "%s must be filled."},
    {"MessageError__AlreadyExists", "The record \"%s\" already exists."},
    {"MessageError__StillUsed", "This record is still used by %s; it cannot be deleted."},
    {"MessageError__UnknownReference", "%s names a record that does not exist in %s."},
    {"OtherRecords", "other records"},
};

// A function-local static: one list for the whole program, built on first use and replaced as a
// whole by SetTexts.
TNameValueList& Texts()
{
    static TNameValueList texts;
    return texts;
}

QString Text(const char* key)
{
    const QString value = Texts().Value(QLatin1String(key));
    // An empty value counts as missing, so a key translated to nothing still shows the built-in
    // English.
    if (!value.isEmpty())
        return value;
    for (const auto& [name, text] : kBuiltIn)
        if (qstrcmp(name, key) == 0)
            return QString::fromUtf8(text);
    // A key found in neither place gives an empty template, and Fill of it an empty message.
    return {};
}

// Fills the "%s" places left to right in one pass: a value is never scanned again.
QString Fill(const QString& text, const QStringList& values)
{
    QString result;
    int next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only the template is scanned, so a value that itself contains "%s" is copied as it is.
        // Places beyond the values get nothing, and extra values are ignored. For example, "%s is
        // too long: at most %s characters." with {"City", "40"} gives "City is too long: at most
        // 40 characters."
        if (text[i] == QLatin1Char('%') && i + 1 < text.size() && text[i + 1] == QLatin1Char('s')) {
            result += next < values.size() ? values[next] : QString();
            ++next;
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

QString Capture(const QString& raw, const char* pattern, int group = 1)
{
    const auto match = QRegularExpression(QString::fromLatin1(pattern)).match(raw);
    // A text that does not match gives an empty string, which every caller reads as "not found".
    return match.hasMatch() ? match.captured(group) : QString();
}

// "PhoneNumber_1" -> {"Phone", "Number", "1"}
QStringList Words(const QString& name)
{
    QString spaced;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == QLatin1Char('_')) {
            spaced += QLatin1Char(' ');
            continue;
        }
        // A capital starts a word after a lower letter or a digit, or as the last capital of a run
        // that a lower letter follows. A digit starts a word after a letter. So "VATRate" gives
        // "VAT" and "Rate", and "Item2" gives "Item" and "2".
        const bool startsWord =
            i > 0 && ((c.isUpper() && (name[i - 1].isLower() || name[i - 1].isDigit() ||
                                       (i + 1 < name.size() && name[i + 1].isLower() && name[i - 1].isUpper()))) ||
                      (c.isDigit() && name[i - 1].isLetter()));
        if (startsWord)
            spaced += QLatin1Char(' ');
        spaced += c;
    }
    // Underscores and split points can leave double blanks, for example "Number  1" from
    // "Number_1". Skipping empty parts drops them.
    return spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The table or routine a statement works on: CALL r, INSERT INTO t, UPDATE t, DELETE FROM t.
void StatementTarget(const QString& statement, QString& routine, QString& table)
{
    static const QRegularExpression call(QStringLiteral("^\\s*CALL\\s+`?(\\w+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression write(
        QStringLiteral("^\\s*(?:INSERT(?:\\s+IGNORE)?\\s+INTO|REPLACE\\s+INTO|UPDATE|DELETE\\s+FROM)\\s+`?(\\w+)"),
        QRegularExpression::CaseInsensitiveOption);
    // Only the head of the statement is read: at most one of routine and table is set, and neither
    // is set for a SELECT. The caller passes both empty.
    if (const auto m = call.match(statement); m.hasMatch())
        routine = m.captured(1);
    else if (const auto m = write.match(statement); m.hasMatch())
        table = m.captured(1);
}

// The queries that find the definitions of a column or routine parameter, each reading `field` of
// information_schema, most specific first: a parameter named in the error belongs to the routine
// called, a column to the table written; else the name wherever it occurs.
QStringList Definitions(const QString& name, const QString& statement, const QString& field)
{
    QString routine, table;
    StatementTarget(statement, routine, table);
    const QString parameters =
        TSql::Fill(QStringLiteral("SELECT ") + field +
                       " FROM information_schema.PARAMETERS WHERE SPECIFIC_SCHEMA = DATABASE() AND PARAMETER_NAME = %s",
                   {TSql::Text(name)});
    const QString columns =
        TSql::Fill(QStringLiteral("SELECT ") + field +
                       " FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND COLUMN_NAME = %s",
                   {TSql::Text(name)});
    // Most specific first. "CALL pSave(...)" refused on "p_szCity" tries the parameters of pSave,
    // then the union over every routine and table. The union is always the last candidate.
    QStringList candidates;
    if (!routine.isEmpty())
        candidates << parameters + TSql::Fill(" AND SPECIFIC_NAME = %s", {TSql::Text(routine)});
    if (!table.isEmpty())
        candidates << columns + TSql::Fill(" AND TABLE_NAME = %s", {TSql::Text(table)});
    candidates << parameters + QStringLiteral(" UNION ") + columns;
    return candidates;
}

// The character limit of a column or routine parameter; empty when the server does not tell one
// limit (the name is unknown, or means different widths in different places).
QString Limit(const QString& name, const QString& statement, const TDbErrorMessages::TLookup& lookup)
{
    // Without a lookup there is no limit, and the message goes without a number.
    if (!lookup)
        return {};
    for (const QString& sql : Definitions(name, statement, QStringLiteral("CHARACTER_MAXIMUM_LENGTH"))) {
        const QStringList limits = lookup(QStringLiteral("SELECT DISTINCT CHARACTER_MAXIMUM_LENGTH FROM (") + sql +
                                          QStringLiteral(") l WHERE CHARACTER_MAXIMUM_LENGTH IS NOT NULL"));
        // Candidates that yield no non-null limit (no row, or a failed lookup) pass on to the
        // next. The first one that yields values decides. If it yields two widths, for example 40
        // in one table and 80 in another through the union, the message gets no number rather than
        // a guessed one.
        if (limits.size() == 1)
            return limits.first();
        if (limits.size() > 1)
            return {};
    }
    return {};
}

// True when the most specific definitions found of the name are all of a character type.
bool IsText(const QString& name, const QString& statement, const TDbErrorMessages::TLookup& lookup)
{
    if (!lookup)
        return false;
    static const QStringList textTypes = {"char", "varchar", "tinytext", "text", "mediumtext", "longtext"};
    for (const QString& sql : Definitions(name, statement, QStringLiteral("DATA_TYPE"))) {
        const QStringList types = lookup(QStringLiteral("SELECT DISTINCT LOWER(DATA_TYPE) FROM (") + sql +
                                         QStringLiteral(") t WHERE DATA_TYPE IS NOT NULL"));
        // The first candidate that finds any type decides. All of its types must be text types:
        // varchar together with int gives false.
        if (!types.isEmpty())
            return std::all_of(types.begin(), types.end(), [](const QString& t) { return textTypes.contains(t); });
    }
    return false;
}
}  // namespace

void TDbErrorMessages::SetTexts(const TNameValueList& texts)
{
    // Keys missing from the new list fall back to the built-in text or to the naming rule.
    Texts() = texts;
}

QString TDbErrorMessages::FieldName(const QString& identifier)
{
    const QString named = Texts().Value(identifier);
    if (!named.isEmpty())
        return named;
    // "p_szCity" and "pFormId" are parameters of our routines; "price" is a plain name.
    static const QRegularExpression parameterMark(QStringLiteral("^p(_|(?=[A-Z]))"));
    // The lookahead keeps a word that only begins with these letters, such as "interest".
    static const QRegularExpression typePrefix(QStringLiteral("^(sz|dec|int|is|dtm)(?=[A-Z])"));
    QString name = identifier;
    name.remove(parameterMark);
    name.remove(typePrefix);
    // A second look-up by the stripped name, so one text for "City" serves both the column
    // "szCity" and the parameter "p_szCity".
    const QString plain = Texts().Value(name);
    if (!plain.isEmpty())
        return plain;
    QStringList words = Words(name);
    // An identifier that leaves no words (only underscores, say) is returned unchanged.
    if (words.isEmpty())
        return identifier;
    // "p_szPhoneNumber_1" loses "p_" and "sz", splits into Phone, Number, 1 and becomes "Phone
    // number 1". The first word gets one capital and the rest are lower case. A one-letter capital
    // word is no abbreviation.
    for (qsizetype i = 0; i < words.size(); ++i) {
        // Abbreviations in capitals (an "ID", "VAT") keep their letters.
        const bool abbreviation = words[i].size() > 1 && words[i] == words[i].toUpper();
        if (!abbreviation)
            words[i] = i == 0 ? words[i].left(1).toUpper() + words[i].mid(1).toLower() : words[i].toLower();
    }
    return words.join(QLatin1Char(' '));
}

QString TDbErrorMessages::TableName(const QString& table)
{
    const QString named = Texts().Value(table);
    if (!named.isEmpty())
        return named;
    // Unlike FieldName, there is no second text look-up after the prefix goes.
    // "CRV_ACC_InvoiceLine" becomes "invoice line".
    static const QRegularExpression areaPrefix(QStringLiteral("^CRV_[A-Z]+_"));
    QString name = table;
    name.remove(areaPrefix);
    QStringList words = Words(name);
    for (QString& word : words)
        word = word.toLower();
    return words.isEmpty() ? table : words.join(QLatin1Char(' '));
}

QString TDbErrorMessages::CutTextMessage(const QString& raw, const QString& statement, const TLookup& lookup)
{
    const QString column = Capture(raw, "column '([^']+)'");
    // With no lookup, IsText is false, so no cut counts as a loss.
    if (column.isEmpty() || !IsText(column, statement, lookup))
        return {};
    // An empty SQL state keeps the note from passing through the 45000 case. Message then takes
    // its too-long branch.
    return Message(kDataTooLong, QString(), raw, statement, lookup);
}

QString TDbErrorMessages::Message(unsigned code, const QString& sqlState, const QString& raw, const QString& statement,
                                  const TLookup& lookup)
{
    // Checked before the code, so a text raised on purpose passes unchanged whatever number it
    // carries.
    if (sqlState == QLatin1String("45000"))
        return raw;
    switch (code) {
        case kDataTooLong: {
            const QString column = Capture(raw, "column '([^']+)'");
            if (column.isEmpty())
                break;
            const QString limit = Limit(column, statement, lookup);
            return limit.isEmpty() ? Fill(Text("MessageError__TooLongNoLimit"), {FieldName(column)})
                                   : Fill(Text("MessageError__TooLong"), {FieldName(column), limit});
        }
        case kOutOfRange: {
            const QString column = Capture(raw, "column '([^']+)'");
            if (column.isEmpty())
                break;
            return Fill(Text("MessageError__OutOfRange"), {FieldName(column)});
        }
        case kBadNull:
        case kNoDefault: {
            // Anchored at the start of the raw text, and either word is accepted.
            const QString column = Capture(raw, "^(?:Column|Field) '([^']+)'");
            if (column.isEmpty())
                break;
            return Fill(Text("MessageError__MustBeFilled"), {FieldName(column)});
        }
        case kDuplicateEntry: {
            // The greedy group runs to the last "' for key ", so a value that contains quotes
            // stays whole. It is shown as stored, not through FieldName.
            const auto match = QRegularExpression(QStringLiteral("^Duplicate entry '(.*)' for key ")).match(raw);
            if (!match.hasMatch())
                break;
            // A key with a text of its own tells what it keeps unique.
            const QString key = Capture(raw, "for key '(?:[^']*\\.)?([^'.]+)'$");
            if (!key.isEmpty() && !Texts().Value(key).isEmpty())
                return Texts().Value(key);
            return Fill(Text("MessageError__AlreadyExists"), {match.captured(1)});
        }
        case kRowIsReferenced:
            // This refusal is handled without reading the raw text: it always gives the general
            // wording.
            return Fill(Text("MessageError__StillUsed"), {Text("OtherRecords")});
        case kRowIsReferenced2: {
            // The optional part in backticks before a dot skips the schema, so the table after it
            // is captured.
            const QString child = Capture(raw, "fails \\((?:`[^`]*`\\.)?`([^`]+)`");
            return Fill(Text("MessageError__StillUsed"), {child.isEmpty() ? Text("OtherRecords") : TableName(child)});
        }
        case kNoReferencedRow:
        case kNoReferencedRow2: {
            const QString column = Capture(raw, "FOREIGN KEY \\(`([^`]+)`");
            const QString parent = Capture(raw, "REFERENCES `([^`]+)`");
            // Both the column and the referenced table are needed. If either is missing, the raw
            // text is used.
            if (column.isEmpty() || parent.isEmpty())
                break;
            return Fill(Text("MessageError__UnknownReference"), {FieldName(column), TableName(parent)});
        }
        default:
            break;
    }
    return raw;
}
