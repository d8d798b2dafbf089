/*
 * Keeps the receivables of sales invoices, returns and opening balances, and their payments, in
 * the database through the SQL texts and stored procedure calls at the top, each filled by
 * TSql::Fill. The open-item base is built from kOpenItemSql, the field lists and the id members,
 * so its settlement steps run these statements, while the methods here supply the receivable side:
 * the journal, the cash-in, cash-out and discount documents of payments, and the paid-off and
 * cancel steps. Adding an entry splits the amount into a balance and a fiscal (tax) part, stores
 * both, marks the paid dates of parts that are already zero and books a journal unless the entry
 * is an opening balance. LoadTexts must run before the checks that throw its messages, and
 * ReadSettings before BuildJournal, which reads the fields it fills. Cash documents are tied to a
 * payment by ids made of the payment id behind the prefixes RP, RPR or RPD.
 */
#include "selling/ManagerReceivable.h"

#include <algorithm>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "cash/InterfaceCashType.h"
#include "cash/InterfaceGiroStatus.h"
#include "documents/DocumentServices.h"
#include "documents/Settlement.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "inventory/InterfaceStockPrice.h"
#include "ledger/InterfaceJournal.h"
#include "reference/InterfaceCurrency.h"
#include "selling/InterfaceCustomer.h"
#include "selling/InterfaceSalesInvoice.h"

