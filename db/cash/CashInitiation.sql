-- The opening cash of a cash or bank account: one row per workplace and account. The opening amount
-- is kept in the account's cash balance layer at its rate, so that it can be paid out like any cash
-- that came in: an add puts it in, an update applies the difference, a delete takes it out. A
-- decrease the layer no longer holds (already paid out) is refused and changes nothing.

DROP VIEW IF EXISTS View_CashInitiation_CashInitiation;

CREATE TABLE IF NOT EXISTS CRV_CASH_CashInitiation (
  intInitiationId INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szAccountId VARCHAR(30) NOT NULL,
  dtmDate DATE NOT NULL,
  decAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  szCurrencyId VARCHAR(25) NOT NULL,
  decExchangeRate DECIMAL(28,10) NOT NULL,
  UNIQUE KEY UX_CashInitiation_Account (szWorkplaceId, szAccountId),
  KEY IX_CashInitiation_Account (szAccountId),
  CONSTRAINT FK_CashInitiation_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashInitiation_Account FOREIGN KEY (szAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashInitiation_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT CK_CashInitiation_Amount CHECK (decAmount >= 0 AND decExchangeRate > 0)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_CashInitiation_CashInitiation AS
  SELECT i.intInitiationId, i.szWorkplaceId, COALESCE(w.szWpName, '') AS szWorkplaceName, i.szAccountId,
         COALESCE(a.szAccountName, '') AS szAccountName, i.dtmDate, i.decAmount, i.szCurrencyId,
         COALESCE(c.szCurrencyName, '') AS szCurrencyName, COALESCE(c.szSymbol, '') AS szCurrencySymbol,
         i.decExchangeRate
  FROM CRV_CASH_CashInitiation i
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = i.szWorkplaceId
  LEFT JOIN CRV_GL_ChartOfAccount a ON a.szAccountId = i.szAccountId
  LEFT JOIN CRV_GEN_Currency c ON c.szCurrencyId = i.szCurrencyId;

DROP PROCEDURE IF EXISTS CashInitiation_AddEntry;
DROP PROCEDURE IF EXISTS CashInitiation_UpdateEntry;
DROP PROCEDURE IF EXISTS CashInitiation_DeleteEntry;
DROP FUNCTION IF EXISTS CashInitiation_IsEntryExist;

DELIMITER //

CREATE PROCEDURE CashInitiation_AddEntry(IN p_dtmDate DATE, IN p_szWorkplaceId VARCHAR(25),
  IN p_szAccountId VARCHAR(30), IN p_decAmount DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25),
  IN p_decExchangeRate DECIMAL(28,10))
BEGIN
  INSERT INTO CRV_CASH_CashInitiation (dtmDate, szWorkplaceId, szAccountId, decAmount, szCurrencyId, decExchangeRate)
  VALUES (p_dtmDate, p_szWorkplaceId, p_szAccountId, p_decAmount, p_szCurrencyId, p_decExchangeRate);
  CALL CashBalance_Change(p_szWorkplaceId, p_szAccountId, p_decExchangeRate, p_decAmount);
END //

-- The new amount goes into its layer before the old one leaves, so that a row that keeps its layer
-- is checked on the difference only.
CREATE PROCEDURE CashInitiation_UpdateEntry(IN p_intInitiationId INT, IN p_dtmDate DATE,
  IN p_szWorkplaceId VARCHAR(25), IN p_szAccountId VARCHAR(30), IN p_decAmount DECIMAL(19,4),
  IN p_szCurrencyId VARCHAR(25), IN p_decExchangeRate DECIMAL(28,10))
BEGIN
  DECLARE v_szWorkplaceId VARCHAR(25);
  DECLARE v_szAccountId VARCHAR(30);
  DECLARE v_decAmount DECIMAL(19,4);
  DECLARE v_decExchangeRate DECIMAL(28,10);
  SELECT szWorkplaceId, szAccountId, decAmount, decExchangeRate
    INTO v_szWorkplaceId, v_szAccountId, v_decAmount, v_decExchangeRate
    FROM CRV_CASH_CashInitiation WHERE intInitiationId = p_intInitiationId FOR UPDATE;
  IF v_szAccountId IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The opening cash row does not exist any more.';
  END IF;
  UPDATE CRV_CASH_CashInitiation
     SET dtmDate = p_dtmDate, szWorkplaceId = p_szWorkplaceId, szAccountId = p_szAccountId, decAmount = p_decAmount,
         szCurrencyId = p_szCurrencyId, decExchangeRate = p_decExchangeRate
   WHERE intInitiationId = p_intInitiationId;
  IF v_szWorkplaceId = p_szWorkplaceId AND v_szAccountId = p_szAccountId AND v_decExchangeRate = p_decExchangeRate THEN
    CALL CashBalance_Change(p_szWorkplaceId, p_szAccountId, p_decExchangeRate, p_decAmount - v_decAmount);
  ELSE
    CALL CashBalance_Change(p_szWorkplaceId, p_szAccountId, p_decExchangeRate, p_decAmount);
    CALL CashBalance_Change(v_szWorkplaceId, v_szAccountId, v_decExchangeRate, -v_decAmount);
  END IF;
END //

CREATE PROCEDURE CashInitiation_DeleteEntry(IN p_intInitiationId INT)
BEGIN
  DECLARE v_szWorkplaceId VARCHAR(25);
  DECLARE v_szAccountId VARCHAR(30);
  DECLARE v_decAmount DECIMAL(19,4);
  DECLARE v_decExchangeRate DECIMAL(28,10);
  SELECT szWorkplaceId, szAccountId, decAmount, decExchangeRate
    INTO v_szWorkplaceId, v_szAccountId, v_decAmount, v_decExchangeRate
    FROM CRV_CASH_CashInitiation WHERE intInitiationId = p_intInitiationId FOR UPDATE;
  IF v_szAccountId IS NOT NULL THEN
    DELETE FROM CRV_CASH_CashInitiation WHERE intInitiationId = p_intInitiationId;
    CALL CashBalance_Change(v_szWorkplaceId, v_szAccountId, v_decExchangeRate, -v_decAmount);
  END IF;
END //

CREATE FUNCTION CashInitiation_IsEntryExist(p_szWorkplaceId VARCHAR(25), p_szAccountId VARCHAR(30)) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_CASH_CashInitiation
                  WHERE szWorkplaceId = p_szWorkplaceId AND szAccountId = p_szAccountId);
END //

DELIMITER ;
