#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

#include "admin/InterfaceConfiguration.h"
#include "cash/InterfaceCashIn.h"
#include "cash/InterfaceCashOut.h"
#include "cash/InterfaceGiroStatus.h"
#include "documents/DocumentServices.h"
#include "documents/OpenItemConstants.h"
#include "documents/Settlement.h"
#include "framework/BrowseFilter.h"
#include "framework/Errors.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceCommon.h"
#include "framework/Sql.h"
#include "framework/Utils.h"
#include "ledger/InterfaceJournal.h"
#include "reference/InterfaceCurrency.h"

// The manager core of an open item of a party, a payable or a receivable: reading it and its
// payments, adding and changing a payment with its settlement (paid marks, cash documents,
// pay-off journal, discount), giro clearing, pay-off, and the journal rebuilt on an update. Both
// sides take the same steps in the same order on their own tables; a side gives its statements,
// its texts and what it does its own way: the cash documents a payment, a refund and a discount
// make, the pay-off journal's accounts and side, and what closes once the item is paid off.
namespace Documents {

// The statements of one side the core runs, each with its "%s" arguments in the order noted.
struct TOpenItemSql
{
    TSettlementSql settlement;
    const char* getEntry;                    // (id): the item with decBaseAmount
    const char* getPayment;                  // (payment id)
    const char* getPayments;                 // (id): oldest first
    const char* addPayment;                  // the add procedure's arguments, in the payment map's order
    const char* lastPaymentIdFromAll;        // (id): the payment this connection added last
    const char* paymentDocument;             // (payment id): transaction id of the payment's cash document
    const char* updatePaymentDocument;       // (payment id, transaction id)
    const char* updateRefundDocument;        // (id, transaction id)
    const char* deletePayment;               // (workplace, payment id, id)
    const char* isReturn;                    // (id)
    const char* getCurrencyId;               // (id)
    const char* totalAllPayment;             // (id)
    const char* paymentAmount;               // (payment id)
    const char* storedReference;             // (id): the stored journal reference
    const char* paymentCount;                // (id)
    const char* deleteEntry;                 // (id)
    const char* updateJournalReference;      // (id, reference)
    const char* calculateBalance;            // (workplace, id)
    const char* calculateBalanceFiscal;      // (workplace, id)
    const char* calculateBalanceFiscalBase;  // (workplace, id)
};

// A cash document's line of a settlement.
template <typename L>
std::unique_ptr<L> CashLine(const QString& workplaceId, const QString& accountId, const QString& annotation,
                            const QString& subjectId, TAmount amount, double netRate, double vatRate)
{
    auto line = std::make_unique<L>();
    line->szWorkplaceId = workplaceId;
    line->szAccountId = accountId;
    line->szAnnotation = annotation;
    line->szSubjectId = subjectId;
    line->decAmount = amount;
    line->decExchangeRate = netRate;
    line->decTaxationRate = vatRate;
    return line;
}

inline TSqlValue DateValue(const QDateTime& value)
{
    return TSql::Date(value.date());
}

// I: the side's abstract manager; Item and Payment: its records.
template <typename I, typename Item, typename Payment>
class TOpenItemManager : public I
{
public:
    // Refusals beyond the constants' message keys, in the side's section. "%s": the currency and
    // the date without a rate.
    static QString ExchangeRateNotFoundKey() { return QStringLiteral("Exception__ExchangeRateNotFound"); }
    static QString ExchangeRateInvalidKey() { return QStringLiteral("Exception__ExchangeRateInvalid"); }
    // "%s": the first day of the financial year.
    static QString DateAcrossFinancialYearKey() { return QStringLiteral("Exception__DateAcrossFinancialYear"); }
    static QString PaymentWasChangedKey() { return QStringLiteral("Exception__PaymentWasChanged"); }

    std::unique_ptr<Item> GetEntry(qint64 id) override
    {
        auto entry = ReadItem(id);
        if (!entry)
            return nullptr;
        if (auto payments = ReadPayments(entry.get()->*fShape.id))
            entry->Payments = std::move(*payments);
        return entry;
    }

