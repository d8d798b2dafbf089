#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

class TCashInConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TCashIn"); }
    static QString FlexibleKeyIdKey() { return QStringLiteral("Flexible key id for cash in"); }
    static QString TransactionTypeIdKey() { return QStringLiteral("Transaction type id for cash in"); }
    static QString AnnotationConstantTextKey() { return QStringLiteral("Annotation constant text"); }
    static QString ViewOlderEntriesKey()
    {
        return QStringLiteral("The users are allowed to view the entries that are older than the financial year");
    }
    static QString JournalEntryNotFoundKey() { return QStringLiteral("Exception__JournalEntryNotFound"); }
    static QString CashInEntryNotFoundKey() { return QStringLiteral("Exception__CashInEntryNotFound"); }
    static QString InsufficientCashBalanceKey() { return QStringLiteral("Exception__InsufficientCashBalance"); }
};

// One line of a cash-in: the account (and subject) the receipt is credited to. The two rates are
// never stored; 0.0 in decTaxationRate means the journal converts the whole line at the document's
// rate. decAmount includes VAT: the journal converts the net part at decExchangeRate and the VAT
// part at decTaxationRate.
class TEntryCashInItem : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCashInItem)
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

// Against View_CashIn_CashInItem; the Write members in the order CashIn_AddEntryItem takes them
// after the document's key.
inline const TFieldMap<TEntryCashInItem> kCashInItemFields = {
    {"szWorkplaceId", &TEntryCashInItem::szWorkplaceId},
    {"szSubjectId", &TEntryCashInItem::szSubjectId},
    {"szAccountId", &TEntryCashInItem::szAccountId},
    {"szAnnotation", &TEntryCashInItem::szAnnotation},
    {"decAmount", &TEntryCashInItem::decAmount},
    {"intTranscItemId", &TEntryCashInItem::intTranscItemId, TFieldUse::Read},
    {"intTransactionId", &TEntryCashInItem::intTransactionId, TFieldUse::Read},
    {"szAccountName", &TEntryCashInItem::szAccountName, TFieldUse::Read},
    {"szSubjectName", &TEntryCashInItem::szSubjectName, TFieldUse::Read},
};

// A receipt of money: header and lines.
class TEntryCashIn : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCashIn)
public:
    // True: the layer operations work on the one layer at the document's rate; false: removals
    // take the lowest rates first. Only the removal paths read it.
    bool isExactRate = true;
    qint64 intTransactionId = 0;
    QString szCashTypeId;
    QString szCashInId;
    QString szWorkplaceId;
    QString szWpName;
    QString szObjectId;
    QString szObjectName;
    QDateTime dtmDate;
    QString szGiroNumber;
    QDateTime dtmDueDate;
    QString szPayerId;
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
    TEntryList<TEntryCashInItem> Items;
};

// Against View_CashIn_CashIn; the Write members in the order CashIn_AddEntry takes them.
inline const TFieldMap<TEntryCashIn> kCashInFields = {
    {"szCashTypeId", &TEntryCashIn::szCashTypeId},
    {"szCashInId", &TEntryCashIn::szCashInId},
    {"szWorkplaceId", &TEntryCashIn::szWorkplaceId},
    {"szObjectId", &TEntryCashIn::szObjectId},
    {"dtmDate", &TEntryCashIn::dtmDate},
    {"szGiroNumber", &TEntryCashIn::szGiroNumber},
    {"dtmDueDate", &TEntryCashIn::dtmDueDate},
    {"szPayerId", &TEntryCashIn::szPayerId},
    {"szAnnotation", &TEntryCashIn::szAnnotation},
    {"szDocReference", &TEntryCashIn::szDocReference},
    {"dtmDocDate", &TEntryCashIn::dtmDocDate},
    {"szAccountId", &TEntryCashIn::szAccountId},
    {"decAmount", &TEntryCashIn::decAmount},
    {"szCurrencyId", &TEntryCashIn::szCurrencyId},
    {"decExchangeRate", &TEntryCashIn::decExchangeRate},
    {"szGiroStatusId", &TEntryCashIn::szGiroStatusId},
    {"intTransactionId", &TEntryCashIn::intTransactionId, TFieldUse::Read},
    {"szWpName", &TEntryCashIn::szWpName, TFieldUse::Read},
    {"szObjectName", &TEntryCashIn::szObjectName, TFieldUse::Read},
    {"szAccountName", &TEntryCashIn::szAccountName, TFieldUse::Read},
    {"szBankId", &TEntryCashIn::szBankId, TFieldUse::Read},
    {"szBankAccountId", &TEntryCashIn::szBankAccountId, TFieldUse::Read},
    {"szCurrencyName", &TEntryCashIn::szCurrencyName, TFieldUse::Read},
    {"szCurrencySymbol", &TEntryCashIn::szCurrencySymbol, TFieldUse::Read},
    {"szAccountCurrencyId", &TEntryCashIn::szAccountCurrencyId, TFieldUse::Read},
    {"szAccountCurrencySymbol", &TEntryCashIn::szAccountCurrencySymbol, TFieldUse::Read},
    {"szJournalReferenceId", &TEntryCashIn::szJournalReferenceId, TFieldUse::Read},
};

