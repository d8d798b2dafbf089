/*
 * Text, number and amount helpers that share no state beyond function-local statics. A private
 * recursive speller builds Indonesian number words, and SpellNumber and SpellAmount check the
 * digit text before passing it on. A private localiser writes the locale's sign, group and decimal
 * characters; RoundCurrencyToText and FormatNumber reach it after choosing a format section and
 * trimming decimals. Split is a small quote-aware tokenizer that SplitAndJoin reuses, and
 * FillAnnotation replaces "@Name" words in one regular-expression pass over the template.
 */
#include "framework/Utils.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "Version.h"
#include "framework/Errors.h"
#include "framework/Sql.h"

namespace {
// The words for one to ten, indexed by n - 1; Spell reaches them only for 1 <= n <= 10.
const char* kOnes[] = {"satu", "dua", "tiga", "empat", "lima", "enam", "tujuh", "delapan", "sembilan", "sepuluh"};

QString Spell(qint64 n);

// Writes "head word tail" around one scale, with each side trimmed so that the joins carry a
// single blank: Scaled(2500000, 1000000, " juta ") gives "dua juta lima ratus ribu".
QString Scaled(qint64 n, qint64 unit, const char* word)
{
    return Spell(n / unit).trimmed() + QLatin1String(word) + Spell(n % unit).trimmed();
}

// Each range splits n into a leading count and a remainder, both spelled by this same function.
// Zero and negatives give an empty string, so a zero remainder adds nothing. Pieces may keep outer
// blanks (" sebelas ", "dua belas "), and callers trim them. Example: 25 gives Spell(2) + " puluh
// " + Spell(5), which is "dua puluh lima".
QString Spell(qint64 n)
{
    if (n <= 0)
        return QString();
    if (n <= 10)
        return QLatin1String(kOnes[n - 1]);
    if (n == 11)
        return QStringLiteral(" sebelas ");
    if (n <= 19)
        return Spell(n - 10) + QStringLiteral(" belas ");
    if (n <= 99)
        return Spell(n / 10) + QStringLiteral(" puluh ") + Spell(n % 10);
    // A count of one hundred, or of one thousand below, takes the fused word, so 1500 gives "
    // seribu lima ratus".
    if (n <= 999) {
        const QString head = n / 100 == 1 ? QStringLiteral(" seratus ") : Spell(n / 100).trimmed() + " ratus ";
        return head + Spell(n % 100).trimmed();
    }
    if (n <= 999999) {
        const QString head = n / 1000 == 1 ? QStringLiteral(" seribu ") : Spell(n / 1000).trimmed() + " ribu ";
        return head + Spell(n % 1000).trimmed();
    }
    // From a million up, Scaled spells the count of each scale, so "satu juta" keeps its "satu".
    constexpr qint64 kMillion = 1000000, kBillion = 1000000000, kTrillion = 1000000000000,
                     kQuadrillion = 1000000000000000, kQuintillion = 1000000000000000000;
    if (n < kBillion)
        return Scaled(n, kMillion, " juta ");
    if (n < kTrillion)
        return Scaled(n, kBillion, " miliar ");
    if (n < kQuadrillion)
        return Scaled(n, kTrillion, " triliun ");
    if (n < kQuintillion)
        return Scaled(n, kQuadrillion, " kuadriliun ");
    // Numbers of 10^18 and above get no words.
    return QString();
}

// "1234567.50" written with the locale's separators, grouped in thousands when asked.
QString LocaliseNumber(const QString& plain, bool grouped)
{
    const QLocale locale;
    // The sign comes off first so that grouping does not count it as a digit. It is put back as
    // the locale's negative sign.
    const bool negative = plain.startsWith(QLatin1Char('-'));
    const QString digits = negative ? plain.mid(1) : plain;
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? digits : digits.left(dot);
    // Separators go in from the right every three digits. "1234567" gets one at index 4, then one
    // at index 1, giving "1,234,567" where the group separator is a comma.
    if (grouped)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, locale.groupSeparator());
    const QString fraction = dot < 0 ? QString() : locale.decimalPoint() + digits.mid(dot + 1);
    return (negative ? locale.negativeSign() : QString()) + whole + fraction;
}

