/*
 * Implements the payroll manager: each write runs inside Documents::RunUnit and calls a stored
 * procedure whose %s slots TSql::Fill fills in order. Writes to a payroll first lock its row with
 * FOR UPDATE and refuse it when it already holds a cash-out reference. Line writes also check the
 * exchange rate before the unit starts. Approve totals the payroll, writes one cash-out document
 * with one line for that total, and stores the cash-out's transaction id as the payroll's
 * reference; UndoApprovement deletes that cash-out and clears the reference. Settings and the base
 * currency are read for each workplace from the configuration manager. The currency-mismatch error
 * in Approve uses the text that LoadTexts stores.
 */
#include "payroll/ManagerPayroll.h"

#include <cmath>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashOut.h"
#include "cash/InterfaceCashType.h"
#include "cash/InterfaceGiroStatus.h"
#include "documents/DocumentServices.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceCoa.h"
#include "reference/InterfaceCurrency.h"

namespace {
constexpr const char* kAddEntry = "CALL Payroll_AddEntry(%s, %s, %s, %s)";
constexpr const char* kAddEntryItem = "CALL Payroll_AddEntryItem(%s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL Payroll_UpdateEntry(%s, %s, %s, %s)";
constexpr const char* kUpdateEntryItem = "CALL Payroll_UpdateEntryItem(%s, %s, %s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL Payroll_DeleteEntry(%s, %s)";
constexpr const char* kDeleteEntryItem = "CALL Payroll_DeleteEntryItem(%s)";
constexpr const char* kUpdateReference = "CALL Payroll_UpdateCashOutReferenceId(%s, %s, %s)";
constexpr const char* kLoadTemplate = "CALL Payroll_LoadPayrollTemplate(%s, %s, %s, %s)";
// Takes the workplace, the payroll and the reduction qualifier, the same three values Approve
// passes.
constexpr const char* kTotal = "SELECT Payroll_CalculateTotalSalary(%s, %s, %s)";
constexpr const char* kReference = "SELECT Payroll_GetCashOutReferenceId(%s, %s)";
constexpr const char* kGetEntry = "SELECT * FROM View_Payroll_Payroll WHERE szWorkplaceId = %s AND szPayrollId = %s";
constexpr const char* kGetEntryItem = "SELECT * FROM View_Payroll_PayrollItem WHERE intOrderId = %s";
// The FOR UPDATE lock holds the payroll row until the unit's transaction ends, so the check and
// the write in the same unit see no concurrent approval.
constexpr const char* kLock =
    "SELECT intCashOutReferenceId FROM CRV_PROL_Payroll WHERE szWorkplaceId = %s AND szPayrollId = %s FOR UPDATE";
// The same lock, reached through the line's intOrderId when the caller has only a line id.
constexpr const char* kLockOfItem =
    "SELECT p.intCashOutReferenceId FROM CRV_PROL_PayrollItem i JOIN CRV_PROL_Payroll p ON p.szWorkplaceId = "
    "i.szWorkplaceId AND p.szPayrollId = i.szPayrollId WHERE i.intOrderId = %s FOR UPDATE";
// A template line whose currency has no rate up to the payroll's date would be loaded at 0.
constexpr const char* kTemplateWithoutRate =
    "SELECT COUNT(*) FROM CRV_PROL_PayrollTemplateItem t JOIN CRV_EMPL_EmployeeSalaryTemplate s ON s.szEmployeeId = "
    "t.szEmployeeId JOIN CRV_PROL_SalaryTemplateItem l ON l.intTemplateId = s.intTemplateId JOIN CRV_PROL_Payroll p "
    "ON p.szWorkplaceId = t.szWorkplaceId AND p.szPayrollId = %s WHERE t.szWorkplaceId = %s AND "
    "t.szPayrollTemplateId = %s AND IFNULL(Payroll_MiddleRate(t.szWorkplaceId, l.szCurrencyId, %s, DATE(p.dtmDate)), "
    "0) <= 0";
// Reads only ids and names, so GetEmployeeSalaries returns lines with no amount, component or
// currency.
constexpr const char* kEmployeesOfTemplate =
    "SELECT szWorkplaceId, szEmployeeId, szEmployeeName FROM View_PayrollTemplate_PayrollTemplateItem WHERE "
    "szWorkplaceId = %s AND szPayrollTemplateId = %s";
// The first %s is the keyword pattern; the second takes the filter's conditions, appended after
// the parenthesised keyword test.
constexpr const char* kBrowse =
    "SELECT intOrderId, szPayrollId, dtmDate, intCashOutReferenceId FROM View_Payroll_Payroll WHERE (szPayrollId LIKE "
    "%s) %s ORDER BY dtmDate DESC, szPayrollId DESC";
// The reduction qualifier takes the ten first places, the keyword the next three.
constexpr const char* kBrowseDetail =
    "SELECT *, IFNULL(IF(szCategoryItemId_1 = %s OR szCategoryItemId_2 = %s OR szCategoryItemId_3 = %s OR "
    "szCategoryItemId_4 = %s OR szCategoryItemId_5 = %s, -1 * decAmount, decAmount), 0) AS decAmount_v, "
    "IFNULL(IF(szCategoryItemId_1 = %s OR szCategoryItemId_2 = %s OR szCategoryItemId_3 = %s OR szCategoryItemId_4 = "
    "%s OR szCategoryItemId_5 = %s, -1 * decAmount * decExchangeRate, decAmount * decExchangeRate), 0) AS "
    "decAmountBase FROM View_Payroll_PayrollItem LEFT JOIN CRV_PROL_SalaryComponent USING(szSalaryComponentId) "
    "WHERE (szEmployeeId LIKE %s OR szEmployeeName LIKE %s OR szSalaryComponentId LIKE %s) AND szPayrollId = %s %s";

// Exchange rates are written as decimals, not as text.
TSqlValue Rate(double rate)
{
    return TSql::Decimal(rate);
}

// A line id as the bare integer it is; text that is no number names no line.
TSqlValue LineId(const QString& id)
{
    bool ok = false;
    const qint64 value = id.trimmed().toLongLong(&ok);
    // For example, " 42 " gives 42, while "abc" or an empty id gives 0.
    return TSql::Int(ok ? value : 0);
}
}  // namespace

