-- The payable aging reads one row per payable with its open parts: a part whose paid date is set
-- counts 0. Days past due follow the payment term's days from the invoice date. A purchase return
-- is stored with positive balances but is owed to the company, so it counts against the supplier.

DROP VIEW IF EXISTS View_Report_PayableAging;

CREATE VIEW View_Report_PayableAging AS
  SELECT p.intPayableId, p.szWorkplaceId, p.szSupplierId, COALESCE(s.szSupplierName, '') AS szSupplierName,
         DATEDIFF(CURDATE(), DATE_ADD(p.dtmInvoiceDate, INTERVAL COALESCE(t.intDueDays, 0) DAY)) AS intDueDays,
         IF(p.isReturn, -1, 1) * IF(p.dtmPaidDate IS NULL, p.decBalance, 0) AS decBalance,
         IF(p.isReturn, -1, 1) * IF(p.dtmPaidDateFiscal IS NULL, p.decBalanceFiscal, 0) AS decBalanceFiscal,
         IF(p.isReturn, -1, 1) * IF(p.dtmPaidDateFiscal IS NULL, p.decBalanceFiscalBase, 0) AS decBalanceFiscalBase,
         p.decExchangeRate, p.decTaxationExchangeRate, p.dtmPaidDate, p.dtmPaidDateFiscal
  FROM CRV_AP_Payable p
  LEFT JOIN CRV_AP_Supplier s ON s.szWorkplaceId = p.szWorkplaceId AND s.szSupplierId = p.szSupplierId
  LEFT JOIN CRV_GEN_PaymentTerm t ON t.szWorkplaceId = p.szWorkplaceId AND t.szPaymentTermId = p.szPaymentTermId;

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
