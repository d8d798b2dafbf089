#pragma once

#include "ui/Dialog_Edit.h"

class QLineEdit;
class TButtonEdit;
class TCurrencyEdit;
class TFloatEdit;
class TPickEdit;

// Adds lines to the payroll list's current payroll or edits the line list's current line. In add
// mode the payroll, employee and currency stay for the next line; the rate is proposed for the
// payroll's date whenever the currency is set.
class TDialogEditPayrollDetail : public TDialogEdit
{
    Q_OBJECT
public:
    TDialogEditPayrollDetail(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edPayrollId;
    TButtonEdit* edEmployeeId;
    QLineEdit* edEmployeeName;
    TPickEdit* edSalaryComponentId_DropdownList;
    TCurrencyEdit* edAmount;
    TPickEdit* edCurrencyId_DropdownList;
    TFloatEdit* edExchangeRate_Float;
    QLineEdit* edAmountBase;

    void edEmployeeIdExit();
    void edCurrencyIdChange();
    void ShowAmountBase();

protected:
    TRefusal Validate() override;
    void LoadEntry() override;
    void AddEntry() override;
    void UpdateEntry() override;
    void Save() override;

private:
    QString Workplace() const;
    QString CurrentLineId() const;
    QString fCurrencyViewFormat;
    QString fLastPayrollId, fLastEmployeeId, fLastEmployeeName, fLastCurrency;
};
