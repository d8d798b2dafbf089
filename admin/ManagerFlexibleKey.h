#pragma once

#include "admin/InterfaceFlexibleKey.h"

// The numbering schemes of the workplaces and the numbers drawn from them.
class TFlexibleKey : public IFlexibleKey
{
public:
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;
    void AddEntry(const TEntryFlexibleKey& entry) override;
    void UpdateEntry(const TEntryFlexibleKey& entry) override;
    void DeleteEntry(const QString& workplaceId, const QString& flexibleKeyId) override;
    void UpdateLastKey(const QString& workplaceId, const QString& flexibleKeyId, const QString& lastPrefix,
                       qint64 counter) override;
    void UpdateLastKey_woc(const QString& workplaceId, const QString& flexibleKeyId, const QString& lastPrefix,
                           qint64 counter) override;
    void Reset(const QString& workplaceId, const QString& flexibleKeyId) override;
    std::unique_ptr<TEntryFlexibleKey> GetEntry(const QString& workplaceId, const QString& flexibleKeyId) override;
    void GenerateFlexibleKey(const QString& workplaceId, const QString& flexibleKeyId, QString& number,
                             const QDate& date) override;
    void GenerateFlexibleKey_woc(const QString& workplaceId, const QString& flexibleKeyId, QString& number,
                                 const QDate& date) override;
    bool IsEntryExist(const QString& workplaceId, const QString& flexibleKeyId) override;

    // The number of a scheme for the date and the counter ("@counter", lower case only, becomes the
    // counter, zero-padded to the length when asked; a longer counter is never cut).
    static QString FormatNumber(const TEntryFlexibleKey& key, const QDate& date, const QString& workplaceId,
                                qint64 counter);

private:
    // The workplace of the user logged on now ("@workplace"), not the one at the manager's creation.
    QString LoggedOnWorkplaceId() const;
};
