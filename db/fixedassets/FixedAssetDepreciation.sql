-- The depreciation run's own objects: the run-control row every run locks, the period writer that
-- keeps the acquisition's figures in step with its latest period, and the readers of the run.

-- One row. A run locks it before its once-a-day test and keeps it to its commit, so two runs (and
-- an acquisition change during a run) follow one another instead of booking twice.
CREATE TABLE IF NOT EXISTS CRV_FA_DepreciationRun (
  RunId TINYINT NOT NULL,
  LastRunDate DATE NULL,
  PRIMARY KEY (RunId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT IGNORE INTO CRV_FA_DepreciationRun (RunId, LastRunDate) VALUES (1, NULL);

DROP PROCEDURE IF EXISTS FixedAssetDepreciation_AddEntry;
DROP PROCEDURE IF EXISTS FixedAssetAcquisition_SetAcquisitionExpired;
DROP PROCEDURE IF EXISTS FixedAssetAcquisition_UpdateLastDepreciationDate;
DROP FUNCTION IF EXISTS FixedAssetDepreciation_GetLastDayCount;
DROP FUNCTION IF EXISTS FixedAssetDepreciation_GetLastAccumulatedDepreciationCost;

DELIMITER //

-- The acquisition carries the accumulated depreciation and book value of its latest period and, as
-- its depreciation cost, what the latest run booked (the periods of one run share their date).
CREATE PROCEDURE FixedAssetDepreciation_AddEntry(IN p_AcquisitionId INT, IN p_DepreciationDate DATE,
                                                 IN p_DayCount INT, IN p_DepreciationCost DECIMAL(19,4),
                                                 IN p_AccumulatedDepreciationCost DECIMAL(19,4),
                                                 IN p_BookValue DECIMAL(19,4), IN p_JournalReferenceId VARCHAR(100))
BEGIN
  DECLARE v_SameRun INT DEFAULT 0;
  SELECT COUNT(*) INTO v_SameRun FROM CRV_FA_AssetDepreciation
   WHERE AcquisitionId = p_AcquisitionId AND DepreciationDate = p_DepreciationDate;
  INSERT INTO CRV_FA_AssetDepreciation (AcquisitionId, DepreciationDate, DayCount, DepreciationCost,
                                        AccumulatedDepreciationCost, BookValue, JournalReferenceId)
  VALUES (p_AcquisitionId, p_DepreciationDate, p_DayCount, p_DepreciationCost, p_AccumulatedDepreciationCost,
          p_BookValue, COALESCE(p_JournalReferenceId, ''));
  UPDATE CRV_FA_AssetAcquisition
     SET AccumulatedDepreciationCost = p_AccumulatedDepreciationCost, BookValue = p_BookValue,
         DepreciationCost = IF(v_SameRun > 0, DepreciationCost + p_DepreciationCost, p_DepreciationCost)
   WHERE AcquisitionId = p_AcquisitionId;
END //

CREATE PROCEDURE FixedAssetAcquisition_SetAcquisitionExpired(IN p_AcquisitionId INT)
BEGIN
  UPDATE CRV_FA_AssetAcquisition SET IsExpired = 1 WHERE AcquisitionId = p_AcquisitionId;
END //

CREATE PROCEDURE FixedAssetAcquisition_UpdateLastDepreciationDate(IN p_AcquisitionId INT, IN p_Date DATE)
BEGIN
  UPDATE CRV_FA_AssetAcquisition SET LastDepreciationDate = p_Date WHERE AcquisitionId = p_AcquisitionId;
END //

CREATE FUNCTION FixedAssetDepreciation_GetLastDayCount(p_AcquisitionId INT) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT MAX(DayCount) FROM CRV_FA_AssetDepreciation WHERE AcquisitionId = p_AcquisitionId), 0);
END //

CREATE FUNCTION FixedAssetDepreciation_GetLastAccumulatedDepreciationCost(p_AcquisitionId INT)
  RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT AccumulatedDepreciationCost FROM CRV_FA_AssetDepreciation
                    WHERE AcquisitionId = p_AcquisitionId ORDER BY DayCount DESC LIMIT 1), 0);
END //

DELIMITER ;
