/*
 * Implements TPaymentTerm for payment terms keyed by workplace id and payment term id. Statements
 * are filled by TSql::Fill and run through the inherited helpers. UpdateEntry builds its own
 * argument list because it also carries the record's previous keys, so the procedure receives both
 * the new values and the old key.
 */
#include "reference/ManagerPaymentTerm.h"

#include "framework/FactoryObject.h"

namespace {
// The list carries the description too, so that the dialog loads the whole record from the row.
constexpr const char* kBrowse =
    "SELECT szWorkplaceId, szWpName, szPaymentTermId, szDescription, intDueDays, decDiscount, intDiscountDays "
    "FROM View_PaymentTerm_PaymentTerm WHERE 1 AND (szPaymentTermId LIKE %s) %s";
constexpr const char* kAddEntry = "CALL PaymentTerm_AddEntry(%s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL PaymentTerm_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL PaymentTerm_DeleteEntry(%s, %s)";
constexpr const char* kGetEntry =
    "SELECT szWorkplaceId, szWpName, szPaymentTermId, szDescription, intDueDays, decDiscount, intDiscountDays "
    "FROM View_PaymentTerm_PaymentTerm WHERE szWorkplaceId = %s AND szPaymentTermId = %s";
constexpr const char* kIsExist = "SELECT PaymentTerm_IsEntryExist(%s, %s) AS isExist";
constexpr const char* kPairEntries = "SELECT * FROM View_PaymentTerm_PaymentTerm WHERE szWorkplaceId = %s";
}  // namespace
REGISTER_MANAGER(TPaymentTerm)

void TPaymentTerm::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    // There is a single LIKE slot here, on the payment term id. The keyword fills it, and the
    // conditions fill the second %s.
    ReopenQuery(TSql::Fill(kBrowse, {filter.KeywordValue(), filter.Conditions({.workplace = "szWorkplaceId"})}),
                dataset);
}

void TPaymentTerm::AddEntry(const TEntryPaymentTerm& entry)
{
    WriteEntry(kPaymentTermFields, kAddEntry, entry);
}

void TPaymentTerm::UpdateEntry(const TEntryPaymentTerm& entry, const QString& oldWorkplaceId,
                               const QString& oldPaymentTermId)
{
    // The field values come first and the old workplace and payment term ids take the last two of
    // the eight slots. Pushing the old keys first would shift every argument.
    std::vector<TSqlValue> values = kPaymentTermFields.Values(entry);
    values.push_back(TSql::Text(oldWorkplaceId));
    values.push_back(TSql::Text(oldPaymentTermId));
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kUpdateEntry, values)); });
}

void TPaymentTerm::DeleteEntry(const QString& workplaceId, const QString& paymentTermId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(paymentTermId)})); });
}

std::unique_ptr<TEntryPaymentTerm> TPaymentTerm::GetEntry(const QString& workplaceId, const QString& paymentTermId)
{
    // Reads one row of the view by both keys, using the same column list as the browse.
    return ReadEntry(kPaymentTermFields, TSql::Fill(kGetEntry, {TSql::Text(workplaceId), TSql::Text(paymentTermId)}));
}

bool TPaymentTerm::IsEntryExist(const QString& workplaceId, const QString& paymentTermId)
{
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(workplaceId), TSql::Text(paymentTermId)}), "isExist");
}

std::unique_ptr<TPairList> TPaymentTerm::GetPairEntries(const QString& workplaceId)
{
    // The view is read whole for the workplace, but only szPaymentTermId is handed to ReadPairs.
    return ReadPairs(TSql::Fill(kPairEntries, {TSql::Text(workplaceId)}), "szPaymentTermId");
}
