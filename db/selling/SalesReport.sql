-- The figures of the sales reports: sold quantities, amounts and margins of a workplace's invoices in
-- a year or a month. Canceled invoices count for nothing; a return counts against the sales.
-- Quantities are converted to the asked unit (a line whose unit does not convert counts 0), amounts
-- to the base currency at the invoice's own rate; the cost of goods sold is already in it.

CALL Schema_RunStep('SalesReport-01 sales reports find invoices by customer and date and lines by product',
  'ALTER TABLE CRV_AR_SalesInvoice ADD KEY IX_SalesInvoice_CustomerDate (szWorkplaceId, szCustomerId, dtmDate)');
CALL Schema_RunStep('SalesReport-02 sales reports find the lines of a product',
  'ALTER TABLE CRV_AR_SalesInvoiceItem ADD KEY IX_SalesInvoiceItem_Product (szProductId, szWorkplaceId, szSIId)');

DROP FUNCTION IF EXISTS SalesInvoice_SalesQtyBetween;
DROP FUNCTION IF EXISTS SalesInvoice_SalesValueBetween;
DROP FUNCTION IF EXISTS SalesInvoice_GetSalesQtyByCustomer_Year;
DROP FUNCTION IF EXISTS SalesInvoice_GetSalesQtyByCustomer_Month;
DROP FUNCTION IF EXISTS SalesInvoice_GetSalesAmountByCustomer_Year;
DROP FUNCTION IF EXISTS SalesInvoice_GetSalesAmountByCustomer_Month;
DROP FUNCTION IF EXISTS SalesInvoice_GetGrossMarginByCustomer_Year;
DROP FUNCTION IF EXISTS SalesInvoice_GetGrossMarginByCustomer_Month;
DROP FUNCTION IF EXISTS SalesInvoice_GetGMRatioByCustomer_Year;
DROP FUNCTION IF EXISTS SalesInvoice_GetGMRatioByCustomer_Month;
DROP FUNCTION IF EXISTS SalesInvoice_GetSalesQtyBySupplier_Year;
DROP FUNCTION IF EXISTS SalesInvoice_GetSalesQtyByCustomerByProductId_Year;
DROP FUNCTION IF EXISTS SalesInvoice_GetSalesQtyByCustomerByProductId_Month;

DELIMITER //

-- The customer's sold quantity from p_dtmFrom up to (not including) p_dtmTo, in p_szUomId; all
-- products when p_szProductId is NULL. Lines without a product (discounts) hold no goods.
-- A report calls this thousands of times: the indexes are named so that every call reads only the
-- customer's invoices of the period and, for one product, only that product's lines of them, and
-- the conversion row is joined as Uom_GetConversion reads it (none converts to 0) instead of
-- calling it for every line.
CREATE FUNCTION SalesInvoice_SalesQtyBetween(p_dtmFrom DATE, p_dtmTo DATE, p_szWorkplaceId VARCHAR(25),
  p_szCustomerId VARCHAR(25), p_szProductId VARCHAR(25), p_szUomId VARCHAR(50))
  RETURNS DECIMAL(28,10)
  READS SQL DATA
BEGIN
  IF p_szProductId IS NULL THEN
    RETURN COALESCE((
      SELECT SUM(IF(h.isReturn <> 0, -1, 1) * i.decQty * IF(i.szUomId = p_szUomId, 1, COALESCE(c.decMultiplier, 0)))
        FROM CRV_AR_SalesInvoice h FORCE INDEX (IX_SalesInvoice_CustomerDate)
        JOIN CRV_AR_SalesInvoiceItem i FORCE INDEX (IX_SalesInvoiceItem_Invoice)
          ON i.szWorkplaceId = h.szWorkplaceId AND i.szSIId = h.szSIId
        LEFT JOIN CRV_GEN_UomConversion c
          ON c.szUomClassId = i.szUomClassId AND c.szFromUomId = i.szUomId AND c.szToUomId = p_szUomId
       WHERE h.szWorkplaceId = p_szWorkplaceId AND h.szCustomerId = p_szCustomerId
         AND h.dtmDate >= p_dtmFrom AND h.dtmDate < p_dtmTo AND h.szStatusId <> 'Canceled'
         AND i.szProductId IS NOT NULL), 0);
  END IF;
  RETURN COALESCE((
    SELECT SUM(IF(h.isReturn <> 0, -1, 1) * i.decQty * IF(i.szUomId = p_szUomId, 1, COALESCE(c.decMultiplier, 0)))
      FROM CRV_AR_SalesInvoice h FORCE INDEX (IX_SalesInvoice_CustomerDate)
      JOIN CRV_AR_SalesInvoiceItem i FORCE INDEX (IX_SalesInvoiceItem_Product)
        ON i.szProductId = p_szProductId AND i.szWorkplaceId = h.szWorkplaceId AND i.szSIId = h.szSIId
      LEFT JOIN CRV_GEN_UomConversion c
        ON c.szUomClassId = i.szUomClassId AND c.szFromUomId = i.szUomId AND c.szToUomId = p_szUomId
     WHERE h.szWorkplaceId = p_szWorkplaceId AND h.szCustomerId = p_szCustomerId
       AND h.dtmDate >= p_dtmFrom AND h.dtmDate < p_dtmTo AND h.szStatusId <> 'Canceled'), 0);
