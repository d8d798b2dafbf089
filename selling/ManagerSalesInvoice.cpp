/*
 * Manages sales invoices: it checks an invoice's values, reads invoices and their lines from
 * database views, and writes them through stored procedures inside one unit of work per change. An
 * add checks and locks the customer's deposit balance, draws the invoice number, writes the header
 * and the lines, then records which deposit rows the invoice used and books a journal for that
 * deposit. An update or a delete is refused once a receivable names the invoice. Otherwise it
 * first locks the stored invoice row and then rewrites or removes the lines, the deposit usages
 * and the journal. The tax invoice number is given once per invoice under the same row lock.
 */
#include "selling/ManagerSalesInvoice.h"
#include "selling/OrderManager.h"

#include <algorithm>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashAdvance.h"
#include "cash/InterfaceDepositBalance.h"
#include "documents/DocumentServices.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "ledger/InterfaceJournal.h"
#include "selling/InterfaceCustomer.h"
#include "selling/InterfaceReceivable.h"

namespace {
// The keyword fills the first four placeholders and is matched against number, date, customer id
// and customer name. The fifth placeholder takes the filter's own conditions. Rows come newest
// first, with ties broken by invoice number.
constexpr const char* kBrowse =
    "SELECT szWorkplaceId, szSIId, isReturn, szStatusId, dtmDate, szCustomerId, szCustomerName, szJournalReferenceId "
    "FROM View_SalesInvoice_SalesInvoice WHERE (szSIId LIKE %s OR dtmDate LIKE %s OR szCustomerId LIKE %s OR "
    "szCustomerName LIKE %s) %s ORDER BY dtmDate DESC, szSIId DESC";
constexpr const char* kGetEntry =
    "SELECT * FROM View_SalesInvoice_SalesInvoice WHERE szWorkplaceId = %s AND szSIId = %s";
// Lines come back in intOrderId order, so readers see them in the order they were written.
constexpr const char* kGetItems =
    "SELECT * FROM View_SalesInvoice_SalesInvoiceItem WHERE szWorkplaceId = %s AND szSIId = %s ORDER BY intOrderId "
    "ASC";
// The result column is named isExist because IsEntryExist reads the flag by that name.
constexpr const char* kIsEntryExist = "SELECT SalesInvoice_IsEntryExist(%s, %s) AS isExist";
constexpr const char* kCalculateCogs = "SELECT SalesInvoice_CalculateCOGS(%s, %s)";
constexpr const char* kGetPOId = "SELECT SalesInvoice_GetPOId(%s, %s)";
constexpr const char* kGetSOId = "SELECT SalesInvoice_GetSOId(%s, %s)";
constexpr const char* kCalculateAmount = "SELECT SalesInvoice_CalculateAmount(%s, %s)";
constexpr const char* kGetTaxRate = "SELECT SalesInvoice_GetTaxRate(%s, %s)";
constexpr const char* kGetDeposit = "SELECT SalesInvoice_GetDeposit(%s, %s)";
constexpr const char* kGetDiscount = "SELECT SalesInvoice_GetDiscount(%s, %s)";
// Takes 26 values, filled from AddValues in the field order of kSalesInvoiceFields.
constexpr const char* kAddEntry =
    "CALL SalesInvoice_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, \"%s\", %s, %s, \"%s\", "
    "\"%s\", \"%s\", \"%s\", \"%s\", \"%s\", \"%s\", %s, %s)";
constexpr const char* kAddEntryItems =
    "CALL SalesInvoice_AddEntryItems(%s, %s, %s, %s, \"%s\", %s, %s, %s, \"%s\", \"%s\", %s, %s, %s, %s)";
constexpr const char* kUpdateCogsField = "CALL SalesInvoice_UpdateCOGSField(%s, %s)";
// Takes 23 values: the add's 26 less the three that UpdateValues removes.
constexpr const char* kUpdateEntry =
    "CALL SalesInvoice_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, \"%s\", %s, %s, \"%s\", \"%s\", "
    "\"%s\", \"%s\", \"%s\", \"%s\", %s, %s)";
constexpr const char* kDeleteEntryItems = "CALL SalesInvoice_DeleteEntryItems(%s, %s)";
constexpr const char* kDeleteEntry = "CALL SalesInvoice_DeleteEntry(%s, %s)";
constexpr const char* kSetStatus = "CALL SalesInvoice_SetStatus(%s, %s, %s)";
constexpr const char* kGetJournalReference = "SELECT SalesInvoice_GetJournalReferenceId(%s, %s)";
constexpr const char* kGetTaxInvoiceId = "SELECT SalesInvoice_GetTaxInvoiceId(%s, %s)";
constexpr const char* kUpdateTaxInvoiceId = "CALL SalesInvoice_UpdateTaxInvoiceId(%s, %s, %s)";
constexpr const char* kGetDate = "SELECT SalesInvoice_GetDate(%s, %s)";
// Read through OwnInsertId right after the header is added, to get the new invoice's order id.
constexpr const char* kLastOrderId = "SELECT SalesInvoice_GetLastOrderId()";
constexpr const char* kGetOrderId = "SELECT SalesInvoice_GetOrderId(%s, %s)";
// Usages are keyed by the invoice's intOrderId, not by its number, so every reader must first
// resolve that order id.
constexpr const char* kGetUsages = "SELECT * FROM View_SalesInvoice_DepositUsage WHERE intOrderId = %s";
constexpr const char* kAddUsage = "CALL SalesInvoiceDepositUsage_AddEntry(%s, %s, \"%s\", \"%s\")";
// The journal reference is stored against the invoice's order id, not its number.
constexpr const char* kUpdateJournalReference = "CALL SalesInvoice_UpdateJournalReferenceId(%s, %s)";
// Under this lock an update, a delete and the tax invoice number of one invoice follow each other.
constexpr const char* kLockInvoice =
    "SELECT szStatusId, szCustomerId, szCurrencyId, decDeposit, szJournalReferenceId FROM CRV_AR_SalesInvoice "
    "WHERE szWorkplaceId = %s AND szSIId = %s FOR UPDATE";

// The receivable's settings the invoice journal books with (owner "TReceivable").
const QString kTransactionTypeKey = QStringLiteral("Transaction type id for receivable");
// These keys are read with the receivable manager as owner, in BuildJournal's single GetConfigs
// call.
const QString kOutputVatAccountKey = QStringLiteral("Account id for output Value Added Tax (VAT)");
const QString kVatAnnotationKey = QStringLiteral("Annotation for VAT journal entry");
const QString kCogsAccountKey = QStringLiteral("Account id for Cost of Goods Sold (COGS)");
const QString kCogsOpponentAccountKey = QStringLiteral("Account id for COGS's opponent");

// The invoice journal's fixed line numbers: a line that is absent leaves its number unused.
enum TJournalLine { jlDeposit = 1, jlSales = 2, jlTax = 3, jlExchange = 4, jlCogs = 5, jlCogsOpponent = 6 };

// Invoice lines are held as TEntryDocumentItem, so reading the VAT flag or the reference ids needs
// the sales line type. Any other line type throws instead of going on with a null pointer.
TEntrySalesInvoiceItem* InvoiceLine(const std::unique_ptr<TEntryDocumentItem>& line)
{
    auto* item = dynamic_cast<TEntrySalesInvoiceItem*>(line.get());
    if (!item)
        throw EAppError(QStringLiteral("A sales invoice line must be a sales invoice item."));
    return item;
}

// A line's id field as the integer the procedure takes: empty is 0, anything else a whole number.
qint64 LineId(const QString& text)
{
    // Whitespace is trimmed first: " 12 " gives 12, "" or "  " gives 0, and "1.5" or "abc" throws
    // with the untrimmed text.
    const QString id = text.trimmed();
    if (id.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    if (!ok)
        throw EAppError(QStringLiteral("'%1' is not a valid integer value.").arg(text));
    return value;
}

// Every amount in this file is rounded through the journal builder, so the invoice figures and the
// journal figures round alike.
TAmount Round(double value)
{
    return Documents::TJournalBuilder::Round(value);
}

// The message with its first "%s" filled.
QString Fill(QString text, const QString& value)
{
    // Only the first "%s" is replaced. For example, "Balance %s" with "USD 300.00" gives "Balance
    // USD 300.00". Text without "%s" comes back unchanged.
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}

// The values follow kSalesInvoiceFields. The seventh value is replaced by the date part alone, so
// the time of dtmDate is never sent.
std::vector<TSqlValue> AddValues(const TEntrySalesInvoice& e)
{
    std::vector<TSqlValue> values = kSalesInvoiceFields.Values(e);
    values[6] = TSql::Date(e.dtmDate.date());
    return values;
}

// The add's values without the return flag, the status and the deposit.
std::vector<TSqlValue> UpdateValues(const TEntrySalesInvoice& e)
{
    // Starts from the add's values, so any change to AddValues also reaches the update.
    std::vector<TSqlValue> values = AddValues(e);
    // The later index is erased first: if positions 2 and 3 went first, the value at 23 would have
    // moved down to 21.
    values.erase(values.begin() + 23);
    // Removes the values at indexes 2 and 3. With index 23 already gone, 26 values become 23,
    // matching kUpdateEntry's placeholders.
    values.erase(values.begin() + 2, values.begin() + 4);
    return values;
}
}  // namespace

REGISTER_MANAGER(TSalesInvoice)

void TSalesInvoice::LoadTexts()
{
    // The base texts load first. Each message below is looked up once here and then reused by
    // every check.
    ISalesInvoice::LoadTexts();
    fInvoiceHasBeenUsed = Text(TSalesInvoiceConstants::InvoiceHasBeenUsedMessage());
    fJournalEntryNotFound = Text(TSalesInvoiceConstants::JournalEntryNotFoundMessage());
    fInsufficientDepositBalance = Text(TSalesInvoiceConstants::InsufficientDepositBalanceMessage());
    fInvalidForeignCurrencyRate = Text(TSalesInvoiceConstants::InvalidForeignCurrencyRateMessage());
    fDepositAboveInvoice = Text(DepositAboveInvoiceKey());
    fDepositPartyChanged = Text(DepositPartyChangedKey());
    fInvoiceCanceled = Text(InvoiceCanceledKey());
    fFinancialYearIsNotANumber = Text(TSalesInvoiceConstants::FinancialYearIsNotANumberMessage());
    // Order matters: quantity, price, range, matching how RequireValues uses fLineTexts.
    fLineTexts = {Text(TSalesInvoiceConstants::QtyMustBePositiveKey()),
                  Text(TSalesInvoiceConstants::UnitPriceMustBePositiveKey()), Text(Documents::AmountOutOfRangeKey())};
    fUnitPriceMustBeDefined = Text(TSalesInvoiceConstants::UnitPriceMustBeDefinedKey());
    fDiscountMustBePositive = Text(TSalesInvoiceConstants::DiscountQtyUnitPriceMustBePositiveKey());
    fNegotiationRateMustBeDefined = Text(TSalesInvoiceConstants::NegotiationRateMustBeDefinedKey());
    fExchangeRateMustBeDefined = Text(TSalesInvoiceConstants::ExchangeRateMustBeDefinedKey());
}

void TSalesInvoice::RequireValues(const TEntrySalesInvoice& entry)
{
    // The negotiation rate is required for every invoice, whatever its currency.
    Documents::RequireRate(entry.decNegotiationExchangeRate, fNegotiationRateMustBeDefined);
    // An invoice in the base currency carries 1 for both rates.
    if (!Documents::IsBaseCurrency(*Configuration(), entry.szWorkplaceId, entry.szCurrencyId))
        Documents::RequireDocumentRates(entry.decExchangeRate, entry.decTaxationExchangeRate, entry.decTaxRate != 0,
                                        fExchangeRateMustBeDefined);
    // A line whose text contains this qualifier is treated as a discount line, both here and in
    // CalculateAmountTaxBaseDiscount.
    const QString qualifier =
        Config(TCommonConstants::ConfigurationOwner(), entry.szWorkplaceId, TCommonConstants::DiscountQualifierKey());
    for (const auto& item : entry.Items) {
        if (item->ContainsText(qualifier)) {
            // A discount line may be left at 0, as its dialog leaves it when the reference goes.
            if (item->decQty != 0)
                Documents::RequireQuantity(item->decQty, fDiscountMustBePositive);
            Documents::RequirePrice(item->decUnitPrice, fDiscountMustBePositive);
        } else {
            Documents::RequireQuantity(item->decQty, fLineTexts.quantity);
            // A price of 0 gets its own message before the general price check runs.
            if (item->decUnitPrice.IsZero())
                throw EAppError(fUnitPriceMustBeDefined);
            Documents::RequirePrice(item->decUnitPrice, fLineTexts.price);
        }
        // The line amount is quantity × price × negotiation rate.
        Documents::RequireValue(item->decUnitPrice, item->decQty * entry.decNegotiationExchangeRate, fLineTexts.range);
    }
}

// Each helper below asks the factory again on every call; the manager keeps no pointer to another
// manager.
IConfiguration* TSalesInvoice::Configuration()
{
    return Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
}

ICustomer* TSalesInvoice::Customer()
{
    return Factory()->Get<ICustomer>(TCustomerConstants::ManagerClassName());
}

IDepositBalance* TSalesInvoice::DepositBalance()
{
    return Factory()->Get<IDepositBalance>(TDepositBalanceConstants::ManagerClassName());
}

IJournal* TSalesInvoice::Journal()
{
    return Factory()->Get<IJournal>(TJournalConstants::ManagerClassName());
}

QString TSalesInvoice::Config(const QString& owner, const QString& workplaceId, const QString& key)
{
    return Configuration()->GetConfig(owner, workplaceId, key);
}

// Gives an empty string when the query returns no row.
QString TSalesInvoice::FirstColumn(const QString& sql)
{
    const auto q = OpenQuery(sql);
    return q->Eof() ? QString() : q->Fields(0).AsString();
}

// Gives a default TAmount when the query returns no row.
TAmount TSalesInvoice::SelectAmount(const QString& sql)
{
    const auto q = OpenQuery(sql);
    return q->Eof() ? TAmount() : q->Fields(0).AsAmount();
}

// ---- reading

void TSalesInvoice::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    // One keyword value is bound to all four LIKE places.
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, k, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

std::unique_ptr<TEntrySalesInvoice> TSalesInvoice::GetEntry(const QString& workplaceId, const QString& siId)
{
    // A missing header gives null, and then no line query runs.
    auto entry = ReadEntry(kSalesInvoiceFields, TSql::Fill(kGetEntry, {TSql::Text(workplaceId), TSql::Text(siId)}));
    if (!entry)
        return nullptr;
    auto q = OpenQuery(TSql::Fill(kGetItems, {TSql::Text(entry->szWorkplaceId), TSql::Text(entry->Key)}));
    for (q->First(); !q->Eof(); q->Next()) {
        // The stored amount is replaced by the computed one below. For example, qty 3, price 2.50
        // and negotiation rate 1 give 7.50.
        auto line = kSalesInvoiceItemFields.FromRow(*q);
        // One rounding of the whole product, so that every reader of the lines sees the same amount.
        line->decAmount = Round(line->decQty * line->decUnitPrice.ToDouble() * entry->decNegotiationExchangeRate);
        entry->Items.push_back(std::move(line));
    }
    return entry;
}

bool TSalesInvoice::IsEntryExist(const QString& workplaceId, const QString& siId)
{
    // Reads the isExist column named in kIsEntryExist.
    return SelectFlag(TSql::Fill(kIsEntryExist, {TSql::Text(workplaceId), TSql::Text(siId)}),
                      QStringLiteral("isExist"));
}

TAmount TSalesInvoice::CalculateCogs(const QString& workplaceId, const QString& siId)
{
    return SelectAmount(TSql::Fill(kCalculateCogs, {TSql::Text(workplaceId), TSql::Text(siId)}));
}

QString TSalesInvoice::GetPOId(const QString& workplaceId, const QString& siId)
{
    return FirstColumn(TSql::Fill(kGetPOId, {TSql::Text(workplaceId), TSql::Text(siId)}));
}

QString TSalesInvoice::GetSOId(const QString& workplaceId, const QString& siId)
{
    return FirstColumn(TSql::Fill(kGetSOId, {TSql::Text(workplaceId), TSql::Text(siId)}));
}

TAmount TSalesInvoice::CalculateAmountExcludingTax(const QString& workplaceId, const QString& siId)
{
    return SelectAmount(TSql::Fill(kCalculateAmount, {TSql::Text(workplaceId), TSql::Text(siId)}));
}

TAmount TSalesInvoice::GetTaxRate(const QString& workplaceId, const QString& siId)
{
    return SelectAmount(TSql::Fill(kGetTaxRate, {TSql::Text(workplaceId), TSql::Text(siId)}));
}

TAmount TSalesInvoice::GetDeposit(const QString& workplaceId, const QString& siId)
{
    return SelectAmount(TSql::Fill(kGetDeposit, {TSql::Text(workplaceId), TSql::Text(siId)}));
}

TAmount TSalesInvoice::GetDiscount(const QString& workplaceId, const QString& siId)
{
    return SelectAmount(TSql::Fill(kGetDiscount, {TSql::Text(workplaceId), TSql::Text(siId)}));
}

// Adds onto the caller's three values without resetting them, so the caller must start them at 0.
// An invoice that cannot be found leaves all three unchanged.
void TSalesInvoice::CalculateAmountTaxBaseDiscount(TAmount& amount, TAmount& taxBase, TAmount& discount,
                                                   const QString& workplaceId, const QString& siId)
{
    const auto entry = GetEntry(workplaceId, siId);
    if (!entry)
        return;
    const QString qualifier =
        Config(TCommonConstants::ConfigurationOwner(), workplaceId, TCommonConstants::DiscountQualifierKey());
    for (const auto& item : entry->Items) {
        if (item->ContainsText(qualifier)) {
            // Discount lines count only toward the discount, never toward the amount or the tax
            // base.
            discount += item->decAmount;
            continue;
        }
        amount += item->decAmount;
        // Only VAT-subject lines join the tax base. For example, lines of 100 (VAT), 50 (no VAT)
        // and a discount line of 10 give amount 150, tax base 100 and discount 10.
        if (InvoiceLine(item)->isVATSubject)
            taxBase += item->decAmount;
    }
}

// ---- checks shared by the writes

void TSalesInvoice::RefuseWhenUsed(const QString& siId)
{
    // Until the receivables are built no receivable can refer to an invoice.
    if (!TManagerRegistry::Find(TReceivableConstants::ManagerClassName()))
        return;
    // An invoice named by any receivable can no longer be changed or deleted.
    if (Factory()->Get<IReceivable>(TReceivableConstants::ManagerClassName())->IsEntryExistByInvoiceId(siId))
        throw EAppError(fInvoiceHasBeenUsed);
}

// The FOR UPDATE lock holds the row until the unit ends. With no row, found stays false and every
// other field stays empty.
TSalesInvoice::TStored TSalesInvoice::LockStored(const QString& workplaceId, const QString& siId)
{
    TStored stored;
    const auto q = OpenQuery(TSql::Fill(kLockInvoice, {TSql::Text(workplaceId), TSql::Text(siId)}));
    if (q->Eof())
        return stored;
    stored.found = true;
    stored.szStatusId = q->FieldByName(QStringLiteral("szStatusId")).AsString();
    stored.szCustomerId = q->FieldByName(QStringLiteral("szCustomerId")).AsString();
    stored.szCurrencyId = q->FieldByName(QStringLiteral("szCurrencyId")).AsString();
    stored.decDeposit = q->FieldByName(QStringLiteral("decDeposit")).AsAmount();
    stored.szJournalReferenceId = q->FieldByName(QStringLiteral("szJournalReferenceId")).AsString();
    return stored;
}

// Lets no deposit exceed what the invoice asks: the amount less discount, plus tax when the
// deposit includes tax. Tax is never added for a bonded-zone customer.
void TSalesInvoice::RequireDepositWithinInvoice(const TEntrySalesInvoice& entry, TAmount deposit)
{
    // A deposit of 0 or below has nothing to check.
    if (deposit <= TAmount())
        return;
    // For example, amount 1000 and discount 100 give a limit of 900. With a tax base of 900 at
    // rate 0.1, a tax-inclusive deposit gets a limit of 990.
    TAmount limit = entry.decAmount - entry.decDiscount;
    if (entry.isDepositIncludingTaxPayment && !Customer()->IsBondedZone(entry.szCustomerId))
        limit += Round(entry.decTaxBase.ToDouble() * entry.decTaxRate);
    if (deposit > limit)
        throw EAppError(fDepositAboveInvoice);
}

// Writes every line under entry.Key, so the key must already hold the drawn or existing number.
void TSalesInvoice::AddItems(TEntrySalesInvoice& entry)
{
    for (const auto& item : entry.Items) {
        auto* line = InvoiceLine(item);
        // Without a reference document, each line's reference is forced to "0". This also changes
        // the caller's line.
        if (entry.szReferenceId.isEmpty())
            line->intItemReferenceId = QStringLiteral("0");
        ExecSQL(TSql::Fill(
            kAddEntryItems,
            {TSql::Text(line->szWorkplaceId), TSql::Text(entry.Key), TSql::Int(LineId(line->intStockId)),
             TSql::Text(line->szProductId), TSql::Decimal(line->decQty), TSql::Text(line->szUomClassId),
             TSql::Text(line->szUomId), TSql::Text(line->szCurrencyId), TSql::Amount(line->decUnitPrice),
             TSql::Amount(line->decStockPrice), TSql::Bool(line->isVATSubject), TSql::Text(line->szCategoryItemIdList),
             TSql::Int(LineId(line->intItemReferenceId)), TSql::Int(LineId(line->intItemSOReferenceId))}));
    }
    // Runs once after every line is written, so it sees the full set of lines.
    ExecSQL(TSql::Fill(kUpdateCogsField, {TSql::Text(entry.szWorkplaceId), TSql::Text(entry.Key)}));
}

// ---- adding

void TSalesInvoice::AddEntry(TEntrySalesInvoice& entry)
{
    // Values are checked before the unit starts, so a refused invoice opens no transaction.
    RequireValues(entry);
    // The key and order id are overwritten inside the unit; these copies let restore put back what
    // the caller sent.
    const QString incomingId = entry.Key;
    const QString incomingOrderId = entry.intOrderId;
    const auto restore = [&] {
        entry.Key = incomingId;
        entry.intOrderId = incomingOrderId;
    };
    // A failed add leaves the caller's record as it came; the number goes back with the rollback.
    try {
        Documents::RunUnit(
            *this,
            [&] {
                OrderManagerTools::UseBaseCurrencyRates(*this, entry);
                RequireDepositWithinInvoice(entry, entry.decDeposit);
                const QString keyId = Config(ClassName(), entry.szWorkplaceId,
                                             entry.isReturn ? TSalesInvoiceConstants::FlexibleKeyIdReturnKey()
                                                            : TSalesInvoiceConstants::FlexibleKeyIdKey());
                // The deposit is locked and checked before the number is drawn: the series is held
                // only while the invoice is written, and a refused invoice draws none.
                const bool usesDeposit = entry.decDeposit > TAmount();
                if (usesDeposit)
                    CheckDepositBalance(entry);
                QString number;
                GenerateFlexibleKey(entry.szWorkplaceId, keyId, number, entry.dtmDate.date());
                entry.Key = number;
                ExecSQL(TSql::Fill(kAddEntry, AddValues(entry)));
                AddItems(entry);
                if (!usesDeposit)
                    return;
                AddDepositUsages(entry);
                // An empty user id is passed when no user is signed in.
                AddJournal(entry, CurrentUser() ? CurrentUser()->szUserId : QString());
            },
            restore);
    } catch (...) {
        restore();
        throw;
    }
}

// ---- the deposit

void TSalesInvoice::CheckDepositBalance(const TEntrySalesInvoice& entry)
{
    // Read inside the unit: the deposit rows stay locked until the usages are written, so a second
    // invoice on the same deposit waits and then sees what is left.
    const TAmount balance =
        DepositBalance()->GetCustomerBalance(entry.szWorkplaceId, entry.szCustomerId, entry.szCurrencyId);
    // For example, a balance of 300 against a deposit of 500 refuses the invoice, with "USD
    // 300.00" (two decimals) filled into the message.
    if (balance < entry.decDeposit)
        throw EAppError(
            Fill(fInsufficientDepositBalance,
                 QStringLiteral("%1 %2").arg(entry.szCurrencyId,
                                             TUtils::RoundCurrencyToText(QStringLiteral("#,##0.00"), 2, balance))));
}

void TSalesInvoice::AddDepositUsages(TEntrySalesInvoice& entry)
{
    // Always the invoice just added: an order id the caller's record brought along belongs to
    // another invoice, whose usages must stay as they are.
    entry.intOrderId = QString::number(Documents::OwnInsertId(*this, QString::fromLatin1(kLastOrderId)));
    // The balance manager draws the deposit from the customer's rows in this currency. For each
    // row and the amount taken from it, TakeFromRow is called.
    DepositBalance()->DepositBalanceLoop_woc(
        entry.intOrderId, entry.szWorkplaceId, entry.szCustomerId, entry.szCurrencyId, entry.decDeposit,
        [this](IDepositBalance*, const QString& orderId, const QString& workplaceId, const QString& customerId,
               const QString& currencyId, const TEntryDepositBalance& row,
               TAmount taken) { TakeFromRow(orderId, workplaceId, customerId, currencyId, row, taken); });
}

void TSalesInvoice::TakeFromRow(const QString& orderId, const QString& workplaceId, const QString& customerId,
                                const QString& currencyId, const TEntryDepositBalance& row, TAmount taken)
{
    // Each usage records the row's currency and rate, so the journal and a later delete can value
    // it and return it to the same row.
    ExecSQL(TSql::Fill(kAddUsage, {TSql::Int(LineId(orderId)), TSql::Text(row.szCurrencyId),
                                   TSql::Decimal(row.decExchangeRate), TSql::Amount(taken)}));
    // The row is lowered by what was taken: a row of 400 with 150 taken is left at 250.
    DepositBalance()->UpdateEntry_woc(workplaceId, customerId, currencyId, row.decExchangeRate, row.decAmount - taken);
}

// Must run while the invoice row still exists, because the order id is read from the invoice
// itself.
void TSalesInvoice::GiveDepositsBack(const QString& workplaceId, const QString& siId)
{
    const qint64 orderId = LineId(FirstColumn(TSql::Fill(kGetOrderId, {TSql::Text(workplaceId), TSql::Text(siId)})));
    const auto usages = ReadList(kSalesInvoiceDepositUsageFields, TSql::Fill(kGetUsages, {TSql::Int(orderId)}));
    // An invoice with no usage list gives nothing back.
    if (!usages)
        return;
    auto* deposits = DepositBalance();
    for (const auto& usage : *usages) {
        // Each usage goes back to the row of its own customer, currency and rate: a row at 250
        // with a usage of 150 returns to 400.
        const TAmount held =
            deposits->GetAmount(workplaceId, usage->szCustomerId, usage->szCurrencyId, usage->decExchangeRate);
        deposits->UpdateEntry_woc(workplaceId, usage->szCustomerId, usage->szCurrencyId, usage->decExchangeRate,
                                  held + usage->decAmount);
    }
}

// ---- the invoice journal

std::unique_ptr<TEntryJournal> TSalesInvoice::BuildJournal(const TEntrySalesInvoice& entry, TAmount deposit,
                                                           const QString& userId)
{
    const QString& wp = entry.szWorkplaceId;
    const QString receivable = TReceivableConstants::ManagerClassName();
    const QString common = TCommonConstants::ConfigurationOwner();
    // Positions matter: 0 is the deposit account, 1 the transaction type, 2 the output VAT
    // account, 3 the VAT annotation, 4 the COGS account, 5 the COGS opponent account, and 6 the
    // subject.
    const QStringList settings = Configuration()->GetConfigs(
        wp, {{TCashAdvanceConstants::ManagerClassName(), TCashAdvanceConstants::AccountKey()},
             {receivable, kTransactionTypeKey},
             {receivable, kOutputVatAccountKey},
             {receivable, kVatAnnotationKey},
             {receivable, kCogsAccountKey},
             {receivable, kCogsOpponentAccountKey},
             {common, TCommonConstants::DefaultIdForTheSubjectKey()}});
    const QString& depositAccount = settings[0];
    const QString& typeId = settings[1];
    const QString& subjectId = settings[6];
    // The exchange difference goes to the account of the user's own workplace.
    const QString exchangeAccount = Config(common, CurrentUser() ? CurrentUser()->szWorkplaceId : wp,
                                           TCommonConstants::CurrencyGainLostAccountIdKey());

    auto* customers = Customer();
    const QString nickname = customers->GetCustomerNickname(wp, entry.szCustomerId);
    // The customer's stored name is used only when the invoice carries none.
    const QString name =
        entry.szCustomerName.isEmpty() ? customers->GetCustomerName(entry.szCustomerId) : entry.szCustomerName;
    // These pairs fill the placeholders of the customer's journal annotation and of the VAT
    // annotation.
    const QList<std::pair<QString, QString>> values = {{QStringLiteral("PartyId"), entry.szCustomerId},
                                                       {QStringLiteral("PartyName"), name},
                                                       {QStringLiteral("PartyNickname"), nickname},
                                                       {QStringLiteral("InvoiceId"), entry.Key},
                                                       {QStringLiteral("SoId"), GetSOId(wp, entry.Key)}};
    const QString annotation =
        TUtils::FillAnnotation(customers->GetCustomerJournalAnnotation(entry.szCustomerId), values);
    const bool bonded = customers->IsBondedZone(entry.szCustomerId);

    // The journal is booked on the customer's receivable object, dated with the invoice date.
    Documents::TJournalBuilder journal(wp, entry.dtmDate.date(),
                                       customers->GetCustomerReceivableObjectId(entry.szCustomerId), typeId, userId);
    // A line of 0 books nothing and the ledger refuses it: it is left out, its number unused.
    const auto line = [&](TJournalLine number, const QString& account, TAmount amount, bool debit,
                          const QString& text) {
        if (amount.IsZero())
            return;
        auto& item = journal.Line(wp, account, wp, subjectId, number, text);
        (debit ? item.decDebit : item.decCredit) = amount;
    };

    // The deposit at the rates of the rows it came from.
    const qint64 orderId = entry.intOrderId.isEmpty()
                               ? LineId(FirstColumn(TSql::Fill(kGetOrderId, {TSql::Text(wp), TSql::Text(entry.Key)})))
                               : LineId(entry.intOrderId);
    // Each usage is converted at its own row's rate and the results are summed. For example, 100
    // at 1.5 plus 50 at 1.4 gives a debit of 220.
    TAmount used;
    if (const auto usages = ReadList(kSalesInvoiceDepositUsageFields, TSql::Fill(kGetUsages, {TSql::Int(orderId)})))
        for (const auto& usage : *usages)
            used += Round(usage->decAmount.ToDouble() * usage->decExchangeRate);
    line(jlDeposit, depositAccount, used, true, annotation);

    // The sales credit is capped at the deposit. For example, amount 1000, discount 100 and
    // deposit 950 give goods of 900, which is then converted at the invoice rate.
    const TAmount goods = std::min(entry.decAmount - entry.decDiscount, deposit);
    line(jlSales, customers->GetCustomerOpponentAccountId(entry.szCustomerId),
         Round(goods.ToDouble() * entry.decExchangeRate), false, annotation);

    // Uses the amount computed from the stored lines, so the items must already be written when
    // the journal is built.
    const TAmount net = CalculateAmountExcludingTax(wp, entry.Key) - entry.decDiscount;
    const TAmount tax = Round(entry.decTaxBase.ToDouble() * entry.decTaxRate);
    // A tax line appears only when the deposit goes beyond the net amount without going beyond net
    // plus tax. For example, net 900, tax 90 and deposit 950 credit 50 at the taxation rate. No
    // tax line is written for bonded customers.
    if (!bonded && net < deposit && deposit <= net + tax)
        line(jlTax, settings[2], Round((deposit - net).ToDouble() * entry.decTaxationExchangeRate), false,
             TUtils::FillAnnotation(settings[3], values));

    // Whatever difference the deposit, sales and tax lines leave is posted to the exchange account
    // as line jlExchange. This comes from converting the deposit at the rows' rates and the sales
    // at the invoice rate.
    journal.Balance(journal.Imbalance(), wp, exchangeAccount, wp, subjectId, jlExchange, annotation);

    // COGS is booked only once the deposit covers the whole invoice: net plus tax, or net alone
    // for a bonded customer.
    if (deposit >= net + tax || (bonded && deposit >= net)) {
        const TAmount cogs = CalculateCogs(wp, entry.Key);
        line(jlCogs, settings[4], cogs, true, annotation);
        line(jlCogsOpponent, settings[5], cogs, false, annotation);
    }
    // Ownership of the built journal passes to the caller.
    return journal.Take();
}

// Must run after AddDepositUsages: the reference is stored under entry.intOrderId, which that step
// sets.
void TSalesInvoice::AddJournal(const TEntrySalesInvoice& entry, const QString& userId)
{
    auto journal = BuildJournal(entry, entry.decDeposit, userId);
    const QString reference = Documents::BookJournal(*Journal(), *journal, userId);
    ExecSQL(TSql::Fill(kUpdateJournalReference, {TSql::Int(LineId(entry.intOrderId)), TSql::Text(reference)}));
}

void TSalesInvoice::UpdateJournal(const TEntrySalesInvoice& entry, TAmount deposit, const TJournalKey& key,
                                  const QString& userId)
{
    auto journal = BuildJournal(entry, deposit, userId);
    // If the date, object and type still fit the stored key, the journal is renumbered under its
    // old sequence and updated in place.
    if (Documents::KeepsKey(key, journal->dtmDate, journal->szObjectId, journal->szTranscTypeId)) {
        Documents::Renumber(*journal, key.intSequence);
        Journal()->UpdateEntry_woc(*journal, userId);
        return;
    }
    // A new date names another journal: the old one goes and the rebuilt one is numbered under
    // its own key, so that no other journal's lines are overwritten.
    Journal()->DeleteEntry_woc(key);
    const QString reference = Documents::BookJournal(*Journal(), *journal, userId);
    const QString orderId =
        FirstColumn(TSql::Fill(kGetOrderId, {TSql::Text(entry.szWorkplaceId), TSql::Text(entry.Key)}));
    // The new reference is stored against the invoice's order id, read from the database because
    // the entry may not carry it.
    ExecSQL(TSql::Fill(kUpdateJournalReference, {TSql::Int(LineId(orderId)), TSql::Text(reference)}));
}

// ---- updating and deleting

void TSalesInvoice::UpdateEntry(TEntrySalesInvoice& entry, const QString& userId)
{
    RequireValues(entry);
    // Both checks run before the unit, so a refusal opens no transaction.
    RefuseWhenUsed(entry.Key);
    Documents::RunUnit(*this, [&] {
        // Locked before anything else is read, so that a concurrent update, delete or tax
        // numbering of this invoice waits.
        const TStored stored = LockStored(entry.szWorkplaceId, entry.Key);
        OrderManagerTools::UseBaseCurrencyRates(*this, entry);
        // Canceled is matched without regard to case. A missing row has an empty status and is not
        // refused here.
        if (stored.found && stored.szStatusId.compare(QLatin1String("Canceled"), Qt::CaseInsensitive) == 0)
            throw EAppError(fInvoiceCanceled);
        const QString reference =
            FirstColumn(TSql::Fill(kGetJournalReference, {TSql::Text(entry.szWorkplaceId), TSql::Text(entry.Key)}));
        TJournalKey key;
        // When this returns false, the update below leaves every journal untouched.
        const bool hasJournal =
            Documents::StoredJournal(*Journal(), entry.szWorkplaceId, reference, key, fJournalEntryNotFound);
        // Compares the stored deposit, not the entry's: UpdateValues drops the deposit, so the
        // amount written by the add stays and is the one the journal is rebuilt with.
        if (stored.decDeposit > TAmount()) {
            // The usages and the deposit rows stay as the add wrote them: they belong to this
            // customer's deposit in this currency.
            if (entry.szCustomerId != stored.szCustomerId || entry.szCurrencyId != stored.szCurrencyId)
                throw EAppError(fDepositPartyChanged);
            RequireDepositWithinInvoice(entry, stored.decDeposit);
        }
        ExecSQL(TSql::Fill(kUpdateEntry, UpdateValues(entry)));
        // The lines are replaced as a whole: all are deleted, then AddItems writes the entry's
        // lines and recomputes COGS.
        ExecSQL(TSql::Fill(kDeleteEntryItems, {TSql::Text(entry.szWorkplaceId), TSql::Text(entry.Key)}));
        AddItems(entry);
        if (hasJournal)
            UpdateJournal(entry, stored.decDeposit, key, userId);
    });
}

void TSalesInvoice::DeleteEntry(const QString& workplaceId, const QString& siId, const QString& journalReferenceId)
{
    // The refusal comes before the lock, so a used invoice is never locked.
    RefuseWhenUsed(siId);
    Documents::RunUnit(*this, [&] {
        const TStored stored = LockStored(workplaceId, siId);
        // An invoice that is already gone is treated as deleted.
        if (!stored.found)
            return;
        // The stored reference names the journal the invoice owns now; the list row's may be older.
        const QString reference =
            stored.szJournalReferenceId.isEmpty() ? journalReferenceId : stored.szJournalReferenceId;
        TJournalKey key;
        const bool hasJournal =
            Documents::StoredJournal(*Journal(), CurrentUser() ? CurrentUser()->szWorkplaceId : workplaceId, reference,
                                     key, fJournalEntryNotFound);
        // Deposits go back before the invoice is deleted, since GiveDepositsBack finds its usages
        // through the invoice's order id.
        GiveDepositsBack(workplaceId, siId);
        ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(siId)}));
        // The journal goes last, inside the same unit as the deletion of the invoice.
        if (hasJournal)
            Journal()->DeleteEntry_woc(key);
    });
}