    std::unique_ptr<Payment> GetEntryPayment(qint64 paymentId) override
    {
        return I::ReadEntry(fShape.paymentFields, TSql::Fill(Sql().getPayment, {TSql::Int(paymentId)}));
    }

    TAmount GetTotalAllPaymentOccured(qint64 id) override
    {
        return SelectAmount(TSql::Fill(Sql().totalAllPayment, {TSql::Int(id)}));
    }

    TAmount GetAmountPayment(qint64 paymentId) override
    {
        return SelectAmount(TSql::Fill(Sql().paymentAmount, {TSql::Int(paymentId)}));
    }

    bool IsReturn(qint64 id) override { return SelectFlag(TSql::Fill(Sql().isReturn, {TSql::Int(id)})); }

    QString GetCurrencyId(qint64 id) override { return FirstColumn(TSql::Fill(Sql().getCurrencyId, {TSql::Int(id)})); }

    void AddEntryPayment(Payment& payment) override
    {
        const qint64 incomingId = payment.intPaymentId;
        const double incomingRate = payment.decExchangeRate;
        RunUnit(
            *this, [&] { InsertPayment(payment); },
            [&] {
                payment.intPaymentId = incomingId;
                payment.decExchangeRate = incomingRate;
            });
    }

    void UpdateEntryPayment(Payment& payment) override
    {
        const Payment incoming = payment;
        RunUnit(
            *this,
            [&] {
                if (!Lock(payment.*fShape.paymentItemId))
                    throw EAppError(fDoesnotExist);
                // Gone while the user had it open: another client deleted it or saved it under a new id.
                const auto stored = GetEntryPayment(payment.intPaymentId);
                if (!stored || stored.get()->*fShape.paymentItemId != payment.*fShape.paymentItemId)
                    throw EAppError(fPaymentWasChanged);
                RequireSameYear(stored->szWorkplaceId, stored->dtmPaymentDate.date(), payment.dtmPaymentDate.date());
                if (const auto owed = ReadItem(payment.*fShape.paymentItemId)) {
                    // Its part and currency stay as stored. A payment not cleared yet is not in the
                    // balance: it may come to what is open now. A cleared one changed is checked again
                    // below, once it is taken back.
                    Payment asStored = payment;
                    asStored.isFiscalPayment = stored->isFiscalPayment;
                    asStored.szCurrencyId = stored->szCurrencyId;
                    RequirePayment(*owed, asStored,
                                   !TGiroStatusConstants::IsCleared(stored->szGiroStatusId) && PaymentGuardOn());
                }
                // A cleared payment is settled: its amount and date are in the balance, the paid marks and
                // the documents. Changing them takes the payment back and enters it again as it now reads,
                // so that everything stands as if it had been entered so (under a new payment id).
                if (TGiroStatusConstants::IsCleared(stored->szGiroStatusId) &&
                    (payment.decAmount != stored->decAmount || payment.decGiroAmount != stored->decGiroAmount ||
                     payment.dtmPaymentDate.date() != stored->dtmPaymentDate.date())) {
                    DeletePayment(stored->szWorkplaceId, stored->intPaymentId, stored.get()->*fShape.paymentItemId);
                    payment.isFiscalPayment = stored->isFiscalPayment;
                    payment.szCurrencyId = stored->szCurrencyId;
                    payment.szGiroStatusId = stored->szGiroStatusId;
                    InsertPayment(payment);
                    return;
                }
                UpdateStoredPayment(payment, *stored);
            },
            [&] { payment = incoming; });
    }

