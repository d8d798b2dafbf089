/*
 * Records cash advances received from customers and books each one as a cleared cash-in with a
 * single item; the cash-in is created, rebuilt and removed together with the advance in one
 * transaction. Before an update or delete the stored advance is locked and the customer's deposit
 * balance under the advance's currency and rate is checked, so the change cannot take more out of
 * the deposit than it holds. Amount and rate are checked before any write, and the messages come
 * from texts loaded once in LoadTexts.
 */
#include "cash/ManagerCashAdvance.h"

#include "admin/InterfaceConfiguration.h"
#include "cash/DepositTexts.h"
#include "cash/InterfaceCashBalance.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceDepositBalance.h"
#include "documents/DocumentServices.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "selling/InterfaceCustomer.h"

namespace {
constexpr const char* kBrowse =
    "SELECT * FROM View_CashAdvance_CashAdvance WHERE (szCashAdvanceId LIKE %s OR szRemarks LIKE %s OR szCustomerId "
    "LIKE %s OR szCustomerName LIKE %s) %s";
constexpr const char* kGetEntry =
    "SELECT * FROM View_CashAdvance_CashAdvance WHERE szWorkplaceId = %s AND szCashAdvanceId = %s ORDER BY "
    "szCashAdvanceId DESC";
constexpr const char* kLockEntry =
    "SELECT intTransactionId FROM CRV_CASH_CashAdvance WHERE szWorkplaceId = %s AND szCashAdvanceId = %s FOR UPDATE";
constexpr const char* kAddEntry = "CALL CashAdvance_AddEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kLastId = "SELECT CashAdvance_GetLastId() AS intLastId";
constexpr const char* kUpdateReference = "CALL CashAdvance_UpdateCashInReferenceId(%s, %s)";
constexpr const char* kUpdateEntry = "CALL CashAdvance_UpdateEntry(%s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kGetAmount = "SELECT CashAdvance_GetAmount(%s, %s)";
constexpr const char* kGetReference = "SELECT CashAdvance_GetCashInReferenceId(%s, %s) AS intCashInReferenceId";
constexpr const char* kDeleteEntry = "CALL CashAdvance_DeleteEntry(%s, %s)";
// Same text as TGiroStatusConstants::Cleared(); a cleared cash-in is the kind that moves cash
// balance layers and books a journal.
const QString kCleared = QStringLiteral("CLEARED");
}  // namespace

REGISTER_MANAGER(TCashAdvance)

void TCashAdvance::LoadTexts()
{
    // The base texts load first; the six messages used by the checks below are then read once
    // here.
    ICashAdvance::LoadTexts();
    fInsufficientDelete = Text(TCashAdvanceConstants::InsufficientDepositBalanceDeleteKey());
    fInsufficientUpdate = Text(TCashAdvanceConstants::InsufficientDepositBalanceUpdateKey());
    fEntryNotFound = Text(EntryNotFoundKey());
    fAmountMustBeDefined = Text(DepositTexts::AmountMustBeDefinedKey());
    fExchangeMustBeDefined = Text(DepositTexts::ExchangeMustBeDefinedKey());
    fAmountOutOfRange = Text(Documents::AmountOutOfRangeKey());
}

QString TCashAdvance::Config(const QString& owner, const QString& workplaceId, const QString& key)
{
    return Factory()
        ->Get<IConfiguration>(TConfigurationConstants::ManagerClassName())
        ->GetConfig(owner, workplaceId, key);
}

ICashIn* TCashAdvance::CashIn()
{
    return Factory()->Get<ICashIn>(TCashInConstants::ManagerClassName());
}

IDepositBalance* TCashAdvance::DepositBalance()
{
    return Factory()->Get<IDepositBalance>(TDepositBalanceConstants::ManagerClassName());
}

void TCashAdvance::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, k, filter.Conditions({.workplace = "szWorkplaceId"})}), dataset);
}

