-- Reasons, grouped by reason class.
DROP VIEW IF EXISTS View_Reason_Reason;

CREATE TABLE IF NOT EXISTS CRV_GEN_Reason (
  szReasonClassId VARCHAR(20) NOT NULL,
  szReasonId VARCHAR(20) NOT NULL,
  szDescription VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (szReasonClassId, szReasonId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_Reason_Reason AS
  SELECT szReasonClassId, szReasonId, szDescription FROM CRV_GEN_Reason;
