-- An amount of one currency in another at the middle rate (selling and buying halved) of the newest
-- rate of the pair for the workplace on or before the day, rounded half to even to four decimals.
-- The same currency gives the amount itself; no rate gives NULL (callers decide what that shows).
DROP FUNCTION IF EXISTS Currency_Convert;

DELIMITER //
CREATE FUNCTION Currency_Convert(p_decAmount DECIMAL(19,4), p_szWorkplaceId VARCHAR(25), p_dtmDate DATE,
    p_szFromCurrencyId VARCHAR(25), p_szToCurrencyId VARCHAR(25)) RETURNS DECIMAL(19,4)
READS SQL DATA
BEGIN
  DECLARE v_decRate DECIMAL(28,10);
  DECLARE v_decValue DECIMAL(38,10);
  DECLARE v_decTruncated DECIMAL(38,10);
  DECLARE v_decRest DECIMAL(38,10);
  IF p_decAmount IS NULL THEN
    RETURN NULL;
  END IF;
  IF UPPER(p_szFromCurrencyId) = UPPER(p_szToCurrencyId) THEN
    RETURN p_decAmount;
  END IF;
  SET v_decRate = (SELECT (decSellingRate + decBuyingRate) / 2 FROM CRV_GEN_ExchangeRate
                    WHERE szWorkplaceId = p_szWorkplaceId AND szFromCurrencyId = p_szFromCurrencyId
                      AND szToCurrencyId = p_szToCurrencyId AND dtmDate <= p_dtmDate
                    ORDER BY dtmDate DESC LIMIT 1);
  IF v_decRate IS NULL THEN
    RETURN NULL;
  END IF;
  SET v_decValue = p_decAmount * v_decRate;
  SET v_decTruncated = TRUNCATE(v_decValue, 4);
  SET v_decRest = ABS(v_decValue - v_decTruncated) * 10000;
  IF v_decRest > 0.5 OR (v_decRest = 0.5 AND MOD(ABS(v_decTruncated * 10000), 2) = 1) THEN
    SET v_decTruncated = v_decTruncated + SIGN(v_decValue) * 0.0001;
  END IF;
  RETURN v_decTruncated;
END //
DELIMITER ;