std::unique_ptr<TEntryCashIn> TCashAdvance::BuildCashIn(const TEntryCashAdvance& entry)
{
    const QString user = CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
    auto cashIn = std::make_unique<TEntryCashIn>();
    cashIn->szCashTypeId = TCashAdvanceConstants::CashTypeId();
    // The cash-in id is the CAD prefix followed by the advance's transaction id, so rebuilding the
    // cash-in for an update gives the same id again.
    cashIn->szCashInId = TCommonConstants::ReferencePrefixCAD() + entry.intTransactionId;
    cashIn->szWorkplaceId = entry.szWorkplaceId;
    cashIn->szObjectId = entry.szObjectId;
    cashIn->dtmDate = entry.dtmDate;
    cashIn->szAccountId = entry.szAccountId;
    cashIn->decAmount = entry.decAmount;
    cashIn->szCurrencyId = entry.szCurrencyId;
    cashIn->decExchangeRate = entry.decExchangeRate;
    cashIn->szPayerId = TCommonConstants::SystemText();
    cashIn->szGiroStatusId = kCleared;
    cashIn->isExactRate = false;
    // The annotation is filled only when the customer is found; otherwise it stays empty, and the
    // item copies it either way.
    if (const auto customer =
            Factory()->Get<ICustomer>(TCustomerConstants::ManagerClassName())->GetEntry(entry.szCustomerId)) {
        cashIn->szAnnotation =
            TUtils::FillAnnotation(Config(ClassName(), entry.szWorkplaceId, TCashAdvanceConstants::AnnotationKey()),
                                   {{QStringLiteral("PartyId"), customer->szCustomerId},
                                    {QStringLiteral("PartyName"), customer->szCustomerName},
                                    {QStringLiteral("PartyNickname"), customer->szNickname},
                                    {QStringLiteral("CashAdvanceId"), entry.szCashAdvanceId}});
    }
    auto item = std::make_unique<TEntryCashInItem>();
    item->szWorkplaceId = entry.szWorkplaceId;
    // The item's account is the one configured for advances in the advance's workplace, and its
    // subject the default subject configured for the user's workplace, an empty workplace id when
    // no user is logged in.
    item->szAccountId = Config(ClassName(), entry.szWorkplaceId, TCashAdvanceConstants::AccountKey());
    item->szAnnotation = cashIn->szAnnotation;
    item->szSubjectId =
        Config(TCommonConstants::ConfigurationOwner(), user, TCommonConstants::DefaultIdForTheSubjectKey());
    item->decAmount = entry.decAmount;
    cashIn->Items.push_back(std::move(item));
    return cashIn;
}

void TCashAdvance::UseBaseRate(TEntryCashAdvance& entry)
{
    // An advance in the base currency is worth its amount, whatever rate it was handed.
    if (Documents::IsBaseCurrency(*Factory()->Get<IConfiguration>(TConfigurationConstants::ManagerClassName()),
                                  entry.szWorkplaceId, entry.szCurrencyId))
        entry.decExchangeRate = 1;
}

void TCashAdvance::RequireBookable(const TEntryCashAdvance& entry) const
{
    // Zero and negative amounts are refused; the rate and the amount converted by it are then
    // checked by the document helpers.
    if (entry.decAmount <= TAmount())
        throw EAppError(fAmountMustBeDefined);
    Documents::RequireRate(entry.decExchangeRate, fExchangeMustBeDefined);
    Documents::RequireValue(entry.decAmount, entry.decExchangeRate, fAmountOutOfRange);
}

void TCashAdvance::AddEntry(TEntryCashAdvance& entry)
{
    // The base rate is set before the checks, so an advance in the base currency passes whatever
    // rate it came with.
    UseBaseRate(entry);
    RequireBookable(entry);
    CommitOrRollback([&] {
        const QString keyId = Config(ClassName(), entry.szWorkplaceId, TCashAdvanceConstants::FlexibleKeyIdKey());
        // The advance id is generated from the key configured for the workplace and the advance's
        // date, and written into the entry before the insert uses it.
        GenerateFlexibleKey(entry.szWorkplaceId, keyId, entry.szCashAdvanceId, entry.dtmDate.date());
        ExecSQL(TSql::Fill(kAddEntry, kCashAdvanceFields.Values(entry)));
        // The transaction id must be known before BuildCashIn, as the cash-in id is made from it.
        entry.intTransactionId = SelectValue(kLastId, QStringLiteral("intLastId"));
        const auto cashIn = BuildCashIn(entry);
        CashIn()->AddEntry_woc(*cashIn, false);
        // The new cash-in's id is stored on the advance, both in the entry and in the database
        // through the reference procedure; DeleteEntry later finds the cash-in by it.
        entry.intCashInReferenceId = QString::number(CashIn()->GetLastTransactionId());
        ExecSQL(TSql::Fill(kUpdateReference, {TSql::Int(DepositTexts::Id(entry.intTransactionId)),
                                              TSql::Int(DepositTexts::Id(entry.intCashInReferenceId))}));
    });
}

