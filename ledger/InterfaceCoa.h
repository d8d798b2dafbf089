#pragma once

#include <QString>
#include <memory>

#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key and language section of the chart-of-accounts manager.
class TCoaConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TCoa"); }
};

// One ledger account of the chart; Key is the account id.
class TEntryCoa : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCoa)
public:
    QString szAccountName;
    qint16 intLevel = 0;
    qint16 intChildDigit = 0;
    QString szParentId;
    bool isActive = false;
    bool isParent = false;
    QString szCurrencyId;
    QString szCurrencyName;
    QString szSymbol;
    bool isDefault = false;  // a default account; TEntry's own flag stays false
    QString szHierarchy;
};

// One account-currency mapping; Key stays empty.
class TEntryCoaCurrency : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCoaCurrency)
public:
    QString szAccountId;
    QString szAccountName;
    QString szCurrencyId;
    QString szCurrencyName;
};

// One account-cash-flow-type mapping; Key stays empty.
class TEntryCoaCashFlowType : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryCoaCashFlowType)
public:
    QString szAccountId;
    QString szAccountName;
    QString szCashFlowTypeId;
};

// The account against View_Coa_ChartOfAccount, in the order Coa_AddAccount takes its values; the
// level, the default flag and the currency come from the database only.
inline const TFieldMap<TEntryCoa> kCoaFields = {
    {"szAccountId", static_cast<QString TEntryCoa::*>(&TEntry::Key)},
    {"szAccountName", &TEntryCoa::szAccountName},
    {"szParentId", &TEntryCoa::szParentId},
    {"intChildDigit", &TEntryCoa::intChildDigit},
    {"isParent", &TEntryCoa::isParent},
    {"isActive", &TEntryCoa::isActive},
    {"szHierarchy", &TEntryCoa::szHierarchy},
    {"intLevel", &TEntryCoa::intLevel, TFieldUse::Read},
    {"isDefault", &TEntryCoa::isDefault, TFieldUse::Read},
    {"szCurrencyId", &TEntryCoa::szCurrencyId, TFieldUse::Read},
    {"szCurrencyName", &TEntryCoa::szCurrencyName, TFieldUse::Read},
    {"szSymbol", &TEntryCoa::szSymbol, TFieldUse::Read},
};

// The currency mapping against View_CoaCurrency_CoaCurrency, in the procedures' order.
inline const TFieldMap<TEntryCoaCurrency> kCoaCurrencyFields = {
    {"szAccountId", &TEntryCoaCurrency::szAccountId},
    {"szCurrencyId", &TEntryCoaCurrency::szCurrencyId},
    {"szAccountName", &TEntryCoaCurrency::szAccountName, TFieldUse::Read},
    {"szCurrencyName", &TEntryCoaCurrency::szCurrencyName, TFieldUse::Read},
};

// The cash-flow-type mapping against View_CoaCashFlowType_CoaCashFlowType, in the procedures' order.
inline const TFieldMap<TEntryCoaCashFlowType> kCoaCashFlowTypeFields = {
    {"szAccountId", &TEntryCoaCashFlowType::szAccountId},
    {"szCashFlowTypeId", &TEntryCoaCashFlowType::szCashFlowTypeId},
    {"szAccountName", &TEntryCoaCashFlowType::szAccountName, TFieldUse::Read},
};

// What a ledger statement's filters offer: the level range of the accounts below a prefix (0 when
// none matches) and the months of the year as IMonthOfYear::GetMonths gives them (nullptr for none).
struct TCoaLevelsAndMonths
{
    int MinimumLevel = 0;
    int MaximumLevel = 0;
    std::unique_ptr<TPairList> Months;
};

// The chart of accounts and the two account mappings. Each write is its own transaction (joining
// a caller's scope when there is one); "nothing found" is nullptr, an empty text or false.
class ICoa : public IManager
{
public:
    // Every account of level above 0 whose parent id begins with the given id.
    virtual void PrepareDataBrowserChildAccount(TQuery& dataset, const QString& parentId) = 0;
    virtual void AddEntry(const TEntryCoa& entry) = 0;
    virtual void AddEntryCurrency(const TEntryCoaCurrency& entry) = 0;
    virtual void AddEntryCashFlowType(const TEntryCoaCashFlowType& entry) = 0;
    // Refuses unknown, default and parent accounts (EAppError with the section's texts).
    virtual void DeleteEntry(const QString& accountId) = 0;
    virtual void DeleteEntryCurrency(const QString& accountId) = 0;
    virtual void DeleteEntryCashFlowType(const QString& accountId) = 0;
    virtual void DeleteAllEntriesCurrency() = 0;
    virtual void DeleteAllEntriesCashFlowType() = 0;
    // A parent account changes only its name; a detail account may take a new id and parent.
    virtual void UpdateEntry(const TEntryCoa& entry, const QString& oldAccountId) = 0;
    virtual void UpdateEntryCurrency(const TEntryCoaCurrency& entry) = 0;
    virtual void UpdateEntryCashFlowType(const TEntryCoaCashFlowType& entry) = 0;
    virtual void PrepareDataBrowserCurrency(TQuery& dataset, const TBrowseFilter& filter) = 0;
    virtual void PrepareDataBrowserCashFlowType(TQuery& dataset, const TBrowseFilter& filter) = 0;
    virtual std::unique_ptr<TEntryCoa> GetEntry(const QString& accountId) = 0;
    virtual bool IsHasChild(const QString& accountId) = 0;
    virtual bool IsAccountExist(const QString& accountId) = 0;
    virtual QString GetAccountName(const QString& accountId) = 0;
    virtual QString GetParentId(const QString& accountId) = 0;
    virtual bool IsActive(const QString& accountId) = 0;
    // The active detail accounts below the prefix, by id; nullptr when there is none.
    virtual std::unique_ptr<TPairList> GetAccountPairData(const QString& prefix) = 0;
    // '' for an account without a currency mapping.
    virtual QString GetCurrencyId(const QString& accountId) = 0;
    virtual std::unique_ptr<TEntryCoaCurrency> GetEntryCurrency(const QString& accountId) = 0;
    virtual std::unique_ptr<TEntryCoaCashFlowType> GetEntryCashFlowType(const QString& accountId) = 0;
    virtual bool IsEntryCurrencyExist(const QString& accountId) = 0;
    virtual bool IsEntryCashFlowTypeExist(const QString& accountId) = 0;
    // The highest and lowest level of the accounts below the prefix (0 when none matches).
    virtual int GetMaximumLevel(const QString& prefix) = 0;
    virtual int GetMinimumLevel(const QString& prefix) = 0;
    // Both levels with the months, in one statement: a statement screen reads them as it opens.
    virtual TCoaLevelsAndMonths GetLevelsAndMonths(const QString& prefix) = 0;
};