// True when the text has no digit other than "0", so "-0.00" counts as zero.
bool IsZeroText(const QString& plain)
{
    for (const QChar c : plain)
        if (c.isDigit() && c != QLatin1Char('0'))
            return false;
    return true;
}
}  // namespace

// Example: 42 at width 5 gives "00042"; a width no larger than the text leaves the text unchanged.
QString TUtils::ZeroPad(qint64 value, int width)
{
    QString s = QString::number(value);
    while (s.size() < width)
        s.prepend(QLatin1Char('0'));
    return s;
}

// Every "," and "." is replaced, not only the first. The two callers below pass ungrouped text, so
// only their decimal point changes.
QString TUtils::ReplaceDecimalSeparator(const QString& text, QChar separator)
{
    QString s = text;
    for (QChar& c : s)
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            c = separator;
    return s;
}

QString TUtils::CurrToStrSep(TAmount amount, QChar separator)
{
    return ReplaceDecimalSeparator(amount.ToString(), separator);
}

QString TUtils::FloatToStrSep(double value, QChar separator)
{
    // In 'g' format with 15 significant digits, 0.1 comes out as "0.1" and 1e20 as "1e+20".
    return ReplaceDecimalSeparator(QString::number(value, 'g', 15), separator);
}

QString TUtils::SplitAndJoin(const QString& text, bool quote)
{
    QStringList items;
    // Because the text goes through Split, blanks after commas and empty items drop out: "a, b,,c"
    // becomes "a, b, c".
    Split(items, text, {QLatin1Char(',')});
    QStringList out;
    for (const QString& item : items)
        out << (quote ? TSql::Text(item).Text() : item);
    return out.join(QStringLiteral(", "));
}

QString TUtils::RoundCurrencyToText(const QString& format, int digits, TAmount amount)
{
    const QString plain = amount.ToFixed(std::clamp(digits, 0, 4));
    // Without a number pattern the number is written grouped, as the number format does.
    static const QRegularExpression pattern(QStringLiteral("[#0]"));
    // A format with no "#" or "0", such as a bare currency sign, is not shown at all: only the
    // grouped number is returned.
    if (!format.contains(pattern))
        return LocaliseNumber(plain, true);
    return FormatNumber(format, plain);
}

QString TUtils::FormatNumber(const QString& format, const QString& plainNumber)
{
    // The zero test reads the digits, so "-0.00" takes the positive or zero section and shows no
    // minus sign.
    const bool zero = IsZeroText(plainNumber);
    const bool negative = plainNumber.startsWith(QLatin1Char('-')) && !zero;
    const QString absolute = plainNumber.startsWith(QLatin1Char('-')) ? plainNumber.mid(1) : plainNumber;
    const QStringList sections = format.split(QLatin1Char(';'));
    QString section = sections[0];
    // With one section the minus stays on the number, and LocaliseNumber writes it.
    QString number = negative ? plainNumber : absolute;
    // Example: with "#,##0.00;(#,##0.00);-", "-1234.50" takes "(#,##0.00)" with "1234.50" and
    // gives "(1,234.50)" where groups use commas. "0.00" takes "-", which holds no pattern and is
    // returned as it stands. An empty or absent section falls back to the first.
    if (negative && sections.size() >= 2 && !sections[1].isEmpty()) {
        section = sections[1];  // the negative section writes the sign itself
        number = absolute;
    } else if (zero && sections.size() >= 3 && !sections[2].isEmpty()) {
        section = sections[2];
    }
    // The pattern is the first run that starts at "#" or "0" and continues over "#", "0", "," and
    // "."; text on either side of it is kept.
    static const QRegularExpression pattern(QStringLiteral("[#0][#0,.]*"));
    const auto match = pattern.match(section);
    if (!match.hasMatch())
        return section.isEmpty() ? LocaliseNumber(number, false) : section;
    const QString numberPattern = match.captured();
    const qsizetype patternDot = numberPattern.indexOf(QLatin1Char('.'));
    if (patternDot >= 0 && number.contains(QLatin1Char('.'))) {
        // "#" decimals are optional: trailing zeros go down to the pattern's "0" decimals.
        const qsizetype minimum = numberPattern.mid(patternDot + 1).count(QLatin1Char('0'));
        while (number.endsWith(QLatin1Char('0')) && number.size() - number.indexOf(QLatin1Char('.')) - 1 > minimum)
            number.chop(1);
        if (number.endsWith(QLatin1Char('.')))
            number.chop(1);
    }
    const bool grouped = numberPattern.contains(QLatin1Char(','));
    return section.left(match.capturedStart()) + LocaliseNumber(number, grouped) + section.mid(match.capturedEnd());
}

