-- The months of a year: sequence number 1..12 and the month's id (its name).
DROP VIEW IF EXISTS View_MonthOfYear_MonthOfYear;
DROP FUNCTION IF EXISTS MonthOfYear_GetMonthId;

CREATE TABLE IF NOT EXISTS CRV_GEN_MonthOfYear (
  intSequenceId SMALLINT NOT NULL,
  szMonthId VARCHAR(20) NOT NULL,
  PRIMARY KEY (intSequenceId),
  UNIQUE KEY UK_MonthOfYear_MonthId (szMonthId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_MonthOfYear_MonthOfYear AS
  SELECT intSequenceId, szMonthId FROM CRV_GEN_MonthOfYear;

DELIMITER //
-- The month id of a sequence number; NULL when there is no such month.
CREATE FUNCTION MonthOfYear_GetMonthId(pSequenceId INT) RETURNS VARCHAR(20)
  READS SQL DATA
BEGIN
  RETURN (SELECT szMonthId FROM CRV_GEN_MonthOfYear WHERE intSequenceId = pSequenceId);
END //
DELIMITER ;