    void ProcessGiro(const QString& giroStatusId, qint64 paymentId) override
    {
        // The checks list clears; other statuses are the cash documents' own business.
        if (!TGiroStatusConstants::IsCleared(giroStatusId))
            return;
        RunUnit(*this, [&] {
            const qint64 id = Settlement().PaymentOwner(paymentId, UserWorkplace());
            if (id <= 0 || !Lock(id))
                return;
            // Read under the lock: a giro cleared meanwhile by another client is not cleared again.
            const auto p = GetEntryPayment(paymentId);
            if (!p || TGiroStatusConstants::IsCleared(p->szGiroStatusId))
                return;
            const auto r = ReadItem(id);
            if (!r)
                return;
            // Entered while something else was still open: it settles no more than is open now.
            if (PaymentGuardOn())
                RequirePayment(*r, *p, true);
            Settlement().MarkCleared(p->szWorkplaceId, paymentId);
            SettlePayment(*r, *p);
            if (r->isReturn) {
                // The refund was made pending with the payment; it is cleared through its own document.
                ClearRefundDocument(paymentId);
                return;
            }
            const qint64 transactionId = SelectId(TSql::Fill(Sql().paymentDocument, {TSql::Int(paymentId)}));
            if (transactionId > 0)
                ClearPaymentDocument(transactionId);
        });
    }

    void DirectPayOff(qint64 id, const QDate& payOffDate) override
    {
        RunUnit(*this, [&] {
            if (!Lock(id))
                throw EAppError(fDoesnotExist);
            const auto r = ReadItem(id);
            if (!r)
                throw EAppError(fDoesnotExist);
            auto settlement = Settlement();
            settlement.CheckPayOff(id, r->isReturn, r->decBalance != r->decTaxBaseAmount, fTaxBaseWasPaidOff,
                                   fReturnedCannotBePaidOff, fPreviousPaymentNotFound);
            Payment p;
            p.*fShape.paymentItemId = id;
            p.dtmPaymentDate = QDateTime(payOffDate, QTime(0, 0));
            p.szWorkplaceId = r->szWorkplaceId;
            p.szCurrencyId = r->szCurrencyId;
            CheckPaymentAllowed(p);
            settlement.SetPaidDate(id, payOffDate);
            SettlePayment(*r, p);
        });
    }

    // The value of a payment: its giro part when above 0, else its amount.
    static TAmount PaymentValue(const Payment& payment)
    {
        return payment.decGiroAmount > TAmount() ? payment.decGiroAmount : payment.decAmount;
    }

protected:
    // What tells one side's records and statements to the core.
    struct TShape
    {
        const TOpenItemSql& sql;
        const TFieldMap<Item>& itemFields;
        const TFieldMap<Payment>& paymentFields;
        qint64 Item::*id;
        qint64 Payment::*paymentItemId;
        QString owner;  // the manager's name, its settings' owner
    };

    explicit TOpenItemManager(const TShape& shape) : fShape(shape) {}

    // The texts every side reads, with the keys of its own three.
    void LoadOpenItemTexts(const QString& doesnotExistKey, const QString& returnedCannotBePaidOffKey,
                           const QString& hasPaymentsKey)
    {
        fJournalEntryNotFound = I::Text(TOpenItemConstants::JournalEntryNotFoundKey());
        fDoesnotExist = I::Text(doesnotExistKey);
        fTaxWasPaidOff = I::Text(TOpenItemConstants::TaxWasPaidOffKey());
        fTaxBaseWasPaidOff = I::Text(TOpenItemConstants::TaxBaseWasPaidOffKey());
        fPreviousPaymentNotFound = I::Text(TOpenItemConstants::PreviousPaymentNotFoundKey());
        fReturnedCannotBePaidOff = I::Text(returnedCannotBePaidOffKey);
        fHasPayments = I::Text(hasPaymentsKey);
        fExchangeRateNotFound = I::Text(ExchangeRateNotFoundKey());
        fExchangeRateInvalid = I::Text(ExchangeRateInvalidKey());
        fDateAcrossFinancialYear = I::Text(DateAcrossFinancialYearKey());
        fPaymentWasChanged = I::Text(PaymentWasChangedKey());
    }

    using I::CurrentUser;
    using I::ExecSQL;
    using I::Factory;
    using I::OpenQuery;

