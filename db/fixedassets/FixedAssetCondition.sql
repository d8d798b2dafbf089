-- Asset conditions: the state an asset is in when it leaves, chosen per asset; shared by all
-- workplaces.

CREATE TABLE IF NOT EXISTS CRV_FA_Condition (
  ConditionId VARCHAR(25) NOT NULL,
  `Condition` VARCHAR(100) NOT NULL,
  Notes TEXT NULL,
  PRIMARY KEY (ConditionId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP PROCEDURE IF EXISTS FixedAssetCondition_AddEntry;
DROP PROCEDURE IF EXISTS FixedAssetCondition_UpdateEntry;
DROP PROCEDURE IF EXISTS FixedAssetCondition_DeleteEntry;
DROP FUNCTION IF EXISTS FixedAssetCondition_IsEntryExist;

DELIMITER //

CREATE PROCEDURE FixedAssetCondition_AddEntry(IN p_ConditionId VARCHAR(25), IN p_Condition VARCHAR(100),
                                                   IN p_Notes TEXT)
BEGIN
  INSERT INTO CRV_FA_Condition (ConditionId, `Condition`, Notes)
  VALUES (Text_Trim(p_ConditionId), Text_Trim(p_Condition), p_Notes);
END //

CREATE PROCEDURE FixedAssetCondition_UpdateEntry(IN p_ConditionId VARCHAR(25), IN p_Condition VARCHAR(100),
                                                      IN p_Notes TEXT)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_FA_Condition WHERE ConditionId = p_ConditionId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The asset condition does not exist.';
  END IF;
  UPDATE CRV_FA_Condition SET `Condition` = Text_Trim(p_Condition), Notes = p_Notes
   WHERE ConditionId = p_ConditionId;
END //

-- A condition a disposal request still names is refused by the request's foreign key.
CREATE PROCEDURE FixedAssetCondition_DeleteEntry(IN p_ConditionId VARCHAR(25))
BEGIN
  DELETE FROM CRV_FA_Condition WHERE ConditionId = p_ConditionId;
END //

CREATE FUNCTION FixedAssetCondition_IsEntryExist(p_ConditionId VARCHAR(25))
  RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_FA_Condition WHERE ConditionId = p_ConditionId);
END //

DELIMITER ;
