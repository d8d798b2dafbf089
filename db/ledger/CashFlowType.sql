-- The cash-flow types of the cash flow statement; no screen maintains them.
CREATE TABLE IF NOT EXISTS CRV_GEN_CashFlowType (
  szCashFlowTypeId VARCHAR(50) NOT NULL PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
