-- Cash types (what made a cash document) and giro statuses (whether its giro has cleared).

CREATE TABLE IF NOT EXISTS CRV_GEN_CashType (
  szCashTypeId VARCHAR(50) NOT NULL,
  isDebit TINYINT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (szCashTypeId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_GEN_GiroStatus (
  szGiroStatusId VARCHAR(25) NOT NULL,
  PRIMARY KEY (szGiroStatusId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP FUNCTION IF EXISTS CashType_IsDebit;

DELIMITER //

-- 1 for the types that bring money in, 0 for the others and for an unknown type.
CREATE FUNCTION CashType_IsDebit(p_szCashTypeId VARCHAR(50)) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT isDebit FROM CRV_GEN_CashType WHERE szCashTypeId = p_szCashTypeId), 0);
END //

DELIMITER ;
