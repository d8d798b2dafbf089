-- Cash advances: money customers pay in before buying. Each is booked by a cash-in "CAD" + its
-- transaction id; its routines keep the customer's deposit row (DepositBalance.sql) in step: in on
-- add, by the difference on update, moved when the key changes, out on delete.

DROP VIEW IF EXISTS View_CashAdvance_CashAdvance;

CREATE TABLE IF NOT EXISTS CRV_CASH_CashAdvance (
  intTransactionId INT NOT NULL AUTO_INCREMENT,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szCashAdvanceId VARCHAR(50) NOT NULL,
  dtmDate DATETIME NOT NULL,
  szCustomerId VARCHAR(25) NOT NULL,
  szObjectId VARCHAR(25) NOT NULL,
  szAccountId VARCHAR(30) NOT NULL,
  decAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  szCurrencyId VARCHAR(25) NOT NULL,
  decExchangeRate DECIMAL(28,10) NOT NULL,
  szRemarks TEXT NOT NULL,
  intCashInReferenceId INT NULL,
  PRIMARY KEY (intTransactionId),
  UNIQUE KEY UX_CashAdvance_Number (szWorkplaceId, szCashAdvanceId),
  CONSTRAINT FK_CashAdvance_Customer FOREIGN KEY (szWorkplaceId, szCustomerId)
    REFERENCES CRV_AR_Customer (szWorkplaceId, szCustomerId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashAdvance_Object FOREIGN KEY (szWorkplaceId, szObjectId)
    REFERENCES CRV_GL_ChartOfObject (szObjectWpId, szObjectId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashAdvance_Account FOREIGN KEY (szAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashAdvance_Currency FOREIGN KEY (szCurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT CK_CashAdvance_Amount CHECK (decAmount > 0 AND decExchangeRate > 0)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_CashAdvance_CashAdvance AS
  SELECT a.intTransactionId, a.szWorkplaceId, COALESCE(w.szWpName, '') AS szWorkplaceName, a.szCashAdvanceId,
         a.dtmDate, a.szCustomerId, COALESCE(c.szCustomerName, '') AS szCustomerName, a.szObjectId,
         COALESCE(o.szObjectName, '') AS szObjectName, a.szAccountId, COALESCE(acc.szAccountName, '') AS szAccountName,
         a.decAmount, a.szCurrencyId, COALESCE(cur.szCurrencyName, '') AS szCurrencyName,
         COALESCE(cur.szSymbol, '') AS szSymbol, a.decExchangeRate, a.szRemarks, a.intCashInReferenceId
  FROM CRV_CASH_CashAdvance a
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = a.szWorkplaceId
  LEFT JOIN CRV_AR_Customer c ON c.szWorkplaceId = a.szWorkplaceId AND c.szCustomerId = a.szCustomerId
  LEFT JOIN CRV_GL_ChartOfObject o ON o.szObjectWpId = a.szWorkplaceId AND o.szObjectId = a.szObjectId
  LEFT JOIN CRV_GL_ChartOfAccount acc ON acc.szAccountId = a.szAccountId
  LEFT JOIN CRV_GEN_Currency cur ON cur.szCurrencyId = a.szCurrencyId;

DROP PROCEDURE IF EXISTS CashAdvance_AddEntry;
DROP PROCEDURE IF EXISTS CashAdvance_UpdateEntry;
DROP PROCEDURE IF EXISTS CashAdvance_DeleteEntry;
DROP PROCEDURE IF EXISTS CashAdvance_UpdateCashInReferenceId;
DROP FUNCTION IF EXISTS CashAdvance_GetLastId;
DROP FUNCTION IF EXISTS CashAdvance_GetAmount;
DROP FUNCTION IF EXISTS CashAdvance_GetCashInReferenceId;

DELIMITER //

CREATE PROCEDURE CashAdvance_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szCashAdvanceId VARCHAR(50),
    IN p_dtmDate DATETIME, IN p_szCustomerId VARCHAR(25), IN p_szObjectId VARCHAR(25), IN p_szAccountId VARCHAR(30),
    IN p_decAmount DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25), IN p_decExchangeRate DECIMAL(28,10),
    IN p_szRemarks TEXT)
BEGIN
  INSERT INTO CRV_CASH_CashAdvance (szWorkplaceId, szCashAdvanceId, dtmDate, szCustomerId, szObjectId, szAccountId,
                                    decAmount, szCurrencyId, decExchangeRate, szRemarks)
  VALUES (p_szWorkplaceId, p_szCashAdvanceId, p_dtmDate, p_szCustomerId, p_szObjectId, p_szAccountId, p_decAmount,
          p_szCurrencyId, p_decExchangeRate, COALESCE(p_szRemarks, ''));
  -- Kept per connection: another user's advance never answers CashAdvance_GetLastId.
  SET @CashAdvance_LastId = LAST_INSERT_ID();
  CALL DepositBalance_AddEntry(p_szWorkplaceId, p_szCustomerId, p_szCurrencyId, p_decExchangeRate, p_decAmount);
END //

-- The transaction id of the advance this connection added last.
CREATE FUNCTION CashAdvance_GetLastId() RETURNS INT
  NO SQL
BEGIN
  RETURN @CashAdvance_LastId;
END //

CREATE PROCEDURE CashAdvance_UpdateCashInReferenceId(IN p_intTransactionId INT, IN p_intCashInReferenceId INT)
BEGIN
  UPDATE CRV_CASH_CashAdvance SET intCashInReferenceId = p_intCashInReferenceId
  WHERE intTransactionId = p_intTransactionId;
END //

-- The date stays. The old amount leaves the old deposit row and the new one enters the new row
-- (the same row when the key is kept); a row that would go below zero refuses the change.
CREATE PROCEDURE CashAdvance_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szCashAdvanceId VARCHAR(50),
    IN p_szCustomerId VARCHAR(25), IN p_szObjectId VARCHAR(25), IN p_szAccountId VARCHAR(30),
    IN p_decAmount DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25), IN p_decExchangeRate DECIMAL(28,10),
    IN p_szRemarks TEXT)
BEGIN
  DECLARE v_szCustomerId VARCHAR(25);
  DECLARE v_szCurrencyId VARCHAR(25);
  DECLARE v_decExchangeRate DECIMAL(28,10);
  DECLARE v_decAmount DECIMAL(19,4);
  SELECT szCustomerId, szCurrencyId, decExchangeRate, decAmount
    INTO v_szCustomerId, v_szCurrencyId, v_decExchangeRate, v_decAmount
  FROM CRV_CASH_CashAdvance
  WHERE szWorkplaceId = p_szWorkplaceId AND szCashAdvanceId = p_szCashAdvanceId FOR UPDATE;
  IF v_decAmount IS NOT NULL THEN
    -- One statement for a kept key: the row checks the balance after the whole change.
    IF v_szCustomerId = p_szCustomerId AND v_szCurrencyId = p_szCurrencyId
       AND v_decExchangeRate = p_decExchangeRate THEN
      UPDATE CRV_CASH_DepositBalance SET decAmount = decAmount - v_decAmount + p_decAmount, dtmUpdateDate = NOW()
      WHERE szWorkplaceId = p_szWorkplaceId AND szCustomerId = v_szCustomerId AND szCurrencyId = v_szCurrencyId
        AND decExchangeRate = v_decExchangeRate;
    ELSE
      UPDATE CRV_CASH_DepositBalance SET decAmount = decAmount - v_decAmount, dtmUpdateDate = NOW()
      WHERE szWorkplaceId = p_szWorkplaceId AND szCustomerId = v_szCustomerId AND szCurrencyId = v_szCurrencyId
        AND decExchangeRate = v_decExchangeRate;
      CALL DepositBalance_AddEntry(p_szWorkplaceId, p_szCustomerId, p_szCurrencyId, p_decExchangeRate, p_decAmount);
    END IF;
    UPDATE CRV_CASH_CashAdvance
    SET szCustomerId = p_szCustomerId, szObjectId = p_szObjectId, szAccountId = p_szAccountId,
        decAmount = p_decAmount, szCurrencyId = p_szCurrencyId, decExchangeRate = p_decExchangeRate,
        szRemarks = COALESCE(p_szRemarks, '')
    WHERE szWorkplaceId = p_szWorkplaceId AND szCashAdvanceId = p_szCashAdvanceId;
  END IF;
END //

CREATE FUNCTION CashAdvance_GetAmount(p_szWorkplaceId VARCHAR(25), p_szCashAdvanceId VARCHAR(50))
  RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decAmount FROM CRV_CASH_CashAdvance
                   WHERE szWorkplaceId = p_szWorkplaceId AND szCashAdvanceId = p_szCashAdvanceId), 0);
