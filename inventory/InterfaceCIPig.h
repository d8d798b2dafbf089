#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the colour index pigment manager.
class TCIPigConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TCIPig"); }
};

// A colour index pigment a product may carry.
class TEntryCIPig : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCIPig)
public:
    QString szCIPigId;
    QString szName;
    QString szDescription;
};

inline const TFieldMap<TEntryCIPig> kCIPigFields = {
    {"szCIPigId", &TEntryCIPig::szCIPigId},
    {"szName", &TEntryCIPig::szName},
    {"szDescription", &TEntryCIPig::szDescription},
};

// The colour index pigments, shared by all workplaces. Records and lists belong to the caller; a
// missing row gives nullptr (lists too). Writes commit or roll back and throw.
class ICIPig : public IManager
{
public:
    // Ordered by name.
    virtual std::unique_ptr<TPairList> GetEntryPairData() = 0;
    virtual std::unique_ptr<TEntryCIPig> GetEntryCIPig(const QString& cipigId) = 0;
    virtual bool IsEntryExist(const QString& cipigId) = 0;
    virtual void AddEntry(const TEntryCIPig& entry) = 0;
    virtual void UpdateEntry(const TEntryCIPig& entry) = 0;
    virtual void DeleteEntry(const QString& cipigId) = 0;
};