    // ---- collaborators and small helpers

    IConfiguration* Configuration()
    {
        return Factory()->template Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
    }
    IJournal* Journal() { return Factory()->template Get<IJournal>(TJournalConstants::ManagerClassName()); }
    ICashIn* CashIn() { return Factory()->template Get<ICashIn>(TCashInConstants::ManagerClassName()); }
    ICashOut* CashOut() { return Factory()->template Get<ICashOut>(TCashOutConstants::ManagerClassName()); }
    ICurrency* Currency() { return Factory()->template Get<ICurrency>(TCurrencyConstants::ManagerClassName()); }
    QString Config(const QString& owner, const QString& workplaceId, const QString& key)
    {
        return Configuration()->GetConfig(owner, workplaceId, key);
    }
    QString UserWorkplace() const { return CurrentUser() ? CurrentUser()->szWorkplaceId : QString(); }
    QString UserId() const { return CurrentUser() ? CurrentUser()->szUserId : QString(); }
    QString SubjectId()
    {
        return Config(TCommonConstants::ConfigurationOwner(), UserWorkplace(),
                      TCommonConstants::DefaultIdForTheSubjectKey());
    }
    QString FirstColumn(const QString& sql)
    {
        const auto q = OpenQuery(sql);
        return q->Eof() ? QString() : q->Fields(0).AsString();
    }
    TAmount SelectAmount(const QString& sql)
    {
        const auto q = OpenQuery(sql);
        return q->Eof() ? TAmount() : q->Fields(0).AsAmount();
    }
    qint64 SelectId(const QString& sql)
    {
        const auto q = OpenQuery(sql);
        return q->Eof() || q->Fields(0).IsNull() ? 0 : q->Fields(0).AsInt64();
    }
    bool SelectFlag(const QString& sql)
    {
        const auto q = OpenQuery(sql);
        return !q->Eof() && !q->Fields(0).IsNull() && q->Fields(0).AsBoolean();
    }
    using I::SelectFlag;
    // The middle rate of the currency on the day; a missing rate stops the operation.
    double RequireRate(const QString& workplaceId, const QString& currencyId, const QDate& date)
    {
        const double rate = Currency()->GetExchangeRate(workplaceId, currencyId, date);
        if (!IsBookableRate(rate))
            throw EAppError(
                FillFirst(fExchangeRateNotFound, QStringLiteral("%1 %2").arg(currencyId, date.toString(Qt::ISODate))));
        return rate;
    }

    const TOpenItemSql& Sql() const { return fShape.sql; }
    // The settlement steps both sides share, on this side's tables.
    TSettlement Settlement() { return TSettlement(*this, fShape.sql.settlement); }
    TSettleBalances Balances(const Item& r) const
    {
        return {.id = r.*fShape.id,
                .isReturn = r.isReturn,
                .balance = r.decBalance,
                .balanceFiscal = r.decBalanceFiscal,
                .exchangeRate = r.decExchangeRate,
                .taxationRate = r.decTaxationExchangeRate};
    }
    // Locks the item's row of the user's workplace (every writer starts here, so that two clients
    // on one item follow each other); false when there is none.
    bool Lock(qint64 id) { return Settlement().Lock(id, UserWorkplace()); }
    // The item without its payments: what a settlement starts from.
    std::unique_ptr<Item> ReadItem(qint64 id)
    {
        return I::ReadEntry(fShape.itemFields, TSql::Fill(Sql().getEntry, {TSql::Int(id)}));
    }
    // nullptr when the item has no payment.
    std::unique_ptr<TEntryList<Payment>> ReadPayments(qint64 id)
    {
        auto list = I::ReadList(fShape.paymentFields, TSql::Fill(Sql().getPayments, {TSql::Int(id)}));
        if (!list || list->empty())
            return nullptr;
        return list;
    }

    // ---- lists

