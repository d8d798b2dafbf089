#pragma once

#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/EntryUser.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"
#include "framework/Query.h"

// Factory key, settings and texts of the ledger manager.
class TLedgerConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TLedger"); }
    static QString FinancialYearKey() { return QStringLiteral("Ledger - financial year"); }
    static QString EditLockedDataUserGroupsKey()
    {
        return QStringLiteral("Data initialization - user groups who are allowed to edit locked data");
    }
    static QString ClosingUserGroupsKey()
    {
        return QStringLiteral("Ledger - user groups who are allowed to close the current fiscal year");
    }
    static QString NoAccessRightToDoClosingKey() { return QStringLiteral("Exception__HaveNoAccessRightToDoClosing"); }
    static QString NoAccessToEditLockedDataKey()
    {
        return QStringLiteral("MessageError__HaveNoAccessToEditLockedData");
    }
    static QString NoDataInitializationEntryFoundKey()
    {
        return QStringLiteral("Exception__NoDataInitializationEntryWasFound");
    }
    static QString BeginningBalanceCaptionKey() { return QStringLiteral("Caption__BeginningBalance"); }
    static QString FinancialYearIsNotANumberKey() { return QStringLiteral("Exception__FinancialYearIsNotANumber"); }
    static QString CurrentProfitAccountKey() { return QStringLiteral("Common - account id for current profit"); }
    static QString LastYearProfitAccountKey() { return QStringLiteral("Common - account id for last year profit"); }
    static QString ClosingSettingIsEmptyKey() { return QStringLiteral("Exception__ClosingSettingIsEmpty"); }
    static QString ClosingProgressInfoKey() { return QStringLiteral("Caption__ClosingProgressInfo"); }
};

// The columns of the ledger transactions sheet (beginning balance row, then the posted lines).
inline void DefineLedgerTransactionsTable(TMemTable& table)
{
    table.ClearFields();
    table.AddField(QStringLiteral("dtmDate"), TFieldType::Date);
    table.AddField(QStringLiteral("szJournalId"), TFieldType::String);
    table.AddField(QStringLiteral("szBrief"), TFieldType::String);
    table.AddField(QStringLiteral("szAccountId"), TFieldType::String);
    table.AddField(QStringLiteral("szAccountName"), TFieldType::String);
    table.AddField(QStringLiteral("decDebit"), TFieldType::Decimal);
    table.AddField(QStringLiteral("decCredit"), TFieldType::Decimal);
    table.AddField(QStringLiteral("decBalance"), TFieldType::Decimal);
    table.AddField(QStringLiteral("szCurrencyId"), TFieldType::String);
    table.Open();
}

// Settings and table layouts of the balance sheet and the income statement.
class TLedgerReportConstants
{
public:
    static QString AssetComponentsKey()
    {
        return QStringLiteral("Report - adjoining balance sheet - account id for asset components");
    }
    static QString LiabilityComponentsKey()
    {
        return QStringLiteral("Report - adjoining balance sheet - account id for liability components");
    }
    static QString AssetsTotalCaptionKey()
    {
        return QStringLiteral("Report - adjoining balance sheet - caption for assets total summary");
    }
    static QString LiabilitiesTotalCaptionKey()
    {
        return QStringLiteral("Report - adjoining balance sheet - caption for liabilities and equity total summary");
    }
    static QString RevenueAccountKey() { return QStringLiteral("Report - income statement - account id for revenue"); }
    static QString CostAccountKey() { return QStringLiteral("Report - income statement - account id for cost"); }
    static QString ExpenseAccountKey() { return QStringLiteral("Report - income statement - account id for expense"); }
    static QString OtherRevenueAccountKey()
    {
        return QStringLiteral("Report - income statement - account id for the others revenue");
    }
    static QString OtherExpenseAccountKey()
    {
        return QStringLiteral("Report - income statement - account id for the others expense");
    }
    static QString TaxAccountKey() { return QStringLiteral("Report - income statement - account id for tax"); }
    static QString GrossProfitTextKey() { return QStringLiteral("Report - income statement - gross profit text"); }
    static QString OperationIncomeTextKey()
    {
        return QStringLiteral("Report - income statement - operation income text");
    }
    static QString IncomeBeforeTaxTextKey()
    {
        return QStringLiteral("Report - income statement - net income before tax text");
    }
    static QString IncomeAfterTaxTextKey()
    {
        return QStringLiteral("Report - income statement - Net income after tax text");
    }
    static QString StatementComponentsKey()
    {
        return QStringLiteral("Report - non tree income statement - report components");
    }
    static QString ProfitLossCaptionKey()
    {
        return QStringLiteral("Report - non tree income statement - profit/loss summary caption");
    }

