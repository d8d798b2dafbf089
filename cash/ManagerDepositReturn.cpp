/*
 * Records a deposit return: money taken back out of a customer's deposit balance at one exchange
 * rate and paid out through a generated cash out. Adding, updating and deleting each run in one
 * transaction that touches the return and its detail rows, the deposit balance rows, and the cash
 * out whose number the return keeps. Consume lowers a balance and writes the detail that GiveBack
 * later reads to put the money back, so an update first gives back the stored details and then
 * consumes anew. In each of the three, deposit rows are locked before the cash out is touched.
 */
#include "cash/ManagerDepositReturn.h"

#include "admin/InterfaceConfiguration.h"
#include "cash/DepositTexts.h"
#include "cash/InterfaceCashAdvance.h"
#include "cash/InterfaceCashOut.h"
#include "cash/InterfaceDepositBalance.h"
#include "documents/DocumentServices.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "selling/InterfaceCustomer.h"

namespace {
constexpr const char* kBrowse =
    "SELECT intTransactionId, szWorkplaceId, szWorkplaceName, szDepositReturnId, dtmDate, szCustomerId, "
    "szCustomerName FROM View_DepositReturn_DepositReturn WHERE (szDepositReturnId LIKE %s OR szCustomerId LIKE %s "
    "OR szCustomerName LIKE %s OR szRemarks LIKE %s) %s ORDER BY intTransactionId DESC";
constexpr const char* kGetEntry = "SELECT * FROM View_DepositReturn_DepositReturn WHERE intTransactionId = %s";
constexpr const char* kLockEntry =
    "SELECT intTransactionId FROM CRV_CASH_DepositReturn WHERE intTransactionId = %s FOR UPDATE";
constexpr const char* kAddEntry = "CALL DepositReturn_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL DepositReturn_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kLastId = "SELECT DepositReturn_GetLastTransactionId() AS intLastId";
constexpr const char* kGetDetails = "SELECT * FROM View_DepositReturn_TransactionDetail WHERE intTransactionId = %s";
constexpr const char* kAddDetail = "CALL DepositReturnTransactionDetail_AddEntry(%s, %s, %s, %s)";
constexpr const char* kDeleteDetails = "CALL DepositReturnTransactionDetail_DeleteEntries(%s)";
constexpr const char* kUpdateReference = "CALL DepositReturn_UpdateCashOutReferenceId(%s, %s, %d)";
constexpr const char* kGetReference = "SELECT DepositReturn_GetCashOutReferenceId(%s) AS intCashOutReferenceId";
constexpr const char* kDeleteEntry = "CALL DepositReturn_DeleteEntry(%s)";
// Giro status given to every generated cash out.
const QString kCleared = QStringLiteral("CLEARED");

}  // namespace

REGISTER_MANAGER(TDepositReturn)

void TDepositReturn::LoadTexts()
{
    IDepositReturn::LoadTexts();
    fInsufficient = Text(TDepositReturnConstants::InsufficientDepositBalanceKey());
    fEntryNotFound = Text(TDepositReturnConstants::DepositBalanceEntryNotFoundKey());
    fReturnNotFound = Text(ReturnNotFoundKey());
    fAmountMustBeDefined = Text(DepositTexts::AmountMustBeDefinedKey());
    fAmountOutOfRange = Text(Documents::AmountOutOfRangeKey());
}

// Reads one configuration value for an owner and a workplace from the configuration manager.
QString TDepositReturn::Config(const QString& owner, const QString& workplaceId, const QString& key)
{
    return Factory()
        ->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
        ->GetConfig(owner, workplaceId, key);
}

ICashOut* TDepositReturn::CashOut()
{
    return Factory()->Get<ICashOut>(TCashOutConstants::ManagerClassName());
}

IDepositBalance* TDepositReturn::DepositBalance()
{
    return Factory()->Get<IDepositBalance>(TDepositBalanceConstants::ManagerClassName());
}

void TDepositReturn::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, k, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

std::unique_ptr<TEntryDepositReturn> TDepositReturn::GetEntry(const QString& transactionId)
{
    bool ok = false;
    // Trimmed first; a text that is not a number returns null without a query.
    const qint64 id = transactionId.trimmed().toLongLong(&ok);
    if (!ok)
        return nullptr;
    return ReadEntry(kDepositReturnFields, TSql::Fill(kGetEntry, {TSql::Int(id)}));
}

std::unique_ptr<TEntryDepositReturn> TDepositReturn::LockEntry(const QString& transactionId)
{
    bool ok = false;
    const qint64 id = transactionId.trimmed().toLongLong(&ok);
    if (!ok)
        return nullptr;
    // Locks the return's row until commit, so the entry read next cannot change under the caller.
    OpenQuery(TSql::Fill(kLockEntry, {TSql::Int(id)}));
    return GetEntry(transactionId);
}

