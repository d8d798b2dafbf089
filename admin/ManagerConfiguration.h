/*
 * Declares the configuration manager, which implements IConfiguration over settings addressed by
 * an owner object id, a config id and, for per-workplace values, a workplace id. General entries
 * and workplace entries each have their own exist check, add, update, delete and search, while
 * GetConfig and GetConfigs return values read for a workplace. The protected override reports that
 * every write changes what the windows keep of the session. The private helpers hold the
 * default-value and lock-list checks.
 */
#pragma once

#include "admin/InterfaceConfiguration.h"

// The settings of the system, read and written without a cache.
class TConfiguration : public IConfiguration
{
public:
    void LoadTexts() override;
    std::unique_ptr<QStringList> GetObjectIds() override;
    std::unique_ptr<TEntryConfigurationInfo> GetConfigurationGeneralInfo(const QString& objectId,
                                                                         const QString& configId) override;
    QString GetConfigGeneral(const QString& objectId, const QString& configId) override;
    QString GetConfigWorkplace(const QString& objectId, const QString& workplaceId, const QString& configId) override;
    // Unlike GetConfig and GetConfigWorkplace, this takes the workplace id before the object id.
    // Both are QString, so a swapped call still compiles.
    std::unique_ptr<TEntryConfigurationInfo> GetConfigInfo(const QString& workplaceId, const QString& objectId,
                                                           const QString& configId) override;
    QString GetConfig(const QString& objectId, const QString& workplaceId, const QString& configId) override;
    QString GetConfigDefaultValue(const QString& objectId, const QString& configId) override;
    QStringList GetConfigs(const QString& workplaceId, const QList<TConfigKey>& keys) override;
    // The stamp is an out parameter filled alongside the values. It has the same optional type
    // that GetSessionFactsStamp returns, so the two can be compared.
    QStringList GetConfigs(const QString& workplaceId, const QList<TConfigKey>& keys,
                           std::optional<quint64>& stamp) override;
    std::optional<quint64> GetSessionFactsStamp() override;
    std::unique_ptr<TPairList> GetDataTypes() override;
    std::unique_ptr<TEntryConfigurationDataType> GetDataType(const QString& dataTypeId) override;
    bool IsConfigurationGeneralExist(const QString& objectId, const QString& configId) override;
    bool IsConfigurationWorkplaceExist(const QString& objectId, const QString& workplaceId,
                                       const QString& configId) override;
    bool IsConfigurationWorkplaceExist_2(const QString& objectId, const QString& configId) override;
    void AddConfigurationGeneral(const TEntryConfiguration& entry, const TEntryConfigurationGeneral& value) override;
    void AddConfigurationWorkplace(const TEntryConfiguration& entry,
                                   const TEntryConfigurationWorkplace& value) override;
    void UpdateConfig(const QString& objectId, const QString& workplaceId, const QString& configId,
                      const QString& value) override;
    void UpdateConfig_woc(const QString& objectId, const QString& workplaceId, const QString& configId,
                          const QString& value) override;
    void UpdateConfigurationGeneral(const TEntryConfiguration& entry, const TEntryConfigurationGeneral& value) override;
    void UpdateConfigurationWorkplace(const TEntryConfiguration& entry,
                                      const TEntryConfigurationWorkplace& value) override;
    void DeleteConfigurationGeneral(const QString& objectId, const QString& configId) override;
    void DeleteAllConfigurationGeneral(const QString& objectId) override;
    void DeleteConfigurationWorkplace(const QString& objectId, const QString& workplaceId,
                                      const QString& configId) override;
    // Fills the caller's list in place. Like GetConfigInfo, it takes the workplace id before the
    // object id.
    void GetConfigurationWorkplaceEntries(TConfigurationWorkplaceList& list, const QString& workplaceId,
                                          const QString& objectId) override;
    // Results go into the caller's dataset rather than a returned object.
    void SearchConfigurationGeneral(TQuery& dataset, const QString& objectId, const TBrowseFilter& filter) override;
    void SearchConfigurationWorkplace(TQuery& dataset, const QString& objectId, const QString& workplaceId,
                                      const TBrowseFilter& filter) override;

protected:
    // Its writes change what the windows keep of the session.
    bool WritesSessionFacts(const QString&) const override { return true; }

private:
    // Takes the stamp by pointer, so a null pointer can stand for a call that wants no stamp.
    QStringList ReadConfigs(const QString& workplaceId, const QList<TConfigKey>& keys, std::optional<quint64>* stamp);
    // True when nobody is logged on or the user's group is in the default-value lock list.
    bool MayAlterDefaults();
    // The lock list may be changed only by its members and administrators; a null configId
    // stands for every key of the owner.
    void RequireLockListRight(const QString& objectId, const QString& configId);
    // Outside the lock list the default value, data type and note of a stored setting stay.
    void RequireCatalogueKept(const TEntryConfiguration& entry);

    QString fDefaultValueLocked;
    QString fLockListLocked;
};
