#pragma once

#include <QString>

// The ledger accounts the bank and opening cash tests work with: 11 "Cash and bank" (a parent),
// 1111 "Cash" in IDR and 1120 "Bank EUR" in EUR under it, and 1190 "Closed bank", not active.
inline const char* kCashAccountsSql[] = {
    "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES ('IDR', 'Rupiah', 'Rp'), "
    "('EUR', 'Euro', 'E')",
    "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, szParentId, "
    "isActive, isParent, isDefault, szHierarchy) VALUES ('11', 'Cash and bank', 1, 2, NULL, 1, 1, 0, '11'), "
    "('1111', 'Cash', 2, 0, '11', 1, 0, 0, '11,1111'), ('1120', 'Bank EUR', 2, 0, '11', 1, 0, 0, '11,1120'), "
    "('1190', 'Closed bank', 2, 0, '11', 0, 0, 0, '11,1190')",
    "INSERT IGNORE INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES ('1111', 'IDR'), ('1120', 'EUR'), "
    "('1190', 'IDR')",
};
