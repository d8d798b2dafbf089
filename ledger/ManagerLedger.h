#pragma once

#include <QDate>
#include <functional>
#include <vector>

#include "framework/Sql.h"
#include "ledger/InterfaceLedger.h"

// The ledger of every workplace. The configuration manager is taken from the factory when a slot
// needs it, so that the ledger and the journal can be created in either order.
class TLedger : public ILedger
{
public:
    void LoadTexts() override;
    void AddEntry(const TEntryLedger& entry, bool add) override;
    void AddEntry_woc(const TEntryLedger& entry, bool add) override;
    void AddEntryDataInitialization(const TEntryDataInitialization& entry) override;
    void UpdateEntryDataInitialization(const TEntryDataInitialization& entry) override;
    void UpdateEntry(const TEntryLedger& entry) override;
    void DeleteEntryDataInitialization(const QString& workplaceId, int year, int month, const QString& accountId,
                                       const QString& objectId, const QString& subjectId) override;
    void DeleteAllEntriesDataInitialization(const QString& workplaceId) override;
    void LockEntryDataInitialization(const TEntryDataInitialization& entry) override;
    void LockAllEntriesDataInitialization(const QString& workplaceId) override;
    void PrepareDataBrowserDataInitialization(TQuery& dataset, const TBrowseFilter& filter) override;
    void PrepareDataBrowserLedger(TQuery& dataset, const TBrowseFilter& filter) override;
    bool IsDataInitializationExist(const QString& workplaceId, int year, int month, const QString& accountId,
                                   const QString& objectId, const QString& subjectId) override;
    std::unique_ptr<TEntryDataInitialization> GetEntryDataInitialization(const QString& workplaceId, int year,
                                                                         int month, const QString& accountId,
                                                                         const QString& objectId,
                                                                         const QString& subjectId) override;
    bool IsAllDataInitializationPermanent(const QString& workplaceId) override;
    bool IsAllDataInitializationSaved() override;
    int GetRecordCountDataInitialization() override;
    std::unique_ptr<TEntryList<TEntryDataInitialization>> GetEntriesDataInitializationUnlocked(
        const QString& workplaceId) override;
    int GetCurrentInitYear(const QString& workplaceId) override;
    bool IsFiscalYearEntriesFound(const QString& workplaceId, int year) override;
    int GetUnclosedInitDataYear(const QString& workplaceId) override;
    int GetMinimumFiscalYear(const QString& workplaceId) override;
    int GetMaximumFiscalYear(const QString& workplaceId) override;
    TAmount GetCashAndBankBalance(const QString& workplaceId, int year) override;
    TAmount GetBalance(const QString& workplaceId, const QString& objectId, const QString& subjectId, int year,
                       int month, const QString& accountId, bool beginning) override;
    void PrepareDataBrowserGeneralLedger(TQuery& dataset, const TBrowseFilter& filter, int monthTo) override;
    void PrepareDataReportBeginningBalance(TMemTable& dataset, const QString& workplaceId, const QString& accountId,
                                           int year, int month) override;
    void PrepareDataReportLedgerTransactions(TMemTable& dataset, const QString& workplaceId, int month,
                                             const QString& accountId) override;

    void ClosingFiscalYear(const QString& workplaceId, int firstYear, int endYear,
                           const TEntryList<TEntryUserGroup>& groups) override;

    // The steps of the closing; each runs inside the caller's transaction.
    void DoClosingFiscalYear(const QString& workplaceId, int firstYear, int endYear,
                             const TEntryList<TEntryUserGroup>& groups);
    // Returns the number of rows carried into year + 1.
    int CarryForwardBalances(const QString& workplaceId, int year);
    std::unique_ptr<TEntryList<TEntryLedger>> GetCarryForwardRows(const QString& workplaceId, int year);
    void RollOverProfit(const QString& workplaceId, int year);
    std::unique_ptr<TEntryList<TEntryLedger>> GetProfitRows(const QString& workplaceId, int year);
    void ClearAccountEntries(const QString& workplaceId, int year, const QString& accountId);
    void CloseUnclosedDataInitialization(const QString& workplaceId);

    // The list is split at ","; empty pieces are dropped and leading blanks skipped. The account is
    // in the list when it begins with a piece. Utils_IsSubString makes the same test in the database.
    static bool IsAccountInPrefixList(const QString& accountId, const QString& prefixList);

