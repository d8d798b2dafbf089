#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/Errors.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

class TCashOutConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TCashOut"); }
    static QString FlexibleKeyIdKey() { return QStringLiteral("Flexible key id for cash out"); }
    static QString TransactionTypeIdKey() { return QStringLiteral("Transaction type id for cash out"); }
    static QString ConsiderIncomingExchangeRateKey() { return QStringLiteral("Consider the incoming exchange rate"); }
    static QString AnnotationConstantTextKey() { return QStringLiteral("Annotation constant text"); }
    static QString ViewOlderEntriesKey()
    {
        return QStringLiteral("The users are allowed to view the entries that are older than the financial year");
    }
    static QString InsufficientCashBalanceKey() { return QStringLiteral("Exception__InsufficientCashBalance"); }
    static QString JournalEntryNotFoundKey() { return QStringLiteral("Exception__JournalEntryNotFound"); }
};

// A payment the account's balance cannot cover. The message is the manager's text alone; the
// balance the account still holds (in the payment's currency) travels with it, so a window can
// tell the user how much there is.
class ECashOutInsufficient : public EAppError
{
public:
    ECashOutInsufficient(const QString& message, TAmount available, const QString& currencyId)
        : EAppError(message), fAvailable(available), fCurrencyId(currencyId)
    {
    }
    TAmount Available() const { return fAvailable; }
    const QString& CurrencyId() const { return fCurrencyId; }

private:
    TAmount fAvailable;
    QString fCurrencyId;
};

// One line of a cash-out: the account (and subject) the payment is debited to. The two rates are
// never stored; 0.0 means the journal converts the line at the document's rate.
class TEntryCashOutItem : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCashOutItem)
public:
    double decTaxationRate = 0.0;
    double decExchangeRate = 0.0;
    qint64 intTranscItemId = 0;
    qint64 intTransactionId = 0;
    QString szWorkplaceId;
    QString szAccountId;
    QString szAccountName;
    QString szAnnotation;
    TAmount decAmount;
    QString szSubjectId;
    QString szSubjectName;
};

// Against View_CashOut_CashOutItem; the Write members in the order CashOut_AddEntryItem takes them
// after the document's key.
inline const TFieldMap<TEntryCashOutItem> kCashOutItemFields = {
    {"szWorkplaceId", &TEntryCashOutItem::szWorkplaceId},
    {"szSubjectId", &TEntryCashOutItem::szSubjectId},
    {"szAccountId", &TEntryCashOutItem::szAccountId},
    {"szAnnotation", &TEntryCashOutItem::szAnnotation},
    {"decAmount", &TEntryCashOutItem::decAmount},
    {"intTranscItemId", &TEntryCashOutItem::intTranscItemId, TFieldUse::Read},
    {"intTransactionId", &TEntryCashOutItem::intTransactionId, TFieldUse::Read},
    {"szAccountName", &TEntryCashOutItem::szAccountName, TFieldUse::Read},
    {"szSubjectName", &TEntryCashOutItem::szSubjectName, TFieldUse::Read},
};

// One cash balance layer a cleared cash-out took money from.
class TEntryCashOutTransactionDetail : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCashOutTransactionDetail)
public:
    qint64 intTransactionId = 0;
    QString szAccountId;
    double decExchangeRate = 0;
    TAmount decAmount;
    QDateTime dtmUpdateDate;
};

// In the order CashOutTransactionDetail_AddEntry takes them.
inline const TFieldMap<TEntryCashOutTransactionDetail> kCashOutTransactionDetailFields = {
    {"intTransactionId", &TEntryCashOutTransactionDetail::intTransactionId},
    {"szAccountId", &TEntryCashOutTransactionDetail::szAccountId},
    {"decExchangeRate", &TEntryCashOutTransactionDetail::decExchangeRate},
    {"decAmount", &TEntryCashOutTransactionDetail::decAmount},
    {"dtmUpdateDate", &TEntryCashOutTransactionDetail::dtmUpdateDate, TFieldUse::Read},
};

// A payment of money: header, lines and, while cleared, the layers it used.
class TEntryCashOut : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCashOut)
public:
    // True: the base-currency value is decAmount x decExchangeRate whatever layers were used.
    bool isExactRate = false;
    qint64 intTransactionId = 0;
    QString szCashTypeId;
    QString szCashOutId;
    QString szWorkplaceId;
    QString szWpName;
    QString szObjectId;
    QString szObjectName;
    QDateTime dtmDate;
    QString szGiroNumber;
    QDateTime dtmDueDate;
    QString szPayeeId;
    QString szGiroStatusId;
    QString szAnnotation;
    QString szDocReference;
    QDateTime dtmDocDate;
    QString szAccountId;
    QString szAccountName;
    QString szBankId;
    QString szBankAccountId;
    TAmount decAmount;
    QString szCurrencyId;
    QString szCurrencyName;
    QString szCurrencySymbol;
    // The currency the account is kept in now, and its symbol: what the account proposes.
    QString szAccountCurrencyId;
    QString szAccountCurrencySymbol;
    double decExchangeRate = 0;
    QString szJournalReferenceId;
    TEntryList<TEntryCashOutItem> Items;
    TEntryList<TEntryCashOutTransactionDetail> TransactionDetails;
};