    // szAccountId, szAccountName, intLevel, decBalance, isParent; opened empty.
    static void DefineTreeSheet(TMemTable& table);
    // The left then the right column of szAccountId, szAccountName, decBalance, isSummary,
    // isParent, isTotalSummary (prefixed szLeft.../szRight..., decLeft..., isLeft...); opened empty.
    static void DefineAdjoiningSheet(TMemTable& table);
};

// One ledger row: the debit and credit of an account, object and subject in one month of a
// workplace's year. Month 0 holds the opening balance of the year. The object and subject belong
// to the row's workplace.
class TEntryLedger : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryLedger)
public:
    QString szWorkplaceId;
    qint32 intYear = 0;
    qint16 intMonth = 0;  // 0 = opening balance, 1..12 = month
    QString szObjectWpId;
    QString szObjectId;
    QString szSubjectWpId;
    QString szSubjectId;
    QString szAccountId;
    TAmount decDebit;
    TAmount decCredit;
};

// Against View_Ledger_Ledger, in the order Ledger_AddLedger and Ledger_UpdateLedger take their
// values (the object and subject workplaces are the row's own and are not sent).
inline const TFieldMap<TEntryLedger> kLedgerFields = {
    {"szWorkplaceId", &TEntryLedger::szWorkplaceId},
    {"intYear", &TEntryLedger::intYear},
    {"intMonth", &TEntryLedger::intMonth},
    {"szAccountId", &TEntryLedger::szAccountId},
    {"szObjectId", &TEntryLedger::szObjectId},
    {"szSubjectId", &TEntryLedger::szSubjectId},
    {"decDebit", &TEntryLedger::decDebit},
    {"decCredit", &TEntryLedger::decCredit},
    {"szObjectWpId", &TEntryLedger::szObjectWpId, TFieldUse::Read},
    {"szSubjectWpId", &TEntryLedger::szSubjectWpId, TFieldUse::Read},
};

// One opening balance. Once locked it has been written into the ledger and only the groups of
// the edit-locked-data setting may change it; isEdited is kept by the database.
class TEntryDataInitialization : public TEntryLedger
{
    CRV_ENTRY_CLASS(TEntryDataInitialization)
public:
    bool isLocked = false;
    bool isEdited = false;
};

// Against View_Ledger_DataInitialization, in the order Ledger_AddDataInitialization takes its values.
inline const TFieldMap<TEntryDataInitialization> kDataInitializationFields = {
    {"szWorkplaceId", &TEntryDataInitialization::szWorkplaceId},
    {"intYear", &TEntryDataInitialization::intYear},
    {"intMonth", &TEntryDataInitialization::intMonth},
    {"szAccountId", &TEntryDataInitialization::szAccountId},
    {"szObjectId", &TEntryDataInitialization::szObjectId},
    {"szSubjectId", &TEntryDataInitialization::szSubjectId},
    {"decDebit", &TEntryDataInitialization::decDebit},
    {"decCredit", &TEntryDataInitialization::decCredit},
    {"isLocked", &TEntryDataInitialization::isLocked},
    {"szObjectWpId", &TEntryDataInitialization::szObjectWpId, TFieldUse::Read},
    {"szSubjectWpId", &TEntryDataInitialization::szSubjectWpId, TFieldUse::Read},
    {"isEdited", &TEntryDataInitialization::isEdited, TFieldUse::Read},
};

