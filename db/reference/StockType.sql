-- The types of stock a stock row belongs to (good stock, returned stock ...).
DROP VIEW IF EXISTS View_StockType_StockType;

CREATE TABLE IF NOT EXISTS CRV_INV_StockType (
  szStockTypeId VARCHAR(20) NOT NULL,
  szStockTypeName VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (szStockTypeId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_StockType_StockType AS
  SELECT szStockTypeId, szStockTypeName FROM CRV_INV_StockType;
