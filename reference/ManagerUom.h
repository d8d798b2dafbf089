/*
 * Declares the unit-of-measure manager behind IUom. It lists unit classes and the units of one
 * class as id/name pairs, looks up single units and the conversion factor between two units of a
 * class, and turns a composite quantity into one target unit. It also adds, changes and removes
 * units and conversions. Every unit is addressed by its class id together with its unit id.
 */
#pragma once

#include "reference/InterfaceUom.h"

// Units of measure grouped by class, their conversions and composite quantities.
class TUom : public IUom
{
public:
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

    std::unique_ptr<TPairList> GetUomClassPairData() override;
    std::unique_ptr<TPairList> GetUomPairData(const QString& uomClassId) override;
    std::unique_ptr<TEntryUom> GetEntryUom(const QString& uomClassId, const QString& uomId) override;
    double GetConversion(const QString& uomClassId, const QString& fromUomId, const QString& toUomId) override;
    bool IsEntryUomExist(const QString& uomClassId, const QString& uomId) override;
    std::unique_ptr<TPairList> GetListUomId(const QString& uomClassId) override;
    // The composite's unit ids and its values each arrive as one string, and the result is a
    // single number in targetUomId.
    double GetFromComposite(const QString& uomClassId, const QString& compositeUomIds, const QString& targetUomId,
                            const QString& compositeValues) override;
    void InsertEntry(const TEntryUom& entry) override;
    void InsertEntryConversion(const TEntryUomConversion& entry) override;
    void UpdateEntry(const TEntryUom& entry) override;
    void UpdateEntryConversion(const TEntryUomConversion& entry) override;
    void DeleteEntry(const QString& uomClassId, const QString& uomId) override;
    void DeleteEntryConversion(const QString& uomClassId, const QString& fromUomId, const QString& toUomId) override;
    void PrepareDataBrowserConversion(TQuery& dataset, const TBrowseFilter& filter) override;

private:
    QString fInvalidCompositeUomConversion;
    QString fInvalidCompositeUomId;
    QString fInvalidCompositeValue;
};