namespace {
// Four LIKE slots for the search keyword and one slot for further conditions; the base figures
// multiply the foreign balance and payment discount by the stored exchange rate, and a NULL result
// becomes 0.
constexpr const char* kBrowse =
    "SELECT intReceivableId, szWorkplaceId, szWpName, szInvoiceId, isReturn, szCustomerId, szCustomerName, decAmount, "
    "decBalance, decBalanceFiscal, decBalanceFiscalBase, decPaymentDiscount, szCurrencyId, "
    "IFNULL(Receivable_CalculateAmountBase(szWorkplaceId, intReceivableId), 0) AS decBaseAmount, IFNULL(decBalance * "
    "decExchangeRate, 0) AS decBaseBalance, IFNULL(decPaymentDiscount * decExchangeRate, 0) AS "
    "decBasePaymentDiscount, decExchangeRate, szJournalReferenceId, dtmInvoiceDate, dtmDueDate, dtmPaidDate, "
    "dtmPaidDateFiscal FROM View_Receivable_Receivable WHERE (szInvoiceId LIKE %s OR szAnnotation LIKE %s OR "
    "szCustomerId LIKE %s OR szCustomerName LIKE %s) %s ORDER BY dtmInvoiceDate ASC, szCustomerName ASC";
// Lists only payments with a giro amount above zero; PrepareDataBrowserIssuedCheck passes the
// keyword into all four LIKE slots and the workplace conditions into the last one.
constexpr const char* kIssuedChecks =
    "SELECT intPaymentId, intReceivableId, dtmPaymentDate, dtmDueDate, decAmount, decGiroAmount, szBankId, "
    "szWorkplaceId, szWpName, szInvoiceId, szGiroNumber, szGiroId, szGiroStatusId FROM "
    "View_ReceivablePayment_ReceivablePayment WHERE (szInvoiceId LIKE %s OR szGiroNumber LIKE %s OR szGiroId LIKE %s "
    "OR szBankId LIKE %s) AND (decGiroAmount > 0) %s";
// The open amounts summed per customer (its id as stored, byte for byte) and aging bucket, in the
// order of each group's first receivable: the buckets then merge them as they would merge the
// receivables one by one, without a million rows crossing the wire.
constexpr const char* kAging =
    "SELECT MIN(szCustomerId) AS szCustomerId, MIN(szCustomerName) AS szCustomerName, MIN(intDueDays) AS intDueDays, "
    "SUM(decBalanceBase) AS decAmount FROM View_Report_ReceivableAging WHERE (szCustomerId LIKE %s OR "
    "szCustomerName LIKE %s) %s AND (ISNULL(dtmPaidDate) OR ISNULL(dtmPaidDateFiscal)) GROUP BY szWorkplaceId, "
    "CAST(szCustomerId AS BINARY), CASE WHEN intDueDays <= 0 THEN 0 WHEN intDueDays > 120 THEN 5 ELSE "
    "(intDueDays - 1) DIV 30 + 1 END ORDER BY MIN(intReceivableId)";
// The first slot takes the base currency id and the second the receivable id; decAmountBase
// converts the cash and giro amounts together at the payment date and falls back to 0 when the
// conversion yields NULL.
constexpr const char* kFetchPayment =
    "SELECT intPaymentId, intReceivableId, dtmPaymentDate, decAmount, decGiroAmount, IFNULL(Currency_Convert(decAmount "
    "+ decGiroAmount, szWorkplaceId, dtmPaymentDate, szCurrencyId, %s), 0) AS decAmountBase, szGiroStatusId, "
    "szCurrencyId, isFiscalPayment FROM View_ReceivablePayment_ReceivablePayment WHERE intReceivableId = %s ORDER BY "
    "dtmPaymentDate ASC";
// This decBaseAmount is the foreign balance at the stored rate plus the fiscal balance already
// held in base, unlike the browse query, which asks a stored function for it.
constexpr const char* kGetEntry =
    "SELECT *, (IFNULL(decBalance * decExchangeRate, 0) + IFNULL(decBalanceFiscalBase, 0)) AS decBaseAmount FROM "
    "View_Receivable_Receivable WHERE intReceivableId = %s";
// Payments on the same date keep a fixed order through the id as second key.
constexpr const char* kGetPayments =
    "SELECT * FROM View_ReceivablePayment_ReceivablePayment WHERE intReceivableId = %s ORDER by dtmPaymentDate ASC, "
    "intPaymentId ASC";
constexpr const char* kGetPayment = "SELECT * FROM View_ReceivablePayment_ReceivablePayment WHERE intPaymentId = %s";
// FOR UPDATE holds the row until the unit of work ends, so two settlements of one receivable run
// one after the other; this form also requires the workplace to match.
constexpr const char* kLock =
    "SELECT intReceivableId FROM CRV_AR_Receivable WHERE intReceivableId = %s AND szWorkplaceId = %s FOR UPDATE";
constexpr const char* kLockAnyWorkplace =
    "SELECT intReceivableId FROM CRV_AR_Receivable WHERE intReceivableId = %s FOR UPDATE";
// Finds the receivable a payment belongs to, but only inside the given workplace.
constexpr const char* kPaymentReceivable =
    "SELECT intReceivableId FROM CRV_AR_ReceivablePayment WHERE intPaymentId = %s AND szWorkplaceId = %s";
constexpr const char* kPaymentCount = "SELECT COUNT(*) FROM CRV_AR_ReceivablePayment WHERE intReceivableId = %s";
constexpr const char* kStoredReference =
    "SELECT szJournalReferenceId FROM CRV_AR_Receivable WHERE intReceivableId = %s";

// Nineteen slots in the order AddEntry lists its values: eight ids and flags, then discount, tax
// base, amount, balance, fiscal and fiscal base in quoted slots, the currency id, the two rates
// and the deposit in quoted slots, and the date.
constexpr const char* kAddEntry =
    "CALL Receivable_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, \"%s\", \"%s\", \"%s\", \"%s\", \"%s\", \"%s\", %s, "
    "\"%s\", \"%s\", \"%s\", %s)";
constexpr const char* kUpdatePaidDate = "CALL Receivable_UpdatePaidDate(%s, %s, %s)";
constexpr const char* kUpdatePaidDateFiscal = "CALL Receivable_UpdatePaidDateFiscal(%s, %s, %s)";
// Read right after the insert through Documents::OwnInsertId to learn the new receivable's id.
constexpr const char* kLastId = "SELECT Receivable_GetLastId() AS intReceivableId";
constexpr const char* kUpdateJournalReference = "CALL Receivable_UpdateJournalReferenceEntry(%s, %s)";
constexpr const char* kCalculateBalance = "SELECT Receivable_CalculateBalance(%s, %s)";
constexpr const char* kCalculateBalanceFiscal = "SELECT Receivable_CalculateBalanceFiscal(%s, %s)";
constexpr const char* kCalculateBalanceFiscalBase = "SELECT Receivable_CalculateBalanceFiscalBase(%s, %s)";
// Nineteen slots filled by UpdateEntry; unlike the insert it takes no return flag and no deposit,
// and ends with the stored journal reference.
constexpr const char* kUpdateEntry =
    "CALL Receivable_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, \"%s\", \"%s\", \"%s\", \"%s\", \"%s\", \"%s\", %s, "
    "\"%s\", \"%s\", %s, %s)";
constexpr const char* kDeleteEntry = "CALL Receivable_DeleteEntry(%s)";

// Seventeen slots; filled by the open-item base, which receives it as addPayment.
constexpr const char* kAddPayment =
    "CALL ReceivablePayment_AddEntry(%s, %s, %s, \"%s\", \"%s\", %s, \"%s\", %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
// Sixteen slots in the order UpdateStoredPayment lists its values; the cash and giro amounts go
// into the quoted slots.
constexpr const char* kUpdatePayment =
    "CALL ReceivablePayment_UpdateEntry(%s, %s, %s, %s, \"%s\", \"%s\", %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeletePayment = "CALL ReceivablePayment_DeleteEntry(%s, %s, %s)";
constexpr const char* kProcessGiro = "CALL ReceivablePayment_ProcessGiro(%s, %s, %s)";
constexpr const char* kLastPaymentIdFromAll = "SELECT ReceivablePayment_GetLastPaymentIdFromAll(%s) AS intPaymentId";
constexpr const char* kLastPaymentId = "SELECT ReceivablePayment_GetLastPaymentId(%s)";
constexpr const char* kCashInReferenceId = "SELECT ReceivablePayment_GetCashInReferenceId(%s)";
constexpr const char* kIsFiscalPayment = "SELECT ReceivablePayment_IsFiscalPayment(%s)";
constexpr const char* kUpdateCashInReference = "CALL ReceivablePayment_UpdateEntryCashInReferenceId(%s, %s)";
constexpr const char* kGetPaidDate = "SELECT Receivable_GetPaidDate(%s)";
constexpr const char* kGetPaidDateFiscal = "SELECT Receivable_GetPaidDateFiscal(%s)";
constexpr const char* kSetPaidDate = "CALL Receivable_SetPaidDate(%s, %s)";
constexpr const char* kSetPaidDateFiscal = "CALL Receivable_SetPaidDateFiscal(%s, %s)";
constexpr const char* kUnsetPaidDate = "CALL Receivable_UnsetPaidDate(%s)";
constexpr const char* kUnsetPaidDateFiscal = "CALL Receivable_UnsetPaidDateFiscal(%s)";
constexpr const char* kResetBalanceFiscal = "CALL Receivable_ResetBalanceFiscalAmount(%s, %s)";
constexpr const char* kUpdateCashOutReference = "CALL Receivable_UpdateEntryCashOutReferenceId(%s, %s)";
constexpr const char* kUpdatePaymentDiscount = "CALL Receivable_UpdateEntryPaymentDiscount(%s, \"%s\")";
constexpr const char* kUpdatePaidOffReference = "CALL Receivable_UpdateEntryPaidOffReferenceId(%s, %s)";
constexpr const char* kIsPaidOff = "SELECT Receivable_IsPaidOff(%s)";
constexpr const char* kGetInvoiceId = "SELECT Receivable_GetInvoiceId(%s)";
constexpr const char* kGetCustomerId = "SELECT Receivable_GetCustomerId(%s) AS szCustomerId";
constexpr const char* kGetTaxBaseAmount = "SELECT Receivable_GetTaxBaseAmount(%s)";
constexpr const char* kGetCashOutReferenceId = "SELECT Receivable_GetCashOutReferenceId(%s) AS intTransactionId";
constexpr const char* kGetPaidOffReference = "SELECT Receivable_GetPaidOffJournalReferenceId(%s)";

// Read-only lookups used by the reading methods below, each returning one named column.
constexpr const char* kOutstandingCredit = "SELECT Receivable_GetOutstandingCredit(%s) AS decOutstandingCredit";
constexpr const char* kIsEntryExistByInvoiceId = "SELECT Receivable_IsEntryExistByInvoiceId(%s) AS isExist";
constexpr const char* kGetAmount = "SELECT Receivable_GetAmount(%s) AS decAmount";
// Takes the workplace before the receivable id; GetOutstandingReceivable passes the user's
// workplace.
constexpr const char* kTotalPayment =
    "SELECT ReceivablePayment_CalculateReceivableTotalPayment(%s, %s) AS intTotalPayment";
constexpr const char* kPaymentAmount = "SELECT ReceivablePayment_GetAmount(%s) AS decAmount";
constexpr const char* kTotalAllPayment = "SELECT ReceivablePayment_CalculateTotalAllPaymentOccured(%s) AS decTotal";
constexpr const char* kGetBalance = "SELECT Receivable_GetBalance(%s)";
constexpr const char* kIsReturn = "SELECT Receivable_IsReturn(%s)";
constexpr const char* kGetCurrencyId = "SELECT Receivable_GetCurrencyId(%s)";

// The statements the open-item base runs, named by role; updateRefundDocument and
// settlement.updateDiscountDocument both point at kUpdateCashOutReference, so the refund and the
// discount write the same cash-out reference column of the receivable.
const Documents::TOpenItemSql kOpenItemSql = {
    .settlement =
        {
            .lock = kLock,
            .lockAnyWorkplace = kLockAnyWorkplace,
            .paymentOwner = kPaymentReceivable,
            .lastPaymentId = kLastPaymentId,
            .isFiscalPayment = kIsFiscalPayment,
            .processGiro = kProcessGiro,
            .getPaidDate = kGetPaidDate,
            .getPaidDateFiscal = kGetPaidDateFiscal,
            .setPaidDate = kSetPaidDate,
            .setPaidDateFiscal = kSetPaidDateFiscal,
            .unsetPaidDate = kUnsetPaidDate,
            .unsetPaidDateFiscal = kUnsetPaidDateFiscal,
            .resetBalanceFiscal = kResetBalanceFiscal,
            .isPaidOff = kIsPaidOff,
            .getPaidOffReference = kGetPaidOffReference,
            .updatePaidOffReference = kUpdatePaidOffReference,
            .getDiscountDocument = kGetCashOutReferenceId,
            .updateDiscountDocument = kUpdateCashOutReference,
            .updatePaymentDiscount = kUpdatePaymentDiscount,
        },
    .getEntry = kGetEntry,
    .getPayment = kGetPayment,
    .getPayments = kGetPayments,
    .addPayment = kAddPayment,
    .lastPaymentIdFromAll = kLastPaymentIdFromAll,
    .paymentDocument = kCashInReferenceId,
    .updatePaymentDocument = kUpdateCashInReference,
    .updateRefundDocument = kUpdateCashOutReference,
    .deletePayment = kDeletePayment,
    .isReturn = kIsReturn,
    .getCurrencyId = kGetCurrencyId,
    .totalAllPayment = kTotalAllPayment,
    .paymentAmount = kPaymentAmount,
    .storedReference = kStoredReference,
    .paymentCount = kPaymentCount,
    .deleteEntry = kDeleteEntry,
    .updateJournalReference = kUpdateJournalReference,
    .calculateBalance = kCalculateBalance,
    .calculateBalanceFiscal = kCalculateBalanceFiscal,
    .calculateBalanceFiscalBase = kCalculateBalanceFiscalBase,
};

// Status given to the invoice once its receivable is paid off.
const QString kClosed = QStringLiteral("Closed");

// The receivable journal's line numbers: the VAT line comes last in the list but keeps number 3.
enum TJournalLine { jlReceivable = 1, jlSales = 2, jlVat = 3, jlCogs = 4, jlCogsOpponent = 5 };

using Documents::Abs;
using Documents::CashLine;
using Documents::DateValue;
using Documents::Round;
using Documents::Times;

// The cash document header fields every settlement document shares.
template <typename D>
void FillHeader(D& doc, const TEntryReceivablePayment& p, const QString& objectId)
{
    // Every settlement document is booked under the receivable-payment cash type, dated on the
    // payment date and carrying the payment's giro fields.
    doc.szCashTypeId = TCashTypeConstants::ReceivablePayment();
    doc.szWorkplaceId = p.szWorkplaceId;
    doc.szObjectId = objectId;
    doc.dtmDate = p.dtmPaymentDate;
    doc.szGiroNumber = p.szGiroNumber;
    doc.dtmDueDate = p.dtmDueDate;
    doc.szGiroStatusId = p.szGiroStatusId.toUpper();
    doc.szBankId = p.szBankId;
    // The payment's giro id fills the document's bank account id.
    doc.szBankAccountId = p.szGiroId;
}

}  // namespace

