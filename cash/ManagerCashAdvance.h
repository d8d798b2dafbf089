#pragma once

#include "cash/InterfaceCashAdvance.h"

class ICashIn;
class IConfiguration;
class IDepositBalance;
class TEntryCashIn;

// The cash advances with their cash-ins.
class TCashAdvance : public ICashAdvance
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void AddEntry(TEntryCashAdvance& entry) override;
    void UpdateEntry(TEntryCashAdvance& entry) override;
    void DeleteEntry(const QString& workplaceId, const QString& cashAdvanceId) override;
    std::unique_ptr<TEntryCashAdvance> GetEntry(const QString& workplaceId, const QString& cashAdvanceId) override;

    static QString EntryNotFoundKey() { return QStringLiteral("Exception__CashAdvanceEntryNotFound"); }

private:
    // Rate 1 for an advance in the workplace's base currency.
    void UseBaseRate(TEntryCashAdvance& entry);
    // Refuses what the dialog refuses: an amount not above 0, a rate that is no bookable rate.
    void RequireBookable(const TEntryCashAdvance& entry) const;
    // The stored advance, its row locked first: a second change of the same advance waits here
    // and then reads what the first one left. nullptr when there is no such advance.
    std::unique_ptr<TEntryCashAdvance> LockEntry(const QString& workplaceId, const QString& cashAdvanceId);
    // The cleared cash-in "CAD" + transaction id that books the advance.
    std::unique_ptr<TEntryCashIn> BuildCashIn(const TEntryCashAdvance& entry);
    QString Config(const QString& owner, const QString& workplaceId, const QString& key);
    ICashIn* CashIn();
    IDepositBalance* DepositBalance();

    QString fInsufficientDelete;
    QString fInsufficientUpdate;
    QString fEntryNotFound;
    QString fAmountMustBeDefined;
    QString fExchangeMustBeDefined;
    QString fAmountOutOfRange;
};