REGISTER_MANAGER(TPayroll)

IConfiguration* TPayroll::Configuration() const
{
    return Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
}

ICashOut* TPayroll::CashOut() const
{
    return Factory()->Get<ICashOut>(TCashOutConstants::ManagerClassName());
}

// Reads a setting that the payroll manager owns for the given workplace.
QString TPayroll::Setting(const QString& workplaceId, const QString& key) const
{
    return Configuration()->GetConfig(TPayrollConstants::ManagerClassName(), workplaceId, key);
}

// The base currency comes from the currency manager's settings, not from the payroll's own
// settings.
QString TPayroll::BaseCurrencyId(const QString& workplaceId) const
{
    return Configuration()->GetConfig(TCurrencyConstants::ManagerClassName(), workplaceId,
                                      TCurrencyConstants::BaseCurrencyIdKey());
}

void TPayroll::LoadTexts()
{
    fUnmatchCashAccountCurrencyId = Text(TPayrollConstants::UnmatchCashAccountCurrencyIdKey());
}

// ---- states

bool TPayroll::LockPayroll(const QString& workplaceId, const QString& payrollId, qint64& reference)
{
    // Returns false when no payroll matches, and a null reference reads as 0; the caller decides
    // what a missing payroll means.
    auto q = OpenQuery(TSql::Fill(kLock, {TSql::Text(workplaceId), TSql::Text(payrollId)}));
    if (q->Eof())
        return false;
    reference = q->Fields(0).IsNull() ? 0 : q->Fields(0).AsInt64();
    return true;
}

void TPayroll::RequireOpen(const QString& workplaceId, const QString& payrollId)
{
    qint64 reference = 0;
    // A missing payroll passes this check; only a payroll that exists and has a nonzero reference
    // is refused.
    if (LockPayroll(workplaceId, payrollId, reference) && reference != 0)
        throw EAppError(Text(TPayrollConstants::PayrollIsApprovedKey()));
}

void TPayroll::RequireOpenItem(const QString& itemId)
{
    auto q = OpenQuery(TSql::Fill(kLockOfItem, {LineId(itemId)}));
    // A missing line or a null or zero reference passes; only a line whose payroll holds a
    // reference is refused.
    if (!q->Eof() && !q->Fields(0).IsNull() && q->Fields(0).AsInt64() != 0)
        throw EAppError(Text(TPayrollConstants::PayrollIsApprovedKey()));
}

