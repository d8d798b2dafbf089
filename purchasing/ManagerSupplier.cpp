/*
 * Keeps the workplaces' suppliers through stored procedures and views, and answers single-value
 * questions about one supplier. Adding draws the supplier's number from the workplace's configured
 * series, dated today, inside the same transaction as the insert, and hands the number to the
 * caller only after the insert succeeds. Updating and fetching go through the manager's generic
 * field-map helpers. The lookups that take no workplace use the signed-in user's workplace, and
 * most lookups share one helper that fills a (workplace, supplier) template and reads one named
 * column.
 */
#include "purchasing/ManagerSupplier.h"

#include "admin/InterfaceConfiguration.h"
#include "admin/InterfaceFlexibleKey.h"
#include "framework/FactoryObject.h"

namespace {
// The ten keyword placeholders all take the same search value, and the last placeholder takes the
// filter's workplace condition.
constexpr const char* kBrowse =
    "SELECT szWorkplaceId, szWpName, szSupplierId, szSupplierName, szBuilding_1, szStreet_1, szCityId, "
    "szPostalCode, szStateId, szCountryId, szPhoneNumber_1, szFaxNumber_1, szEmail, decCreditLimit, "
    "szPaymentTermId, isActive FROM View_Supplier_Supplier WHERE 1 AND (szSupplierId LIKE %s OR szSupplierName "
    "LIKE %s OR szBuilding_1 LIKE %s OR szStreet_1 LIKE %s OR szCityId LIKE %s OR szStateId LIKE %s OR "
    "szPhoneNumber_1 LIKE %s OR szFaxNumber LIKE %s OR szEmail LIKE %s OR szPaymentTermId LIKE %s) %s";
constexpr const char* kAddEntry =
    "CALL Supplier_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, "
    "%s, %s, \"%s\", %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry =
    "CALL Supplier_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, "
    "%s, %s, \"%s\", %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL Supplier_DeleteEntry(%s, %s)";
constexpr const char* kGetEntry = "SELECT * FROM View_Supplier_Supplier WHERE szWorkplaceId = %s AND szSupplierId = %s";
constexpr const char* kCurrency = "SELECT Supplier_GetSupplierCurrency(%s, %s) AS szCurrencyId";
constexpr const char* kIsEntryExist = "SELECT Supplier_IsEntryExist(%s, %s) AS isExist";
constexpr const char* kName = "SELECT Supplier_GetSupplierName(%s, %s) AS szSupplierName";
constexpr const char* kNickname = "SELECT Supplier_GetNickname(%s, %s)";
constexpr const char* kPairData =
    "SELECT szSupplierId, szSupplierName FROM View_Supplier_Supplier WHERE szWorkplaceId = %s";
constexpr const char* kPaymentTerm =
    "SELECT szSupplierName, szPaymentTermId, intDueDays, decDiscount, intDiscountDays FROM View_Supplier_Supplier "
    "WHERE szWorkplaceId = %s AND szSupplierId = %s";
constexpr const char* kPayableObjectId = "SELECT Supplier_GetPayableObjectId(%s, %s) AS szSupplierPayableObjectId";
constexpr const char* kPayableAccountId = "SELECT Supplier_GetPayableAccountId(%s, %s) AS szPayableAccountId";
constexpr const char* kJournalAnnotation = "SELECT Supplier_GetJournalAnnotation(%s, %s) AS szJournalAnnotation";
constexpr const char* kOpponentAccountId = "SELECT Supplier_GetOpponentAccountId(%s, %s) AS szOpponentAccountId";
constexpr const char* kDiscountAnnotation = "SELECT Supplier_GetDiscountAnnotation(%s, %s) AS szAnnotation";

// The payment-term columns of the supplier view; workplace and supplier are the arguments.
const TFieldMap<TEntrySupplierPaymentTerm> kPaymentTermFields = {
    {"szSupplierName", &TEntrySupplierPaymentTerm::szSupplierName},
    {"szPaymentTermId", &TEntrySupplierPaymentTerm::szPaymentTermId},
    {"intDueDays", &TEntrySupplierPaymentTerm::intDueDays},
    {"decDiscount", &TEntrySupplierPaymentTerm::decDiscount},
    {"intDiscountDays", &TEntrySupplierPaymentTerm::intDiscountDays},
};
}  // namespace

REGISTER_MANAGER(TSupplier)

void TSupplier::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, k, k, k, k, k, k, k, filter.Conditions({.workplace = "szWorkplaceId"})}),
                dataset);
}

