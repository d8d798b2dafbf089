#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, language section and settings owner of the product manager, and the product settings.
class TProductConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TProduct"); }
    // The category whose items fill category slot 1 … 20 of a product.
    static QString CategoryId01Key() { return QStringLiteral("Category Id #01"); }
    static QString CategoryId02Key() { return QStringLiteral("Category Id #02"); }
    static QString CategoryId03Key() { return QStringLiteral("Category Id #03"); }
    static QString CategoryId04Key() { return QStringLiteral("Category Id #04"); }
    static QString CategoryId05Key() { return QStringLiteral("Category Id #05"); }
    static QString CategoryId06Key() { return QStringLiteral("Category Id #06"); }
    static QString CategoryId07Key() { return QStringLiteral("Category Id #07"); }
    static QString CategoryId08Key() { return QStringLiteral("Category Id #08"); }
    static QString CategoryId09Key() { return QStringLiteral("Category Id #09"); }
    static QString CategoryId10Key() { return QStringLiteral("Category Id #10"); }
    static QString CategoryId11Key() { return QStringLiteral("Category Id #11"); }
    static QString CategoryId12Key() { return QStringLiteral("Category Id #12"); }
    static QString CategoryId13Key() { return QStringLiteral("Category Id #13"); }
    static QString CategoryId14Key() { return QStringLiteral("Category Id #14"); }
    static QString CategoryId15Key() { return QStringLiteral("Category Id #15"); }
    static QString CategoryId16Key() { return QStringLiteral("Category Id #16"); }
    static QString CategoryId17Key() { return QStringLiteral("Category Id #17"); }
    static QString CategoryId18Key() { return QStringLiteral("Category Id #18"); }
    static QString CategoryId19Key() { return QStringLiteral("Category Id #19"); }
    static QString CategoryId20Key() { return QStringLiteral("Category Id #20"); }
    // The key of slot 1 … 20.
    static QString CategoryIdKey(int slot)
    {
        return QStringLiteral("Category Id #%1").arg(slot, 2, 10, QLatin1Char('0'));
    }
    static QString RegularProductCategoryItemIdKey() { return QStringLiteral("Category item id for regular product"); }
    static QString DefaultProductGroupIdKey() { return QStringLiteral("Default id for product group"); }
    static QString DefaultUomClassIdKey() { return QStringLiteral("Default id for uom class"); }
    static QString ProductSampleQualifierKey() { return QStringLiteral("Qualifier for product sample"); }
};

// A supplier of a product in one workplace, with its priority (lower first).
class TEntryProductSupplier : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryProductSupplier)
public:
    QString szProductId;
    QString szWorkplaceId;
    QString szSupplierId;
    QString szSupplierName;
    qint32 intPriorityId = 0;
    QString szDescription;
};

// The supplier row against View_Product_ProductSupplier, in the order the writing procedure takes it.
inline const TFieldMap<TEntryProductSupplier> kProductSupplierFields = {
    {"szProductId", &TEntryProductSupplier::szProductId},
    {"szWorkplaceId", &TEntryProductSupplier::szWorkplaceId},
    {"szSupplierId", &TEntryProductSupplier::szSupplierId},
    {"intPriorityId", &TEntryProductSupplier::intPriorityId},
    {"szDescription", &TEntryProductSupplier::szDescription},
    {"szSupplierName", &TEntryProductSupplier::szSupplierName, TFieldUse::Read},
};

// A product with its suppliers of the user's workplace and its twenty category slots: the
// category id the slot had when the product was saved, and the chosen item of that category.
class TEntryProduct : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryProduct)
public:
    QString szProductId;
    QString szProductName;
    QString szDescription;
    QString szTypeId;
    double decQtyMin = 0;
    QString szUomClassId;
    QString szUomId;
    QString szUomName;
    QString szUomIdSmallest;
    QString szUomNameSmallest;
    bool isVATSubject = false;
    QString szProductGroupId;
    QString szProductGroupName;
    QString szCIPigId;
    QString szCIPigName;
    QString szBarcodeId;
    QString szProductNotes;
    bool isDiscontinue = false;
    // Held by value, so the record stays copyable.
    std::vector<TEntryProductSupplier> Suppliers;

    QString szCategoryId_1;
    QString szCategoryItemId_1;
    QString szCategoryId_2;
    QString szCategoryItemId_2;
    QString szCategoryId_3;
    QString szCategoryItemId_3;
    QString szCategoryId_4;
    QString szCategoryItemId_4;
    QString szCategoryId_5;
    QString szCategoryItemId_5;
    QString szCategoryId_6;
    QString szCategoryItemId_6;
    QString szCategoryId_7;
    QString szCategoryItemId_7;
    QString szCategoryId_8;
    QString szCategoryItemId_8;
    QString szCategoryId_9;
    QString szCategoryItemId_9;
    QString szCategoryId_10;
    QString szCategoryItemId_10;
    QString szCategoryId_11;
    QString szCategoryItemId_11;
    QString szCategoryId_12;
    QString szCategoryItemId_12;
    QString szCategoryId_13;
    QString szCategoryItemId_13;
    QString szCategoryId_14;
    QString szCategoryItemId_14;
    QString szCategoryId_15;
    QString szCategoryItemId_15;
    QString szCategoryId_16;
    QString szCategoryItemId_16;
    QString szCategoryId_17;
    QString szCategoryItemId_17;
    QString szCategoryId_18;
    QString szCategoryItemId_18;
    QString szCategoryId_19;
    QString szCategoryItemId_19;
    QString szCategoryId_20;
    QString szCategoryItemId_20;
};