END //

-- The customer's sales from p_dtmFrom up to p_dtmTo in the base currency: the goods less the
-- discount ('A'), or that less the cost of goods sold ('M').
CREATE FUNCTION SalesInvoice_SalesValueBetween(p_dtmFrom DATE, p_dtmTo DATE, p_szWorkplaceId VARCHAR(25),
  p_szCustomerId VARCHAR(25), p_szBaseCurrencyId VARCHAR(25), p_szKind CHAR(1))
  RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN COALESCE((
    SELECT ROUND(SUM(IF(h.isReturn <> 0, -1, 1)
                     * ((h.decAmount - ABS(h.decDiscount)) * IF(h.szCurrencyId = p_szBaseCurrencyId, 1, h.decExchangeRate)
                        - IF(p_szKind = 'M', h.decCOGS, 0))), 4)
      FROM CRV_AR_SalesInvoice h
     WHERE h.szWorkplaceId = p_szWorkplaceId AND h.szCustomerId = p_szCustomerId
       AND h.dtmDate >= p_dtmFrom AND h.dtmDate < p_dtmTo AND h.szStatusId <> 'Canceled'), 0);
END //

CREATE FUNCTION SalesInvoice_GetSalesQtyByCustomer_Year(p_intYear INT, p_szWorkplaceId VARCHAR(25),
  p_szCustomerId VARCHAR(25), p_szUomId VARCHAR(50))
  RETURNS DECIMAL(28,10)
  READS SQL DATA
BEGIN
  RETURN SalesInvoice_SalesQtyBetween(MAKEDATE(p_intYear, 1), MAKEDATE(p_intYear + 1, 1), p_szWorkplaceId,
                                      p_szCustomerId, NULL, p_szUomId);
END //

CREATE FUNCTION SalesInvoice_GetSalesQtyByCustomer_Month(p_intYear INT, p_intMonth INT,
  p_szWorkplaceId VARCHAR(25), p_szCustomerId VARCHAR(25), p_szUomId VARCHAR(50))
  RETURNS DECIMAL(28,10)
  READS SQL DATA
BEGIN
  DECLARE v_dtmFrom DATE DEFAULT MAKEDATE(p_intYear, 1) + INTERVAL (p_intMonth - 1) MONTH;
  RETURN SalesInvoice_SalesQtyBetween(v_dtmFrom, v_dtmFrom + INTERVAL 1 MONTH, p_szWorkplaceId, p_szCustomerId,
                                      NULL, p_szUomId);
END //

CREATE FUNCTION SalesInvoice_GetSalesAmountByCustomer_Year(p_intYear INT, p_szWorkplaceId VARCHAR(25),
  p_szCustomerId VARCHAR(25), p_szCurrencyId VARCHAR(25))
  RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN SalesInvoice_SalesValueBetween(MAKEDATE(p_intYear, 1), MAKEDATE(p_intYear + 1, 1), p_szWorkplaceId,
                                        p_szCustomerId, p_szCurrencyId, 'A');
END //

CREATE FUNCTION SalesInvoice_GetSalesAmountByCustomer_Month(p_intYear INT, p_intMonth INT,
  p_szWorkplaceId VARCHAR(25), p_szCustomerId VARCHAR(25), p_szCurrencyId VARCHAR(25))
  RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  DECLARE v_dtmFrom DATE DEFAULT MAKEDATE(p_intYear, 1) + INTERVAL (p_intMonth - 1) MONTH;
  RETURN SalesInvoice_SalesValueBetween(v_dtmFrom, v_dtmFrom + INTERVAL 1 MONTH, p_szWorkplaceId, p_szCustomerId,
                                        p_szCurrencyId, 'A');
END //

CREATE FUNCTION SalesInvoice_GetGrossMarginByCustomer_Year(p_intYear INT, p_szWorkplaceId VARCHAR(25),
  p_szCustomerId VARCHAR(25), p_szCurrencyId VARCHAR(25))
  RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN SalesInvoice_SalesValueBetween(MAKEDATE(p_intYear, 1), MAKEDATE(p_intYear + 1, 1), p_szWorkplaceId,
                                        p_szCustomerId, p_szCurrencyId, 'M');
END //

CREATE FUNCTION SalesInvoice_GetGrossMarginByCustomer_Month(p_intYear INT, p_intMonth INT,
  p_szWorkplaceId VARCHAR(25), p_szCustomerId VARCHAR(25), p_szCurrencyId VARCHAR(25))
  RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  DECLARE v_dtmFrom DATE DEFAULT MAKEDATE(p_intYear, 1) + INTERVAL (p_intMonth - 1) MONTH;
  RETURN SalesInvoice_SalesValueBetween(v_dtmFrom, v_dtmFrom + INTERVAL 1 MONTH, p_szWorkplaceId, p_szCustomerId,
                                        p_szCurrencyId, 'M');
