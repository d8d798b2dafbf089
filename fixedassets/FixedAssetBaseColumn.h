#pragma once

#include <QString>

#include "framework/Amount.h"
#include "ui/CellText.h"
#include "ui/QueryModel.h"

// An amount of the acquisition's currency in the base currency at the rate, half to even at four
// decimals; NULL when the amount is no number.
inline QString FixedAssetBaseText(const QString& amount, const QString& exchangeRate)
{
    TAmount value;
    if (!TAmount::TryParse(amount, value))
        return QString();
    return value.MultipliedHalfEven(exchangeRate.toDouble()).ToString();
}

// A value of the acquisition's currency in the base currency: the column `field` ("BookValueBase")
// is made from the column without its "Base" and the row's ExchangeRate.
inline TCalculatedColumn FixedAssetValueInBase(const QString& field)
{
    const QString source = field.chopped(4);
    return {field,
            [source](const TQuery& dataset, int row) {
                return FixedAssetBaseText(CellText(dataset, row, source),
                                          CellText(dataset, row, QStringLiteral("ExchangeRate")));
            },
            TColumnKind::Currency};
}
