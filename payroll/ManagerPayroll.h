#pragma once

#include "payroll/InterfacePayroll.h"

class IConfiguration;
class ICashOut;

// The payroll documents of the workplaces and their approval through a cash-out.
class TPayroll : public IPayroll
{
public:
    void AddEntry(TEntryPayroll& entry) override;
    void AddEntryItem(const TEntryPayrollItem& item) override;
    void UpdateEntry(const TEntryPayroll& entry) override;
    void UpdateEntryItem(const TEntryPayrollItem& item) override;
    void DeleteEntry(const QString& workplaceId, const QString& payrollId) override;
    void DeleteEntryItem(const QString& itemId) override;
    void Approve(const QString& workplaceId, const QString& payrollId) override;
    void UndoApprovement(const QString& workplaceId, const QString& payrollId) override;
    void LoadPayrollTemplate(const QString& workplaceId, const QString& payrollTemplateId,
                             const QString& payrollId) override;
    void PrepareDataBrowserPayrollDetail(TQuery& dataset, const TBrowseFilter& filter,
                                         const QString& payrollId) override;
    std::unique_ptr<TEntryList<TEntryPayrollItem>> GetEmployeeSalaries(const QString& workplaceId,
                                                                       const QString& payrollTemplateId,
                                                                       const QDate& date,
                                                                       const QString& currencyId) override;
    std::unique_ptr<TEntryPayroll> GetEntry(const QString& workplaceId, const QString& payrollId) override;
    std::unique_ptr<TEntryPayrollItem> GetEntryItem(const QString& itemId) override;
    void LoadTexts() override;
    void PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter) override;

private:
    IConfiguration* Configuration() const;
    ICashOut* CashOut() const;
    QString Setting(const QString& workplaceId, const QString& key) const;
    QString BaseCurrencyId(const QString& workplaceId) const;
    // Locks the payroll row; false when there is none. reference gets its cash-out reference.
    bool LockPayroll(const QString& workplaceId, const QString& payrollId, qint64& reference);
    // Locks the payroll row and refuses an approved payroll; a missing one passes (the write
    // then changes nothing or is refused by the database).
    void RequireOpen(const QString& workplaceId, const QString& payrollId);
    void RequireOpenItem(const QString& itemId);
    void RequireRate(const TEntryPayrollItem& item);

    QString fUnmatchCashAccountCurrencyId;
};