void TDepositReturn::TakeChosenRow(TEntryDepositReturn& entry)
{
    // Looks up the deposit row chosen in the dialog and refuses it unless it belongs to the same
    // workplace, customer and currency; a row of another customer gives fEntryNotFound just like a
    // missing one.
    const auto row = DepositBalance()->GetEntry(entry.intDepositBalanceId);
    if (!row || row->szWorkplaceId != entry.szWorkplaceId || row->szCustomerId != entry.szCustomerId ||
        row->szCurrencyId != entry.szCurrencyId)
        throw EAppError(fEntryNotFound);
    // The stored id and rate replace what the entry carried, so the return and its detail use the
    // row's own key.
    entry.intDepositBalanceId = row->intRecId;
    entry.decExchangeRate = row->decExchangeRate;
    // What the dialog refuses; the rate is the deposit's own.
    if (entry.decAmount <= TAmount())
        throw EAppError(fAmountMustBeDefined);
    // Checks the amount against the range allowed with this rate.
    Documents::RequireValue(entry.decAmount, entry.decExchangeRate, fAmountOutOfRange);
}

void TDepositReturn::Consume(const TEntryDepositReturn& entry)
{
    auto* deposits = DepositBalance();
    // GetAmount locks this rate's row, so the balance read here stays the same until the write
    // below.
    const TAmount held =
        deposits->GetAmount(entry.szWorkplaceId, entry.szCustomerId, entry.szCurrencyId, entry.decExchangeRate);
    if (held < entry.decAmount) {
        // The message names the customer by id and name, the held amount with its currency, and
        // the rate.
        const QString customer =
            entry.szCustomerId + QStringLiteral(" ~ ") +
            Factory()->Get<ICustomer>(TCustomerConstants::ManagerClassName())->GetCustomerName(entry.szCustomerId);
        throw EAppError(
            DepositTexts::FillPlaces(fInsufficient, {QLatin1Char('\'') + customer + QLatin1Char('\''),
                                                     entry.szCurrencyId + QLatin1Char(' ') + DepositTexts::Money(held),
                                                     DepositTexts::Rate(entry.decExchangeRate)}));
    }
    TEntryDepositReturnTransactionDetail detail;
    detail.intTransactionId = entry.intTransactionId;
    detail.szCurrencyId = entry.szCurrencyId;
    detail.decExchangeRate = entry.decExchangeRate;
    detail.decAmount = entry.decAmount;
    // The entry holds its id as text; the detail's first column gets it as a number.
    auto values = kDepositReturnTransactionDetailFields.Values(detail);
    values[0] = TSql::Int(DepositTexts::Id(entry.intTransactionId));
    ExecSQL(TSql::Fill(kAddDetail, values));
    // Writes the lowered amount: 100 held and a return of 40 leave 60.
    deposits->UpdateEntry_woc(entry.szWorkplaceId, entry.szCustomerId, entry.szCurrencyId, entry.decExchangeRate,
                              held - entry.decAmount);
}

void TDepositReturn::GiveBack(const TEntryDepositReturn& entry, qint64 transactionId)
{
    auto* deposits = DepositBalance();
    // Reads the details stored for the return and adds each amount back to the row of its own
    // customer, currency and rate, under the stored workplace; for example, 60 held plus a detail
    // of 40 makes 100 again.
    const auto details =
        ReadList(kDepositReturnTransactionDetailFields, TSql::Fill(kGetDetails, {TSql::Int(transactionId)}));
    // With no details, nothing is given back.
    if (!details)
        return;
    for (const auto& d : *details) {
        const TAmount held =
            deposits->GetAmount(entry.szWorkplaceId, d->szCustomerId, d->szCurrencyId, d->decExchangeRate);
        deposits->UpdateEntry_woc(entry.szWorkplaceId, d->szCustomerId, d->szCurrencyId, d->decExchangeRate,
                                  held + d->decAmount);
    }
}