END //

-- Empty when the advance has no cash-in.
CREATE FUNCTION CashAdvance_GetCashInReferenceId(p_szWorkplaceId VARCHAR(25), p_szCashAdvanceId VARCHAR(50))
  RETURNS VARCHAR(20)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT CAST(intCashInReferenceId AS CHAR) FROM CRV_CASH_CashAdvance
                   WHERE szWorkplaceId = p_szWorkplaceId AND szCashAdvanceId = p_szCashAdvanceId), '');
END //

CREATE PROCEDURE CashAdvance_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szCashAdvanceId VARCHAR(50))
BEGIN
  UPDATE CRV_CASH_DepositBalance b
  JOIN CRV_CASH_CashAdvance a ON a.szWorkplaceId = b.szWorkplaceId AND a.szCustomerId = b.szCustomerId
    AND a.szCurrencyId = b.szCurrencyId AND a.decExchangeRate = b.decExchangeRate
  SET b.decAmount = b.decAmount - a.decAmount, b.dtmUpdateDate = NOW()
  WHERE a.szWorkplaceId = p_szWorkplaceId AND a.szCashAdvanceId = p_szCashAdvanceId;
  DELETE FROM CRV_CASH_CashAdvance WHERE szWorkplaceId = p_szWorkplaceId AND szCashAdvanceId = p_szCashAdvanceId;
END //

DELIMITER ;
