#pragma once

#include <QString>
#include <QStringList>

#include "framework/Query.h"

// Settings, texts and the table of the income statement analysis.
class TAnalysisIncomeStatementConstants
{
public:
    static QString DividerKey()
    {
        return QStringLiteral("Report - financial analysis - income statement - amount divider");
    }
    static QString DividerIsZeroKey() { return QStringLiteral("Exception__AmountDividerIsZero"); }
    static QString LineWithoutDescriptionKey() { return QStringLiteral("Exception__AnalysisLineWithoutDescription"); }

    // The computed columns in the order of their values: previous year, outlook, months 1 to 12,
    // this year to date, the previous year to date, the date-to-year outlook.
    static constexpr int kColumnCount = 17;
    static QString AmountField(int column) { return FieldOf(column, QStringLiteral("Amount")); }
    static QString RatioField(int column) { return FieldOf(column, QStringLiteral("Ratio")); }

    // Every field of the analysis screen (the budget columns are never filled); opened empty.
    static void DefineTable(TMemTable& table)
    {
        table.ClearFields();
        const auto pair = [&table](const QString& amount, const QString& ratio) {
            table.AddField(amount, TFieldType::Decimal);
            table.AddField(ratio, TFieldType::Float);
        };
        pair(AmountField(0), RatioField(0));
        pair(QStringLiteral("decBudgetAmount_fy0"), QStringLiteral("decBudgetRatio_fy0"));
        pair(AmountField(1), RatioField(1));
        table.AddField(QStringLiteral("szDescription"), TFieldType::String);
        for (int column = 2; column <= 13; ++column)
            pair(AmountField(column), RatioField(column));
        pair(AmountField(14), RatioField(14));
        pair(QStringLiteral("decBudgetYTDAmount_fy0"), QStringLiteral("decBudgetYTDRatio_fy0"));
        pair(AmountField(15), RatioField(15));
        pair(AmountField(16), RatioField(16));
        table.Open();
    }

private:
    static QString FieldOf(int column, const QString& kind)
    {
        if (column == 0)
            return QStringLiteral("decActual%1_fy1").arg(kind);
        if (column == 1)
            return QStringLiteral("decOutlook%1_fy0").arg(kind);
        if (column <= 13)
            return QStringLiteral("decActual%1_%2").arg(kind).arg(column - 1);
        if (column == 14)
            return QStringLiteral("decActualYTD%1_fy0").arg(kind);
        if (column == 15)
            return QStringLiteral("decActualYTD%1_fy1").arg(kind);
        return QStringLiteral("decOutlookDTY%1_fy0").arg(kind);
    }
};
