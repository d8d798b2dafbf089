#pragma once

// The records a supplier names, in the workplaces W1 (the user's) and W2: currencies IDR, USD and
// EUR; accounts 2101 and 2102 (payables), 5101 (purchases), 4901 (discount) under the parent 2,
// 2190 not active, 1112 "Bank USD" in USD and 1120 "Bank EUR" in EUR; objects 15 and 16 of W1
// under the parent 1, 19 not active, 25 of W2; terms NET30 (30 days, 2 % within 10) and COD; taxes
// VAT and NONE; shipping methods TRUCK and SEA; bank BCA with the accounts 123-USD and 456-EUR; the
// supplier numbering SUP-@counter of four digits in both workplaces, not yet used.
inline const char* kSupplierReferencesSql[] = {
    "INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES ('IDR', 'Rupiah', 'Rp'), "
    "('USD', 'US dollar', '$'), ('EUR', 'Euro', 'E')",
    "INSERT IGNORE INTO CRV_GL_ChartOfAccount (szAccountId, szAccountName, intLevel, intChildDigit, szParentId, "
    "isActive, isParent, isDefault, szHierarchy) VALUES ('2', 'Liabilities', 1, 4, NULL, 1, 1, 0, '2'), "
    "('2101', 'Trade payables', 2, 0, '2', 1, 0, 0, '2,2101'), ('2102', 'Import payables', 2, 0, '2', 1, 0, 0, "
    "'2,2102'), ('2190', 'Old payables', 2, 0, '2', 0, 0, 0, '2,2190'), ('5101', 'Purchases', 2, 0, '2', 1, 0, 0, "
    "'2,5101'), ('4901', 'Purchase discount', 2, 0, '2', 1, 0, 0, '2,4901'), ('1112', 'Bank USD', 2, 0, '2', 1, 0, "
    "0, '2,1112'), ('1120', 'Bank EUR', 2, 0, '2', 1, 0, 0, '2,1120')",
    "INSERT IGNORE INTO CRV_GL_CoaCurrency (szAccountId, szCurrencyId) VALUES ('1112', 'USD'), ('1120', 'EUR')",
    "UPDATE CRV_GL_CoaCurrency SET szCurrencyId = 'USD' WHERE szAccountId = '1112'",
    "INSERT IGNORE INTO CRV_GL_ChartOfObject (szObjectWpId, szObjectId, szObjectName, szParentWpId, szParentId, "
    "intLevel, isParent, isActive) VALUES ('W1', '1', 'Company', NULL, NULL, 0, 1, 1), ('W1', '15', 'Head office', "
    "'W1', '1', 1, 0, 1), ('W1', '16', 'Warehouse', 'W1', '1', 1, 0, 1), ('W1', '19', 'Closed office', 'W1', '1', 1, "
    "0, 0), ('W2', '25', 'Branch', NULL, NULL, 0, 0, 1)",
    "INSERT IGNORE INTO CRV_GEN_PaymentTerm (szWorkplaceId, szPaymentTermId, szDescription, intDueDays, decDiscount, "
    "intDiscountDays) VALUES ('W1', 'NET30', '30 days', 30, 0.02, 10), ('W1', 'COD', 'Cash', 0, 0, 0), "
    "('W2', 'NET30', '30 days', 30, 0.02, 10)",
    "INSERT IGNORE INTO CRV_GEN_Tax (szTaxId, szTaxName, decValue) VALUES ('VAT', 'Value added tax', 0.11), "
    "('NONE', 'No tax', 0)",
    "INSERT IGNORE INTO CRV_GEN_ShippingMethod (szWorkplaceId, szShippingMethodId) VALUES ('W1', 'TRUCK'), "
    "('W1', 'SEA'), ('W2', 'TRUCK')",
    "INSERT IGNORE INTO CRV_GEN_Bank (szWorkplaceId, szBankId, szAddress) VALUES ('W1', 'BCA', 'Jakarta')",
    "INSERT IGNORE INTO CRV_GEN_BankAccount (szWorkplaceId, szBankId, szBankAccountId, dtmOpeningDate, szAccountId) "
    "VALUES ('W1', 'BCA', '123-USD', '2025-01-02', '1112'), ('W1', 'BCA', '456-EUR', '2025-01-02', '1120')",
    "DELETE FROM CRV_AP_Supplier",
    "DELETE FROM CRV_SYS_FlexibleKey WHERE szFlexibleKeyId = 'SUPPLIER'",
    "INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, intLength, isReset, "
    "isLeadingZero) VALUES ('W1', 'SUPPLIER', 'SUP-@counter', '', 4, 0, 1), ('W2', 'SUPPLIER', 'SUP-@counter', '', 4, "
    "0, 1)",
};
