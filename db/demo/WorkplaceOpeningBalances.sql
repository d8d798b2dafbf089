-- The demo company starts its financial year with money in its cash and bank accounts, paid in as
-- capital. Entered as the opening-balance screens enter them: the opening cash fills each
-- account's cash balance layer, and the locked opening balances put the same amounts (in the base
-- currency) into the ledger, so that the ledger, the cash balances and the balance sheet agree
-- and a first payment can be made.
SET @year = (SELECT CAST(szValue AS UNSIGNED) FROM CRV_SYS_ConfigurationWorkplace
             WHERE szWorkplaceId = 'HO' AND szObjectId = 'TLedger' AND szConfigId = 'Ledger - financial year');
SET @year = COALESCE(@year, (SELECT CAST(szDefaultValue AS UNSIGNED) FROM CRV_SYS_Configuration
                             WHERE szObjectId = 'TLedger' AND szConfigId = 'Ledger - financial year'),
                     YEAR(CURRENT_DATE()));
SET @opening = MAKEDATE(@year, 1);

CALL CashInitiation_AddEntry(@opening, 'HO', '1101', 5000000, 'IDR', 1);
CALL CashInitiation_AddEntry(@opening, 'HO', '1110', 100000000, 'IDR', 1);
CALL CashInitiation_AddEntry(@opening, 'HO', '1112', 2000, 'USD', 15500);

CALL Ledger_AddDataInitialization('HO', @year, 0, '1101', '15', '15', 5000000, 0, True);
CALL Ledger_AddDataInitialization('HO', @year, 0, '1110', '15', '15', 100000000, 0, True);
CALL Ledger_AddDataInitialization('HO', @year, 0, '1112', '15', '15', 31000000, 0, True);
CALL Ledger_AddDataInitialization('HO', @year, 0, '2301', '15', '15', 0, 136000000, True);