// The cash-in documents: every receipt of money of the system passes through here. A cleared
// document adds its amount to the account's cash balance layer at the document's rate and books
// its journal; all of it is one transaction. The committing operations commit once or roll
// everything back; the _woc ones join the caller's transaction and refuse to run outside one.
// Refusals raise EAppError with the "TCashIn" section's texts.
class ICashIn : public IManager
{
public:
    // 1-3: adding. generateId true replaces szCashInId by the next number of the cash-in key.
    virtual void AddEntry(TEntryCashIn& entry, bool generateId) = 0;
    // Header, lines, bank information and cash flow row; sets entry.intTransactionId.
    virtual void AddEntryOnly_woc(TEntryCashIn& entry) = 0;
    virtual void AddEntry_woc(TEntryCashIn& entry, bool generateId) = 0;
    // 4-6: updating, found by szCashInId in the user's workplace; the status and the cash type
    // stay as stored. UpdateEntryOnly_woc needs entry.intTransactionId.
    virtual void UpdateEntry(TEntryCashIn& entry) = 0;
    virtual void UpdateEntry_woc(TEntryCashIn& entry) = 0;
    virtual void UpdateEntryOnly_woc(const TEntryCashIn& entry) = 0;
    // 7-11: deleting; a key that does not exist changes nothing. isExactRate true takes a cleared
    // document's amount from the layer at its own rate, false from the lowest rates first.
    virtual void DeleteEntry(bool isExactRate, qint64 transactionId) = 0;
    virtual void DeleteEntry_woc(bool isExactRate, qint64 transactionId) = 0;
    virtual void DeleteEntryOnly_woc(const TEntryCashIn& entry) = 0;
    virtual void DeleteEntryByCashInId(const QString& cashInId) = 0;
    virtual void DeleteEntryByCashInId_woc(const QString& cashInId) = 0;
    // 12-13: giro processing to "CLEARED", "PENDING" or "REJECTED"; any other text does nothing.
    virtual void ProcessGiro(const QString& giroStatusId, qint64 transactionId) = 0;
    virtual void ProcessGiro_woc(const QString& giroStatusId, qint64 transactionId) = 0;
    // 14: stores entry.szGiroStatusId and adds entry.decAmount to the layer of entry.szAccountId
    // at entry.decExchangeRate (which must be above 0); no journal.
    virtual void ClearCheck_woc(const TEntryCashIn& entry) = 0;
    // 15: takes the old contribution (oldAccountId, oldAmount at oldRate; lowest rates first when
    // entry.isExactRate is false) out of the layers and adds the entry's (account, amount at its
    // rate; a rate of 0.0 adds nothing). Refused when the old layers do not hold oldAmount.
    virtual void UnclearCheck_woc(const TEntryCashIn& entry, const QString& oldAccountId, TAmount oldAmount,
                                  double oldRate) = 0;
    // 16: the issued-check list (cash-in giros); the filter selects the cash type.
    virtual void PrepareDataBrowserIssuedChecks(TQuery& dataset, const TBrowseFilter& filter) = 0;
    // 17-23: reading. nullptr when there is no such document; lines read back have both rates 0.0.
    virtual std::unique_ptr<TEntryCashIn> GetEntry(qint64 transactionId) = 0;
    // In the logged-on user's workplace, as are the other lookups by number.
    virtual std::unique_ptr<TEntryCashIn> GetEntryByCashInId(const QString& cashInId) = 0;
    // The key of the cash-in this connection added last.
    virtual qint64 GetLastTransactionId() = 0;
    virtual qint64 GetTransactionId(const QString& cashInId) = 0;
    virtual QString GetGiroStatusId(qint64 transactionId) = 0;
    virtual bool IsCashInIdExist(const QString& cashInId) = 0;
    virtual QString GetJournalReferenceId(const QString& cashInId) = 0;
};
