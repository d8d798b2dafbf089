-- The kinds of sample a stock row can be.
DROP VIEW IF EXISTS View_StockSampleKind_StockSampleKind;

CREATE TABLE IF NOT EXISTS CRV_INV_StockSampleKind (
  szSampleKindId VARCHAR(20) NOT NULL,
  szSampleKindName VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (szSampleKindId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_StockSampleKind_StockSampleKind AS
  SELECT szSampleKindId, szSampleKindName FROM CRV_INV_StockSampleKind;
