#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the tax manager.
class TTaxConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TTax"); }
};

// A named tax rate, global to the company.
class TEntryTax : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryTax)
public:
    QString szTaxId;
    QString szTaxName;
    double decValue = 0;  // a fraction of the taxed amount
    QString szDescription;
};

// The record against View_Tax_Tax, in the order the writing procedures take it.
inline const TFieldMap<TEntryTax> kTaxFields = {
    {"szTaxId", &TEntryTax::szTaxId},
    {"szTaxName", &TEntryTax::szTaxName},
    {"decValue", &TEntryTax::decValue},
    {"szDescription", &TEntryTax::szDescription},
};

// The taxes. Each write is its own transaction; lists without rows come back as nullptr.
class ITax : public IManager
{
public:
    virtual void AddEntry(const TEntryTax& entry) = 0;
    virtual void UpdateEntry(const TEntryTax& entry) = 0;
    virtual void DeleteEntry(const QString& taxId) = 0;
    virtual std::unique_ptr<TEntryTax> GetEntry(const QString& taxId) = 0;
    virtual bool IsEntryExist(const QString& taxId) = 0;
    virtual std::unique_ptr<TPairList> GetPairEntries() = 0;
    // The rate of the tax; 0 for an empty or unknown id (documents without a tax ask too).
    virtual double GetTaxValue(const QString& taxId) = 0;
};
