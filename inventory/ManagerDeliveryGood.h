#pragma once

#include <map>
#include <vector>

#include "inventory/InterfaceDeliveryGood.h"

class IConfiguration;
class IStock;
class IStockPrice;

// The goods deliveries against CRV_INV_DeliveryGood, its lines and the customers' testing results.
// Every line but a discount line writes one stock row through the ledger (IStock), which locks the
// parents, checks what they hold and keeps itself whole at the commit.
class TDeliveryGood : public IDeliveryGood
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    void AddEntry(TEntryDeliveryGood& document) override;
    void UpdateEntry(TEntryDeliveryGood& document) override;
    void UpdateEntryTestingResult(const TEntryList<TEntryCustomerTestingResult>& results) override;
    void DeleteEntry(const QString& workplaceId, const QString& deliveryId) override;
    void DeleteEntryTestingResult(const QString& workplaceId, const QString& deliveryId) override;
    void SetStatus(const QString& workplaceId, const QString& deliveryId, const QString& statusId) override;
    void PrepareDataBrowserTestingResult(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TEntryDeliveryGood> GetEntry(const QString& workplaceId, const QString& deliveryId) override;
    std::unique_ptr<TEntryDeliveryGood> GetEntryByReferenceId(const QString& workplaceId, const QString& doId) override;
    std::unique_ptr<TEntryDeliveryGoodItem> GetEntryItem(qint64 lineId) override;
    bool IsEntryExist(const QString& workplaceId, const QString& deliveryId) override;
    QString GetShippingListIdByDoId(const QString& workplaceId, const QString& doId) override;
    std::unique_ptr<TEntryList<TEntryCustomerTestingResult>> GetTestingResult(const QString& workplaceId,
                                                                              const QString& deliveryId) override;

private:
    // A line as it is stored, read and locked inside the unit that rewrites or removes it.
    struct TStoredLine
    {
        qint64 parentId = 0;
        qint64 stockId = 0;
    };
    // The stored delivery: its flags and its lines by id.
    struct TStored
    {
        bool isReturn = false;
        bool isSample = false;
        std::map<qint64, TStoredLine> lines;
    };

    IConfiguration* Configuration();
    IStock* Stock();
    IStockPrice* StockPrice();
    QString UserWorkplace(const TEntryDeliveryGood& document) const;
    // Locks the header and reads its stored lines; false when there is no such delivery.
    bool LockStored(const QString& workplaceId, const QString& deliveryId, TStored& stored);
    // Refuses what no delivery may write, then has the ledger lock the parents and (a delivery
    // that is no return and made from no order) check what they hold; on an update a line on its
    // stored parent counts its stored quantity as available.
    void CheckLines(const TEntryDeliveryGood& document, const TStored* stored, const QString& qualifier);
    // What the lines are written by, read before any row or series is held.
    struct TLineSettings
    {
        QString qualifier;  // the discount qualifier: such a line writes no stock row
        QString stockType;  // the stock type of the rows written
    };
    TLineSettings LineSettings(const TEntryDeliveryGood& document);
    // Every line in list order with its stock row and link; keptStockIds: the row ids a line may
    // write its row under again (each once).
    void WriteLines(TEntryDeliveryGood& document, std::vector<qint64> keptStockIds, const TLineSettings& settings);
    void PriceReturnedRows(const TEntryDeliveryGood& document);
    void DrawNumbers(TEntryDeliveryGood& document);
    QString DiscountQualifier(const TEntryDeliveryGood& document);
    // Refuses a line whose quantity is not above 0 as stored or past what a line can hold.
    void RequireQuantities(const TEntryDeliveryGood& document);
    // The id text as the whole number the routines take (blank is 0); anything else is refused.
    qint64 IdValue(const QString& id) const;
    void ReadLines(TEntryDeliveryGood& document);

    QString fInsufficientStock;
    QString fStockHasMoved;
    QString fUnknownParentStock;
    QString fQtyMustBePositive;
    QString fNotFound;
    QString fInvalidId;
};
