#pragma once

#include <QDate>
#include <functional>
#include <utility>
#include <vector>

#include "framework/Commons.h"
#include "ui/Dialog_Edit.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class TDateEdit;
class TEntryOpenItemPayment;
class TLineGrid;
class TMemTable;

// The columns of an item's payments, as the payment page stores them, that differ between a payable
// and a receivable: the paid item's id and its document (order or invoice).
struct TOpenItemPaymentColumns
{
    const char* itemId;
    const char* document;
    bool details;  // giro, bank, account and dates shown besides the payment date and amounts
};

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

    // Puts the label and the grid of the item's payments under the form; the grid shows `table`,
    // which gets the columns here. Read-only: payments change on the payment page only.
    TLineGrid* AddPaymentGrid(QLabel* label, TMemTable* table, const TOpenItemPaymentColumns& columns);
    // Fills the table with the item's payments and reloads the grid.
    template <class Payment>
    static void ShowPayments(TLineGrid* grid, TMemTable* table, const TOpenItemPaymentColumns& columns,
                             const TEntryList<Payment>& payments, qint64 Payment::*itemId, const QString& documentId)
    {
        std::vector<std::pair<const TEntryOpenItemPayment*, qint64>> rows;
        for (const auto& p : payments)
            rows.emplace_back(p.get(), (*p).*itemId);
        ShowPaymentRows(grid, table, columns, rows, documentId);
    }

private:
    static void ShowPaymentRows(TLineGrid* grid, TMemTable* table, const TOpenItemPaymentColumns& columns,
                                const std::vector<std::pair<const TEntryOpenItemPayment*, qint64>>& rows,
                                const QString& documentId);
};
