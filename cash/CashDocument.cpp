/*
 * Small helpers shared by the cash managers: the user's trimmed workplace, case-blind code
 * comparison, the workplace's configured VAT fraction, and a line's base-currency value.
 */
#include "cash/CashDocument.h"

#include "admin/InterfaceConfiguration.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "reference/InterfaceTax.h"

namespace CashDocument {

QString UserWorkplace(const TEntryUser* user)
{
    return user ? user->szWorkplaceId.trimmed() : QString();
}

bool SameCode(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

double VatValue(IFactoryObject& factory, IConfiguration& config, const QString& workplaceId)
{
    return factory.Get<ITax>(TTaxConstants::ManagerClassName())
        ->GetTaxValue(config.GetConfig(TCommonConstants::ConfigurationOwner(), workplaceId,
                                       TCommonConstants::ValueAddedTaxVATIdKey()));
}

double LineValue(TAmount amount, double vat, double rate, double taxRate)
{
    // Example: amount 110, vat 0.1, rate 2, taxRate 3 gives net 100, then 100·2 + 100·0.1·3 = 230.
    const double net = amount.ToDouble() / (1 + vat);
    return net * rate + net * vat * taxRate;
}

}  // namespace CashDocument