void TSupplier::AddEntry(TEntrySupplier& entry)
{
    // The number is drawn into a copy, so a failed add leaves the caller's entry exactly as it was
    // passed.
    TEntrySupplier stored = entry;
    CommitOrRollback([&] {
        // The series key is read for the entry's workplace, under the supplier manager's own
        // configuration section.
        const QString keyId = Factory()
                                  ->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                  ->GetConfig(TSupplierConstants::ManagerClassName(), entry.szWorkplaceId,
                                              TSupplierConstants::FlexibleKeyIdKey());
        // Drawn in this scope: the counter stays locked until the supplier is stored, and a
        // failed CALL rolls the number back with it.
        Factory()
            ->Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName())
            ->GenerateFlexibleKey_woc(entry.szWorkplaceId, keyId, stored.szSupplierId, QDate::currentDate());
        ExecSQL(TSql::Fill(kAddEntry, kSupplierFields.Values(stored)));
    });
    // Only a stored supplier's number reaches the caller.
    entry.szSupplierId = stored.szSupplierId;
}

void TSupplier::UpdateEntry(const TEntrySupplier& entry)
{
    // Fills the update template from the same field map as the add, so both statements take the
    // fields in the same order.
    WriteEntry(kSupplierFields, kUpdateEntry, entry);
}

void TSupplier::DeleteEntry(const QString& workplaceId, const QString& supplierId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(supplierId)})); });
}

std::unique_ptr<TEntrySupplier> TSupplier::GetEntry(const QString& workplaceId, const QString& supplierId)
{
    return ReadEntry(kSupplierFields, TSql::Fill(kGetEntry, {TSql::Text(workplaceId), TSql::Text(supplierId)}));
}

QString TSupplier::GetSupplierCurrency(const QString& supplierId)
{
    // Looks in the signed-in user's workplace; with no user, the workplace passes as an empty
    // text.
    return Select(kCurrency, UserWorkplace(), supplierId, "szCurrencyId");
}

bool TSupplier::IsEntryExist(const QString& workplaceId, const QString& supplierId)
{
    return SelectFlag(TSql::Fill(kIsEntryExist, {TSql::Text(workplaceId), TSql::Text(supplierId)}),
                      QStringLiteral("isExist"));
}

QString TSupplier::GetSupplierName(const QString& supplierId)
{
    return Select(kName, UserWorkplace(), supplierId, "szSupplierName");
}

QString TSupplier::GetSupplierNickname(const QString& workplaceId, const QString& supplierId)
{
    // The statement names no column: its first one is read.
    const auto q = OpenQuery(TSql::Fill(kNickname, {TSql::Text(workplaceId), TSql::Text(supplierId)}));
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

std::unique_ptr<TPairList> TSupplier::GetSupplierPairData(const QString& workplaceId)
{
    // Gives one (id, name) pair for every supplier of the workplace, whether active or not, since
    // the query filters on nothing else.
    return ReadPairs(TSql::Fill(kPairData, {TSql::Text(workplaceId)}), QStringLiteral("szSupplierId"),
                     QStringLiteral("szSupplierName"));
}

std::unique_ptr<TEntrySupplierPaymentTerm> TSupplier::GetSupplierPaymentTerm(const QString& workplaceId,
                                                                             const QString& supplierId)
{
    auto term =
        ReadEntry(kPaymentTermFields, TSql::Fill(kPaymentTerm, {TSql::Text(workplaceId), TSql::Text(supplierId)}));
    // The payment-term columns carry neither key, so both keys are filled from the arguments, and
    // only when a row was read.
    if (term) {
        term->szWorkplaceId = workplaceId;
        term->szSupplierId = supplierId;
    }
    return term;
}

QString TSupplier::GetSupplierPayableObjectId(const QString& workplaceId, const QString& supplierId)
{
    return Select(kPayableObjectId, workplaceId, supplierId, "szSupplierPayableObjectId");
}

QString TSupplier::GetSupplierPayableAccountId(const QString& workplaceId, const QString& supplierId)
{
    return Select(kPayableAccountId, workplaceId, supplierId, "szPayableAccountId");
}

QString TSupplier::GetSupplierJournalAnnotation(const QString& workplaceId, const QString& supplierId)
{
    return Select(kJournalAnnotation, workplaceId, supplierId, "szJournalAnnotation");
}

QString TSupplier::GetSupplierOpponentAccountId(const QString& workplaceId, const QString& supplierId)
{
    return Select(kOpponentAccountId, workplaceId, supplierId, "szOpponentAccountId");
}

QString TSupplier::GetSupplierDiscountAnnotation(const QString& supplierId)
{
    // Like the currency and name lookups, this resolves the workplace from the signed-in user.
    return Select(kDiscountAnnotation, UserWorkplace(), supplierId, "szAnnotation");
}

QString TSupplier::UserWorkplace() const
{
    // Empty when no user is signed in, so the lookups that rely on it then run with an empty
    // workplace.
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

QString TSupplier::Select(const char* sqlTemplate, const QString& workplaceId, const QString& supplierId,
                          const char* column)
{
    // The column is read by name, not by index, so each template must alias its function's result
    // to exactly that name.
    return SelectValue(TSql::Fill(sqlTemplate, {TSql::Text(workplaceId), TSql::Text(supplierId)}),
                       QString::fromLatin1(column));
}