std::unique_ptr<TEntryCashOut> TDepositReturn::BuildCashOut(const TEntryDepositReturn& entry)
{
    // The current user's workplace, or empty when there is no user; it picks the default subject
    // below.
    const QString user = CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
    auto cashOut = std::make_unique<TEntryCashOut>();
    cashOut->szCashTypeId = TDepositReturnConstants::CashTypeId();
    // The cash out's id is the prefix followed by the return's number, which is how an update
    // finds its journal reference.
    cashOut->szCashOutId = TCommonConstants::ReferencePrefixDR() + entry.intTransactionId;
    cashOut->szWorkplaceId = entry.szWorkplaceId;
    cashOut->szObjectId = entry.szObjectId;
    cashOut->dtmDate = QDateTime(entry.dtmDate, QTime(0, 0));
    cashOut->szAccountId = entry.szAccountId;
    cashOut->decAmount = entry.decAmount;
    cashOut->szCurrencyId = entry.szCurrencyId;
    cashOut->decExchangeRate = entry.decExchangeRate;
    cashOut->szPayeeId = TCommonConstants::SystemText();
    cashOut->szGiroStatusId = kCleared;
    // Whether the cash out uses the exact rate comes from the workplace's configuration, read as a
    // boolean.
    cashOut->isExactRate =
        TUtils::ParseBoolean(Config(ClassName(), entry.szWorkplaceId, TDepositReturnConstants::RetreatRateKey()));
    // The annotation is filled only when the customer is found; its template comes from the
    // workplace's configuration.
    if (const auto customer =
            Factory()->Get<ICustomer>(TCustomerConstants::ManagerClassName())->GetEntry(entry.szCustomerId)) {
        cashOut->szAnnotation =
            TUtils::FillAnnotation(Config(ClassName(), entry.szWorkplaceId, TDepositReturnConstants::AnnotationKey()),
                                   {{QStringLiteral("PartyId"), entry.szCustomerId},
                                    {QStringLiteral("PartyName"), customer->szCustomerName},
                                    {QStringLiteral("PartyNickname"), customer->szNickname},
                                    {QStringLiteral("DepositReturnId"), entry.szDepositReturnId}});
    }
    // A single item carries the whole amount, booked to the account configured for cash advances
    // at this workplace.
    auto item = std::make_unique<TEntryCashOutItem>();
    item->szWorkplaceId = entry.szWorkplaceId;
    item->szAccountId =
        Config(TCashAdvanceConstants::ManagerClassName(), entry.szWorkplaceId, TCashAdvanceConstants::AccountKey());
    item->szAnnotation = cashOut->szAnnotation;
    item->szSubjectId =
        Config(TCommonConstants::ConfigurationOwner(), user, TCommonConstants::DefaultIdForTheSubjectKey());
    item->decAmount = entry.decAmount;
    cashOut->Items.push_back(std::move(item));
    return cashOut;
}

void TDepositReturn::AddEntry(TEntryDepositReturn& entry)
{
    CommitOrRollback([&] {
        // Runs first, since the insert below stores the row id and rate that this step sets.
        TakeChosenRow(entry);
        const QString keyId = Config(ClassName(), entry.szWorkplaceId, TDepositReturnConstants::FlexibleKeyIdKey());
        GenerateFlexibleKey(entry.szWorkplaceId, keyId, entry.szDepositReturnId, entry.dtmDate);
        ExecSQL(TSql::Fill(kAddEntry, kDepositReturnFields.Values(entry)));
        // The new number is read back at once, because both Consume's detail and the cash out's id
        // need it.
        entry.intTransactionId = SelectValue(kLastId, QStringLiteral("intLastId"));
        Consume(entry);
        const auto cashOut = BuildCashOut(entry);
        CashOut()->AddEntry_woc(*cashOut, false);
        // The cash out's number is kept on the entry and on the stored return, where a delete
        // reads it back.
        const qint64 reference = CashOut()->GetLastTransactionId();
        entry.intCashOutReferenceId = QString::number(reference);
        ExecSQL(TSql::Fill(kUpdateReference, {TSql::Text(entry.szWorkplaceId), TSql::Text(entry.szDepositReturnId),
                                              TSql::Int(reference)}));
    });
}

void TDepositReturn::UpdateEntry(TEntryDepositReturn& entry)
{
    CommitOrRollback([&] {
        // The stored return is locked before anything else; a missing one is refused.
        const auto stored = LockEntry(entry.intTransactionId);
        if (!stored)
            throw EAppError(fReturnNotFound);
        // The number and the key of the document are the stored ones.
        const qint64 transactionId = DepositTexts::Id(stored->intTransactionId);
        entry.intTransactionId = stored->intTransactionId;
        entry.szWorkplaceId = stored->szWorkplaceId;
        entry.szDepositReturnId = stored->szDepositReturnId;
        // Order matters: the old details are given back before the new amount is consumed. So
        // editing a return of 40 to 50 on a row holding 60 first restores 100, then leaves 50.
        TakeChosenRow(entry);
        GiveBack(*stored, transactionId);
        // The old details are removed, so the detail Consume writes is the only one.
        ExecSQL(TSql::Fill(kDeleteDetails, {TSql::Int(transactionId)}));
        Consume(entry);
        const auto cashOut = BuildCashOut(entry);
        // A rebuilt cash out has no journal reference, so the stored one is looked up by the cash
        // out's id and kept.
        cashOut->szJournalReferenceId = CashOut()->GetJournalReferenceId(cashOut->szCashOutId);
        CashOut()->UpdateEntry_woc(*cashOut);
        // The return row itself is written last, with the rate TakeChosenRow took from the deposit
        // row.
        ExecSQL(TSql::Fill(kUpdateEntry, kDepositReturnFields.Values(entry)));
    });
}

void TDepositReturn::DeleteEntry(const QString& transactionId)
{
    CommitOrRollback([&] {
        const auto stored = LockEntry(transactionId);
        // A missing return is not an error: nothing is changed.
        if (!stored)
            return;
        const qint64 id = DepositTexts::Id(stored->intTransactionId);
        // The cash out's number is read before the return is deleted.
        const QString reference =
            SelectValue(TSql::Fill(kGetReference, {TSql::Int(id)}), QStringLiteral("intCashOutReferenceId"));
        // The deposit rows before the cash layers, in the order an added return locks them.
        GiveBack(*stored, id);
        CashOut()->DeleteEntry_woc(DepositTexts::Id(reference));
        ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Int(id)}));
    });
}
