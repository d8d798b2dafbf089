-- The demo company's dollar rates and the settings of its sales reports. The rupiah, the base
-- currency, needs no row here: the schema gives every workplace the base rate of its own currency.
INSERT IGNORE INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol) VALUES ('USD', 'US dollar', '$');

-- One rate a month from two years back, so that documents dated in the reports' three years find
-- the rate of their day (selling, buying, taxation).
INSERT IGNORE INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate, decSellingRate,
                                         decBuyingRate, decTaxationRate)
SELECT 'HO', 'USD', 'IDR', d.dtmDate, 15600, 15400, 15500
  FROM (SELECT MAKEDATE(YEAR(CURRENT_DATE) - 2, 1) + INTERVAL n.n MONTH AS dtmDate
          FROM (SELECT a.d + 10 * b.d AS n
                  FROM (SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4
                        UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) a,
                       (SELECT 0 AS d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) b) n) d
 WHERE d.dtmDate <= CURRENT_DATE;

-- The sales reports count in pieces and show the amounts also in dollars at a reference rate.
INSERT INTO CRV_SYS_ConfigurationGeneral (szObjectId, szConfigId, szValue) VALUES
  ('TCommon', 'Report - sales report - base uom id', 'PCS'),
  ('TCommon', 'Report - sales report - reference id for foreign currency', 'USD'),
  ('TCommon', 'Report - sales report - reference rate for foreign currency', '15500')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);
