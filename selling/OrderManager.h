#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

#include "documents/DocumentServices.h"
#include "framework/BrowseFilter.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"
#include "framework/Query.h"
#include "framework/Sql.h"

// What the sales order and delivery order managers do alike: their list, numbering, the add and
// update units, the read of header and lines, and the statements on (workplace, id).
namespace OrderManagerTools {

// The runs of header values both orders' add and update statements send: the dates and parties
// (date, delivery date, employee, customer, deliver to, its address, notify party, its address),
// and the shipping terms (shipping method, condition, free demurrage, port, marks, remarks).
void AppendDatesAndParties(std::vector<TSqlValue>& values, const TEntryOrderDocument& e);
void AppendShippingTerms(std::vector<TSqlValue>& values, const TEntryOrderDocument& e);

// A document in its workplace's base currency is worth its amounts: its exchange and taxation rates
// become 1, whatever the caller brought.
void UseBaseCurrencyRates(IManager& manager, TEntryOrderDocument& e);

// Reopens the list with the keyword in the template's seven LIKE places and the filter's conditions
// (on the column szWorkplaceId) eighth.
void Browse(IManager& manager, const char* sqlTemplate, TQuery& dataset, const TBrowseFilter& filter);

// The next number of the series the setting `settingKey` (owner `ownerClass`) names for the
// workplace, drawn inside the caller's transaction.
QString TakeNumber(IManager& manager, const QString& ownerClass, const QString& workplaceId, const QString& settingKey,
                   const QDate& date);

// Runs an add as one unit, run again after a deadlock; the caller's key is as it came in before
// each rerun and after a failure.
template <typename F>
void RunAddUnit(IManager& manager, QString& key, F&& work)
{
    const QString incoming = key;
    try {
        Documents::RunUnit(manager, std::forward<F>(work), [&] { key = incoming; });
    } catch (...) {
        key = incoming;
        throw;
    }
}

// Locks the stored order through the lock statement (on workplace and id; its first column the
// status) until the unit ends, and refuses a Closed or Canceled one with EAppError(closedText).
// The query stays on its row for the caller's further columns; an order not stored gives no row.
std::unique_ptr<TQuery> LockOpenOrder(IManager& manager, const char* lockTemplate, const QString& workplaceId,
                                      const QString& id, const QString& closedText);

// One writing statement as one unit (run again after a deadlock).
void ExecUnit(IManager& manager, const char* sqlTemplate, const std::vector<TSqlValue>& values);

// The first column of a query on (workplace, id) as text; empty without a row.
QString FirstColumn(IManager& manager, const char* sqlTemplate, const QString& workplaceId, const QString& id);

// The header through its field map (nullptr without a row), its workplace set, then its lines in
// row order, each finished by complete(line, query, header) before it is added.
template <typename TOrder, typename TLine, typename F>
std::unique_ptr<TOrder> ReadOrder(IManager& manager, const TFieldMap<TOrder>& headerFields, const char* headerTemplate,
                                  const TFieldMap<TLine>& lineFields, const char* linesTemplate,
                                  const QString& workplaceId, const QString& id, F&& complete)
{
    auto order = manager.ReadEntry(headerFields, TSql::Fill(headerTemplate, {TSql::Text(workplaceId), TSql::Text(id)}));
    if (!order)
        return nullptr;
    order->szWorkplaceId = workplaceId;
    auto q = manager.OpenQuery(TSql::Fill(linesTemplate, {TSql::Text(workplaceId), TSql::Text(order->Key)}));
    for (q->First(); !q->Eof(); q->Next()) {
        auto line = lineFields.FromRow(*q);
        complete(*line, *q, *order);
        order->Items.push_back(std::move(line));
    }
    return order;
}
}  // namespace OrderManagerTools

// The statements in which sales and delivery orders differ only by name.
struct TOrderStatements
{
    const char* browse;        // the list: seven LIKE places for the keyword, then the conditions
    const char* deleteEntry;   // (workplace, id)
    const char* setStatus;     // (workplace, id, status)
    const char* isEntryExist;  // (workplace, id), its column isExist
    const char* referenceId;   // (workplace, id), the first column
    const char* uomTypeId;     // (workplace, id), the first column
    const char* lockOrder;     // (workplace, id) FOR UPDATE, the status first
    QString closedKey;         // the message of an update of a Closed or Canceled order
};

// Base of the sales and delivery order managers: the operations their interfaces share, run on
// the derived manager's statements.
template <typename Interface>
class TOrderManager : public Interface
{
public:
    void LoadTexts() override
    {
        Interface::LoadTexts();
        fClosed = this->Text(fStatements.closedKey);
    }
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override
    {
        OrderManagerTools::Browse(*this, fStatements.browse, dataset, filter);
    }
    void DeleteEntry(const QString& workplaceId, const QString& id) override
    {
        OrderManagerTools::ExecUnit(*this, fStatements.deleteEntry, {TSql::Text(workplaceId), TSql::Text(id)});
    }
    void SetStatus(const QString& workplaceId, const QString& id, const QString& statusId) override
    {
        OrderManagerTools::ExecUnit(*this, fStatements.setStatus,
                                    {TSql::Text(workplaceId), TSql::Text(id), TSql::Text(statusId)});
    }
    bool IsEntryExist(const QString& workplaceId, const QString& id) override
    {
        return this->SelectFlag(TSql::Fill(fStatements.isEntryExist, {TSql::Text(workplaceId), TSql::Text(id)}),
                                QStringLiteral("isExist"));
    }
    void GetReferenceId(const QString& workplaceId, const QString& id, QString& referenceId) override
    {
        referenceId = OrderManagerTools::FirstColumn(*this, fStatements.referenceId, workplaceId, id);
    }
    void GetUomTypeId(const QString& workplaceId, const QString& id, QString& uomTypeId) override
    {
        uomTypeId = OrderManagerTools::FirstColumn(*this, fStatements.uomTypeId, workplaceId, id);
    }

protected:
    explicit TOrderManager(const TOrderStatements& statements) : fStatements(statements) {}

    // Locks the stored order until the unit ends and refuses a Closed or Canceled one; the query
    // stays on its row (none for an order not stored).
    std::unique_ptr<TQuery> LockOpenOrder(const QString& workplaceId, const QString& id)
    {
        return OrderManagerTools::LockOpenOrder(*this, fStatements.lockOrder, workplaceId, id, fClosed);
    }

private:
    const TOrderStatements& fStatements;
    QString fClosed;
};
