-- Disposal reasons: why an asset leaves, chosen per asset on disposal requests; shared by all
-- workplaces.

CREATE TABLE IF NOT EXISTS CRV_FA_DisposalReason (
  ReasonId VARCHAR(25) NOT NULL,
  Reason VARCHAR(100) NOT NULL,
  Notes TEXT NULL,
  PRIMARY KEY (ReasonId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP PROCEDURE IF EXISTS FixedAssetDisposalReason_AddEntry;
DROP PROCEDURE IF EXISTS FixedAssetDisposalReason_UpdateEntry;
DROP PROCEDURE IF EXISTS FixedAssetDisposalReason_DeleteEntry;
DROP FUNCTION IF EXISTS FixedAssetDisposalReason_IsEntryExist;

DELIMITER //

CREATE PROCEDURE FixedAssetDisposalReason_AddEntry(IN p_ReasonId VARCHAR(25), IN p_Reason VARCHAR(100),
                                                   IN p_Notes TEXT)
BEGIN
  INSERT INTO CRV_FA_DisposalReason (ReasonId, Reason, Notes)
  VALUES (Text_Trim(p_ReasonId), Text_Trim(p_Reason), p_Notes);
END //

CREATE PROCEDURE FixedAssetDisposalReason_UpdateEntry(IN p_ReasonId VARCHAR(25), IN p_Reason VARCHAR(100),
                                                      IN p_Notes TEXT)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_FA_DisposalReason WHERE ReasonId = p_ReasonId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The disposal reason does not exist.';
  END IF;
  UPDATE CRV_FA_DisposalReason SET Reason = Text_Trim(p_Reason), Notes = p_Notes
   WHERE ReasonId = p_ReasonId;
END //

-- A reason a disposal request still names is refused by the request's foreign key.
CREATE PROCEDURE FixedAssetDisposalReason_DeleteEntry(IN p_ReasonId VARCHAR(25))
BEGIN
  DELETE FROM CRV_FA_DisposalReason WHERE ReasonId = p_ReasonId;
END //

CREATE FUNCTION FixedAssetDisposalReason_IsEntryExist(p_ReasonId VARCHAR(25))
  RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_FA_DisposalReason WHERE ReasonId = p_ReasonId);
END //

DELIMITER ;