REGISTER_MANAGER(TReceivable)

TReceivable::TReceivable()
    : TOpenItemManager({kOpenItemSql, kReceivableFields, kReceivablePaymentFields, &TEntryReceivable::intReceivableId,
                        &TEntryReceivablePayment::intReceivableId, TReceivableConstants::ManagerClassName()})
{
}

// The base texts load first, then the open-item messages, then this class's own; until this runs,
// the messages thrown by RequireInvoice and CheckInvoiceItemsReady are empty.
void TReceivable::LoadTexts()
{
    IReceivable::LoadTexts();
    LoadOpenItemTexts(TReceivableConstants::ReceivableDoesnotExistKey(),
                      TReceivableConstants::ReturnedReceivableCannotBePaidOffKey(), HasPaymentsKey());
    fInvoiceItemsArenotReady = Text(TReceivableConstants::InvoiceItemsArenotReadyKey());
    fDirectPaidOffNotAllowed = Text(TReceivableConstants::DirectPaidOffNotAllowedKey());
    fInvoiceIdCannotBeFound = Text(InvoiceIdCannotBeFoundKey());
    // Order matters: undefined amount, negative payment only for returns, overpayment;
    // PaymentTexts replaces the second for returns.
    fPaymentTexts = {Text(PaymentAmountNeverDefinedKey()), Text(NegativePaymentOnlyForReturnKey()),
                     Text(OverpaymentKey())};
    fReturnPaymentMustBeNegative = Text(ReturnPaymentMustBeNegativeKey());
}

// ---- collaborators and small helpers

ICustomer* TReceivable::Customer()
{
    // Looked up through the factory on each call rather than kept in a field.
    return Factory()->Get<ICustomer>(TCustomerConstants::ManagerClassName());
}

ISalesInvoice* TReceivable::Invoice()
{
    return Factory()->Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName());
}

// With an invoice, the amount argument is ignored and the invoice's tax-free total is used; an
// opening balance of -500 yields 500.
TAmount TReceivable::AmountExcludingTax(const QString& workplaceId, const QString& invoiceId, TAmount amount)
{
    // An opening balance without invoice owes what was entered.
    if (invoiceId.trimmed().isEmpty())
        return Abs(amount);
    return Invoice()->CalculateAmountExcludingTax(workplaceId, invoiceId);
}

// How far deposit plus discount exceed the tax-free amount: a = 1000, deposit 700, discount 400
// gives x = -100 and so 100; deposit 300 and no discount gives x = 700 and so 0.
TAmount TReceivable::CalculateOverpaid(TAmount discount, TAmount deposit, TAmount amountExcludingTax)
{
    const TAmount x = amountExcludingTax - deposit - discount;
    return x >= TAmount() ? TAmount() : -x;
}

// ---- lists

void TReceivable::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    // The base fills kBrowse's keyword and condition slots from the filter.
    BrowseItems(dataset, filter, kBrowse);
}

