#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "cash/InterfaceCashFlowLayer.h"
#include "framework/Amount.h"

class IConfiguration;
class IFactoryObject;
class TEntryUser;

// What the cash-out and cash-in managers share beyond the document services (documents/): the giro
// codes, the VAT value of a line, the cash-flow row and the record state put back before a rerun;
// and, for every cash manager and window, the user's workplace.
namespace CashDocument {

inline const QString kCleared = QStringLiteral("CLEARED");
inline const QString kPending = QStringLiteral("PENDING");
inline const QString kRejected = QStringLiteral("REJECTED");

// The workplace of the logged-on user; empty when nobody is logged on.
QString UserWorkplace(const TEntryUser* user);

// Giro codes compare without regard to case.
bool SameCode(const QString& a, const QString& b);

// The VAT fraction of the workplace's VAT setting, read anew for every journal.
double VatValue(IFactoryObject& factory, IConfiguration& config, const QString& workplaceId);

// The base-currency value of a line amount that includes VAT: the net part at rate, the VAT part
// at taxRate; unrounded.
double LineValue(TAmount amount, double vat, double rate, double taxRate);

// The cash-flow row of a document: its number and its amount on the given side (debit for money
// in, credit for money out).
template <typename E>
TEntryCashFlowLayer FlowRow(const E& e, QString E::*number, TAmount TEntryCashFlowLayer::*side)
{
    TEntryCashFlowLayer row;
    row.szWorkplaceId = e.szWorkplaceId;
    row.szCashTypeId = e.szCashTypeId;
    row.szCashId = e.*number;
    row.dtmDate = e.dtmDate;
    row.szAccountId = e.szAccountId;
    row.szAnnotation = e.szAnnotation;
    row.*side = e.decAmount;
    row.szCurrencyId = e.szCurrencyId;
    row.decExchangeRate = e.decExchangeRate;
    return row;
}

// What a committing operation changes in the caller's record, put back before a rerun.
template <typename E, QString E::*Number>
struct TRecordState
{
    explicit TRecordState(const E& e)
        : number(e.*Number), transactionId(e.intTransactionId), reference(e.szJournalReferenceId)
    {
        for (const auto& item : e.Items)
            rates.emplace_back(item->decTaxationRate, item->decExchangeRate);
    }
    void Restore(E& e) const
    {
        e.*Number = number;
        e.intTransactionId = transactionId;
        e.szJournalReferenceId = reference;
        for (size_t i = 0; i < e.Items.size() && i < rates.size(); ++i) {
            e.Items[i]->decTaxationRate = rates[i].first;
            e.Items[i]->decExchangeRate = rates[i].second;
        }
    }
    QString number;
    qint64 transactionId;
    QString reference;
    std::vector<std::pair<double, double>> rates;
};

}  // namespace CashDocument
