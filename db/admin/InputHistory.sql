-- Values typed before into an input (component name) of a form (component name) at a workplace;
-- each value is kept once.
DROP VIEW IF EXISTS View_InputHistory_InputHistory;
DROP TABLE IF EXISTS CRV_SYS_InputHistory;

CREATE TABLE CRV_SYS_InputHistory (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szFormId VARCHAR(100) NOT NULL,
  szInputId VARCHAR(100) NOT NULL,
  szValue VARCHAR(255) NOT NULL,
  dtmLastUsed DATETIME NOT NULL,
  PRIMARY KEY (szWorkplaceId, szFormId, szInputId, szValue)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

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
