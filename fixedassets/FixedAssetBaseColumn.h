#pragma once

#include <QString>

#include "framework/Amount.h"
#include "ui/CellText.h"
#include "ui/QueryModel.h"

// A value of the acquisition's currency in the base currency, half to even at four decimals: the
// column `field` ("BookValueBase") is made from the column without its "Base" and the row's ExchangeRate.
inline TCalculatedColumn FixedAssetValueInBase(const QString& field)
{
    const QString source = field.chopped(4);
    return {field,
            [source](const TQuery& dataset, int row) {
                TAmount amount;
                if (!TAmount::TryParse(CellText(dataset, row, source), amount))
                    return QString();
                return amount.MultipliedHalfEven(CellText(dataset, row, QStringLiteral("ExchangeRate")).toDouble())
                    .ToString();
            },
            TColumnKind::Currency};
}