// The ledger: posted rows, opening balances and the balances the reports rest on. An opening
// balance is addressed by workplace, year, month, account, object and subject.
class ILedger : public IManager
{
public:
    // add true adds the amounts to the row of the same key (creating it); false sets the row to them.
    virtual void AddEntry(const TEntryLedger& entry, bool add) = 0;
    virtual void AddEntry_woc(const TEntryLedger& entry, bool add) = 0;
    virtual void AddEntryDataInitialization(const TEntryDataInitialization& entry) = 0;
    // Refused (EAppError) for users outside the edit-locked-data groups and for an unknown key.
    virtual void UpdateEntryDataInitialization(const TEntryDataInitialization& entry) = 0;
    virtual void UpdateEntry(const TEntryLedger& entry) = 0;
    virtual void DeleteEntryDataInitialization(const QString& workplaceId, int year, int month,
                                               const QString& accountId, const QString& objectId,
                                               const QString& subjectId) = 0;
    // Deletes the workplace's unlocked opening balances.
    virtual void DeleteAllEntriesDataInitialization(const QString& workplaceId) = 0;
    // Locks the opening balance and sets its ledger row to it.
    virtual void LockEntryDataInitialization(const TEntryDataInitialization& entry) = 0;
    virtual void LockAllEntriesDataInitialization(const QString& workplaceId) = 0;
    virtual void PrepareDataBrowserDataInitialization(TQuery& dataset, const TBrowseFilter& filter) = 0;
    virtual void PrepareDataBrowserLedger(TQuery& dataset, const TBrowseFilter& filter) = 0;
    virtual bool IsDataInitializationExist(const QString& workplaceId, int year, int month, const QString& accountId,
                                           const QString& objectId, const QString& subjectId) = 0;
    // nullptr when there is none; the object and subject workplaces are the workplace's.
    virtual std::unique_ptr<TEntryDataInitialization> GetEntryDataInitialization(const QString& workplaceId, int year,
                                                                                 int month, const QString& accountId,
                                                                                 const QString& objectId,
                                                                                 const QString& subjectId) = 0;
    virtual bool IsAllDataInitializationPermanent(const QString& workplaceId) = 0;
    virtual bool IsAllDataInitializationSaved() = 0;
    virtual int GetRecordCountDataInitialization() = 0;
    // nullptr when the workplace has no unlocked opening balance.
    virtual std::unique_ptr<TEntryList<TEntryDataInitialization>> GetEntriesDataInitializationUnlocked(
        const QString& workplaceId) = 0;
    virtual int GetCurrentInitYear(const QString& workplaceId) = 0;
    virtual bool IsFiscalYearEntriesFound(const QString& workplaceId, int year) = 0;
    // The year of opening balances not yet locked; 0 when there are none.
    virtual int GetUnclosedInitDataYear(const QString& workplaceId) = 0;
    virtual int GetMinimumFiscalYear(const QString& workplaceId) = 0;
    virtual int GetMaximumFiscalYear(const QString& workplaceId) = 0;
    // The opening (month 0) balance of the year under the cash-and-bank parent account.
    virtual TAmount GetCashAndBankBalance(const QString& workplaceId, int year) = 0;
    // Debit - credit of the rows under the account (and the object and subject prefixes; empty
    // means all) of the year; accounts of classes 2 and 3 read negated. beginning true: months
    // 0..month, month 0 meaning the whole year; false: that month alone (0 = the opening).
    // An empty workplace means every workplace.
    virtual TAmount GetBalance(const QString& workplaceId, const QString& objectId, const QString& subjectId, int year,
                               int month, const QString& accountId, bool beginning) = 0;
    // Debit, credit and balance per account of the filter's year and workplace (all when none),
    // months 0..monthTo (0: the whole year). Accounts under the inversion list read credit positive.
    virtual void PrepareDataBrowserGeneralLedger(TQuery& dataset, const TBrowseFilter& filter, int monthTo) = 0;
    // Appends the account's balance before the month (month 0: the opening alone) to a sheet of
    // DefineLedgerTransactionsTable. An empty workplace means every workplace.
    virtual void PrepareDataReportBeginningBalance(TMemTable& dataset, const QString& workplaceId,
                                                   const QString& accountId, int year, int month) = 0;
    // Appends the account's posted lines of the fiscal year (or of the month when not 0) in date
    // order, the running balance continuing from the sheet's first row.
    virtual void PrepareDataReportLedgerTransactions(TMemTable& dataset, const QString& workplaceId, int month,
                                                     const QString& accountId) = 0;