// The members of category slot 1 … 20, in slot order.
inline constexpr std::array<QString TEntryProduct::*, 20> kProductCategoryIds = {
    &TEntryProduct::szCategoryId_1,  &TEntryProduct::szCategoryId_2,  &TEntryProduct::szCategoryId_3,
    &TEntryProduct::szCategoryId_4,  &TEntryProduct::szCategoryId_5,  &TEntryProduct::szCategoryId_6,
    &TEntryProduct::szCategoryId_7,  &TEntryProduct::szCategoryId_8,  &TEntryProduct::szCategoryId_9,
    &TEntryProduct::szCategoryId_10, &TEntryProduct::szCategoryId_11, &TEntryProduct::szCategoryId_12,
    &TEntryProduct::szCategoryId_13, &TEntryProduct::szCategoryId_14, &TEntryProduct::szCategoryId_15,
    &TEntryProduct::szCategoryId_16, &TEntryProduct::szCategoryId_17, &TEntryProduct::szCategoryId_18,
    &TEntryProduct::szCategoryId_19, &TEntryProduct::szCategoryId_20};
inline constexpr std::array<QString TEntryProduct::*, 20> kProductCategoryItemIds = {
    &TEntryProduct::szCategoryItemId_1,  &TEntryProduct::szCategoryItemId_2,  &TEntryProduct::szCategoryItemId_3,
    &TEntryProduct::szCategoryItemId_4,  &TEntryProduct::szCategoryItemId_5,  &TEntryProduct::szCategoryItemId_6,
    &TEntryProduct::szCategoryItemId_7,  &TEntryProduct::szCategoryItemId_8,  &TEntryProduct::szCategoryItemId_9,
    &TEntryProduct::szCategoryItemId_10, &TEntryProduct::szCategoryItemId_11, &TEntryProduct::szCategoryItemId_12,
    &TEntryProduct::szCategoryItemId_13, &TEntryProduct::szCategoryItemId_14, &TEntryProduct::szCategoryItemId_15,
    &TEntryProduct::szCategoryItemId_16, &TEntryProduct::szCategoryItemId_17, &TEntryProduct::szCategoryItemId_18,
    &TEntryProduct::szCategoryItemId_19, &TEntryProduct::szCategoryItemId_20};

