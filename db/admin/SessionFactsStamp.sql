-- What the windows keep of a session (the user's rights, the settings, the currencies, the
-- workplaces, the taxes, the months) is kept while this one row's stamp stands: a write of any of
-- those tables moves it, and each window's opening compares it with the stamp its kept facts were
-- read under. Only administrative writes move it, so that the one row is rarely locked (on a
-- cluster every write of it is certified against every other).
CREATE TABLE IF NOT EXISTS CRV_SYS_SessionFactsStamp (
  intId TINYINT NOT NULL PRIMARY KEY,
  intStamp BIGINT UNSIGNED NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT IGNORE INTO CRV_SYS_SessionFactsStamp (intId, intStamp) VALUES (1, 0);

DROP PROCEDURE IF EXISTS SessionFacts_Changed;
DROP TRIGGER IF EXISTS ConfigurationWorkplace_AfterInsert_SessionFacts;
DROP TRIGGER IF EXISTS ConfigurationWorkplace_AfterUpdate_SessionFacts;
DROP TRIGGER IF EXISTS ConfigurationWorkplace_AfterDelete_SessionFacts;

DELIMITER //
CREATE PROCEDURE SessionFacts_Changed()
MODIFIES SQL DATA
BEGIN
  UPDATE CRV_SYS_SessionFactsStamp SET intStamp = intStamp + 1 WHERE intId = 1;
END //

-- A workplace's settings. Every bank reconciliation saved writes its date into them; windows read
-- that one afresh each time, so it moves nothing.
CREATE TRIGGER ConfigurationWorkplace_AfterInsert_SessionFacts AFTER INSERT ON CRV_SYS_ConfigurationWorkplace
FOR EACH ROW
BEGIN
  IF NOT (NEW.szObjectId = 'TBankReconciliation' AND NEW.szConfigId = 'Last reconciliation date') THEN
    CALL SessionFacts_Changed();
  END IF;
END //

CREATE TRIGGER ConfigurationWorkplace_AfterUpdate_SessionFacts AFTER UPDATE ON CRV_SYS_ConfigurationWorkplace
FOR EACH ROW
BEGIN
  IF NOT (NEW.szObjectId = 'TBankReconciliation' AND NEW.szConfigId = 'Last reconciliation date'
          AND OLD.szObjectId = NEW.szObjectId AND OLD.szConfigId = NEW.szConfigId) THEN
    CALL SessionFacts_Changed();
  END IF;
END //

CREATE TRIGGER ConfigurationWorkplace_AfterDelete_SessionFacts AFTER DELETE ON CRV_SYS_ConfigurationWorkplace
FOR EACH ROW
BEGIN
  IF NOT (OLD.szObjectId = 'TBankReconciliation' AND OLD.szConfigId = 'Last reconciliation date') THEN
    CALL SessionFacts_Changed();
  END IF;
END //
DELIMITER ;
