#pragma once

#include <QDate>
#include <QString>

#include "framework/Amount.h"
#include "framework/Sql.h"

// Account 1121 "Bank A" (IDR) held at BANK-A as account 001 by the workplaces RW1 and RW2, and
// the cash flow rows the reconciliation tests tick, inserted behind the managers.
namespace BankReconciliationFixture {
inline const char* kSetup[] = {
    "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES ('IDR', 'Rupiah', 'Rp')",
    "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, szParentId, "
    "isActive, isParent, isDefault, szHierarchy) VALUES ('11', 'Cash and bank', 1, 2, NULL, 1, 1, 0, '11'), "
    "('1121', 'Bank A', 2, 0, '11', 1, 0, 0, '11,1121')",
    "INSERT IGNORE INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES ('1121', 'IDR')",
    "DELETE FROM CRV_CASH_BankReconciliation WHERE szWorkplaceId LIKE 'RW%'",
    "DELETE FROM CRV_CASH_CashFlowLayer WHERE szWorkplaceId LIKE 'RW%'",
    "DELETE FROM CRV_SYS_ConfigurationWorkplace WHERE szWorkplaceId LIKE 'RW%' AND szObjectId = 'TBankReconciliation'",
    "INSERT IGNORE INTO CRV_GEN_Bank (szWorkplaceId, szBankId, szAddress) VALUES ('RW1', 'BANK-A', ''), "
    "('RW2', 'BANK-A', ''), ('RW1', 'BANK-B', '')",
    "INSERT IGNORE INTO CRV_GEN_BankAccount (szWorkplaceId, szBankId, szBankAccountId, szAccountId) VALUES "
    "('RW1', 'BANK-A', '001', '1121'), ('RW2', 'BANK-A', '001', '1121')",
};

// The statement that adds one cash flow row of account 1121.
inline QString FlowRow(const QString& workplace, const QString& type, const QString& cashId, const QDate& date,
                       const char* debit, const char* credit)
{
    return TSql::Fill(
        "INSERT INTO CRV_CASH_CashFlowLayer (szWorkplaceId, szCashTypeId, szCashId, dtmDate, szAccountId, "
        "szAnnotation, decDebit, decCredit, szCurrencyId, decExchangeRate) VALUES (%s, %s, %s, %s, '1121', %s, %s, %s, "
        "'IDR', 1)",
        {TSql::Text(workplace), TSql::Text(type), TSql::Text(cashId), TSql::Date(date), TSql::Text(cashId + " note"),
         TSql::Amount(TAmount::Parse(QString::fromLatin1(debit))),
         TSql::Amount(TAmount::Parse(QString::fromLatin1(credit)))});
}
}  // namespace BankReconciliationFixture
