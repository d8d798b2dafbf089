-- The yearly and monthly stock figures of the stock report, per workplace (an empty warehouse is
-- every warehouse of the workplace), product and base unit. Ready stock is the balance before the
-- period's first day; incoming and outgoing count the rows of the two given stock types within
-- the period. A year that is no calendar year (the report of year 0 asks for -2) gives 0.

-- The report reads one product's rows of one workplace by date, with or without the warehouse; the
-- keys hold every column the sums read, so the rows themselves are never visited.
CALL Schema_RunStep('StockReport-01 stock rows by workplace, product and date, covering the report sums',
  'ALTER TABLE CRV_INV_Stock ADD KEY IX_Stock_ProductDate (szWorkplaceId, szProductId, dtmDate, szStockTypeId,
     szUomClassId, szUomId, decQtyIn, decQtyOut)');
CALL Schema_RunStep('StockReport-02 stock rows by warehouse, product and date, covering the report sums',
  'ALTER TABLE CRV_INV_Stock ADD KEY IX_Stock_WarehouseProductDate (szWorkplaceId, szWarehouseId, szProductId,
     dtmDate, szStockTypeId, szUomClassId, szUomId, decQtyIn, decQtyOut)');

DROP FUNCTION IF EXISTS Stock_ReportFirstDay;
DROP FUNCTION IF EXISTS Stock_ReportQuantity;
DROP FUNCTION IF EXISTS Stock_GetStockReady_Year;
DROP FUNCTION IF EXISTS Stock_GetStockIncoming_Year;
DROP FUNCTION IF EXISTS Stock_GetStockOutgoing_Year;
DROP FUNCTION IF EXISTS Stock_GetStockReady_Month;
DROP FUNCTION IF EXISTS Stock_GetStockIncoming_Month;
DROP FUNCTION IF EXISTS Stock_GetStockOutgoing_Month;

DELIMITER //

-- Midnight of the month's first day; NULL for a year or month that is none.
CREATE FUNCTION Stock_ReportFirstDay(p_intYear INT, p_intMonth INT) RETURNS DATETIME
  DETERMINISTIC
BEGIN
  IF p_intYear IS NULL OR p_intYear < 1000 OR p_intYear > 9999 OR p_intMonth IS NULL OR p_intMonth < 1
     OR p_intMonth > 12 THEN
    RETURN NULL;
  END IF;
  RETURN CAST(MAKEDATE(p_intYear, 1) + INTERVAL (p_intMonth - 1) MONTH AS DATETIME);
END //

-- The quantity of a product's rows before p_dtmTo (p_intKind 0: the balance, in less out, of every
-- stock type from the beginning) or within [p_dtmFrom, p_dtmTo) (1: in, 2: out, of the two types),
-- in p_szUomId. Rows are summed per unit first, so each unit is converted once.
CREATE FUNCTION Stock_ReportQuantity(p_szWorkplaceId VARCHAR(25), p_szWarehouseId VARCHAR(25),
  p_szProductId VARCHAR(25), p_dtmFrom DATETIME, p_dtmTo DATETIME, p_szStockTypeId1 VARCHAR(20),
  p_szStockTypeId2 VARCHAR(20), p_szUomId VARCHAR(50), p_intKind INT) RETURNS DECIMAL(38,10)
  READS SQL DATA
BEGIN
  DECLARE v_decQty DECIMAL(38,10);
  IF p_dtmTo IS NULL OR (p_intKind <> 0 AND p_dtmFrom IS NULL) THEN
    RETURN 0;
  END IF;
  IF p_intKind = 0 AND COALESCE(p_szWarehouseId, '') = '' THEN
    SELECT SUM(q.decQty * IF(q.szUomId = p_szUomId, 1, Uom_GetConversion(q.szUomClassId, q.szUomId, p_szUomId)))
      INTO v_decQty
      FROM (SELECT szUomClassId, szUomId, SUM(decQtyIn - decQtyOut) AS decQty FROM CRV_INV_Stock
             WHERE szWorkplaceId = p_szWorkplaceId AND szProductId = p_szProductId AND dtmDate < p_dtmTo
             GROUP BY szUomClassId, szUomId) q;
  ELSEIF p_intKind = 0 THEN
    SELECT SUM(q.decQty * IF(q.szUomId = p_szUomId, 1, Uom_GetConversion(q.szUomClassId, q.szUomId, p_szUomId)))
      INTO v_decQty
      FROM (SELECT szUomClassId, szUomId, SUM(decQtyIn - decQtyOut) AS decQty FROM CRV_INV_Stock
             WHERE szWorkplaceId = p_szWorkplaceId AND szWarehouseId = p_szWarehouseId
               AND szProductId = p_szProductId AND dtmDate < p_dtmTo
             GROUP BY szUomClassId, szUomId) q;
  ELSEIF COALESCE(p_szWarehouseId, '') = '' THEN
    SELECT SUM(q.decQty * IF(q.szUomId = p_szUomId, 1, Uom_GetConversion(q.szUomClassId, q.szUomId, p_szUomId)))
      INTO v_decQty
      FROM (SELECT szUomClassId, szUomId, SUM(IF(p_intKind = 1, decQtyIn, decQtyOut)) AS decQty FROM CRV_INV_Stock
             WHERE szWorkplaceId = p_szWorkplaceId AND szProductId = p_szProductId
               AND dtmDate >= p_dtmFrom AND dtmDate < p_dtmTo
               AND szStockTypeId IN (p_szStockTypeId1, p_szStockTypeId2)
             GROUP BY szUomClassId, szUomId) q;
  ELSE
    SELECT SUM(q.decQty * IF(q.szUomId = p_szUomId, 1, Uom_GetConversion(q.szUomClassId, q.szUomId, p_szUomId)))
      INTO v_decQty
      FROM (SELECT szUomClassId, szUomId, SUM(IF(p_intKind = 1, decQtyIn, decQtyOut)) AS decQty FROM CRV_INV_Stock
             WHERE szWorkplaceId = p_szWorkplaceId AND szWarehouseId = p_szWarehouseId
               AND szProductId = p_szProductId AND dtmDate >= p_dtmFrom AND dtmDate < p_dtmTo
               AND szStockTypeId IN (p_szStockTypeId1, p_szStockTypeId2)
             GROUP BY szUomClassId, szUomId) q;
  END IF;
  RETURN COALESCE(v_decQty, 0);
