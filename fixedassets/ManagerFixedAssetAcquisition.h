#pragma once

#include "fixedassets/InterfaceFixedAssetAcquisition.h"

class ICashOut;
class IConfiguration;
class IJournal;
class TEntryCashOut;
struct TJournalKey;

// The acquisitions and the cash-outs that pay for those of the booked book.
class TFixedAssetAcquisition : public IFixedAssetAcquisition
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    std::unique_ptr<TEntryFixedAssetAcquisition> GetEntry(const QString& acquisitionId) override;
    std::unique_ptr<TEntryList<TEntryFixedAssetAcquisition>> GetEntryList(const QString& workplaceId) override;
    QDate GetDepreciationDateLast() override;
    std::unique_ptr<TEntryFixedAssetAcquisitionHelperDisposal> GetEntryHelperDisposal(
        const QString& acquisitionId) override;
    void AddEntry(TEntryFixedAssetAcquisition& entry) override;
    void UpdateEntry(const TEntryFixedAssetAcquisition& entry) override;
    void DeleteEntry(const QString& workplaceId, const QString& acquisitionId) override;
    void Depreciate(const QString& workplaceId, const QString& userId) override;
    void UpdateDisposedDate_woc(const QString& acquisitionId, const QDate& disposedDate) override;
    void PrepareDataBrowserDepreciation(TQuery& dataset, const TBrowseFilter& filter) override;

    // The cash-out that pays the acquisition (number and transaction id left to the caller).
    std::unique_ptr<TEntryCashOut> BuildCashOut(const TEntryFixedAssetAcquisition& entry);

private:
    IConfiguration* Configuration() const;
    ICashOut* CashOut() const;
    IJournal* Journal() const;
    QString Setting(const QString& workplaceId, const QString& key) const;
    bool IsBookedBook(const TEntryFixedAssetAcquisition& entry) const;
    // The stored values of the writing procedures after the id, with the asset number given.
    std::vector<TSqlValue> WrittenValues(const TEntryFixedAssetAcquisition& entry, const TSqlValue& assetNo) const;
    // Locks the acquisition's row; false when there is none (in the workplace, when one is given).
    bool LockRow(const QString& acquisitionId, const QString& workplaceId, QString* assetNo = nullptr);
    void AddEntry_woc(TEntryFixedAssetAcquisition& entry);
    void UpdateEntry_woc(const TEntryFixedAssetAcquisition& entry);
    void DeleteEntry_woc(const QString& workplaceId, const QString& acquisitionId);
    // The period journals of the acquisition in the workplace, refusing a posted one.
    std::vector<TJournalKey> PeriodJournals(const QString& workplaceId, const QString& acquisitionId,
                                            const QString& assetNo);
};