    // The items matching the keyword four times in `sql`, open or paid off as the filter asks.
    void BrowseItems(TQuery& dataset, const TBrowseFilter& filter, const char* sql)
    {
        const TSqlValue k = filter.KeywordValue();
        I::ReopenQuery(
            TSql::Fill(sql, {k, k, k, k,
                             filter.Conditions({.workplace = "szWorkplaceId",
                                                .date = "dtmInvoiceDate",
                                                .status = "IF(dtmPaidDate IS NULL OR dtmPaidDateFiscal IS NULL, "
                                                          "'OPEN', 'PAIDOFF')"})}),
            dataset);
    }

    // The open amounts per party and aging bucket, which `sql` sums (the keyword twice), written
    // to the dataset under the user's workplace.
    template <typename TAging>
    void RunAging(TQuery& dataset, const TBrowseFilter& filter, const char* sql, TAging& aging, const QString& idColumn,
                  const QString& nameColumn)
    {
        const TSqlValue k = filter.KeywordValue();
        const auto q = OpenQuery(TSql::Fill(sql, {k, k, filter.Conditions({.workplace = "szWorkplaceId"})}));
        aging.Clear();
        const int id = q->FieldIndex(idColumn);
        const int name = q->FieldIndex(nameColumn);
        const int days = q->FieldIndex(QStringLiteral("intDueDays"));
        const int amount = q->FieldIndex(QStringLiteral("decAmount"));
        for (q->First(); !q->Eof(); q->Next())
            aging.Add(q->Fields(id).AsString(), q->Fields(name).AsString(), q->Fields(days).AsInteger(),
                      q->Fields(amount).AsAmount());
        const TEntryUser* user = CurrentUser();
        const QString workplace =
            user ? QStringLiteral("%1 ~ %2").arg(user->szWorkplaceId, user->szWorkplaceName_J) : filter.WorkplaceId();
        aging.Write(dataset, workplace, idColumn, nameColumn);
    }

    // ---- the document side

    // An item in the base currency is worth its amounts; otherwise a rate must be there wherever it
    // converts an amount: always for the goods, for the VAT only when the item carries VAT (without,
    // its taxation rate is 0, as the dialog sets it).
    void CheckRates(Item& entry)
    {
        if (IsBaseCurrency(*Configuration(), entry.szWorkplaceId, entry.szCurrencyId)) {
            entry.decExchangeRate = 1;
            if (entry.isTaxable)
                entry.decTaxationExchangeRate = 1;
        }
        if (!IsBookableRate(entry.decExchangeRate) ||
            (entry.isTaxable && !IsBookableRate(entry.decTaxationExchangeRate)))
            throw EAppError(fExchangeRateInvalid);
    }

    // What an update starts from, read under the item's lock: the reference stored now (the
    // record's may be older), the journal it names, and the balances, which stay as they are.
    struct TStored
    {
        QString reference;
        TJournalKey key;
        bool hasJournal = false;
        TAmount balance, fiscal, fiscalBase;
    };
    TStored StartUpdate(Item& entry)
    {
        const qint64 id = entry.*fShape.id;
        if (!Lock(id))
            throw EAppError(fDoesnotExist);
        if (const auto was = ReadItem(id))
            RequireSameYear(was->szWorkplaceId, was->dtmInvoiceDate.date(), entry.dtmInvoiceDate.date());
        CheckRates(entry);
        TStored stored;
        stored.reference = StoredReference(id);
        stored.hasJournal =
            !entry.isBeginningBalance &&
            StoredJournal(*Journal(), entry.szWorkplaceId, stored.reference, stored.key, fJournalEntryNotFound);
        const TSqlValue wp = TSql::Text(entry.szWorkplaceId);
        stored.balance = SelectAmount(TSql::Fill(Sql().calculateBalance, {wp, TSql::Int(id)}));
        stored.fiscal = SelectAmount(TSql::Fill(Sql().calculateBalanceFiscal, {wp, TSql::Int(id)}));
        stored.fiscalBase = SelectAmount(TSql::Fill(Sql().calculateBalanceFiscalBase, {wp, TSql::Int(id)}));
        return stored;
    }
    QString StoredReference(qint64 id) { return FirstColumn(TSql::Fill(Sql().storedReference, {TSql::Int(id)})); }

