/*
 * Turns the stored last-used query of a (form, retriever) pair into one SQL statement for a typed
 * keyword and runs it into a dataset through the query manager. ReadLastUsed must run before
 * Search, because Search hands the cached entry to BuildQuery, and BuildQuery throws the
 * no-last-used text when that entry is null. BuildQuery joins the stored parts, then
 * FillPlaceholders replaces the keyword, the workplace id and the window values in a single
 * left-to-right scan. Once a row is chosen, RowLines gives the caller its "name=value" lines and
 * KeyColumn finds the column name under which the key field appears there.
 */
#include "admin/DataRetrieverLookup.h"

#include <QRegularExpression>

#include "framework/Errors.h"

namespace {
// The kinds a placeholder can stand for; which name matches is decided by the order of
// kPlaceholders, not by this enum.
enum class TPlaceholder { Keyword, WorkplaceId, AdditionalEx2, AdditionalEx, Additional, GoodStockTypes };

struct TPlaceholderName
{
    const char* text;
    TPlaceholder kind;
};

// Longer names before their prefixes: "@AdditionalEx_2" is never "@AdditionalEx" and "_2".
const TPlaceholderName kPlaceholders[] = {
    {"%s", TPlaceholder::Keyword},
    {"@WorkplaceId", TPlaceholder::WorkplaceId},
    {"@AdditionalEx_2", TPlaceholder::AdditionalEx2},
    {"@AdditionalEx", TPlaceholder::AdditionalEx},
    {"@Additional", TPlaceholder::Additional},
    {"@GoodStockStockTypes", TPlaceholder::GoodStockTypes},
};
}  // namespace

TDataRetrieverLookup::TDataRetrieverLookup(IDataRetrieverQuery& manager, QString formId, QString retrieverId,
                                           TDataRetrieverValues values, QString noLastUsedText)
    : fManager(manager),
      fFormId(std::move(formId)),
      fRetrieverId(std::move(retrieverId)),
      fValues(std::move(values)),
      fNoLastUsedText(std::move(noLastUsedText))
{
}

void TDataRetrieverLookup::ReadLastUsed()
{
    // The new entry replaces the held one, so a pointer taken earlier from LastUsed() no longer
    // refers to a live entry; a null result makes the next Search throw.
    fLastUsed = fManager.GetLastUsed(fFormId, fRetrieverId);
}

void TDataRetrieverLookup::Search(TQuery& dataset, const QString& typedKeyword)
{
    const TEntryUser* user = fManager.CurrentUser();
    // Without a current user, "@WorkplaceId" is filled with the text literal of an empty id.
    fLastSql = BuildQuery(fLastUsed.get(), TSql::Keyword(typedKeyword), user ? user->szWorkplaceId : QString(), fValues,
                          fNoLastUsedText);
    // Closing first means a failing reopen leaves the dataset closed, which is why the dialog
    // refreshes its grid before passing the error on.
    dataset.Close();
    fManager.ReopenQuery(fLastSql, dataset);
}

QString TDataRetrieverLookup::BuildQuery(const TEntryDataRetrieverQueryLastUsed* lastUsed, const TSqlValue& keyword,
                                         const QString& workplaceId, const TDataRetrieverValues& values,
                                         const QString& noLastUsedText)
{
    if (!lastUsed)
        throw EAppError(noLastUsedText);
    // An empty order-by adds no clause, only trailing spaces. Example: fields "a, b", tables "t",
    // where "a LIKE %s", additional "", order "b" gives "SELECT a, b FROM t WHERE a LIKE %s  ORDER
    // BY b" before filling.
    const QString order = lastUsed->szOrderBy.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + lastUsed->szOrderBy;
    // The stored parts are joined as they are (no formatting pass), then filled once.
    const QString statement = QStringLiteral("SELECT ") + lastUsed->szFields + QStringLiteral(" FROM ") +
                              lastUsed->szTables + QStringLiteral(" WHERE ") + lastUsed->szWhere + QLatin1Char(' ') +
                              lastUsed->szAdditional + QLatin1Char(' ') + order;
    return FillPlaceholders(statement, keyword, workplaceId, values);
}

