#pragma once

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/Amount.h"

// Text, number and date routines shared by managers and windows; no state, no database.
class TUtils
{
public:
    // "0" put in front until the text is `width` long (in front of a minus sign too).
    static QString ZeroPad(qint64 value, int width);
    static QString ReplaceDecimalSeparator(const QString& text, QChar separator);
    // The amount without thousands separators and with as many decimals as needed.
    static QString CurrToStrSep(TAmount amount, QChar separator);
    // The number in the general format (up to 15 significant digits).
    static QString FloatToStrSep(double value, QChar separator);
    static QString Coalesce(const QString& a, const QString& b) { return a.isEmpty() ? b : a; }
    template <typename T>
    static void FreeListObjects(std::vector<std::unique_ptr<T>>& list)
    {
        list.clear();
    }
    // Split at "," and joined with ", "; with quote each item becomes a text literal.
    static QString SplitAndJoin(const QString& text, bool quote);
    // The amount with thousands separators and `digits` decimals; `format` may name a currency
    // sign before or after the number ("Rp #,##0.00" or "#,##0.00").
    static QString RoundCurrencyToText(const QString& format, int digits, TAmount amount);
    // A number already rounded and written plainly ("-1234.50") shown through a display format of
    // up to three sections "positive;negative;zero": the text around the number pattern stays, a
    // "," in the pattern groups thousands, and the separators are the locale's.
    static QString FormatNumber(const QString& format, const QString& plainNumber);
    // A number typed by the user with the locale's decimal separator (no thousands separators).
    static bool TryParseFloat(const QString& text, double& value);
    // A boolean setting: "True"/"False" in any case or a number (non-zero is true); nullopt otherwise.
    static std::optional<bool> TryParseBoolean(const QString& text);
    // The same, raising "'x' is not a valid boolean value." for anything else.
    static bool ParseBoolean(const QString& text);
    static QDate FirstDayOfYear(int year) { return QDate(year, 1, 1); }
    // The four numbers of the program's version, "major.minor.release.build".
    static QString GetFileVersion(const QString& fileName = QString());
    static int MonthsBetween(const QDate& first, const QDate& second);
    static bool IsNumeric(const QString& text);
    static std::pair<QString, QString> SplitAtDot(const QString& text);
    // Indonesian words for a whole number given as digits; throws EAppError when not an integer.
    static QString SpellNumber(const QString& digits);
    // Indonesian words for an amount with its currency and cents. Throws EAppError
    // "Invalid number." or "Invalid range of number.".
    static QString SpellAmount(const QString& amount, const QString& currencyName);
    // Appends the items of the text: an item ends at a separator or line break, leading blanks
    // are skipped, empty items dropped, quoted parts keep their separators (and quotes).
    static void Split(QStringList& list, const QString& text, const QSet<QChar>& separators);
    // Appends the pieces between occurrences of the character, keeping empty pieces.
    static void SplitByChar(QStringList& list, const QString& text, QChar separator);
    // A document-number template with "@year_yy", "@year", "@month" and "@workplace" replaced
    // (in that order, ignoring case).
    static QString ExpandKeyTemplate(const QString& keyTemplate, const QDate& date, const QString& workplaceId);

    // The places an annotation template of a setting or a party may name ("PartyId", "SoId" …).
    static const QStringList& AnnotationPlaceholders();
    // An annotation template with every "@Name" of the values (any letter case) replaced by its value
    // in one pass, so that a value holding such a word stays as it is. A placeholder of the list above
    // that the document has no value for (none given, or empty) is dropped with one blank beside it,
    // and with its brackets when it stood alone in them. Other "@" words stay.
    static QString FillAnnotation(const QString& format, const QList<std::pair<QString, QString>>& values);
};