void TReceivable::PrepareDataBrowserIssuedCheck(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    // The filter's workplace condition is written against the szWorkplaceId column.
    ReopenQuery(TSql::Fill(kIssuedChecks, {k, k, k, k, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

void TReceivable::PrepareDataBrowerReceivableAging(TQuery& dataset, const TBrowseFilter& filter)
{
    // The query buckets by due days: 0 or less is bucket 0, above 120 is bucket 5, else (d - 1)
    // DIV 30 + 1, so 45 days gives 44 DIV 30 + 1 = 2 and 120 days gives 4; RunAging merges the
    // summed rows per customer by the two named columns.
    RunAging(dataset, filter, kAging, fAging, QStringLiteral("szCustomerId"), QStringLiteral("szCustomerName"));
}

void TReceivable::FetchPayment(TQuery& dataset, qint64 receivableId)
{
    // The base currency comes from the user's workplace configuration, not from the receivable's
    // workplace.
    const QString base =
        Config(TCurrencyConstants::ManagerClassName(), UserWorkplace(), TCurrencyConstants::BaseCurrencyIdKey());
    ReopenQuery(TSql::Fill(kFetchPayment, {TSql::Text(base), TSql::Int(receivableId)}), dataset);
}

// ---- reading

TAmount TReceivable::GetOutstandingCredit(const QString& customerId)
{
    return SelectAmount(TSql::Fill(kOutstandingCredit, {TSql::Text(customerId)}));
}

bool TReceivable::IsEntryExistByInvoiceId(const QString& invoiceId)
{
    return SelectFlag(TSql::Fill(kIsEntryExistByInvoiceId, {TSql::Text(invoiceId)}), QStringLiteral("isExist"));
}

TAmount TReceivable::GetOutstandingReceivable(qint64 receivableId)
{
    // Stored amount minus the payments counted for the user's workplace: 1000 owed and 400 paid
    // leave 600; a negative result means more was paid than owed.
    return SelectAmount(TSql::Fill(kGetAmount, {TSql::Int(receivableId)})) -
           SelectAmount(TSql::Fill(kTotalPayment, {TSql::Text(UserWorkplace()), TSql::Int(receivableId)}));
}

qint64 TReceivable::GetLastPaymentId(qint64 receivableId)
{
    // Uses the FromAll query, not the settlement's lastPaymentId statement, so the two can return
    // different ids.
    return SelectId(TSql::Fill(kLastPaymentIdFromAll, {TSql::Int(receivableId)}));
}

TAmount TReceivable::GetBalance(qint64 receivableId)
{
    return SelectAmount(TSql::Fill(kGetBalance, {TSql::Int(receivableId)}));
}

// ---- the document side

void TReceivable::ReadSettings()
{
    // Must run before BuildJournal, which reads all five fields; the values come from the user's
    // workplace, while the journal is written for the entry's workplace.
    const QString wp = UserWorkplace();
    const QString own = TReceivableConstants::ManagerClassName();
    const QString common = TCommonConstants::ConfigurationOwner();
    fTransactionTypeId = Config(own, wp, TReceivableConstants::TransactionTypeIdKey());
    fSubjectId = Config(common, wp, TCommonConstants::DefaultIdForTheSubjectKey());
    fVatId = Config(common, wp, TCommonConstants::ValueAddedTaxVATIdKey());
    fOutputVatAccountId = Config(own, wp, TReceivableConstants::OutputVatAccountKey());
    fVatAnnotation = Config(own, wp, TReceivableConstants::VatJournalAnnotationKey());
}

// Empty for an opening balance, so the SoId placeholder in an annotation stays empty.
QString TReceivable::SalesOrderId(const QString& workplaceId, const QString& invoiceId)
{
    return invoiceId.trimmed().isEmpty() ? QString() : Invoice()->GetSOId(workplaceId, invoiceId);
}

// Throws when any goods line of the invoice lacks a purchasing price, so COGS cannot be booked
// from missing costs; a blank invoice id or an invoice that cannot be found passes without a
// check.
void TReceivable::CheckInvoiceItemsReady(const QString& workplaceId, const QString& invoiceId)
{
    if (invoiceId.trimmed().isEmpty())
        return;
    const auto invoice = Invoice()->GetEntry(workplaceId, invoiceId);
    if (!invoice)
        return;
    auto* prices = Factory()->Get<IStockPrice>(TStockPriceConstants::ManagerClassName());
    for (const auto& item : invoice->Items) {
        // A line without goods (a discount line) names stock row 0.
        const auto* line = dynamic_cast<const TEntrySalesInvoiceItem*>(item.get());
        // An item that is not a sales invoice item gets an empty id and is skipped like a discount
        // line.
        const QString stockId = line ? line->intStockId.trimmed() : QString();
        if (stockId.isEmpty() || stockId == QLatin1String("0"))
            continue;
        if (!prices->IsPurchasingPriceDefined(stockId))
            throw EAppError(fInvoiceItemsArenotReady);
    }
}

// Worked example with rates of 1: amount 1100, tax-free 1000, no deposit or discount gives
// overpaid 0, net 1000, VAT 100, so the receivable is debited 1100, sales credited 1000 and VAT
// credited 100.
std::unique_ptr<TEntryJournal> TReceivable::BuildJournal(const TEntryReceivable& entry, TAmount amountExcludingTax,
                                                         const QString& userId)
{
    const QString& wp = entry.szWorkplaceId;
    const QString own = TReceivableConstants::ManagerClassName();
    auto* customers = Customer();
    // The amount is made positive, so a return's negative amount still yields positive line
    // values; its side is chosen in the line lambda instead.
    const TAmount amount = Abs(entry.decAmount);
    const TAmount overpaid = CalculateOverpaid(entry.decDiscountAmount, entry.decDeposit, amountExcludingTax);
    // Adding overpaid back keeps net at zero or above: tax-free 1000, deposit 700, discount 400
    // gives 1000 - 1100 + 100 = 0.
    const TAmount net = amountExcludingTax - entry.decDeposit - entry.decDiscountAmount + overpaid;
    const TAmount vat = amount - net;
    // A non-taxable entry gets no VAT base, so the receivable line holds the net base alone and no
    // VAT line is written.
    const TAmount vatBase = entry.isTaxable ? Times(vat, entry.decTaxationExchangeRate) : TAmount();
    const TAmount netBase = Times(net, entry.decExchangeRate);

    const QList<std::pair<QString, QString>> values = {
        {QStringLiteral("PartyId"), entry.szCustomerId},
        {QStringLiteral("PartyName"), customers->GetCustomerName(entry.szCustomerId)},
        {QStringLiteral("PartyNickname"), customers->GetCustomerNickname(wp, entry.szCustomerId)},
        {QStringLiteral("InvoiceId"), entry.szInvoiceId},
        {QStringLiteral("SoId"), SalesOrderId(wp, entry.szInvoiceId)}};
    const QString text =
        TUtils::FillAnnotation(entry.isReturn ? Config(own, wp, TReceivableConstants::SalesReturnAnnotationKey())
                                              : customers->GetCustomerJournalAnnotation(entry.szCustomerId),
                               values);

    // The journal is dated on the invoice date and booked against the customer's receivable
    // object.
    Documents::TJournalBuilder journal(wp, entry.dtmInvoiceDate.date(),
                                       customers->GetCustomerReceivableObjectId(entry.szCustomerId), fTransactionTypeId,
                                       userId);
    // A return books every line on the other side.
    const auto line = [&](TJournalLine number, const QString& account, TAmount value, bool debit,
                          const QString& annotation) {
        auto& item = journal.Line(wp, account, wp, fSubjectId, number, annotation);
        (debit != entry.isReturn ? item.decDebit : item.decCredit) = value;
    };
    line(jlReceivable, customers->GetCustomerReceivableAccountId(entry.szCustomerId), netBase + vatBase, true, text);
    line(jlSales, customers->GetCustomerOpponentAccountId(entry.szCustomerId), netBase, false, text);
    // Checked before CalculateCogs, so a missing purchasing price throws before any COGS line
    // exists and nothing is booked.
    CheckInvoiceItemsReady(wp, entry.szInvoiceId);
    const TAmount cogs = Invoice()->CalculateCogs(wp, entry.szInvoiceId);
    const QString cogsText = TUtils::FillAnnotation(Config(own, wp, TReceivableConstants::CogsAnnotationKey()), values);
    line(jlCogs, Config(own, wp, TReceivableConstants::CogsAccountKey()), cogs, true, cogsText);
    line(jlCogsOpponent, Config(own, wp, TReceivableConstants::CogsOpponentAccountKey()), cogs, false, cogsText);
    // A zero VAT base writes no VAT line at all rather than a line of zero.
    if (!vatBase.IsZero())
        line(jlVat, fOutputVatAccountId, vatBase, false, TUtils::FillAnnotation(fVatAnnotation, values));
    // Hands the built journal to the caller as its owner.
    return journal.Take();
}

void TReceivable::AddEntry(TEntryReceivable& entry, const QString& userId)
{
    // Checked before the unit starts, so an unknown invoice id throws without opening any database
    // work.
    RequireInvoice(entry);
    // Kept so the callback passed after the work can put the record's id back as it came in.
    const qint64 incomingId = entry.intReceivableId;
    Documents::RunUnit(
        *this,
        [&] {
            CheckRates(entry);
            const QString& wp = entry.szWorkplaceId;
            const TAmount a = AmountExcludingTax(wp, entry.szInvoiceId, entry.decAmount);
            const TAmount dep = entry.decDeposit;
            const TAmount disc = entry.decDiscountAmount;
            // Deposit and discount reduce what is owed; tax-free 1000, deposit 700 and discount
            // 400 give -100, which becomes overpaid 100 and balance 0.
            TAmount balance = a - dep - disc;
            TAmount overpaid;
            if (balance < TAmount()) {
                overpaid = -balance;
                balance = TAmount();
            }
            // The tax part owed separately: taxable amount 1100 with tax-free 1000 and no deposit,
            // discount or overpayment gives a fiscal part of 100; a non-taxable entry has none.
            const TAmount fiscal = entry.isTaxable ? Abs(entry.decAmount) + dep + disc - a - overpaid : TAmount();
            const TAmount fiscalBase = Times(fiscal, entry.decTaxationExchangeRate);
            // A taxable entry stores its full amount; otherwise the stored amount is the balance
            // after deposit and discount.
            const TAmount amount = entry.isTaxable ? entry.decAmount : balance;
            const TSqlValue date = DateValue(entry.dtmInvoiceDate);
            ExecSQL(TSql::Fill(
                kAddEntry, {TSql::Text(wp), TSql::Text(entry.szInvoiceId), TSql::Bool(entry.isReturn),
                            TSql::Bool(entry.isBeginningBalance), TSql::Bool(entry.isTaxable),
                            TSql::Text(entry.szAnnotation), TSql::Text(entry.szCustomerId),
                            TSql::Text(entry.szPaymentTermId), TSql::Amount(disc), TSql::Amount(entry.decTaxBaseAmount),
                            TSql::Amount(amount), TSql::Amount(balance), TSql::Amount(fiscal), TSql::Amount(fiscalBase),
                            TSql::Text(entry.szCurrencyId), TSql::Decimal(entry.decExchangeRate),
                            TSql::Decimal(entry.decTaxationExchangeRate), TSql::Amount(dep), date}));
            const qint64 id = Documents::OwnInsertId(*this, QString::fromLatin1(kLastId));
            // A part that is already zero is marked paid on the invoice date at once, so a
            // non-taxable entry always gets its fiscal paid date here.
            if (balance.IsZero())
                ExecSQL(TSql::Fill(kUpdatePaidDate, {TSql::Text(wp), TSql::Text(entry.szInvoiceId), date}));
            if (fiscalBase.IsZero())
                ExecSQL(TSql::Fill(kUpdatePaidDateFiscal, {TSql::Text(wp), TSql::Text(entry.szInvoiceId), date}));
            // Loads the settings BuildJournal reads; it sits inside the unit so each add uses the
            // current configuration.
            ReadSettings();
            // An opening balance books no journal and stores no journal reference.
            if (!entry.isBeginningBalance) {
                auto journal = BuildJournal(entry, a, userId);
                const QString reference = Documents::BookJournal(*Journal(), *journal, userId);
                ExecSQL(TSql::Fill(kUpdateJournalReference, {TSql::Int(id), TSql::Text(reference)}));
            }
            // The id reaches the record only after every step above has succeeded.
            entry.intReceivableId = id;
        },
        [&] { entry.intReceivableId = incomingId; });
}

void TReceivable::UpdateEntry(TEntryReceivable& entry, const QString& userId)
{
    RequireInvoice(entry);
    Documents::RunUnit(*this, [&] {
        // The balance, fiscal parts and journal reference written below come from StartUpdate's
        // stored values and are not recomputed from the new amounts.
        const TStored stored = StartUpdate(entry);
        const QString& wp = entry.szWorkplaceId;
        const TSqlValue wpValue = TSql::Text(wp);
        const TSqlValue id = TSql::Int(entry.intReceivableId);
        ExecSQL(TSql::Fill(
            kUpdateEntry,
            {id, wpValue, TSql::Text(entry.szInvoiceId), TSql::Bool(entry.isBeginningBalance),
             TSql::Bool(entry.isTaxable), TSql::Text(entry.szAnnotation), TSql::Text(entry.szCustomerId),
             TSql::Text(entry.szPaymentTermId), TSql::Amount(entry.decDiscountAmount),
             TSql::Amount(entry.decTaxBaseAmount), TSql::Amount(entry.decAmount), TSql::Amount(stored.balance),
             TSql::Amount(stored.fiscal), TSql::Amount(stored.fiscalBase), TSql::Text(entry.szCurrencyId),
             TSql::Decimal(entry.decExchangeRate), TSql::Decimal(entry.decTaxationExchangeRate),
             DateValue(entry.dtmInvoiceDate), TSql::Text(stored.reference)}));
        ReadSettings();
        // The payments and their documents stay as they are: written again, cleared payments would
        // be settled (and paid) a second time.
        if (entry.isBeginningBalance)
            return;
        // The journal is rebuilt from the new values and stored against the reference taken from
        // the stored entry.
        const TAmount a = AmountExcludingTax(wp, entry.szInvoiceId, entry.decAmount);
        auto journal = BuildJournal(entry, a, userId);
        StoreJournal(*journal, stored, entry.intReceivableId, userId);
    });
}

void TReceivable::DeleteEntry(const QString& journalReferenceId, qint64 receivableId)
{
    // Deletes within the user's workplace, not a workplace named by the caller.
    DeleteItem(UserWorkplace(), journalReferenceId, receivableId);
}

// ---- the payment side

qint64 TReceivable::AddPaymentDocument(const TEntryReceivable& r, const TEntryReceivablePayment& p, const TSettle& s,
                                       bool overpayment)
{
    // The customer whose account the cash lines use is read again from the stored receivable,
    // while the document's object comes from the record's customer id.
    const QString customerId = FirstColumn(TSql::Fill(kGetCustomerId, {TSql::Int(p.intReceivableId)}));
    auto* customers = Customer();
    const auto customer = customers->GetEntry(customerId);
    const QString customerAccount = customer ? customer->szAccountId : QString();

    TEntryCashIn e;
    FillHeader(e, p, customers->GetCustomerReceivableObjectId(r.szCustomerId));
    // Payment 57 yields cash-in id RP57; DeletePaymentDocument and UpdateStoredPayment find the
    // document by the same id.
    e.szCashInId = QStringLiteral("RP") + QString::number(p.intPaymentId);
    e.szPayerId = TCommonConstants::SystemText();
    e.szAnnotation = p.szAnnotation;
    e.szAccountId = p.szAccountId;
    e.decAmount = s.value;
    SetDocumentCurrency(e, r, p, s);
    const QString subject = SubjectId();
    const QString own = TReceivableConstants::ManagerClassName();
    // The rate SetDocumentCurrency put on the document is the rate of the lines, except the
    // overpayment cases below.
    const double rate = e.decExchangeRate;

    if (!overpayment) {
        TAmount first = e.decAmount;
        // A fiscal payment's first line is the tax part, computed as in AddEntry and converted at
        // the taxation rate when paid in base.
        if (s.fiscal) {
            const TAmount a = AmountExcludingTax(r.szWorkplaceId, r.szInvoiceId, r.decAmount);
            const TAmount overpaid = CalculateOverpaid(r.decDiscountAmount, r.decDeposit, a);
            const TAmount vat = Abs(r.decAmount) + r.decDeposit + r.decDiscountAmount - a - overpaid;
            first = s.inBase ? Times(vat, r.decTaxationExchangeRate) : vat;
        }
        e.Items.push_back(
            CashLine<TEntryCashInItem>(e.szWorkplaceId, customerAccount, e.szAnnotation, subject, first, rate, rate));
        if (s.fiscal && s.value < first)
            e.Items.push_back(CashLine<TEntryCashInItem>(
                r.szWorkplaceId, Config(own, r.szWorkplaceId, TReceivableConstants::LessPaymentAccountKey()),
                e.szAnnotation, subject, s.value - first, rate, rate));
    } else {
        TAmount first;
        TAmount second;
        double vatRate = rate;
        // A taxable fiscal overpayment first clears the fiscal balance, and the rest of the
        // payment goes to the overpayment account.
        if (r.isTaxable && s.fiscal) {
            first = s.inBase ? Times(r.decBalanceFiscal, r.decTaxationExchangeRate) : r.decBalanceFiscal;
            second = s.value - first;
        } else {
            // Otherwise the first line clears the balance at the receivable's own rate; balance
            // 500 and payment 600 leave 100 for the overpayment account.
            vatRate = r.decExchangeRate;
            first = r.decBalance;
            second = Abs(r.decBalance - s.value);
        }
        e.Items.push_back(CashLine<TEntryCashInItem>(e.szWorkplaceId, customerAccount, e.szAnnotation, subject, first,
                                                     rate, vatRate));
        // The overpaid part is valued at the rate of the document's currency on its date, which
        // RequireRate must find.
        const double overRate = RequireRate(e.szWorkplaceId, e.szCurrencyId, e.dtmDate.date());
        e.Items.push_back(CashLine<TEntryCashInItem>(
            e.szWorkplaceId, Config(own, e.szWorkplaceId, TReceivableConstants::OverpaymentAccountKey()),
            e.szAnnotation, subject, second, overRate, overRate));
    }
    auto* cashIn = CashIn();
    cashIn->AddEntry_woc(e, false);
    // The new document's id is read back from the cash-in manager right after the add.
    return cashIn->GetLastTransactionId();
}

qint64 TReceivable::AddRefundDocument(const TEntryReceivable& r, const TEntryReceivablePayment& p, const TSettle& s)
{
    auto* customers = Customer();
    const QString subject = SubjectId();
    const QString own = TReceivableConstants::ManagerClassName();
    TEntryCashOut e;
    FillHeader(e, p, customers->GetCustomerReceivableObjectId(r.szCustomerId));
    // Payment 57 yields cash-out id RPR57, which DeleteRefundDocument and ClearRefundDocument look
    // up again.
    e.szCashOutId = QStringLiteral("RPR") + QString::number(p.intPaymentId);
    e.szPayeeId = TCommonConstants::SystemText();
    e.szAnnotation = p.szAnnotation;
    e.szAccountId = p.szAccountId;
    e.szCurrencyId = p.szCurrencyId;
    e.decExchangeRate = RequireRate(r.szWorkplaceId, p.szCurrencyId, p.dtmPaymentDate.date());
    // A refund is booked as a positive cash-out, whatever the sign of the settled value.
    e.decAmount = Abs(s.value);
    e.isExactRate = true;

    const TAmount a = AmountExcludingTax(r.szWorkplaceId, r.szInvoiceId, r.decAmount);
    const TAmount owed = Abs(r.decAmount);
    const TAmount net = Abs(a - r.decDiscountAmount);
    const bool sameCurrency = Documents::SameId(p.szCurrencyId, r.szCurrencyId);
    TAmount first;
    double rate = r.decExchangeRate;
    // Fiscal refund in the receivable's currency: the tax part owed - net at the taxation rate, so
    // owed 1100 and tax-free 1000 with no discount give 100.
    if (s.fiscal && sameCurrency) {
        first = owed - net;
        rate = r.decTaxationExchangeRate;
    } else if (s.fiscal) {
        first = Times(owed - net, r.decTaxationExchangeRate);
        rate = 1;
    } else {
        first = a - r.decDiscountAmount;
    }
    e.Items.push_back(CashLine<TEntryCashOutItem>(e.szWorkplaceId,
                                                  customers->GetCustomerReceivableAccountId(r.szCustomerId),
                                                  e.szAnnotation, subject, first, rate, rate));
    const TAmount d = e.decAmount - first;
    if (!d.IsZero()) {
        // Lines already in base, as in a fiscal refund in another currency, use rate 1.
        const double dRate = s.fiscal && !sameCurrency ? 1 : e.decExchangeRate;
        e.Items.push_back(
            CashLine<TEntryCashOutItem>(r.szWorkplaceId,
                                        Config(own, r.szWorkplaceId,
                                               d > TAmount() ? TReceivableConstants::LessPaymentAccountKey()
                                                             : TReceivableConstants::OverpaymentAccountKey()),
                                        e.szAnnotation, subject, d, dRate, dRate));
    }
    auto* cashOut = CashOut();
    cashOut->AddEntry_woc(e, false);
    return cashOut->GetLastTransactionId();
}

Documents::TLessPaymentJournal TReceivable::LessPaymentJournal(const TEntryReceivable& r)
{
    const QString& wp = r.szWorkplaceId;
    const QString own = TReceivableConstants::ManagerClassName();
    auto* customers = Customer();
    // When the customer cannot be found, the annotation falls back to the receivable's own
    // customer fields and the party account stays empty.
    const auto customer = customers->GetEntry(r.szCustomerId);
    Documents::TLessPaymentJournal j;
    j.objectId = customers->GetCustomerReceivableObjectId(r.szCustomerId);
    j.typeId = Config(own, wp, TReceivableConstants::LessPaymentTransactionTypeIdKey());
    j.annotation =
        TUtils::FillAnnotation(Config(own, wp, TReceivableConstants::LessPaymentAnnotationKey()),
                               {{QStringLiteral("PartyId"), customer ? customer->szCustomerId : r.szCustomerId},
                                {QStringLiteral("PartyName"), customer ? customer->szCustomerName : r.szCustomerName},
                                {QStringLiteral("PartyNickname"), customer ? customer->szNickname : QString()},
                                {QStringLiteral("InvoiceId"), r.szInvoiceId},
                                {QStringLiteral("SoId"), SalesOrderId(wp, r.szInvoiceId)}});
    j.partyAccountId = customer ? customer->szAccountId : QString();
    j.lessPaymentAccountId = Config(own, wp, TReceivableConstants::LessPaymentAccountKey());
    // The rest no longer owed leaves the receivable (credit) for the less-payment account (debit).
    j.partyOnDebit = false;
    return j;
}

void TReceivable::GrantPaymentDiscount(const TEntryReceivable& r, const TEntryReceivablePayment& p)
{
    auto settlement = Settlement();
    // The settlement works out the discount still due from the discount due date, the tax base and
    // the discount on the receivable.
    const TAmount amount = settlement.DiscountDue(r.intReceivableId, r.isReturn, r.dtmDiscountDue.date(),
                                                  r.decTaxBaseAmount, r.decDiscount);
    if (amount.IsZero())
        return;
    // A pay-off names no account: the newest payment's is taken; without one no discount is paid.
    QString account = p.szAccountIdDiscount;
    if (account.isEmpty())
        if (const auto newest = GetEntryPayment(settlement.LastPaymentId(r.intReceivableId)))
            account = newest->szAccountIdDiscount;
    if (account.isEmpty())
        return;

    auto* customers = Customer();
    const auto customer = customers->GetEntry(r.szCustomerId);
    const QString subject = SubjectId();
    TEntryCashOut e;
    FillHeader(e, p, customers->GetCustomerReceivableObjectId(r.szCustomerId));
    // Paid out now, whatever the payment's giro status.
    e.szGiroStatusId = TGiroStatusConstants::Cleared();
    // Payment 57 yields cash-out id RPD57.
    e.szCashOutId = QStringLiteral("RPD") + QString::number(p.intPaymentId);
    e.szPayeeId = TCommonConstants::SystemText();
    e.szAnnotation = TUtils::FillAnnotation(
        customers->GetCustomerDiscountAnnotation(r.szCustomerId),
        {{QStringLiteral("PartyId"), r.szCustomerId},
         {QStringLiteral("PartyName"), r.szCustomerName},
         {QStringLiteral("PartyNickname"), customers->GetCustomerNickname(p.szWorkplaceId, r.szCustomerId)},
         {QStringLiteral("InvoiceId"), r.szInvoiceId},
         {QStringLiteral("SoId"), SalesOrderId(r.szWorkplaceId, r.szInvoiceId)}});
    e.szAccountId = account;
    // Booked in the receivable's currency at its stored rate rather than at the payment's.
    e.szCurrencyId = r.szCurrencyId;
    e.decExchangeRate = r.decExchangeRate;
    e.decAmount = amount;
    e.Items.push_back(CashLine<TEntryCashOutItem>(e.szWorkplaceId, customer ? customer->szDiscountAccountId : QString(),
                                                  e.szAnnotation, subject, amount, r.decExchangeRate,
                                                  r.decExchangeRate));
    auto* cashOut = CashOut();
    cashOut->AddEntry_woc(e, true);
    const qint64 transactionId = cashOut->GetLastTransactionId();
    // The discount is recorded only when the cash-out add returns a transaction id above zero.
    if (transactionId > 0)
        settlement.StoreDiscount(r.intReceivableId, amount, transactionId);
}

void TReceivable::ClosePaidOff(const TEntryReceivable& r, const TEntryReceivablePayment& p)
{
    // An opening balance has no invoice, so nothing is closed.
    const QString invoiceId = FirstColumn(TSql::Fill(kGetInvoiceId, {TSql::Int(r.intReceivableId)}));
    if (!invoiceId.isEmpty())
        Invoice()->SetStatus_woc(p.szWorkplaceId, invoiceId, kClosed);
}

void TReceivable::DeleteDiscountDocument(qint64 transactionId)
{
    CashOut()->DeleteEntry_woc(transactionId);
}

void TReceivable::DeletePaymentDocument(qint64 paymentId)
{
    // Matches the RP-prefixed id AddPaymentDocument gave the document.
    CashIn()->DeleteEntryByCashInId_woc(QStringLiteral("RP") + QString::number(paymentId));
}

void TReceivable::DeleteRefundDocument(qint64 paymentId)
{
    CashOut()->DeleteEntryByCashOutId_woc(QStringLiteral("RPR") + QString::number(paymentId));
}

void TReceivable::ClearPaymentDocument(qint64 transactionId)
{
    CashIn()->ProcessGiro_woc(TGiroStatusConstants::Cleared(), transactionId);
}

void TReceivable::ClearRefundDocument(qint64 paymentId)
{
    const qint64 refund = CashOut()->GetTransactionId(QStringLiteral("RPR") + QString::number(paymentId));
    // A payment may have no refund document; the lookup then yields no id above zero and nothing
    // is cleared.
    if (refund > 0)
        CashOut()->ProcessGiro_woc(TGiroStatusConstants::Cleared(), refund);
}

void TReceivable::DeleteEntryPayment(const QString& workplaceId, qint64 paymentId, qint64 receivableId)
{
    Documents::RunUnit(*this, [&] {
        // The receivable row is locked before the payment is read, so a concurrent settlement
        // cannot change it between check and delete; when the lock or the payment fails, nothing
        // is deleted and nothing is thrown.
        if (!Lock(receivableId))
            return;
        if (!GetEntryPayment(paymentId))
            return;
        DeletePayment(workplaceId, paymentId, receivableId);
    });
}

void TReceivable::CancelPayment(const QString& workplaceId, qint64 receivableId)
{
    Documents::RunUnit(*this, [&] {
        if (!Lock(receivableId))
            return;
        const TSqlValue id = TSql::Int(receivableId);
        // A paid-off journal is removed only for a receivable with a non-zero tax base.
        if (!SelectAmount(TSql::Fill(kGetTaxBaseAmount, {id})).IsZero())
            RemovePaidOffJournal(receivableId);
        // Only the newest payment is deleted, so each cancel undoes one payment.
        const qint64 paymentId = Settlement().LastPaymentId(receivableId);
        if (paymentId > 0)
            DeletePayment(workplaceId, paymentId, receivableId);
        if (!IsReturn(receivableId))
            RemovePaymentDiscount(receivableId);
        const QString invoiceId = FirstColumn(TSql::Fill(kGetInvoiceId, {id}));
        if (invoiceId.isEmpty())
            return;
        auto* invoices = Invoice();
        // The paid date stays when the invoice's deposit alone covers it: deposit 1000 against
        // tax-free 1000 and no discount keeps it, deposit 600 unsets it.
        if (invoices->GetDeposit(workplaceId, invoiceId) <
            invoices->CalculateAmountExcludingTax(workplaceId, invoiceId) -
                invoices->GetDiscount(workplaceId, invoiceId))
            Settlement().UnsetPaidDate(receivableId);
    });
}

void TReceivable::UpdateStoredPayment(TEntryReceivablePayment& payment, const TEntryReceivablePayment& stored)
{
    ExecSQL(TSql::Fill(
        kUpdatePayment,
        {TSql::Int(payment.intPaymentId), TSql::Int(payment.intReceivableId), DateValue(payment.dtmPaymentDate),
         TSql::Bool(payment.isFiscalPayment), TSql::Amount(payment.decAmount), TSql::Amount(payment.decGiroAmount),
         TSql::Text(payment.szGiroNumber), DateValue(payment.dtmDueDate), TSql::Text(payment.szWorkplaceId),
         TSql::Text(payment.szBankId), TSql::Text(payment.szGiroId), TSql::Text(payment.szGiroStatusId),
         TSql::Text(payment.szAccountId), TSql::Text(payment.szAccountIdDiscount), TSql::Text(payment.szAnnotation),
         TSql::Text(payment.szNote)}));
    // Read after the row is written, so the document below uses the receivable as now stored.
    const auto r = ReadItem(payment.intReceivableId);
    // Only the document the payment has is written again; a payment without one keeps none.
    if (!r || r->isReturn || stored.intCashInReferenceId <= 0)
        return;
    TEntryReceivablePayment p = payment;
    // The document keeps the stored giro status, whatever status the edited payment carries.
    p.szGiroStatusId = stored.szGiroStatusId;
    // An empty currency in the edit keeps the stored payment's currency.
    p.szCurrencyId = payment.szCurrencyId.isEmpty() ? stored.szCurrencyId : payment.szCurrencyId;
    TSettle s;
    s.value = PaymentValue(p);
    s.fiscal = p.isFiscalPayment;
    if (s.fiscal)
        s.inBase = InBase(p);
    auto* cashIn = CashIn();
    const QString cashInId = QStringLiteral("RP") + QString::number(p.intPaymentId);
    const auto document = cashIn->GetEntry(stored.intCashInReferenceId);
    // A missing document leaves the payment row updated and the document untouched.
    if (!document)
        return;
    // Rebuilt as the settlement built it, then stored over the old one.
    TEntryCashIn e;
    FillHeader(e, p, document->szObjectId);
    e.szCashInId = cashInId;
    // Reusing the found document's transaction id makes the update replace that document rather
    // than add a new one.
    e.intTransactionId = document->intTransactionId;
    e.szPayerId = TCommonConstants::SystemText();
    e.szAnnotation = p.szAnnotation;
    e.szAccountId = p.szAccountId;
    e.decAmount = s.value;
    e.szCurrencyId = document->szCurrencyId;
    e.decExchangeRate = document->decExchangeRate;
    // Keeps the journal reference the document already has.
    e.szJournalReferenceId = cashIn->GetJournalReferenceId(cashInId);
    const QString subject = SubjectId();
    const auto customer = Customer()->GetEntry(r->szCustomerId);
    // The rebuilt document holds a single line for the whole amount on the customer's account, at
    // the document's stored rate.
    e.Items.push_back(CashLine<TEntryCashInItem>(e.szWorkplaceId, customer ? customer->szAccountId : QString(),
                                                 e.szAnnotation, subject, e.decAmount, e.decExchangeRate,
                                                 e.decExchangeRate));
    cashIn->UpdateEntry_woc(e);
}

// ---- input checks of the operations other areas call from code

void TReceivable::RequireInvoice(const TEntryReceivable& entry)
{
    // A blank invoice id is allowed, as for an opening balance; any other must exist in the
    // entry's workplace.
    if (!entry.szInvoiceId.trimmed().isEmpty() && !Invoice()->IsEntryExist(entry.szWorkplaceId, entry.szInvoiceId))
        throw EAppError(fInvoiceIdCannotBeFound);
}

Documents::TPaymentTexts TReceivable::PaymentTexts(const TEntryReceivable& r) const
{
    // A copy, so the stored texts stay the same; for a return the sign message is replaced by the
    // one that asks for a negative payment.
    Documents::TPaymentTexts texts = fPaymentTexts;
    if (r.isReturn)
        texts.sign = fReturnPaymentMustBeNegative;
    return texts;
}
