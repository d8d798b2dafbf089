/*
 * Helpers shared by the edit dialogs of payables, receivables and their payments: the user's
 * workplace and base currency, the ledger's financial year with the opening-balance date check, an
 * empty-date fill and the currency switch. The payment grid follows kPaymentColumns.
 * AddPaymentGrid creates one table field per entry and a grid column for each one to be shown, and
 * ShowPaymentRows later fills those fields by name. AddPaymentGrid must therefore run on a table
 * before any rows are shown in it. The two entries without a field name take their names from
 * TOpenItemPaymentColumns, where a payable and a receivable differ.
 */
#include "documents/Dialog_EditOpenItem.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/InterfaceConfiguration.h"
#include "documents/OpenItemEntries.h"
#include "framework/Errors.h"
#include "framework/Query.h"
#include "ledger/InterfaceLedger.h"
#include "ui/DateEdit.h"
#include "ui/LineGrid.h"
#include "ui/NamedControl.h"

namespace {
// Never keeps a field in the table only; WithDetails shows it only when the columns' details flag
// is set.
enum class TPaymentShown { Never, Always, WithDetails };
struct TPaymentColumn
{
    const char* field;  // null: named by the side, the paid item's id (integer) or its document
    TFieldType type;
    TLineColumnKind kind;
    TPaymentShown shown;
};
// In the order of the payment page.
const TPaymentColumn kPaymentColumns[] = {
    {"intPaymentId", TFieldType::Integer, TLineColumnKind::Integer, TPaymentShown::Never},
    {nullptr, TFieldType::Integer, TLineColumnKind::Integer, TPaymentShown::Never},
    {"dtmPaymentDate", TFieldType::Date, TLineColumnKind::Date, TPaymentShown::Always},
    {"decAmount", TFieldType::Decimal, TLineColumnKind::Money, TPaymentShown::Always},
    {"decGiroAmount", TFieldType::Decimal, TLineColumnKind::Money, TPaymentShown::Always},
    {nullptr, TFieldType::String, TLineColumnKind::Text, TPaymentShown::Never},
    {"szGiroNumber", TFieldType::String, TLineColumnKind::Text, TPaymentShown::WithDetails},
    {"dtmDueDate", TFieldType::Date, TLineColumnKind::Date, TPaymentShown::WithDetails},
    {"szWorkplaceId", TFieldType::String, TLineColumnKind::Text, TPaymentShown::Never},
    {"szBankId", TFieldType::String, TLineColumnKind::Text, TPaymentShown::WithDetails},
    {"szGiroId", TFieldType::String, TLineColumnKind::Text, TPaymentShown::WithDetails},
    {"szGiroStatusId", TFieldType::String, TLineColumnKind::Text, TPaymentShown::WithDetails},
    {"szAccountId", TFieldType::String, TLineColumnKind::Text, TPaymentShown::WithDetails},
    {"szAccountName", TFieldType::String, TLineColumnKind::Text, TPaymentShown::WithDetails},
    {"dtmClearanceDate", TFieldType::Date, TLineColumnKind::Date, TPaymentShown::WithDetails},
};
}  // namespace

TDialogEditOpenItem::TDialogEditOpenItem(const QString& name, const QString& entryKey, const QString& title, int mode)
    : TDialogEdit(name, entryKey, title, mode)
{
}

QString TDialogEditOpenItem::UserWorkplace() const
{
    return CurrentUser() ? CurrentUser()->szWorkplaceId : QString();
}

QString TDialogEditOpenItem::BaseCurrencyId() const
{
    return BaseCurrency ? BaseCurrency->szCurrencyId : QString();
}

int TDialogEditOpenItem::FinancialYear(const QString& workplaceId) const
{
    const QString text =
        Manager<IConfiguration>(TConfigurationConstants::ManagerClassName())
            ->GetConfig(TLedgerConstants::ManagerClassName(), workplaceId, TLedgerConstants::FinancialYearKey())
            .trimmed();
    // Trimmed text that is empty or not a whole number fails toInt and throws; " 2024 " gives
    // 2024.
    bool ok = false;
    const int year = text.toInt(&ok);
    if (!ok)
        throw EAppError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return year;
}

TRefusal TDialogEditOpenItem::RefuseOpeningBalanceDate(TDateEdit* date) const
{
    // The day before 1 January of the financial year. For 2024 that is 2023-12-31, the date the
    // refusal message quotes, so an opening balance dated 2024-01-01 is refused.
    const QDate lastDay = QDate(FinancialYear(UserWorkplace()), 1, 1).addDays(-1);
    if (date->Date() > lastDay)
        return Refuse(QStringLiteral("MsgErr__BeginningBalanceDateError"), date,
                      {lastDay.toString(QStringLiteral("yyyy-MM-dd"))});
    return Accepted();
}

