#include "documents/Dialog_EditOpenItem.h"

#include <QCheckBox>
#include <QLineEdit>

#include "admin/InterfaceConfiguration.h"
#include "framework/Errors.h"
#include "ledger/InterfaceLedger.h"
#include "ui/DateEdit.h"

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
    bool ok = false;
    const int year = text.toInt(&ok);
    if (!ok)
        throw EAppError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return year;
}

TRefusal TDialogEditOpenItem::RefuseOpeningBalanceDate(TDateEdit* date) const
{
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
    if (useBase->isChecked()) {
        currency->setText(BaseCurrencyId());
    } else if (!IsAddMode()) {
        currency->setText(storedCurrencyId);
    } else if (Factory()) {
        const QString own = partyCurrencyId();
        currency->setText(own.isEmpty() ? BaseCurrencyId() : own);
    }
}
