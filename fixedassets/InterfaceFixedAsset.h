#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the asset manager.
class TFixedAssetConst
{
public:
    static QString ManagerClassName() { return QStringLiteral("TFixedAsset"); }
};

// A named item of one category, owned by one workplace. The database gives the id (an integer
// as text, empty before the first save); life and units come from the category.
class TEntryFixedAsset : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryFixedAsset)
public:
    QString AssetId;
    QString CategoryName;
    QString Description;
    QString CategoryId;
    QString AssetName;
    QString WorkplaceId;
    qint32 UsefulLife = 0;
    QString UomClassId;
    QString UomId;
};

// The record against FixedAsset_Asset, in the order the update procedure takes the values (the
// add procedure takes them without the id).
inline const TFieldMap<TEntryFixedAsset> kFixedAssetFields = {
    {"AssetId", &TEntryFixedAsset::AssetId},
    {"AssetName", &TEntryFixedAsset::AssetName},
    {"Description", &TEntryFixedAsset::Description},
    {"CategoryId", &TEntryFixedAsset::CategoryId},
    {"WorkplaceId", &TEntryFixedAsset::WorkplaceId},
    {"CategoryName", &TEntryFixedAsset::CategoryName, TFieldUse::Read},
    {"UsefulLife", &TEntryFixedAsset::UsefulLife, TFieldUse::Read},
    {"UomClassId", &TEntryFixedAsset::UomClassId, TFieldUse::Read},
    {"UomId", &TEntryFixedAsset::UomId, TFieldUse::Read},
};

// The assets of the workplaces. Each write is its own transaction; an id that is no number finds
// nothing.
class IFixedAsset : public IManager
{
public:
    virtual std::unique_ptr<TEntryFixedAsset> GetEntry(const QString& assetId) = 0;
    // Empty when there is no such asset.
    virtual QString GetAssetName(const QString& assetId) = 0;
    // The database gives the id; the record does not learn it.
    virtual void AddEntry(const TEntryFixedAsset& entry) = 0;
    virtual void UpdateEntry(const TEntryFixedAsset& entry) = 0;
    virtual void DeleteEntry(const QString& assetId) = 0;
};
