/*
 * Keeps purchase payables: it records each payable against an optional purchase order, books its
 * purchase journal, and builds the cash documents that settle it: cash-out payments, cash-in
 * refunds and cash-in payment discounts. The SQL texts below are handed to the TOpenItemManager
 * base through kOpenItemSql, so the shared open-item logic runs the payable-specific queries and
 * procedures. The methods here supply the payable side of that logic: journals, document bodies,
 * discounts and order closing. Writes run inside Documents::RunUnit, guarded by FOR UPDATE row
 * locks on the payable or its order. ReadSettings must run before BuildJournal, because the
 * journal reads the settings it caches in members.
 */
#include "purchasing/ManagerPayable.h"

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
#include "ledger/InterfaceJournal.h"
#include "purchasing/InterfacePurchaseOrder.h"
#include "purchasing/InterfaceSupplier.h"
#include "reference/InterfaceCurrency.h"

namespace {
// The four LIKE slots all take the same keyword and the fifth slot takes the extra filter
// conditions. Newest payables come first. The IFNULL wrappers turn missing base figures into 0
// rather than NULL.
constexpr const char* kBrowse =
    "SELECT intPayableId, szWorkplaceId, szWpName, szPOId, isReturn, szSupplierId, szSupplierName, decAmount, "
    "decBalance, decBalanceFiscal, decBalanceFiscalBase, decPaymentDiscount, szCurrencyId, decExchangeRate, "
    "decDiscountAmount, IFNULL(Payable_CalculateAmountBase(szWorkplaceId, intPayableId), 0) AS decBaseAmount, "
    "IFNULL(decBalance * decExchangeRate, 0) AS decBaseBalance, IFNULL(decPaymentDiscount * decExchangeRate, 0) AS "
    "decBasePaymentDiscount, dtmInvoiceDate, dtmDueDate, szJournalReferenceId, dtmPaidDate, dtmPaidDateFiscal, "
    "isManual FROM View_Payable_Payable WHERE (szPOId LIKE %s OR szAnnotation LIKE %s OR szSupplierId LIKE %s OR "
    "szSupplierName LIKE %s) %s ORDER BY intPayableId DESC";
// Lists only payments with a giro part (decGiroAmount > 0). The four keyword slots come first and
// the conditions last, as PrepareDataBrowserIssuedCheck fills them.
constexpr const char* kIssuedChecks =
    "SELECT intPaymentId, intPayableId, dtmPaymentDate, dtmDueDate, decAmount, decGiroAmount, szBankId, "
    "szWorkplaceId, szWpName, szPOId, szGiroNumber, szGiroId, szGiroStatusId FROM View_PayablePayment_PayablePayment "
    "WHERE (szPOId LIKE %s OR szGiroNumber LIKE %s OR szGiroId LIKE %s OR szBankId LIKE %s) AND (decGiroAmount > 0) "
    "%s";
// The first slot is the base currency id, to which the cash plus giro amount is converted on the
// payment date. The second slot is the payable id.
constexpr const char* kFetchPayment =
    "SELECT intPaymentId, intPayableId, dtmPaymentDate, decAmount, decGiroAmount, IFNULL(Currency_Convert(decAmount + "
    "decGiroAmount, szWorkplaceId, dtmPaymentDate, szCurrencyId, %s), 0) AS decAmountBase, szGiroStatusId, "
    "szCurrencyId, isFiscalPayment FROM View_PayablePayment_PayablePayment WHERE intPayableId = %s ORDER BY "
    "dtmPaymentDate ASC";
// decBaseAmount is the non-fiscal part converted and rounded, plus the fiscal part already held in
// base. For example, amount 100, fiscal balance 10, rate 2 and fiscal base 25 give (100 − 10) × 2
// + 25 = 205.
constexpr const char* kGetEntry =
    "SELECT *, (IFNULL(Stock_RoundHalfEven((decAmount - decBalanceFiscal) * decExchangeRate), 0) + "
    "IFNULL(decBalanceFiscalBase, 0)) AS decBaseAmount FROM View_Payable_Payable WHERE intPayableId = %s";
// Sorting by id after the date gives payments made on the same day a fixed order.
constexpr const char* kGetPayments =
    "SELECT * FROM View_PayablePayment_PayablePayment WHERE intPayableId = %s ORDER by dtmPaymentDate ASC, "
    "intPaymentId ASC";
constexpr const char* kGetPayment = "SELECT * FROM View_PayablePayment_PayablePayment WHERE intPaymentId = %s";
// FOR UPDATE holds the payable row until the transaction ends, so concurrent settlements of one
// payable run one after the other. This text also requires the workplace to match.
constexpr const char* kLock =
    "SELECT intPayableId FROM CRV_AP_Payable WHERE intPayableId = %s AND szWorkplaceId = %s FOR UPDATE";
// Locks the same row as kLock, but without the workplace condition.
constexpr const char* kLockAnyWorkplace = "SELECT intPayableId FROM CRV_AP_Payable WHERE intPayableId = %s FOR UPDATE";
// Locks the purchase order row that AddEntry reads its figures from.
constexpr const char* kLockOrder =
    "SELECT szPOId FROM CRV_AP_PurchaseOrder WHERE szWorkplaceId = %s AND szPOId = %s FOR UPDATE";
// Finds which payable a payment belongs to, within one workplace.
constexpr const char* kPaymentPayable =
    "SELECT intPayableId FROM CRV_AP_PayablePayment WHERE intPaymentId = %s AND szWorkplaceId = %s";
constexpr const char* kPaymentCount = "SELECT COUNT(*) FROM CRV_AP_PayablePayment WHERE intPayableId = %s";
constexpr const char* kStoredReference = "SELECT szJournalReferenceId FROM CRV_AP_Payable WHERE intPayableId = %s";

// Takes 21 positional values in exactly the order AddEntry passes them. Slots 11–16 (the amounts),
// 17 (currency) and 18–19 (rates) are already wrapped in quotes by the template.
constexpr const char* kAddEntry =
    "CALL Payable_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, \"%s\", \"%s\", \"%s\", \"%s\", \"%s\", \"%s\", "
    "%s, \"%s\", \"%s\", %s, %s)";
// Read straight after Payable_AddEntry to learn the new payable's id.
constexpr const char* kLastId = "SELECT Payable_GetLastId() AS intPayableId";
constexpr const char* kUpdateJournalReference = "CALL Payable_UpdateJournalReferenceEntry(%s, %s)";
constexpr const char* kCalculateBalance = "SELECT Payable_CalculateBalance(%s, %s)";
constexpr const char* kCalculateBalanceFiscal = "SELECT Payable_CalculateBalanceFiscal(%s, %s)";
constexpr const char* kCalculateBalanceFiscalBase = "SELECT Payable_CalculateBalanceFiscalBase(%s, %s)";
// Takes 20 positional values in UpdateEntry's order: the id first, and the stored journal
// reference last.
constexpr const char* kUpdateEntry =
    "CALL Payable_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, \"%s\", \"%s\", \"%s\", \"%s\", \"%s\", \"%s\", %s, "
    "\"%s\", \"%s\", %s, %s)";
constexpr const char* kDeleteEntry = "CALL Payable_DeleteEntry(%s)";

// Takes 17 values. Only the fourth, fifth and seventh slots are quoted by the template.
constexpr const char* kAddPayment =
    "CALL PayablePayment_AddEntry(%s, %s, %s, \"%s\", \"%s\", %s, \"%s\", %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
// Takes 15 values in UpdateStoredPayment's order. The amount and giro amount, in slots 4 and 5,
// are quoted.
constexpr const char* kUpdatePayment =
    "CALL PayablePayment_UpdateEntry(%s, %s, %s, \"%s\", \"%s\", %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kDeletePayment = "CALL PayablePayment_DeleteEntry(%s, %s, %s)";
constexpr const char* kProcessGiro = "CALL PayablePayment_ProcessGiro(%s, %s, %s)";
constexpr const char* kLastPaymentIdFromAll = "SELECT PayablePayment_GetLastPaymentIdFromAll(%s) AS intPaymentId";
constexpr const char* kLastPaymentId = "SELECT PayablePayment_GetLastPaymentId(%s) AS intPaymentId";
constexpr const char* kIsFiscalPayment = "SELECT PayablePayment_IsFiscalPayment(%s)";
constexpr const char* kCashOutReferenceId = "SELECT PayablePayment_GetCashOutReferenceId(%s)";
constexpr const char* kUpdateCashOutReference = "CALL PayablePayment_UpdateEntryCashOutReferenceId(%s, %s)";
constexpr const char* kGetPaidDate = "SELECT Payable_GetPaidDate(%s)";
constexpr const char* kGetPaidDateFiscal = "SELECT Payable_GetPaidDateFiscal(%s)";
constexpr const char* kSetPaidDate = "CALL Payable_SetPaidDate(%s, %s)";
constexpr const char* kSetPaidDateFiscal = "CALL Payable_SetPaidDateFiscal(%s, %s)";
constexpr const char* kUnsetPaidDate = "CALL Payable_UnsetPaidDate(%s)";
constexpr const char* kUnsetPaidDateFiscal = "CALL Payable_UnsetPaidDateFiscal(%s)";
constexpr const char* kResetBalanceFiscal = "CALL Payable_ResetBalanceFiscalAmount(%s, %s)";
constexpr const char* kIsPaidOff = "SELECT Payable_IsPaidOff(%s)";
constexpr const char* kGetPOId = "SELECT Payable_GetPOId(%s)";
constexpr const char* kGetSupplierId = "SELECT Payable_GetSupplierId(%s) AS szSupplierId";
constexpr const char* kUpdateCashInReference = "CALL Payable_UpdateEntryCashInReferenceId(%s, %s)";
constexpr const char* kGetCashInReferenceId = "SELECT Payable_GetCashInReferenceId(%s) AS intTransactionId";
// The discount amount in the second slot is quoted by the template.
constexpr const char* kUpdatePaymentDiscount = "CALL Payable_UpdateEntryPaymentDiscount(%s, \"%s\")";
constexpr const char* kGetPaidOffReference = "SELECT Payable_GetPaidOffJournalReferenceId(%s)";
constexpr const char* kUpdatePaidOffReference = "CALL Payable_UpdateEntryPaidOffReferenceId(%s, %s)";

constexpr const char* kIsEntryExistByPOId = "SELECT Payable_IsEntryExistByPOId(%s) AS isExist";
constexpr const char* kOutstandingCredit = "SELECT Payable_GetOutstandingCredit(%s) AS decOutstandingCredit";
constexpr const char* kTotalAllPayment = "SELECT PayablePayment_CalculateTotalAllPaymentOccured(%s) AS decTotal";
constexpr const char* kGetAmount = "SELECT Payable_GetAmount(%s) AS decAmount";
constexpr const char* kTotalPayment = "SELECT PayablePayment_CalculatePayableTotalPayment(%s, %s) AS intTotalPayment";
constexpr const char* kPaymentAmount = "SELECT PayablePayment_GetAmount(%s) AS decAmount";
constexpr const char* kIsReturn = "SELECT Payable_IsReturn(%s)";
constexpr const char* kGetCurrencyId = "SELECT Payable_GetCurrencyId(%s)";

// Binds every payable-specific text to the slot the shared open-item code expects. Both
// updateDiscountDocument and updateRefundDocument go through the same procedure,
// kUpdateCashInReference.
const Documents::TOpenItemSql kOpenItemSql = {
    .settlement =
        {
            .lock = kLock,
            .lockAnyWorkplace = kLockAnyWorkplace,
            .paymentOwner = kPaymentPayable,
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
            .getDiscountDocument = kGetCashInReferenceId,
            .updateDiscountDocument = kUpdateCashInReference,
            .updatePaymentDiscount = kUpdatePaymentDiscount,
        },
    .getEntry = kGetEntry,
    .getPayment = kGetPayment,
    .getPayments = kGetPayments,
    .addPayment = kAddPayment,
    .lastPaymentIdFromAll = kLastPaymentIdFromAll,
    .paymentDocument = kCashOutReferenceId,
    .updatePaymentDocument = kUpdateCashOutReference,
    .updateRefundDocument = kUpdateCashInReference,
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

// The status ClosePaidOff gives a purchase order once its payable is paid off.
const QString kClosed = QStringLiteral("Closed");

// The purchase journal's line numbers.
enum TJournalLine { jlPayable = 1, jlOpponent = 2, jlVat = 3 };

using Documents::Abs;
using Documents::CashLine;
using Documents::DateValue;
using Documents::Round;
using Documents::Times;

// The cash document header fields every settlement document shares.
template <typename D>
void FillHeader(D& doc, const TEntryPayablePayment& p, const QString& objectId)
{
    // Each settlement document carries the payable-payment cash type, and its date, giro data and
    // account come from the payment. The giro status is stored in upper case, and the bank account
    // takes the payment's giro id.
    doc.szCashTypeId = TCashTypeConstants::PayablePayment();
    doc.szWorkplaceId = p.szWorkplaceId;
    doc.szObjectId = objectId;
    doc.dtmDate = p.dtmPaymentDate;
    doc.szGiroNumber = p.szGiroNumber;
    doc.dtmDueDate = p.dtmDueDate;
    doc.szGiroStatusId = p.szGiroStatusId.toUpper();
    doc.szBankId = p.szBankId;
    doc.szBankAccountId = p.szGiroId;
    doc.szAnnotation = p.szAnnotation;
    doc.szAccountId = p.szAccountId;
}

// Appends the payment id in decimal to the prefix. One payment id therefore yields one fixed
// document id per prefix. DeletePaymentDocument, DeleteRefundDocument and ClearRefundDocument use
// this to find documents again without a stored link.
QString DocumentId(const QString& prefix, qint64 paymentId)
{
    return prefix + QString::number(paymentId);
}
}  // namespace

REGISTER_MANAGER(TPayable)

TPayable::TPayable()
    : TOpenItemManager({kOpenItemSql, kPayableFields, kPayablePaymentFields, &TEntryPayable::intPayableId,
                        &TEntryPayablePayment::intPayableId, TPayableConstants::ManagerClassName()})
{
}

// Loads the base texts first, then the open-item messages and the texts used by RequireOrder and
// the payment checks.
void TPayable::LoadTexts()
{
    IPayable::LoadTexts();
    LoadOpenItemTexts(TPayableConstants::PayableDoesnotExistKey(),
                      TPayableConstants::ReturnedPayableCannotBePaidOffKey(), HasPaymentsKey());
    fPOIdCannotBeFound = Text(POIdCannotBeFoundKey());
    fPaymentTexts = {Text(PaymentAmountMustBeAboveZeroKey()), Text(PaymentAmountMustBeAboveZeroKey()),
                     Text(OverpaymentKey())};
}

// ---- collaborators and small helpers

ISupplier* TPayable::Supplier()
{
    // Looked up from the factory on every call; nothing is cached in the manager.
    return Factory()->Get<ISupplier>(TSupplierConstants::ManagerClassName());
}

IPurchaseOrder* TPayable::Order()
{
    // Also looked up from the factory on every call.
    return Factory()->Get<IPurchaseOrder>(TPurchaseOrderConstants::ManagerClassName());
}

// Returns the order's amount excluding tax and its tax rate, which AddEntry, UpdateEntry and the
// document builders derive goods and VAT from.
TPayable::TOrderFigures TPayable::OrderFigures(const TEntryPayable& entry)
{
    // Without an order (every opening balance) the amount entered is owed, without VAT of its own.
    if (entry.szPOId.trimmed().isEmpty())
        return {Abs(entry.decAmount), 0};
    // Both figures are read by workplace and PO id, so the order must exist there; AddEntry and
    // UpdateEntry check this first through RequireOrder.
    auto* orders = Order();
    return {orders->CalculateAmountExcludingTax(entry.szWorkplaceId, entry.szPOId),
            orders->GetTaxRate(entry.szWorkplaceId, entry.szPOId)};
}

// ---- lists

void TPayable::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    // The browse text's five slots are filled by the shared BrowseItems.
    BrowseItems(dataset, filter, kBrowse);
}