END //

CREATE FUNCTION Stock_GetStockReady_Year(p_szWorkplaceId VARCHAR(25), p_szWarehouseId VARCHAR(25), p_intYear INT,
  p_szProductId VARCHAR(25), p_szUomId VARCHAR(50)) RETURNS DECIMAL(38,10)
  READS SQL DATA
BEGIN
  RETURN Stock_ReportQuantity(p_szWorkplaceId, p_szWarehouseId, p_szProductId, NULL,
                              Stock_ReportFirstDay(p_intYear, 1), NULL, NULL, p_szUomId, 0);
END //

CREATE FUNCTION Stock_GetStockIncoming_Year(p_szWorkplaceId VARCHAR(25), p_szWarehouseId VARCHAR(25),
  p_intYearFrom INT, p_intYearTo INT, p_szProductId VARCHAR(25), p_szStockTypeId1 VARCHAR(20),
  p_szStockTypeId2 VARCHAR(20), p_szUomId VARCHAR(50)) RETURNS DECIMAL(38,10)
  READS SQL DATA
BEGIN
  RETURN Stock_ReportQuantity(p_szWorkplaceId, p_szWarehouseId, p_szProductId, Stock_ReportFirstDay(p_intYearFrom, 1),
                              Stock_ReportFirstDay(p_intYearTo + 1, 1), p_szStockTypeId1, p_szStockTypeId2,
                              p_szUomId, 1);
END //

CREATE FUNCTION Stock_GetStockOutgoing_Year(p_szWorkplaceId VARCHAR(25), p_szWarehouseId VARCHAR(25),
  p_intYearFrom INT, p_intYearTo INT, p_szProductId VARCHAR(25), p_szStockTypeId1 VARCHAR(20),
  p_szStockTypeId2 VARCHAR(20), p_szUomId VARCHAR(50)) RETURNS DECIMAL(38,10)
  READS SQL DATA
BEGIN
  RETURN Stock_ReportQuantity(p_szWorkplaceId, p_szWarehouseId, p_szProductId, Stock_ReportFirstDay(p_intYearFrom, 1),
                              Stock_ReportFirstDay(p_intYearTo + 1, 1), p_szStockTypeId1, p_szStockTypeId2,
                              p_szUomId, 2);
END //

CREATE FUNCTION Stock_GetStockReady_Month(p_szWorkplaceId VARCHAR(25), p_szWarehouseId VARCHAR(25), p_intYear INT,
  p_intMonth INT, p_szProductId VARCHAR(25), p_szUomId VARCHAR(50)) RETURNS DECIMAL(38,10)
  READS SQL DATA
BEGIN
  RETURN Stock_ReportQuantity(p_szWorkplaceId, p_szWarehouseId, p_szProductId, NULL,
                              Stock_ReportFirstDay(p_intYear, p_intMonth), NULL, NULL, p_szUomId, 0);
END //

-- The period runs from the first day of (year from, month from) to the last day of (year to, month to).
CREATE FUNCTION Stock_GetStockIncoming_Month(p_szWorkplaceId VARCHAR(25), p_szWarehouseId VARCHAR(25),
  p_intYearFrom INT, p_intYearTo INT, p_intMonthFrom INT, p_intMonthTo INT, p_szProductId VARCHAR(25),
  p_szStockTypeId1 VARCHAR(20), p_szStockTypeId2 VARCHAR(20), p_szUomId VARCHAR(50)) RETURNS DECIMAL(38,10)
  READS SQL DATA
BEGIN
  RETURN Stock_ReportQuantity(p_szWorkplaceId, p_szWarehouseId, p_szProductId,
                              Stock_ReportFirstDay(p_intYearFrom, p_intMonthFrom),
                              Stock_ReportFirstDay(p_intYearTo, p_intMonthTo) + INTERVAL 1 MONTH, p_szStockTypeId1,
                              p_szStockTypeId2, p_szUomId, 1);
END //

CREATE FUNCTION Stock_GetStockOutgoing_Month(p_szWorkplaceId VARCHAR(25), p_szWarehouseId VARCHAR(25),
  p_intYearFrom INT, p_intYearTo INT, p_intMonthFrom INT, p_intMonthTo INT, p_szProductId VARCHAR(25),
  p_szStockTypeId1 VARCHAR(20), p_szStockTypeId2 VARCHAR(20), p_szUomId VARCHAR(50)) RETURNS DECIMAL(38,10)
  READS SQL DATA
BEGIN
  RETURN Stock_ReportQuantity(p_szWorkplaceId, p_szWarehouseId, p_szProductId,
                              Stock_ReportFirstDay(p_intYearFrom, p_intMonthFrom),
                              Stock_ReportFirstDay(p_intYearTo, p_intMonthTo) + INTERVAL 1 MONTH, p_szStockTypeId1,
                              p_szStockTypeId2, p_szUomId, 2);
END //

DELIMITER ;
