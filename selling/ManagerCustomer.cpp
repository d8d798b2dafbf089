/*
 * Implements the customer manager by filling SQL templates with quoted values and running them
 * through the inherited query helpers. Most methods are scoped to the current user's workplace:
 * they go through Fill, which always pairs UserWorkplace with the customer id. GetCustomerNickname
 * is the only method that takes the workplace from the caller. AddEntry draws a number from the
 * workplace's flexible key scheme and inserts the customer in one CommitOrRollback unit, and
 * passes the number back only after that unit has finished. Scalar lookups with no result alias
 * read the first column and give empty text when no row comes back.
 */
#include "selling/ManagerCustomer.h"

#include "admin/InterfaceConfiguration.h"
#include "admin/InterfaceFlexibleKey.h"
#include "framework/FactoryObject.h"

namespace {
// The same keyword value fills all ten LIKE slots, and the last slot takes the filter's extra
// conditions after the keyword group.
constexpr const char* kBrowse =
    "SELECT szWorkplaceId, szWpName, szCustomerId, szCustomerName, szBuilding_1, szStreet_1, szCityId, "
    "szPostalCode, szStateId, szCountryId, szPhoneNumber_1, szFaxNumber_1, szEmail, decCreditLimit, "
    "szPaymentTermId, isActive FROM View_Customer_Customer WHERE 1 AND (szCustomerId LIKE %s OR szCustomerName "
    "LIKE %s OR szBuilding_1 LIKE %s OR szStreet_1 LIKE %s OR szCityId LIKE %s OR szStateId LIKE %s OR "
    "szPhoneNumber_1 LIKE %s OR szFaxNumber LIKE %s OR szEmail LIKE %s OR szPaymentTermId LIKE %s) %s";
// kUpdateEntry has the same placeholder layout as this template, including the one slot the
// template quotes itself, so both statements take the customer fields in one order.
constexpr const char* kAddEntry =
    "CALL Customer_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, "
    "%s, %s, \"%s\", %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry =
    "CALL Customer_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, "
    "%s, %s, \"%s\", %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL Customer_DeleteEntry(%s, %s)";
constexpr const char* kGetEntry = "SELECT * FROM View_Customer_Customer WHERE szWorkplaceId = %s AND szCustomerId = %s";
constexpr const char* kIsEntryExist = "SELECT Customer_IsEntryExist(%s, %s) AS isExist";
constexpr const char* kIsBondedZone = "SELECT Customer_IsBondedZone(%s, %s)";
constexpr const char* kName = "SELECT Customer_GetCustomerName(%s, %s) AS szCustomerName";
constexpr const char* kNickname = "SELECT Customer_GetNickname(%s, %s);";
constexpr const char* kCurrency = "SELECT Customer_GetCustomerCurrency(%s, %s) AS szCurrencyId";
constexpr const char* kReceivableObjectId =
    "SELECT Customer_GetReceivableObjectId(%s, %s) AS szCustomerReceivableObjectId";
constexpr const char* kReceivableAccountId = "SELECT Customer_GetReceivableAccountId(%s, %s) AS szReceivableAccountId";
constexpr const char* kJournalAnnotation = "SELECT Customer_GetJournalAnnotation(%s, %s) AS szJournalAnnotation";
constexpr const char* kOpponentAccountId = "SELECT Customer_GetOpponentAccountId(%s, %s) AS szOpponentAccountId";
constexpr const char* kDiscountAnnotation = "SELECT Customer_GetDiscountAnnotation(%s, %s) AS szAnnotation";
constexpr const char* kContactPerson = "SELECT Customer_GetContactPersonWithSalutation(%s, %s)";
}  // namespace

REGISTER_MANAGER(TCustomer)

void TCustomer::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    // The keyword value is computed once and reused for every LIKE slot; the workplace condition
    // is mapped onto the view's szWorkplaceId column.
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, k, k, k, k, k, k, k, filter.Conditions({.workplace = "szWorkplaceId"})}),
                dataset);
}