    // Stores the rebuilt journal of an update: under the stored key when it still names it, else
    // as a new journal, the old one deleted.
    void StoreJournal(TEntryJournal& journal, const TStored& stored, qint64 itemId, const QString& userId)
    {
        const bool hasJournal = stored.hasJournal;
        const TJournalKey& key = stored.key;
        const TSqlValue id = TSql::Int(itemId);
        if (hasJournal && KeepsKey(key, journal.dtmDate, journal.szObjectId, journal.szTranscTypeId)) {
            Renumber(journal, key.intSequence);
            Journal()->UpdateEntry_woc(journal, userId);
            return;
        }
        // Another date or object names another journal: the old one goes, the new one gets its own number.
        if (hasJournal)
            Journal()->DeleteEntry_woc(key);
        const QString booked = BookJournal(*Journal(), journal, userId);
        ExecSQL(TSql::Fill(Sql().updateJournalReference, {id, TSql::Text(booked)}));
    }

    // Deletes the item and its journal; refused while it has payments or its journal is posted.
    void DeleteItem(const QString& workplaceId, const QString& journalReferenceId, qint64 id)
    {
        RunUnit(*this, [&] {
            if (!Lock(id))
                return;
            // Its payments' cash documents would stay behind.
            if (SelectId(TSql::Fill(Sql().paymentCount, {TSql::Int(id)})) > 0)
                throw EAppError(fHasPayments);
            const QString stored = StoredReference(id);
            TJournalKey key;
            const bool hasJournal = StoredJournal(
                *Journal(), workplaceId, stored.isEmpty() ? journalReferenceId : stored, key, fJournalEntryNotFound);
            ExecSQL(TSql::Fill(Sql().deleteEntry, {TSql::Int(id)}));
            if (hasJournal)
                Journal()->DeleteEntry_woc(key);
        });
    }

    // ---- the payment side

    // The currency and rate of a settlement's cash document: a fiscal payment's own currency (at
    // 1 when that is the base currency, else at the taxation rate), or the item's at its rate.
    template <typename D>
    static void SetDocumentCurrency(D& doc, const Item& r, const Payment& p, const TSettle& s)
    {
        if (s.fiscal && s.inBase) {
            doc.szCurrencyId = p.szCurrencyId;
            doc.decExchangeRate = 1;
        } else if (s.fiscal) {
            doc.szCurrencyId = p.szCurrencyId;
            doc.decExchangeRate = r.decTaxationExchangeRate;
        } else {
            doc.szCurrencyId = r.szCurrencyId;
            doc.decExchangeRate = r.decExchangeRate;
        }
    }

    void CheckPaymentAllowed(const Payment& payment)
    {
        Settlement().CheckPaymentAllowed(payment.*fShape.paymentItemId, payment.isFiscalPayment, fTaxWasPaidOff,
                                         fTaxBaseWasPaidOff);
    }

