-- Disposal receivers: who takes a disposed asset, kept per workplace; the database gives the id
-- and names may repeat.

CREATE TABLE IF NOT EXISTS CRV_FA_DisposalReceiver (
  ReceiverId INT NOT NULL AUTO_INCREMENT,
  ReceiverName VARCHAR(100) NOT NULL,
  WorkplaceId VARCHAR(25) NOT NULL,
  Notes TEXT NULL,
  PRIMARY KEY (ReceiverId),
  KEY IX_FA_DisposalReceiver_Workplace (WorkplaceId),
  CONSTRAINT FK_FA_DisposalReceiver_Workplace FOREIGN KEY (WorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP PROCEDURE IF EXISTS FixedAssetDisposalReceiver_AddEntry;
DROP PROCEDURE IF EXISTS FixedAssetDisposalReceiver_UpdateEntry;
DROP PROCEDURE IF EXISTS FixedAssetDisposalReceiver_DeleteEntry;

DELIMITER //

CREATE PROCEDURE FixedAssetDisposalReceiver_AddEntry(IN p_ReceiverName VARCHAR(100), IN p_Notes TEXT,
                                                     IN p_WorkplaceId VARCHAR(25))
BEGIN
  INSERT INTO CRV_FA_DisposalReceiver (ReceiverName, WorkplaceId, Notes)
  VALUES (Text_Trim(p_ReceiverName), p_WorkplaceId, p_Notes);
END //

-- The receiver stays in its workplace.
CREATE PROCEDURE FixedAssetDisposalReceiver_UpdateEntry(IN p_ReceiverId INT, IN p_ReceiverName VARCHAR(100),
                                                        IN p_Notes TEXT)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_FA_DisposalReceiver WHERE ReceiverId = p_ReceiverId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The disposal receiver does not exist.';
  END IF;
  UPDATE CRV_FA_DisposalReceiver SET ReceiverName = Text_Trim(p_ReceiverName), Notes = p_Notes
   WHERE ReceiverId = p_ReceiverId;
END //

-- A receiver a disposal still names is refused by the disposal's foreign key.
CREATE PROCEDURE FixedAssetDisposalReceiver_DeleteEntry(IN p_ReceiverId INT)
BEGIN
  DELETE FROM CRV_FA_DisposalReceiver WHERE ReceiverId = p_ReceiverId;
END //

DELIMITER ;