void TCustomer::AddEntry(TEntryCustomer& entry)
{
    // Works on a copy, because GenerateFlexibleKey_woc writes the new id into stored; if the unit
    // fails, the caller's entry keeps the id it had.
    TEntryCustomer stored = entry;
    CommitOrRollback([&] {
        // The setting is the user's workplace's, the number the entry's workplace's.
        const QString keyId = Factory()
                                  ->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
                                  ->GetConfig(TCustomerConstants::ManagerClassName(), UserWorkplace(),
                                              TCustomerConstants::FlexibleKeyIdKey());
        // Drawn in this scope: the counter stays locked until the customer is stored, and a
        // failed CALL rolls the number back with it.
        Factory()
            ->Get<IFlexibleKey>(TFlexibleKeyConstants::ManagerClassName())
            ->GenerateFlexibleKey_woc(entry.szWorkplaceId, keyId, stored.szCustomerId, QDate::currentDate());
        // The values are taken from stored, not from entry, so the CALL receives the number just
        // drawn.
        ExecSQL(TSql::Fill(kAddEntry, kCustomerFields.Values(stored)));
    });
    // Only a stored customer's number reaches the caller.
    entry.szCustomerId = stored.szCustomerId;
}

void TCustomer::UpdateEntry(const TEntryCustomer& entry)
{
    // Unlike AddEntry, no number is drawn here: the id already held in entry selects the row to
    // update.
    WriteEntry(kCustomerFields, kUpdateEntry, entry);
}

void TCustomer::DeleteEntry(const QString& customerId)
{
    // Both the delete and its transaction are limited to the user's workplace through Fill.
    CommitOrRollback([&] { ExecSQL(Fill(kDeleteEntry, customerId)); });
}

std::unique_ptr<TEntryCustomer> TCustomer::GetEntry(const QString& customerId)
{
    return ReadEntry(kCustomerFields, Fill(kGetEntry, customerId));
}

bool TCustomer::IsEntryExist(const QString& customerId)
{
    // Reads the result through the isExist alias that the template gives it.
    return SelectFlag(Fill(kIsEntryExist, customerId), QStringLiteral("isExist"));
}

bool TCustomer::IsBondedZone(const QString& customerId)
{
    // The function result has no alias, so it is read by position. With no row, FirstColumn gives
    // empty text, whose toLongLong is 0, so the answer is false.
    return FirstColumn(Fill(kIsBondedZone, customerId)).toLongLong() != 0;
}

QString TCustomer::GetCustomerName(const QString& customerId)
{
    return Select(kName, customerId, "szCustomerName");
}

QString TCustomer::GetCustomerNickname(const QString& workplaceId, const QString& customerId)
{
    // The workplace comes from the caller here, so the statement is built directly rather than
    // through Fill, which would use the user's workplace.
    return FirstColumn(TSql::Fill(kNickname, {TSql::Text(workplaceId), TSql::Text(customerId)}));
}

QString TCustomer::GetCustomerCurrency(const QString& customerId)
{
    return Select(kCurrency, customerId, "szCurrencyId");
}

QString TCustomer::GetCustomerReceivableObjectId(const QString& customerId)
{
    return Select(kReceivableObjectId, customerId, "szCustomerReceivableObjectId");
}

QString TCustomer::GetCustomerReceivableAccountId(const QString& customerId)
{
    return Select(kReceivableAccountId, customerId, "szReceivableAccountId");
}

QString TCustomer::GetCustomerJournalAnnotation(const QString& customerId)
{
    return Select(kJournalAnnotation, customerId, "szJournalAnnotation");
}

QString TCustomer::GetCustomerOpponentAccountId(const QString& customerId)
{
    return Select(kOpponentAccountId, customerId, "szOpponentAccountId");
}

QString TCustomer::GetCustomerDiscountAnnotation(const QString& customerId)
{
    return Select(kDiscountAnnotation, customerId, "szAnnotation");
}

QString TCustomer::GetContactPersonWithSalutation(const QString& customerId)
{
    // The template gives no alias, so the value is read by position rather than through Select.
    return FirstColumn(Fill(kContactPerson, customerId));
}

QString TCustomer::UserWorkplace() const
{
    // With no logged-in user the workplace is empty text, and every Fill-based statement still
    // runs, filtered on that empty workplace.
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

QString TCustomer::Fill(const char* sqlTemplate, const QString& customerId) const
{
    // Every single-customer template has exactly two placeholders, the workplace first and the
    // customer second.
    return TSql::Fill(sqlTemplate, {TSql::Text(UserWorkplace()), TSql::Text(customerId)});
}

QString TCustomer::Select(const char* sqlTemplate, const QString& customerId, const char* column)
{
    // The column name must match the AS alias in the template, for example "szCurrencyId" for
    // kCurrency.
    return SelectValue(Fill(sqlTemplate, customerId), QString::fromLatin1(column));
}

QString TCustomer::FirstColumn(const QString& sql)
{
    const auto q = OpenQuery(sql);
    // Eof is checked first, so an empty result gives empty text instead of reading a field from no
    // row.
    return q->Eof() ? QString() : q->Fields(0).AsString();
}
