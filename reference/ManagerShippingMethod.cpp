/*
 * Implements TShippingMethod for shipping methods keyed by workplace id and shipping method id.
 * Each SQL template is filled by TSql::Fill and run through the inherited helpers. One
 * per-workplace query serves both GetEntries and GetPairEntries.
 */
#include "reference/ManagerShippingMethod.h"

#include "framework/FactoryObject.h"

namespace {
// The list carries the description too, so that the dialog loads the whole record from the row.
constexpr const char* kBrowse =
    "SELECT szWorkplaceId, szWpName, szShippingMethodId, szDescription FROM View_ShippingMethod_ShippingMethod "
    "WHERE (szWorkplaceId LIKE %s OR szShippingMethodId LIKE %s) %s";
constexpr const char* kAddEntry = "CALL ShippingMethod_AddEntry(%s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL ShippingMethod_UpdateEntry(%s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL ShippingMethod_DeleteEntry(%s, %s)";
constexpr const char* kGetEntry =
    "SELECT * FROM View_ShippingMethod_ShippingMethod WHERE szWorkplaceId = %s AND szShippingMethodId = %s";
constexpr const char* kIsExist = "SELECT ShippingMethod_IsEntryExist(%s, %s) AS isExist";
constexpr const char* kEntries = "SELECT * FROM View_ShippingMethod_ShippingMethod WHERE szWorkplaceId = %s";
}  // namespace
REGISTER_MANAGER(TShippingMethod)

void TShippingMethod::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue keyword = filter.KeywordValue();
    // The keyword fills both LIKE slots, matching either the workplace id or the method id. The
    // conditions take the third %s, with szWorkplaceId as the workplace column.
    ReopenQuery(TSql::Fill(kBrowse, {keyword, keyword, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

void TShippingMethod::AddEntry(const TEntryShippingMethod& entry)
{
    WriteEntry(kShippingMethodFields, kAddEntry, entry);
}

void TShippingMethod::UpdateEntry(const TEntryShippingMethod& entry)
{
    // Add and Update pass the same field list to three-argument procedures, so both procedures
    // must take their arguments in the same order.
    WriteEntry(kShippingMethodFields, kUpdateEntry, entry);
}

void TShippingMethod::DeleteEntry(const QString& workplaceId, const QString& shippingMethodId)
{
    CommitOrRollback([&] {
        // Both key parts go as text, workplace first.
        ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(shippingMethodId)}));
    });
}

std::unique_ptr<TEntryShippingMethod> TShippingMethod::GetEntry(const QString& workplaceId,
                                                                const QString& shippingMethodId)
{
    // Reads one row of the view by both keys.
    return ReadEntry(kShippingMethodFields,
                     TSql::Fill(kGetEntry, {TSql::Text(workplaceId), TSql::Text(shippingMethodId)}));
}

bool TShippingMethod::IsEntryExist(const QString& workplaceId, const QString& shippingMethodId)
{
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(workplaceId), TSql::Text(shippingMethodId)}), "isExist");
}

std::unique_ptr<TEntryList<TEntryShippingMethod>> TShippingMethod::GetEntries(const QString& workplaceId)
{
    // Reads all methods of the workplace into full entries through kShippingMethodFields.
    return ReadList(kShippingMethodFields, TSql::Fill(kEntries, {TSql::Text(workplaceId)}));
}

std::unique_ptr<TPairList> TShippingMethod::GetPairEntries(const QString& workplaceId)
{
    // Reuses kEntries, but only szShippingMethodId is named to ReadPairs, so the pairs carry the
    // id alone.
    return ReadPairs(TSql::Fill(kEntries, {TSql::Text(workplaceId)}), "szShippingMethodId");
}