// The product against View_Product_Product, in the order Product_AddEntry and Product_UpdateEntry
// take their 54 values; the names are shown only.
inline const TFieldMap<TEntryProduct> kProductFields = {
    {"szProductId", &TEntryProduct::szProductId},
    {"szProductName", &TEntryProduct::szProductName},
    {"szDescription", &TEntryProduct::szDescription},
    {"szTypeId", &TEntryProduct::szTypeId},
    {"szUomClassId", &TEntryProduct::szUomClassId},
    {"szUomId", &TEntryProduct::szUomId},
    {"szUomIdSmallest", &TEntryProduct::szUomIdSmallest},
    {"decQtyMin", &TEntryProduct::decQtyMin},
    {"isVATSubject", &TEntryProduct::isVATSubject},
    {"szProductGroupId", &TEntryProduct::szProductGroupId},
    {"szCIPigId", &TEntryProduct::szCIPigId},
    {"szBarcodeId", &TEntryProduct::szBarcodeId},
    {"szProductNotes", &TEntryProduct::szProductNotes},
    {"isDiscontinue", &TEntryProduct::isDiscontinue},
    {"szCategoryId_1", &TEntryProduct::szCategoryId_1},
    {"szCategoryItemId_1", &TEntryProduct::szCategoryItemId_1},
    {"szCategoryId_2", &TEntryProduct::szCategoryId_2},
    {"szCategoryItemId_2", &TEntryProduct::szCategoryItemId_2},
    {"szCategoryId_3", &TEntryProduct::szCategoryId_3},
    {"szCategoryItemId_3", &TEntryProduct::szCategoryItemId_3},
    {"szCategoryId_4", &TEntryProduct::szCategoryId_4},
    {"szCategoryItemId_4", &TEntryProduct::szCategoryItemId_4},
    {"szCategoryId_5", &TEntryProduct::szCategoryId_5},
    {"szCategoryItemId_5", &TEntryProduct::szCategoryItemId_5},
    {"szCategoryId_6", &TEntryProduct::szCategoryId_6},
    {"szCategoryItemId_6", &TEntryProduct::szCategoryItemId_6},
    {"szCategoryId_7", &TEntryProduct::szCategoryId_7},
    {"szCategoryItemId_7", &TEntryProduct::szCategoryItemId_7},
    {"szCategoryId_8", &TEntryProduct::szCategoryId_8},
    {"szCategoryItemId_8", &TEntryProduct::szCategoryItemId_8},
    {"szCategoryId_9", &TEntryProduct::szCategoryId_9},
    {"szCategoryItemId_9", &TEntryProduct::szCategoryItemId_9},
    {"szCategoryId_10", &TEntryProduct::szCategoryId_10},
    {"szCategoryItemId_10", &TEntryProduct::szCategoryItemId_10},
    {"szCategoryId_11", &TEntryProduct::szCategoryId_11},
    {"szCategoryItemId_11", &TEntryProduct::szCategoryItemId_11},
    {"szCategoryId_12", &TEntryProduct::szCategoryId_12},
    {"szCategoryItemId_12", &TEntryProduct::szCategoryItemId_12},
    {"szCategoryId_13", &TEntryProduct::szCategoryId_13},
    {"szCategoryItemId_13", &TEntryProduct::szCategoryItemId_13},
    {"szCategoryId_14", &TEntryProduct::szCategoryId_14},
    {"szCategoryItemId_14", &TEntryProduct::szCategoryItemId_14},
    {"szCategoryId_15", &TEntryProduct::szCategoryId_15},
    {"szCategoryItemId_15", &TEntryProduct::szCategoryItemId_15},
    {"szCategoryId_16", &TEntryProduct::szCategoryId_16},
    {"szCategoryItemId_16", &TEntryProduct::szCategoryItemId_16},
    {"szCategoryId_17", &TEntryProduct::szCategoryId_17},
    {"szCategoryItemId_17", &TEntryProduct::szCategoryItemId_17},
    {"szCategoryId_18", &TEntryProduct::szCategoryId_18},
    {"szCategoryItemId_18", &TEntryProduct::szCategoryItemId_18},
    {"szCategoryId_19", &TEntryProduct::szCategoryId_19},
    {"szCategoryItemId_19", &TEntryProduct::szCategoryItemId_19},
    {"szCategoryId_20", &TEntryProduct::szCategoryId_20},
    {"szCategoryItemId_20", &TEntryProduct::szCategoryItemId_20},
    {"szUomName", &TEntryProduct::szUomName, TFieldUse::Read},
    {"szUomNameSmallest", &TEntryProduct::szUomNameSmallest, TFieldUse::Read},
    {"szProductGroupName", &TEntryProduct::szProductGroupName, TFieldUse::Read},
    {"szCIPigName", &TEntryProduct::szCIPigName, TFieldUse::Read},
};

// The product master, shared by all workplaces; a product's suppliers are per workplace (the user's).
// Records and lists belong to the caller; a missing row gives nullptr (lists too). Each write is one
// transaction with the product's supplier rows: it commits, or rolls back everything and throws.
class IProduct : public IManager
{
public:
    // The product with the user's workplace's suppliers; the twenty category ids stay empty.
    virtual std::unique_ptr<TEntryProduct> GetProduct(const QString& productId) = 0;
    // The currency of the product's first supplier (by priority) in the workplace, else the
    // workplace's base currency.
    virtual QString GetProductCurrencyId(const QString& workplaceId, const QString& productId) = 0;
    virtual bool IsEntryExist(const QString& productId) = 0;
    // True when one of the product's twenty slots holds the item.
    virtual bool IsProductCategoryItemExist(const QString& productId, const QString& categoryItemId) = 0;
    // Pairs of lot ids with empty values; nullptr without lots.
    virtual std::unique_ptr<TPairList> GetProductLots(const QString& productId) = 0;
    // Empty when there is no such product.
    virtual QString GetProductName(const QString& productId) = 0;
    // The product, then its suppliers under the user's workplace.
    virtual void AddEntry(const TEntryProduct& product) = 0;
    // The product; the user's workplace's suppliers are replaced, other workplaces' stay.
    virtual void UpdateEntry(const TEntryProduct& product) = 0;
    // The product with its suppliers; refused while a lot or a stock row names it.
    virtual void DeleteEntry(const QString& productId) = 0;
};
