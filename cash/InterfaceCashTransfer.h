#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

class TCashTransferConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TCashTransfer"); }
    static QString FlexibleKeyIdKey() { return QStringLiteral("Flexible key id for cash transfer"); }
    static QString TransactionTypeIdKey() { return QStringLiteral("Transaction type id for cash transfer"); }
    static QString JournalEntryNotFoundKey() { return QStringLiteral("Exception__JournalEntryNotFound"); }
    static QString CashInEntryNotFoundKey() { return QStringLiteral("Exception__CashInEntryNotFound"); }
    // Refusals of transfers that could not be booked soundly.
    static QString ExchangeRateNotFoundKey() { return QStringLiteral("Exception__ExchangeRateNotFound"); }
    static QString TransferBetweenForeignKey()
    {
        return QStringLiteral("Exception__TransferBetweenForeignIsNotAllowed");
    }
    static QString SameAccountKey() { return QStringLiteral("Exception__SourceAndDestinationAccountMustBeDifferent"); }
    // The dialog's keys, also the manager's own: other areas may add transfers from code.
    static QString AmountMustBeAboveZeroKey() { return QStringLiteral("MsgErr__TransferAmountMustBeGreaterThanZero"); }
    static QString RateBelowOneKey() { return QStringLiteral("MessageError__ExchangeRateCannotBeLessThanOne"); }
};

// A move of money from one cash or bank account of a workplace to another. The amount is in the
// non-base currency of the pair; the document rate converts it to the base currency.
class TEntryCashTransfer : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCashTransfer)
public:
    qint64 intTransferId = 0;
    QDate dtmDate;
    QString szReferenceId;
    QString szWorkplaceId;
    QString szWpName;
    QString szObjectId;
    QString szObjectName;
    QString szNote;
    TAmount decAmount;
    QString szFromAccountId;
    QString szFromAccountName;
    QString szFromCurrencyId;
    QString szToAccountId;
    QString szToAccountName;
    QString szToCurrencyId;
    double decExchangeRate = 1;
    QString szJournalReferenceId;
};

// Against View_CashTransfer_CashTransfer; the Write members in the order CashTransfer_AddEntry
// takes them.
inline const TFieldMap<TEntryCashTransfer> kCashTransferFields = {
    {"dtmDate", &TEntryCashTransfer::dtmDate},
    {"szReferenceId", &TEntryCashTransfer::szReferenceId},
    {"szWorkplaceId", &TEntryCashTransfer::szWorkplaceId},
    {"szObjectId", &TEntryCashTransfer::szObjectId},
    {"szFromAccountId", &TEntryCashTransfer::szFromAccountId},
    {"szToAccountId", &TEntryCashTransfer::szToAccountId},
    {"szNote", &TEntryCashTransfer::szNote},
    {"decAmount", &TEntryCashTransfer::decAmount},
    {"decExchangeRate", &TEntryCashTransfer::decExchangeRate},
    {"intTransferId", &TEntryCashTransfer::intTransferId, TFieldUse::Read},
    {"szWpName", &TEntryCashTransfer::szWpName, TFieldUse::Read},
    {"szObjectName", &TEntryCashTransfer::szObjectName, TFieldUse::Read},
    {"szFromAccountName", &TEntryCashTransfer::szFromAccountName, TFieldUse::Read},
    {"szFromCurrencyId", &TEntryCashTransfer::szFromCurrencyId, TFieldUse::Read},
    {"szToAccountName", &TEntryCashTransfer::szToAccountName, TFieldUse::Read},
    {"szToCurrencyId", &TEntryCashTransfer::szToCurrencyId, TFieldUse::Read},
    {"szJournalReferenceId", &TEntryCashTransfer::szJournalReferenceId, TFieldUse::Read},
};

// Funds transfers: each one is a row, a cash-out on the source, a cash-in on the destination and
// a journal of its own, written, rewritten and removed together in one transaction. Refusals
// raise EAppError with the "TCashTransfer" section's texts.
class ICashTransfer : public IManager
{
public:
    // Numbers the transfer (szReferenceId) and books it.
    virtual void AddEntry(TEntryCashTransfer& entry) = 0;
    // Re-books the stored transfer intTransferId with the record's values.
    virtual void UpdateEntry(TEntryCashTransfer& entry) = 0;
    // Nothing for an id that does not exist.
    virtual void DeleteEntry(qint64 transferId) = 0;
    // nullptr when there is no such transfer.
    virtual std::unique_ptr<TEntryCashTransfer> GetEntry(qint64 transferId) = 0;
    virtual bool IsEntryExist(const QString& referenceId) = 0;
    virtual TAmount GetAmount(const QString& referenceId) = 0;
};
