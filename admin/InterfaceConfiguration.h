#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// The factory key of the settings and the key of the settings manager's own setting.
class TConfigurationConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TConfiguration"); }
    // Owner "TConfiguration": comma list of the groups whose members may change the catalogue
    // part of a setting (default value, data type, note).
    static QString DefaultValueUserGroupsKey()
    {
        return QStringLiteral("User groups that may alter the configuration of the default value");
    }
};

// The catalogue part of a setting.
class TEntryConfiguration : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryConfiguration)
public:
    QString szObjectId;
    QString szConfigId;
    QString szDefaultValue;
    QString szDataTypeId;
    QString szDataTypeName;
    QString szNote;
};

// A setting with its current value.
class TEntryConfigurationInfo : public TEntryConfiguration
{
    CRV_ENTRY_CLASS(TEntryConfigurationInfo)
public:
    QString szValue;
};

// A general setting as the general list shows it: the catalogue part comes joined in (_J).
inline const TFieldMap<TEntryConfigurationInfo> kConfigurationGeneralFields = {
    {"szObjectId", &TEntryConfigurationInfo::szObjectId},
    {"szConfigId", &TEntryConfigurationInfo::szConfigId},
    {"szValue", &TEntryConfigurationInfo::szValue},
    {"szDefaultValue_J", &TEntryConfigurationInfo::szDefaultValue},
    {"szDataTypeId_J", &TEntryConfigurationInfo::szDataTypeId},
    {"szNote_J", &TEntryConfigurationInfo::szNote},
};

// A per-workplace setting as the per-workplace list shows it, with the value of the user's workplace.
inline const TFieldMap<TEntryConfigurationInfo> kConfigurationWorkplaceFields = {
    {"szObjectId", &TEntryConfigurationInfo::szObjectId},
    {"szConfigId", &TEntryConfigurationInfo::szConfigId},
    {"szValue", &TEntryConfigurationInfo::szValue},
    {"szDefaultValue", &TEntryConfigurationInfo::szDefaultValue},
    {"szDataTypeId", &TEntryConfigurationInfo::szDataTypeId},
    {"szNote", &TEntryConfigurationInfo::szNote},
};

// The value of a general setting.
class TEntryConfigurationGeneral : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryConfigurationGeneral)
public:
    QString szObjectId;
    QString szConfigId;
    QString szValue;
};

// The value of a per-workplace setting for one workplace.
class TEntryConfigurationWorkplace : public TEntryConfigurationGeneral
{
    CRV_ENTRY_CLASS(TEntryConfigurationWorkplace)
public:
    QString szWorkplaceId;
};

// A data type of settings; the id lives in Key.
class TEntryConfigurationDataType : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryConfigurationDataType)
public:
    QString szDataTypeName;
};

using TConfigurationWorkplaceList = TEntryList<TEntryConfigurationWorkplace>;

// A setting named by its owner and its key.
struct TConfigKey
{
    QString szObjectId;
    QString szConfigId;
};

// The system's settings: one text per owner (object id), key (config id) and, for per-workplace
// settings, workplace. Lists and records come back as nullptr when there is no row.
class IConfiguration : public IManager
{
public:
    virtual std::unique_ptr<QStringList> GetObjectIds() = 0;
    virtual std::unique_ptr<TEntryConfigurationInfo> GetConfigurationGeneralInfo(const QString& objectId,
                                                                                 const QString& configId) = 0;
    virtual QString GetConfigGeneral(const QString& objectId, const QString& configId) = 0;
    virtual QString GetConfigWorkplace(const QString& objectId, const QString& workplaceId,
                                       const QString& configId) = 0;
    virtual std::unique_ptr<TEntryConfigurationInfo> GetConfigInfo(const QString& workplaceId, const QString& objectId,
                                                                   const QString& configId) = 0;
    // The value that applies to the workplace, else the catalogue's default, else ""; never throws
    // for a setting that does not exist.
    virtual QString GetConfig(const QString& objectId, const QString& workplaceId, const QString& configId) = 0;
    virtual QString GetConfigDefaultValue(const QString& objectId, const QString& configId) = 0;
    // Several settings of one workplace, of any owners, in one statement: one value per key, in the
    // keys' order, each by GetConfig's rule. Windows read what they need at creation with it.
    virtual QStringList GetConfigs(const QString& workplaceId, const QList<TConfigKey>& keys) = 0;
    // The same, and in the same statement the stamp of the session's facts (SessionFactsStamp),
    // none when the database holds none.
    virtual QStringList GetConfigs(const QString& workplaceId, const QList<TConfigKey>& keys,
                                   std::optional<quint64>& stamp) = 0;
    // The stamp that every write of what the windows keep of a session moves.
    virtual std::optional<quint64> GetSessionFactsStamp() = 0;
    virtual std::unique_ptr<TPairList> GetDataTypes() = 0;
    virtual std::unique_ptr<TEntryConfigurationDataType> GetDataType(const QString& dataTypeId) = 0;
    virtual bool IsConfigurationGeneralExist(const QString& objectId, const QString& configId) = 0;
    virtual bool IsConfigurationWorkplaceExist(const QString& objectId, const QString& workplaceId,
                                               const QString& configId) = 0;
    virtual bool IsConfigurationWorkplaceExist_2(const QString& objectId, const QString& configId) = 0;
    // Writes refuse (EAppError) a change of the default value, data type or note of a stored
    // setting by a user outside the default-value lock list, and any change of that list by a
    // user who is neither in it nor an administrator. A per-workplace add of a key that other
    // workplaces have keeps the shared catalogue part.
    virtual void AddConfigurationGeneral(const TEntryConfiguration& entry, const TEntryConfigurationGeneral& value) = 0;
    virtual void AddConfigurationWorkplace(const TEntryConfiguration& entry,
                                           const TEntryConfigurationWorkplace& value) = 0;
    // Stores the value where the setting lives (general or for that workplace).
    virtual void UpdateConfig(const QString& objectId, const QString& workplaceId, const QString& configId,
                              const QString& value) = 0;
    virtual void UpdateConfig_woc(const QString& objectId, const QString& workplaceId, const QString& configId,
                                  const QString& value) = 0;
    virtual void UpdateConfigurationGeneral(const TEntryConfiguration& entry,
                                            const TEntryConfigurationGeneral& value) = 0;
    virtual void UpdateConfigurationWorkplace(const TEntryConfiguration& entry,
                                              const TEntryConfigurationWorkplace& value) = 0;
    virtual void DeleteConfigurationGeneral(const QString& objectId, const QString& configId) = 0;
    virtual void DeleteAllConfigurationGeneral(const QString& objectId) = 0;
    virtual void DeleteConfigurationWorkplace(const QString& objectId, const QString& workplaceId,
                                              const QString& configId) = 0;
    // Appends the values of the workplace for the owner to the caller's list.
    virtual void GetConfigurationWorkplaceEntries(TConfigurationWorkplaceList& list, const QString& workplaceId,
                                                  const QString& objectId) = 0;
    // The settings of the owner whose id or name matches the filter's keyword.
    virtual void SearchConfigurationGeneral(TQuery& dataset, const QString& objectId, const TBrowseFilter& filter) = 0;
    virtual void SearchConfigurationWorkplace(TQuery& dataset, const QString& objectId, const QString& workplaceId,
                                              const TBrowseFilter& filter) = 0;
};
