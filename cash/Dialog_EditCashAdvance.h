#pragma once

#include "cash/InterfaceCashAdvance.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class QPlainTextEdit;
class TButtonEdit;
class TCurrencyEdit;
class TDateEdit;
class TFloatEdit;
class TPickEdit;

// Adds or edits a cash advance of the user's workplace. The number is drawn when it is saved; the
// rate follows the date and the currency of the chosen account. In edit mode the date, customer
// and account stay, so the advance keeps its deposit row.
class TDialogEditCashAdvance : public TDialogEditEntry<TEntryCashAdvance>
{
    Q_OBJECT
public:
    TDialogEditCashAdvance(const QString& entryKey, const QString& title, int mode);

    TDateEdit* dateDate;
    QLineEdit* edCashAdvanceId;
    TButtonEdit* edCustomerId;
    QLineEdit* edCustomerName;
    TButtonEdit* edObjectId;
    QLineEdit* edObjectName;
    TPickEdit* edAccount_DropdownList;
    TCurrencyEdit* edAmount;
    TPickEdit* edCurrencyId_DropdownList;
    TFloatEdit* edExchangeRate_Float;
    QPlainTextEdit* memoRemarks;

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryCashAdvance> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryCashAdvance& entry) override;
    void NewEntry(TEntryCashAdvance& entry) override;
    void EntryLoaded(const TEntryCashAdvance& entry) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ICashAdvance* CashAdvance() const;
    QString BaseCurrency() const;
    void CustomerExit();
    void ObjectExit();
    void DateChanged();
    void CurrencyChanged();
    void StartNew();

    QDate fLastDate;
    QString fLastObjectId;
};
