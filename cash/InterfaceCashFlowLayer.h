#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

class TCashFlowLayerConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TCashFlowLayer"); }
    static QString CashBeginningBalanceKey() { return QStringLiteral("Caption__CashBeginningBalance"); }
    static QString DirectionIncomingKey() { return QStringLiteral("Caption__DirectionIncoming"); }
    static QString DirectionOutgoingKey() { return QStringLiteral("Caption__DirectionOutgoing"); }
};

// The flat copy of one cash document's head: money in (debit) or out (credit) of a cash account.
class TEntryCashFlowLayer : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCashFlowLayer)
public:
    qint64 intCashFlowId = 0;
    QString szWorkplaceId;
    QString szWpName;
    QString szCashTypeId;
    QString szCashId;
    QDateTime dtmDate;
    QString szAccountId;
    QString szAccountName;
    QString szAnnotation;
    TAmount decDebit;
    TAmount decCredit;
    QString szCurrencyId;
    double decExchangeRate = 0;
};

// In the order both writing procedures take the values; the id and the names are the database's.
inline const TFieldMap<TEntryCashFlowLayer> kCashFlowLayerFields = {
    {"szWorkplaceId", &TEntryCashFlowLayer::szWorkplaceId},
    {"szCashTypeId", &TEntryCashFlowLayer::szCashTypeId},
    {"szCashId", &TEntryCashFlowLayer::szCashId},
    {"dtmDate", &TEntryCashFlowLayer::dtmDate},
    {"szAccountId", &TEntryCashFlowLayer::szAccountId},
    {"szAnnotation", &TEntryCashFlowLayer::szAnnotation},
    {"decDebit", &TEntryCashFlowLayer::decDebit},
    {"decCredit", &TEntryCashFlowLayer::decCredit},
    {"szCurrencyId", &TEntryCashFlowLayer::szCurrencyId},
    {"decExchangeRate", &TEntryCashFlowLayer::decExchangeRate},
    {"intCashFlowId", &TEntryCashFlowLayer::intCashFlowId, TFieldUse::Read},
    {"szWpName", &TEntryCashFlowLayer::szWpName, TFieldUse::Read},
    {"szAccountName", &TEntryCashFlowLayer::szAccountName, TFieldUse::Read},
};

// The one cash flow row of every cash document, written by the cash-in and cash-out managers in
// their own transactions. A row is found by workplace, cash type and cash id.
class ICashFlowLayer : public IManager
{
public:
    virtual void AddEntry(const TEntryCashFlowLayer& row) = 0;
    virtual void AddEntry_woc(const TEntryCashFlowLayer& row) = 0;
    // Raises when the document has no row.
    virtual void UpdateEntry_woc(const TEntryCashFlowLayer& row) = 0;
    virtual void DeleteEntry_woc(const QString& workplaceId, const QString& cashTypeId, const QString& cashId) = 0;
    virtual std::unique_ptr<TEntryCashFlowLayer> GetEntry(qint64 cashFlowId) = 0;
    // The account's rows dated after `after` up to and including `upTo`; nullptr when none.
    virtual std::unique_ptr<TEntryList<TEntryCashFlowLayer>> GetEntries(const QString& workplaceId,
                                                                        const QString& accountId, const QDate& after,
                                                                        const QDate& upTo) = 0;
    // The cash flow statement of the financial year (month 0) or of one month of it (1 to 12):
    // the template's lines for the report (szAnnotation, decAmount, isParent, isDetail, isSummary,
    // isParentSection) and the accounts' sums for the list (szCashFlowTypeId, szFlowDirectionId,
    // szAccountId, szAccountName, decBalance). An empty workplace sums them all. The dataset is
    // defined and filled anew. Throws EAppError naming a malformed item or setting.
    virtual void PrepareDataReportCashFlowStatement(TMemTable& dataset, const QString& workplaceId, int month) = 0;
    virtual void PrepareDataBrowserCashFlowStatement(TMemTable& dataset, const QString& workplaceId, int month) = 0;
    // The credits of the account's OutstandingChecks rows.
    virtual TAmount CalculateOutstandingChecks(const QString& workplaceId, const QString& accountId) = 0;
    // The debits of the account's DepositInTransit rows.
    virtual TAmount CalculateDepositInTransit(const QString& workplaceId, const QString& accountId) = 0;
    virtual bool IsCashIdExist(const QString& workplaceId, const QString& cashId) = 0;
    // The rows of the deposits in transit and outstanding checks, in the filter's workplace and
    // date range.
    virtual void PrepareDataBrowserOtherTransaction(TQuery& dataset, const TBrowseFilter& filter) = 0;

    // The captions of the cash flow statement.
    const QString& CaptionCashBeginningBalance() const { return fCaptionCashBeginningBalance; }
    const QString& CaptionDirectionIncoming() const { return fCaptionDirectionIncoming; }
    const QString& CaptionDirectionOutgoing() const { return fCaptionDirectionOutgoing; }

protected:
    QString fCaptionCashBeginningBalance;
    QString fCaptionDirectionIncoming;
    QString fCaptionDirectionOutgoing;
};