std::optional<bool> TUtils::TryParseBoolean(const QString& text)
{
    // "yes" is neither a word nor a number and gives nullopt; "2" gives true and "0.0" gives
    // false.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = t.toDouble(&ok);
    return ok ? std::optional<bool>(number != 0) : std::nullopt;
}

bool TUtils::ParseBoolean(const QString& text)
{
    if (const std::optional<bool> value = TryParseBoolean(text))
        return *value;
    throw EAppError(QStringLiteral("'%1' is not a valid boolean value.").arg(text));
}

bool TUtils::TryParseFloat(const QString& text, double& value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double parsed = locale.toDouble(text.trimmed(), &ok);
    // The value is written only on success; a non-finite result counts as failure and leaves the
    // value unchanged.
    if (ok && std::isfinite(parsed))
        value = parsed;
    return ok && std::isfinite(parsed);
}

QString TUtils::GetFileVersion(const QString&)
{
    // The file name is ignored; the version text is the one compiled into the program.
    return QStringLiteral(CRV_VERSION_TEXT);
}

int TUtils::MonthsBetween(const QDate& first, const QDate& second)
{
    // Only years and months count, not days: from the last day of a month to the first of the next
    // gives 1. An earlier second date gives a negative count.
    return (second.year() - first.year()) * 12 + second.month() - first.month();
}

