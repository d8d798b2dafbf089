/*
 * Reads and writes products and the suppliers each workplace keeps for them, through database
 * views, functions and stored procedures whose places TSql::Fill fills with typed values.
 * GetProduct reads the product row, clears its category-slot ids, then attaches the supplier rows
 * of the current user's workplace. AddEntry and UpdateEntry write the product and then its
 * suppliers in one CommitOrRollback call; the update first removes that workplace's supplier rows
 * so that the record's list replaces them.
 */
#include "inventory/ManagerProduct.h"

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kGetProduct = "SELECT * FROM View_Product_Product WHERE szProductId = %s";
// Filtered by workplace as well as product, so GetProduct sees only the suppliers of the workplace
// it passes, the current user's.
constexpr const char* kGetSuppliers =
    "SELECT * FROM View_Product_ProductSupplier WHERE szWorkplaceId = %s AND szProductId = %s";
// The minimum (eighth value) is a decimal literal, not a quoted text: the value is written with "."
// whatever the user's locale.
constexpr const char* kAddEntry =
    "CALL Product_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, "
    "%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, "
    "%s, %s, %s)";
// Like kAddEntry, filled from kProductFields.Values(product), so its places must match that list
// in number and order.
constexpr const char* kUpdateEntry =
    "CALL Product_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, "
    "%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, "
    "%s, %s, %s, %s)";
// The fourth place is %d, filled with TSql::Int from the supplier's priority.
constexpr const char* kAddSupplier = "CALL Product_AddEntryProductSupplier(%s, %s, %s, %d, %s)";
// With the workplace: the other workplaces' suppliers are not the user's to replace.
constexpr const char* kDeleteSuppliers = "CALL Product_DeleteEntryProductSuppliers(%s, %s)";
constexpr const char* kDeleteEntry = "CALL Product_DeleteEntry(%s)";
constexpr const char* kIsExist = "SELECT Product_IsEntryExist(%s) AS isExist";
constexpr const char* kIsCategoryItemExist = "SELECT Product_IsProductCategoryItemExist(%s, %s) AS isExist";
constexpr const char* kGetLots = "SELECT szLotId FROM CRV_INV_ProductLot WHERE szProductId = %s";
constexpr const char* kGetCurrencyId = "SELECT Product_GetProductCurrencyId(%s, %s)";
constexpr const char* kGetName = "SELECT Product_GetProductName(%s)";
// The first seven places all take the same keyword value; the eighth, after the parenthesis, takes
// the filter's extra conditions.
constexpr const char* kBrowse =
    "SELECT szProductId, szProductName, isVATSubject, szCIPigId, szCIPigName, szProductGroupId, szProductGroupName, "
    "szBarcodeId FROM View_Product_Product WHERE (szProductId LIKE %s OR szProductName LIKE %s OR szDescription LIKE "
    "%s OR szCIPigId LIKE %s OR szCIPigName LIKE %s OR szProductGroupId LIKE %s OR szProductGroupName LIKE %s) %s";
}  // namespace

REGISTER_MANAGER(TProduct)

void TProduct::LoadTexts()
{
    IProduct::LoadTexts();
}

void TProduct::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    // Conditions gets an empty spec here, where the receipt browser names its workplace and date
    // columns.
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, k, k, k, k, filter.Conditions({})}), dataset);
}

QString TProduct::UserWorkplaceId() const
{
    const TEntryUser* user = CurrentUser();
    return user ? user->szWorkplaceId : QString();
}

std::unique_ptr<TEntryProduct> TProduct::GetProduct(const QString& productId)
{
    // A null from ReadEntry, when no row matches the id, is passed on as nullptr before any
    // supplier read.
    auto product = ReadEntry(kProductFields, TSql::Fill(kGetProduct, {TSql::Text(productId)}));
    if (!product)
        return nullptr;
    product->szProductId = productId;
    // Only the product dialog sets the slots' category ids, from the settings, just before a save.
    for (auto member : kProductCategoryIds)
        ((*product).*member).clear();
    const QString workplaceId = UserWorkplaceId();
    // The same workplace id both filters the rows and is stamped on each copy below.
    auto suppliers =
        ReadList(kProductSupplierFields, TSql::Fill(kGetSuppliers, {TSql::Text(workplaceId), TSql::Text(productId)}));
    if (suppliers)
        for (const auto& s : *suppliers) {
            // Each copy is stamped with the requested product id and the workplace.
            TEntryProductSupplier supplier = *s;
            supplier.szProductId = productId;
            supplier.szWorkplaceId = workplaceId;
            product->Suppliers.push_back(supplier);
        }
    return product;
}

QString TProduct::GetProductCurrencyId(const QString& workplaceId, const QString& productId)
{
    auto q = OpenQuery(TSql::Fill(kGetCurrencyId, {TSql::Text(workplaceId), TSql::Text(productId)}));
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

bool TProduct::IsEntryExist(const QString& productId)
{
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(productId)}), "isExist");
}

bool TProduct::IsProductCategoryItemExist(const QString& productId, const QString& categoryItemId)
{
    return SelectFlag(TSql::Fill(kIsCategoryItemExist, {TSql::Text(productId), TSql::Text(categoryItemId)}), "isExist");
}

std::unique_ptr<TPairList> TProduct::GetProductLots(const QString& productId)
{
    return ReadPairs(TSql::Fill(kGetLots, {TSql::Text(productId)}), "szLotId");
}

QString TProduct::GetProductName(const QString& productId)
{
    auto q = OpenQuery(TSql::Fill(kGetName, {TSql::Text(productId)}));
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

void TProduct::WriteSuppliers(const TEntryProduct& product, const QString& workplaceId)
{
    // One CALL per supplier; the product id comes from each supplier record, not from the product,
    // and an empty list writes nothing.
    for (const auto& s : product.Suppliers)
        ExecSQL(
            TSql::Fill(kAddSupplier, {TSql::Text(s.szProductId), TSql::Text(workplaceId), TSql::Text(s.szSupplierId),
                                      TSql::Int(s.intPriorityId), TSql::Text(s.szDescription)}));
}

void TProduct::AddEntry(const TEntryProduct& product)
{
    const QString workplaceId = UserWorkplaceId();
    CommitOrRollback([&] {
        // The product row is written before its suppliers, within the same CommitOrRollback call.
        ExecSQL(TSql::Fill(kAddEntry, kProductFields.Values(product)));
        WriteSuppliers(product, workplaceId);
    });
}

void TProduct::UpdateEntry(const TEntryProduct& product)
{
    const QString workplaceId = UserWorkplaceId();
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kUpdateEntry, kProductFields.Values(product)));
        // Removing the workplace's stored suppliers first lets the record's list replace them
        // rather than add to them; other workplaces' rows are left.
        ExecSQL(TSql::Fill(kDeleteSuppliers, {TSql::Text(product.szProductId), TSql::Text(workplaceId)}));
        WriteSuppliers(product, workplaceId);
    });
}

void TProduct::DeleteEntry(const QString& productId)
{
    // Only the product procedure is called; supplier rows are not deleted here.
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(productId)})); });
}
