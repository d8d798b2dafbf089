#pragma once

#include <QString>

#include "documents/DocumentServices.h"

// The input checks the cash-out and cash-in managers make themselves: other areas call them from
// code, where no dialog stands in front.
namespace CashDocument {

// The cash dialogs' key for a rate that is not above 0, also the managers' own.
inline const QString kRateMustBeDefinedKey = QStringLiteral("MessageError__ExchangeRateMustBeDefined");

// Refuses, with EAppError(rateMessage), a document rate or a line rate (0 on a line: the
// document's) that is no bookable rate, and, with EAppError(rangeMessage), an amount whose value in
// the base currency no amount can hold.
template <typename E>
void RequireBookable(const E& e, const QString& rateMessage, const QString& rangeMessage)
{
    Documents::RequireRate(e.decExchangeRate, rateMessage);
    Documents::RequireValue(e.decAmount, e.decExchangeRate, rangeMessage);
    for (const auto& item : e.Items) {
        for (const double rate : {item->decExchangeRate, item->decTaxationRate}) {
            if (rate != 0.0)
                Documents::RequireRate(rate, rateMessage);
            Documents::RequireValue(item->decAmount, rate != 0.0 ? rate : e.decExchangeRate, rangeMessage);
        }
    }
}

}  // namespace CashDocument
