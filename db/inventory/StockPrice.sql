-- Purchasing prices of incoming stock rows (the table stands in Stock.sql beside the ledger it
-- prices). A price is per the product's smallest unit; asked in another unit it is multiplied by
-- that unit's size. Money comes back at four decimals, ties to even.
DROP VIEW IF EXISTS View_Stock_StockPrice;

DROP PROCEDURE IF EXISTS Stock_AddEntryStockPrice;
DROP PROCEDURE IF EXISTS StockPrice_DeleteEntry;
DROP FUNCTION IF EXISTS StockPrice_IsPurchasingPriceDefined;
DROP FUNCTION IF EXISTS StockPrice_GetPurchasingPrice;
DROP FUNCTION IF EXISTS StockPrice_GetPurchasingPriceBase;
DROP FUNCTION IF EXISTS StockPrice_GetCurrencyId;

DELIMITER //

-- Sets the price of an incoming row: the first call adds the record, a later one changes it.
CREATE PROCEDURE Stock_AddEntryStockPrice(IN p_intStockId BIGINT, IN p_szCurrencyId VARCHAR(25),
                                          IN p_decPurchasingPrice DECIMAL(19,4), IN p_decMultiplier DECIMAL(28,10))
BEGIN
  DECLARE v_szMessage VARCHAR(255);
  IF NOT EXISTS (SELECT 1 FROM CRV_INV_Stock WHERE intStockId = p_intStockId) THEN
    SET v_szMessage = CONCAT('The stock row ', COALESCE(p_intStockId, ''), ' does not exist.');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_szMessage;
  END IF;
  IF EXISTS (SELECT 1 FROM CRV_INV_Stock WHERE intStockId = p_intStockId AND decQtyOut > 0) THEN
    SET v_szMessage = CONCAT('The stock row ', p_intStockId, ' is outgoing: it has the price of the row it draws on.');
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = v_szMessage;
  END IF;
  -- A price in the base currency of the row's workplace is worth itself, whatever rate came with it.
  IF EXISTS (SELECT 1 FROM CRV_INV_Stock WHERE intStockId = p_intStockId
                AND UPPER(TRIM(COALESCE(Configuration_GetConfig('TCurrency', szWorkplaceId, 'Base currency id'), '')))
                    COLLATE utf8mb4_unicode_ci = UPPER(TRIM(p_szCurrencyId))) THEN
    SET p_decMultiplier = 1;
  END IF;
  INSERT INTO CRV_INV_StockPrice (intStockId, szCurrencyId, decPurchasingPrice, decMultiplier)
  VALUES (p_intStockId, p_szCurrencyId, COALESCE(p_decPurchasingPrice, 0), COALESCE(p_decMultiplier, 0))
  ON DUPLICATE KEY UPDATE szCurrencyId = VALUES(szCurrencyId), decPurchasingPrice = VALUES(decPurchasingPrice),
                          decMultiplier = VALUES(decMultiplier);
END //

CREATE PROCEDURE StockPrice_DeleteEntry(IN p_intStockPriceId BIGINT)
BEGIN
  DELETE FROM CRV_INV_StockPrice WHERE intStockPriceId = p_intStockPriceId;
END //

CREATE FUNCTION StockPrice_IsPurchasingPriceDefined(p_intStockId BIGINT) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_INV_StockPrice WHERE intStockId = p_intStockId);
END //

-- The price of one unit, in the price's currency; 0 without a price.
CREATE FUNCTION StockPrice_GetPurchasingPrice(p_intStockId BIGINT, p_szUomId VARCHAR(50)) RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT Stock_RoundHalfEven(pr.decPurchasingPrice
                                              * Stock_UnitFactor(s.szUomClassId, p_szUomId, p.szUomIdSmallest))
                     FROM CRV_INV_StockPrice pr
                     JOIN CRV_INV_Stock s ON s.intStockId = pr.intStockId
                     JOIN CRV_INV_Product p ON p.szProductId = s.szProductId
                    WHERE pr.intStockId = p_intStockId), 0);
END //

-- The price of one unit in the base currency, rounded once at the end; 0 without a price.
CREATE FUNCTION StockPrice_GetPurchasingPriceBase(p_intStockId BIGINT, p_szUomId VARCHAR(50)) RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT Stock_RoundHalfEven(pr.decPurchasingPrice * pr.decMultiplier
                                              * Stock_UnitFactor(s.szUomClassId, p_szUomId, p.szUomIdSmallest))
                     FROM CRV_INV_StockPrice pr
                     JOIN CRV_INV_Stock s ON s.intStockId = pr.intStockId
                     JOIN CRV_INV_Product p ON p.szProductId = s.szProductId
                    WHERE pr.intStockId = p_intStockId), 0);
END //

CREATE FUNCTION StockPrice_GetCurrencyId(p_intStockId BIGINT) RETURNS VARCHAR(25)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szCurrencyId FROM CRV_INV_StockPrice WHERE intStockId = p_intStockId), '');
END //

DELIMITER ;

-- Prices in the base currency that an earlier version stored without a rate get theirs.
CALL Schema_RunStep('StockPrice-01 prices in the base currency have the multiplier 1',
  'UPDATE CRV_INV_StockPrice pr JOIN CRV_INV_Stock s ON s.intStockId = pr.intStockId
      SET pr.decMultiplier = 1
    WHERE UPPER(TRIM(pr.szCurrencyId)) = UPPER(TRIM(COALESCE(
            Configuration_GetConfig(''TCurrency'', s.szWorkplaceId, ''Base currency id''), ''''))) COLLATE utf8mb4_unicode_ci
      AND pr.decMultiplier <> 1');

-- Every stock row with its price record when it has one (the list shows incoming rows only).
CREATE VIEW View_Stock_StockPrice AS
  SELECT s.dtmDate, pr.intStockPriceId, s.intStockId, s.szProductId, p.szProductName, s.szLotId, pr.szCurrencyId,
         c.szCurrencyName, pr.decPurchasingPrice, pr.decMultiplier, p.szUomClassId, p.szUomIdSmallest,
         u.szUomName AS szUomNameSmallest, pr.dtmInsertDate AS dtmStockPriceInsertDate, s.szWorkplaceId,
         Stock_RoundHalfEven(pr.decPurchasingPrice * pr.decMultiplier) AS decPurchasingPriceBase, s.decQtyIn,
         s.decQtyOut, s.isSample
  FROM CRV_INV_Stock s
  JOIN CRV_INV_Product p ON p.szProductId = s.szProductId
  LEFT JOIN CRV_INV_StockPrice pr ON pr.intStockId = s.intStockId
  LEFT JOIN CRV_GEN_Currency c ON c.szCurrencyId = pr.szCurrencyId
  LEFT JOIN CRV_GEN_Uom u ON u.szUomClassId = p.szUomClassId AND u.szUomId = p.szUomIdSmallest;