    // The accounts of classes 1 and 2 down to the depth (0: every level) whose id or name holds
    // the keyword, each with the balance of its subtree for the current fiscal year from its
    // beginning to the month (0: the whole year). The table is defined and emptied first.
    virtual void PrepareDataReportBalanceSheet(TMemTable& dataset, const QString& workplaceId, const QString& objectId,
                                               const QString& subjectId, const QString& keyword, int month,
                                               int depth) = 0;
    // Assets in the left column and liabilities and equity in the right, from the component
    // settings. Rows are added to the table (defined when it has no columns).
    virtual void PrepareDataReportBalanceSheetAdjoining(TMemTable& dataset, const QString& workplaceId,
                                                        const QString& objectId, const QString& subjectId,
                                                        int month) = 0;
    // The six sections of the income statement with their four subtotals; the depth and keyword
    // limit the rows shown, never the subtotals. Rows are appended (columns defined when missing).
    virtual void PrepareDataReportIncomeStatement(TMemTable& dataset, const QString& workplaceId,
                                                  const QString& objectId, const QString& subjectId,
                                                  const QString& keyword, int month, bool beginning, int depth) = 0;
    // The captioned statement of the report components setting, in the left column. Throws
    // EAppError naming a data line that has no caption; the rows before it stay.
    virtual void PrepareDataReportIncomeStatementNonTree(TMemTable& dataset, const QString& workplaceId,
                                                         const QString& objectId, const QString& subjectId, int month,
                                                         bool beginning) = 0;
    // Closes the workplace's years firstYear .. endYear - 1 in order, in one transaction: each
    // year's balance-sheet balances become month 0 of the next year, its profit moves onto the
    // last-year-profit account, and the fiscal-year setting becomes the next year. Refused
    // (EAppError, nothing written) when none of the groups may close.
    virtual void ClosingFiscalYear(const QString& workplaceId, int firstYear, int endYear,
                                   const TEntryList<TEntryUserGroup>& groups) = 0;
    // The five rows of the cost of goods sold statement of the year for the months after
    // lowerMonth up to upperMonth, from the purchasing and sales-return account settings. The
    // table is defined and emptied first and left on its first row. An empty workplace means every
    // workplace. Read only.
    virtual void PrepareDataReportCostOfGoodsSold(TMemTable& dataset, const QString& workplaceId, int year,
                                                  int lowerMonth, int upperMonth) = 0;
    // One row per line of the report components setting: the previous year, the twelve months,
    // both years to date (to the month of today) and the outlook, each amount divided by the
    // divider setting and beside its ratio to the first data line. keyword, number and text are
    // not used. Throws EAppError, with the table untouched, for a divider of 0; and, with the rows
    // before it kept, for a data line without a description. Read only.
    virtual void PrepareDataReportAnalysisIncomeStatement(TMemTable& dataset, const QString& workplaceId,
                                                          const QString& objectId, const QString& subjectId,
                                                          const QString& keyword, int year, int number,
                                                          const QString& text) = 0;
};
