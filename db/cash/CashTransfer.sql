-- Funds transfers between the cash and bank accounts of a workplace. The cash-out and cash-in a
-- transfer makes and its journal are found through the reference id and the journal reference.

DROP VIEW IF EXISTS View_CashTransfer_CashTransfer;

CREATE TABLE IF NOT EXISTS CRV_CASH_CashTransfer (
  intTransferId BIGINT NOT NULL AUTO_INCREMENT,
  dtmDate DATE NOT NULL,
  szReferenceId VARCHAR(25) NOT NULL,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szObjectId VARCHAR(25) NOT NULL,
  szFromAccountId VARCHAR(30) NOT NULL,
  szToAccountId VARCHAR(30) NOT NULL,
  szNote VARCHAR(255) NOT NULL DEFAULT '',
  decAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  decExchangeRate DECIMAL(28,10) NOT NULL DEFAULT 1,
  szJournalReferenceId VARCHAR(150) NOT NULL DEFAULT '',
  PRIMARY KEY (intTransferId),
  UNIQUE KEY UX_CashTransfer_Reference (szWorkplaceId, szReferenceId),
  KEY IX_CashTransfer_Date (szWorkplaceId, dtmDate),
  CONSTRAINT FK_CashTransfer_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashTransfer_Object FOREIGN KEY (szWorkplaceId, szObjectId)
    REFERENCES CRV_GL_ChartOfObject (szObjectWpId, szObjectId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashTransfer_FromAccount FOREIGN KEY (szFromAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_CashTransfer_ToAccount FOREIGN KEY (szToAccountId) REFERENCES CRV_GL_ChartOfAccount (szAccountId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The currencies are the accounts' own.
CREATE VIEW View_CashTransfer_CashTransfer AS
  SELECT t.intTransferId, t.dtmDate, t.szReferenceId, t.szWorkplaceId, COALESCE(w.szWpName, '') AS szWpName,
         t.szObjectId, COALESCE(o.szObjectName, '') AS szObjectName, t.szNote, t.decAmount,
         t.szFromAccountId, COALESCE(fa.szAccountName, '') AS szFromAccountName,
         COALESCE(fc.szCurrencyId, '') AS szFromCurrencyId,
         t.szToAccountId, COALESCE(ta.szAccountName, '') AS szToAccountName,
         COALESCE(tc.szCurrencyId, '') AS szToCurrencyId, t.decExchangeRate, t.szJournalReferenceId
  FROM CRV_CASH_CashTransfer t
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = t.szWorkplaceId
  LEFT JOIN CRV_GL_ChartOfObject o ON o.szObjectWpId = t.szWorkplaceId AND o.szObjectId = t.szObjectId
  LEFT JOIN CRV_GL_ChartOfAccount fa ON fa.szAccountId = t.szFromAccountId
  LEFT JOIN CRV_GL_CoaCurrency fc ON fc.szAccountId = t.szFromAccountId
  LEFT JOIN CRV_GL_ChartOfAccount ta ON ta.szAccountId = t.szToAccountId
  LEFT JOIN CRV_GL_CoaCurrency tc ON tc.szAccountId = t.szToAccountId;

DROP PROCEDURE IF EXISTS CashTransfer_AddEntry;
DROP PROCEDURE IF EXISTS CashTransfer_UpdateEntry;
DROP PROCEDURE IF EXISTS CashTransfer_DeleteEntry;
DROP PROCEDURE IF EXISTS CashTransfer_UpdateJournalReferenceId;
DROP FUNCTION IF EXISTS CashTransfer_GetLastTransferId;
DROP FUNCTION IF EXISTS CashTransfer_IsEntryExistByReferenceId;
DROP FUNCTION IF EXISTS CashTransfer_GetAmount;

DELIMITER //

-- The new key is kept in a session variable: CashTransfer_GetLastTransferId returns this
-- connection's own insert, whatever other connections inserted since.
CREATE PROCEDURE CashTransfer_AddEntry(IN p_dtmDate DATE, IN p_szReferenceId VARCHAR(25),
  IN p_szWorkplaceId VARCHAR(25), IN p_szObjectId VARCHAR(25), IN p_szFromAccountId VARCHAR(30),
  IN p_szToAccountId VARCHAR(30), IN p_szNote VARCHAR(255), IN p_decAmount DECIMAL(19,4),
  IN p_decExchangeRate DECIMAL(28,10))
BEGIN
  INSERT INTO CRV_CASH_CashTransfer (dtmDate, szReferenceId, szWorkplaceId, szObjectId, szFromAccountId,
                                     szToAccountId, szNote, decAmount, decExchangeRate)
  VALUES (p_dtmDate, p_szReferenceId, p_szWorkplaceId, p_szObjectId, p_szFromAccountId, p_szToAccountId,
          COALESCE(p_szNote, ''), p_decAmount, p_decExchangeRate);
  SET @CashTransfer_LastTransferId = LAST_INSERT_ID();
END //

CREATE PROCEDURE CashTransfer_UpdateEntry(IN p_intTransferId BIGINT, IN p_dtmDate DATE,
  IN p_szReferenceId VARCHAR(25), IN p_szWorkplaceId VARCHAR(25), IN p_szObjectId VARCHAR(25),
  IN p_szFromAccountId VARCHAR(30), IN p_szToAccountId VARCHAR(30), IN p_szNote VARCHAR(255),
  IN p_decAmount DECIMAL(19,4), IN p_decExchangeRate DECIMAL(28,10))
BEGIN
  UPDATE CRV_CASH_CashTransfer
     SET dtmDate = p_dtmDate, szReferenceId = p_szReferenceId, szWorkplaceId = p_szWorkplaceId,
         szObjectId = p_szObjectId, szFromAccountId = p_szFromAccountId, szToAccountId = p_szToAccountId,
         szNote = COALESCE(p_szNote, ''), decAmount = p_decAmount, decExchangeRate = p_decExchangeRate
   WHERE intTransferId = p_intTransferId;
END //

CREATE PROCEDURE CashTransfer_DeleteEntry(IN p_intTransferId BIGINT)
BEGIN
  DELETE FROM CRV_CASH_CashTransfer WHERE intTransferId = p_intTransferId;
END //

CREATE PROCEDURE CashTransfer_UpdateJournalReferenceId(IN p_intTransferId BIGINT,
  IN p_szJournalReferenceId VARCHAR(150))
BEGIN
  UPDATE CRV_CASH_CashTransfer SET szJournalReferenceId = COALESCE(p_szJournalReferenceId, '')
   WHERE intTransferId = p_intTransferId;
END //

CREATE FUNCTION CashTransfer_GetLastTransferId() RETURNS BIGINT
  NOT DETERMINISTIC READS SQL DATA
BEGIN
  RETURN COALESCE(@CashTransfer_LastTransferId, 0);
END //

CREATE FUNCTION CashTransfer_IsEntryExistByReferenceId(p_szReferenceId VARCHAR(25)) RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_CASH_CashTransfer WHERE szReferenceId = p_szReferenceId);
END //

-- The newest transfer of that number when two workplaces use it: the later date, never the higher
-- id (on a cluster a later row can have a lower id). The id only decides between equal dates.
CREATE FUNCTION CashTransfer_GetAmount(p_szReferenceId VARCHAR(25)) RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT decAmount FROM CRV_CASH_CashTransfer WHERE szReferenceId = p_szReferenceId
                    ORDER BY dtmDate DESC, intTransferId DESC LIMIT 1), 0);
END //

DELIMITER ;