void TDialogEditOpenItem::FillEmptyDate(TDateEdit* date)
{
    if (date->IsEmpty() || date->IsInvalid())
        date->SetDate(QDate::currentDate());
}

void TDialogEditOpenItem::UseBaseCurrencyChange(QCheckBox* useBase, QLineEdit* currency,
                                                const QString& storedCurrencyId,
                                                const std::function<QString()>& partyCurrencyId)
{
    // Ticked, the base currency is shown. Cleared in edit mode, the stored currency comes back.
    // Cleared in add mode, the party's currency is asked for only when Factory() gives a value,
    // and an empty answer falls back to the base currency; otherwise the field keeps its text.
    if (useBase->isChecked()) {
        currency->setText(BaseCurrencyId());
    } else if (!IsAddMode()) {
        currency->setText(storedCurrencyId);
    } else if (Factory()) {
        const QString own = partyCurrencyId();
        currency->setText(own.isEmpty() ? BaseCurrencyId() : own);
    }
}

TLineGrid* TDialogEditOpenItem::AddPaymentGrid(QLabel* label, TMemTable* table, const TOpenItemPaymentColumns& columns)
{
    for (const auto& c : kPaymentColumns) {
        // Only entries without a field name use this: an integer one becomes the item-id column, a
        // string one the document column.
        const char* side = c.type == TFieldType::Integer ? columns.itemId : columns.document;
        table->AddField(QString::fromLatin1(c.field ? c.field : side), c.type);
    }
    table->Open();
    auto* grid = NewNamed<TLineGrid>(this, "dbgPayment");
    grid->SetDataSet(table);
    // Every entry without a field name is marked Never, so only named fields become grid columns,
    // each read-only.
    for (const auto& c : kPaymentColumns)
        if (c.shown == TPaymentShown::Always || (c.shown == TPaymentShown::WithDetails && columns.details))
            grid->AddColumn(QString::fromLatin1(c.field), QString::fromLatin1(c.field), c.kind)->ReadOnly = true;
    // The grid is locked and its add, insert and delete buttons are hidden, so no line can be
    // added or removed here.
    grid->SetLocked(true);
    for (QToolButton* b : {grid->bAddLine, grid->bInsertLine, grid->bDeleteLine})
        b->hide();
    BodyLayout()->addWidget(label);
    // Added with stretch 1, the grid takes the body's spare height while the label keeps its own.
    BodyLayout()->addWidget(grid, 1);
    return grid;
}

void TDialogEditOpenItem::ShowPaymentRows(TLineGrid* grid, TMemTable* table, const TOpenItemPaymentColumns& columns,
                                          const std::vector<std::pair<const TEntryOpenItemPayment*, qint64>>& rows,
                                          const QString& documentId)
{
    auto field = [table](const char* name) -> TField { return table->FieldByName(QString::fromLatin1(name)); };
    // Emptied first so that rows of an item shown earlier do not stay.
    table->EmptyTable();
    for (const auto& [p, itemId] : rows) {
        table->Append();
        field("intPaymentId").SetAsInteger(p->intPaymentId);
        // The item id and, below, the document go to the side-specific columns that AddPaymentGrid
        // named from the same struct; every row gets the same documentId.
        field(columns.itemId).SetAsInteger(itemId);
        // An invalid date is stored as none.
        field("dtmPaymentDate").SetAsDate(p->dtmPaymentDate.date());
        field("decAmount").SetAsAmount(p->decAmount);
        field("decGiroAmount").SetAsAmount(p->decGiroAmount);
        field(columns.document).SetAsString(documentId);
        field("szGiroNumber").SetAsString(p->szGiroNumber);
        field("dtmDueDate").SetAsDate(p->dtmDueDate.date());
        field("szWorkplaceId").SetAsString(p->szWorkplaceId);
        field("szBankId").SetAsString(p->szBankId);
        field("szGiroId").SetAsString(p->szGiroId);
        field("szGiroStatusId").SetAsString(p->szGiroStatusId);
        field("szAccountId").SetAsString(p->szAccountId);
        field("szAccountName").SetAsString(p->szAccountName);
        field("dtmClearanceDate").SetAsDate(p->dtmClearanceDate.date());
    }
    grid->Reload();
}
