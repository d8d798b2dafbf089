/*
 * Holds the helpers the sales and delivery order managers share. They build the header value runs
 * both orders' add and update statements send, fill the browse template, and set base-currency
 * rates. They also draw a document number from the configured series, lock an order and refuse a
 * Closed or Canceled one, and run one statement as a unit.
 */
#include "selling/OrderManager.h"

#include "admin/InterfaceConfiguration.h"
#include "admin/InterfaceFlexibleKey.h"
#include "framework/FactoryObject.h"

namespace {
// A document date as the order statements write it ('yyyy-mm-dd').
TSqlValue Day(const QDateTime& value)
{
    // The time part is dropped; only the date is sent.
    return TSql::Date(value.date());
}
}  // namespace

namespace OrderManagerTools {

void AppendDatesAndParties(std::vector<TSqlValue>& values, const TEntryOrderDocument& e)
{
    values.insert(values.end(), {Day(e.dtmDate), Day(e.dtmDeliveryDate), TSql::Text(e.szEmployeeId),
                                 TSql::Text(e.szCustomerId), TSql::Text(e.szDeliverTo), TSql::Text(e.szDeliveryAddress),
                                 TSql::Text(e.szNotifyParty), TSql::Text(e.szNotifyPartyAddress)});
}

void AppendShippingTerms(std::vector<TSqlValue>& values, const TEntryOrderDocument& e)
{
    values.insert(values.end(),
                  {TSql::Text(e.szShippingMethodId), TSql::Text(e.szConditionId), TSql::Int(e.intFreeDemurrage),
                   TSql::Text(e.szPortId), TSql::Text(e.szShippingMarks), TSql::Text(e.szRemarks)});
}

void Browse(IManager& manager, const char* sqlTemplate, TQuery& dataset, const TBrowseFilter& filter)
{
    // The same keyword value fills all seven LIKE places; the conditions filter on the workplace
    // column szWorkplaceId.
    const TSqlValue k = filter.KeywordValue();
    manager.ReopenQuery(
        TSql::Fill(sqlTemplate, {k, k, k, k, k, k, k, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

void UseBaseCurrencyRates(IManager& manager, TEntryOrderDocument& e)
{
    // A foreign-currency document keeps the rates the caller gave.
    if (Documents::IsBaseCurrency(*manager.Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName()),
                                  e.szWorkplaceId, e.szCurrencyId))
        e.decExchangeRate = e.decTaxationExchangeRate = 1;
}

QString TakeNumber(IManager& manager, const QString& ownerClass, const QString& workplaceId, const QString& settingKey,
                   const QDate& date)
{
    // The setting's value names the flexible key, and that key then generates the number for the
    // workplace and date.
    const QString keyId = manager.Factory()
                              ->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
                              ->GetConfig(ownerClass, workplaceId, settingKey);
    QString number;
    manager.Factory()
        ->Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName())
        ->GenerateFlexibleKey_woc(workplaceId, keyId, number, date);
    return number;
}

std::unique_ptr<TQuery> LockOpenOrder(IManager& manager, const char* lockTemplate, const QString& workplaceId,
                                      const QString& id, const QString& closedText)
{
    auto locked = manager.OpenQuery(TSql::Fill(lockTemplate, {TSql::Text(workplaceId), TSql::Text(id)}));
    // An order not stored gives no row and passes without any check.
    if (!locked->Eof()) {
        const QString status = locked->Fields(0).AsString();
        // The match ignores case, so "CLOSED" or "canceled" is refused just the same.
        if (status.compare(QLatin1String("Closed"), Qt::CaseInsensitive) == 0 ||
            status.compare(QLatin1String("Canceled"), Qt::CaseInsensitive) == 0)
            throw EAppError(closedText);
    }
    return locked;
}

void ExecUnit(IManager& manager, const char* sqlTemplate, const std::vector<TSqlValue>& values)
{
    Documents::RunUnit(manager, [&] { manager.ExecSQL(TSql::Fill(sqlTemplate, values)); });
}

QString FirstColumn(IManager& manager, const char* sqlTemplate, const QString& workplaceId, const QString& id)
{
    const auto q = manager.OpenQuery(TSql::Fill(sqlTemplate, {TSql::Text(workplaceId), TSql::Text(id)}));
    // Without a row the result is an empty QString, not an error.
    return q->Eof() ? QString() : q->Fields(0).AsString();
}
}  // namespace OrderManagerTools
