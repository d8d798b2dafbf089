-- Values typed before into an input (component name) of a form (component name) at a workplace;
-- each value is kept once.
DROP VIEW IF EXISTS View_InputHistory_InputHistory;

CREATE TABLE IF NOT EXISTS CRV_SYS_InputHistory (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szFormId VARCHAR(100) NOT NULL,
  szInputId VARCHAR(100) NOT NULL,
  szValue VARCHAR(255) NOT NULL,
  dtmLastUsed DATETIME NOT NULL,
  PRIMARY KEY (szWorkplaceId, szFormId, szInputId, szValue)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Typed values are a convenience of the workplace's users, not a use of the workplace: they go with
-- it, and those of a workplace that is gone already are dropped.
CALL Schema_RunStep('InputHistory-01 drop the values of workplaces that are gone',
  'DELETE FROM CRV_SYS_InputHistory
     WHERE NOT EXISTS (SELECT 1 FROM CRV_GEN_Workplace w WHERE w.szWorkplaceId = CRV_SYS_InputHistory.szWorkplaceId)');
CALL Schema_RunStep('InputHistory-02 typed values belong to a workplace',
  'ALTER TABLE CRV_SYS_InputHistory ADD CONSTRAINT FK_InputHistory_Workplace FOREIGN KEY (szWorkplaceId)
     REFERENCES CRV_GEN_Workplace (szWorkplaceId) ON DELETE CASCADE ON UPDATE CASCADE');

CREATE VIEW View_InputHistory_InputHistory AS
  SELECT szWorkplaceId, szFormId, szInputId, szValue FROM CRV_SYS_InputHistory;

DROP PROCEDURE IF EXISTS InputHistory_AddEntry;

DELIMITER //

CREATE PROCEDURE InputHistory_AddEntry(pWorkplaceId VARCHAR(25), pFormId VARCHAR(100), pInputId VARCHAR(100),
                                       pValue VARCHAR(255))
BEGIN
  INSERT INTO CRV_SYS_InputHistory(szWorkplaceId, szFormId, szInputId, szValue, dtmLastUsed)
    VALUES(pWorkplaceId, pFormId, pInputId, pValue, NOW())
    ON DUPLICATE KEY UPDATE dtmLastUsed = VALUES(dtmLastUsed);
END //

DELIMITER ;
