#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the product lot manager.
class TProductLotConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TProductLot"); }
};

// A lot number registered for a product; product and lot are the key.
class TEntryProductLot : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryProductLot)
public:
    QString szProductId;
    QString szProductName;
    QString szLotId;
    QString szNote;
    QDateTime dtmTimestamp;
};

// The time stamp is the database's own; the client only reads it.
inline const TFieldMap<TEntryProductLot> kProductLotFields = {
    {"szProductId", &TEntryProductLot::szProductId},
    {"szLotId", &TEntryProductLot::szLotId},
    {"szNote", &TEntryProductLot::szNote},
    {"szProductName", &TEntryProductLot::szProductName, TFieldUse::Read},
    {"dtmTimestamp", &TEntryProductLot::dtmTimestamp, TFieldUse::Read},
};

// The product lots, shared by all workplaces. Records belong to the caller; a missing row gives
// nullptr. Writes commit or roll back and throw.
class IProductLot : public IManager
{
public:
    virtual void AddEntry(const TEntryProductLot& entry) = 0;
    // Only the note changes.
    virtual void UpdateEntry(const TEntryProductLot& entry) = 0;
    virtual void DeleteEntry(const QString& productId, const QString& lotId) = 0;
    virtual std::unique_ptr<TEntryProductLot> GetEntry(const QString& productId, const QString& lotId) = 0;
    virtual bool IsEntryExist(const QString& productId, const QString& lotId) = 0;
};