END //

-- The margin over the sales; 0 without sales.
CREATE FUNCTION SalesInvoice_GetGMRatioByCustomer_Year(p_intYear INT, p_szWorkplaceId VARCHAR(25),
  p_szCustomerId VARCHAR(25), p_szCurrencyId VARCHAR(25))
  RETURNS DECIMAL(28,10)
  READS SQL DATA
BEGIN
  DECLARE v_decAmount DECIMAL(19,4) DEFAULT
    SalesInvoice_GetSalesAmountByCustomer_Year(p_intYear, p_szWorkplaceId, p_szCustomerId, p_szCurrencyId);
  IF v_decAmount = 0 THEN
    RETURN 0;
  END IF;
  RETURN SalesInvoice_GetGrossMarginByCustomer_Year(p_intYear, p_szWorkplaceId, p_szCustomerId, p_szCurrencyId)
         / v_decAmount;
END //

CREATE FUNCTION SalesInvoice_GetGMRatioByCustomer_Month(p_intYear INT, p_intMonth INT,
  p_szWorkplaceId VARCHAR(25), p_szCustomerId VARCHAR(25), p_szCurrencyId VARCHAR(25))
  RETURNS DECIMAL(28,10)
  READS SQL DATA
BEGIN
  DECLARE v_decAmount DECIMAL(19,4) DEFAULT SalesInvoice_GetSalesAmountByCustomer_Month(p_intYear, p_intMonth,
    p_szWorkplaceId, p_szCustomerId, p_szCurrencyId);
  IF v_decAmount = 0 THEN
    RETURN 0;
  END IF;
  RETURN SalesInvoice_GetGrossMarginByCustomer_Month(p_intYear, p_intMonth, p_szWorkplaceId, p_szCustomerId,
                                                     p_szCurrencyId) / v_decAmount;
END //

-- The product's sales to the customer in the year, counted for the supplier only when the supplier
-- supplies that product of that pigment to the workplace.
CREATE FUNCTION SalesInvoice_GetSalesQtyBySupplier_Year(p_intYear INT, p_szWorkplaceId VARCHAR(25),
  p_szSupplierId VARCHAR(50), p_szCIPigId VARCHAR(25), p_szProductId VARCHAR(25), p_szCustomerId VARCHAR(25),
  p_szUomId VARCHAR(50))
  RETURNS DECIMAL(28,10)
  READS SQL DATA
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_INV_ProductSupplier ps JOIN CRV_INV_Product p ON p.szProductId = ps.szProductId
                  WHERE ps.szWorkplaceId = p_szWorkplaceId AND ps.szSupplierId = p_szSupplierId
                    AND ps.szProductId = p_szProductId AND p.szCIPigId <=> p_szCIPigId) THEN
    RETURN 0;
  END IF;
  RETURN SalesInvoice_SalesQtyBetween(MAKEDATE(p_intYear, 1), MAKEDATE(p_intYear + 1, 1), p_szWorkplaceId,
                                      p_szCustomerId, p_szProductId, p_szUomId);
END //

CREATE FUNCTION SalesInvoice_GetSalesQtyByCustomerByProductId_Year(p_intYear INT, p_szWorkplaceId VARCHAR(25),
  p_szCustomerId VARCHAR(25), p_szProductId VARCHAR(25), p_szUomId VARCHAR(50))
  RETURNS DECIMAL(28,10)
  READS SQL DATA
BEGIN
  -- The row of a customer's lines without a product holds no goods; a NULL product would ask for
  -- all of them and count the customer's goods twice in the report.
  IF p_szProductId IS NULL THEN
    RETURN 0;
  END IF;
  RETURN SalesInvoice_SalesQtyBetween(MAKEDATE(p_intYear, 1), MAKEDATE(p_intYear + 1, 1), p_szWorkplaceId,
                                      p_szCustomerId, p_szProductId, p_szUomId);
END //

CREATE FUNCTION SalesInvoice_GetSalesQtyByCustomerByProductId_Month(p_intYear INT, p_intMonth INT,
  p_szWorkplaceId VARCHAR(25), p_szCustomerId VARCHAR(25), p_szProductId VARCHAR(25), p_szUomId VARCHAR(50))
  RETURNS DECIMAL(28,10)
  READS SQL DATA
BEGIN
  DECLARE v_dtmFrom DATE DEFAULT MAKEDATE(p_intYear, 1) + INTERVAL (p_intMonth - 1) MONTH;
  IF p_szProductId IS NULL THEN
    RETURN 0;
  END IF;
  RETURN SalesInvoice_SalesQtyBetween(v_dtmFrom, v_dtmFrom + INTERVAL 1 MONTH, p_szWorkplaceId, p_szCustomerId,
                                      p_szProductId, p_szUomId);
END //

DELIMITER ;