// A foreign-currency line at a rate of 0 or below would drop out of, or turn round, what is paid;
// a rate such as 1e-12 is stored as 0. A base-currency line needs no rate, but none below 0.
void TPayroll::RequireRate(const TEntryPayrollItem& item)
{
    if (Documents::IsBookableRate(item.decExchangeRate))
        return;
    // Base currency is compared trimmed and without case, so a line in " usd " counts as base when
    // the base currency is "USD".
    const bool base =
        item.szCurrencyId.trimmed().compare(BaseCurrencyId(item.szWorkplaceId).trimmed(), Qt::CaseInsensitive) == 0;
    // When the rate is not bookable, only a base-currency line with a finite rate of 0 or more
    // gets through.
    if (!base || !std::isfinite(item.decExchangeRate) || item.decExchangeRate < 0)
        throw EAppError(Text(TPayrollConstants::ExchangeRateMustBeDefinedKey()));
}

// ---- writing

void TPayroll::AddEntry(TEntryPayroll& entry)
{
    // Keeps the caller's number so that the second lambda can put it back into the record.
    const QString incoming = entry.szPayrollId;
    Documents::RunUnit(
        *this,
        [&] {
            // Drawn inside the unit: a failed add gives the number back.
            const QString keyId = Setting(entry.szWorkplaceId, TPayrollConstants::FlexibleKeyIdForPayrollKey());
            // GenerateFlexibleKey writes the new number into entry.szPayrollId, and the insert
            // below uses that number.
            GenerateFlexibleKey(entry.szWorkplaceId, keyId, entry.szPayrollId, entry.dtmDate.date());
            ExecSQL(TSql::Fill(kAddEntry, {TSql::Text(entry.szWorkplaceId), TSql::Text(entry.szPayrollId),
                                           TSql::DateTime(entry.dtmDate), TSql::Text(entry.szNote)}));
        },
        [&] { entry.szPayrollId = incoming; });
}

void TPayroll::UpdateEntry(const TEntryPayroll& entry)
{
    Documents::RunUnit(*this, [&] {
        RequireOpen(entry.szWorkplaceId, entry.szPayrollId);
        ExecSQL(TSql::Fill(kUpdateEntry, {TSql::Text(entry.szWorkplaceId), TSql::Text(entry.szPayrollId),
                                          TSql::Date(entry.dtmDate.date()), TSql::Text(entry.szNote)}));
    });
}

void TPayroll::DeleteEntry(const QString& workplaceId, const QString& payrollId)
{
    Documents::RunUnit(*this, [&] {
        RequireOpen(workplaceId, payrollId);
        ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(payrollId)}));
    });
}

void TPayroll::AddEntryItem(const TEntryPayrollItem& item)
{
    // The rate is checked before the unit, so a bad rate throws before any lock is taken.
    RequireRate(item);
    Documents::RunUnit(*this, [&] {
        RequireOpen(item.szWorkplaceId, item.szPayrollId);
        ExecSQL(TSql::Fill(kAddEntryItem,
                           {TSql::Text(item.szWorkplaceId), TSql::Text(item.szPayrollId), TSql::Text(item.szEmployeeId),
                            TSql::Text(item.szSalaryComponentId), TSql::Amount(item.decAmount),
                            TSql::Text(item.szCurrencyId), Rate(item.decExchangeRate)}));
    });
}

void TPayroll::UpdateEntryItem(const TEntryPayrollItem& item)
{
    RequireRate(item);
    Documents::RunUnit(*this, [&] {
        // The line is checked through its own id, because its workplace and payroll are not
        // rewritten and the record's copies of them are not used.
        RequireOpenItem(item.Key);
        ExecSQL(TSql::Fill(kUpdateEntryItem,
                           {LineId(item.Key), TSql::Text(item.szEmployeeId), TSql::Text(item.szSalaryComponentId),
                            TSql::Amount(item.decAmount), TSql::Text(item.szCurrencyId), Rate(item.decExchangeRate)}));
    });
}

void TPayroll::DeleteEntryItem(const QString& itemId)
{
    Documents::RunUnit(*this, [&] {
        RequireOpenItem(itemId);
        ExecSQL(TSql::Fill(kDeleteEntryItem, {LineId(itemId)}));
    });
}