// ---- status and tax invoice number

void TSalesInvoice::SetStatus(const QString& workplaceId, const QString& siId, const QString& statusId)
{
    // Wraps the status change in its own unit. SetStatus_woc is the version for callers already
    // inside one.
    Documents::RunUnit(*this, [&] { SetStatus_woc(workplaceId, siId, statusId); });
}

void TSalesInvoice::SetStatus_woc(const QString& workplaceId, const QString& siId, const QString& statusId)
{
    // Refuses to run outside an open transaction, so the status write always belongs to a unit.
    RequireTransaction();
    ExecSQL(TSql::Fill(kSetStatus, {TSql::Text(workplaceId), TSql::Text(siId), TSql::Text(statusId)}));
}

void TSalesInvoice::UpdateTaxInvoiceId(const QString& workplaceId, const QString& siId, const QString& tiId)
{
    Documents::RunUnit(*this, [&] {
        // Locked first, so that of two clients giving the number the second finds it given.
        if (!LockStored(workplaceId, siId).found)
            return;
        const TSqlValue wp = TSql::Text(workplaceId);
        const TSqlValue id = TSql::Text(siId);
        // An invoice that already has a tax invoice number keeps it, and the series is not
        // advanced a second time.
        if (!FirstColumn(TSql::Fill(kGetTaxInvoiceId, {wp, id})).isEmpty())
            return;
        ExecSQL(TSql::Fill(kUpdateTaxInvoiceId, {wp, id, TSql::Text(tiId)}));
        // The row is locked and known to exist, so the invoice date is there to read. The tax
        // series is advanced for that date, not for today.
        const QDate date = OpenQuery(TSql::Fill(kGetDate, {wp, id}))->Fields(0).AsDate();
        AdvanceFlexibleKey(
            workplaceId, Config(ClassName(), workplaceId, TSalesInvoiceConstants::TaxInvoiceFlexibleKeyIdKey()), date);
    });
}
