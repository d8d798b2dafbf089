#pragma once

#include <array>
#include <vector>

#include "inventory/InterfaceStock.h"
#include "inventory/InterfaceStockMutation.h"

class IConfiguration;
class IStockPrice;

// The stock mutations against CRV_INV_StockMutation, its lines, views and routines; the stock rows
// of the lines go through the ledger (IStock), which checks availability and its own wholeness.
class TStockMutation : public IStockMutation
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    void AddEntry(TEntryStockMutation& document) override;
    void UpdateEntry(const TEntryStockMutation& document) override;
    void DeleteEntry(const QString& workplaceId, const QString& mutationId) override;
    std::unique_ptr<TEntryStockMutation> GetEntry(const QString& workplaceId, const QString& mutationId) override;

private:
    // What a line writes: its parent row, its unit, and the ids its rows keep ("0": new ones).
    struct TLinePlan
    {
        const TEntryStockMutationItem* line = nullptr;
        std::unique_ptr<TEntryStock> parent;
        QString szUomId;
        QString szKeepIn = QStringLiteral("0");
        QString szKeepOut = QStringLiteral("0");
    };

    IStock* Stock();
    IStockPrice* StockPrice();
    IConfiguration* Configuration();
    // Reads every line's parent and refuses what no mutation may write; on an update (stored) the
    // lines that stay keep their rows' ids, and their stored quantity counts as available again
    // when they draw on the same parent. Then the ledger locks the parents and checks them.
    // Refuses a line whose quantity is not above 0 as stored or past what a line can hold.
    void RequireQuantities(const TEntryStockMutation& document) const;
    std::vector<TLinePlan> PrepareLines(const TEntryStockMutation& document, const TEntryStockMutation* stored);
    // Each line, its two stock rows (the incoming one priced as its parent) and the link; per
    // line its new id and the ids of its outgoing and incoming rows.
    std::vector<std::array<QString, 3>> WriteLines(const TEntryStockMutation& document,
                                                   const std::vector<TLinePlan>& plans);
    // The stored document read and locked inside the unit; nullptr when there is none.
    std::unique_ptr<TEntryStockMutation> LockStored(const QString& workplaceId, const QString& mutationId);
    void RemoveRows(const TEntryStockMutation& stored);
    void WriteHeader(const char* sqlTemplate, const TEntryStockMutation& document);

    QString fInsufficientStock;
    QString fStockHasMoved;
    QString fSameWarehouse;
    QString fStockDoesNotExist;
    QString fStockNotInSource;
    QString fQtyMustBeGreaterThanZero;
    QString fNotFound;
};