void TPayroll::LoadPayrollTemplate(const QString& workplaceId, const QString& payrollTemplateId,
                                   const QString& payrollId)
{
    // Read once and used twice: as the base currency for the rate count and as the procedure's
    // last argument.
    const QString baseCurrencyId = BaseCurrencyId(workplaceId);
    Documents::RunUnit(*this, [&] {
        RequireOpen(workplaceId, payrollId);
        // Counts the template lines whose currency has no positive middle rate at the payroll's
        // date; any count above 0 aborts before the payroll's lines are replaced.
        auto missing =
            OpenQuery(TSql::Fill(kTemplateWithoutRate, {TSql::Text(payrollId), TSql::Text(workplaceId),
                                                        TSql::Text(payrollTemplateId), TSql::Text(baseCurrencyId)}));
        if (!missing->Eof() && missing->Fields(0).AsInt64() > 0)
            throw EAppError(Text(TPayrollConstants::ExchangeRateMustBeDefinedKey()));
        ExecSQL(TSql::Fill(kLoadTemplate, {TSql::Text(workplaceId), TSql::Text(payrollTemplateId),
                                           TSql::Text(payrollId), TSql::Text(baseCurrencyId)}));
    });
}

void TPayroll::Approve(const QString& workplaceId, const QString& payrollId)
{
    Documents::RunUnit(*this, [&] {
        // The row lock makes a second approval, from another client or a stale list, wait for the
        // first and then see its reference.
        qint64 reference = 0;
        // Approving a payroll that does not exist does nothing.
        if (!LockPayroll(workplaceId, payrollId, reference))
            return;
        if (reference != 0)
            throw EAppError(Text(TPayrollConstants::PayrollAlreadyApprovedKey()));
        // The row is read after the lock is taken, and the cash-out uses the stored workplace, not
        // the argument.
        const auto payroll = GetEntry(workplaceId, payrollId);
        const QString wp = payroll->szWorkplaceId;
        const QString qualifier = Setting(wp, TPayrollConstants::ReductionQualifierKey());
        auto q =
            OpenQuery(TSql::Fill(kTotal, {TSql::Text(wp), TSql::Text(payroll->szPayrollId), TSql::Text(qualifier)}));
        // No row or a null total counts as 0, and a total of 0 passes the check below.
        const TAmount total = q->Eof() || q->Fields(0).IsNull() ? TAmount() : q->Fields(0).AsAmount();
        // A negative total would put money into the cash account.
        if (total < TAmount())
            throw EAppError(Text(TPayrollConstants::PayrollTotalBelowZeroKey()));

        const QString baseCurrencyId = BaseCurrencyId(wp);
        const QString annotation = Setting(wp, TPayrollConstants::AnnotationForPayrollKey());
        TEntryCashOut doc;
        doc.szCashTypeId = TCashTypeConstants::Payroll();
        // The cash-out id is the PRP prefix followed by the payroll's intOrderId; for example,
        // order 57 gives the prefix followed by "57".
        doc.szCashOutId = TCommonConstants::ReferencePrefixPRP() + payroll->intOrderId;
        doc.szWorkplaceId = wp;
        doc.szObjectId = Configuration()->GetConfig(TCommonConstants::ConfigurationOwner(), wp,
                                                    TCommonConstants::DefaultIdForTheObjectKey());
        doc.dtmDate = payroll->dtmDate;
        doc.szPayeeId = TCommonConstants::SystemText();
        doc.szGiroStatusId = TGiroStatusConstants::Cleared();
        doc.szAnnotation = annotation;
        doc.szAccountId = Setting(wp, TPayrollConstants::CashAccountIdForPayrollKey());
        doc.decAmount = total;
        doc.szCurrencyId = baseCurrencyId;
        // The document is in the base currency at rate 1, so its amount is the total; its single
        // line carries the same total to the account set under AccountIdForPayrollKey.
        doc.decExchangeRate = 1.0;
        auto line = std::make_unique<TEntryCashOutItem>();
        line->szWorkplaceId = wp;
        line->szAccountId = Setting(wp, TPayrollConstants::AccountIdForPayrollKey());
        line->szAnnotation = annotation;
        line->szSubjectId = Configuration()->GetConfig(TCommonConstants::ConfigurationOwner(), wp,
                                                       TCommonConstants::DefaultIdForTheSubjectKey());
        line->decAmount = total;
        doc.Items.push_back(std::move(line));

        // The cash account's currency must equal the base currency, ignoring case; a mismatch
        // aborts before any cash-out is written.
        const QString accountCurrencyId =
            Factory()->Get<ICoa>(TCoaConstants::ManagerClassName())->GetCurrencyId(doc.szAccountId);
        if (accountCurrencyId.compare(baseCurrencyId, Qt::CaseInsensitive) != 0)
            throw EAppError(fUnmatchCashAccountCurrencyId);

        CashOut()->AddEntry_woc(doc, true);
        // The transaction id is read straight after the add, inside the same unit, and stored as
        // the reference that makes IsApproved true.
        const qint64 transactionId = CashOut()->GetLastTransactionId();
        ExecSQL(
            TSql::Fill(kUpdateReference, {TSql::Text(workplaceId), TSql::Text(payrollId), TSql::Int(transactionId)}));
    });
}