void TPayable::PrepareDataBrowserIssuedCheck(TQuery& dataset, const TBrowseFilter& filter)
{
    // One keyword value fills all four LIKE slots. The conditions filter on the szWorkplaceId
    // column.
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kIssuedChecks, {k, k, k, k, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

void TPayable::FetchPayment(TQuery& dataset, qint64 payableId)
{
    // The base currency is taken from the user's workplace, not from the payable's.
    const QString base =
        Config(TCurrencyConstants::ManagerClassName(), UserWorkplace(), TCurrencyConstants::BaseCurrencyIdKey());
    ReopenQuery(TSql::Fill(kFetchPayment, {TSql::Text(base), TSql::Int(payableId)}), dataset);
}

// ---- reading

std::unique_ptr<TEntryList<TEntryPayablePayment>> TPayable::GetEntriesPayment(qint64 payableId)
{
    return ReadPayments(payableId);
}

bool TPayable::IsEntryExistByPOId(const QString& poId)
{
    return SelectFlag(TSql::Fill(kIsEntryExistByPOId, {TSql::Text(poId)}));
}

TAmount TPayable::GetOutstandingCredit(const QString& supplierId)
{
    return SelectAmount(TSql::Fill(kOutstandingCredit, {TSql::Text(supplierId)}));
}

// Computed as the stored amount minus the payments totalled for the user's workplace. For example,
// 1000 owed with 400 paid gives 600.
TAmount TPayable::GetOutstandingPayable(qint64 payableId)
{
    return SelectAmount(TSql::Fill(kGetAmount, {TSql::Int(payableId)})) -
           SelectAmount(TSql::Fill(kTotalPayment, {TSql::Text(UserWorkplace()), TSql::Int(payableId)}));
}

// ---- the document side

void TPayable::ReadSettings()
{
    // Caches the transaction type, subject, input-VAT account and VAT annotation in members.
    // BuildJournal reads all four, so AddEntry and UpdateEntry call this just before building a
    // journal.
    const QString wp = UserWorkplace();
    const QString own = TPayableConstants::ManagerClassName();
    fTransactionTypeId = Config(own, wp, TPayableConstants::TransactionTypeIdKey());
    fSubjectId = SubjectId();
    fInputVatAccountId = Config(own, wp, TPayableConstants::InputVatAccountKey());
    fVatAnnotation = Config(own, wp, TPayableConstants::VatJournalAnnotationKey());
}

// The a argument is the order amount excluding tax, as OrderFigures returns it.
std::unique_ptr<TEntryJournal> TPayable::BuildJournal(const TEntryPayable& entry, TAmount a, const QString& userId)
{
    const QString& wp = entry.szWorkplaceId;
    auto* suppliers = Supplier();
    // VAT is what the payable adds on top of the goods net of discount. For example, a = 1000, a
    // discount of 100 and an amount of 990 give 990 + 100 − 1000 = 90.
    const TAmount vat = entry.decAmount + entry.decDiscountAmount - a;
    // With the same figures and rate 2, the goods are (1000 − 100) × 2 = 1800 in base.
    const TAmount goodsBase = Times(a - entry.decDiscountAmount, entry.decExchangeRate);
    const TAmount vatBase = entry.isTaxable ? Times(vat, entry.decTaxationExchangeRate) : TAmount();

    const QList<std::pair<QString, QString>> values = {
        {QStringLiteral("PartyId"), entry.szSupplierId},
        {QStringLiteral("PartyName"), suppliers->GetSupplierName(entry.szSupplierId)},
        {QStringLiteral("PartyNickname"), suppliers->GetSupplierNickname(wp, entry.szSupplierId)},
        {QStringLiteral("InvoiceId"), entry.szInvoiceId},
        {QStringLiteral("PoId"), entry.szPOId}};
    const QString text =
        TUtils::FillAnnotation(suppliers->GetSupplierJournalAnnotation(wp, entry.szSupplierId), values);
    const QString vatText = TUtils::FillAnnotation(fVatAnnotation, values);

    // The journal is dated on the invoice day and booked against the supplier's payable object.
    Documents::TJournalBuilder journal(wp, entry.dtmInvoiceDate.date(),
                                       suppliers->GetSupplierPayableObjectId(wp, entry.szSupplierId),
                                       fTransactionTypeId, userId);
    // A return books every line on the other side.
    const auto line = [&](TJournalLine number, const QString& account, TAmount value, bool debit,
                          const QString& annotation) {
        auto& item = journal.Line(wp, account, wp, fSubjectId, number, annotation);
        (debit != entry.isReturn ? item.decDebit : item.decCredit) = value;
    };
    // Line 1 is the sum of the rounded lines 2 and 3, so that the journal always balances.
    line(jlPayable, suppliers->GetSupplierPayableAccountId(wp, entry.szSupplierId), goodsBase + vatBase, false, text);
    line(jlOpponent, suppliers->GetSupplierOpponentAccountId(wp, entry.szSupplierId), goodsBase, true, text);
    if (entry.isTaxable)
        line(jlVat, fInputVatAccountId, vatBase, true, vatText);
    return journal.Take();
}

void TPayable::AddEntry(TEntryPayable& entry, const QString& userId, bool manual)
{
    // Checked before the unit starts, so a missing order throws before anything is written.
    RequireOrder(entry);
    // Kept so the second callback given to RunUnit can put the caller's id back into entry.
    const qint64 incomingId = entry.intPayableId;
    Documents::RunUnit(
        *this,
        [&] {
            const QString& wp = entry.szWorkplaceId;
            // Rates are checked first, inside the unit, before any row is locked or written.
            CheckRates(entry);
            // The order's update locks it too: its amounts cannot change under the new payable.
            if (!entry.szPOId.trimmed().isEmpty())
                OpenQuery(TSql::Fill(kLockOrder, {TSql::Text(wp), TSql::Text(entry.szPOId)}));
            // Read after the lock, so the figures come from the locked order row.
            const TOrderFigures order = OrderFigures(entry);
            const TAmount goods = order.amount - entry.decDiscountAmount;
            // A payable without VAT owes none: its VAT part is settled from the start.
            const TAmount vat = entry.isTaxable ? Round(order.taxRate * entry.decTaxBaseAmount.ToDouble()) : TAmount();
            const TAmount vatBase = Times(vat, entry.decTaxationExchangeRate);
            ExecSQL(TSql::Fill(kAddEntry, {TSql::Text(wp),
                                           TSql::Text(entry.szPOId),
                                           TSql::Bool(entry.isReturn),
                                           TSql::Bool(entry.isImport),
                                           TSql::Text(entry.szInvoiceId),
                                           TSql::Bool(entry.isBeginningBalance),
                                           TSql::Bool(entry.isTaxable),
                                           TSql::Text(entry.szAnnotation),
                                           TSql::Text(entry.szSupplierId),
                                           TSql::Text(entry.szPaymentTermId),
                                           TSql::Amount(entry.decDiscountAmount),
                                           TSql::Amount(entry.decTaxBaseAmount),
                                           TSql::Amount(entry.decAmount),
                                           TSql::Amount(goods),
                                           TSql::Amount(vat),
                                           TSql::Amount(vatBase),
                                           TSql::Text(entry.szCurrencyId),
                                           TSql::Decimal(entry.decExchangeRate),
                                           TSql::Decimal(entry.decTaxationExchangeRate),
                                           DateValue(entry.dtmInvoiceDate),
                                           TSql::Bool(manual)}));
            // The id is read with the payable's own last-id function in the same unit as the
            // insert.
            const qint64 id = Documents::OwnInsertId(*this, QString::fromLatin1(kLastId));
            ReadSettings();
            // Opening balances get no journal, and no journal reference is stored on them.
            if (!entry.isBeginningBalance) {
                auto journal = BuildJournal(entry, order.amount, userId);
                // The reference BookJournal returns links the payable to its journal; DeleteItem
                // and UpdateEntry later receive it back.
                const QString reference = Documents::BookJournal(*Journal(), *journal, userId);
                ExecSQL(TSql::Fill(kUpdateJournalReference, {TSql::Int(id), TSql::Text(reference)}));
            }
            // Set only after every step has succeeded; until then entry keeps its incoming id.
            entry.intPayableId = id;
        },
        [&] { entry.intPayableId = incomingId; });
}

void TPayable::UpdateEntry(TEntryPayable& entry, const QString& userId)
{
    RequireOrder(entry);
    Documents::RunUnit(*this, [&] {
        // The balances and journal reference stored on the payable are read here and written back
        // unchanged. Editing the header therefore leaves what has been paid as it was.
        const TStored stored = StartUpdate(entry);
        const QString& wp = entry.szWorkplaceId;
        const TSqlValue wpValue = TSql::Text(wp);
        const TSqlValue id = TSql::Int(entry.intPayableId);
        // The opening-balance flag goes as -1 or 0, unlike every other flag.
        const TSqlValue beginning = TSql::Int(entry.isBeginningBalance ? -1 : 0);
        ExecSQL(TSql::Fill(kUpdateEntry, {id,
                                          TSql::Bool(entry.isImport),
                                          wpValue,
                                          TSql::Text(entry.szInvoiceId),
                                          beginning,
                                          TSql::Bool(entry.isTaxable),
                                          TSql::Text(entry.szAnnotation),
                                          TSql::Text(entry.szSupplierId),
                                          TSql::Text(entry.szPaymentTermId),
                                          TSql::Amount(entry.decDiscountAmount),
                                          TSql::Amount(entry.decTaxBaseAmount),
                                          TSql::Amount(entry.decAmount),
                                          TSql::Amount(stored.balance),
                                          TSql::Amount(stored.fiscal),
                                          TSql::Amount(stored.fiscalBase),
                                          TSql::Text(entry.szCurrencyId),
                                          TSql::Decimal(entry.decExchangeRate),
                                          TSql::Decimal(entry.decTaxationExchangeRate),
                                          DateValue(entry.dtmInvoiceDate),
                                          TSql::Text(stored.reference)}));
        // Must precede BuildJournal, which reads the cached settings.
        ReadSettings();
        // The payments and their documents stay as they are: written again, cleared payments would
        // be settled (and paid) a second time.
        if (entry.isBeginningBalance)
            return;
        // The journal is rebuilt from the order's current amount and stored over the payable's
        // existing journal through the stored reference.
        auto journal = BuildJournal(entry, OrderFigures(entry).amount, userId);
        StoreJournal(*journal, stored, entry.intPayableId, userId);
    });
}

void TPayable::DeleteEntry(const QString& workplaceId, const QString& journalReferenceId, qint64 payableId)
{
    // The locking and document removal are left to the shared DeleteItem.
    DeleteItem(workplaceId, journalReferenceId, payableId);
}

// ---- the payment side

void TPayable::BuildPaymentCashOut(const TEntryPayable& r, const TEntryPayablePayment& p, const TSettle& s,
                                   bool overpayment, TEntryCashOut& e)
{
    auto* suppliers = Supplier();
    // The supplier is read from the stored payable by id, not from r, so the object id follows
    // what is stored.
    const QString supplierId = FirstColumn(TSql::Fill(kGetSupplierId, {TSql::Int(p.intPayableId)}));
    FillHeader(e, p, suppliers->GetSupplierPayableObjectId(p.szWorkplaceId, supplierId));
    // The cash-out id is derived from the payment id, which is how DeletePaymentDocument finds it
    // again.
    e.szCashOutId = DocumentId(TCommonConstants::ReferencePrefixPP(), p.intPaymentId);
    e.szPayeeId = TCommonConstants::SystemText();
    e.decAmount = s.value;
    SetDocumentCurrency(e, r, p, s);
    const QString subject = SubjectId();
    const QString own = TPayableConstants::ManagerClassName();
    // Read after SetDocumentCurrency, so it is the rate that call chose for the document.
    const double rate = e.decExchangeRate;
    const auto supplier = suppliers->GetEntry(r.szWorkplaceId, supplierId);
    // Without a supplier record, the first line gets an empty account.
    const QString supplierAccount = supplier ? supplier->szAccountId : QString();
    // The VAT of the invoice in the payable's currency.
    const TAmount vat = Round(OrderFigures(r).taxRate * r.decTaxBaseAmount.ToDouble());

    if (!overpayment) {
        // A non-fiscal payment puts the whole amount on the supplier line. A fiscal one puts the
        // VAT there, converted at the taxation rate when the settlement is in base.
        const TAmount first = !s.fiscal ? e.decAmount : s.inBase ? Times(vat, r.decTaxationExchangeRate) : vat;
        e.Items.push_back(
            CashLine<TEntryCashOutItem>(e.szWorkplaceId, supplierAccount, e.szAnnotation, subject, first, rate, rate));
        const TAmount d = e.decAmount - first;
        // A fiscal payment below the VAT adds a negative balancing line on the less-payment
        // account. For example, paying 180 against a base VAT of 189 gives d = −9. Paying the VAT
        // or more adds no line.
        if (s.fiscal && d < TAmount())
            e.Items.push_back(CashLine<TEntryCashOutItem>(
                r.szWorkplaceId, Config(own, r.szWorkplaceId, TPayableConstants::LessPaymentAccountKey()),
                e.szAnnotation, subject, d, rate, rate));
        return;
    }
    TAmount first;
    TAmount second;
    double netRate = rate;
    // For a taxable fiscal overpayment, the VAT is the supplier part and everything above it is
    // the excess.
    if (r.isTaxable && s.fiscal) {
        first = s.inBase ? Times(vat, r.decTaxationExchangeRate) : vat;
        second = s.value - first;
    } else {
        // Otherwise the supplier line clears the open balance at the payable's own rate. For
        // example, a balance of 500 paid with 650 leaves an excess of |500 − 650| = 150.
        netRate = r.decExchangeRate;
        first = r.decBalance;
        second = Abs(r.decBalance - s.value);
    }
    e.Items.push_back(
        CashLine<TEntryCashOutItem>(e.szWorkplaceId, supplierAccount, e.szAnnotation, subject, first, netRate, rate));
    // The excess is worth what the currency is worth on the payment day.
    const double dayRate = RequireRate(e.szWorkplaceId, e.szCurrencyId, e.dtmDate.date());
    e.Items.push_back(CashLine<TEntryCashOutItem>(
        e.szWorkplaceId, Config(own, e.szWorkplaceId, TPayableConstants::OverpaymentAccountKey()), e.szAnnotation,
        subject, second, dayRate, dayRate));
}

qint64 TPayable::AddPaymentDocument(const TEntryPayable& r, const TEntryPayablePayment& p, const TSettle& s,
                                    bool overpayment)
{
    TEntryCashOut e;
    // The document is built in full before it is handed to the cash-out manager.
    BuildPaymentCashOut(r, p, s, overpayment, e);
    auto* cashOut = CashOut();
    cashOut->AddEntry_woc(e, false);
    // The new document's transaction id is read back from the cash-out manager right after the
    // insert.
    return cashOut->GetLastTransactionId();
}

qint64 TPayable::AddRefundDocument(const TEntryPayable& r, const TEntryPayablePayment& p, const TSettle& s)
{
    auto* suppliers = Supplier();
    const QString subject = SubjectId();
    const QString own = TPayableConstants::ManagerClassName();
    TEntryCashIn e;
    // Unlike the cash-out document, the object id here uses the supplier id carried on r.
    FillHeader(e, p, suppliers->GetSupplierPayableObjectId(r.szWorkplaceId, r.szSupplierId));
    e.szCashInId = DocumentId(TCommonConstants::ReferencePrefixPPR(), p.intPaymentId);
    e.szPayerId = TCommonConstants::SystemText();
    e.szCurrencyId = p.szCurrencyId;
    // The payable's currency rate on the payment day, although the document takes the payment's
    // currency.
    e.decExchangeRate = RequireRate(r.szWorkplaceId, r.szCurrencyId, p.dtmPaymentDate.date());
    e.decAmount = Abs(s.value);

    const TAmount a = OrderFigures(r).amount;
    // Absolute values make returns, which carry negative amounts, work the same way. For example,
    // a = 1000, a discount of 100 and an amount of −990 give net 900 and VAT 90.
    const TAmount net = Abs(a - r.decDiscountAmount);
    const TAmount vat = Abs(r.decAmount) - net;
    const bool sameCurrency = Documents::SameId(p.szCurrencyId, r.szCurrencyId);
    TAmount first;
    double rate = r.decExchangeRate;
    // Three cases: a fiscal refund in the payable's currency books the VAT at the taxation rate; a
    // fiscal refund in another currency books the VAT already converted, at rate 1; any other
    // refund books the net goods at the payable's rate.
    if (s.fiscal && sameCurrency) {
        first = vat;
        rate = r.decTaxationExchangeRate;
    } else if (s.fiscal) {
        first = Times(vat, r.decTaxationExchangeRate);
        rate = 1;
    } else {
        first = net;
    }
    e.Items.push_back(CashLine<TEntryCashInItem>(
        e.szWorkplaceId, suppliers->GetSupplierPayableAccountId(e.szWorkplaceId, r.szSupplierId), e.szAnnotation,
        subject, first, rate, rate));
    const TAmount d = e.decAmount - first;
    // Any difference goes on a second line. A positive one, for example 100 received against 90
    // booked, goes to the less-payment account; a negative one goes to the overpayment account.
    if (!d.IsZero()) {
        // Rate 1 is used where the first line was already in base, so the two lines stay in the
        // same terms.
        const double dRate = s.fiscal && !sameCurrency ? 1 : e.decExchangeRate;
        e.Items.push_back(CashLine<TEntryCashInItem>(e.szWorkplaceId,
                                                     Config(own, r.szWorkplaceId,
                                                            d > TAmount() ? TPayableConstants::LessPaymentAccountKey()
                                                                          : TPayableConstants::OverpaymentAccountKey()),
                                                     e.szAnnotation, subject, d, dRate, dRate));
    }
    auto* cashIn = CashIn();
    cashIn->AddEntry_woc(e, false);
    return cashIn->GetLastTransactionId();
}

Documents::TLessPaymentJournal TPayable::LessPaymentJournal(const TEntryPayable& r)
{
    const QString& wp = r.szWorkplaceId;
    const QString own = TPayableConstants::ManagerClassName();
    auto* suppliers = Supplier();
    // When no supplier record is found, the payable's own supplier id and name fill the
    // annotation, and the nickname and party account stay empty.
    const auto supplier = suppliers->GetEntry(wp, r.szSupplierId);
    Documents::TLessPaymentJournal j;
    j.objectId = suppliers->GetSupplierPayableObjectId(wp, r.szSupplierId);
    j.typeId = Config(own, wp, TPayableConstants::LessPaymentTransactionTypeIdKey());
    j.annotation =
        TUtils::FillAnnotation(Config(own, wp, TPayableConstants::LessPaymentAnnotationKey()),
                               {{QStringLiteral("PartyId"), supplier ? supplier->szSupplierId : r.szSupplierId},
                                {QStringLiteral("PartyName"), supplier ? supplier->szSupplierName : r.szSupplierName},
                                {QStringLiteral("PartyNickname"), supplier ? supplier->szNickname : QString()},
                                {QStringLiteral("InvoiceId"), r.szInvoiceId},
                                {QStringLiteral("PoId"), r.szPOId}});
    j.partyAccountId = supplier ? supplier->szAccountId : QString();
    j.lessPaymentAccountId = Config(own, wp, TPayableConstants::LessPaymentAccountKey());
    // The rest no longer owed leaves the payable (debit) for the less-payment account (credit).
    j.partyOnDebit = true;
    return j;
}

void TPayable::GrantPaymentDiscount(const TEntryPayable& r, const TEntryPayablePayment& p)
{
    auto settlement = Settlement();
    // The shared settlement decides the discount from the due date, tax base and discount. A zero
    // result means no discount is due, so no document is made.
    const TAmount amount =
        settlement.DiscountDue(r.intPayableId, r.isReturn, r.dtmDiscountDue.date(), r.decTaxBaseAmount, r.decDiscount);
    if (amount.IsZero())
        return;
    const TSqlValue id = TSql::Int(r.intPayableId);
    // A pay-off names no account: the newest payment's is taken; without one no discount is booked.
    std::unique_ptr<TEntryPayablePayment> newest;
    // A payment id of 0 or less stands for a pay-off without a payment of its own.
    if (p.intPaymentId <= 0)
        newest = GetEntryPayment(settlement.LastPaymentId(r.intPayableId));
    TEntryPayablePayment source = newest ? *newest : p;
    // The document keeps the date of the current call even when the newest payment's data is
    // borrowed.
    source.dtmPaymentDate = p.dtmPaymentDate;
    const QString account = source.szAccountIdDiscount;
    if (account.isEmpty())
        return;

    auto* suppliers = Supplier();
    const QString supplierId = FirstColumn(TSql::Fill(kGetSupplierId, {id}));
    TEntryCashIn e;
    FillHeader(e, source, suppliers->GetSupplierPayableObjectId(r.szWorkplaceId, supplierId));
    // Received now, whatever the payment's giro status: a pending discount would never be booked.
    e.szGiroStatusId = TGiroStatusConstants::Cleared();
    // The id is built from the payment the data came from, under the discount prefix.
    e.szCashInId = DocumentId(TCommonConstants::ReferencePrefixPPD(), source.intPaymentId);
    e.szPayerId = TCommonConstants::SystemText();
    e.szAnnotation = TUtils::FillAnnotation(
        suppliers->GetSupplierDiscountAnnotation(supplierId),
        {{QStringLiteral("PartyId"), supplierId},
         {QStringLiteral("PartyName"), r.szSupplierName},
         {QStringLiteral("PartyNickname"), suppliers->GetSupplierNickname(r.szWorkplaceId, supplierId)},
         {QStringLiteral("InvoiceId"), r.szInvoiceId},
         {QStringLiteral("PoId"), r.szPOId}});
    e.szAccountId = account;
    // Booked in the payable's currency at its own rate, whatever the payment used.
    e.szCurrencyId = r.szCurrencyId;
    e.decExchangeRate = r.decExchangeRate;
    e.decAmount = amount;
    const auto supplier = suppliers->GetEntry(e.szWorkplaceId, supplierId);
    e.Items.push_back(CashLine<TEntryCashInItem>(e.szWorkplaceId, supplier ? supplier->szDiscountAccountId : QString(),
                                                 e.szAnnotation, SubjectId(), amount, r.decExchangeRate,
                                                 r.decExchangeRate));
    auto* cashIn = CashIn();
    cashIn->AddEntry_woc(e, false);
    const qint64 transactionId = cashIn->GetLastTransactionId();
    // The discount is stored against the payable only when the cash-in manager returned a real
    // transaction id.
    if (transactionId > 0)
        settlement.StoreDiscount(r.intPayableId, amount, transactionId);
}

void TPayable::ClosePaidOff(const TEntryPayable& r, const TEntryPayablePayment& p)
{
    // The PO id is read from the stored payable. Payables without an order, such as opening
    // balances, close nothing.
    const QString poId = FirstColumn(TSql::Fill(kGetPOId, {TSql::Int(r.intPayableId)}));
    if (!poId.isEmpty())
        Order()->SetStatus_woc(p.szWorkplaceId, poId, kClosed);
}

void TPayable::DeleteDiscountDocument(qint64 transactionId)
{
    CashIn()->DeleteEntry_woc(true, transactionId);
}

void TPayable::DeletePaymentDocument(qint64 paymentId)
{
    // Found by the document id derived from the payment, not by a stored transaction id.
    CashOut()->DeleteEntryByCashOutId_woc(DocumentId(TCommonConstants::ReferencePrefixPP(), paymentId));
}

void TPayable::DeleteRefundDocument(qint64 paymentId)
{
    CashIn()->DeleteEntryByCashInId_woc(DocumentId(TCommonConstants::ReferencePrefixPPR(), paymentId));
}

void TPayable::ClearPaymentDocument(qint64 transactionId)
{
    // Unlike the refund below, the payment document is cleared by its transaction id.
    CashOut()->ProcessGiro_woc(TGiroStatusConstants::Cleared(), transactionId);
}

void TPayable::ClearRefundDocument(qint64 paymentId)
{
    // The refund is looked up by its derived id. A payment without a refund document gets a
    // non-positive id and clears nothing.
    const qint64 refund = CashIn()->GetTransactionId(DocumentId(TCommonConstants::ReferencePrefixPPR(), paymentId));
    if (refund > 0)
        CashIn()->ProcessGiro_woc(TGiroStatusConstants::Cleared(), refund);
}

void TPayable::DeleteEntryPayment(const QString& workplaceId, qint64 paymentId, qint64 payableId)
{
    Documents::RunUnit(*this, [&] {
        // When the lock fails, or when the payment belongs to another payable, the call returns
        // without error and deletes nothing.
        if (!Lock(payableId))
            return;
        const auto stored = GetEntryPayment(paymentId);
        if (!stored || stored->intPayableId != payableId)
            return;
        DeletePayment(workplaceId, paymentId, payableId);
    });
}

void TPayable::CancelPayment(const QString& workplaceId, qint64 payableId)
{
    Documents::RunUnit(*this, [&] {
        // The steps run under the lock in order: the paid-off journal goes first, then the newest
        // payment only, then the discount of a non-return. The paid date is reconsidered last,
        // from the payable read afresh.
        if (!Lock(payableId))
            return;
        auto settlement = Settlement();
        RemovePaidOffJournal(payableId);
        const qint64 paymentId = settlement.LastPaymentId(payableId);
        // Only the newest payment is cancelled; earlier payments stay.
        if (paymentId > 0)
            DeletePayment(workplaceId, paymentId, payableId);
        if (!IsReturn(payableId))
            RemovePaymentDiscount(payableId);
        // A goods part still owed is open again; one the remaining payments pay stays paid.
        const auto r = ReadItem(payableId);
        if (r && r->decBalance > TAmount())
            settlement.UnsetPaidDate(payableId);
    });
}

void TPayable::UpdateStoredPayment(TEntryPayablePayment& payment, const TEntryPayablePayment& stored)
{
    // The 15 values follow kUpdatePayment's slot order. The currency, fiscal flag and cash-out
    // reference are not among them.
    ExecSQL(TSql::Fill(
        kUpdatePayment,
        {TSql::Int(payment.intPaymentId), TSql::Int(payment.intPayableId), DateValue(payment.dtmPaymentDate),
         TSql::Amount(payment.decAmount), TSql::Amount(payment.decGiroAmount), TSql::Text(payment.szGiroNumber),
         DateValue(payment.dtmDueDate), TSql::Text(payment.szWorkplaceId), TSql::Text(payment.szBankId),
         TSql::Text(payment.szGiroId), TSql::Text(payment.szGiroStatusId), TSql::Text(payment.szAccountId),
         TSql::Text(payment.szAccountIdDiscount), TSql::Text(payment.szAnnotation), TSql::Text(payment.szNote)}));
    const auto r = ReadItem(payment.intPayableId);
    // Only the document the payment has is written again; a payment without one keeps none.
    if (!r || r->isReturn || stored.intCashOutReferenceId <= 0)
        return;
    auto* cashOut = CashOut();
    const auto document = cashOut->GetEntry(stored.intCashOutReferenceId);
    if (!document)
        return;
    // The stored fiscal flag, currency and giro status win over the edited copy, so the rebuilt
    // document keeps the kind it was settled as.
    TEntryPayablePayment p = payment;
    p.isFiscalPayment = stored.isFiscalPayment;
    p.szCurrencyId = stored.szCurrencyId;
    p.szGiroStatusId = stored.szGiroStatusId;
    TSettle s;
    s.value = PaymentValue(p);
    s.fiscal = p.isFiscalPayment;
    if (s.fiscal)
        s.inBase = InBase(p);
    // Rebuilt as the settlement built it (its second item kept), then stored over the old one.
    TEntryCashOut e;
    // A non-fiscal document with more than one item must have been an overpayment, so it is
    // rebuilt as one.
    BuildPaymentCashOut(*r, p, s, document->Items.size() > 1 && !s.fiscal, e);
    // Reusing the old transaction id and journal reference makes the cash-out manager replace the
    // document instead of adding a new one.
    e.intTransactionId = document->intTransactionId;
    e.szJournalReferenceId = cashOut->GetJournalReferenceId(e.szCashOutId);
    cashOut->UpdateEntry_woc(e);
}

namespace {
// The open amounts summed per supplier (its id as stored, byte for byte) and aging bucket, in the
// order of each group's first payable: the buckets then merge them as they would merge the payables
// one by one, without a million rows crossing the wire.
constexpr const char* kAging =
    "SELECT MIN(szSupplierId) AS szSupplierId, MIN(szSupplierName) AS szSupplierName, MIN(intDueDays) AS intDueDays, "
    "SUM(decBalanceBase) AS decAmount FROM View_Report_PayableAging WHERE (szSupplierId LIKE %s OR "
    "szSupplierName LIKE %s) %s AND (ISNULL(dtmPaidDate) OR ISNULL(dtmPaidDateFiscal)) GROUP BY szWorkplaceId, "
    "CAST(szSupplierId AS BINARY), CASE WHEN intDueDays <= 0 THEN 0 WHEN intDueDays > 120 THEN 5 ELSE "
    "(intDueDays - 1) DIV 30 + 1 END ORDER BY MIN(intPayableId)";
}  // namespace

void TPayable::PrepareDataBrowerPayableAging(TQuery& dataset, const TBrowseFilter& filter)
{
    // Rows are grouped per workplace, exact supplier id and due-day bucket. Zero or fewer days
    // fall in bucket 0, over 120 days in bucket 5, and the rest in (days − 1) DIV 30 + 1. For
    // example, 45 days gives 2 and 120 days gives 4. Only payables still missing either paid date
    // are counted.
    RunAging(dataset, filter, kAging, fAging, QStringLiteral("szSupplierId"), QStringLiteral("szSupplierName"));
}

// ---- input checks of the operations other areas call from code

void TPayable::RequireOrder(const TEntryPayable& entry)
{
    // A blank or whitespace PO id skips the check. Otherwise the order must exist in the entry's
    // workplace, or the text loaded by LoadTexts is thrown.
    if (!entry.szPOId.trimmed().isEmpty() && !Order()->IsEntryExist(entry.szWorkplaceId, entry.szPOId))
        throw EAppError(fPOIdCannotBeFound);
}
