-- The steps that changed tables after they shipped, each recorded once it ran. Loading the schema
-- into an existing database keeps its rows: tables are created only when missing and changed only
-- by steps (see db/README.md).
CREATE TABLE IF NOT EXISTS CRV_SYS_SchemaStep (
  szStepId VARCHAR(100) NOT NULL PRIMARY KEY,
  dtmApplied DATETIME NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP PROCEDURE IF EXISTS Schema_RunStep;

DELIMITER //

-- Runs the statement unless the step has run before, then records the step. A failing statement
-- raises its error and leaves the step unrecorded, so that the next load tries it again.
CREATE PROCEDURE Schema_RunStep(IN p_szStepId VARCHAR(100), IN p_szStatement TEXT)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_SYS_SchemaStep WHERE szStepId = p_szStepId) THEN
    SET @crv_schema_step = p_szStatement;
    PREPARE crv_schema_step FROM @crv_schema_step;
    EXECUTE crv_schema_step;
    DEALLOCATE PREPARE crv_schema_step;
    INSERT INTO CRV_SYS_SchemaStep (szStepId, dtmApplied) VALUES (p_szStepId, NOW());
  END IF;
END //

DELIMITER ;