    void PrepareDataReportBalanceSheet(TMemTable& dataset, const QString& workplaceId, const QString& objectId,
                                       const QString& subjectId, const QString& keyword, int month, int depth) override;
    void PrepareDataReportBalanceSheetAdjoining(TMemTable& dataset, const QString& workplaceId, const QString& objectId,
                                                const QString& subjectId, int month) override;
    void PrepareDataReportIncomeStatement(TMemTable& dataset, const QString& workplaceId, const QString& objectId,
                                          const QString& subjectId, const QString& keyword, int month, bool beginning,
                                          int depth) override;
    void PrepareDataReportIncomeStatementNonTree(TMemTable& dataset, const QString& workplaceId,
                                                 const QString& objectId, const QString& subjectId, int month,
                                                 bool beginning) override;
    void PrepareDataReportCostOfGoodsSold(TMemTable& dataset, const QString& workplaceId, int year, int lowerMonth,
                                          int upperMonth) override;
    void PrepareDataReportAnalysisIncomeStatement(TMemTable& dataset, const QString& workplaceId,
                                                  const QString& objectId, const QString& subjectId,
                                                  const QString& keyword, int year, int number,
                                                  const QString& text) override;
    // Appends a row to a table of TCostOfGoodsSoldConstants::DefineTable.
    static void AddCaptionRow(TMemTable& dataset, const QString& caption, TAmount amount, bool summary);
    // Where the analysis reads today's date (its current month) from; an empty function restores
    // the computer's clock.
    static void SetClock(std::function<QDate()> today);

private:
    // What every balance of one report is asked with.
    struct TSheetScope
    {
        QString workplaceId;
        QString objectId;
        QString subjectId;
        int year = 0;
        int month = 0;
        bool beginning = true;
    };
    enum class TSheetSide { Left, Right };

    // Every balance a report shows comes from one set query: the ledger rows of the scope summed
    // once per account, then matched to each item's pattern as Ledger_GetBalance matches its prefix.
    // Figures are raw (debit minus credit); the sign rules apply where they are shown.
    struct TSetItem
    {
        QString prefix;
        bool withAccounts = false;  // also the chart accounts under the prefix, each with its balance
    };
    struct TItemAccount
    {
        QString accountId;
        QString accountName;
        int level = 0;
        bool parent = false;
        TAmount raw;
    };
    struct TItemFigures
    {
        TAmount raw;  // the prefix's own balance
        std::vector<TItemAccount> accounts;
    };
    // The condition (a template and its values) narrows the chart accounts listed; accountSubtree: an account's balance
    // takes the accounts below it too (the id as a prefix), otherwise the id alone as the pattern.
    std::vector<TItemFigures> ItemFigures(const TSheetScope& scope, const std::vector<TSetItem>& items,
                                          const QString& conditionTemplate,
                                          const std::vector<TSqlValue>& conditionValues, bool accountSubtree);
    static TAmount SignedBalance(const QString& accountId, TAmount raw);
    QString ReportSetting(const QString& workplaceId, const QString& key);
    void BuildSheetColumn(TMemTable& sheet, const QStringList& items, const QString& classId, TSheetSide side,
                          const std::vector<TItemFigures>& figures, size_t& next);
    void AdvanceSheetRow(TMemTable& sheet);
    void AddSheetHeaderRow(TMemTable& sheet, TSheetSide side, const QString& accountId);
    void AddSheetAccountRows(TMemTable& sheet, TSheetSide side, const QString& prefix, const TItemFigures& figures,
                             bool keepSign);
    void AddSheetSummaryRow(TMemTable& sheet, TSheetSide side, const QString& caption, TAmount amount);
    void AddSheetTotalRow(TMemTable& sheet, TSheetSide side, const QString& caption, TAmount amount);
    void AddStatementSection(TMemTable& sheet, const TItemFigures& figures);
    void AddStatementSummaryRow(TMemTable& sheet, const QString& caption, int level, TAmount amount);

    QString fNoAccessRightToDoClosing;
    QString fNoAccessToEditLockedData;
    QString fNoDataInitializationEntryFound;
    QString fBeginningBalanceCaption;
    QString fFinancialYearIsNotANumber;

    QString fClosingSettingIsEmpty;
    QString fClosingProgressInfo;

    QString InversionList();
    // The profit account of the setting for the workplace; refused when the setting is empty.
    QString ProfitAccount(const QString& workplaceId, const QString& settingKey);
};
