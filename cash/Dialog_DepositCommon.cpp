/*
 * Helpers for the cash advance and deposit return dialogs. Each function fetches the
 * configuration, currency, chart-of-accounts, object or customer manager through
 * TAncestorBase::Manager on every call, and takes the workplace from the user through
 * CashDocument::UserWorkplace. Some functions build parts of the form (the party rows, the account
 * list, the date fix-up), some look up text for display (currencies, the amount format, names),
 * and CheckParties validates the form. No state is kept between calls, so the functions may be
 * called in any order.
 */
#include "cash/Dialog_DepositCommon.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "admin/InterfaceConfiguration.h"
#include "cash/CashDocument.h"
#include "cash/DepositTexts.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceCoa.h"
#include "ledger/InterfaceCoo.h"
#include "reference/InterfaceCurrency.h"
#include "selling/InterfaceCustomer.h"
#include "ui/ButtonEdit.h"
#include "ui/CellText.h"
#include "ui/DateEdit.h"
#include "ui/Helper.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

namespace {
// Nothing is cached: every helper call looks its manager up again by class name.
IConfiguration* Configuration()
{
    return TAncestorBase::Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
}
ICurrency* Currency()
{
    return TAncestorBase::Manager<ICurrency>(TCurrencyConstants::ManagerClassName());
}
ICoa* Coa()
{
    return TAncestorBase::Manager<ICoa>(TCoaConstants::ManagerClassName());
}
ICoo* Coo()
{
    return TAncestorBase::Manager<ICoo>(TCooConstants::ManagerClassName());
}
}  // namespace

namespace DepositDialog {

void AddPartyRows(QWidget* owner, QFormLayout* form, TButtonEdit* customerId, QLineEdit* customerName,
                  TButtonEdit* objectId, QLineEdit* objectName)
{
    // The two id controls, each paired with its name box, go through the same steps.
    for (auto [id, name] : {std::pair{customerId, customerName}, std::pair{objectId, objectName}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(id);
        row->addWidget(name, 1);
        // The label's object name comes from the id control's: its first two characters are
        // dropped and "lbl" is put in front, so "edCustomerId" gives "lblCustomerId". The name is
        // converted to Latin-1 for NewNamed.
        form->addRow(NewNamed<QLabel>(owner, ("lbl" + id->objectName().mid(2)).toLatin1().constData()), row);
    }
}

void FillAccounts(const TEntryUser* user, TPickEdit* accounts)
{
    // The parent of the cash and bank accounts is a setting of the user's workplace; the list gets
    // the pairs that the chart of accounts returns for that parent.
    const QString parent =
        Configuration()->GetConfig(TCommonConstants::ConfigurationOwner(), CashDocument::UserWorkplace(user),
                                   TCommonConstants::CashAndBankParentAccountIdKey());
    THelper::FillPickEdit(accounts, Coa()->GetAccountPairData(parent).get(), false);
}

void KeepDateValid(TDateEdit* date)
{
    // This runs when editing finishes (Enter or focus loss), so an empty or invalid date becomes
    // today's only after the user leaves the field.
    QObject::connect(date, &QLineEdit::editingFinished, date, [date] {
        if (!date->Date().isValid())
            date->SetDate(QDate::currentDate());
    });
}

QString AccountCurrency(TPickEdit* accounts)
{
    // The chosen item's key, trimmed; with nothing chosen an empty id is passed on as it is.
    return Coa()->GetCurrencyId(THelper::GetPickKey(accounts).trimmed());
}

QString BaseCurrency(const TEntryUser* user)
{
    return Configuration()->GetConfig(TCurrencyConstants::ManagerClassName(), CashDocument::UserWorkplace(user),
                                      TCurrencyConstants::BaseCurrencyIdKey());
}

QString AmountFormat(const TEntryUser* user, const QString& currency)
{
    // Every section of the workplace's view format gets the symbol, so "#,##0.00;(#,##0.00)" with
    // "$" becomes "$ #,##0.00;$ (#,##0.00)".
    return DepositTexts::SymbolFormat(
        Configuration()->GetConfig(TCommonConstants::ConfigurationOwner(), CashDocument::UserWorkplace(user),
                                   TCommonConstants::CurrencyViewFormatKey()),
        Currency()->GetCurrencySymbol(currency));
}

QString CustomerName(const QString& customerId)
{
    return TAncestorBase::Manager<ICustomer>(TCustomerConstants::ManagerClassName())->GetCustomerName(customerId);
}

QString ObjectName(const TEntryUser* user, const QString& objectId)
{
    return Coo()->GetObjectName(CashDocument::UserWorkplace(user), objectId);
}

TRefusal CheckParties(const TEntryUser* user, TButtonEdit* customerId, QLineEdit* customerName, TButtonEdit* objectId,
                      TPickEdit* account)
{
    // The checks stop at the first failure and return its message key with the control to focus.
    // An empty customer name means the earlier lookup found no such customer, so the customer id
    // is focused. The object is checked within the workplace and must have no children. The
    // account is checked without a workplace and must also have no children.
    const QString wp = CashDocument::UserWorkplace(user);
    const QString object = objectId->text().trimmed();
    const QString accountId = THelper::GetPickKey(account).trimmed();
    if (customerId->text().trimmed().isEmpty())
        return {QStringLiteral("MsgErr__CustomerIdMustBeDefined"), customerId, {}};
    if (customerName->text().trimmed().isEmpty())
        return {QStringLiteral("MsgErr__CustomerDoestnotExist"), customerId, {}};
    if (object.isEmpty())
        return {QStringLiteral("MsgErr__ObjectIdMustBeDefined"), objectId, {}};
    if (!Coo()->IsObjectExist(wp, object))
        return {QStringLiteral("MsgErr__ObjectIdDoestnotExist"), objectId, {}};
    if (Coo()->IsHasChild(wp, object))
        return {QStringLiteral("MsgErr__CannotUseParentObject"), objectId, {}};
    if (accountId.isEmpty())
        return {QStringLiteral("MsgErr__AccountIdMustBeDefined"), account, {}};
    if (!Coa()->IsAccountExist(accountId))
        return {QStringLiteral("MsgErr__AccountIdDoestnotExist"), account, {}};
    if (Coa()->IsHasChild(accountId))
        return {QStringLiteral("MsgErr__CannotUseParentAccount"), account, {}};
    return {};
}

std::vector<TCalculatedColumn> WorkplaceColumns(const QString& idField)
{
    // "Workplace" shows "id ~ name". "CompositeKey" joins the workplace id and the document id
    // with no separator, e.g. "WP1" and "0005" give "WP10005". idField is captured by value
    // because the column outlives the argument.
    return {{"Workplace",
             [](const TQuery& dataset, int row) {
                 return CellText(dataset, row, QStringLiteral("szWorkplaceId")) + QStringLiteral(" ~ ") +
                        CellText(dataset, row, QStringLiteral("szWorkplaceName"));
             }},
            {"CompositeKey", [idField](const TQuery& dataset, int row) {
                 return CellText(dataset, row, QStringLiteral("szWorkplaceId")) + CellText(dataset, row, idField);
             }}};
}

}  // namespace DepositDialog
