#pragma once

#include "admin/InterfaceConfiguration.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;
class TPickEdit;

// What the general and the per-workplace setting dialogs share: the owner, the key, the value
// checked against the data type, and the catalogue part (default value, data type, note) that only
// the groups of the default-value lock list may change once the setting exists.
class TDialogEditSystemConfiguration : public TDialogEditEntry<TEntryConfigurationInfo>
{
    Q_OBJECT
public:
    QLineEdit* edObjectId;
    QLineEdit* edConfigId;
    QLineEdit* edValue;
    QLineEdit* edDefaultValue;
    QPlainTextEdit* memoNote;

protected:
    TDialogEditSystemConfiguration(const QString& name, const QString& entryKey, const QString& title, int mode,
                                   const TFieldMap<TEntryConfigurationInfo>& fields, const char* dataTypeName);

    // Add mode: the refusal of a key that exists already, as this kind of setting or the other.
    virtual TRefusal KeyRefusal(const QString& objectId, const QString& configId) = 0;
    TRefusal Validate() override;
    std::unique_ptr<TEntryConfigurationInfo> ReadEntry(const QString& key) override;
    void EntryLoaded(const TEntryConfigurationInfo& entry) override;
    static TEntryConfiguration Catalogue(const TEntryConfigurationInfo& entry);
    static IConfiguration* Configuration();
    QString UserWorkplaceId() const;

    TPickEdit* fDataType;
};

// A general setting: one value for every workplace.
class TDialogEditSystemConfigurationGeneral : public TDialogEditSystemConfiguration
{
    Q_OBJECT
public:
    TDialogEditSystemConfigurationGeneral(const QString& entryKey, const QString& title, int mode);

    TPickEdit* cbDataTypeId;

protected:
    TRefusal KeyRefusal(const QString& objectId, const QString& configId) override;
    void SaveEntry(const TEntryConfigurationInfo& entry) override;
};

// A per-workplace setting: the value of the user's workplace.
class TDialogEditSystemConfigurationWorkplace : public TDialogEditSystemConfiguration
{
    Q_OBJECT
public:
    TDialogEditSystemConfigurationWorkplace(const QString& entryKey, const QString& title, int mode);

    TPickEdit* cbDataTypeId_DropdownList;

protected:
    TRefusal KeyRefusal(const QString& objectId, const QString& configId) override;
    void SaveEntry(const TEntryConfigurationInfo& entry) override;
};
