/*
 * Implements TTax for taxes keyed by tax id alone, with SQL templates filled by TSql::Fill and run
 * through the inherited helpers. GetTaxValue returns the rate as a double and falls back to zero
 * when the id is blank or the database gives no value.
 */
#include "reference/ManagerTax.h"

#include "framework/FactoryObject.h"

namespace {
// The list carries the description too, so that the dialog loads the whole record from the row.
constexpr const char* kBrowse =
    "SELECT szTaxId, szTaxName, decValue, szDescription FROM View_Tax_Tax "
    "WHERE (szTaxId LIKE %s OR szTaxName LIKE %s) %s";
constexpr const char* kAddEntry = "CALL Tax_AddEntry(%s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL Tax_UpdateEntry(%s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL Tax_DeleteEntry(%s)";
constexpr const char* kGetEntry = "SELECT * FROM View_Tax_Tax WHERE szTaxId = %s";
constexpr const char* kIsExist = "SELECT Tax_IsEntryExist(%s) AS isExist";
constexpr const char* kPairEntries = "SELECT * FROM View_Tax_Tax";
constexpr const char* kTaxValue = "SELECT Tax_GetTaxValue(%s)";
}  // namespace
REGISTER_MANAGER(TTax)

void TTax::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue keyword = filter.KeywordValue();
    // No workplace column is mapped. The keyword fills the id and name slots, and the conditions
    // fill the third %s.
    ReopenQuery(TSql::Fill(kBrowse, {keyword, keyword, filter.Conditions({})}), dataset);
}

void TTax::AddEntry(const TEntryTax& entry)
{
    WriteEntry(kTaxFields, kAddEntry, entry);
}

void TTax::UpdateEntry(const TEntryTax& entry)
{
    WriteEntry(kTaxFields, kUpdateEntry, entry);
}

void TTax::DeleteEntry(const QString& taxId)
{
    // Runs the delete inside CommitOrRollback, with the tax id as text.
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(taxId)})); });
}

std::unique_ptr<TEntryTax> TTax::GetEntry(const QString& taxId)
{
    return ReadEntry(kTaxFields, TSql::Fill(kGetEntry, {TSql::Text(taxId)}));
}

bool TTax::IsEntryExist(const QString& taxId)
{
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(taxId)}), "isExist");
}

std::unique_ptr<TPairList> TTax::GetPairEntries()
{
    // Returns all taxes, unfiltered, as id and name pairs.
    return ReadPairs(kPairEntries, "szTaxId", "szTaxName");
}

double TTax::GetTaxValue(const QString& taxId)
{
    // Cash documents without a tax ask with an empty id; that is no tax at all.
    if (taxId.trimmed().isEmpty())
        return 0;
    auto q = OpenQuery(TSql::Fill(kTaxValue, {TSql::Text(taxId)}));
    // No row and a NULL value both give 0.0; otherwise the first column is read as a float.
    return q->Eof() || q->Fields(0).IsNull() ? 0.0 : q->Fields(0).AsFloat();
}
