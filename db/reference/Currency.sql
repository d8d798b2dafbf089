-- Currencies and their dated exchange rates per workplace.
DROP VIEW IF EXISTS View_ExchangeRate_ExchangeRate;

CREATE TABLE IF NOT EXISTS CRV_GEN_Currency (
  szCurrencyId VARCHAR(25) NOT NULL PRIMARY KEY,
  szCurrencyName VARCHAR(100) NOT NULL DEFAULT '',
  szSymbol VARCHAR(10) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One rate per workplace, pair and day: the rate dialog updates and deletes by that key and the
-- manager reads the newest one with LIMIT 1. Rows with from = to are the base rates.
CREATE TABLE IF NOT EXISTS CRV_GEN_ExchangeRate (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szFromCurrencyId VARCHAR(25) NOT NULL,
  szToCurrencyId VARCHAR(25) NOT NULL,
  dtmDate DATE NOT NULL,
  decSellingRate DECIMAL(19,6) NOT NULL DEFAULT 0,
  decBuyingRate DECIMAL(19,6) NOT NULL DEFAULT 0,
  decTaxationRate DECIMAL(19,6) NOT NULL DEFAULT 0,
  PRIMARY KEY (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate),
  KEY ix_ExchangeRate_Date (dtmDate),
  CONSTRAINT fk_ExchangeRate_From FOREIGN KEY (szFromCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON UPDATE CASCADE,
  CONSTRAINT fk_ExchangeRate_To FOREIGN KEY (szToCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Rows of a database of an earlier version that name a workplace which is gone get that workplace
-- back (its id as the name), so that the foreign key can be added and no row is lost.
CALL Schema_RunStep('ExchangeRate-01 restore the workplaces of exchange rates',
  'INSERT INTO CRV_GEN_Workplace (szWorkplaceId, szWpName)
     SELECT DISTINCT r.szWorkplaceId, r.szWorkplaceId FROM CRV_GEN_ExchangeRate r
     WHERE NOT EXISTS (SELECT 1 FROM CRV_GEN_Workplace w WHERE w.szWorkplaceId = r.szWorkplaceId)');
CALL Schema_RunStep('ExchangeRate-02 an exchange rate belongs to a workplace',
  'ALTER TABLE CRV_GEN_ExchangeRate ADD CONSTRAINT FK_ExchangeRate_Workplace FOREIGN KEY (szWorkplaceId)
     REFERENCES CRV_GEN_Workplace (szWorkplaceId) ON DELETE RESTRICT ON UPDATE CASCADE');
-- Rates are floats of the editors: ten decimals, as every float column.
CALL Schema_RunStep('ExchangeRate-03 rates keep ten decimals',
  'ALTER TABLE CRV_GEN_ExchangeRate MODIFY decSellingRate DECIMAL(28,10) NOT NULL DEFAULT 0,
     MODIFY decBuyingRate DECIMAL(28,10) NOT NULL DEFAULT 0, MODIFY decTaxationRate DECIMAL(28,10) NOT NULL DEFAULT 0');

CREATE VIEW View_ExchangeRate_ExchangeRate AS
SELECT r.szWorkplaceId, COALESCE(w.szWpName, '') AS szWpName, r.dtmDate,
       r.szFromCurrencyId, f.szCurrencyName AS szFromCurrencyName, f.szSymbol AS szFromCurrencySymbol,
       r.szToCurrencyId, t.szCurrencyName AS szToCurrencyName, t.szSymbol AS szToCurrencySymbol,
       r.decSellingRate, r.decBuyingRate, r.decTaxationRate
FROM CRV_GEN_ExchangeRate r
JOIN CRV_GEN_Currency f ON f.szCurrencyId = r.szFromCurrencyId
JOIN CRV_GEN_Currency t ON t.szCurrencyId = r.szToCurrencyId
LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = r.szWorkplaceId;

DROP PROCEDURE IF EXISTS Currency_AddEntry;
DROP PROCEDURE IF EXISTS Currency_UpdateEntry;
DROP PROCEDURE IF EXISTS Currency_DeleteEntry;
DROP PROCEDURE IF EXISTS Currency_AddEntryExchangeRate;
DROP PROCEDURE IF EXISTS Currency_UpdateEntryExchangeRate;
DROP PROCEDURE IF EXISTS Currency_DeleteEntryExchangeRate;
DROP FUNCTION IF EXISTS Currency_IsEntryExist;
DROP FUNCTION IF EXISTS Currency_GetCurrencyName;
DROP FUNCTION IF EXISTS Currency_GetCurrencySymbol;
DROP FUNCTION IF EXISTS Currency_GetTaxationExchangeRate;
DROP PROCEDURE IF EXISTS Currency_AddBaseExchangeRate;
DROP PROCEDURE IF EXISTS Currency_AddBaseExchangeRates;
DROP TRIGGER IF EXISTS Workplace_AfterInsert_BaseExchangeRate;
DROP TRIGGER IF EXISTS Workplace_BeforeDelete_BaseExchangeRate;
DROP TRIGGER IF EXISTS Currency_AfterInsert_BaseExchangeRate;
DROP TRIGGER IF EXISTS ConfigurationWorkplace_AfterInsert_BaseExchangeRate;
DROP TRIGGER IF EXISTS ConfigurationWorkplace_AfterUpdate_BaseExchangeRate;

DELIMITER //
CREATE PROCEDURE Currency_AddEntry(IN p_szCurrencyId VARCHAR(25), IN p_szCurrencyName VARCHAR(100),
                                   IN p_szSymbol VARCHAR(10))
BEGIN
  INSERT INTO CRV_GEN_Currency (szCurrencyId, szCurrencyName, szSymbol)
  VALUES (p_szCurrencyId, p_szCurrencyName, p_szSymbol);
END //

CREATE PROCEDURE Currency_UpdateEntry(IN p_szCurrencyId VARCHAR(25), IN p_szCurrencyName VARCHAR(100),
                                      IN p_szSymbol VARCHAR(10))
BEGIN
  UPDATE CRV_GEN_Currency SET szCurrencyName = p_szCurrencyName, szSymbol = p_szSymbol
  WHERE szCurrencyId = p_szCurrencyId;
END //

-- A currency that rates still use is refused by the foreign keys.
CREATE PROCEDURE Currency_DeleteEntry(IN p_szCurrencyId VARCHAR(25))
BEGIN
  DELETE FROM CRV_GEN_Currency WHERE szCurrencyId = p_szCurrencyId;
END //

CREATE PROCEDURE Currency_AddEntryExchangeRate(IN p_szWorkplaceId VARCHAR(25), IN p_dtmDate DATE,
    IN p_szFromCurrencyId VARCHAR(25), IN p_szToCurrencyId VARCHAR(25), IN p_decSellingRate DECIMAL(28,10),
    IN p_decBuyingRate DECIMAL(28,10), IN p_decTaxationRate DECIMAL(28,10))
BEGIN
  INSERT INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate,
                                    decSellingRate, decBuyingRate, decTaxationRate)
  VALUES (p_szWorkplaceId, p_szFromCurrencyId, p_szToCurrencyId, p_dtmDate,
          p_decSellingRate, p_decBuyingRate, p_decTaxationRate);
END //

CREATE PROCEDURE Currency_UpdateEntryExchangeRate(IN p_szWorkplaceId VARCHAR(25), IN p_dtmDate DATE,
    IN p_szFromCurrencyId VARCHAR(25), IN p_szToCurrencyId VARCHAR(25), IN p_decSellingRate DECIMAL(28,10),
    IN p_decBuyingRate DECIMAL(28,10), IN p_decTaxationRate DECIMAL(28,10))
BEGIN
  UPDATE CRV_GEN_ExchangeRate
  SET decSellingRate = p_decSellingRate, decBuyingRate = p_decBuyingRate, decTaxationRate = p_decTaxationRate
  WHERE szWorkplaceId = p_szWorkplaceId AND szFromCurrencyId = p_szFromCurrencyId
    AND szToCurrencyId = p_szToCurrencyId AND dtmDate = p_dtmDate;
END //

CREATE PROCEDURE Currency_DeleteEntryExchangeRate(IN p_szWorkplaceId VARCHAR(25), IN p_dtmDate DATE,
    IN p_szFromCurrencyId VARCHAR(25), IN p_szToCurrencyId VARCHAR(25))
BEGIN
  -- base rates (from = to) stay
  DELETE FROM CRV_GEN_ExchangeRate
  WHERE szWorkplaceId = p_szWorkplaceId AND szFromCurrencyId = p_szFromCurrencyId
    AND szToCurrencyId = p_szToCurrencyId AND dtmDate = p_dtmDate AND szFromCurrencyId <> szToCurrencyId;
END //

CREATE FUNCTION Currency_IsEntryExist(p_szCurrencyId VARCHAR(25)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GEN_Currency WHERE szCurrencyId = p_szCurrencyId);
END //

CREATE FUNCTION Currency_GetCurrencyName(p_szCurrencyId VARCHAR(25)) RETURNS VARCHAR(100)
READS SQL DATA
BEGIN
  RETURN (SELECT szCurrencyName FROM CRV_GEN_Currency WHERE szCurrencyId = p_szCurrencyId);
END //

CREATE FUNCTION Currency_GetCurrencySymbol(p_szCurrencyId VARCHAR(25)) RETURNS VARCHAR(10)
READS SQL DATA
BEGIN
  RETURN (SELECT szSymbol FROM CRV_GEN_Currency WHERE szCurrencyId = p_szCurrencyId);
END //

-- The taxation rate of the newest rate of the pair on or before the day; NULL when there is none.
-- A currency is worth itself, with or without a base rate row.
CREATE FUNCTION Currency_GetTaxationExchangeRate(p_szWorkplaceId VARCHAR(25), p_dtmDate DATE,
    p_szFromCurrencyId VARCHAR(25), p_szToCurrencyId VARCHAR(25)) RETURNS DECIMAL(28,10)
READS SQL DATA
BEGIN
  IF UPPER(p_szFromCurrencyId) = UPPER(p_szToCurrencyId) THEN
    RETURN 1;
  END IF;
  RETURN (SELECT decTaxationRate FROM CRV_GEN_ExchangeRate
          WHERE szWorkplaceId = p_szWorkplaceId AND szFromCurrencyId = p_szFromCurrencyId
            AND szToCurrencyId = p_szToCurrencyId AND dtmDate <= p_dtmDate
          ORDER BY dtmDate DESC LIMIT 1);
END //

-- The base rate of a workplace: its base currency priced in itself at 1 on every rate, dated before
-- any document, so that every rate read of the base currency finds it. Nothing happens while the
-- workplace or the currency does not exist yet; the triggers below come back when they do.
CREATE PROCEDURE Currency_AddBaseExchangeRate(IN p_szWorkplaceId VARCHAR(25), IN p_szCurrencyId VARCHAR(25))
MODIFIES SQL DATA
BEGIN
  INSERT IGNORE INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate,
                                           decSellingRate, decBuyingRate, decTaxationRate)
  SELECT w.szWorkplaceId, c.szCurrencyId, c.szCurrencyId, '1900-01-01', 1, 1, 1
    FROM CRV_GEN_Workplace w JOIN CRV_GEN_Currency c ON c.szCurrencyId = TRIM(p_szCurrencyId)
   WHERE w.szWorkplaceId = p_szWorkplaceId;
END //

-- The base rates of every workplace (NULL) or of one, from the setting "Base currency id".
CREATE PROCEDURE Currency_AddBaseExchangeRates(IN p_szWorkplaceId VARCHAR(25))
MODIFIES SQL DATA
BEGIN
  INSERT IGNORE INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate,
                                           decSellingRate, decBuyingRate, decTaxationRate)
  SELECT w.szWorkplaceId, c.szCurrencyId, c.szCurrencyId, '1900-01-01', 1, 1, 1
    FROM CRV_GEN_Workplace w
    JOIN CRV_SYS_ConfigurationWorkplace s ON s.szWorkplaceId = w.szWorkplaceId AND s.szObjectId = 'TCurrency'
                                         AND s.szConfigId = 'Base currency id'
    JOIN CRV_GEN_Currency c ON c.szCurrencyId = TRIM(s.szValue)
   WHERE p_szWorkplaceId IS NULL OR w.szWorkplaceId = p_szWorkplaceId;
END //

CREATE TRIGGER Workplace_AfterInsert_BaseExchangeRate AFTER INSERT ON CRV_GEN_Workplace FOR EACH ROW
BEGIN
  CALL Currency_AddBaseExchangeRates(NEW.szWorkplaceId);
END //

-- The base rates go with their workplace; any other rate still refuses the delete.
CREATE TRIGGER Workplace_BeforeDelete_BaseExchangeRate BEFORE DELETE ON CRV_GEN_Workplace FOR EACH ROW
BEGIN
  DELETE FROM CRV_GEN_ExchangeRate
   WHERE szWorkplaceId = OLD.szWorkplaceId AND szFromCurrencyId = szToCurrencyId;
END //

CREATE TRIGGER Currency_AfterInsert_BaseExchangeRate AFTER INSERT ON CRV_GEN_Currency FOR EACH ROW
BEGIN
  INSERT IGNORE INTO CRV_GEN_ExchangeRate (szWorkplaceId, szFromCurrencyId, szToCurrencyId, dtmDate,
                                           decSellingRate, decBuyingRate, decTaxationRate)
  SELECT s.szWorkplaceId, NEW.szCurrencyId, NEW.szCurrencyId, '1900-01-01', 1, 1, 1
    FROM CRV_SYS_ConfigurationWorkplace s
   WHERE s.szObjectId = 'TCurrency' AND s.szConfigId = 'Base currency id' AND TRIM(s.szValue) = NEW.szCurrencyId;
END //

CREATE TRIGGER ConfigurationWorkplace_AfterInsert_BaseExchangeRate AFTER INSERT ON CRV_SYS_ConfigurationWorkplace
FOR EACH ROW
BEGIN
  IF NEW.szObjectId = 'TCurrency' AND NEW.szConfigId = 'Base currency id' THEN
    CALL Currency_AddBaseExchangeRate(NEW.szWorkplaceId, NEW.szValue);
  END IF;
END //

CREATE TRIGGER ConfigurationWorkplace_AfterUpdate_BaseExchangeRate AFTER UPDATE ON CRV_SYS_ConfigurationWorkplace
FOR EACH ROW
BEGIN
  IF NEW.szObjectId = 'TCurrency' AND NEW.szConfigId = 'Base currency id' THEN
    CALL Currency_AddBaseExchangeRate(NEW.szWorkplaceId, NEW.szValue);
  END IF;
END //
DELIMITER ;

-- The workplaces that have their base currency already get their base rates (again, when one
-- was lost); the triggers above keep them from then on.
CALL Currency_AddBaseExchangeRates(NULL);
