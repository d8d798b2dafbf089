#pragma once

#include <vector>

#include "inventory/InterfaceStockOpname.h"

class IConfiguration;
class IJournal;
class IStock;
class IStockPrice;

// The stock counts against CRV_INV_StockOpname, its lines, views and routines. The write-off books
// through the stock ledger, the stock prices and the journals inside its own unit.
class TStockOpname : public IStockOpname
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    void AddEntry(TEntryStockOpname& document) override;
    void UpdateEntry(const TEntryStockOpname& document) override;
    void DeleteEntry(const QString& workplaceId, const QString& sopId) override;
    void ApproveDocument(const QString& workplaceId, const QString& sopId) override;
    void CancelDocumentApproval(const QString& workplaceId, const QString& sopId) override;
    void WriteOff(const QString& workplaceId, const QString& sopId) override;
    void CancelWriteOff(const QString& workplaceId, const QString& sopId) override;
    std::unique_ptr<TEntryStockOpname> GetEntry(const QString& workplaceId, const QString& sopId) override;

private:
    enum class TState { Waiting, Approved, Closed };
    struct TStatuses
    {
        QString waiting, approved, closed;
        const QString& Of(TState state) const;
    };

    IConfiguration* Configuration();
    IStock* Stock();
    IStockPrice* StockPrice();
    IJournal* Journal();
    TStatuses Statuses(const QString& workplaceId);
    // Locks the document's row and refuses it unless its stored status is that of `state`. False
    // when there is no such document.
    bool LockInState(const QString& workplaceId, const QString& sopId, TState state, const TStatuses& statuses);
    void ChangeStatus(const QString& workplaceId, const QString& sopId, const QString& statusId);
    // A state change of the lifecycle: from one state to the next, nothing else.
    void Move(const QString& workplaceId, const QString& sopId, TState from, TState to);
    // Refuses negative counts and counted rows that are no incoming rows of the document's place.
    void CheckLines(const TEntryStockOpname& document);
    void AddItems(const TEntryStockOpname& document);
    void WriteOff_woc(const QString& workplaceId, const QString& sopId);
    void CancelWriteOff_woc(const QString& workplaceId, const QString& sopId);
    qint64 IdValue(const QString& id) const;

    QString fStockHasMoved;
    QString fJournalEntryNotFound;
    QString fInvalidLotId;
    QString fLotIdMustBeDifferent;
    QString fDocumentStateChanged;
    QString fNegativeCount;
    QString fStockNotInWarehouse;
    QString fInvalidStockId;
};
