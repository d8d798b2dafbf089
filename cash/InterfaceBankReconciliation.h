#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the bank reconciliation.
class TBankReconciliationConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TBankReconciliation"); }
    static QString LastReconciliationDateKey() { return QStringLiteral("Last reconciliation date"); }
    // What the setting holds before the first reconciliation (and after the last one is deleted).
    static QString ZeroDate() { return QStringLiteral("1899-12-30"); }
};

// One ticked cash flow row of a reconciliation.
class TEntryBankReconciliationItem : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryBankReconciliationItem)
public:
    qint64 intItemId = 0;
    qint64 intReconciliationId = 0;
    qint64 intCashFlowId = 0;
};

inline const TFieldMap<TEntryBankReconciliationItem> kBankReconciliationItemFields = {
    {"intItemId", &TEntryBankReconciliationItem::intItemId},
    {"intReconciliationId", &TEntryBankReconciliationItem::intReconciliationId},
    {"intCashFlowId", &TEntryBankReconciliationItem::intCashFlowId},
};

// A bank account's book movements compared with the bank's statement on one date.
class TEntryBankReconciliation : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryBankReconciliation)
public:
    TEntryBankReconciliation() = default;
    // A copy owns copies of the items.
    TEntryBankReconciliation(const TEntryBankReconciliation& other) { *this = other; }
    TEntryBankReconciliation& operator=(const TEntryBankReconciliation& other);

    qint64 intReconciliationId = 0;
    QDate dtmDate;
    QString szWorkplaceId;
    QString szWpName;
    QString szBankId;
    QString szBankAccountId;
    QString szAccountId;
    QString szCurrencyId;
    TAmount decAccountBalance;
    QDate dtmPrevReconciliationDate;
    TEntryList<TEntryBankReconciliationItem> Items;
};

inline TEntryBankReconciliation& TEntryBankReconciliation::operator=(const TEntryBankReconciliation& other)
{
    if (this == &other)
        return *this;
    TEntryNonDocument::operator=(other);
    intReconciliationId = other.intReconciliationId;
    dtmDate = other.dtmDate;
    szWorkplaceId = other.szWorkplaceId;
    szWpName = other.szWpName;
    szBankId = other.szBankId;
    szBankAccountId = other.szBankAccountId;
    szAccountId = other.szAccountId;
    szCurrencyId = other.szCurrencyId;
    decAccountBalance = other.decAccountBalance;
    dtmPrevReconciliationDate = other.dtmPrevReconciliationDate;
    Items.clear();
    for (const auto& item : other.Items)
        Items.push_back(std::make_unique<TEntryBankReconciliationItem>(*item));
    return *this;
}

// In the order the add procedure takes the values; the update takes the id first and the date
// after the bank account (its own template).
inline const TFieldMap<TEntryBankReconciliation> kBankReconciliationFields = {
    {"dtmDate", &TEntryBankReconciliation::dtmDate},
    {"szWorkplaceId", &TEntryBankReconciliation::szWorkplaceId},
    {"szBankId", &TEntryBankReconciliation::szBankId},
    {"szBankAccountId", &TEntryBankReconciliation::szBankAccountId},
    {"decAccountBalance", &TEntryBankReconciliation::decAccountBalance},
    {"dtmPrevReconciliationDate", &TEntryBankReconciliation::dtmPrevReconciliationDate},
    {"intReconciliationId", &TEntryBankReconciliation::intReconciliationId, TFieldUse::Read},
    {"szWpName", &TEntryBankReconciliation::szWpName, TFieldUse::Read},
    {"szAccountId", &TEntryBankReconciliation::szAccountId, TFieldUse::Read},
    {"szCurrencyId", &TEntryBankReconciliation::szCurrencyId, TFieldUse::Read},
};

// The bank reconciliations. Each write is one transaction: an add stores the head, its items and
// the workplace's last reconciliation date together; a delete moves that date back to the
// workplace's newest remaining reconciliation.
class IBankReconciliation : public IManager
{
public:
    virtual void AddEntry(TEntryBankReconciliation& entry) = 0;
    virtual void UpdateEntry(const TEntryBankReconciliation& entry) = 0;
    virtual void DeleteEntry(qint64 reconciliationId) = 0;
    // With its items; nullptr when there is no such reconciliation.
    virtual std::unique_ptr<TEntryBankReconciliation> GetEntry(qint64 reconciliationId) = 0;
    // The debits of the account's incoming rows and the credits of its outgoing rows that the
    // workplace's reconciliations have ticked.
    virtual TAmount CalculateCashInTotal(const QString& workplaceId, const QString& accountId) = 0;
    virtual TAmount CalculateCashOutTotal(const QString& workplaceId, const QString& accountId) = 0;
    // The id of the reconciliation this connection added last.
    virtual qint64 GetLastReconciliationId() = 0;
    virtual bool IsDateExist(const QString& workplaceId, const QDate& date) = 0;
};