void TCashAdvance::UpdateEntry(TEntryCashAdvance& entry)
{
    UseBaseRate(entry);
    RequireBookable(entry);
    CommitOrRollback([&] {
        // The lock comes first, so the held and stored amounts read below cannot change before the
        // update is written.
        const auto stored = LockEntry(entry.szWorkplaceId, entry.szCashAdvanceId);
        if (!stored)
            throw EAppError(fEntryNotFound);
        // The stored advance's row gives back what leaves it: the whole amount when the key
        // changes, the difference when it stays.
        const TAmount held = DepositBalance()->GetAmount(stored->szWorkplaceId, stored->szCustomerId,
                                                         stored->szCurrencyId, stored->decExchangeRate);
        const TAmount old =
            OpenQuery(TSql::Fill(kGetAmount, {TSql::Text(entry.szWorkplaceId), TSql::Text(entry.szCashAdvanceId)}))
                ->Fields(0)
                .AsAmount();
        // Rates are compared after KeyRate rounding, the form under which balance layers are
        // keyed.
        const bool sameKey = stored->szCustomerId == entry.szCustomerId && stored->szCurrencyId == entry.szCurrencyId &&
                             TCashBalanceConstants::KeyRate(stored->decExchangeRate) ==
                                 TCashBalanceConstants::KeyRate(entry.decExchangeRate);
        // Example: old 100 and new 70 under the same customer, currency and rounded rate give
        // leaving 30, so a held deposit of 20 is refused and 30 passes; changing the currency
        // makes leaving the full 100.
        const TAmount leaving = sameKey ? old - entry.decAmount : old;
        if (held - leaving < TAmount())
            throw EAppError(DepositTexts::FillPlaces(
                fInsufficientUpdate, {stored->szCurrencyId + QLatin1Char(' ') + DepositTexts::Money(old - held)}));
        auto values = kCashAdvanceFields.Values(entry);
        values.erase(values.begin() + 2);  // the date stays as stored
        ExecSQL(TSql::Fill(kUpdateEntry, values));
        // The entry takes the stored transaction id and date, so the rebuilt cash-in has the same
        // CAD id and the date it was booked on.
        entry.intTransactionId = stored->intTransactionId;
        entry.dtmDate = stored->dtmDate;
        const auto cashIn = BuildCashIn(entry);
        // The stored cash-in's journal reference is carried into the rebuilt cash-in before it
        // replaces the stored one.
        cashIn->szJournalReferenceId = CashIn()->GetJournalReferenceId(cashIn->szCashInId);
        CashIn()->UpdateEntry_woc(*cashIn);
    });
}

void TCashAdvance::DeleteEntry(const QString& workplaceId, const QString& cashAdvanceId)
{
    CommitOrRollback([&] {
        const auto stored = LockEntry(workplaceId, cashAdvanceId);
        // A missing advance is no error; the delete simply does nothing.
        if (!stored)
            return;
        const TAmount held = DepositBalance()->GetAmount(stored->szWorkplaceId, stored->szCustomerId,
                                                         stored->szCurrencyId, stored->decExchangeRate);
        // The whole stored amount leaves the deposit, so the deposit under the stored key must
        // hold at least that much; the message shows what it holds.
        if (held < stored->decAmount)
            throw EAppError(DepositTexts::FillPlaces(
                fInsufficientDelete, {stored->szCurrencyId + QLatin1Char(' ') + DepositTexts::Money(held)}));
        const QString reference =
            SelectValue(TSql::Fill(kGetReference, {TSql::Text(workplaceId), TSql::Text(cashAdvanceId)}),
                        QStringLiteral("intCashInReferenceId"));
        // The cash-in is removed first, by the id saved when it was created, and then the advance
        // itself.
        CashIn()->DeleteEntry_woc(false, DepositTexts::Id(reference));
        ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(workplaceId), TSql::Text(cashAdvanceId)}));
    });
}

std::unique_ptr<TEntryCashAdvance> TCashAdvance::LockEntry(const QString& workplaceId, const QString& cashAdvanceId)
{
    // The FOR UPDATE result is dropped: only the row lock matters, and it lasts until the
    // surrounding transaction ends, which is why both callers run this inside CommitOrRollback.
    OpenQuery(TSql::Fill(kLockEntry, {TSql::Text(workplaceId), TSql::Text(cashAdvanceId)}));
    return GetEntry(workplaceId, cashAdvanceId);
}

std::unique_ptr<TEntryCashAdvance> TCashAdvance::GetEntry(const QString& workplaceId, const QString& cashAdvanceId)
{
    return ReadEntry(kCashAdvanceFields, TSql::Fill(kGetEntry, {TSql::Text(workplaceId), TSql::Text(cashAdvanceId)}));
}
