#pragma once

#include "inventory/InterfaceStock.h"

// The stock ledger against CRV_INV_Stock, its view and its routines.
class TStock : public IStock
{
public:
    void LoadTexts() override;

    void AddEntry_woc(TEntryStock& row, const QString& parentStockId) override;
    std::vector<TSqlValue> EntryValues_woc(TEntryStock& row, const QString& parentStockId) override;
    void DeleteEntry_woc(const QString& stockId) override;
    void FetchStock(TNameValueList& minimumList, TMemTable& dataset, const QString& keyword,
                    const TStockFilter& filter) override;
    void FetchStockHistory(const QString& workplaceId, const QString& uomTypeId, const QDate& dateFrom,
                           const QDate& dateTo, TMemTable& dataset, const QString& keyword,
                           const TStockFilter& filter) override;
    void FetchStockHistoryByLot(const QString& workplaceId, const QString& uomTypeId, const QDate& dateFrom,
                                const QDate& dateTo, TMemTable& dataset, const QString& keyword,
                                const TStockFilter& filter) override;
    void FetchStockReportData(const QString& workplaceId, const QString& warehouseId, TQuery& dataset,
                              const QString& keyword, const TStockFilter& filter) override;
    std::unique_ptr<TEntryStock> GetStock(const QString& stockId) override;
    std::map<qint64, std::unique_ptr<TEntryStock>> GetStocks(const std::vector<qint64>& stockIds) override;
    QString GetLotId(const QString& stockId) override;
    QString GetStockTypeId(const QString& stockId) override;
    QString GetLastStockId() override;
    bool IsLotExist(const QString& productId, const QString& lotId) override;
    double GetTotalStockLot(QString& uomId, const QString& lotId, const QDate& dateFrom, const QDate& dateTo,
                            const QString& uomTypeId, const QString& keyword, const TStockFilter& filter) override;
    double GetStockCurrentStock(const QString& stockId, const QString& uomId) override;
    double GetStockReservedStock(const QString& stockId, const QString& uomId) override;
    double GetStockAvailableStock(const QString& stockId, const QString& uomId) override;
    void CheckAvailability_woc(const std::vector<TStockDraw>& lines, const QString& insufficientStockText,
                               const QString& stockHasMovedText) override;

    // The caption of the stock cards' opening rows.
    const QString& StockBalanceCaption() const { return fStockBalanceCaption; }

private:
    // The id as the integer the routines take: blank is 0, anything else but a whole number is refused.
    qint64 StockIdValue(const QString& stockId) const;
    double SelectQuantity(const char* sqlTemplate, const QString& stockId, const QString& uomId);
    // Has the unit's commit run the ledger check, worded with the ledger's own texts until a
    // document gives its own.
    void ArmLedgerCheck();
    void CheckLedger();
    // The label the cards show for a movement without a lot.
    QString UndefinedLotLabel(const QString& workplaceId);
    // The keyword places, the whole-day range and the filter's conditions of a card statement.
    QStringList CardValues(const QString& keyword, const QDate& dateFrom, const QDate& dateTo,
                           const TStockFilter& filter, int keywordCount) const;

    QString fStockBalanceCaption;
    QString fInsufficientStock;
    QString fStockHasMoved;
    QString fInvalidStockId;
    QString fQuantityOnBothSides;
    // The texts the running unit's check words its refusals with.
    QString fUnitInsufficientStock;
    QString fUnitStockHasMoved;
};
