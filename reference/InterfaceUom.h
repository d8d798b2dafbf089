#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// The factory key of the units of measure and the keys of the composite-quantity messages.
class TUomConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TUom"); }
    static QString InvalidCompositeUomConversionKey()
    {
        return QStringLiteral("Exception_InvalidCompositeUomConversion");
    }
    static QString InvalidCompositeUomIdKey() { return QStringLiteral("Exception_InvalidCompositeUomId"); }
    static QString InvalidCompositeValueKey() { return QStringLiteral("Exception_InvalidCompositeValue"); }
};

// One from unit is decMultiplier to units; both units belong to one class.
class TEntryUomConversion : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryUomConversion)
public:
    QString szUomClassId;
    QString szFromUomId;
    QString szFromUomName;
    QString szToUomId;
    QString szToUomName;
    double decMultiplier = 0;
};

// One unit of measure of a class; Conversions holds the conversions from it (GetEntryUom fills it).
class TEntryUom : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryUom)
public:
    QString szUomClassId;
    QString szUomId;
    QString szUomName;
    QString szUomNickname;
    std::vector<TEntryUomConversion> Conversions;
};

inline const TFieldMap<TEntryUom> kUomFields = {
    {"szUomClassId", &TEntryUom::szUomClassId},
    {"szUomId", &TEntryUom::szUomId},
    {"szUomName", &TEntryUom::szUomName},
    {"szUomNickname", &TEntryUom::szUomNickname},
};

// The conversion against View_Uom_UomConversion; the names are shown only.
inline const TFieldMap<TEntryUomConversion> kUomConversionFields = {
    {"szUomClassId", &TEntryUomConversion::szUomClassId},
    {"szFromUomId", &TEntryUomConversion::szFromUomId},
    {"szToUomId", &TEntryUomConversion::szToUomId},
    {"decMultiplier", &TEntryUomConversion::decMultiplier},
    {"szFromUomName", &TEntryUomConversion::szFromUomName, TFieldUse::Read},
    {"szToUomName", &TEntryUomConversion::szToUomName, TFieldUse::Read},
};

// Units of measure per class and the conversions between units of one class. Classes come from
// the database. Records and lists belong to the caller; a missing row gives nullptr (lists too).
// Writes commit or roll back and throw.
class IUom : public IManager
{
public:
    // Pairs of class ids with empty values.
    virtual std::unique_ptr<TPairList> GetUomClassPairData() = 0;
    virtual std::unique_ptr<TPairList> GetUomPairData(const QString& uomClassId) = 0;
    virtual std::unique_ptr<TEntryUom> GetEntryUom(const QString& uomClassId, const QString& uomId) = 0;
    // How many to units make one from unit; 0 when the class has no such conversion.
    virtual double GetConversion(const QString& uomClassId, const QString& fromUomId, const QString& toUomId) = 0;
    virtual bool IsEntryUomExist(const QString& uomClassId, const QString& uomId) = 0;
    // Pairs of unit ids with empty values.
    virtual std::unique_ptr<TPairList> GetListUomId(const QString& uomClassId) = 0;
    // A quantity written in several units ("crate/six-pack/bottle", "3/2/4", largest first) in the
    // target unit, exactly: every part counts with its value and its multiplier as they are, up to
    // the part in the target unit. Throws EAppError with one of the three composite messages.
    virtual double GetFromComposite(const QString& uomClassId, const QString& compositeUomIds,
                                    const QString& targetUomId, const QString& compositeValues) = 0;
    // Adds the unit and its conversion to itself (1) in one transaction.
    virtual void InsertEntry(const TEntryUom& entry) = 0;
    // Stores the conversion and its reciprocal.
    virtual void InsertEntryConversion(const TEntryUomConversion& entry) = 0;
    virtual void UpdateEntry(const TEntryUom& entry) = 0;
    virtual void UpdateEntryConversion(const TEntryUomConversion& entry) = 0;
    virtual void DeleteEntry(const QString& uomClassId, const QString& uomId) = 0;
    virtual void DeleteEntryConversion(const QString& uomClassId, const QString& fromUomId, const QString& toUomId) = 0;
    virtual void PrepareDataBrowserConversion(TQuery& dataset, const TBrowseFilter& filter) = 0;
};