QString TDataRetrieverLookup::FillPlaceholders(const QString& stored, const TSqlValue& keyword,
                                               const QString& workplaceId, const TDataRetrieverValues& values)
{
    const TSqlValue workplace = TSql::Text(workplaceId);
    const TSqlValue additional = AdditionalLiteral(values.additional);
    // Maps each placeholder kind to its value; keyword, workplace and the "@Additional" literal
    // are locals of this call, the rest come from values.
    auto valueOf = [&](TPlaceholder kind) -> const TSqlValue& {
        switch (kind) {
            case TPlaceholder::Keyword:
                return keyword;
            case TPlaceholder::WorkplaceId:
                return workplace;
            case TPlaceholder::AdditionalEx2:
                return values.additionalEx2;
            case TPlaceholder::AdditionalEx:
                return values.additionalEx;
            case TPlaceholder::Additional:
                return additional;
            case TPlaceholder::GoodStockTypes:
                break;
        }
        return values.goodStockTypes;
    };

    QString out;
    // Only a size hint; longer values just make the string grow.
    out.reserve(stored.size() + 64);
    for (qsizetype i = 0; i < stored.size();) {
        bool replaced = false;
        for (const auto& placeholder : kPlaceholders) {
            const QLatin1String name(placeholder.text);
            // At each position the names are tried in table order and the first match wins,
            // ignoring case, so "%S" and "@workplaceid" are replaced too.
            if (QStringView(stored).mid(i).startsWith(name, Qt::CaseInsensitive)) {
                out += valueOf(placeholder.kind).Text();
                // The scan resumes after the name in the stored text, and the value goes only into
                // out. Example: with the keyword typed as "@Additional", "x LIKE %s" becomes "x
                // LIKE " plus the keyword literal, and its "@Additional" is never replaced.
                i += name.size();
                replaced = true;
                break;
            }
        }
        // A character that starts no name is copied as is, one at a time.
        if (!replaced)
            out += stored[i++];
    }
    return out;
}

TSqlValue TDataRetrieverLookup::AdditionalLiteral(const QString& additional)
{
    if (additional.isEmpty())
        return TSql::Text(QStringLiteral("%"));
    // Example: "ab" becomes the text literal of "%ab%".
    return TSql::Text(QLatin1Char('%') + additional + QLatin1Char('%'));
}

QStringList TDataRetrieverLookup::RowLines(TQuery& dataset)
{
    QStringList lines;
    // At the end of the data there is no current row, so no lines are returned even when the
    // dataset has columns.
    if (dataset.Eof())
        return lines;
    for (int column = 0; column < dataset.FieldCount(); ++column)
        lines << dataset.FieldDef(column).name + QLatin1Char('=') + dataset.Fields(column).AsString();
    return lines;
}

namespace {
// The items of a select list: split at the commas outside parentheses and quotes.
QStringList SelectItems(const QString& fields)
{
    QStringList items;
    QString item;
    // Parenthesis depth: a comma splits only at depth 0, so "f(b, c)" stays one item.
    int depth = 0;
    // The quote that opened the current quoted part; while it is set, commas and parentheses are
    // ordinary characters until the same quote closes it.
    QChar quote;
    for (const QChar c : fields) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            items << item;
            item.clear();
            // Skips the append below so the separating comma belongs to no item.
            continue;
        }
        item += c;
    }
    // The last item is always added; an empty field list yields one empty item. Example: "a, f(b,
    // c) AS `x, y`" gives "a" and " f(b, c) AS `x, y`", with spaces kept.
    items << item;
    return items;
}
}  // namespace

QString TDataRetrieverLookup::KeyColumn(const QString& fields, const QString& keyField)
{
    // [DISTINCT] [table.]field [AS] alias, the alias bare or quoted
    static const QRegularExpression aliased(
        QStringLiteral(
            R"re(^\s*(?:DISTINCT\s+)?(?:\w+\.)?`?(\w+)`?\s+(?:AS\s+)?(?:`([^`]+)`|'([^']+)'|"([^"]+)"|(\w+))\s*$)re"),
        QRegularExpression::CaseInsensitiveOption);
    // Example: for fields "t.szAccountId AS `Account id`, szName" and key "szaccountid", the first
    // item matches with group 1 "szAccountId" and "Account id" is returned; "szName" has no alias
    // and does not match.
    for (const QString& item : SelectItems(fields)) {
        const QRegularExpressionMatch m = aliased.match(item);
        // The table prefix is outside group 1, so only the bare field name is compared, ignoring
        // case.
        if (!m.hasMatch() || m.captured(1).compare(keyField, Qt::CaseInsensitive) != 0)
            continue;
        // Groups 2 to 5 hold the alias in backquotes, single quotes, double quotes or bare; only
        // one of them takes part in a match.
        for (int alias = 2; alias <= 5; ++alias)
            if (!m.captured(alias).isEmpty())
                return m.captured(alias);
    }
    // An unaliased or absent key field keeps its own name, the name the result column carries.
    return keyField;
}
