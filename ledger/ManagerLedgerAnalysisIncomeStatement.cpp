// The income statement analysis of the ledger manager.
#include <array>
#include <limits>

#include "framework/Errors.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "ledger/InterfaceAnalysisIncomeStatement.h"
#include "ledger/ManagerLedger.h"

namespace {
using TValues = std::array<TAmount, TAnalysisIncomeStatementConstants::kColumnCount>;

// A function-local static shared by every caller; it holds no function until SetClock gives one,
// and Today then falls back to QDate::currentDate.
std::function<QDate()>& Clock()
{
    static std::function<QDate()> clock;
    return clock;
}

QDate Today()
{
    return Clock() ? Clock()() : QDate::currentDate();
}

// 1 when the setting is not an integer.
qint64 Divider(const QString& text)
{
    bool ok = false;
    // Blanks around the number are ignored. Text that does not convert, an empty setting too,
    // gives 1, while a literal 0 passes through for the caller to refuse.
    const qint64 divider = text.trimmed().toLongLong(&ok);
    return ok ? divider : 1;
}

// The amount divided on its own fixed point, rounded half away from zero to four decimals.
TAmount Divided(TAmount amount, qint64 divider)
{
    // The raw fixed-point integer is divided in 128 bits, so neither the int64 minimum divided by
    // -1 nor twice the remainder can overflow.
    const __int128 raw = amount.Raw();
    __int128 quotient = raw / divider;
    const __int128 remainder = raw % divider;
    const __int128 twice = 2 * (remainder < 0 ? -remainder : remainder);
    // A remainder of half the divider or more moves the truncated quotient one step away from
    // zero. Raw 7 by 2 gives 3 rest 1, and 2 >= 2 makes 4; raw -7 by 2 gives -3 rest -1 and makes
    // -4.
    if (twice >= (divider < 0 ? -static_cast<__int128>(divider) : divider))
        quotient += (raw < 0) != (divider < 0) ? -1 : 1;
    if (quotient > std::numeric_limits<int64_t>::max() || quotient < std::numeric_limits<int64_t>::min())
        TAmount::OutOfRange();
    return TAmount::FromRaw(static_cast<int64_t>(quotient));
}

QString WithValue(const QString& text, const QString& value)
{
    return QString(text).replace(QLatin1String("%s"), value);
}

// The amounts and, where the base is not 0, the ratios of one row.
void WriteValues(TMemTable& table, const TValues& values, const TValues& bases, int sign)
{
    using C = TAnalysisIncomeStatementConstants;
    for (int k = 0; k < C::kColumnCount; ++k) {
        // The amount carries the line's sign. The ratio is that signed amount as a percentage of
        // the same column of the base row, e.g. 50 on a base of 200 writes 25.0, and it stays
        // unwritten where the base is zero.
        table.FieldByName(C::AmountField(k)).SetAsAmount(values[k] * sign);
        if (!bases[k].IsZero())
            table.FieldByName(C::RatioField(k)).SetAsFloat(sign * 100.0 * values[k].ToDouble() / bases[k].ToDouble());
    }
}
}  // namespace

void TLedger::SetClock(std::function<QDate()> today)
{
    Clock() = std::move(today);
}

void TLedger::PrepareDataReportAnalysisIncomeStatement(TMemTable& dataset, const QString& workplaceId,
                                                       const QString& objectId, const QString& subjectId,
                                                       const QString&, int year, int, const QString&)
{
    using C = TAnalysisIncomeStatementConstants;
    const QString components = ReportSetting(workplaceId, TLedgerReportConstants::StatementComponentsKey());
    const qint64 divider = Divider(ReportSetting(workplaceId, C::DividerKey()));
    // Refused before the table is touched, so the rows of the last search stay.
    if (divider == 0)
        throw EAppError(WithValue(Text(C::DividerIsZeroKey()), C::DividerKey()));
    const int currentMonth = Today().month();
    C::DefineTable(dataset);

    QStringList lines;
    TUtils::Split(lines, components, {QLatin1Char(',')});
    // totals add every data line's values before the sign and are never reset, so each '@' line
    // shows all data lines above it. bases stay zero until the first data line, so an '@' line
    // before it writes no ratios.
    TValues totals{};
    TValues bases{};
    bool first = true;
    for (const QString& untrimmed : lines) {
        const QString line = untrimmed.trimmed();
        if (line.contains(QLatin1Char('*')))
            continue;
        if (line.contains(QLatin1Char('@'))) {
            dataset.Append();
            dataset.FieldByName(QStringLiteral("szDescription")).SetAsString(QString(line).remove(QLatin1Char('@')));
            WriteValues(dataset, totals, bases, 1);
            continue;
        }
        QStringList pieces;
        TUtils::Split(pieces, line, {QLatin1Char('-'), QLatin1Char('['), QLatin1Char(']')});
        // Without its description the line names no row; it is refused by name.
        if (pieces.size() < 2)
            throw EAppError(WithValue(Text(C::LineWithoutDescriptionKey()), line));
        const QString prefix = pieces.at(0);
        // A '-' anywhere in the line flips what is written, not what goes into totals.
        const int sign = line.contains(QLatin1Char('-')) ? -1 : 1;
        auto balance = [&](int y, int month, bool beginning) {
            return Divided(GetBalance(workplaceId, objectId, subjectId, y, month, prefix, beginning), divider);
        };
        TValues values{};
        // Column 0 is the previous year at month 0 with the beginning flag. Columns 2 to 13 are
        // months 1 to 12 of the year alone (k = 2 reads month 1), summed into column 1.
        values[0] = balance(year - 1, 0, true);
        for (int k = 2; k <= 13; ++k) {
            values[k] = balance(year, k - 1, false);
            values[1] += values[k];
        }
        // Columns 14 and 15 read up to today's month with the beginning flag, for this year and
        // the previous one.
        values[14] = balance(year, currentMonth, true);
        values[15] = balance(year - 1, currentMonth, true);
        values[1] += values[16];
        if (first) {
            // The first data line is every ratio's base, its own row included, so its nonzero
            // columns show 100 times its sign.
            bases = values;
            first = false;
        }
        dataset.Append();
        dataset.FieldByName(QStringLiteral("szDescription")).SetAsString(pieces.at(1));
        WriteValues(dataset, values, bases, sign);
        for (int k = 0; k < C::kColumnCount; ++k)
            totals[k] += values[k];
    }
    dataset.First();
}
