#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

#include "framework/Amount.h"
#include "framework/Commons.h"
#include "framework/FieldMap.h"
#include "framework/InterfaceManager.h"

// Factory key, setting keys and message keys of the payroll documents.
class TPayrollConstants
{
public:
    static QString ManagerClassName() { return QStringLiteral("TPayroll"); }
    static QString AccountIdForPayrollKey() { return QStringLiteral("Account id for payroll"); }
    static QString AnnotationForPayrollKey() { return QStringLiteral("Annotation for payroll"); }
    static QString CashAccountIdForPayrollKey() { return QStringLiteral("Cash account id for payroll"); }
    static QString FlexibleKeyIdForPayrollKey() { return QStringLiteral("Flexible key id for payroll"); }
    static QString ReductionQualifierKey() { return QStringLiteral("Qualifier - reduction - category item id"); }
    static QString ViewOlderEntriesKey()
    {
        return QStringLiteral("The users are allowed to view the entries that are older than the financial year");
    }
    static QString UnmatchCashAccountCurrencyIdKey()
    {
        return QStringLiteral("Exception__UnmatchCashAccountCurrencyId");
    }
    static QString PayrollAlreadyApprovedKey() { return QStringLiteral("Exception__PayrollAlreadyApproved"); }
    static QString PayrollIsApprovedKey() { return QStringLiteral("Exception__PayrollIsApproved"); }
    static QString PayrollTotalBelowZeroKey() { return QStringLiteral("Exception__PayrollTotalBelowZero"); }
    static QString ExchangeRateMustBeDefinedKey() { return QStringLiteral("MsgErr__ExchangeRateMustBeDefined"); }
};

// One payroll line; Key holds its database id.
class TEntryPayrollItem : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryPayrollItem)
public:
    QString szEmployeeId;
    QString szEmployeeName;
    QString szSalaryComponentId;
    TAmount decAmount;
    QString szPayrollId;
    QString szWorkplaceId;
    QString szCurrencyId;
    double decExchangeRate = 0;
};

// A dated document of one workplace listing what is paid to whom. It is approved while
// intCashOutReferenceId holds the transaction id of the cash-out that paid it.
class TEntryPayroll : public TEntryNonDocument
{
    CRV_ENTRY_CLASS(TEntryPayroll)
public:
    QString intCashOutReferenceId;
    QString szPayrollId;
    QString szWorkplaceId;
    QDateTime dtmDate;
    QString szNote;
    QString szWorkplaceName;
    TEntryList<TEntryPayrollItem> Items;
    QString intOrderId;

    bool IsApproved() const { return intCashOutReferenceId.toLongLong() != 0; }
};

// Against View_Payroll_Payroll, the written ones in the order Payroll_AddEntry takes them.
inline const TFieldMap<TEntryPayroll> kPayrollFields = {
    {"szWorkplaceId", &TEntryPayroll::szWorkplaceId},
    {"szPayrollId", &TEntryPayroll::szPayrollId},
    {"dtmDate", &TEntryPayroll::dtmDate},
    {"szNote", &TEntryPayroll::szNote},
    {"intCashOutReferenceId", &TEntryPayroll::intCashOutReferenceId, TFieldUse::Read},
    {"szWorkplaceName", &TEntryPayroll::szWorkplaceName, TFieldUse::Read},
    {"intOrderId", &TEntryPayroll::intOrderId, TFieldUse::Read},
};

// Against View_Payroll_PayrollItem, the written ones in the order Payroll_AddEntryItem takes them.
inline const TFieldMap<TEntryPayrollItem> kPayrollItemFields = {
    {"szWorkplaceId", &TEntryPayrollItem::szWorkplaceId},
    {"szPayrollId", &TEntryPayrollItem::szPayrollId},
    {"szEmployeeId", &TEntryPayrollItem::szEmployeeId},
    {"szSalaryComponentId", &TEntryPayrollItem::szSalaryComponentId},
    {"decAmount", &TEntryPayrollItem::decAmount},
    {"szCurrencyId", &TEntryPayrollItem::szCurrencyId},
    {"decExchangeRate", &TEntryPayrollItem::decExchangeRate},
    {"szEmployeeName", &TEntryPayrollItem::szEmployeeName, TFieldUse::Read},
};

// The payroll documents and their approval: approving pays the total through one cash-out of
// cash type "Payroll" in the same transaction; undoing it deletes that cash-out. An approved
// payroll cannot be changed.
class IPayroll : public IManager
{
public:
    // Numbers the payroll (the record's szPayrollId gets the new number) and stores it.
    virtual void AddEntry(TEntryPayroll& entry) = 0;
    virtual void AddEntryItem(const TEntryPayrollItem& item) = 0;
    virtual void UpdateEntry(const TEntryPayroll& entry) = 0;
    // The line named by the record's Key; its workplace and payroll stay.
    virtual void UpdateEntryItem(const TEntryPayrollItem& item) = 0;
    virtual void DeleteEntry(const QString& workplaceId, const QString& payrollId) = 0;
    virtual void DeleteEntryItem(const QString& itemId) = 0;
    virtual void Approve(const QString& workplaceId, const QString& payrollId) = 0;
    // Nothing for an open payroll.
    virtual void UndoApprovement(const QString& workplaceId, const QString& payrollId) = 0;
    // Replaces the payroll's lines by the salary-template lines of the template's employees.
    virtual void LoadPayrollTemplate(const QString& workplaceId, const QString& payrollTemplateId,
                                     const QString& payrollId) = 0;
    // The lines of one payroll of the filter's workplace with their reduction-signed amounts
    // (decAmount_v) and base amounts (decAmountBase), the sign read for that workplace.
    virtual void PrepareDataBrowserPayrollDetail(TQuery& dataset, const TBrowseFilter& filter,
                                                 const QString& payrollId) = 0;
    // One line per employee of the payroll template; nullptr when it has none.
    virtual std::unique_ptr<TEntryList<TEntryPayrollItem>> GetEmployeeSalaries(const QString& workplaceId,
                                                                               const QString& payrollTemplateId,
                                                                               const QDate& date,
                                                                               const QString& currencyId) = 0;
    virtual std::unique_ptr<TEntryPayroll> GetEntry(const QString& workplaceId, const QString& payrollId) = 0;
    virtual std::unique_ptr<TEntryPayrollItem> GetEntryItem(const QString& itemId) = 0;
};
