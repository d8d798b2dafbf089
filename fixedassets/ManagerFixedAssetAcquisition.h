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
    // What one depreciation run reads once: its day, the booked book, the method qualifiers and
    // the journal settings.
    struct TDepreciationRun
    {
        QDate d0;
        QString userId;
        bool fiscalBooked = false;
        QString straightLine, decliningBalance;
        QString objectId, typeId, tangibleCost, intangibleCost, accumulated, amortization, annotation, subjectId;
        // The periods booked for the acquisition at hand, stored together once it is done.
        mutable QStringList periods;
        mutable TAmount periodsCost, lastAccumulated, lastBookValue;
        mutable bool expires = false;
    };
    IConfiguration* Configuration() const;
    // Locks the run-control row to the end of the transaction.
    void LockRun();
    void Depreciate_woc(const QString& workplaceId, const QString& userId);
    // This run's window of the acquisition and the periods booked before; false when none elapsed.
    bool Window(const TDepreciationRun& run, const TEntryFixedAssetAcquisition& a, QDate& from, QDate& to, int& k0);
    void StraightLine(const TDepreciationRun& run, const TEntryFixedAssetAcquisition& a);
    void DecliningBalance(const TDepreciationRun& run, const TEntryFixedAssetAcquisition& a);
    // Stores one period with, in the booked book, its journal; `last` expires the acquisition.
    void BookPeriod(const TDepreciationRun& run, const TEntryFixedAssetAcquisition& a, int dayCount, TAmount cost,
                    TAmount accumulated, bool last);
    // Stores the periods BookPeriod gathered for the acquisition and moves its figures and date on.
    void StorePeriods(const TDepreciationRun& run, const TEntryFixedAssetAcquisition& a);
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
