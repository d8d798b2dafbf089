-- The fiscal-year closing's routine: the last-year-profit rows of month 0 of a year are emptied
-- before the year's profit is added onto them. Only the closing workplace's rows: other
-- workplaces and the postings of later months keep their values.
DROP PROCEDURE IF EXISTS Ledger_ClearEntryByAccountId;

DELIMITER //

CREATE PROCEDURE Ledger_ClearEntryByAccountId(pYear INT, pAccountId VARCHAR(30), pWorkplaceId VARCHAR(25))
MODIFIES SQL DATA
BEGIN
  DELETE FROM CRV_GL_Ledger
  WHERE szWorkplaceId = pWorkplaceId AND intYear = pYear AND intMonth = 0 AND szAccountId = pAccountId;
END //

DELIMITER ;
