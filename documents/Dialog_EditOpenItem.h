#pragma once

#include <QDate>
#include <functional>

#include "ui/Dialog_Edit.h"

class QCheckBox;
class QLineEdit;
class TDateEdit;

// What the dialogs of a payable or a receivable and of their payments share: the user's workplace
// and base currency, the financial year an opening balance must lie before, a date that may not be
// left empty, and the switch to the base currency. A descendant builds its controls and its record.
class TDialogEditOpenItem : public TDialogEdit
{
public:
    TDialogEditOpenItem(const QString& name, const QString& entryKey, const QString& title, int mode);

protected:
    QString UserWorkplace() const;
    QString BaseCurrencyId() const;
    // The ledger's financial year of the workplace. A setting that is no year stops the step
    // (EAppError): a wrong year would make every date look wrong.
    int FinancialYear(const QString& workplaceId) const;
    // Refused (the date focused) when an opening balance is not dated before the user's financial year.
    TRefusal RefuseOpeningBalanceDate(TDateEdit* date) const;
    // An empty or invalid date is put back to today.
    static void FillEmptyDate(TDateEdit* date);
    // The base-currency box ticked shows the base currency; cleared, the stored currency in edit
    // mode, else the party's own (the base currency when it has none).
    void UseBaseCurrencyChange(QCheckBox* useBase, QLineEdit* currency, const QString& storedCurrencyId,
                               const std::function<QString()>& partyCurrencyId);
};
