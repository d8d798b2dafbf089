-- The payable aging reads one row per payable with its open parts: a part whose paid date is set
-- counts 0. Days past due follow the payment term's days from the invoice date. A purchase return
-- is stored with positive balances but is owed to the company, so it counts against the supplier.
-- decBalanceBase is Utils_GetPayableBalanceInBase of the open parts written out (Stock_RoundHalfEven's
-- rounding included), so that an aging over a million rows sums it as a set instead of calling a
-- function per row.

DROP VIEW IF EXISTS View_Report_PayableAging;

CREATE VIEW View_Report_PayableAging AS
  SELECT a.intPayableId, a.szWorkplaceId, a.szSupplierId, a.szSupplierName, a.intDueDays, a.decBalance,
         a.decBalanceFiscal, a.decBalanceFiscalBase, a.decExchangeRate, a.decTaxationExchangeRate, a.dtmPaidDate,
         a.dtmPaidDateFiscal,
         CAST(IF(ABS(a.vBase - TRUNCATE(a.vBase, 4)) = 0.00005 AND MOD(ABS(TRUNCATE(a.vBase, 4)) * 10000, 2) = 0,
                 TRUNCATE(a.vBase, 4), ROUND(a.vBase, 4))
              + COALESCE(a.decBalanceFiscalBase,
                         IF(ABS(a.vFiscal - TRUNCATE(a.vFiscal, 4)) = 0.00005
                              AND MOD(ABS(TRUNCATE(a.vFiscal, 4)) * 10000, 2) = 0,
                            TRUNCATE(a.vFiscal, 4), ROUND(a.vFiscal, 4))) AS DECIMAL(19,4)) AS decBalanceBase
  FROM (SELECT p.intPayableId, p.szWorkplaceId, p.szSupplierId, COALESCE(s.szSupplierName, '') AS szSupplierName,
               DATEDIFF(CURDATE(), DATE_ADD(p.dtmInvoiceDate, INTERVAL COALESCE(t.intDueDays, 0) DAY)) AS intDueDays,
               IF(p.isReturn, -1, 1) * IF(p.dtmPaidDate IS NULL, p.decBalance, 0) AS decBalance,
               IF(p.isReturn, -1, 1) * IF(p.dtmPaidDateFiscal IS NULL, p.decBalanceFiscal, 0) AS decBalanceFiscal,
               IF(p.isReturn, -1, 1) * IF(p.dtmPaidDateFiscal IS NULL, p.decBalanceFiscalBase, 0)
                 AS decBalanceFiscalBase,
               p.decExchangeRate, p.decTaxationExchangeRate, p.dtmPaidDate, p.dtmPaidDateFiscal,
               CAST(COALESCE(IF(p.isReturn, -1, 1) * IF(p.dtmPaidDate IS NULL, p.decBalance, 0) * p.decExchangeRate, 0)
                    AS DECIMAL(38,10)) AS vBase,
               CAST(COALESCE(IF(p.isReturn, -1, 1) * IF(p.dtmPaidDateFiscal IS NULL, p.decBalanceFiscal, 0)
                               * p.decTaxationExchangeRate, 0) AS DECIMAL(38,10)) AS vFiscal
        FROM CRV_AP_Payable p
        LEFT JOIN CRV_AP_Supplier s ON s.szWorkplaceId = p.szWorkplaceId AND s.szSupplierId = p.szSupplierId
        LEFT JOIN CRV_GEN_PaymentTerm t
          ON t.szWorkplaceId = p.szWorkplaceId AND t.szPaymentTermId = p.szPaymentTermId) a;

DROP FUNCTION IF EXISTS Utils_GetPayableBalanceInBase;

DELIMITER //
-- The open amount in the base currency: the goods part at the payable's rate plus the VAT part's
-- base value (at the taxation rate when that value is missing).
CREATE FUNCTION Utils_GetPayableBalanceInBase(p_decBalance DECIMAL(19,4), p_decBalanceFiscal DECIMAL(19,4),
    p_decBalanceFiscalBase DECIMAL(19,4), p_decExchangeRate DECIMAL(28,10),
    p_decTaxationExchangeRate DECIMAL(28,10)) RETURNS DECIMAL(19,4)
DETERMINISTIC
BEGIN
  RETURN Stock_RoundHalfEven(COALESCE(p_decBalance * p_decExchangeRate, 0))
         + COALESCE(p_decBalanceFiscalBase,
                    Stock_RoundHalfEven(COALESCE(p_decBalanceFiscal * p_decTaxationExchangeRate, 0)));
END //
DELIMITER ;
