#pragma once

#include <vector>

#include "inventory/InterfaceReceiptGood.h"

class IConfiguration;
class IStock;

// The goods receipts of the workplaces against CRV_INV_ReceiptGood and its lines. Every line
// writes one stock row: incoming for a receipt, outgoing from the line's parent row for a return.
// The receipt writes no price: the stock price list sets it.
class TReceiptGood : public IReceiptGood
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    void AddEntry(TEntryReceiptGood& receipt) override;
    void UpdateEntry(TEntryReceiptGood& receipt) override;
    void DeleteEntry(const QString& workplaceId, const QString& receiptId) override;
    std::unique_ptr<TEntryReceiptGood> GetEntry(const QString& workplaceId, const QString& receiptId) override;
    std::unique_ptr<TEntryReceiptGoodItem> GetEntryItem(qint64 lineId) override;
    bool IsEntryExist(const QString& workplaceId, const QString& receiptId) override;

private:
    // A line as it is stored, read inside the unit that rewrites or removes it.
    struct TStoredLine
    {
        qint64 orderId = 0;
        qint64 parentId = 0;
        qint64 stockId = 0;
    };

    IConfiguration* Configuration();
    IStock* Stock();
    // Locks the header and reads its stored lines; false when there is no such receipt.
    bool LockStored(const QString& workplaceId, const QString& receiptId, std::vector<TStoredLine>& lines);
    // Refuses a return line whose parent is no incoming row of the receipt's workplace and
    // warehouse, then has the ledger lock the parents and check what they hold. A receipt that is
    // no return only gives the ledger its texts.
    void CheckReturn(const TEntryReceiptGood& receipt);
    // Every line, in list order; keptStockIds: the row ids a line may write its row under again.
    void WriteLines(TEntryReceiptGood& receipt, const std::vector<qint64>& keptStockIds, const QString& stockType);
    QString StockTypeOf(const TEntryReceiptGood& receipt);
    // The id text as the whole number the routines take (blank is 0); anything else is refused.
    qint64 IdValue(const QString& id) const;
    // Refuses a line whose quantity is not above 0 as stored or past what a line can hold.
    void RequireQuantities(const TEntryReceiptGood& receipt);

    QString fInsufficientStock;
    QString fStockHasMoved;
    QString fUnknownParentStock;
    QString fInvalidId;
    QString fQtyMustBeGreaterThanZero;
    // The return flag of the receipt LockStored read last.
    bool fStoredIsReturn = false;
};