    void InsertPayment(Payment& payment)
    {
        const qint64 id = payment.*fShape.paymentItemId;
        // Locked, then read: a second client paying the same item waits and settles against the
        // balance the first one left.
        if (!Lock(id))
            throw EAppError(fDoesnotExist);
        const auto r = ReadItem(id);
        if (!r)
            throw EAppError(fDoesnotExist);
        CheckPaymentAllowed(payment);
        RequirePayment(*r, payment, PaymentGuardOn());
        // A payment in the base currency is worth its amount, whatever the item's rates say.
        payment.decExchangeRate =
            !InBase(payment) && SameId(payment.szCurrencyId, r->szCurrencyId) ? r->decTaxationExchangeRate : 1;
        ExecSQL(TSql::Fill(
            Sql().addPayment,
            {TSql::Int(id), DateValue(payment.dtmPaymentDate), TSql::Bool(payment.isFiscalPayment),
             TSql::Amount(payment.decAmount), TSql::Amount(payment.decGiroAmount), TSql::Text(payment.szCurrencyId),
             TSql::Decimal(payment.decExchangeRate), TSql::Text(payment.szGiroNumber), DateValue(payment.dtmDueDate),
             TSql::Text(payment.szWorkplaceId), TSql::Text(payment.szBankId), TSql::Text(payment.szGiroId),
             TSql::Text(payment.szGiroStatusId), TSql::Text(payment.szAccountId),
             TSql::Text(payment.szAccountIdDiscount), TSql::Text(payment.szAnnotation), TSql::Text(payment.szNote)}));
        payment.intPaymentId = SelectId(TSql::Fill(Sql().lastPaymentIdFromAll, {TSql::Int(id)}));
        if (!TGiroStatusConstants::IsCleared(payment.szGiroStatusId))
            return;
        const auto stored = GetEntryPayment(payment.intPaymentId);
        Settlement().MarkCleared(stored ? stored->szWorkplaceId : payment.szWorkplaceId, payment.intPaymentId);
        SettlePayment(*r, payment);
    }

    // Refuses a payment of r its dialog refuses (Documents::RequirePayment); beyond what is open
    // only when `guard` (PaymentGuardOn, where the payment is to count against the balance).
    void RequirePayment(const Item& r, const Payment& p, bool guard)
    {
        const bool inBase = InBase(p);
        Documents::RequirePayment(EnteredAmount(p.decAmount, p.decGiroAmount), NegativePayments(r),
                                  OpenAmount(Balances(r), p.isFiscalPayment, inBase), guard,
                                  p.szCurrencyId.isEmpty() ? r.szCurrencyId : p.szCurrencyId, PaymentTexts(r));
    }
    // The payment amount guard: on only when its setting says so; the dialog refuses to open on any
    // other text.
    bool PaymentGuardOn()
    {
        return TUtils::TryParseBoolean(
                   Config(fShape.owner, UserWorkplace(), TOpenItemConstants::PaymentAmountGuardKey()).trimmed())
            .value_or(false);
    }
    // An edit keeps a document on its side of the start of the financial year: the years before are
    // closed and a payment dated in them books no journal, so a move would leave its journal behind
    // or book none.
    void RequireSameYear(const QString& workplaceId, const QDate& stored, const QDate& edited)
    {
        if (stored == edited)
            return;
        const QDate start = FinancialYearStart(*Configuration(), workplaceId);
        if ((stored >= start) != (edited >= start))
            throw EAppError(FillFirst(fDateAcrossFinancialYear, start.toString(Qt::ISODate)));
    }

    // The base currency is read each time: the setting may have changed since the last settlement.
    bool InBase(const Payment& p)
    {
        return SameId(p.szCurrencyId, Config(TCurrencyConstants::ManagerClassName(), p.szWorkplaceId,
                                             TCurrencyConstants::BaseCurrencyIdKey()));
    }

    void SettlePayment(const Item& r, const Payment& p)
    {
        const bool inBase = p.isFiscalPayment && InBase(p);
        const TSettle s =
            Settlement().Mark(Balances(r), PaymentValue(p), p.isFiscalPayment, inBase, p.dtmPaymentDate.date());
        switch (s.route) {
            case TSettle::Refund:
                ExecSQL(TSql::Fill(Sql().updateRefundDocument,
                                   {TSql::Int(r.*fShape.id), TSql::Int(AddRefundDocument(r, p, s))}));
                break;
            case TSettle::Payment:
            case TSettle::Overpayment:
                ExecSQL(TSql::Fill(Sql().updatePaymentDocument,
                                   {TSql::Int(p.intPaymentId),
                                    TSql::Int(AddPaymentDocument(r, p, s, s.route == TSettle::Overpayment))}));
                break;
            case TSettle::LessPayment:
                BookLessPayment(r, p, s);
                break;
        }
        FinishSettlement(r, p);
    }