bool TUtils::IsNumeric(const QString& text)
{
    // Only ASCII digits pass, so "-1", "1.5" and " 1" are not numeric.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

std::pair<QString, QString> TUtils::SplitAtDot(const QString& text)
{
    // Only the first dot splits: "1.2.3" gives "1" and "2.3". With no dot the second part is
    // empty.
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return {text, QString()};
    return {text.left(dot), text.mid(dot + 1)};
}

QString TUtils::SpellNumber(const QString& digits)
{
    if (digits.isEmpty())
        return QString();
    bool ok = false;
    // Surrounding blanks are ignored. Zero and negatives parse, but Spell gives no words for them.
    const qint64 n = digits.trimmed().toLongLong(&ok);
    if (!ok)
        throw EAppError(QStringLiteral("'%1' is not a valid integer value").arg(digits));
    return Spell(n);
}

QString TUtils::SpellAmount(const QString& amount, const QString& currencyName)
{
    // Read with "." as the decimal point whatever the locale: the callers write amounts that way.
    bool ok = false;
    // The text is parsed only to check that it is a number; the words come from the digit runs on
    // either side of the dot.
    amount.trimmed().toDouble(&ok);
    if (!ok)
        throw EAppError(QStringLiteral("Invalid number."));
    const auto [whole, fraction] = SplitAtDot(amount.trimmed());
    if (whole.size() > 19 || fraction.size() > 2)
        throw EAppError(QStringLiteral("Invalid range of number."));
    QString result;
    const QString words = SpellNumber(whole).trimmed();
    // A zero whole part gives no words and leaves out the currency name. Example: "12.50" with
    // "rupiah" gives "dua belas rupiah lima puluh sen ", trailing blank included.
    if (!words.isEmpty())
        result = words + QLatin1Char(' ') + currencyName + QLatin1Char(' ');
    const QString cents = SpellNumber(fraction).trimmed();
    if (!cents.isEmpty())
        result += cents + QStringLiteral(" sen ");
    return result;
}

// Inside a quote every character is taken, separators and line breaks included, until the same
// quote returns. Outside a quote, a separator or line break ends the item. Blanks are skipped only
// before an item starts, so trailing ones stay: "a, 'b,c' ,d" split at "," gives "a", "'b,c' " and
// "d".
void TUtils::Split(QStringList& list, const QString& text, const QSet<QChar>& separators)
{
    QString item;
    QChar quote;
    bool inItem = false;
    auto finish = [&] {
        if (!item.isEmpty())
            list << item;
        item.clear();
        inItem = false;
    };
    for (const QChar c : text) {
        if (!quote.isNull()) {
            item += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (separators.contains(c) || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            finish();
            continue;
        }
        if (!inItem && (c == QLatin1Char(' ') || c == QLatin1Char('\t')))
            continue;
        inItem = true;
        // A quote anywhere in an item opens a quoted run, and a run never closed takes the rest of
        // the text into the item.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        item += c;
    }
    finish();
}

void TUtils::SplitByChar(QStringList& list, const QString& text, QChar separator)
{
    list << text.split(separator, Qt::KeepEmptyParts);
}

QString TUtils::ExpandKeyTemplate(const QString& keyTemplate, const QDate& date, const QString& workplaceId)
{
    QString s = keyTemplate;
    // "@year_yy" goes before "@year", which would otherwise take its front and leave "_yy". The
    // workplace id goes in last, so no placeholder text inside it is replaced.
    s.replace(QStringLiteral("@year_yy"), date.toString(QStringLiteral("yy")), Qt::CaseInsensitive);
    s.replace(QStringLiteral("@year"), date.toString(QStringLiteral("yyyy")), Qt::CaseInsensitive);
    s.replace(QStringLiteral("@month"), date.toString(QStringLiteral("MM")), Qt::CaseInsensitive);
    s.replace(QStringLiteral("@workplace"), workplaceId, Qt::CaseInsensitive);
    return s;
}

const QStringList& TUtils::AnnotationPlaceholders()
{
    static const QStringList names = {"PartyId", "PartyName",     "PartyNickname",   "InvoiceId", "PoId",
                                      "SoId",    "CashAdvanceId", "DepositReturnId", "AssetNo"};
    return names;
}

QString TUtils::FillAnnotation(const QString& format, const QList<std::pair<QString, QString>>& values)
{
    QStringList names;
    for (const QString& name : AnnotationPlaceholders())
        names << name;
    for (const auto& v : values)
        if (!names.contains(v.first, Qt::CaseInsensitive))
            names << QRegularExpression::escape(v.first);
    // Longest first, so that "@PartyName" is not read as "@Party" followed by "Name".
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    // The lookahead allows a name to match only as a whole word: "@PoIdX" is not "@PoId" followed
    // by "X".
    const QRegularExpression word(QStringLiteral("@(%1)(?![A-Za-z0-9_])").arg(names.join(QLatin1Char('|'))),
                                  QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype last = 0;
    for (auto it = word.globalMatch(format); it.hasNext();) {
        const auto m = it.next();
        // The output is built from unmatched template text plus values, so the text of a value is
        // never scanned again.
        result += format.mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        QString value;
        // With duplicate names the first value wins.
        for (const auto& v : values)
            if (v.first.compare(m.captured(1), Qt::CaseInsensitive) == 0) {
                value = v.second;
                break;
            }
        if (!value.isEmpty()) {
            result += value;
            continue;
        }
        // Example: "No @InvoiceId (@PoId) for @PartyName" with PoId missing drops the brackets,
        // then the blank before them, giving "No I1 for P". Any matched name with no non-empty
        // value is dropped this way.
        if (result.endsWith(QLatin1Char('(')) && format.mid(last, 1) == QLatin1String(")")) {
            result.chop(1);
            ++last;
        }
        // Only one blank goes: the one before the placeholder if there is one, else the one after
        // it.
        if (result.endsWith(QLatin1Char(' ')))
            result.chop(1);
        else if (format.mid(last, 1) == QLatin1String(" "))
            ++last;
    }
    return result + format.mid(last);
}
