-- What the head office's first month of trading needs: two warehouses, the goods already in stock
-- at their purchase prices (opening stock, dated the first day of the financial year, and in the
-- opening balances at that value), the VAT and the product qualifiers the orders and invoices
-- read, and an asset category whose first asset waits for its acquisition (its depreciation
-- settings are the shipped ones).
CALL Warehouse_AddEntry('HO', 'WH-MAIN', 'Main warehouse', 'Jl. Sudirman 1, Jakarta');
CALL Warehouse_AddEntry('HO', 'WH-EAST', 'East warehouse', 'Jl. Raya Bekasi 20, Bekasi');

INSERT INTO CRV_SYS_ConfigurationGeneral (szObjectId, szConfigId, szValue) VALUES
  ('TCommon', 'Common - Value Added Tax (VAT) id', 'VAT'),
  ('TCommon', 'Common - regular product qualifier', 'REGULAR'),
  ('TCommon', 'Common - discount qualifier', 'DISCOUNT')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);

SET @year = (SELECT CAST(szValue AS UNSIGNED) FROM CRV_SYS_ConfigurationWorkplace
             WHERE szWorkplaceId = 'HO' AND szObjectId = 'TLedger' AND szConfigId = 'Ledger - financial year');
SET @year = COALESCE(@year, (SELECT CAST(szDefaultValue AS UNSIGNED) FROM CRV_SYS_Configuration
                             WHERE szObjectId = 'TLedger' AND szConfigId = 'Ledger - financial year'),
                     YEAR(CURRENT_DATE()));
SET @opening = MAKEDATE(@year, 1);

-- Prices are per smallest unit, in rupiah.
CALL Stock_AddEntry(0, 0, 'HO', 'WH-MAIN', 'PT-RED-1L', 'L-2401', 'GOOD', 0, NULL, @opening, 480, 0, 'QUANTITY',
                    'PCS', 0);
CALL Stock_AddEntryStockPrice(@Stock_LastId, 'IDR', 12500, 1);
CALL Stock_AddEntry(0, 0, 'HO', 'WH-EAST', 'PT-RED-1L', 'L-2401', 'GOOD', 0, NULL, @opening, 120, 0, 'QUANTITY',
                    'PCS', 0);
CALL Stock_AddEntryStockPrice(@Stock_LastId, 'IDR', 12500, 1);
CALL Stock_AddEntry(0, 0, 'HO', 'WH-MAIN', 'RM-PR254', '', 'GOOD', 0, NULL, @opening, 25000, 0, 'WEIGHT', 'G', 0);
CALL Stock_AddEntryStockPrice(@Stock_LastId, 'IDR', 30, 1);

-- The opening stock stands in the opening balances at its price, on the merchandise inventory
-- that purchases debit and sales credit, brought in as equity.
CALL Coa_AddAccount('2330', 'Opening balance equity', '23', 0, False, True, '23,2');
SET @openingStock = (SELECT SUM(Stock_RoundHalfEven(s.decQtyIn * p.decPurchasingPrice * p.decMultiplier))
                       FROM CRV_INV_Stock s JOIN CRV_INV_StockPrice p ON p.intStockId = s.intStockId
                      WHERE s.szWorkplaceId = 'HO' AND s.dtmDate = @opening);
CALL Ledger_AddDataInitialization('HO', @year, 0, '1310', '15', '15', @openingStock, 0, True);
CALL Ledger_AddDataInitialization('HO', @year, 0, '2330', '15', '15', 0, @openingStock, True);

CALL FixedAssetCategory_AddEntry('OFFICE', 'Office equipment', 'Computers, printers and furniture', 48, 'TIME',
                                 'MONTH');
CALL FixedAsset_AddEntry('Laptop of the administration', '14-inch laptop, 16 GB', 'OFFICE', 'HO');