    void BookLessPayment(const Item& r, const Payment& p, const TSettle& s)
    {
        const QString& wp = r.szWorkplaceId;
        if (!IsInFinancialYear(*Configuration(), wp, p.dtmPaymentDate.date()))
            return;
        TLessPaymentJournal j = LessPaymentJournal(r);
        j.workplaceId = wp;
        j.userId = UserId();
        j.subjectId = SubjectId();
        j.gainLossAccountId = Config(TCommonConstants::ConfigurationOwner(), UserWorkplace(),
                                     TCommonConstants::CurrencyGainLostAccountIdKey());
        Settlement().BookLessPayment(
            Balances(r), s, [&](const QDate& date) { return RequireRate(wp, r.szCurrencyId, date); }, *Journal(), j);
    }

    void FinishSettlement(const Item& r, const Payment& p)
    {
        GrantPaymentDiscount(r, p);
        if (!Settlement().IsPaidOff(r.*fShape.id))
            return;
        ClosePaidOff(r, p);
    }

    void RemovePaymentDiscount(qint64 id)
    {
        Settlement().RemoveDiscount(id, [this](qint64 transactionId) { DeleteDiscountDocument(transactionId); });
    }

    void RemovePaidOffJournal(qint64 id) { Settlement().RemovePaidOffJournal(id, UserWorkplace(), *Journal()); }

    void DeletePayment(const QString& workplaceId, qint64 paymentId, qint64 id)
    {
        Settlement().UnmarkPart(id, paymentId);
        const bool isReturn = IsReturn(id);
        ExecSQL(TSql::Fill(Sql().deletePayment, {TSql::Text(workplaceId), TSql::Int(paymentId), TSql::Int(id)}));
        if (!isReturn) {
            RemovePaidOffJournal(id);
            // Not paid off any more: the discount granted for paying in time goes with it.
            RemovePaymentDiscount(id);
            DeletePaymentDocument(paymentId);
        } else {
            DeleteRefundDocument(paymentId);
        }
    }

    // ---- what each side does its own way

    // Whether the item's payments are below 0 (a sales return's refund), and the texts its
    // payments are refused with.
    virtual bool NegativePayments(const Item& r) const = 0;
    virtual TPaymentTexts PaymentTexts(const Item& r) const = 0;

    // The cash document of a cleared payment (an overpayment's excess on a line of its own), or of
    // a return's refund; each gives its transaction id.
    virtual qint64 AddPaymentDocument(const Item& r, const Payment& p, const TSettle& s, bool overpayment) = 0;
    virtual qint64 AddRefundDocument(const Item& r, const Payment& p, const TSettle& s) = 0;
    // The pay-off journal's object, type, annotation, accounts and the party's side.
    virtual TLessPaymentJournal LessPaymentJournal(const Item& r) = 0;
    virtual void GrantPaymentDiscount(const Item& r, const Payment& p) = 0;
    // What closes once the item is paid off.
    virtual void ClosePaidOff(const Item& r, const Payment& p) = 0;
    virtual void DeleteDiscountDocument(qint64 transactionId) = 0;
    virtual void DeletePaymentDocument(qint64 paymentId) = 0;
    virtual void DeleteRefundDocument(qint64 paymentId) = 0;
    virtual void ClearPaymentDocument(qint64 transactionId) = 0;
    virtual void ClearRefundDocument(qint64 paymentId) = 0;
    // An edit that leaves a payment's settlement as it is: its own fields, and the document it has.
    virtual void UpdateStoredPayment(Payment& payment, const Payment& stored) = 0;

    const TShape fShape;
    // The side's texts, read by its LoadTexts.
    QString fDoesnotExist, fJournalEntryNotFound, fTaxWasPaidOff, fTaxBaseWasPaidOff, fPreviousPaymentNotFound,
        fReturnedCannotBePaidOff, fHasPayments, fExchangeRateNotFound, fExchangeRateInvalid, fDateAcrossFinancialYear,
        fPaymentWasChanged;
};

}  // namespace Documents