// Against View_CashOut_CashOut; the Write members in the order CashOut_AddEntry takes them.
inline const TFieldMap<TEntryCashOut> kCashOutFields = {
    {"szCashTypeId", &TEntryCashOut::szCashTypeId},
    {"szCashOutId", &TEntryCashOut::szCashOutId},
    {"szWorkplaceId", &TEntryCashOut::szWorkplaceId},
    {"szObjectId", &TEntryCashOut::szObjectId},
    {"dtmDate", &TEntryCashOut::dtmDate},
    {"szGiroNumber", &TEntryCashOut::szGiroNumber},
    {"dtmDueDate", &TEntryCashOut::dtmDueDate},
    {"szPayeeId", &TEntryCashOut::szPayeeId},
    {"szAnnotation", &TEntryCashOut::szAnnotation},
    {"szDocReference", &TEntryCashOut::szDocReference},
    {"dtmDocDate", &TEntryCashOut::dtmDocDate},
    {"szAccountId", &TEntryCashOut::szAccountId},
    {"decAmount", &TEntryCashOut::decAmount},
    {"szCurrencyId", &TEntryCashOut::szCurrencyId},
    {"decExchangeRate", &TEntryCashOut::decExchangeRate},
    {"szGiroStatusId", &TEntryCashOut::szGiroStatusId},
    {"intTransactionId", &TEntryCashOut::intTransactionId, TFieldUse::Read},
    {"szWpName", &TEntryCashOut::szWpName, TFieldUse::Read},
    {"szObjectName", &TEntryCashOut::szObjectName, TFieldUse::Read},
    {"szAccountName", &TEntryCashOut::szAccountName, TFieldUse::Read},
    {"szBankId", &TEntryCashOut::szBankId, TFieldUse::Read},
    {"szBankAccountId", &TEntryCashOut::szBankAccountId, TFieldUse::Read},
    {"szCurrencyName", &TEntryCashOut::szCurrencyName, TFieldUse::Read},
    {"szCurrencySymbol", &TEntryCashOut::szCurrencySymbol, TFieldUse::Read},
    {"szAccountCurrencyId", &TEntryCashOut::szAccountCurrencyId, TFieldUse::Read},
    {"szAccountCurrencySymbol", &TEntryCashOut::szAccountCurrencySymbol, TFieldUse::Read},
    {"szJournalReferenceId", &TEntryCashOut::szJournalReferenceId, TFieldUse::Read},
};

// The cash-out documents: every payment of the system passes through here. A cleared document
// takes its amount from the account's cash balance layers, lowest rate first, records each layer
// used and books its journal; all of it is one transaction. The committing operations commit once
// or roll everything back; the _woc ones join the caller's transaction and refuse to run outside
// one. Refusals raise EAppError with the "TCashOut" section's texts.
class ICashOut : public IManager
{
public:
    // 1-4: adding. generateId true replaces szCashOutId by the next number of the cash-out key.
    virtual void AddEntry(TEntryCashOut& entry, bool generateId) = 0;
    // Header, lines, bank information and cash flow row; sets entry.intTransactionId.
    virtual void AddEntryOnly_woc(TEntryCashOut& entry) = 0;
    virtual void AddEntry_woc(TEntryCashOut& entry, bool generateId) = 0;
    virtual void AddEntryCashOutTransactionDetail_woc(const QString& accountId, qint64 transactionId, double rate,
                                                      TAmount amount) = 0;
    // 5-7: updating; the status and the cash type stay as stored.
    virtual void UpdateEntry(TEntryCashOut& entry) = 0;
    virtual void UpdateEntry_woc(TEntryCashOut& entry) = 0;
    virtual void UpdateEntryOnly_woc(const TEntryCashOut& entry) = 0;
    // 8-13: deleting; a key that does not exist changes nothing.
    virtual void DeleteEntry(qint64 transactionId) = 0;
    virtual void DeleteEntry_woc(qint64 transactionId) = 0;
    virtual void DeleteEntryOnly_woc(const TEntryCashOut& entry) = 0;
    virtual void DeleteEntryByCashOutId(const QString& cashOutId) = 0;
    virtual void DeleteEntryByCashOutId_woc(const QString& cashOutId) = 0;
    // Gives back every layer the document's stored detail rows record and deletes those rows.
    virtual void DeleteCashOutTransactionDetail_woc(const TEntryCashOut& entry) = 0;
    // 14-18: clearing and giros. cost is the base-currency value of the layers used.
    virtual void ClearCheck(TEntryCashOut& entry, TAmount& cost, bool useDayRate) = 0;
    virtual void ClearCheck_woc(TEntryCashOut& entry, TAmount& cost, bool useDayRate) = 0;
    virtual void ProcessGiro(const QString& giroStatusId, qint64 transactionId) = 0;
    virtual void ProcessGiro_woc(const QString& giroStatusId, qint64 transactionId) = 0;
    virtual void UpdateCashOutTransactionDetail_woc(TEntryCashOut& entry, TAmount& cost) = 0;
    // 19: the issued-check list (cash-out giros).
    virtual void PrepareDataBrowserIssuedChecks(TQuery& dataset, const TBrowseFilter& filter) = 0;
    // 20-27: reading. nullptr when there is no such document.
    virtual std::unique_ptr<TEntryCashOut> GetEntry(qint64 transactionId) = 0;
    // In the logged-on user's workplace, as are the other lookups by number.
    virtual std::unique_ptr<TEntryCashOut> GetEntryByCashOutId(const QString& cashOutId) = 0;
    virtual TAmount GetAmount(qint64 transactionId) = 0;
    virtual QString GetGiroStatusId(qint64 transactionId) = 0;
    virtual bool IsCashOutIdExist(const QString& cashOutId) = 0;
    virtual qint64 GetTransactionId(const QString& cashOutId) = 0;
    // The key of the cash-out this connection added last.
    virtual qint64 GetLastTransactionId() = 0;
    virtual QString GetJournalReferenceId(const QString& cashOutId) = 0;
};