void TPayroll::UndoApprovement(const QString& workplaceId, const QString& payrollId)
{
    Documents::RunUnit(*this, [&] {
        qint64 locked = 0;
        // Undoing a payroll that does not exist does nothing; the value the lock read is not used
        // below.
        if (!LockPayroll(workplaceId, payrollId, locked))
            return;
        // The stored reference as text; no number counts as 0.
        auto q = OpenQuery(TSql::Fill(kReference, {TSql::Text(workplaceId), TSql::Text(payrollId)}));
        const qint64 reference = q->Eof() ? 0 : q->Fields(0).AsString().toLongLong();
        // An open payroll leaves the unit without any change.
        if (reference == 0)
            return;
        // The cash-out is deleted before the reference is reset, both inside the unit, so the
        // payroll becomes open only once its cash-out is gone.
        CashOut()->DeleteEntry_woc(reference);
        ExecSQL(TSql::Fill(kUpdateReference, {TSql::Text(workplaceId), TSql::Text(payrollId), TSql::Int(0)}));
    });
}

// ---- reading

std::unique_ptr<TEntryPayroll> TPayroll::GetEntry(const QString& workplaceId, const QString& payrollId)
{
    return ReadEntry(kPayrollFields, TSql::Fill(kGetEntry, {TSql::Text(workplaceId), TSql::Text(payrollId)}));
}

std::unique_ptr<TEntryPayrollItem> TPayroll::GetEntryItem(const QString& itemId)
{
    auto q = OpenQuery(TSql::Fill(kGetEntryItem, {LineId(itemId)}));
    if (q->Eof())
        return nullptr;
    // The field map does not carry intOrderId, so the Key is set from that column separately.
    auto item = kPayrollItemFields.FromRow(*q);
    item->Key = q->FieldByName("intOrderId").AsString();
    return item;
}

std::unique_ptr<TEntryList<TEntryPayrollItem>> TPayroll::GetEmployeeSalaries(const QString& workplaceId,
                                                                             const QString& payrollTemplateId,
                                                                             const QDate&, const QString&)
{
    // The date and currency arguments are ignored; only the workplace, employee id and name are
    // filled in.
    auto q = OpenQuery(TSql::Fill(kEmployeesOfTemplate, {TSql::Text(workplaceId), TSql::Text(payrollTemplateId)}));
    // A template with no employees gives nullptr rather than an empty list.
    if (q->IsEmpty())
        return nullptr;
    auto list = std::make_unique<TEntryList<TEntryPayrollItem>>();
    for (q->First(); !q->Eof(); q->Next()) {
        auto item = std::make_unique<TEntryPayrollItem>();
        item->szWorkplaceId = q->FieldByName("szWorkplaceId").AsString();
        item->szEmployeeId = q->FieldByName("szEmployeeId").AsString();
        item->szEmployeeName = q->FieldByName("szEmployeeName").AsString();
        list->push_back(std::move(item));
    }
    return list;
}

void TPayroll::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    ReopenQuery(TSql::Fill(kBrowse, {filter.KeywordValue(), filter.Conditions({.workplace = "szWorkplaceId"})}),
                dataset);
}

void TPayroll::PrepareDataBrowserPayrollDetail(TQuery& dataset, const TBrowseFilter& filter, const QString& payrollId)
{
    // The qualifier is read for the filter's workplace, so lines are signed by that workplace's
    // setting.
    const TSqlValue qualifier = TSql::Text(Setting(filter.WorkplaceId(), TPayrollConstants::ReductionQualifierKey()));
    const TSqlValue k = filter.KeywordValue();
    // Fifteen values for the fifteen %s slots: ten qualifiers, three keywords, the payroll id and
    // the conditions. With qualifier "R", a line of 100 at rate 2 that has "R" in any category
    // slot shows decAmount_v -100 and decAmountBase -200.
    std::vector<TSqlValue> values(10, qualifier);
    for (const auto& v : {k, k, k, TSql::Text(payrollId), filter.Conditions({.workplace = "szWorkplaceId"})})
        values.push_back(v);
    ReopenQuery(TSql::Fill(kBrowseDetail, values), dataset);
}
