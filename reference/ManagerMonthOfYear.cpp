/*
 * Reads months from the database. GetMonths lists sequence numbers with month ids in sequence
 * order, and GetMonthId maps one sequence number to its id through a database function.
 */
#include "reference/ManagerMonthOfYear.h"

#include "framework/Errors.h"
#include "framework/FactoryObject.h"

namespace {
constexpr const char* kGetMonths =
    "SELECT intSequenceId, szMonthId FROM View_MonthOfYear_MonthOfYear ORDER BY intSequenceId";
constexpr const char* kGetMonthId = "SELECT MonthOfYear_GetMonthId(%s)";
}  // namespace

REGISTER_MANAGER(TMonthOfYear)

std::unique_ptr<TPairList> TMonthOfYear::GetMonths()
{
    return ReadPairs(kGetMonths, "intSequenceId", "szMonthId");
}

QString TMonthOfYear::GetMonthId(const QString& monthSequence)
{
    // The number goes in bare, so only a whole number may reach the statement.
    bool isNumber = false;
    const qint64 sequence = monthSequence.trimmed().toLongLong(&isNumber);
    if (!isNumber)
        throw EAppError(QStringLiteral("Invalid number."));
    auto q = OpenQuery(TSql::Fill(kGetMonthId, {TSql::Int(sequence)}));
    // The function's column has no alias, so it is read by position. No row gives an empty string.
    return q->Eof() ? QString() : q->Fields(0).AsString();
}
